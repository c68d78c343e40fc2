// The paint-material summary of the manufacturer's method: the material
// constant, one summary line per price group and the per-group variables.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafl.h"

namespace {

// The print fields of one price group.
struct t_Felder {
  std::string name, menge, ehPr, ehPo, kz, betrag;
};

double Rund(double v) { return ut_Round(v, skl_LackBetragNk()); }

RC Var(const std::string& name, const std::string& value, const char* ext) {
  return skl_InsertTbVarInKadk(name.c_str(), value.c_str(), SKL_VALUE_GIVEN, ext, 99);
}

std::string Menge(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return skl_FormatNumber(std::strtod(text, nullptr), 0, false);
}

std::string ZusatzLMPreis(t_Felder& f, const std::string& u, const std::string& lack, t_SklLackSumme& s, double menge,
                          double preis) {
  const double a = Rund(menge * preis);
  s.dMatGesamt += a;
  f.betrag = skl_LackBetragText(a, true);
  return skl_LackFormat(skl_GetMsgText(62), {f.name, lack, f.menge, u, f.ehPr, f.kz,
                                              g_pSklContext->set.currency, f.betrag});
}

std::string FzgLMPreis(t_Felder& f, const std::string& u, t_SklLackSumme& s, double menge, double preis,
                       double proz, bool auchOhne) {
  const t_SklContext& c = *g_pSklContext;
  const double a = Rund(menge * preis);
  s.dMatGesamt += a;
  if (proz > 0) {
    const double zp = Rund(a * skl_Lack()->dLackZeitFaktor * proz);
    s.dLmProzSumme += zp;
    s.dMatGesamt += zp;
  }
  f.betrag = skl_LackBetragText(a, true);
  if (a > 0) return skl_LackFormat(skl_GetMsgText(64), {f.name, f.menge, u, f.ehPr, f.kz, c.set.currency, f.betrag});
  if (c.kalkArt == 'C' || c.kalkArt == 'B' || auchOhne)
    return skl_LackFormat(skl_GetMsgText(63), {f.name, f.menge, u, f.ehPr, f.kz, c.set.currency});
  return "";
}

}  // namespace

RC skl_SchreibeEinAusgebKons(t_SklLackMat* mat, t_SklLackSumme* s, const char* ext, std::int16_t* geschrieben) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !mat || !s || !ext || !geschrieben || !kafl) return skl_LogErr(RC_PARAM, "skl_SchreibeEinAusgebKons", __LINE__);
  const t_SklLack& l = *skl_Lack();
  double k = mat->dKonstante;
  RC rc = RC_OK;
  if (k != 0 && (rc = Var("LM_MAT_KONST_O", skl_LackBetragText(Rund(k), true), ext)) != RC_OK)
    return skl_LogErr(rc, "skl_SchreibeEinAusgebKons", __LINE__);
  std::string mark;
  if (mat->sAnzEin > 0 && kafl->KAFL_MAT_KONS_E_ind == 0) {
    k = kafl->KAFL_MAT_KONS_E;
    mark = "*";
  } else if (mat->sAnzAus > 0 && kafl->KAFL_MAT_KONS_A_ind == 0) {
    k = kafl->KAFL_MAT_KONS_A;
    mark = "*";
  }
  if (std::fabs(k) < 1e-6) return RC_OK;
  const std::string& la = c->paintKind;
  std::string art;
  if (la == "50" || la == "51" || la == "52" || la == "53") art = "4";
  else if (l.sEtKunststoffDa == 1 && l.sEtMetallDa == 0) art = "3";
  else if (mat->sAnzEin > 0) art = "1";
  else if (mat->sAnzAus > 0) art = "2";
  if ((rc = Var("LM_MAT_KONST_A", art, ext)) != RC_OK) return skl_LogErr(rc, "skl_SchreibeEinAusgebKons", __LINE__);
  if (kafl->KAFL_MAT_KONS_E_ind != 0 && kafl->KAFL_MAT_KONS_A_ind != 0) {
    k *= l.dLackZeitFaktor;
    if (l.dLackZeitFaktor < 1.0) mark = "*";
  }
  k = Rund(k);
  const std::string f = skl_LackBetragText(k, true);
  s->dMatGesamt += k;
  if (mark == "*" && (std::strncmp(c->kalkLand, "CZ ", 3) == 0 || std::strncmp(c->kalkLand, "SK ", 3) == 0)) mark = " ";
  rc = Var("LM_MAT_KONST", f, ext);
  if (rc == RC_OK) rc = Var("LM_MAT_KONST_S", mark, "");
  if (rc == RC_OK) rc = Var("LL_SUM_MAT1", skl_LackFormat(skl_GetMsgText(60), {f, mark}), ext);
  if (rc == RC_OK) *geschrieben = 1;
  return skl_LogErr(rc, "skl_SchreibeEinAusgebKons", __LINE__);
}

RC skl_SchreibLackMatSumm(t_SklLackMat* mat, t_SklLackSumme* s, t_SklLackListe* list, std::int16_t count) {
  t_SklContext* c = g_pSklContext;
  if (!c || !mat || !s || !skl_LackKafl()) return skl_LogErr(RC_PARAM, "skl_SchreibLackMatSumm", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_SchreibLackMatSumm");
  t_SklLack& l = *skl_Lack();
  const std::string u = l.szLackIndexKz.rfind('%', 0) == 0 ? "" : l.szLlLm.substr(0, 9);
  const char* ext = skl_GetTBVarExt();
  RC rc = RC_OK;
  if (mat->dKonstante > 1e-6) {
    l.sKonstProz = 0;
    std::int16_t geschrieben = 0;
    rc = skl_SchreibeEinAusgebKons(mat, s, ext, &geschrieben);
  } else {
    mat->dKonstante = 0;
    l.sKonstProz = 1;
  }
  // The constant material of the case: glued windows, plastic covers, spot
  // repairs.
  double betrag = 0, betrag2 = 0;
  if (rc == RC_OK && l.sAnzGeklScheiben > 0 && (rc = skl_KonstGeklebteScheiben(&betrag, ext, nullptr)) == RC_OK)
    s->dMatGesamt += betrag;
  if (rc == RC_OK && l.sAnzAbdeckKunst > 0 && (rc = skl_KonstAbdeckAusKunst(&betrag, ext, nullptr)) == RC_OK)
    s->dMatGesamt += betrag;
  if (rc == RC_OK && l.sSpotMenge > 0 && list &&
      (rc = skl_SpotRepairKonstanten(s, nullptr, &betrag, &betrag2, ext, *list, count)) == RC_OK)
    s->dMatGesamt += betrag + betrag2;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_SchreibLackMatSumm", __LINE__);
  for (int g = 5; g < 10; ++g)
    if (!(mat->aGruppe[g].dLmPrEh > 0)) mat->aGruppe[g].dLmMenge = 0;
  std::string lack;
  if ((rc = skl_XlkoText(skl_IstMetallicOr2Sch(c->paintKind.c_str()) != 0 ? 60 : 59, &lack)) != RC_OK)
    return skl_LogErr(rc, "skl_SchreibLackMatSumm", __LINE__);
  lack = lack.substr(0, 19);
  t_Felder felder[10];
  for (int g = 0; g < 10; ++g) {
    const t_SklLackMatGruppe& grp = mat->aGruppe[g];
    if (g < 5 ? grp.szBenennung[0] == '\0' : !(grp.dLmMenge > 0)) continue;
    t_Felder& f = felder[g];
    f.name = grp.szBenennung;
    f.menge = Menge(grp.dLmMenge);
    f.ehPr = skl_LackBetragText(grp.dLmPrEh, true);
    f.ehPo = skl_LackBetragText(grp.dLmPrEhDlwe, true);
    f.kz = std::string(1, grp.cVorgabeKz);
  }
  for (int i = 0; i < 5 && rc == RC_OK; ++i) {
    const t_SklLackMatGruppe& za = mat->aGruppe[5 + i];
    std::string zeile = za.dLmMenge > 0 ? ZusatzLMPreis(felder[5 + i], u, lack, *s, za.dLmMenge, za.dLmPrEh) : "";
    rc = Var("LL_SUM_MAT" + std::to_string(2 + 2 * i), zeile.substr(0, 199), ext);
    if (!zeile.empty()) ++l.sAnzLmZeilen;
    const t_SklLackMatGruppe& g = mat->aGruppe[i];
    zeile = g.dLmPrEh > 0 ? FzgLMPreis(felder[i], u, *s, g.dLmMenge, g.dLmPrEh, g.dLmProz, i >= 2) : "";
    if (rc == RC_OK) rc = Var("LL_SUM_MAT" + std::to_string(3 + 2 * i), zeile.substr(0, 199), ext);
    if (!zeile.empty()) ++l.sAnzLmZeilen;
  }
  static const char* const kNamen[10] = {"1", "2", "3", "4", "5", "1A", "2A", "3A", "4A", "5A"};
  for (int g = 0; g < 10 && rc == RC_OK; ++g) {
    const t_Felder& f = felder[g];
    if (f.name.empty() || (g == 2 && c->runKind != 'N')) continue;
    const std::string p = std::string("LM_MAT_") + kNamen[g];
    const std::pair<const char*, const std::string*> vars[] = {{"_NAME", &f.name},   {"_MENGE", &f.menge},
                                                              {"_EH_PR", &f.ehPr},  {"_EH_PO", &f.ehPo},
                                                              {"_EH_S", &f.kz},     {"_S_PR", &f.betrag}};
    for (const auto& v : vars)
      if (rc == RC_OK) rc = Var(p + v.first, *v.second, ext);
  }
  if (rc == RC_OK && l.sKonstProz == 1) {
    rc = Var("LM_KONST_FW", skl_LackBetragText(s->dLmProzSumme, true), ext);
    if (rc == RC_OK && mat->Kafl.KAFL_MAT_KONS_E > 0) {
      char wert[32];
      std::snprintf(wert, sizeof wert, "%0.0f", mat->Kafl.KAFL_MAT_KONS_E);
      rc = Var("LM_KONST_FT", skl_LackFormat(skl_GetMsgText(227), {wert}).substr(0, 99), "");
    }
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_SchreibLackMatSumm", rc);
  return skl_LogErr(rc, "skl_SchreibLackMatSumm", __LINE__);
}
