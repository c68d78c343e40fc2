// String lists of the resource library: texts addressed by (list id, item).
// The texts are Windows-1252 byte strings, as every program text.
#pragma once

#include <cstdint>
#include <string>

// Loads the string lists of one resource file, replacing those loaded before.
// Returns false (and keeps the lists loaded so far) when the file cannot be
// read or has a bad line; *error then names the file and line.
bool res_LoadStringLists(const std::string& path, std::string* error);

// The text of (list, item), or null when the resource library has none.
const std::string* res_FindString(std::uint16_t list, std::uint16_t item);

// The text of (list, item), or an empty text when there is none.
std::string res_String(std::uint16_t list, std::uint16_t item);
