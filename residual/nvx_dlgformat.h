// German number notation and the cell tips of the forecast dialog: thousands
// grouped with '.', decimals after ','; a cell's tip shows the same forecast
// in the units the cell does not show (always euro).
#pragma once

#include <string>

namespace nvx {

class CRestWert;
class CNvxStatus;

// Digits (after an optional '-') grouped by three when there are 4 to 10 of
// them; trailing blanks removed.
std::string FormatNumber(std::string text);
// "1234.56" -> "1.234,56"; a text without '.' stays as it is.
std::string FormatDecimalNumber(const std::string& text);
// The tip format of the status's display mode and mileage unit; stores the
// tip kind in `kind` (unchanged with an empty format).
std::string FormatToolTips(const CNvxStatus& status, int* kind);
// The tip text of a cell filled by the kind's values.
std::string PrepareToolTip(const CRestWert& engine, const std::string& format, int row, int column, int kind);
// The text of a cell in a display mode ("********" for a cell beyond the
// default mileage); `text` is kept for an unknown mode.
std::string PrepareCell(const CRestWert& engine, const std::string& text, int row, int column, int mode);

}  // namespace nvx
