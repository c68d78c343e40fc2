// Small helpers of the case dialog's units: rows of the case tree, texts of
// fixed-width columns, strict parsing of the mask's numbers and dates, the
// installation's country and the batch protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"

// The single row of a list of the tree, or null.
template <class T>
T* kx_Row(const t_NdKVRRKAKT* tree, gz_Head head) {
  return tree != nullptr && tree->pHeads[head] != nullptr ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

std::string kx_Trim(const std::string& text);
inline std::string kx_Trim(const String& text) { return kx_Trim(text.Std()); }
std::string kx_TrimRight(const std::string& text);
// Copies at most size - 1 bytes and ends the field.
void kx_SetText(char* field, std::size_t size, const std::string& text);
// A whole number of at most 9 digits, an optional leading minus and
// thousands points ("150.000"); false for anything else.
bool kx_ParseNumber(const std::string& text, std::int64_t* value);
// "D.M.YYYY" or "DD.MM.YYYY" of a real calendar day from 1900 on; false
// for anything else (31.02., 2-digit years, letters).
bool kx_ParseDate(const std::string& text, Date* date);
std::string kx_DateText(const Date& date);
// The installation's country code, three characters ("D  ").
std::string kx_Land();
bool kx_HasRight(std::int16_t right);
// The case holds one of the application parts "MMG ", "MMB ", "MMA ".
bool kx_HasApps32To34(const t_NdKVRRKAKT* tree);
// The status line of the main window (the last text, for a window to show).
void kx_StatusText(const std::string& text);
const std::string& kx_GetStatusText();
// The protocol of the batch runs: lines added where a window would show a box.
void kx_ProtokollZeile(const std::string& line);
std::vector<std::string>& kx_BatchProtokoll();
