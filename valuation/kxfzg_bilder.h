// The pictures of a case taken with the camera program: starting the
// program for the case, and taking the JPEG files it left in the picture
// folder into the picture store.
//
// A case number never becomes a file pattern, a shell text or a path of
// its own: it is checked to hold no path characters, the folder is listed
// and its entries are compared with the number by their exact names, and
// the camera program gets the folder and the number as separate arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// True when the case number is usable in file names: not empty, no "/",
// "\", ":" or "..", no control characters.
bool Kx_AzFuerDateiname(const std::string& caseNo);
// The files of the folder (not its subfolders) whose names begin with the
// case number and end in ".jpg" (any letter case), in name order.
std::vector<std::string> Kx_BilderDesAz(const std::string& folder, const std::string& caseNo);

// The picture store's import of one file as a picture of the case
// (application code "UQ  "): 0 when the store took it.
using Kx_BildImportFn = std::uint16_t (*)(const char* path, const char* name, const char* application,
                                          const char* caseNo);
void Kx_SetBildImport(Kx_BildImportFn fn);

// Imports every file of Kx_BilderDesAz under its name up to the first ".",
// deleting each once the store took it; stops at the first refusal. 0;
// 10 for an unusable case number; the store's result; RC_NOTWIRED without
// a store.
RC Kx_ImportiereBilder(const std::string& folder, const std::string& caseNo);
// Starts the camera program (its path from the configuration; empty: not
// configured) with the folder and the case number as its two arguments and
// leaves it running. 0, RC_PARAM for an unusable case number or no program,
// or RC_FAIL when it could not be started.
RC Kx_StarteKamera(const std::string& program, const std::string& folder, const std::string& caseNo);
