// The equipment values of a case and their write-back (see kxaub01.h).
#include "valuation/kxaub01.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/c_hbm.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrxmaz.h"
#include "base/ut_parsenumber.h"
#include "toolkit/utc_num.h"
#include "valuation/kxg_monate.h"

namespace {

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree != nullptr ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

template <std::size_t N>
void Kopiere(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}
template <std::size_t N>
void Kopiere(char (&field)[N], char c) {
  field[0] = c == '\0' ? ' ' : c;
  if (N > 1) field[1] = '\0';
}

std::int32_t Gepackt(const t_DateTime& dt) {
  return sqlt_DtGet(dt, DT_YY) * 10000 + sqlt_DtGet(dt, DT_MO) * 100 + sqlt_DtGet(dt, DT_DD);
}

bool Gesetzt(char c) { return c != '\0' && c != ' '; }

// One read in a transaction of level 1 on the reference database, aborted
// afterwards.
template <typename Read>
RC LeseReferenz(Read read) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = read();
  (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

c_DLG_KXAUB01::c_DLG_KXAUB01(t_NdKVRRKAKT* tree, const t_AvZeiger& elements, int mode, bool headless)
    : m_tree(tree), m_elements(elements), m_mode(mode), m_headless(headless) {
  // Equipment numbers are shown only with a reference-data stock number
  // below 1000000; this workstation keeps none, so they are not shown.
  m_kvrStamm = 1000000;
  if (tree == nullptr) {
    ut_ParameterError("kxaub01", "c_DLG_KXAUB01", __LINE__);
    return;
  }
  const auto* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  if (kafz->KAFZ_LNP != 0) m_wertProzent = kafz->KAFZ_KVR_VK_KOR / NovaListenpreis() * 100.0;
  if (kafz->KAFZ_RAB_SO_NP_ind == 0 && kafz->KAFZ_RAB_SO_NP > 0)
    m_rabattNp = kafz->KAFZ_RAB_SO_NP;
  else if (kafz->KAFZ_RABATT_NP_ind == 0)
    m_rabattNp = kafz->KAFZ_RABATT_NP;
  m_FuSoWe = kafz->KAFZ_FU_SO_WE;
  m_KzFuSoM = kafz->KAFZ_KZ_FU_SO_M[0] == 'M' ? 'M' : 'A';
}

c_DLG_KXAUB01::~c_DLG_KXAUB01() = default;

bool c_DLG_KXAUB01::HandErfasst() const {
  const auto* kakt = m_tree != nullptr ? m_tree->pData : nullptr;
  return kakt != nullptr && kakt->KAKT_ERF[0] == 'm';
}

char c_DLG_KXAUB01::Land() const {
  if (std::strncmp(cv2_szCdbCountry, "A  ", 3) == 0) return 'A';
  if (std::strncmp(cv2_szCdbCountry, "I  ", 3) == 0) return 'I';
  return ' ';
}

// The vehicle's list price that percentages refer to. Fuel-consumption tax
// data exist for Austrian cases only, and the headless entries refuse those
// until the tax data are built: here it is the list price of the case.
double c_DLG_KXAUB01::NovaListenpreis() const {
  const auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  return kafz != nullptr ? kafz->KAFZ_LNP : 0;
}

char c_DLG_KXAUB01::EffektiveKlasse(const t_AvElement& e) {
  return Gesetzt(e.KzAbwert) ? e.KzAbwert : e.KzAbwertDat;
}

t_AvElement* c_DLG_KXAUB01::GewaehlteVariante(t_AvElement* e) const {
  if (e->Av == 0) return e->KzSoSel == 'J' ? e : nullptr;
  const auto at = std::find(m_elements.begin(), m_elements.end(), e);
  for (auto it = at; it != m_elements.end() && (*it)->Av == e->Av; ++it)
    if ((*it)->KzSoSel == 'J') return *it;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Grid lines and cell texts

void c_DLG_KXAUB01::Kx_FillAvListeInGridListe(bool manual) {
  m_grid.clear();
  m_kopfzeilen.clear();
  const auto kopf = [&](int item) {
    auto h = std::make_unique<t_AvElement>();
    h->KzAvArt = 'U';
    h->AvBenn = res_String(4424, item);
    m_grid.push_back(h.get());
    m_kopfzeilen.push_back(std::move(h));
  };
  bool first = true, sonderKopf = false, zusatzKopf = false;
  std::int32_t last = 0;
  for (t_AvElement* e : m_elements) {
    if (!first && e->Av == last && e->Av != 0) continue;
    first = false;
    last = e->Av;
    if (!Kx_IsFreigegeben(*e)) continue;
    t_AvElement* chosen = GewaehlteVariante(e);
    const char kind = e->KzAvArt;
    const bool optional =
        ((chosen != nullptr || manual) && (kind == 'X' || kind == 'F') && !Kx_IsNullpreis(*e)) || kind == 'C';
    const bool zusatz = kind == 'Z';
    if (!optional && !zusatz) continue;
    if (optional && !sonderKopf) {
      kopf(31);
      sonderKopf = true;
    }
    if (zusatz && !zusatzKopf) {
      kopf(32);
      zusatzKopf = true;
    }
    t_AvElement* line = chosen != nullptr ? chosen : e;
    if (line->KzPreis[0] == 'P') {
      if (line->AvNpP_ind == 0) line->AvNp = NovaListenpreis() * line->AvNpP / 100.0;
      line->AvNp_ind = line->AvNpP_ind;
    }
    if (line->BwPr_ind != 0) {
      line->BwPr = line->BwPrD;
      line->BwPr_ind = line->BwPrD_ind;
    }
    m_grid.push_back(line);
  }
}

std::string c_DLG_KXAUB01::CellText(const t_AvElement& e, int column) const {
  char buffer[64];
  const int decimals = Kxg_GetNachkommastellenAkt();
  const auto betrag = [&](double value) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, Kxg_RundeBetragAktWaehrung(value, 1));
    return std::string(buffer);
  };
  switch (column) {
    case 0: {
      std::string text = e.AvBenn;
      if (e.KzAvArt == 'F' && e.FnVerw == 'M') text = "F- " + res_String(4420, 159) + " " + text;
      if (e.KzAvArt == 'F' && e.FnVerw == 'W') text = "F+ " + text;
      if (e.KzAvArt == 'F' && e.FnKzPr == '%' && e.BwPrD_ind == 0) {
        std::snprintf(buffer, sizeof buffer, " %+d %%", e.BwPrD);
        text += buffer;
      }
      if (m_kvrStamm <= 999999 && e.Av >= 1) text = std::to_string(e.Av) + " " + text;
      return text;
    }
    case 1:
      if (e.DatumEin_ind != 0) return {};
      std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", sqlt_DtGet(e.DatumEin, DT_DD),
                    sqlt_DtGet(e.DatumEin, DT_MO), sqlt_DtGet(e.DatumEin, DT_YY));
      return buffer;
    case 2:
      if (e.KzPreis[0] == 'P' && e.AvNpP_ind == 0) {
        std::snprintf(buffer, sizeof buffer, "%.1f %%", e.AvNpP);
        return buffer;
      }
      return e.AvNp_ind == 0 ? betrag(e.AvNp) : std::string();
    case 3: {
      if (e.KzAvArt != 'Z') return {};
      Date month;
      Kxg_GetAbrechnungsMonat(month);
      const auto* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
      const t_DateTime* from = e.DatumEin_ind == 0                            ? &e.DatumEin
                               : kafh != nullptr && kafh->KAFH_ERSTZUL_ind == 0 ? &kafh->KAFH_ERSTZUL
                                                                               : nullptr;
      if (from == nullptr) return {};
      return std::to_string(Kxg_MonatsDifferenz(Gepackt(*from), static_cast<std::int32_t>(month.GetDate())));
    }
    case 4: {
      const char k = EffektiveKlasse(e);
      if (k >= '0' && k <= '9') {
        const auto& digits = const_cast<c_DLG_KXAUB01*>(this)->Klassen();
        std::string text = res_String(4420, 110);
        if (std::find(digits.begin(), digits.end(), k - '0') != digits.end()) text += std::string(1, k);
        return text;
      }
      if (k == 'R') return res_String(4420, 111);
      if (k == 'F') return res_String(4420, 112);
      if (k == 'N') return res_String(4420, 113);
      if (k == 'V') return Land() == 'A' && (Kxg_GetModus() == 1 || Kxg_GetModus() == 2) ? "VK" : "T2";
      return std::string(1, k);
    }
    case 5:
      return e.AvRwD_ind == 0 ? betrag(e.AvRwD) : std::string();
    case 6:
      return e.BwPr_ind == 0 ? std::to_string(e.BwPr) : std::string();
    case 7:
      return e.AvRwB_ind == 0 ? betrag(e.AvRwB) : std::string();
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// Devaluation classes and tables

const std::vector<std::int16_t>& c_DLG_KXAUB01::Klassen() {
  if (m_klassenGelesen) return m_klassen;
  m_klassenGelesen = true;
  const auto* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
  if (kafh == nullptr) return m_klassen;
  std::string where;
  Kxg_LkzWhereKlausel(where, true, false, true, {"MBAB"});
  if (where.empty()) where = " where ";
  where += " MBAB_FZA_MA = " + std::to_string(kafh->KAFH_FZA_MA_2) +
           " and MBAB_ABWE_KL_SO like 'T%' order by MBAB_ABWE_KL_SO";
  (void)LeseReferenz([&] {
    t_KVRRMBAB row;
    (void)sql_KVRRMBAB_Init(&row);
    RC rc = hbm_KVRRMBAB_CRead(cv2_lDbIdCd1, where.c_str(), &row);
    for (; rc == RC_OK; rc = hbm_KVRRMBAB_CRead(cv2_lDbIdCd1, nullptr, &row)) {
      const char c = row.MBAB_ABWE_KL_SO[1];
      if (c < '0' || c > '9') continue;
      if (std::find(m_klassen.begin(), m_klassen.end(), c - '0') == m_klassen.end())
        m_klassen.push_back(static_cast<std::int16_t>(c - '0'));
    }
    (void)hbm_KVRRMBAB_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc_NoRowIsOk(rc);
  });
  return m_klassen;
}

double c_DLG_KXAUB01::ProzentAusTabelle(const std::string& klasse, const t_AvElement& line) {
  std::string text = "VK";
  if (klasse != "VK") {
    int digit = 2;
    if (klasse.size() == 1 && klasse[0] >= '0' && klasse[0] <= '9')
      digit = klasse[0] - '0';
    else if (klasse.size() == 2 && klasse[0] == 'T' && klasse[1] >= '0' && klasse[1] <= '9')
      digit = klasse[1] - '0';
    const auto& digits = Klassen();
    if (std::find(digits.begin(), digits.end(), digit) == digits.end()) {
      if (std::find(digits.begin(), digits.end(), 2) != digits.end() || digits.empty())
        digit = 2;
      else
        digit = digits.front();
    }
    text = "T" + std::to_string(digit);
  }
  const auto* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
  auto found = m_tabellen.find(text);
  if (found == m_tabellen.end()) {
    std::vector<std::pair<std::int16_t, double>> rows;
    if (kafh != nullptr) {
      c_kxgKVRRMBAB_List list(kafh->KAFH_FZA_MA, text.c_str());
      if (list.GetState() == RC_OK) {
        std::int16_t key = 0;
        String label;
        void* extra = nullptr;
        for (bool ok = list.GetNextKey(&key, &label, &extra, true); ok;
             ok = list.GetNextKey(&key, &label, &extra, false))
        {
          double percent = 0;  // the row's layout is packed: its double is unaligned
          std::memcpy(&percent, static_cast<const char*>(extra) + offsetof(t_KVRRMBAB, MBAB_PR_ABWE_SO),
                      sizeof percent);
          rows.emplace_back(key, percent);
        }
      }
    }
    found = m_tabellen.emplace(text, std::move(rows)).first;
  }
  const auto& rows = found->second;
  if (rows.empty()) return 0;
  // Age in months from the installation (else the first registration) to
  // the valuation month, counting the month begun.
  Date month;
  Kxg_GetAbrechnungsMonat(month);
  const t_DateTime* from = line.DatumEin_ind == 0                             ? &line.DatumEin
                           : kafh != nullptr && kafh->KAFH_ERSTZUL_ind == 0 ? &kafh->KAFH_ERSTZUL
                                                                            : nullptr;
  const int age =
      (from != nullptr ? Kxg_MonatsDifferenz(Gepackt(*from), static_cast<std::int32_t>(month.GetDate())) : 0) + 1;
  for (const auto& [key, percent] : rows)
    if (key == age) return percent;
  return age > rows.front().first ? rows.back().second : rows.front().second;
}

void c_DLG_KXAUB01::Kx_ChangeKzAbwertung(t_AvElement* line) {
  if (line == nullptr || line->KzAvArt == 'U') return;
  if (m_zyklus.empty()) {
    for (const std::int16_t d : Klassen()) m_zyklus += static_cast<char>('0' + d);
    if (m_zyklus.empty()) m_zyklus = "2";
    m_zyklus += 'R';
    if (Land() == 'A' && (Kxg_GetModus() == 1 || Kxg_GetModus() == 2)) m_zyklus += 'V';
    if (Kxg_GetModus() == 2 && Kxg_GetSchalterNvx() == 0) m_zyklus += 'N';
    m_zyklus += 'F';
  }
  // At most once round the cycle: "F" is passed over on other lines.
  for (std::size_t n = 0; n < m_zyklus.size(); ++n) {
    const std::size_t at = m_zyklus.find(EffektiveKlasse(*line));
    const char next = at == std::string::npos || at + 1 >= m_zyklus.size() ? m_zyklus[0] : m_zyklus[at + 1];
    line->KzAbwert = next == line->KzAbwertDat ? ' ' : next;
    if (!(line->KzAbwert == 'F' && line->KzAvArt != 'F')) break;
  }
}

void c_DLG_KXAUB01::Kx_CalcKvrWert(t_AvElement* line, bool reset) {
  if (line == nullptr) return;
  const char k = EffektiveKlasse(*line);
  if (k == 'R') {
    if (line->AvNp_ind != 0) {
      line->AvRwD_ind = -1;
    } else {
      line->AvNpNachRabatt = 0;
      line->AvRwD = Kxg_RundeBetragAktWaehrung(m_wertProzent / 100.0 * line->AvNp, 0);
      line->AvRwD_ind = 0;
    }
    line->BwPr_ind = -1;
  } else if ((k >= '0' && k <= '9') || k == 'V') {
    double percent;
    if (k == 'V')
      percent = ProzentAusTabelle(Land() == 'A' && (Kxg_GetModus() == 1 || Kxg_GetModus() == 2) ? "VK" : "2", *line);
    else
      percent = ProzentAusTabelle(std::string(1, k), *line);
    if (line->AvNp_ind == 0) {
      double base = line->AvNp;
      if (line->KzAvArt != 'Z' && line->KzAvArt != 'C') {
        line->AvNpNachRabatt = line->AvNp - line->AvNp * m_rabattNp / 100.0;
        base = line->AvNpNachRabatt;
      }
      line->AvRwD = Kxg_RundeBetragAktWaehrung(percent / 100.0 * base, 0);
      line->AvRwD_ind = 0;
    } else {
      line->AvRwD_ind = -1;
    }
    line->BwPr_ind = -1;
  } else if (k == 'F') {
    if (line->FnKzPr == '%') {
      if (line->BwPr_ind != 0) {
        line->BwPr = line->BwPrD;
        line->BwPr_ind = line->BwPrD_ind;
      }
      const std::int16_t* percent = line->BwPr_ind == 0 ? &line->BwPr : line->BwPrD_ind == 0 ? &line->BwPrD : nullptr;
      const auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
      if (percent == nullptr || kafz == nullptr) {
        line->AvRwD_ind = -1;
      } else {
        line->AvRwD = Kxg_RundeBetragAktWaehrung(*percent / 100.0 * kafz->KAFZ_KVR_VK_KOR, 0);
        line->AvRwD_ind = 0;
      }
    }
  } else if (k == 'N') {
    line->AvRwD = 0;
    line->AvRwD_ind = 0;
    line->AvRwB = 0;
    line->AvRwB_ind = 0;
    line->BwPr_ind = -1;
  }
  if (reset && k != 'N') line->AvRwB_ind = -1;
}

RC c_DLG_KXAUB01::Kx_CopyField(t_AvElement* line, const std::string& text, int column) {
  if (line == nullptr) {
    ut_ParameterError("kxaub01", "Kx_CopyField", __LINE__);
    return RC_PARAM;
  }
  m_KzFuSoM = 'A';
  // Amounts and percents read by the program's number parser (German
  // "1.234,56" with the program's locale).
  const auto number = [&](double* value, std::uint16_t decimals) {
    return !text.empty() && ut_ParseNumber(String(text), utc_FieldLocale(), decimals, value);
  };
  double value = 0;
  switch (column) {
    case 1: {
      int d = 0, m = 0, y = 0;
      char rest = 0;
      t_DateTime date;
      sqlt_DtInit(date, DT_RANGE_YYDD);
      const bool parsed = std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &rest) == 3;
      if (parsed) {
        sqlt_DtSet(date, DT_YY, static_cast<std::int16_t>(y));
        sqlt_DtSet(date, DT_MO, static_cast<std::int16_t>(m));
        sqlt_DtSet(date, DT_DD, static_cast<std::int16_t>(d));
      }
      if (!parsed || !sqlt_DtValid(date)) {
        line->DatumEin_ind = -1;
        break;
      }
      Date month;
      Kxg_GetAbrechnungsMonat(month);
      if (Gepackt(date) > static_cast<std::int32_t>(month.GetDate())) {
        sqlt_DtSet(date, DT_YY, static_cast<std::int16_t>(month.GetYear()));
        sqlt_DtSet(date, DT_MO, static_cast<std::int16_t>(month.GetMonth()));
        sqlt_DtSet(date, DT_DD, static_cast<std::int16_t>(month.GetDay()));
      }
      line->DatumEin = date;
      line->DatumEin_ind = 0;
      break;
    }
    case 2:
      line->AvNp_ind = number(&value, 2) ? 0 : -1;
      if (line->AvNp_ind == 0) line->AvNp = value;
      break;
    case 4:
      if (!text.empty()) line->KzAbwert = text[0];
      break;
    case 5:
      line->AvRwD_ind = number(&value, 2) ? 0 : -1;
      if (line->AvRwD_ind == 0) line->AvRwD = value;
      break;
    case 6:
      line->BwPr_ind = number(&value, 0) && std::fabs(value) <= 32767 ? 0 : -1;
      if (line->BwPr_ind == 0) line->BwPr = static_cast<std::int16_t>(value);
      break;
    case 7: {
      const bool before = line->AvRwB_ind == 0;
      line->AvRwB_ind = number(&value, 2) ? 0 : -1;
      if (line->AvRwB_ind == 0) line->AvRwB = value;
      if (line->AvRwB_ind != 0 && before && line->KzAvArt != 'Z') line->KzAbwert = ' ';
      break;
    }
    default:
      break;
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Sums

t_AvSummen c_DLG_KXAUB01::Kx_UpdateSummen() const {
  t_AvSummen s;
  const bool manual = HandErfasst();
  const auto r1 = [](double x) { return Kxg_RundeBetragAktWaehrung(x, 1); };
  for (const t_AvElement* e : m_grid) {
    if (e->KzAvArt == 'U') continue;
    if (e->AvNp_ind == 0) s.Np += r1(e->AvNp);
    if (e->AvRwD_ind == 0) s.Referenz += r1(e->AvRwD);
    const double value = e->AvRwB_ind == 0 ? r1(e->AvRwB) : e->AvRwD_ind == 0 ? r1(e->AvRwD) : 0;
    const char k = e->KzAvArt;
    if (k == 'X' || k == 'Z' || k == 'C' || (k == 'S' && manual))
      s.Sonder += value;
    else if (k == 'F')
      s.Fussnote += value;
  }
  s.Gewaehlt = s.Sonder + s.Fussnote;
  return s;
}

t_AvSummen c_DLG_KXAUB01::Kx_UpdateMskSummen() {
  const t_AvSummen s = Kx_UpdateSummen();
  if (auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ)) {
    kafz->KAFZ_FU_SO_WE_N = s.Np;
    kafz->KAFZ_FU_SO_WE_N_ind = 0;
  }
  if (m_KzFuSoM != 'M') m_FuSoWe = s.Gewaehlt;
  return s;
}

void c_DLG_KXAUB01::Kx_ClearKzManuell() {
  for (t_AvElement* e : m_elements) {
    if (e->KzAvArt == 'F') {
      e->BwPr = e->BwPrD;
      e->BwPr_ind = e->BwPrD_ind;
      e->KzPrM = 'A';
    }
    if (e->KzAvArt != 'Z') e->KzAbwert = ' ';
    e->KzAvRw = 'A';
    e->AvRwB_ind = -1;
  }
  m_KzFuSoM = 'A';
  if (auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ)) Kopiere(kafz->KAFZ_KZ_FU_SO_M, 'A');
}

void c_DLG_KXAUB01::Kx_CalcAvNeu() {
  for (t_AvElement* e : m_elements) Kx_CalcKvrWert(e, false);
}

void c_DLG_KXAUB01::Kx_CalcSummenNeu() {
  Kx_FillAvListeInGridListe(HandErfasst());
  const t_AvSummen s = Kx_UpdateSummen();
  auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  if (kafz->KAFZ_KZ_FU_SO_M[0] != 'M') kafz->KAFZ_FU_SO_WE = s.Gewaehlt;
  kafz->KAFZ_FU_SO_WE_N = s.Np;
  kafz->KAFZ_FU_SO_WE_N_ind = 0;
}

// ---------------------------------------------------------------------------
// Write-back

RC c_DLG_KXAUB01::Kx_CopyAvElementIntoKAAV(t_AvElement* e, t_KVRRKAAV* row) const {
  if (e == nullptr || row == nullptr) {
    ut_ParameterError("kxaub01", "Kx_CopyAvElementIntoKAAV", __LINE__);
    return RC_PARAM;
  }
  (void)sql_KVRRKAAV_Init(row);
  Kopiere(row->KAAV_KZ_AV_ART, e->KzInPaket != 0 ? 'P' : e->KzAvArt);
  Kopiere(row->KAAV_FN_VERWEND, e->FnVerw);
  Kopiere(row->KAAV_AV_BENN, e->AvBenn);
  Kopiere(row->KAAV_AV_BENN_LA, e->AvBennLang);
  row->KAAV_AV_BENN_LA_ind = e->AvBennLang_ind;
  const std::string umfasst = Kx_BildeUmfasstText(e, m_elements, 600);
  Kopiere(row->KAAV_UMFASST_TE, umfasst);
  row->KAAV_UMFASST_TE_ind = umfasst.empty() ? -1 : 0;
  Kopiere(row->KAAV_FN_TE, e->FnTe);
  row->KAAV_FN_TE_ind = 0;
  Kopiere(row->KAAV_KZ_PREIS, e->KzPreis);
  if (e->KzPreis[0] == 'P') {
    row->KAAV_AV_NP = e->AvNpP;
    row->KAAV_AV_NP_ind = e->AvNpP_ind;
  } else {
    row->KAAV_AV_NP = e->AvNp;
    row->KAAV_AV_NP_ind = e->AvNp_ind;
  }
  Kopiere(row->KAAV_KZ_PR_STEU, e->KzPrSt);
  Kopiere(row->KAAV_AV_CODE, e->AvCode);
  row->KAAV_AV_CODE_ind = e->AvCode_ind;
  row->KAAV_LNR_O_AV = e->LnrOhAv;
  row->KAAV_AV = e->Av;
  Kopiere(row->KAAV_KZ_AV, e->KzAv);
  Kopiere(row->KAAV_ZUSATZ_YQ, e->KzZusatz);
  Kopiere(row->KAAV_KZ_ABWE_D, e->KzAbwertDat);
  Kopiere(row->KAAV_KZ_ABWERT, e->KzAbwert);
  Kopiere(row->KAAV_KZ_AV_BW_P, e->KzPrM);
  row->KAAV_DATUM_EIN_ind = e->DatumEin_ind;
  if (e->DatumEin_ind == 0) row->KAAV_DATUM_EIN = e->DatumEin;
  row->KAAV_AV_BW_PR = e->BwPr;
  row->KAAV_AV_BW_PR_ind = e->BwPr_ind;
  row->KAAV_AV_BW_PR_D = e->BwPrD;
  row->KAAV_AV_BW_PR_D_ind = e->BwPrD_ind;
  Kopiere(row->KAAV_KZ_AV_RW, e->KzAvRw);
  row->KAAV_AV_RW_D = e->AvRwD;
  row->KAAV_AV_RW_D_ind = e->AvRwD_ind;
  row->KAAV_AV_RW_B = e->AvRwB;
  row->KAAV_AV_RW_B_ind = e->AvRwB_ind;
  Kopiere(row->KAAV_AV_GRP_KX, e->AvGrpKx);
  if (!e->AgKuerzel.empty()) {
    Kopiere(row->KAAV_AG_KUERZEL, e->AgKuerzel);
    row->KAAV_AG_KUERZEL_ind = 0;
  }
  if (e->SerFeh == 'L') e->SerFeh = 'J';
  Kopiere(row->KAAV_KZ_SER_FEH, e->SerFeh);
  Kopiere(row->KAAV_KZ_ALT_SER, e->KzAltSer);
  row->KAAV_KZ_FREI.count = static_cast<std::int32_t>(8 * sizeof e->KzFrei);
  std::memcpy(row->KAAV_KZ_FREI.bits, e->KzFrei, sizeof e->KzFrei);
  row->KAAV_MENGE = e->Menge;
  row->KAAV_MENGE_IST = e->MengeIst;
  row->KAAV_MENGE_IST_ind = e->MengeIst_ind;
  row->KAAV_KZ_EINO_1 = e->KzEino[0];
  row->KAAV_KZ_EINO_2 = e->KzEino[1];
  row->KAAV_KZ_EINO_3 = e->KzEino[2];
  row->KAAV_KZ_EINO_4 = e->KzEino[3];
  row->KAAV_KZ_EINO_5 = e->KzEino[4];
  row->KAAV_AV_NP_MENG = e->AvNpMeng;
  row->KAAV_AV_NP_MENG_ind = e->AvNpMeng_ind;
  Kopiere(row->KAAV_KZ_FI_MANU, e->KzFiManu);
  row->KAAV_AV_KLF = e->AvKlf;
  row->KAAV_AV_KLF_ind = e->AvKlf > 0 ? 0 : -1;
  return RC_OK;
}

namespace {

// The equipment groups of the rows of a new chain: the group of each
// equipment number of the make, and the group's short code. The result of
// the reads; on failure the rows are left as they are.
RC GruppenEintragen(t_NdKVRRTab* chain, std::int8_t kind, std::int16_t make) {
  std::vector<std::pair<std::int32_t, std::string>> groups;
  std::string where;
  Kxg_LkzWhereKlausel(where, true, false, true, {"XMAZ"});
  if (where.empty()) where = " where ";
  where += " (XMAZ_FZA = " + std::to_string(kind) + ") and (XMAZ_HST = " + std::to_string(make) + ")";
  RC rc = LeseReferenz([&] {
    t_KVRRXMAZ row;
    (void)sql_KVRRXMAZ_Init(&row);
    RC r = sql_KVRRXMAZ_CRead(cv2_lDbIdCd1, where.c_str(), &row);
    for (; r == RC_OK; r = sql_KVRRXMAZ_CRead(cv2_lDbIdCd1, nullptr, &row))
      groups.emplace_back(row.XMAZ_AV, row.XMAZ_AV_GRP_KX);
    (void)sql_KVRRXMAZ_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc_NoRowIsOk(r);
  });
  if (rc != RC_OK) return rc;
  c_kxgKVRRXMAG_List names;
  if (names.GetState() != RC_OK) return names.GetState();
  for (t_NdKVRRTab* node = chain; node != nullptr; node = node->pNext) {
    auto* row = gz_Row<t_KVRRKAAV>(node);
    const auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& p) { return p.first == row->KAAV_AV; });
    if (g != groups.end()) {
      Kopiere(row->KAAV_AV_GRP_KX, g->second);
      if (const char* shortCode = names.FindText(g->second.c_str())) {
        std::string code = shortCode;
        while (!code.empty() && code.back() == ' ') code.pop_back();
        Kopiere(row->KAAV_AG_KUERZEL, code);
        row->KAAV_AG_KUERZEL_ind = 0;
      }
    } else if (row->KAAV_AV_GRP_KX[0] != '*') {
      Kopiere(row->KAAV_AV_GRP_KX, std::string());
      Kopiere(row->KAAV_AG_KUERZEL, std::string());
      row->KAAV_AG_KUERZEL_ind = -1;
    }
  }
  return RC_OK;
}

// The gearbox and roof flags of the reporting row from the rows of a chain:
// present automatic gearbox group "AG", present sunroof group "SD"; the
// later row of a group decides.
void GruppenInKarp(const t_NdKVRRTab* chain, t_KVRRKARP* karp) {
  karp->KARP_GETRA_ind = karp->KARP_RFGT_KUE_ind = -1;
  karp->KARP_DACHA_ind = karp->KARP_RFDA_KUE_ind = -1;
  for (const t_NdKVRRTab* node = chain; node != nullptr; node = node->pNext) {
    const auto* row = gz_Row<t_KVRRKAAV>(node);
    const bool present = !(row->KAAV_FN_VERWEND[0] == 'M' && row->KAAV_KZ_AV_ART[0] == 'F');
    char group[5];
    std::snprintf(group, sizeof group, "%-4.4s", row->KAAV_AV_GRP_KX);
    const std::int16_t ind = present ? 0 : -1;
    if (std::strcmp(group, "AG  ") == 0) {
      Kopiere(karp->KARP_GETRA, std::string("A"));
      Kopiere(karp->KARP_RFGT_KUE, std::string("A"));
      karp->KARP_GETRA_ind = karp->KARP_RFGT_KUE_ind = ind;
    } else if (std::strcmp(group, "SD  ") == 0) {
      Kopiere(karp->KARP_DACHA, std::string("mS"));
      Kopiere(karp->KARP_RFDA_KUE, std::string("mS"));
      karp->KARP_DACHA_ind = karp->KARP_RFDA_KUE_ind = ind;
    }
  }
}

}  // namespace

RC c_DLG_KXAUB01::Kx_SaveAvIntoAzStruct() {
  if (m_tree == nullptr) {
    ut_ParameterError("kxaub01", "Kx_SaveAvIntoAzStruct", __LINE__);
    return RC_PARAM;
  }
  const bool manual = HandErfasst();
  t_NdKVRRTab* chain = nullptr;
  std::int16_t counter = 0;
  bool any = false;
  std::int32_t last = 0;
  for (t_AvElement* e : m_elements) {
    if (any && e->Av == last && e->Av != 0) continue;
    t_AvElement* chosen = GewaehlteVariante(e);
    t_AvElement* w = chosen != nullptr ? chosen : e;
    bool write = manual || !Kx_IsSonder(*e) || chosen != nullptr || e->KzInPaket != 0;
    if (!write && e->FnVerw == 'M') {
      w->KzAvArt = 'S';
      write = true;
    }
    if (!write) continue;
    t_NdKVRRTab* node = sql_AZAddNode(&chain, GZ_NODE_SIZE, sizeof(t_KVRRKAAV));
    if (node == nullptr) {
      gz_AZDelTree(chain);
      return RC_NOMEM;
    }
    if (w->Av == 0) w->LnrOhAv = ++counter;
    (void)Kx_CopyAvElementIntoKAAV(w, gz_Row<t_KVRRKAAV>(node));
    last = w->Av;
    any = true;
  }
  const auto* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
  RC rc = GruppenEintragen(chain, kafh != nullptr ? kafh->KAFH_FZA : 0, kafh != nullptr ? kafh->KAFH_HST : 0);
  if (rc != RC_OK) {
    gz_AZDelTree(chain);
    return rc;
  }
  // Everything is made: the case tree takes it over.
  if (auto* karp = Row<t_KVRRKARP>(m_tree, GZ_KVRRKARP)) GruppenInKarp(chain, karp);
  gz_AZDelTree(m_tree->pHeads[GZ_KVRRKAAV]);
  m_tree->pHeads[GZ_KVRRKAAV] = chain;
  if (auto* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ); kafz != nullptr && !m_headless) {
    kafz->KAFZ_FU_SO_WE = m_FuSoWe;
    Kopiere(kafz->KAFZ_KZ_FU_SO_M, m_KzFuSoM);
  }
  return RC_OK;
}
