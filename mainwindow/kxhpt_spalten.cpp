#include "mainwindow/kxhpt_spalten.h"

#include <algorithm>
#include <cstdio>

#include "base/cv2_globals.h"
#include "mainwindow/kxazlsql.h"
#include "store/sb_parm.h"
#include "platform/tools/resstr.h"

namespace {

constexpr Ut_AzSpaltenDef kBase[] = {
    {40, 4440, 86, 2, 0, 1, 1},   {41, 4440, 87, 2, 0, 1, 2},   {44, 4440, 79, 10, 0, 1, 3},
    {46, 4440, 80, 12, 0, 1, 4},  {45, 4440, 81, 12, 0, 1, 5},  {43, 4440, 82, 30, 0, 1, 6},
    {42, 4440, 83, 15, 0, 1, 7},  {47, 4440, 88, 6, 0, 1, 8},   {48, 4440, 89, 10, 0, 0, 9},
    {51, 4440, 168, 10, 0, 0, 10}, {49, 4440, 90, 2, 0, 0, 10}, {53, 4440, 213, 7, 0, 0, 12},
    {54, 4440, 214, 5, 0, 0, 13}, {55, 4440, 215, 8, 0, 0, 14}, {56, 4440, 216, 4, 0, 0, 15},
    {57, 4440, 217, 6, 0, 0, 16}, {58, 4440, 218, 6, 0, 0, 17}, {59, 4440, 224, 6, 0, 0, 18},
    {62, 4440, 241, 2, 0, 0, 19}, {63, 4440, 242, 6, 0, 0, 20}, {67, 4440, 91, 30, 0, 0, 21},
};
constexpr Ut_AzSpaltenDef kCertificate = {52, 4440, 212, 14, 0, 1, 3};
constexpr Ut_AzSpaltenDef kAfterBase[] = {
    {50, 4440, 204, 6, 0, 0, 11}, {60, 4440, 219, 6, 0, 0, 11}, {61, 4440, 220, 6, 0, 0, 11}};
constexpr Ut_AzSpaltenDef kGroups[] = {{64, 4440, 246, 12, 0, 0, 21}, {65, 4440, 247, 12, 0, 0, 22}};
constexpr Ut_AzSpaltenDef kExtended[] = {
    {100, 4440, 169, 7, 0, 1, 30},  {101, 4440, 170, 10, 0, 1, 31}, {102, 4440, 171, 7, 0, 1, 32},
    {103, 4440, 172, 8, 0, 1, 33},  {104, 4440, 173, 19, 0, 1, 34}, {105, 4440, 174, 12, 0, 1, 35},
    {65, 4440, 247, 12, 0, 1, 36},  {106, 4440, 175, 13, 0, 1, 37}, {107, 4440, 176, 13, 0, 1, 38},
    {108, 4440, 177, 13, 0, 1, 39}, {109, 4440, 178, 13, 0, 1, 40}, {110, 4440, 179, 10, 0, 1, 41},
    {111, 4440, 180, 12, 0, 1, 42}, {112, 4440, 181, 9, 0, 1, 43},  {113, 4440, 182, 12, 0, 1, 44},
    {114, 4440, 256, 8, 0, 0, 45},  {115, 4440, 257, 30, 0, 0, 46}, {116, 4440, 258, 1, 0, 0, 47},
    {117, 4440, 259, 30, 0, 0, 48},
};

bool RightAligned(std::int16_t id) {
  switch (id) {
    case 53: case 100: case 103: case 104: case 106: case 107: case 108: case 109: case 110: case 111:
    case 114: case 115: case 116: case 117:
      return true;
    default:
      return false;
  }
}

}  // namespace

c_KXHPT_LbAzSpaltenInit::c_KXHPT_LbAzSpaltenInit(std::int16_t workingMode, bool severalUserGroups)
    : m_severalGroups(severalUserGroups), m_spalten(std::begin(kBase), std::end(kBase)) {
  if (workingMode == 2) m_spalten.push_back(kCertificate);
  m_spalten.insert(m_spalten.end(), std::begin(kAfterBase), std::end(kAfterBase));
  if (severalUserGroups) m_spalten.insert(m_spalten.end(), std::begin(kGroups), std::end(kGroups));
  for (Ut_AzSpaltenDef& s : m_spalten)
    if (s.nId == AZL_COL_NAME) s.nHeaderItem = workingMode == 3 ? 158 : 83;
}

void c_KXHPT_LbAzSpaltenInit::HaengeErweiterteSpaltenAn() {
  if (std::any_of(m_spalten.begin(), m_spalten.end(), [](const Ut_AzSpaltenDef& s) { return s.nId == 100; }))
    return;
  for (const Ut_AzSpaltenDef& s : kExtended)
    if (!(s.nId == 65 && m_severalGroups)) m_spalten.push_back(s);
}

void c_KXHPT_LbAzSpaltenInit::EntferneErweiterteSpalten() {
  const auto first = std::find_if(m_spalten.begin(), m_spalten.end(),
                                  [](const Ut_AzSpaltenDef& s) { return s.nId == 100; });
  m_spalten.erase(first, m_spalten.end());
}

namespace {

// Group and key of the stored layouts.
constexpr const char* kGroup = "WINDOW";
const char* LayoutKey(bool extended) { return extended ? "KtSpaltenHauptmErw" : "KtSpaltenHauptm"; }

}  // namespace

void c_KXHPT_LbAzSpaltenInit::LadeLayout(bool extended) {
  std::vector<Ut_AzSpaltenDef> defs = m_spalten;
  defs.push_back(Ut_AzSpaltenDef{});
  {
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
    kxg_LadeSpaltenLayout(Ut_SpaltenLayout{&par, kGroup, LayoutKey(extended), defs.data(), nullptr, 0});
  }
  defs.pop_back();
  m_spalten = defs;
}

void c_KXHPT_LbAzSpaltenInit::SpeichereLayout(bool extended) {
  std::vector<Ut_AzSpaltenDef> defs = m_spalten;
  defs.push_back(Ut_AzSpaltenDef{});
  utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
  kxg_SpeichereSpaltenLayout(Ut_SpaltenLayout{&par, kGroup, LayoutKey(extended), defs.data(), nullptr, 0});
}

std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte> c_KXHPT_LbAzSpaltenInit::SichtbareSpalten() const {
  std::vector<t_Spalte> order;
  for (const Ut_AzSpaltenDef& s : m_spalten) {
    if (!s.cSichtbar) continue;
    // A column is never narrower than its header, so the header row is read
    // whole and the rows stay under it.
    const std::string* header = res_FindString(s.nHeaderList, s.nHeaderItem);
    order.push_back({&s, std::max<std::size_t>(s.nBreite, header != nullptr ? header->size() : 0)});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const t_Spalte& a, const t_Spalte& b) { return a.def->nPosition < b.def->nPosition; });
  return order;
}

std::string c_KXHPT_LbAzSpaltenInit::BaueAzZeile(const std::vector<t_Spalte>& spalten, const Ut_AzlZeile* row) {
  std::string line;
  for (const auto& [s, width] : spalten) {
    std::string cell = row != nullptr ? AZL_GetSpaltenText(*row, s->nId) : res_String(s->nHeaderList, s->nHeaderItem);
    if (row != nullptr && s->nId == AZL_COL_VIN) {
      const auto b = cell.find_first_not_of(' ');
      const auto e = cell.find_last_not_of(' ');
      cell = b == std::string::npos ? "" : cell.substr(b, e - b + 1);
    }
    if (cell.size() > width)
      cell = s->nId == AZL_COL_REPORT_TEXT ? cell.substr(cell.size() - width) : cell.substr(0, width);
    if (row != nullptr && RightAligned(s->nId)) cell.insert(0, width - cell.size(), ' ');
    else cell.append(width - cell.size(), ' ');
    line += cell;
    line += ' ';
  }
  return line;
}

std::string c_KXHPT_LbAzSpaltenInit::BaueAzZeile(const Ut_AzlZeile* row) const {
  return BaueAzZeile(SichtbareSpalten(), row);
}
