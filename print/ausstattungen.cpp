#include "print/ausstattungen.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "print/c_avdrucktext.h"
#include "print/c_kafhtypeyearrule.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "print/dru_text.h"

namespace {

// The layout macros of a price line: the margins saved, the name set in
// between the first and the second tabulator, the margins put back.
constexpr const char* kMakroVor =
    "[:lrandsik=$lrand][:rrandsik=$rrand][:lrand=$lrand+$tab0][:rrand=$seitebreite-$lrandsik-$tab1+30mm]";
constexpr const char* kMakroNach = "[:lrand=$lrandsik][:rrand=$rrandsik]";


bool Gleich(const char* column, const char* text) {
  return ut_StrCompareIntl(String(dru_TrimRight(column)), String(text)) == 0;
}

// A percentage between -100 and 100 other than 0: its text, else empty.
std::string Prozent(std::int16_t value, std::int16_t ind, bool manuell) {
  if (ind == -1 || value == 0 || value < -100 || value > 100) return {};
  std::string out = manuell ? "*" : "";
  if (value > 0) out += "+";
  return out + std::to_string(value) + "%";
}

}  // namespace

void Ausstattungen_Basis::Reset() {
  m_sText.clear();
  m_nSpalte = 0;
  m_nEintraege = 0;
}

void Ausstattungen_Basis::SetCurrencies(std::int32_t source, std::int32_t target) {
  Reset();
  m_nQuelle = source;
  m_nZiel = target;
  m_nStellen = static_cast<std::uint8_t>(Kxg_GetNachkommastellen(target));
}

std::string Ausstattungen_Basis::FormatAmount(double amount) const {
  double converted = amount;
  if (m_nQuelle != m_nZiel) (void)Kxg_UmrechnenWaehrung(amount, &converted, m_nQuelle, m_nZiel);
  return utc_String(converted, static_cast<std::int8_t>(m_nStellen), cv2_pInternational, false, 0).Std();
}

void Ausstattungen_Basis::ClearSums() {
  m_dNeupreis = m_dWertD = m_dWertB = 0;
  m_bMarker = false;
}

void Ausstattungen_Basis::GetSums(double sums[3], bool* marker) const {
  sums[0] = m_dNeupreis;
  sums[1] = m_dWertD;
  sums[2] = m_dWertB;
  *marker = m_bMarker;
}

void Ausstattungen_Basis::SetSums(const double sums[3], bool marker) {
  m_dNeupreis = sums[0];
  m_dWertD = sums[1];
  m_dWertB = sums[2];
  m_bMarker = marker;
}

template <class Row>
void Ausstattungen_Basis::Sort(std::vector<const Row*>& rows) {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < rows.size(); ++i) names.push_back(GetText(i));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ut_StrCompareIntl(String(names[a]), String(names[b])) < 0;
  });
  std::vector<const Row*> sorted;
  for (std::size_t i : order) sorted.push_back(rows[i]);
  rows = std::move(sorted);
}

void Ausstattungen_Basis::AppendListEntry(std::size_t i) {
  if (!m_sText.empty()) m_sText += ", ";
  m_sText = dru_TrimRight(m_sText + GetText(i));
}

void Ausstattungen_Basis::AppendColumnEntry(std::size_t i) {
  std::string entry = GetText(i);
  const std::string extra = GetExtraText(i);
  if (!extra.empty()) entry += " (" + extra + ")";
  ++m_nSpalte;
  if (m_nSpalte % 2 == 1) {
    m_sText = dru_TrimRight(m_sText + "~" + entry);
  } else {
    m_sText = dru_TrimRight(m_sText + "~~" + entry) + "\r\n";
  }
}

std::string Ausstattungen_Basis::NamePart(std::size_t i) const {
  std::string out = kMakroVor + GetText(i);
  const std::string extra = GetExtraText(i);
  if (!extra.empty()) out += " (" + extra + ")";
  return out + kMakroNach + "~";
}

void Ausstattungen::Reset() {
  Ausstattungen_Basis::Reset();
  m_rows.clear();
}

void AufbauAusstattungen::Reset() {
  Ausstattungen_Basis::Reset();
  m_rows.clear();
}

std::string Ausstattungen::GetText(std::size_t i) const {
  c_AvDruckText texte;
  return texte.GetAvText(m_rows[i], m_pTree);
}

std::string Ausstattungen::GetExtraText(std::size_t i) const {
  c_AvDruckText texte;
  return texte.GetAvZusatzText(m_rows[i], m_pTree, true);
}

void Ausstattungen::Fill(std::int32_t kind, bool flag) {
  if (m_pTree == nullptr) return;
  c_AvDruckText texte;
  for (const t_NdKVRRTab* n = m_pTree->pHeads[GZ_KVRRKAAV]; n; n = n->pNext) {
    const auto* row = gz_Row<t_KVRRKAAV>(n);
    if (!texte.Matches(row, kind, flag, m_pTree)) continue;
    m_rows.push_back(row);
    if (!m_bMarker && row->KAAV_KZ_AV_RW[0] == 'M') m_bMarker = true;
  }
  if (kind != 2) Sort(m_rows);
  m_nEintraege = m_rows.size();
}

std::string Ausstattungen::CountText(std::int32_t kind, bool flag) {
  Reset();
  ClearSums();
  Fill(kind, flag);
  std::size_t count = m_rows.size();
  if ((kind == 1 || kind == 4) && !flag && !BodyText().empty()) ++count;
  return std::to_string(count);
}

std::string Ausstattungen::ListText(std::int32_t kind, bool flag) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (kind == 0 && flag) {
      AppendColumnEntry(i);
    } else {
      AppendListEntry(i);
    }
  }
  std::string text = m_sText;
  if ((kind == 1 || kind == 4) && !flag) {
    const std::string body = BodyText();
    if (!body.empty()) text += (text.empty() ? "" : ", ") + body;
  }
  return text;
}

const t_KVRRKAAV* Ausstattungen::Naechster() {
  if (m_rows.empty()) return nullptr;
  const t_KVRRKAAV* row = m_rows.front();
  m_rows.erase(m_rows.begin());
  m_nEintraege = m_rows.size();
  return row;
}

std::string Ausstattungen::LineText(const t_KVRRKAAV& row) {
  // The name part works on a one-entry view of the row.
  const std::vector<const t_KVRRKAAV*> saved = m_rows;
  m_rows = {&row};
  std::string out = NamePart(0);
  m_rows = saved;
  if (Gleich(row.KAAV_KZ_AV_ART, "Z")) {
    if (row.KAAV_DATUM_EIN_ind != -1) {
      char date[16] = {0};
      (void)sqlt_DtFormat(date, sizeof date, "%d.%m.%y", row.KAAV_DATUM_EIN);
      out += std::string(" ") + date;
    }
    out += "~";
  }
  const std::string zero = FormatAmount(0);
  if (Gleich(row.KAAV_KZ_AV_ART, "P")) return out + zero + "~" + zero + "~P~~" + zero;
  if (row.KAAV_AV_NP_ind != -1) {
    double price = row.KAAV_AV_NP;
    const auto* fz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]);
    if (row.KAAV_KZ_PREIS[0] == 'P') {
      price = (fz ? fz->KAFZ_LNP : 0) * row.KAAV_AV_NP / 100;
    } else {
      price = Kxg_RundeBetragAktWaehrung(price, 1);
    }
    c_KafhTypeYearRule rule;
    rule.Init(m_pTree);
    out += rule.IsSet() ? std::string("----") : FormatAmount(price);
    m_dNeupreis += price;
  }
  out += "~";
  if (row.KAAV_AV_RW_D_ind != -1) {
    const double d = Kxg_RundeBetragAktWaehrung(row.KAAV_AV_RW_D, 1);
    m_dWertD += d;
    const auto* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
    out += FormatAmount(d) + "~" + (c_AvDruckText::HatAbwertungUndAbweichung(row) ? "*" : "") +
           c_AvDruckText::GetAbwertText(fh ? fh->KAFH_FZA_MA : 0, row);
  }
  out += "~";
  out += Prozent(row.KAAV_AV_BW_PR, row.KAAV_AV_BW_PR_ind, row.KAAV_KZ_AV_BW_P[0] == 'M') + "~";
  if (row.KAAV_KZ_AV_RW[0] == 'M') out += "*";
  if (row.KAAV_AV_RW_B_ind != -1) {
    const double b = Kxg_RundeBetragAktWaehrung(row.KAAV_AV_RW_B, 1);
    m_dWertB += b;
    out += FormatAmount(b);
  } else if (row.KAAV_AV_RW_D_ind == -1) {
    out += zero;
  } else {
    const double d = Kxg_RundeBetragAktWaehrung(row.KAAV_AV_RW_D, 1);
    m_dWertB += d;
    out += FormatAmount(d);
  }
  return out;
}

std::string Ausstattungen::TotalsLine() const {
  c_KafhTypeYearRule rule;
  rule.Init(m_pTree);
  return "~" + (rule.IsSet() ? std::string("----") : FormatAmount(m_dNeupreis)) + "~" + FormatAmount(m_dWertD) +
         "~~~" + (m_bMarker ? "*" : "") + FormatAmount(m_dWertB);
}

std::string Ausstattungen::BodyText() const {
  std::string text;
  if (m_pTree == nullptr) return text;
  for (const t_NdKVRRTab* n = m_pTree->pHeads[GZ_KVRRKAAB]; n; n = n->pNext) {
    const auto* ab = gz_Row<t_KVRRKAAB>(n);
    if (ab == nullptr || ab->KAAB_KZ_STAND[0] == 'S') continue;
    if (!text.empty()) {
      text += ",";
    } else {
      String head(res_String(4461, 114));
      // The parts below each bring their leading blank.
      text = (cv2_pInternational ? cv2_pInternational->Upper(head, 9) : head.Upper()).Std() + ":";
    }
    std::string hersteller;
    if (ab->KAAB_HST_BENN_B_ind != -1) {
      hersteller = dru_TrimRight(ab->KAAB_HST_BENN_B);
    } else if (ab->KAAB_HST != 999 && ab->KAAB_HST_BENN_ind != -1) {
      hersteller = dru_TrimRight(ab->KAAB_HST_BENN);
    }
    const std::string art = ab->KAAB_FZA_MA_BEN_ind != -1 ? dru_TrimRight(ab->KAAB_FZA_MA_BEN) : std::string();
    std::string typ;
    if (ab->KAAB_HT_MA != 9999) {
      if (ab->KAAB_TYP_BENN_B_ind != -1) {
        typ = dru_TrimRight(ab->KAAB_TYP_BENN_B);
      } else if (ab->KAAB_HT_BE_1_MA_ind != -1) {
        typ = dru_TrimRight(ab->KAAB_HT_BE_1_MA);
      }
    }
    std::string kuehl;
    if (ab->KAAB_KUEHL_BENN_ind != -1) {
      kuehl = res_String(4461, 126) + " ";
      if (ab->KAAB_HST_KU_BEN_ind != -1) kuehl += dru_TrimRight(ab->KAAB_HST_KU_BEN) + " ";
      kuehl += dru_TrimRight(ab->KAAB_KUEHL_BENN);
    }
    for (const std::string& part : {hersteller, art, typ, kuehl}) text = dru_TrimRight(text + " " + part);
  }
  return text;
}

std::string AufbauAusstattungen::GetText(std::size_t i) const {
  c_AvDruckText texte;
  return texte.GetAufbauAvText(m_rows[i]);
}

void AufbauAusstattungen::Fill(const std::vector<const t_KVRRKAAA*>& rows, std::int32_t kind, bool flag) {
  c_AvDruckText texte;
  for (const t_KVRRKAAA* row : rows)
    if (texte.MatchesAufbau(row, kind, flag)) m_rows.push_back(row);
  Sort(m_rows);
  m_nEintraege = m_rows.size();
}

std::string AufbauAusstattungen::CountText(const std::vector<const t_KVRRKAAA*>& rows, std::int32_t kind, bool flag) {
  Reset();
  ClearSums();
  Fill(rows, kind, flag);
  return std::to_string(m_rows.size());
}

std::string AufbauAusstattungen::ListText() {
  for (std::size_t i = 0; i < m_rows.size(); ++i) AppendListEntry(i);
  return m_sText;
}

std::string AufbauAusstattungen::LineText(const t_KVRRKAAA& row) {
  const std::vector<const t_KVRRKAAA*> saved = m_rows;
  m_rows = {&row};
  std::string out = NamePart(0);
  m_rows = saved;
  if (row.KAAA_AV_NP_ind != -1) {
    const double p = Kxg_RundeBetragAktWaehrung(row.KAAA_AV_NP, 1);
    m_dNeupreis += p;
    out += FormatAmount(p);
  }
  out += "~";
  if (row.KAAA_AV_RW_D_ind != -1) {
    const double d = Kxg_RundeBetragAktWaehrung(row.KAAA_AV_RW_D, 1);
    m_dWertD += d;
    out += FormatAmount(d) + "~" + dru_TrimRight(row.KAAA_KZ_ABWERT);
  }
  out += "~";
  out += Prozent(row.KAAA_AV_BW_PR, row.KAAA_AV_BW_PR_ind, false) + "~";
  if (row.KAAA_KZ_AV_RW[0] == 'M') out += "*";
  if (row.KAAA_AV_RW_B_ind != -1 && row.KAAA_AV_RW_B > 0) {
    const double b = Kxg_RundeBetragAktWaehrung(row.KAAA_AV_RW_B, 1);
    m_dWertB += b;
    out += FormatAmount(b);
  } else if (row.KAAA_AV_RW_D_ind == -1) {
    out += FormatAmount(0);
  } else {
    const double d = Kxg_RundeBetragAktWaehrung(row.KAAA_AV_RW_D, 1);
    m_dWertB += d;
    out += FormatAmount(d);
  }
  return out;
}

std::string AufbauAusstattungen::TotalsLine() const {
  return "~" + FormatAmount(m_dNeupreis) + "~" + FormatAmount(m_dWertD) + "~~~" + (m_bMarker ? "*" : "") +
         FormatAmount(m_dWertB);
}

std::string AufbauAusstattungen::RemarkText(const t_KVRRKAAB& row) {
  if (row.KAAB_UT_MA_BES_ind == -1) return {};
  std::string out;
  for (const char c : std::string(row.KAAB_UT_MA_BES)) {
    if (c == '\r') continue;
    out += c == '\n' ? ' ' : c;
  }
  const std::size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : dru_TrimRight(out.substr(first));
}
