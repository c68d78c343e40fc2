// The picture library: the pictures of a case, kept per application code and
// case number, and their export to files that the report engine prints.
//
// Where pictures are kept: one folder per case in the store folder,
//   <store>/<application code>/<case number>/<picture name>.<suffix>
// where the application code and the case number are written without their
// trailing blanks and the suffix is that of any picture format the image
// classes read (png, jpg, bmp, ...). The picture name is matched without
// regard to the case of letters; when several files carry the name, the first
// in name order is taken. The store folder is the installation's picture
// folder; exported files go to the export folder (the workstation's own
// temporary folder) as "<application code>_<case number>_<picture name>.png",
// replaced by every new export of the same picture.
//
// All texts are program texts (Windows-1252); paths as the program writes
// them ("\" or "/").
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint16_t PIC_OK = 0;
constexpr std::uint16_t PIC_NOTREADY = 1;    // no store or export folder set
constexpr std::uint16_t PIC_NOPICTURE = 3;   // the case has no readable picture of that name
constexpr std::uint16_t PIC_WRITE = 4;       // the exported file could not be written
constexpr std::uint16_t PIC_PARAM = 10;      // a missing argument, a name that is no plain file name,
                                             // or a buffer too small for the path

// Sets the store folder and the export folder; both are needed before any
// export. Empty texts unset them.
void pic_SetFolders(const std::string& store, const std::string& exportFolder);

// Exports the picture `name` of the case (application code, case number) as a
// picture file and writes its path, zero-terminated, into buffer (size
// bytes). The option is taken as the program passes it; this library reads
// none. PIC_OK, or another PIC_ result with an empty buffer.
std::uint16_t KvrViDllExportImageFileForLL(const char* name, const char* application, const char* caseNumber,
                                          char* buffer, std::uint32_t size, std::int32_t option);

// Takes the picture file at path (a program path) into the store as the
// picture `name` of the case, keeping its suffix; a picture of that name is
// replaced. PIC_OK; PIC_NOTREADY without a store; PIC_NOPICTURE when the
// file is no readable picture; PIC_WRITE when it could not be stored;
// PIC_PARAM for a missing argument or a name that is no plain file name.
std::uint16_t KvrViDllImportImage(const char* path, const char* name, const char* application, const char* caseNumber);
