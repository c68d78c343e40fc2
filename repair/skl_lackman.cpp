#include "repair/skl_lackman.h"

#include <cstring>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlvg.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrllpo.h"

int skl_IstEinsInBeiden(const char* a, const char* b) {
  if (!a || !b) return 0;
  for (std::size_t i = 0; b[i] && a[i]; ++i)
    if (a[i] == '1' && b[i] == '1') return 1;
  return 0;
}

RC skl_ManDLVG_DATERead(t_KVRRDLVG* dlvg, t_KVRRDATE* date, char ls, char apa, const std::string& vektor,
                        long matSumme, double lfSumme) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !dlvg || !date) return skl_LogErr(RC_PARAM, "skl_ManDLVG_DATERead", __LINE__);
  const std::int16_t fza = c->fza;
  const char lsText[2] = {ls, '\0'}, apaText[2] = {apa, '\0'};
  bool found = false;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLVG,
                     "WHERE DLVG_FZA = %s AND DLVG_HST = %s AND DLVG_LA = %s AND DLVG_LS = %s AND DLVG_APA = %s "
                     "ORDER BY DLVG_HT, DLVG_LNR_SORT",
                     {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindText(c->paintKind.c_str()), skl_BindText(lsText),
                      skl_BindText(apaText)},
                     dlvg, [&]() -> RC {
                       const std::string v(dlvg->DLVG_ET_BA_VEKT, strnlen(dlvg->DLVG_ET_BA_VEKT, sizeof dlvg->DLVG_ET_BA_VEKT));
                       if (!skl_IstEinsInBeiden(v.c_str(), vektor.c_str())) return RC_OK;
                       const bool lf = dlvg->DLVG_LF_LEN_ind == 0 && lfSumme - dlvg->DLVG_LF_LEN > 1e-6;
                       const bool mat = dlvg->DLVG_MAT_ind == 0 && matSumme > dlvg->DLVG_MAT;
                       if (!lf && !mat) return RC_OK;
                       found = true;
                       return RC_NOROW;
                     });
  if (!found) return skl_LogErr(rc == RC_OK ? RC_NOROW : rc, "skl_ManDLVG_DATERead", __LINE__);
  if (l->sAwG == 1) dlvg->DLVG_AW = dlvg->DLVG_AW_G_ind == 0 ? dlvg->DLVG_AW_G : 0;
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && l->sAwUmrechnen == 1 && l->sAwTeiler != 0) dlvg->DLVG_AW /= l->sAwTeiler;
  const std::string ap = skl_LackKonstText(dlvg->DLVG_AP, sizeof dlvg->DLVG_AP);
  const std::string merk(dlvg->DLVG_MERK, strnlen(dlvg->DLVG_MERK, sizeof dlvg->DLVG_MERK));
  found = false;
  rc = skl_Select(c->dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                  {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())}, date,
                  [&]() -> RC {
                    found = true;
                    return RC_NOROW;
                  });
  return skl_LogErr(found ? RC_OK : rc == RC_OK ? RC_NOROW : rc, "skl_ManDLVG_DATERead", __LINE__);
}

RC skl_GenLackManVorbDaten(t_SklLackSumme* summe, const t_SklLackListe& list, std::int16_t count, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !summe || !row || !skl_LackKafl()) return skl_LogErr(RC_PARAM, "skl_GenLackManVorbDaten", __LINE__);
  std::string stufen(10, '0'), arten(20, '0'), haupt(3, '0');
  long mat = 0;
  double lf = 0;
  bool benutzt = false;
  for (std::int16_t i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i) {
    const t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
    if (k.cArt == '6' || !k.pLlpo || (k.cApa == '4' && k.cOhneLlpoWert != 'J')) continue;
    benutzt = true;
    if (k.cLs >= '1' && k.cLs <= '5') stufen[static_cast<std::size_t>(k.cLs - '1')] = '1';
    if (k.cEba >= '0' && k.cEba <= '9') arten[static_cast<std::size_t>(k.cEba - '0')] = '1';
    if (k.cEba == 'E' || k.cEba == 'H') arten[0] = '1';
    const char apa = k.pLlpo->LLPO_APA_HA_L[0];
    if (apa == '1') haupt[0] = '1';
    if (apa == '7') haupt[1] = '1';
    if (apa == '8') haupt[2] = '1';
    if (k.cEba == '0' || k.cEba == 'E' || k.cEba == 'H' || k.cEba == '5' || k.cEba == '7') mat += k.pLlpo->LLPO_MAT_HA_L;
    else lf += k.pLlpo->LLPO_LF_LEN_HA;
  }
  if (!benutzt) return RC_OK;
  const char ls = stufen[2] == '1' ? '3' : stufen[1] == '1' ? '2' : stufen[3] == '1' ? '4' : stufen[0] == '1' ? '1' : ' ';
  const char apa = haupt[2] == '1' ? '8' : haupt[1] == '1' ? '7' : haupt[0] == '1' ? '1' : ' ';
  t_KVRRDLVG dlvg;
  t_KVRRDATE date;
  RC rc = skl_ManDLVG_DATERead(&dlvg, &date, ls, apa, arten, mat, lf);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackManVorbDaten", __LINE__);
  (void)skl_InitKadkFelder(row, 1);
  rc = skl_LackVorbZeile(summe, skl_LackKonstText(dlvg.DLVG_AP, sizeof dlvg.DLVG_AP),
                         skl_LackKonstText(date.DATE_TE, sizeof date.DATE_TE), dlvg.DLVG_AW, true, row);
  if (rc == RC_OK) ++l->sAnzKalkZeilen;
  return skl_LogErr(rc, "skl_GenLackManVorbDaten", __LINE__);
}
