// Hand-offs of the main window to programs and layers outside it: the
// export-plus mail of an exported file and the support mail of the
// selected cases.
//
// Nothing goes through a shell: the sending program gets its arguments as
// a vector, and every file made for it lies in a folder of its own made by
// mkdtemp (mode 0700), which is removed afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// The INI section of the export-plus entries ("menu text;command;recipient").
extern const char* const KXHPT_EXPORT_PLUS_SECTION;

// The six lines of the sending program's response file.
std::string KXHPT_ResponseText(const std::string& sender, const std::string& subject, const std::string& recipient,
                               const std::string& text, const std::string& attachment, const std::string& iniFile);

// Hands an exported file to the sending program of export-plus entry 1 to 3:
// the attachment is the file with ".qef" replaced by ".zip"; entry 2 gets a
// subject of the master number, the time and the vehicle identification
// number `fzIdent` and the configured recipient. RC_OK when the entry is not
// configured (nothing done) or the program ran; RC_FAIL (with a message)
// when it could not be started. The attachment is removed afterwards.
RC KXHPT_SendExportPlus(int entry, const std::string& file, const std::string& fzIdent);

// A private temporary folder "<prefix>.XXXXXX" under `base`; empty when
// none could be made.
std::string KXHPT_MakePrivateFolder(const std::string& base, const std::string& prefix);

// The seams of the case actions whose work other subsystems do; each fails
// loudly (ut_NotWired) until the program wires it.
// Writes the selected cases in the exchange format for action 74, 187 or
// 287 to 289; the path of the written file into *file.
using kxhpt_ExportFn = RC (*)(const std::vector<std::string>& cases, std::uint16_t action, std::string* file);
void kxhpt_WireExport(kxhpt_ExportFn fn);
kxhpt_ExportFn kxhpt_Export();
// Prints the case's support printout into the folder.
using kxhpt_SupportPrintFn = RC (*)(const std::string& az, const std::string& folder);
void kxhpt_WireSupportPrint(kxhpt_SupportPrintFn fn);
kxhpt_SupportPrintFn kxhpt_SupportPrint();
