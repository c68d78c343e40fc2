// String lists of the resource library: texts addressed by (list id, item).
// The texts are Windows-1252 byte strings, as every program text.
//
// A resource library is a folder (the German one is resources/kx_de/); its
// string lists are the files strings/<list id>.txt, one file per list. Each
// line is "<item><TAB><text>"; blank lines and lines starting with "#" are
// skipped. In a text, "\n" stands for a line break, "\t" for a tab and "\\"
// for a backslash; any other backslash is kept as it is. Files are UTF-8 and
// are converted to Windows-1252 on load.
#pragma once

#include <cstdint>
#include <string>

// Loads every string list of the resource library in folder, in place of the
// lists loaded before. Returns false and keeps the previous lists when the
// folder has no "strings" folder or any file cannot be read or has a bad
// line (an item that is no number from 0 to 65535, a missing TAB, an item
// given twice, a character outside Windows-1252); *error then names the file
// and line.
bool res_LoadResourceLibrary(const std::string& folder, std::string* error);

// The text of (list, item), or null when the resource library has none.
const std::string* res_FindString(std::uint16_t list, std::uint16_t item);

// The text of (list, item), or an empty text when there is none.
std::string res_String(std::uint16_t list, std::uint16_t item);
