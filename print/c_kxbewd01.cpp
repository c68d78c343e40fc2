#include "print/c_kxbewd01.h"

#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "base/in_errorbox.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "vehicle/c_netpricerule.h"
#include "valuation/kxg_bewertung.h"

namespace {

constexpr std::uint16_t kNames = 4475;

template <class T>
const T* Single(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

double Rnd(double x, std::int32_t type) { return Kxg_RundeBetragAktWaehrung(x, type); }

// An amount as the report shows it: two decimals, thousands separators.
String Betrag(double value) { return String(utc_String(value, 2, cv2_pInternational, true, 0).Std()); }

String Trimmed(const char* text) {
  String s(text);
  s.EraseTrailingChars(' ');
  return s;
}

}  // namespace

void c_BewPreise::Fill(const t_NdKVRRKAKT* tree, double forecastP4, double forecastP1) {
  const auto* fz = Single<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  if (!fz) return;
  const double ewe = fz->KAFZ_EWE_END_LB_ind != -1 ? fz->KAFZ_EWE_END_LB : 0;
  const double vwe = fz->KAFZ_VWE_END_LB_ind != -1 ? fz->KAFZ_VWE_END_LB : 0;
  const double m = fz->KAFZ_MWST_SATZ;
  const bool stored_net = c_NetPriceRule(tree);
  auto pair = [&](double value, double* net, double* gross) {
    if (stored_net) {
      *net = Rnd(value, 3);
      *gross = Rnd(Kxg_PlusProzent(*net, m), 3);
    } else {
      *gross = Rnd(value, 3);
      *net = Rnd(Kxg_MinusProzent(*gross, m), 3);
    }
  };
  pair(ewe, &dEkNetto, &dEkBrutto);
  pair(forecastP4, &dP4Netto, &dP4Brutto);
  pair(vwe, &dVkNetto, &dVkBrutto);
  pair(forecastP1, &dP1Netto, &dP1Brutto);
}

c_KXBEWD01::c_KXBEWD01(Window* parent, const t_NdKVRRKAKT* tree) : c_KXFORM01(parent, 2), m_pTree(tree) {}

bool c_KXBEWD01::IsRegular() const {
  const auto* fz = Single<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  return fz && ut_StrCompareIntl(String(fz->KAFZ_KZ_STEU), String("R")) == 0;
}

bool c_KXBEWD01::IsPoland() const { return std::strncmp(cv2_szKdbCountry, "PL ", 3) == 0; }

bool c_KXBEWD01::PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies,
                               const String& exportPath) {
  m_pAusstattung = m_pTree ? m_pTree->pHeads[GZ_KVRRKAAV] : nullptr;
  if (!m_pTree || !m_pTree->pData) {
    IN_ErrorBox(0, Kx_ResFormat(4485, 9, "c_KXBEWD01::PrintFormular"));
    return false;
  }
  std::uint32_t records = 10;
  std::int32_t box = 0;
  return c_KX_ListLabel::StartPrint(target, GetQueryName(), layout, records, box, 0, copies, nullptr, true,
                                    exportPath);
}

void c_KXBEWD01::CalcPriceAndVat(double forecast) {
  m_dPreis = m_dMwst = 0;
  const auto* fz = Single<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  if (!fz) return;
  const double m = fz->KAFZ_MWST_SATZ;
  const bool regular = std::strcmp(fz->KAFZ_KZ_STEU, "R") == 0;
  const bool k20 = m_nDruckArt == 20 || m_nDruckArt == 21;
  double p;
  if (m_nPreisBasis == 1 || m_nPreisBasis == 5) {
    p = m_options[1] && k20 ? forecast : (fz->KAFZ_EWE_END_LB_ind != -1 ? fz->KAFZ_EWE_END_LB : 0);
  } else {
    p = m_options[1] && k20 ? fz->KAFZ_VK_PROG : (fz->KAFZ_VWE_END_LB_ind != -1 ? fz->KAFZ_VWE_END_LB : 0);
  }
  bool gross = true;
  if (!c_NetPriceRule(m_pTree)) {
    if (regular && (!k20 || m_options[0])) {
      p = Kxg_MinusProzent(Rnd(p, 3), m);
      gross = false;
    }
  } else {
    gross = false;
  }
  p = Rnd(p, 3);
  double v = 0;
  if (regular) {
    v = gross ? p - p / (m / 100 + 1) : m / 100 * p;
  } else if (k20) {
    if (m_nSteuerModus == 2) {
      v = p * 0.024;
    } else {
      const double s = fz->KAFZ_VWE_END_LB, e = fz->KAFZ_EWE_END_LB, r = m / 100;
      v = s - (s + e * r) / (r + 1);
    }
  }
  m_dPreis = p;
  m_dMwst = v;
}

std::string c_KXBEWD01::VatText() const {
  const bool net = c_NetPriceRule(m_pTree);
  const std::string inclusive = ut_ResText(4461, 79);
  if (IsRegular()) return net || m_options[0] ? std::string(ut_ResText(4461, 80)) : inclusive;
  if (m_nPreisBasis != 4) return "";
  switch (m_nSteuerModus) {
    case 1: return IsPoland() ? std::string() : (net ? std::string(ut_ResText(4461, 80)) : inclusive);
    case 2: return net ? std::string(ut_ResText(4461, 80)) : inclusive;
    default: return IsPoland() && net ? std::string(ut_ResText(4461, 134)) : std::string();
  }
}

std::string c_KXBEWD01::VatNote() const {
  const auto* fz = Single<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const bool margin = fz && std::strcmp(fz->KAFZ_KZ_STEU, "D") == 0;
  const bool net = c_NetPriceRule(m_pTree);
  const bool pl = IsPoland();
  const std::int32_t k = m_nPreisBasis, t = m_nSteuerModus;
  auto T = [](std::uint16_t item) { return std::string(ut_ResText(4461, item)); };
  if (net) {
    if (margin && k == 5) return T(pl ? 141 : 137);
    if (pl && IsRegular() && k == 5) return T(141);
    if (std::strncmp(cv2_szKdbCountry, "A  ", 3) == 0 && margin) return "exkl. MwSt.";
    return T(141);
  }
  if (margin) {
    switch (k) {
      case 2: return T(136);
      case 4:
        switch (t) {
          case 1: return T(137);
          case 2: return T(139);
          case 3: return pl ? T(135) : T(138);
          default: return T(141);
        }
      case 5: return T(pl ? 141 : 137);
      default: return T(141);
    }
  }
  return IsRegular() && k == 4 && !pl ? T(140) : T(141);
}

std::int32_t c_KXBEWD01::GetVarSet() {
  const auto* fz = Single<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const auto* fh = Single<t_KVRRKAFH>(m_pTree, GZ_KVRRKAFH);
  const auto* ib = Single<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const t_KVRRKAKT* kt = m_pTree ? m_pTree->pData : nullptr;
  if (kt) {
    (void)DefineTextOrNull(kNames, 960, Trimmed(kt->KAKT_AZ), 0);
    (void)DefineTextOrNull(kNames, 570, String(kt->KAKT_ERF), 0);
  }
  if (ib) (void)DefineDateTimeOrNull(kNames, 569, ib->KAIB_DATUM_BESI, ib->KAIB_DATUM_BESI_ind);
  if (fh) {
    (void)DefineTextOrNull(kNames, 65, Trimmed(fh->KAFH_FZ_IDENT), fh->KAFH_FZ_IDENT_ind);
    (void)DefineTextOrNull(kNames, 92, Trimmed(fh->KAFH_HST_BENN), fh->KAFH_HST_BENN_ind);
    String type;
    if (fh->KAFH_HT_BE_1_MA_ind != -1) {
      type = Trimmed(fh->KAFH_HT_BE_1_MA);
      if (fh->KAFH_HT_BE_2_MA_ind != -1) type += String(" ") + Trimmed(fh->KAFH_HT_BE_2_MA);
    }
    (void)DefineTextOrNull(kNames, 63, type, 0);
    (void)DefineDateTimeOrNull(kNames, 59, fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind);
    (void)DefineLongOrNull(kNames, 98, fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
    const int m = fh->KAFH_MOTORART;
    String engine;
    if (m == 1 || m == 3 || m == 4 || m == 10 || m == 11 || m == 20 || m == 21 || m == 30) {
      engine = utc_String(4461, static_cast<std::uint16_t>(200 + m));
    } else if (fh->KAFH_KSTOFF_ART_ind != -1) {
      const std::uint16_t item = std::strcmp(fh->KAFH_KSTOFF_ART, "D ") == 0   ? 26
                                 : std::strcmp(fh->KAFH_KSTOFF_ART, "G ") == 0 ? 108
                                                                               : 25;
      engine = utc_String(4400, item);
    }
    (void)DefineTextOrNull(kNames, 323, engine, 0);
  }
  if (fz) {
    (void)DefineTextOrNull(kNames, 183, Betrag(fz->KAFZ_VWE_END_LB), fz->KAFZ_VWE_END_LB_ind);
    (void)DefineTextOrNull(kNames, 129, Betrag(fz->KAFZ_MWST_SATZ), 0);
    const std::uint16_t grade = fz->KAFZ_FZ_ZUSTAND >= 0 && fz->KAFZ_FZ_ZUSTAND <= 6
                                    ? static_cast<std::uint16_t>(20 + fz->KAFZ_FZ_ZUSTAND)
                                    : 26;
    (void)DefineTextOrNull(kNames, 72, utc_String(4461, grade), 0);
    (void)DefineBoolOrNull(kNames, 465, std::strcmp(fz->KAFZ_KZ_REIFEN, "M") == 0, 0);
    static const std::uint16_t kPriceNames[] = {0, 45, 47, 0, 46, 44};
    const std::uint16_t priceName =
        m_nPreisBasis >= 0 && m_nPreisBasis <= 5 ? kPriceNames[m_nPreisBasis] : 0;
    (void)DefineTextOrNull(kNames, 571, priceName ? utc_String(4461, priceName) : String(), 0);
    (void)DefineTextOrNull(kNames, 572, String(VatText()), 0);
    (void)DefineTextOrNull(kNames, 601, Betrag(Rnd(fz->KAFZ_GRUNDWERT + fz->KAFZ_RWE_SERIE, 3)), 0);
    (void)DefineTextOrNull(kNames, 608, Betrag(fz->KAFZ_AB_KM_BE_D), 0);
    (void)DefineTextOrNull(kNames, 609, Betrag(fz->KAFZ_EZL_BE_D), 0);
    (void)DefineTextOrNull(kNames, 615, Betrag(fz->KAFZ_FU_SO_WE), 0);
    (void)DefineTextOrNull(kNames, 617, Betrag(fz->KAFZ_AUFB_WE_M != 0 ? fz->KAFZ_AUFB_WE_M : fz->KAFZ_AUFBAU_WE), 0);
    (void)DefineTextOrNull(kNames, 619, Betrag(fz->KAFZ_WERT_ERH), 0);
    (void)DefineTextOrNull(kNames, 620, Betrag(fz->KAFZ_WERT_MIND), 0);
    const bool manualTyres = std::strcmp(fz->KAFZ_KZ_RWE_M, "M") == 0;
    (void)DefineTextOrNull(kNames, 621,
                           Betrag(manualTyres ? fz->KAFZ_RWE_GESAMT : fz->KAFZ_RWE_MONT - fz->KAFZ_RWE_SERIE), 0);
    t_KxgBewertungErgebnis valuation;
    kxg_AzBewertung(m_pTree, &valuation);
    (void)DefineTextOrNull(kNames, 622, Betrag(valuation.dZwischensumme), 0);
    (void)DefineIntOrNull(kNames, 623, fz->KAFZ_KOR_FAK, 0);
    (void)DefineTextOrNull(kNames, 624, Betrag(valuation.dAnpassung), 0);
    CalcPriceAndVat(0);
    (void)DefineTextOrNull(kNames, 573, Betrag(m_dPreis), 0);
    (void)DefineTextOrNull(kNames, 575, Betrag(m_dMwst), 0);
    c_BewPreise prices;
    prices.Fill(m_pTree, 0, 0);
    const bool net = m_nDruckArt == 9 || m_nDruckArt == 17 ? c_NetPriceRule(m_pTree) : m_options[0] != 0;
    (void)DefineTextOrNull(kNames, 576, Betrag(net ? prices.dEkNetto : prices.dEkBrutto), 0);
    (void)DefineTextOrNull(kNames, 578, Betrag(net ? prices.dVkNetto : prices.dVkBrutto), 0);
    (void)DefineTextOrNull(kNames, 587, String(VatNote()), 0);
  }
  for (std::uint16_t flag = 0; flag < 8; ++flag) {
    (void)DefineBoolOrNull(kNames, static_cast<std::uint16_t>(667 + flag), m_options[flag] != 0, 0);
  }
  (void)DefinePictures(m_pTree && m_pTree->pData ? String(m_pTree->pData->KAKT_AZ) : String());
  return 0;
}

std::int32_t c_KXBEWD01::GetFieldSet(const String&) {
  if (!m_pAusstattung) return 1;
  const auto* av = gz_Row<t_KVRRKAAV>(m_pAusstattung);
  m_pAusstattung = m_pAusstattung->pNext;
  const double value = av->KAAV_AV_RW_B_ind != -1 ? av->KAAV_AV_RW_B : (av->KAAV_AV_RW_D_ind != -1 ? av->KAAV_AV_RW_D : 0);
  (void)DefineTextOrNull(kNames, 950, Trimmed(av->KAAV_AV_BENN_LA), av->KAAV_AV_BENN_LA_ind);
  (void)DefineTextOrNull(kNames, 951, Betrag(value), 0);
  return 0;
}
