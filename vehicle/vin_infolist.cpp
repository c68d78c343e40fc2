#include "vehicle/vin_infolist.h"

#include <cctype>
#include <new>

#include "base/in_ini.h"
#include "base/in_paths.h"
#include "platform/tools/resstr.h"
#include "toolkit/listdlg.h"
#include "vehicle/kt_vinerr.h"

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kContinuation = 25;

std::string Message(std::uint16_t item) { return res_String(VIN_MSG_LIST, item); }

// The format with its whole-number conversions ("%d", "%3d", "%04d", "%i")
// filled from the numbers in order; "%%" is one percent sign. Anything
// else is copied as it stands, so a damaged format cannot read beyond the
// numbers given.
std::string FormatNumbers(const std::string& format, const std::vector<int>& numbers) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    const bool zero = j < format.size() && format[j] == '0';
    if (zero) ++j;
    std::size_t width = 0;
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && width < 40)
      width = width * 10 + static_cast<std::size_t>(format[j++] - '0');
    if (j >= format.size() || (format[j] != 'd' && format[j] != 'i') || next >= numbers.size()) {
      out += format[i];
      continue;
    }
    const int value = numbers[next++];
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    const std::size_t sign = value < 0 ? 1 : 0;
    if (digits.size() + sign < width) digits.insert(0, width - digits.size() - sign, zero ? '0' : ' ');
    if (value < 0) digits.insert(zero ? 0 : digits.find_first_not_of(' '), 1, '-');
    out += digits;
    i = j;
  }
  return out;
}

void PadTo(std::string* line, std::size_t width) {
  if (line->size() < width) line->append(width - line->size(), ' ');
}

// A line longer than the width is broken after the last blank, "-", "+" or
// "/" between positions 46 and 80, or hard at 80; continuations are
// indented to the third column.
void AddWrapped(std::vector<std::string>* lines, std::string line) {
  while (line.size() > kLineWidth) {
    std::size_t cut = kLineWidth;
    for (std::size_t p = kLineWidth; p >= 46; --p) {
      const char c = line[p];
      if (c == ' ' || c == '-' || c == '+' || c == '/') {
        cut = p + 1;
        break;
      }
    }
    lines->push_back(line.substr(0, cut));
    line = std::string(kContinuation, ' ') + line.substr(cut);
  }
  lines->push_back(line);
}

int YearOf(std::int16_t bzp) { return bzp >= 1 ? (bzp - 10) / 120 + 1970 : 0; }

}  // namespace

std::vector<std::string> vin_InfoLines(const std::string& vin, const NetVinAnswer& answer, bool keyLines) {
  std::vector<std::string> lines;
  lines.push_back(Message(26));
  for (std::uint16_t item : {27, 28, 29}) lines.push_back(Message(item));
  lines.push_back("");
  lines.push_back("#VIN:");
  lines.push_back("    " + vin);
  lines.push_back(Message(9));
  for (const NetVinVehicle& v : answer.vehicles) {
    lines.push_back(FormatNumbers(Message(10), {v.kind, v.maker, v.mainType, v.subType, v.variant, v.kz, v.bzp, 0, 0,
                                               v.bz, YearOf(v.bzp)}));
    if (!keyLines) continue;
    for (const NetVinKey& k : v.keys) lines.push_back(FormatNumbers(Message(21), {k.fzaMa, k.hst, k.htMa, k.utRefTx}));
  }
  lines.push_back(Message(11));
  for (const NetVinEquipment& e : answer.equipment) {
    std::string line = "    " + e.text1;
    if (line.size() > 9) line.resize(9);
    PadTo(&line, 11);
    line += e.text2;
    if (line.size() > 23) {
      line.erase(line.find_last_not_of(' ') + 1);
      line += "  ";
    }
    PadTo(&line, 25);
    line += e.text3;
    AddWrapped(&lines, line);
  }
  for (const char group : {'A', 'I'}) {
    bool first = true;
    for (const NetVinColour& c : answer.colours) {
      if (c.id.empty() || c.id[0] != group) continue;
      if (first) lines.push_back(Message(group == 'A' ? 12 : 13));
      first = false;
      std::string line = "    " + c.code;
      PadTo(&line, 18);
      lines.push_back(line + c.description);
    }
  }
  return lines;
}

RC VINShowInfoList(Window* parent, const std::string& vin, const NetVinAnswer& answer) {
  static const bool keyLines = [] {
    std::string ini;
    IN_GetRcxIniPath(ini);
    std::string value;
    (void)IN_GetPrivateProfileString("VIN", "ViewFBCode", value, ini.c_str());
    return value == "1";
  }();
  auto* dialog = new (std::nothrow) cv2_ListDialog(parent, Link(), String(Message(8)), true, nullptr, nullptr, false, false);
  if (dialog == nullptr) return RC_NOMEM;
  for (const std::string& line : vin_InfoLines(vin, answer, keyLines)) dialog->AddItem(line.c_str());
  dialog->SelectFirst();
  (void)dialog->Execute();
  delete dialog;
  return RC_OK;
}
