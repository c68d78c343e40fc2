#include "repair/skl_lackhstzuschlag.h"

#include <algorithm>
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
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddso.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;
constexpr std::int16_t kKonstanten[5] = {18, 19, 20, 21, 170};
constexpr std::int16_t kAusnahme650 = 34;  // special row: main types without surcharge

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

// Make 650: whether the vehicle's main type is listed as an exception. 0,
// 100 without the special row, or the read's result.
RC Ausnahme(const t_SklContext& c, bool* gelistet) {
  *gelistet = false;
  const std::int16_t fza = c.fza, sonder = kAusnahme650;
  t_KVRRDDSO d;
  bool found = false;
  RC rc = skl_Select(c.dbRef, tab_KVRRDDSO, "WHERE DDSO_FZA = %s AND DDSO_HST = %s AND DDSO_KZ_SONDER = %s ORDER BY DDSO_DVN_VON",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&sonder)}, &d, [&]() -> RC {
                       found = true;
                       return RC_NOROW;
                     });
  if (!found) return rc == RC_OK ? RC_NOROW : rc;
  if (d.DDSO_DVN_LI_ind != 0) return RC_OK;
  std::string li = skl_LackKonstText(d.DDSO_DVN_LI, sizeof d.DDSO_DVN_LI);
  li.erase(std::remove(li.begin(), li.end(), ' '), li.end());
  *gelistet = ("," + li + ",").find("," + std::to_string(c.ht) + ",") != std::string::npos;
  return RC_OK;
}

}  // namespace

std::int16_t skl_HstLackGruppe(std::int16_t hst) {
  switch (hst) {
    case 60: case 905: case 710: case 790: case 800: return 1;
    case 590: case 340: return 2;
    case 550: return 3;
    case 650: return 5;
    default: return 0;
  }
}

RC skl_HstLackZuschlag(t_SklLackSumme* summe, double wert, std::int16_t gruppe, const t_KVRRKOAS* koas,
                       const t_KVRRKAFL* kafl, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !summe || !koas || !kafl || !row || gruppe < 1 || gruppe > 5)
    return skl_LogErr(RC_PARAM, "skl_HstLackZuschlag", __LINE__);
  RC rc = RC_OK;
  if (c->hst == 650 && l->sGruppenSort650 == 1) {
    bool gelistet = false;
    if ((rc = Ausnahme(*c, &gelistet)) != RC_OK) return skl_LogErr(rc, "skl_HstLackZuschlag", __LINE__);
    if (gelistet) return RC_OK;
  }
  t_KVRRXLKO k;
  rc = skl_LackKonstante(kKonstanten[gruppe - 1], &k);
  if (rc == RC_OK && (k.XLKO_WERT_ind != 0 || k.XLKO_TEXT_1_ind != 0)) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_HstLackZuschlag", __LINE__);
  if (gruppe == 5) wert += l->dVorbZeitSumme;
  const std::string proz = std::to_string(static_cast<int>(k.XLKO_WERT));
  double t = k.XLKO_WERT / 100 * wert;
  skl_RundAw(SKL_AW_LACK, &t);
  // A surcharge never rounds away: at least the smallest paint time unit.
  if (t > -1e-6 && t < 1e-6) {
    const int d = skl_AwDezimalen(SKL_AW_LACK);
    t = d == 1 ? 0.1 : d == 2 ? 0.01 : 1;
  }
  const double a = ut_Round(t * skl_LackLohnAw(*kafl), skl_LackBetragNk());
  summe->dZeitPos += t;
  summe->dBetragPos += a;
  (void)skl_InitKadkFelder(row, 1);
  rc = skl_TextFormatUndInsKalk("[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]", nullptr, "LI", 30, 0, row, 0);
  if (rc == RC_OK) rc = skl_SchreibeLeereZeileInKadk(row);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_HstLackZuschlag", __LINE__);
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(a, true));
  if (!l->szApVorgabe.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l->szApVorgabe);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  } else if (k.XLKO_TEXT_2_ind == 0) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, skl_LackKonstText(k.XLKO_TEXT_2, sizeof k.XLKO_TEXT_2));
  }
  (void)skl_LlKoasKadkSpalten(koas, row);
  const std::string text = skl_LackFormat(skl_LackKonstText(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1), {proz}).substr(0, 200);
  rc = skl_TextFormatUndInsKalk(text, nullptr, "AK", 30, kFlags, row, 0);
  return skl_LogErr(rc, "skl_HstLackZuschlag", __LINE__);
}
