// A message text of the resource library with its %s placeholders filled in
// order (a missing argument fills the empty text).
#pragma once

#include <cstdint>
#include <string>

std::string Kx_ResFormat(std::uint16_t list, std::uint16_t item, const std::string& a = {},
                         const std::string& b = {});
