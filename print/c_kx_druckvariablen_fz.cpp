// The vehicle-data producers: plate, identification number, make and types,
// keys, registration and inspection dates, engine, weights, dimensions,
// mileages, axles and condition of the case's vehicle.
#include <cmath>
#include <cstring>

#include "base/c_international.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "print/c_kx_druckvariablen.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkarp.h"

namespace {

std::string Number(std::int64_t n) { return std::to_string(n); }

std::string StripLeading(const char* text, char c) {
  std::string s(text);
  const std::size_t at = s.find_first_not_of(c);
  return at == std::string::npos ? std::string() : s.substr(at);
}

std::string TrimTrailing(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

bool c_KX_DruckVariablen::FahrzeugDaten(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const auto* fh = Row<t_KVRRKAFH>(GZ_KVRRKAFH);
  const auto* fz = Row<t_KVRRKAFZ>(GZ_KVRRKAFZ);
  const bool kind4 = fh && fh->KAFH_FZA_MA_2 == 4;
  // A count of 0 prints the "none" word.
  auto count = [&](std::int32_t value, std::int16_t ind) {
    if (ind == -1) return Placeholder(1);
    return value == 0 ? std::string(ut_ResText(4461, 104)) : Number(value);
  };
  auto km = [&](std::int32_t value, std::int16_t ind) {
    if (ind == -1) return Placeholder(5);
    std::string text = FormatKm(value);
    const std::int32_t kind = m_pKontext->nDokumentArt;
    if (kind != 53 && kind != 54 && kind != 55) text += std::string(" ") + ut_ResText(4461, 129);
    return text;
  };
  switch (number) {
    case 14: if (fh) out = FormatNullable(fh->KAFH_AMTL_KZ, fh->KAFH_AMTL_KZ_ind, 5); return true;
    case 15: if (fh) out = count(fh->KAFH_ANZ_TUE_SI, fh->KAFH_ANZ_TUE_SI_ind); return true;
    case 16: if (fh) out = count(fh->KAFH_ANZ_SITZ, fh->KAFH_ANZ_SITZ_ind); return true;
    case 17: if (fh) out = count(fh->KAFH_ANZ_ZYL, fh->KAFH_ANZ_ZYL_ind); return true;
    case 19: if (fh) out = FormatDate(fh->KAFH_DATUM_AU, fh->KAFH_DATUM_AU_ind, 5, 2); return true;
    case 20: if (fh) out = FormatDate(fh->KAFH_DATUM_HU, fh->KAFH_DATUM_HU_ind, 5, 2); return true;
    case 21: if (fh) out = FormatDate(fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind, 5, 3); return true;
    case 22: if (fh) out = FormatNullable(fh->KAFH_FZ_IDENT, fh->KAFH_FZ_IDENT_ind, 12); return true;
    case 23: return true;  // the vehicle kind's code prints nothing
    case 24:
      if (fh) out = kind4 ? std::string(ut_ResText(4461, 98)) : FormatNullable(fh->KAFH_FZA_MA_BEN, fh->KAFH_FZA_MA_BEN_ind, 10);
      return true;
    case 25: if (fh) out = FormatNullable(fh->KAFH_FARBE_FREI, fh->KAFH_FARBE_FREI_ind, 10); return true;
    case 26:
      if (fh) out = fh->KAFH_GES_GEW == 0 ? std::string(" -") : Number(fh->KAFH_GES_GEW) + " " + ut_ResText(4461, 100);
      return true;
    case 27:
      if (fh && !kind4) {
        out = FormatNullable(fh->KAFH_HT_BE_1_MA, fh->KAFH_HT_BE_1_MA_ind, 10);
        if (fh->KAFH_HT_BE_1_MA_ind != -1 && fh->KAFH_HT_BE_2_MA_ind != -1) out += std::string(" ") + fh->KAFH_HT_BE_2_MA;
      } else if (fh) {
        out = FormatNullable(fh->KAFH_UT_MA_BENN, fh->KAFH_UT_MA_BENN_ind, 10);
      }
      return true;
    case 28: if (fh) out = FormatNullable(fh->KAFH_HST_BENN, fh->KAFH_HST_BENN_ind, 10); return true;
    case 29:
      if (fh && fh->KAFH_KBA_HST_SC_ind != -1) {
        const std::string key = StripLeading(StripLeading(fh->KAFH_KBA_HST_SC, ' ').c_str(), '0');
        std::string field = "0000";
        const std::string k = TrimTrailing(key);
        if (k.size() >= field.size()) {
          field = k;
        } else {
          field.replace(field.size() - k.size(), k.size(), k);
        }
        out = field;
      }
      return true;
    case 30:
      if (fh && fh->KAFH_KBA_TYP_SC_ind != -1) {
        out = TrimTrailing(StripLeading(StripLeading(fh->KAFH_KBA_TYP_SC, ' ').c_str(), '0'));
        while (out.size() < 3) out.insert(0, "0");
      }
      return true;
    case 31:
      if (fh && fh->KAFH_KILOWATT_ind != -1) {
        out = utc_String(fh->KAFH_KILOWATT, 2, cv2_pInternational, true, 0).Std();
        const char sign = cv2_pInternational ? cv2_pInternational->Settings().GetNumDecimalSep() : ',';
        const std::size_t at = out.find(std::string(1, sign) + "00");
        if (out.size() >= 3 && at != std::string::npos) out.resize(at);
      } else if (fh) {
        out = Placeholder(5);
      }
      return true;
    case 32: if (fh) out = km(fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind); return true;
    case 33: if (fh) out = km(fh->KAFH_KM_TACHO, fh->KAFH_KM_TACHO_ind); return true;
    case 34:
      // A capacity of 0 counts as missing in the output; the case keeps its row.
      if (fh) out = fh->KAFH_CCM_ind == -1 || fh->KAFH_CCM == 0 ? Placeholder(5) : Number(fh->KAFH_CCM);
      return true;
    case 35:
      if (fh) {
        switch (fh->KAFH_MOTORART) {
          case 1: case 3: case 4: case 10: case 11: case 20: case 21: case 30:
            out = ut_ResText(4461, static_cast<std::uint16_t>(200 + fh->KAFH_MOTORART));
            break;
          default:
            if (fh->KAFH_KSTOFF_ART_ind == -1) {
              out = Placeholder(5);
            } else {
              out = (fh->KAFH_KSTOFF_ART[0] == 'D' || fh->KAFH_KSTOFF_ART[0] == 'd') && fh->KAFH_KSTOFF_ART[1] == ' '
                        ? ut_ResText(4400, 26)
                        : ut_ResText(4400, 25);
            }
        }
      }
      return true;
    case 38:
      if (fh) {
        out = Number(fh->KAFH_FZA_MA_2) + "/" + Number(fh->KAFH_HST) + "/" + Number(fh->KAFH_HT_MA_2) + "/";
        if (fh->KAFH_BJ_ind != -1) out += Number((3000 - fh->KAFH_BJ) % 100) + "/";
        out += Number(fh->KAFH_UT_REF_TX);
      }
      return true;
    case 39:
      if (fh) {
        out = " -";
        if (std::strcmp(fh->KAFH_KZ_LAD_SV, "L") == 0) {
          if (fh->KAFH_LAD_L_SV && fh->KAFH_LAD_B_SV && fh->KAFH_LAD_H_SV) {
            out = Number(fh->KAFH_LAD_L_SV) + " x " + Number(fh->KAFH_LAD_B_SV) + " x " + Number(fh->KAFH_LAD_H_SV) +
                  " " + ut_ResText(4461, 60);
          }
        } else if (std::strcmp(fh->KAFH_KZ_LAD_SV, "V") == 0 && fh->KAFH_LAD_V_SV) {
          out = Number(fh->KAFH_LAD_V_SV) + " " + ut_ResText(4461, 66);
        }
      }
      return true;
    case 40:
      if (fh && fh->KAFH_PS_ind != -1) out = utc_String(fh->KAFH_PS, 0, cv2_pInternational, false, 0).Std();
      return true;
    case 52: {
      const auto* rp = Row<t_KVRRKARP>(GZ_KVRRKARP);
      if (rp) out = FormatNullable(rp->KARP_FZ_TYP_SCH, rp->KARP_FZ_TYP_SCH_ind, 10);
      return true;
    }
    case 62: if (fh) out = FormatNullableZero(fh->KAFH_MOT_SCHL_ind == -1 ? "" : fh->KAFH_MOT_SCHL, 10); return true;
    case 91:
      if (fh) out = fh->KAFH_ZULADUNG ? Number(fh->KAFH_ZULADUNG) + " " + ut_ResText(4461, 100) : std::string(" -");
      return true;
    case 97:
      if (fh) {
        if ((fh->KAFH_RADSTAND == 0 && fh->KAFH_RADST_ALT == 0) || fh->KAFH_FZA_MA_2 == 5) {
          out = " -";
        } else {
          if (fh->KAFH_RADSTAND) out = Number(fh->KAFH_RADSTAND);
          if (fh->KAFH_RADST_ALT) out += " / " + Number(fh->KAFH_RADST_ALT);
          out += std::string(" ") + ut_ResText(4461, 60);
        }
      }
      return true;
    case 104:
      if (fh) {
        out = fh->KAFH_BJ_BENU_ind != -1 ? Number(3000 - fh->KAFH_BJ_BENU)
                                         : FormatNullable(Number(3000 - fh->KAFH_BJ), fh->KAFH_BJ_ind, 10);
      }
      return true;
    case 157: {
      const std::int32_t axles = ZaehleAchsen();
      out = axles == 0 ? std::string("-") : Number(axles);
      return true;
    }
    case 158:
      if (fz) {
        const std::size_t grade = static_cast<std::size_t>(fz->KAFZ_FZ_ZUSTAND);
        out = grade < m_zustandTexte.size() ? m_zustandTexte[grade] : m_zustandTexte.front();
      }
      return true;
    case 167: if (fh) out = FormatNullable(fh->KAFH_MOTORCODE, fh->KAFH_MOTORCODE_ind, 10); return true;
    case 168: if (fh) out = FormatNullable(fh->KAFH_TYP_KUE, fh->KAFH_TYP_KUE_ind, 10); return true;
    case 169: if (fh) out = FormatNullable(fh->KAFH_BRIEF_NR, fh->KAFH_BRIEF_NR_ind, 10); return true;
    case 175:
      if (fh) out = fh->KAFH_FZA_MA_2 == 4 || fh->KAFH_FZA_MA_2 == 5 || fh->KAFH_FZA_MA_2 == 8 ? "1" : "0";
      return true;
    default:
      return false;
  }
}
