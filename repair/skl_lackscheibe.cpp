#include "repair/skl_lackscheibe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrxlko.h"
#include "users/sb_basedb.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

RC Vorb(const char* name, std::int16_t konst, std::int16_t anzahl, t_SklPunktParam* param, t_SklLackSumme* summe,
        const t_KVRRKAFL* kafl, const t_KVRRKOAS* koas, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  const bool punkte = c && c->kalkArt == 'P';
  if (!c || !l || (punkte && !param) || (!punkte && !summe) || !kafl || !koas || !row)
    return skl_LogErr(RC_PARAM, name, __LINE__);
  if (l->dPauschalLackLohn > 1e-6) return RC_OK;
  t_KVRRXLKO k;
  RC rc = skl_LackKonstante(konst, &k);
  if (rc == RC_OK && (k.XLKO_WERT_ind != 0 || k.XLKO_TEXT_1_ind != 0 || k.XLKO_TEXT_2_ind != 0)) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, name, __LINE__);
  (void)skl_InitKadkFelder(row, 1);
  if (!(k.XLKO_WERT > 0)) return RC_OK;
  if (!l->szApVorgabe.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l->szApVorgabe);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  } else {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l->szApErsatz);
  }
  double t = c->paintUnitsPerHour * k.XLKO_WERT * anzahl;
  if (punkte) {
    if ((rc = skl_MPRundAw(&t)) != RC_OK) return skl_LogErr(rc, name, __LINE__);
    param->dSumZeit += t;
  } else {
    skl_RundAw(SKL_AW_LACK, &t);
    summe->dZeit += t;
  }
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  // The sums take the amount as the line prints it, so that the paint total
  // is the sum of its lines.
  const double betrag = ut_Round(t * skl_LackLohnAw(*kafl), skl_LackBetragNk());
  if (!punkte) summe->dBetrag += betrag;
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(betrag, true));
  (void)skl_LlKoasKadkSpalten(koas, row);
  rc = skl_TextFormatUndInsKalk(skl_LackKonstText(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1), nullptr, "VN", 30, kFlags, row, 0);
  if (rc != RC_OK) return skl_LogErr(rc, name, __LINE__);
  ++l->sAnzKalkZeilen;
  const std::string zeile =
      skl_LackFormat(skl_LackKonstText(k.XLKO_TEXT_2, sizeof k.XLKO_TEXT_2), {std::to_string(anzahl)}).substr(0, 200);
  if ((rc = skl_TextFormatUndInsKalk(zeile, nullptr, "MA", 30, kFlags, row, 0)) != RC_OK)
    return skl_LogErr(rc, name, __LINE__);
  ++l->sAnzKalkZeilen;
  return RC_OK;
}

RC Konst(const char* name, std::int16_t konst, std::int16_t anzahl, const char* var, double* wert, const char* ext,
         t_SklPunktParam* param) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !wert || !ext || !skl_LackKais()) return skl_LogErr(RC_PARAM, name, __LINE__);
  t_KVRRXLKO k;
  RC rc = skl_LackKonstante(konst, &k);
  if (rc == RC_OK && (k.XLKO_WERT_ind != 0 || k.XLKO_TEXT_1_ind != 0)) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, name, __LINE__);
  double a = anzahl * k.XLKO_WERT;
  *wert = a;
  if (a > -1e-6 && a < 1e-6) return RC_OK;
  const bool chA = std::strncmp(c->kalkLand, "CH ", 3) == 0 || std::strncmp(c->kalkLand, "A  ", 3) == 0;
  if (chA && param && (param->dMatIndexProz - 100 > 1e-6 || param->dMatIndexProz - 100 < -1e-6)) {
    const double neu = a * param->dMatIndexProz / 100;
    param->dSumIndexKorr += neu - a;
    a = neu;
  }
  if ((rc = skl_LackInFallWaehrung(&a)) != RC_OK) return skl_LogErr(rc, name, __LINE__);
  *wert = a;
  rc = skl_InsertTbVarInKadk(var, skl_LackBetragText(a, true).c_str(), SKL_VALUE_GIVEN, ext, 99);
  if (rc != RC_OK) return skl_LogErr(rc, name, __LINE__);
  if (c->kalkArt != 'P') ++l->sAnzLmZeilen;
  const std::string textVar = std::string(var) + "_T";
  rc = skl_InsertTbVarInKadk(textVar.c_str(), skl_LackKonstText(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1).c_str(),
                             SKL_VALUE_GIVEN, ext, 99);
  return skl_LogErr(rc, name, __LINE__);
}

}  // namespace

const char* skl_LackRefWaehrung() {
  // XLAN_KZ_EURO names the currency of the reference amounts: 'L' the
  // country's own, 'E' the euro.
  const char e = g_pSklContext ? g_pSklContext->set.xlan.XLAN_KZ_EURO[0] : 'E';
  return e == 'L' ? "L" : "E";
}

RC skl_LackInFallWaehrung(double* betrag) {
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!betrag || !kais) return RC_PARAM;
  const char to[2] = {kais->KAIS_KZ_WAE[0], '\0'};
  std::int32_t ta = skl_Lack() ? skl_Lack()->lTaId : -1;
  double out = 0;
  const RC rc = IN_ConvertCurrency(*betrag, &out, skl_LackRefWaehrung(), to, ta >= 0 ? &ta : nullptr);
  if (rc != RC_OK) return rc;
  *betrag = ut_Round(out, skl_LackBetragNk());
  return RC_OK;
}

RC skl_VorbGeklebteScheiben(t_SklPunktParam* param, t_SklLackSumme* summe, const t_KVRRKAFL* kafl,
                            const t_KVRRKOAS* koas, t_KVRRKADK* row) {
  const t_SklLack* l = skl_Lack();
  return Vorb("skl_VorbGeklebteScheiben", 94, l ? l->sAnzGeklScheiben : 0, param, summe, kafl, koas, row);
}

RC skl_VorbAbdeckAusKunst(t_SklPunktParam* param, t_SklLackSumme* summe, const t_KVRRKAFL* kafl,
                          const t_KVRRKOAS* koas, t_KVRRKADK* row) {
  const t_SklLack* l = skl_Lack();
  return Vorb("skl_VorbAbdeckAusKunst", 96, l ? l->sAnzAbdeckKunst : 0, param, summe, kafl, koas, row);
}

RC skl_KonstGeklebteScheiben(double* wert, const char* ext, t_SklPunktParam* param) {
  const t_SklLack* l = skl_Lack();
  return Konst("skl_KonstGeklebteScheiben", 95, l ? l->sAnzGeklScheiben : 0, "LM_MAT_KON_1", wert, ext, param);
}

RC skl_KonstAbdeckAusKunst(double* wert, const char* ext, t_SklPunktParam* param) {
  const t_SklLack* l = skl_Lack();
  return Konst("skl_KonstAbdeckAusKunst", 97, l ? l->sAnzAbdeckKunst : 0, "LM_MAT_KON_2", wert, ext, param);
}
