// The pictures of a case fetched from the branch server travel inside the
// case; for the viewer they are written as files into a folder of their
// own, made by mkdtemp under the installation's temporary folder and
// removed afterwards.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_KxBilddatei {
  std::string name;   // file name with the extension of its format
  std::string bytes;
};

// The file extension of a KTVI_FORMAT: 1 pcx, 2 bmp, 3 jpg, 4 gif, 5 avi,
// others none.
std::string Kx_BildEndung(int format);
// Makes the folder and writes every picture whole. A picture name that is
// no plain file name, or a write that fails or falls short, ends the run:
// the folder is removed again and the result is RC_FILEOPEN (or RC_PARAM
// for a bad name). 0 with the folder in *folder.
RC Kx_BilderInTempOrdner(const std::string& tmpBase, const std::vector<t_KxBilddatei>& pictures,
                         std::string* folder);
// Removes the folder and its files.
void Kx_TempOrdnerEntfernen(const std::string& folder);
