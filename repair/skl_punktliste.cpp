#include "repair/skl_punktliste.h"

#include <cstring>
#include <vector>

#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackref.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktpos.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_punktsonder.h"
#include "repair/skl_punktsumme.h"
#include "repair/skl_trace.h"

namespace {

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

RC Var(const char* name, const std::string& value, const char* suffix) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

}  // namespace

RC skl_PunktList(const t_SklLackListe& list, short count, t_KVRRKADK* row) {
  t_SklLack* lack = skl_Lack();
  if (!lack || !row || count < 0 || static_cast<std::size_t>(count) > list.size())
    return skl_LogErr(RC_PARAM, "skl_PunktList", __LINE__);
  const char* suffix = skl_GetTBVarExt();
  lack->sAnzLackPos = static_cast<std::int16_t>(count - lack->sAnzSpot);
  // The record and the position values are released with the call.
  t_SklPunktParam param;
  RC rc = skl_InitPunktParam(&param);
  if (rc != RC_OK) return rc;
  const short coats = skl_HoleAnzSchichten(lack->szLackartSchicht.c_str());
  if (coats < 0) return skl_LogErr(RC_FAIL, "skl_PunktList", __LINE__);
  param.sAnzSchichten = coats;
  param.sKeinePos = 1;
  const std::int16_t positions = lack->sAnzLackPos;
  for (std::int16_t i = 0; i < positions; ++i) {
    t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
    if (!k) continue;
    if (k->sLs5 == 1) k->cLs = '5';
    if (!skl_PunktNichtKalk(*k) && k->lDvn != 0) param.sKeinePos = 0;
  }
  if ((rc = skl_HoleDlfpDaten(&param)) != RC_OK || (rc = skl_HoleDlvzDaten(&param)) != RC_OK ||
      (rc = skl_HoleDlpkDaten(&param)) != RC_OK || (rc = skl_HoleDlvdDaten(&param)) != RC_OK)
    return rc;
  const bool flatLabour = skl_DblVgl(lack->dPauschalLackLohn, 0) != 0;
  std::vector<t_SklDvnWerte> werte;
  bool haveWerte = false;
  if (positions == 0 && lack->sAnzSpot > 0) {
    if (!flatLabour) {
      if (!Country("A  ") && (rc = skl_MischanlageVorbereitung(&param, row)) != RC_OK) return rc;
      if (Country("CH ") && (rc = skl_WasserbasisVorbereitung(&param, row)) != RC_OK) return rc;
      if ((rc = skl_MusterblechVorbereitung(&param, row)) != RC_OK) return rc;
    }
  } else if (positions > 0 && positions - lack->sAnzNichtKalk > 0) {
    haveWerte = true;
    if ((rc = skl_InitDvnWerte(&werte, &param, list, positions, row)) != RC_OK) return rc;
    if (!flatLabour && (lack->sAnzSpot > 0 || param.sKeinePos == 0)) {
      if ((rc = skl_MusterblechVorbereitung(&param, row)) != RC_OK) return rc;
      if ((rc = skl_MischanlageVorbereitung(&param, row)) != RC_OK) return rc;
      if (Country("CH ") && (rc = skl_WasserbasisVorbereitung(&param, row)) != RC_OK) return rc;
      if ((rc = skl_MattschwarzVorbereitung(&param, row)) != RC_OK) return rc;
    }
    for (std::int16_t i = 0; i < positions; ++i) {
      const t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
      if (!k || skl_PunktNichtKalk(*k) || !k->pLlpo || k->cPartie == 'V') continue;
      rc = skl_HoleDvnFaktoren(&werte[static_cast<std::size_t>(i)], k->cEba, k->cLs, &param, k->sZweiSchicht);
      if (rc != RC_OK) return rc;
    }
  }
  if (positions > 0 && (rc = skl_PunktDvnLst(&param, haveWerte ? &werte : nullptr, list, positions, row)) != RC_OK)
    return rc;
  if (lack->sAnzSpot > 0 && (rc = skl_GenLackSpotRepair(nullptr, &param, list, count, row)) != RC_OK) return rc;
  if ((rc = Var("LL_MP_T", skl_GetMsgText(187), "")) != RC_OK) return rc;
  std::string unitTitle;
  if (lack->sAnzMatEhZeilen > 0) {
    if (lack->szLackIndexKz != "%") unitTitle = skl_GetMsgText(187);
    lack->sAnzMatEhZeilen = 0;
  }
  if ((rc = Var("LL_MAT_EH_TITEL", unitTitle, suffix)) != RC_OK) return rc;
  if (lack->sAnzZeitEhZeilen > 0) {
    const std::string title = lack->szZeitEh == "STD" || (Country("F  ") && lack->sAwUmrechnen == 1)
                                  ? skl_GetMsgText(188)
                                  : lack->szZeitEhTitel.substr(0, 200);
    lack->sAnzZeitEhZeilen = 0;
    if (!title.empty() && (rc = Var("LL_ZEIT_EH_TIT", title, suffix)) != RC_OK) return rc;
  }
  if ((rc = skl_PunktSumLst(&param, row, list, count)) != RC_OK) return rc;
  return skl_TbMakroLl(suffix);
}
