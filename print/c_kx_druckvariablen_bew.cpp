// The valuation-figure and price producers: base and sales values, the
// corrections, repair costs, list price, VAT rate and amounts, final values,
// trade margin, dealer purchase and sales values, and the purchase and sale
// prices with their taxes.
#include <cmath>
#include <cstring>
#include <strings.h>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "print/c_kafhtypeyearrule.h"
#include "print/c_kx_druckvariablen.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "vehicle/c_netpricerule.h"

namespace {

t_DruckWortSeam g_words;

bool Equals(const char* column, const char* value) { return std::strcmp(column, value) == 0; }
bool EqualsNoCase(const char* column, const char* value) { return strcasecmp(column, value) == 0; }

std::string Fixed(double value, std::int8_t decimals, bool thousands) {
  return utc_String(value, decimals, cv2_pInternational, thousands, 0).Std();
}

}  // namespace

void DruckVariablen_SetWortSeam(const t_DruckWortSeam& seam) { g_words = seam; }

RC DruckVariablen_BetragInWorten(double amount, std::string* text) {
  static bool reported = false;
  text->clear();
  return g_words.betragInWorten ? g_words.betragInWorten(amount, "-\r\n", 1, text)
                                : ut_NotWired("Kxg_BetragInWorten", &reported);
}

double c_KX_DruckVariablen::FinalValue() {
  const auto* fz = Row<t_KVRRKAFZ>(GZ_KVRRKAFZ);
  const c_KX_DruckKontext& k = *m_pKontext;
  const double r = fz->KAFZ_MWST_SATZ / 100;
  const bool gfb = k.nDokumentArt == 20 || k.nDokumentArt == 21;
  bool contained = true;
  double value = k.bEinkauf ? (fz->KAFZ_EWE_END_LB_ind != -1 ? fz->KAFZ_EWE_END_LB : 0)
                            : (fz->KAFZ_VWE_END_LB_ind != -1 ? fz->KAFZ_VWE_END_LB : 0);
  const bool net = c_NetPriceRule(k.pTree);
  const bool regular = Equals(fz->KAFZ_KZ_STEU, "R");
  if (!net && regular && (!gfb || k.bGfbEndwertNetto)) {
    value = Kxg_MinusProzent(Kxg_RundeBetragAktWaehrung(value, 3), fz->KAFZ_MWST_SATZ);
    contained = false;
  } else if (net) {
    contained = false;
  }
  value = Kxg_RundeBetragAktWaehrung(value, 3);
  if (!regular && gfb) {
    ComputeValuationFigures();
    const double t = std::fabs(m_dHandelsspanne);
    m_dMwstBetrag = t - t / (1 + r);
  } else {
    m_dMwstBetrag = contained ? value - value / (1 + r) : r * value;
  }
  return value;
}

bool c_KX_DruckVariablen::BewertungsZahlen(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const auto* fz = Row<t_KVRRKAFZ>(GZ_KVRRKAFZ);
  const auto* fh = Row<t_KVRRKAFH>(GZ_KVRRKAFH);
  const auto* ib = Row<t_KVRRKAIB>(GZ_KVRRKAIB);
  const c_KX_DruckKontext& k = *m_pKontext;
  const std::int32_t cur = k.nWaehrungModus;
  auto amount = [&](double value) {
    std::string text = FormatAmount(value, cur);
    DashZeroCents(text);
    return text;
  };
  auto signedAmount = [&](double value, std::int16_t mode, bool manual) {
    return FormatSignedAmount(value, cur, mode, manual, true);
  };
  // VAT and net of a dealer value c (rounded by type 3).
  auto dealerVat = [&](double stored, std::int16_t ind) {
    const double c = Kxg_RundeBetragAktWaehrung(ind != -1 ? stored : 0, 3);
    const double r = fz->KAFZ_MWST_SATZ / 100;
    m_dMwstBetrag = Kxg_RundeBetragAktWaehrung(c - c / (1 + r), 0);
    return signedAmount(m_dMwstBetrag, 0, false);
  };
  auto dealerNet = [&](double stored, std::int16_t ind) {
    const double c = Kxg_RundeBetragAktWaehrung(ind != -1 ? stored : 0, 3);
    const double net = c - m_dMwstBetrag > 0 ? Kxg_RundeBetragAktWaehrung(c - m_dMwstBetrag, 0) : 0;
    return signedAmount(net, 0, false);
  };
  switch (number) {
    case 11: out = fz && Equals(fz->KAFZ_KZ_STEU, "R") && k.bGfbEndwertNetto ? "1" : "0"; return true;
    case 44: if (fz) out = std::to_string(fz->KAFZ_AB_HW_PR); return true;
    case 46:
      if (fz) {
        out = fz->KAFZ_ANZ_HAL_ind != -1 && fz->KAFZ_ANZ_HAL < 0
                  ? std::string(ut_ResText(4400, 60))
                  : FormatNullable(std::to_string(fz->KAFZ_ANZ_HAL), fz->KAFZ_ANZ_HAL_ind, 1);
      }
      return true;
    case 48: if (fz) out = FormatKm(fz->KAFZ_BEZ_FAHR * 1000); return true;
    case 49:
      if (fz) {
        out = Equals(fz->KAFZ_KZ_ANGEBRA, "A")
                  ? signedAmount(0, 0, false)
                  : signedAmount(Kxg_RundeBetragAktWaehrung(fz->KAFZ_GRUNDWERT + fz->KAFZ_RWE_SERIE, 3), 0,
                                 EqualsNoCase(fz->KAFZ_KZ_VK_KO_M, "M"));
      }
      return true;
    case 50:
      if (fz) {
        out = signedAmount(Kxg_RundeBetragAktWaehrung(fz->KAFZ_EWE_END_LB_ind != -1 ? fz->KAFZ_EWE_END_LB : 0, 3), 0,
                           false);
      }
      return true;
    case 56:
      if (fz) out = std::string(Equals(fz->KAFZ_KZ_KOR_F_M, "M") ? "*" : "") + std::to_string(fz->KAFZ_KOR_FAK);
      return true;
    case 57:
      out = ut_ResText(4461, 49);
      m_sAnhangTitel = out;
      return true;
    case 58:
      if (fz) {
        c_KafhTypeYearRule rule;
        rule.Init(k.pTree);
        out = rule.IsSet() ? std::string("---") : signedAmount(Kxg_RundeBetragAktWaehrung(fz->KAFZ_LNP, 1), 0, false);
      }
      return true;
    case 59:
      if (fz) {
        const bool whole = std::floor(fz->KAFZ_MWST_SATZ) == fz->KAFZ_MWST_SATZ;
        out = Fixed(fz->KAFZ_MWST_SATZ, (k.nDokumentArt == 20 || k.nDokumentArt == 21) && whole ? 0 : 2, false);
      }
      return true;
    case 61:
      if (fz) {
        double value = fz->KAFZ_VWE_END_LB_ind != -1 ? fz->KAFZ_VWE_END_LB : 0;
        if (!k.bEinkauf) value = Kxg_RundeBetragAktWaehrung(value, 3);
        out = signedAmount(value, 0, false);
      }
      return true;
    case 63:
      if (fz) {
        if (m_dMwstBetrag == 0) {
          const double base = k.bEinkauf ? (fz->KAFZ_EWE_END_LB_ind != -1 ? fz->KAFZ_EWE_END_LB : 0)
                                         : (fz->KAFZ_VWE_END_LB_ind != -1 ? fz->KAFZ_VWE_END_LB : 0);
          const double r = fz->KAFZ_MWST_SATZ / 100;
          double vat;
          if (EqualsNoCase(fz->KAFZ_KZ_STEU, "D")) {
            vat = r * Kxg_RundeBetragAktWaehrung(base / (1 + r), 3);
          } else {
            const double rounded = Kxg_RundeBetragAktWaehrung(base, 3);
            vat = rounded - rounded / (1 + r);
          }
          out = amount(vat);
        } else {
          out = amount(m_dMwstBetrag);
        }
      }
      return true;
    case 65:
      if (k.cUrkunde == 'B') {
        out = ut_ResText(4461, k.bEinkauf ? 44 : 46);
      } else if (k.cUrkunde == 'S') {
        out = ut_ResText(4461, k.bEinkauf ? 45 : 47);
      }
      return true;
    case 66:
      if (fz) {
        out = amount(FinalValue());
        m_dLetzterEndwert = utc_String(out).ToDouble();
      }
      return true;
    case 67:
      if (fz) {
        const double value = FinalValue();
        double converted = value;
        if (Kxg_UmrechnenWaehrung(value, &converted, cur, k.nDruckWaehrung) != RC_OK) converted = value;
        *rc = DruckVariablen_BetragInWorten(converted, &out);
      }
      return true;
    case 70: if (fz) out = ut_ResText(4461, fz->KAFZ_KZ_RAHMEN == 1 ? 127 : 128); return true;
    case 92:
      if (fz) {
        out = Fixed(1 + fz->KAFZ_MWST_SATZ / 100, 4, false);
        while (!out.empty() && out.back() == '0') out.pop_back();
      }
      return true;
    case 93:
      if (fz) {
        if (fz->KAFZ_KOR_FAK_BE_ind == -1) {
          out = ut_ResText(4461, 50);
        } else {
          utc_String text(fz->KAFZ_KOR_FAK_BE);
          text.StringRepl(String("\r\n"), String(" "), true);
          out = text.Std();
          const std::int32_t kind = k.nDokumentArt;
          if (kind == 30 || kind == 31 || kind == 33 || kind == 34) *rc = MoveToAppendix(out);
        }
      }
      return true;
    case 94:
      if (fz) {
        if (!Equals(fz->KAFZ_KZ_STEU, "R")) {
          out = ut_ResText(4461, 54);
        } else if (k.cUrkunde == 'S' || k.cUrkunde == 'B') {
          out = ut_ResText(4461, k.cUrkunde == 'S' ? 67 : 53);
        }
      }
      return true;
    case 101: if (fz) out = fz->KAFZ_KOR_FAK_BE_ind != -1 ? "1" : "0"; return true;
    case 107: if (fz) out = signedAmount(std::fabs(fz->KAFZ_WERT_MIND), 0, false); return true;
    case 108:
      if (fz && fh) {
        const std::int32_t current = fh->KAFH_KM_GESCH_ind != -1 ? fh->KAFH_KM_GESCH : 0;
        out = FormatKm(current - fz->KAFZ_BEZ_FAHR * 1000 - fz->KAFZ_KMD_B);
      }
      return true;
    case 109: if (fz) out = signedAmount(fz->KAFZ_AB_KM_BE_D + fz->KAFZ_EZL_BE_D, 2, false); return true;
    case 110: if (fz) out = signedAmount(fz->KAFZ_AB_KM_BE_B, 2, false); return true;
    case 111: if (fz) out = signedAmount(fz->KAFZ_EZL_BE_B, 2, false); return true;
    case 112: if (fz) out = Fixed(std::fabs(fz->KAFZ_AB_KM_PR_B), 1, true); return true;
    case 113:
      if (fz) {
        out = std::string(std::fabs(fz->KAFZ_KM_EZ_PR_B + 1) > 0.05 ? "*" : "") +
              Fixed(std::fabs(fz->KAFZ_EZL_PR_B), 1, true);
      }
      return true;
    case 114: if (fz) out = amount(std::fabs(fz->KAFZ_UNF_WE)); return true;
    case 115: if (fz) out = signedAmount(fz->KAFZ_WERT_ERH, 2, false); return true;
    case 116: if (fz) out = signedAmount(fz->KAFZ_GARANTIE, 2, false); return true;
    case 117:
      if (fz) out = signedAmount(fz->KAFZ_RWE_GESAMT - fz->KAFZ_RWE_SERIE, 2, Equals(fz->KAFZ_KZ_RWE_M, "M"));
      return true;
    case 118: ComputeValuationFigures(); out = signedAmount(m_dGrundwert, 0, false); return true;
    case 119: ComputeValuationFigures(); out = signedAmount(m_dKorrektur, 2, false); return true;
    case 120: ComputeValuationFigures(); out = signedAmount(m_dHalterAbzug, 0, false); return true;
    case 121: ComputeValuationFigures(); out = signedAmount(m_dHaendlerVk, 0, false); return true;
    case 122:
      if (fz) {
        const bool counted = (ib && Equals(ib->KAIB_KZ_INST_HS, "J")) || !Equals(fz->KAFZ_KZ_INS_S_I, "I");
        out = signedAmount(counted ? fz->KAFZ_INS_WE_S * fz->KAFZ_PR_INS_WE / 100 : 0, 0,
                           EqualsNoCase(fz->KAFZ_KZ_INS_S_M, "M"));
      }
      return true;
    case 123:
      if (fz) {
        out = signedAmount(std::fmin(fz->KAFZ_INS_WE_I, fz->KAFZ_INS_WE_S) * fz->KAFZ_PR_INS_WE / 100, 0,
                           EqualsNoCase(fz->KAFZ_KZ_INS_I_M, "M"));
      }
      return true;
    case 124: if (fz) out = Equals(fz->KAFZ_KZ_INS_S_I, "I") ? "0" : "1"; return true;
    case 125: out = k.bEinkauf ? "1" : "0"; return true;
    case 126: if (fz) out = Equals(fz->KAFZ_KZ_STEU, "D") ? "0" : "1"; return true;
    case 127: Kxg_GetWaehrungText(out, k.nDruckWaehrung); return true;
    case 128:
      ComputeValuationFigures();
      out = FormatSignedAmount(-Kxg_RundeBetragAktWaehrung(std::fabs(m_dHandelsspanne), 1), cur, 3, false, true);
      return true;
    case 129: if (fz) out = signedAmount(fz->KAFZ_VERK_FOERD, 2, false); return true;
    case 130: if (fz) out = dealerVat(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind); return true;
    case 131: if (fz) out = dealerNet(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind); return true;
    case 132: out = ut_ResText(4461, k.bEinkauf ? 70 : 71); return true;
    case 133: if (fz) out = dealerVat(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind); return true;
    case 134: if (fz) out = dealerNet(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind); return true;
    case 136: if (fz) out = Fixed(fz->KAFZ_PR_INS_WE, 1, true); return true;
    case 137:
      if (fz) {
        ComputeValuationFigures();
        const double d = std::fabs(m_dHandelsspanne);
        out = amount(std::fabs(d - d / (1 + fz->KAFZ_MWST_SATZ / 100)));
      }
      return true;
    case 139: if (fz) out = FormatKm(fz->KAFZ_KMD_B); return true;
    case 159:
      if (fz) out = fz->KAFZ_INS_WE_I != 0 ? Fixed(fz->KAFZ_INS_WE_I, -1, true) : std::string("0");
      return true;
    default:
      return false;
  }
}

bool c_KX_DruckVariablen::PreiseSteuern(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const auto* ve = Row<t_KVRRKAVE>(GZ_KVRRKAVE);
  const auto* fz = Row<t_KVRRKAFZ>(GZ_KVRRKAFZ);
  const c_KX_DruckKontext& k = *m_pKontext;
  const std::int32_t cur = k.nWaehrungModus;
  const double rate = fz ? fz->KAFZ_MWST_SATZ : 0;
  const bool net = c_NetPriceRule(k.pTree);
  const bool hasEk = ve && ve->KAVE_EK_ind != -1;
  const bool hasVk = ve && ve->KAVE_VK_ind != -1;
  switch (number) {
    case 176: if (ve) out = FormatDate(ve->KAVE_DATUM_EK, ve->KAVE_DATUM_EK_ind, 5, 3); return true;
    case 177:
      out = hasEk ? FormatAmount(net ? Kxg_PlusProzent(ve->KAVE_EK, rate) : ve->KAVE_EK, cur) : Placeholder(10);
      return true;
    case 178:
      if (!hasEk) {
        out = Placeholder(50);
      } else {
        *rc = DruckVariablen_BetragInWorten(net ? Kxg_PlusProzent(ve->KAVE_EK, rate) : ve->KAVE_EK, &out);
      }
      return true;
    case 179:
      out = hasEk ? FormatAmount(net ? Kxg_Prozentanteil(ve->KAVE_EK, rate) : Kxg_EnthaltenerProzentanteil(ve->KAVE_EK, rate), cur)
                  : Placeholder(10);
      return true;
    case 180:
      out = hasEk ? FormatAmount(net ? ve->KAVE_EK : Kxg_MinusProzent(ve->KAVE_EK, rate), cur) : Placeholder(10);
      return true;
    case 280:
      out = hasVk ? FormatSignedAmount(net ? Kxg_PlusProzent(ve->KAVE_VK, rate) : ve->KAVE_VK, cur, 0, false, false)
                  : Placeholder(10);
      return true;
    case 281:
      if (!hasVk) {
        out = Placeholder(50);
      } else {
        *rc = DruckVariablen_BetragInWorten(net ? Kxg_PlusProzent(ve->KAVE_VK, rate) : ve->KAVE_VK, &out);
      }
      return true;
    case 282:
      if (!hasVk) {
        out = Placeholder(10);
      } else {
        const bool regular = fz && Equals(fz->KAFZ_KZ_STEU, "R");
        const double value = !net && regular ? ve->KAVE_VK - Kxg_EnthaltenerProzentanteil(ve->KAVE_VK, rate) : ve->KAVE_VK;
        out = FormatSignedAmount(value, cur, 0, false, false);
      }
      return true;
    case 283: out = hasEk && hasVk ? FormatAmount(ve->KAVE_VK - ve->KAVE_EK, cur) : Placeholder(5); return true;
    case 288:
    case 289:
      out = Placeholder(5);
      if (hasEk && hasVk && ve->KAVE_EK < ve->KAVE_VK) {
        const double margin = ve->KAVE_VK - ve->KAVE_EK;
        out = FormatAmount(number == 288 ? Kxg_EnthaltenerProzentanteil(margin, rate) : Kxg_MinusProzent(margin, rate),
                           cur);
      }
      return true;
    case 296: Kxg_GetWaehrungTextAkt(out); return true;
    case 345: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%2.0f", rate);
      out = buffer;
      return true;
    }
    case 357:
    case 358:
      if (fz) {
        c_KafhTypeYearRule rule;
        rule.Init(k.pTree);
        out = rule.IsSet() ? std::string("--") : Fixed(number == 357 ? fz->KAFZ_NP_AB_D : fz->KAFZ_NP_ABSCHL, 0, true);
      }
      return true;
    case 359:
      if (fz) {
        out = FormatSignedAmount(Kxg_RundeBetragAktWaehrung(fz->KAFZ_GRUNDWERT + fz->KAFZ_RWE_SERIE, 3), cur, 0,
                                 EqualsNoCase(fz->KAFZ_KZ_VK_KO_M, "M"), true);
      }
      return true;
    case 361: out = k.bWiederbeschaffung ? "1" : "0"; return true;
    case 369: if (fz) out = FormatSignedAmount(fz->KAFZ_EZL_BE_D, cur, 2, false, true); return true;
    case 370: if (fz) out = FormatSignedAmount(fz->KAFZ_AB_KM_BE_D, cur, 2, false, true); return true;
    default:
      return false;
  }
}
