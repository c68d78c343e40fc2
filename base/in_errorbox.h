// The base library's modal error box: no parent window, title 16403/1. The
// call returns when the user has closed the box; headless runs write the text
// to standard error instead.
#pragma once

#include <cstdint>
#include <string>

// Form 1: a message text (Windows-1252).
void IN_ErrorBox(std::uint16_t style, const std::string& text);
// Form 2: the item of a string list of the resource library.
void IN_ErrorBox(std::uint16_t style, std::uint16_t list, std::uint16_t item);
