#include "residual/nvx_dlgformat.h"

#include <cstdio>
#include <vector>

#include "residual/nvx_restwert.h"
#include "residual/nvx_status.h"

namespace nvx {

namespace {

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Printf(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Fills the "%<width>s" placeholders of a format in order.
std::string Fill(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    std::size_t j = i + 1;
    int width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') width = width * 10 + (format[j++] - '0');
    if (j < format.size() && format[j] == 's' && next < values.size()) {
      const std::string& v = values[next++];
      if (static_cast<int>(v.size()) < width) out.append(width - v.size(), ' ');
      out += v;
      i = j;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

std::string FormatNumber(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = text.size() - start;
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return text;
  if (digits < 4 || digits > 10) return text;
  std::string out = text.substr(0, start);
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) out += '.';
    out += text[start + i];
  }
  return out;
}

std::string FormatDecimalNumber(const std::string& text) {
  const auto dot = text.find('.');
  if (dot == std::string::npos) return text;
  std::string rest = text.substr(dot);
  for (char& c : rest)
    if (c == '.') c = ',';
  return FormatNumber(text.substr(0, dot)) + rest;
}

std::string FormatToolTips(const CNvxStatus& status, int* kind) {
  const int mode = status.GetAnzeige();
  const int unit = status.GetLlEinheit();
  if (mode >= 2 && mode <= 3) {
    if (unit == 2) { *kind = 2; return "Euro: %14s\nProzent: %11s\nTKm: %16s"; }
    if (unit == 3) { *kind = 3; return "Euro: %14s\nProzent: %11s\nKm: %16s"; }
  } else if (mode == 4) {
    if (unit == 2) { *kind = 6; return "Euro: %14s\nTKm: %15s"; }
    if (unit == 3) { *kind = 7; return "Euro: %14s\nKm: %16s"; }
  } else if (mode == 5 || mode == 6) {
    *kind = 8;
    return "Euro: %14s\nProzent: %10s";
  }
  return {};
}

std::string PrepareToolTip(const CRestWert& engine, const std::string& format, int row, int column, int kind) {
  std::string euro = FormatDecimalNumber(Printf("%.1f", engine.GetEuro(row, column)));
  std::string percent = FormatDecimalNumber(Printf("%.1f", engine.GetProzent(row, column)));
  if (engine.GetFuellzeichen(row, column) == '*') euro = percent = "********";
  const std::string km = FormatNumber(Printf("%d", engine.GetKm(row, column)));
  const std::string tkm = FormatNumber(Printf("%d", engine.GetTkm(row, column)));
  switch (kind) {
    case 3: case 5: return Fill(format, {euro, percent, km});
    case 6: return Fill(format, {euro, tkm});
    case 7: return Fill(format, {euro, km});
    case 8: return Fill(format, {euro, percent});
    case 2: case 4: return Fill(format, {euro, percent, tkm});
    default: return {};
  }
}

std::string PrepareCell(const CRestWert& engine, const std::string& text, int row, int column, int mode) {
  if (engine.GetFuellzeichen(row, column) == '*') return "********";
  switch (mode) {
    case 2: return FormatDecimalNumber(Printf("%.1f", engine.GetDm(row, column)));
    case 3: return FormatDecimalNumber(Printf("%.1f", engine.GetEuro(row, column)));
    case 4: return FormatDecimalNumber(Printf("%.1f", engine.GetProzent(row, column)));
    case 5: return FormatNumber(Printf("%d", engine.GetKm(row, column)));
    case 6: return FormatNumber(Printf("%d", engine.GetTkm(row, column)));
    default: return text;
  }
}

}  // namespace nvx
