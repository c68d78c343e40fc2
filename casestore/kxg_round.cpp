#include "casestore/kxg_round.h"

#include <cmath>

#include "base/in_locale.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkakt.h"

namespace {

double RoundTo(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::floor(x * f + 0.5) / f;
}

// The trimmed column text, or "---" for NULL or an empty text.
std::string PartOr(const char* text, std::int16_t ind) {
  if (ind != 0 || !text) return "---";
  const std::string t = Kxg_StrTrim(text);
  return t.empty() ? "---" : t;
}

}  // namespace

double Kxg_RundeAuf2Stellen(double x) { return RoundTo(x, 2); }
double Kxg_RundeAufGanze(double x) { return RoundTo(x, 0); }

double Kxg_RundeAuf25(double x) {
  const double q = x / 50;
  const double k = std::floor(q);
  const double r = (q - k) * 50;
  const double step = r < 12.5 ? 0 : r < 37.5 ? 25 : 50;
  return RoundTo(k * 50 + step, 0);
}

double Kxg_RundeAuf25Typ3(double x) { return Kxg_RundeAuf25(x); }

double Kxg_RundeBetrag(double amount, std::int32_t type, std::int32_t) {
  switch (type) {
    case 0: return Kxg_RundeAuf2Stellen(amount);
    case 1: return Kxg_RundeAufGanze(amount);
    case 2: return Kxg_RundeAuf25(amount);
    case 3: return Kxg_RundeAuf25Typ3(amount);
    default: return amount;
  }
}

double Kxg_RundeBetragAktWaehrung(double amount, std::int32_t type) {
  return Kxg_RundeBetrag(amount, type, Kxg_GetWaehrungModus());
}

double Kxg_PlusProzent(double a, double p) { return Kxg_RundeAuf2Stellen((p / 100 + 1) * a); }
double Kxg_MinusProzent(double a, double p) { return Kxg_RundeAuf2Stellen(a * 100 / (p + 100)); }
double Kxg_Prozentanteil(double a, double p) { return Kxg_RundeAuf2Stellen(p / 100 * a); }
double Kxg_EnthaltenerProzentanteil(double a, double p) { return Kxg_RundeAuf2Stellen(p / (p + 100) * a); }

void Kxg_AzInfoZeile(std::string& out, const t_NdKVRRKAKT* tree) {
  out.clear();
  if (!tree || !tree->pData) return;
  out = res_String(4400, 59) + Kxg_StrTrim(tree->pData->KAKT_AZ);

  const t_KVRRKAHA* keeper = Kxg_GetAdresse(tree, "2");
  out += " / " + (keeper ? PartOr(keeper->KAHA_NAME, keeper->KAHA_NAME_ind) : std::string("---"));

  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  if (!fh) {
    out += " / --- / --- / ---";
    return;
  }
  out += " / " + PartOr(fh->KAFH_HST_BENN, fh->KAFH_HST_BENN_ind);
  out += " / " + PartOr(fh->KAFH_HT_BE_1_MA, fh->KAFH_HT_BE_1_MA_ind);

  std::string vehicle;
  const std::string body = fh->KAFH_AA_KUERZEL_ind == 0 ? Kxg_StrTrim(fh->KAFH_AA_KUERZEL) : std::string();
  if (!body.empty()) vehicle = body + " ";
  if (fh->KAFH_ANZ_TUE_SI_ind == 0) {
    vehicle += std::to_string(fh->KAFH_ANZ_TUE_SI);
    if (IN_IsLcid(1040, "CDB")) vehicle += "p";
    vehicle += " ";
  }
  if (fh->KAFH_UT_MA_BENN_ind == 0) vehicle += Kxg_StrTrim(fh->KAFH_UT_MA_BENN);
  out += " / " + (vehicle.empty() ? std::string("---") : vehicle);
}

void Kxg_FahrzeugText(std::string& out, const t_NdKVRRKAKT* tree) {
  out.clear();
  const t_KVRRKAFH* fh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (!fh) return;
  if (fh->KAFH_FZA_MA_2 == 4) {
    if (fh->KAFH_HT_BE_1_MA_ind == 0) out = fh->KAFH_HT_BE_1_MA;
    if (fh->KAFH_HT_BE_1_MA_ind == 0 && fh->KAFH_HT_BE_2_MA_ind == 0) out += std::string(" ") + fh->KAFH_HT_BE_2_MA;
    return;
  }
  c_KVRRMSAA_List bodies;
  std::string a = bodies.GetBenn(fh->KAFH_FZA_MA, fh->KAFH_AUFBAUA).Std();
  std::string b = fh->KAFH_AUFBAUA_FH;
  while (!b.empty() && b.back() == ' ') b.pop_back();
  if (!b.empty()) a += (a.empty() ? "" : " ") + b;
  std::string c = fh->KAFH_UT_MA_BENN_ind == 0 ? fh->KAFH_UT_MA_BENN : "";
  if (fh->KAFH_UT_MA_BE_S_ind == 0) c += (c.empty() ? "" : " ") + std::string(fh->KAFH_UT_MA_BE_S);
  out = a + (!a.empty() && !c.empty() ? "/" : "") + c;
}
