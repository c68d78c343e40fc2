#include "vehicle/kxiden01_util.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/kxg_users.h"
#include "tables/kvrrkaan.h"

std::string kx_Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string kx_TrimRight(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

void kx_SetText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  text.copy(field, size - 1);
}

bool kx_ParseNumber(const std::string& text, std::int64_t* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::int64_t v = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && digits > 0) continue;
    if (c < '0' || c > '9') return false;
    if (++digits > 9) return false;
    v = v * 10 + (c - '0');
  }
  if (digits == 0) return false;
  *value = negative ? -v : v;
  return true;
}

bool kx_ParseDate(const std::string& text, Date* date) {
  int parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c == '.') {
      if (++part > 2) return false;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (++lengths[part] > 4) return false;
    parts[part] = parts[part] * 10 + (c - '0');
  }
  if (part != 2 || lengths[0] == 0 || lengths[0] > 2 || lengths[1] == 0 || lengths[1] > 2 || lengths[2] != 4)
    return false;
  const Date d(static_cast<std::uint16_t>(parts[0]), static_cast<std::uint16_t>(parts[1]),
               static_cast<std::uint16_t>(parts[2]));
  if (parts[2] < 1900 || !d.IsValid() || d.GetDay() != parts[0] || d.GetMonth() != parts[1]) return false;
  *date = d;
  return true;
}

std::string kx_DateText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u", date.GetDay(), date.GetMonth(), date.GetYear());
  return text;
}

std::string kx_Land() {
  std::string land(cv2_szKdbCountry);
  land.resize(3, ' ');
  return land;
}

bool kx_HasRight(std::int16_t right) { return Kxg_CheckRecht(right, false, nullptr); }

bool kx_HasApps32To34(const t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return false;
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAN]; node != nullptr; node = node->pNext) {
    const t_KVRRKAAN* row = gz_Row<t_KVRRKAAN>(node);
    if (row == nullptr) continue;
    if (std::strcmp(row->KAAN_ANW_KURZ, "MMG ") == 0 || std::strcmp(row->KAAN_ANW_KURZ, "MMB ") == 0 ||
        std::strcmp(row->KAAN_ANW_KURZ, "MMA ") == 0)
      return true;
  }
  return false;
}

std::vector<std::string>& kx_BatchProtokoll() {
  static std::vector<std::string> lines;
  return lines;
}

void kx_ProtokollZeile(const std::string& line) {
  kx_BatchProtokoll().push_back(line);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Protokoll: %s", line.c_str());
}

namespace {
std::string g_statusText;
}  // namespace

void kx_StatusText(const std::string& text) { g_statusText = text; }
const std::string& kx_GetStatusText() { return g_statusText; }
