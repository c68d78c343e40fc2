// Lines of the vehicle data sheet in the text-block template language.
// Case texts go into the lines only as literals of that language, so that
// a "~" or "[" in the data prints as itself and never opens a column or a
// command.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"

// The template language's literal form of a text (subsystem 26 provides
// it). Until it is wired, Kx_TbLiteral answers not wired.
using Kx_TbLiteralFn = std::string (*)(const std::string& text);
void Kx_SetTbLiteral(Kx_TbLiteralFn fn);
// 0 with the literal in *out, or RC_NOTWIRED.
RC Kx_TbLiteral(const std::string& text, std::string* out);

// A table row: the row start, then every value as "~" and its literal.
RC Kx_DatenblattZeile(const std::string& rowStart, const std::vector<std::string>& values, std::string* line);
// The equipment section: the names without trailing blanks, empty ones
// dropped, sorted byte-wise without duplicates, two to a line after the
// heading; "" (0) when no name is left.
RC Kx_AusstattungsZeile(const std::string& rowStart, const std::string& heading, const std::string& label,
                        std::vector<std::string> names, std::string* line);
