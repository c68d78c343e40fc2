#include "repair/skl_lackierung.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackref.h"
#include "repair/skl_lacktext.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlaz.h"
#include "tables/kvrrdlda.h"
#include "tables/kvrrdlzh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrllpo.h"

namespace {

constexpr std::int32_t kHintHersteller = 27;  // paint by the manufacturer's method
constexpr std::int32_t kHintPunkte = 28;      // paint by the point method
constexpr std::int32_t kHintPunkteFza = 59;   // point method on a vehicle of kind 7 or 8

bool Leer(const char* s) {
  for (; s && *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
  return true;
}

// An element whose paint addition names another paint type than the
// vehicle's needs the combination numbers of the second paint kind.
bool AndereLackart(char typ, const t_SklLackKalk& k) {
  const t_KVRRLLPO& l = *k.pLlpo;
  const char z[2] = {l.LLPO_LA_ZUSATZ[0], '\0'};
  if (Leer(z) || z[0] == 'A' || z[0] == 'B') return false;
  return (typ == 'U' && z[0] == 'M') || typ == 'M' || (typ == 'P' && z[0] != 'M');
}

// The children of a composite element of makes 560 and 570, as elements of
// the calculation list.
template <typename F>
void Kinder(const t_SklContext& c, t_SklLackKalkListe& kalk, const t_SklLackKalk& k, F f) {
  if ((c.hst != 560 && c.hst != 570) || k.cApa != 'Z') return;
  for (std::int32_t ref : k.pKinder) {
    if (ref == -1) continue;
    for (t_SklLackKalk& o : kalk.kalk)
      if (o.lLfdNr == ref && o.cArt == '4') {
        if (o.pLlpo) f(o);
        break;
      }
  }
}

RC DldaLaKo(t_SklContext& c, const std::string& la, std::int16_t ht, std::int16_t paug, std::uint8_t* out) {
  const std::int16_t fza = c.fza;
  t_KVRRDLDA row;
  bool found = false;
  // DLDA_AW_LA_PAUG is the flag of the first (1) or the second (2) paint kind.
  const std::string clause =
      "WHERE DLDA_FZA = %s AND DLDA_HST = %s AND DLDA_HT = %s AND (DLDA_LA_1 = %s OR DLDA_LA_2 = %s OR "
      "DLDA_LA_3 = %s OR DLDA_LA_4 = %s OR DLDA_LA_5 = %s) AND DLDA_AW_LA_PAUG = " +
      std::to_string(paug) + " ORDER BY DLDA_LNR_LA_KO";
  std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&ht)};
  for (int i = 0; i < 5; ++i) in.push_back(skl_BindText(la.c_str()));
  RC rc = skl_Select(c.dbRef, tab_KVRRDLDA, clause, in, &row, [&]() -> RC {
    found = true;
    return RC_NOROW;
  });
  if (!found) return rc == RC_OK ? RC_NOROW : rc;
  *out = static_cast<std::uint8_t>(row.DLDA_LNR_LA_KO);
  return RC_OK;
}

}  // namespace

void skl_LaZusatzZuordnung(std::string* out, const char* zusatz, const std::vector<t_KVRRDLAZ>& rows) {
  if (!out || !zusatz) {
    (void)skl_LogErr(RC_PARAM, "skl_LaZusatzZuordnung", __LINE__);
    return;
  }
  out->clear();
  for (const t_KVRRDLAZ& r : rows)
    if (r.DLAZ_LA_ZUSATZ[0] == zusatz[0]) {
      if (r.DLAZ_LA_ind == 0) out->assign(r.DLAZ_LA, strnlen(r.DLAZ_LA, sizeof r.DLAZ_LA));
      return;
    }
}

RC skl_HoleDlazDaten() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_HoleDlazDaten", __LINE__);
  skl_Lack()->pDlaz.clear();
  t_KVRRDLAZ row;
  const RC rc = skl_Select(c->dbRef, tab_KVRRDLAZ, "ORDER BY DLAZ_LA_ZUSATZ", {}, &row, [&]() -> RC {
    skl_Lack()->pDlaz.push_back(row);
    return RC_OK;
  });
  if (rc != RC_OK) skl_Lack()->pDlaz.clear();
  return skl_LogErr(rc, "skl_HoleDlazDaten", __LINE__);
}

RC skl_HoleDlzhDaten() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_HoleDlzhDaten", __LINE__);
  skl_Lack()->pDlzh.clear();
  const std::int16_t fza = c->fza;
  t_KVRRDLZH row;
  const RC rc = skl_Select(c->dbRef, tab_KVRRDLZH,
                           "WHERE (DLZH_FZA = %s OR DLZH_FZA = 0) AND (DLZH_HST = %s OR DLZH_HST = 0) "
                           "AND (DLZH_HT = %s OR DLZH_HT = 0) ORDER BY DLZH_FZA DESC, DLZH_HST DESC, DLZH_HT DESC, "
                           "DLZH_LA_ZUSATZ",
                           {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&skl_Lack()->sDlweHt)}, &row,
                           [&]() -> RC {
                             skl_Lack()->pDlzh.push_back(row);
                             return RC_OK;
                           });
  if (rc != RC_OK) skl_Lack()->pDlzh.clear();
  return skl_LogErr(rc, "skl_HoleDlzhDaten", __LINE__);
}

RC skl_ErmittleMatSpFlag() {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* k = skl_LackKafl();
  if (!c || !k) return skl_LogErr(RC_PARAM, "skl_ErmittleMatSpFlag", __LINE__);
  const std::string& kz = skl_Lack()->szLackIndexKz;
  const bool opti = c->runKind == 'O';
  const bool keinSatz = opti ? k->KAFL_MAT_ROH_ind != 0 && k->KAFL_MAT_ROH_PR_ind != 0 && k->KAFL_LM_ROH_ind != 0
                             : k->KAFL_MAT_TEI_ind != 0 && k->KAFL_MAT_TEI_PR_ind != 0 && k->KAFL_LM_TEI_ind != 0;
  skl_Lack()->sMatSpFlag = kz.rfind('%', 0) != 0 && kz.rfind("***", 0) != 0 && k->KAFL_LM_EINHEIT_ind != 0 &&
                               k->KAFL_LM_STUNDE_ind != 0 && keinSatz
                           ? 1
                           : 0;
  return RC_OK;
}

RC skl_ErmittleDVNLackzusatz(const t_SklLackMat* mat, t_SklLackListe* list, std::int16_t count,
                             t_SklLackKalkListe* kalk) {
  t_SklContext* c = g_pSklContext;
  if (!c || !skl_Lack() || !kalk || !mat || !list || !skl_LackKais() || count < 0 || static_cast<std::size_t>(count) > list->size())
    return skl_LogErr(RC_PARAM, "skl_ErmittleDVNLackzusatz", __LINE__);
  t_SklLack& l = *skl_Lack();
  const char typ = skl_GetLackTyp(c->paintKind.c_str());
  std::string la;
  auto mark = [&](t_SklLackKalk& k) {
    if (!AndereLackart(typ, k)) return;
    k.cLaKoNr = k.cLaKoNr2 = 255;
    if (la.empty()) {
      const char z[2] = {k.pLlpo->LLPO_LA_ZUSATZ[0], '\0'};
      skl_LaZusatzZuordnung(&la, z, l.pDlaz);
    }
  };
  for (std::int16_t i = 0; i < count; ++i) {
    t_SklLackKalk& k = *(*list)[static_cast<std::size_t>(i)];
    if (!k.pLlpo) continue;
    mark(k);
    Kinder(*c, *kalk, k, mark);
  }
  if (!la.empty()) {
    RC rc = DldaLaKo(*c, la, c->ut, 1, &l.cLaKoNrPaug1);
    if (rc == RC_OK) rc = DldaLaKo(*c, la, l.sDlweHt, 2, &l.cLaKoNrPaug2);
    if (rc != RC_OK) return skl_LogErr(rc, "skl_ErmittleDVNLackzusatz", __LINE__);
  }
  auto assign = [&](t_SklLackKalk& k) {
    if (k.cLaKoNr == 255) k.cLaKoNr = l.cLaKoNrPaug1;
    if (k.cLaKoNr2 == 255) k.cLaKoNr2 = l.cLaKoNrPaug2;
  };
  for (std::int16_t i = 0; i < count; ++i) {
    t_SklLackKalk& k = *(*list)[static_cast<std::size_t>(i)];
    if (!k.pLlpo) continue;
    assign(k);
    Kinder(*c, *kalk, k, assign);
  }
  return RC_OK;
}

RC skl_Lackierung(t_SklLackListe* list, std::int16_t* count, t_SklLackKalkListe* kalk) {
  t_SklContext* c = g_pSklContext;
  if (!c || !skl_Lack() || !list || !count || !kalk) return skl_LogErr(RC_PARAM, "skl_Lackierung", __LINE__);
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!kafl) return skl_LogErr(RC_PARAM, "skl_Lackierung", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_Lackierung");
  t_SklLack& l = *skl_Lack();
  (void)skl_PauschalLackLohnExist();
  (void)skl_PauschalLackMatExist();
  const char method = c->kalkArt;
  RC rc = skl_FuelleLackStru(list, count, kalk, method);
  if (rc != RC_OK || *count == 0) {
    skl_TraceExit(__FILE__, __LINE__, "skl_Lackierung", rc);
    return rc;
  }
  if (method == 'P') {
    (void)skl_InsertHinweisParam(kHintPunkte, 1, 0, 0, "%s", "");
    if (c->fza == 7 || c->fza == 8) (void)skl_InsertHinweisParam(kHintPunkteFza, 1, 0, 0, "%s", "");
  } else {
    (void)skl_InsertHinweisParam(kHintHersteller, 1, 0, 0, "%s", "");
    l.sAnzLmZeilen = 0;
  }
  skl_BestimmeVater(list, *count);
  // Spot repairs to the end, the other elements in their order. The count
  // of spot repairs is the number of flagged elements the list holds, so
  // this stable partition always ends.
  const std::size_t n = static_cast<std::size_t>(*count);
  std::stable_partition(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(n),
                        [](const t_SklLackKalk* k) { return k->sSpot != 1; });
  const std::int16_t spots = l.sAnzSpot, lackPos = static_cast<std::int16_t>(*count - spots);
  if ((rc = skl_SortLackDvn(list, lackPos, l.cVorbSeparat, method)) != RC_OK)
    return skl_LogErr(rc, "skl_Lackierung", __LINE__);
  if (spots > 0)
    std::stable_sort(list->begin() + lackPos, list->begin() + *count,
                     [](const t_SklLackKalk* a, const t_SklLackKalk* b) { return skl_VglVater(*a, *b) < 0; });
  rc = skl_HoleDatkDaten();
  if (rc == RC_OK && lackPos > 0) rc = skl_SelDvnTxt(t_SklLackListe(list->begin(), list->begin() + lackPos), 'L');
  if (rc == RC_OK) rc = skl_HoleDlazDaten();
  if (rc == RC_OK) rc = skl_HoleDlzhDaten();
  if (rc != RC_OK) return skl_LogErr(rc, "skl_Lackierung", __LINE__);
  t_SklLackMat mat;
  (void)skl_InitLackMat(&mat);
  mat.Kafl = *kafl;
  const bool laKo = static_cast<signed char>(l.cLaKo) != -1;
  if (method != 'P' && laKo) {
    (void)skl_HoleDlweLAZusatz(static_cast<char>(l.cLaKo), l.sDlweHt);
    const bool frankreich = std::strncmp(c->kalkLand, "F  ", 3) == 0;
    const bool ohne = (frankreich && (kafl->KAFL_LM_EINHEIT_ind == 0 || kafl->KAFL_LM_STUNDE_ind == 0)) ||
                      l.sPauschalLackMat != 0;
    if (!ohne) {
      if (method == 'C') {
        rc = skl_InitLackMatEhWertC(&mat);
      } else {
        rc = skl_ErmittleDVNLackzusatz(&mat, list, *count, kalk);
        if (rc == RC_OK)
          rc = method == 'B' ? skl_InitLackMatEhWertB(&mat, list, *count) : skl_InitLackMatEhWertA(&mat, list, *count);
      }
      if (rc != RC_OK) return skl_LogErr(rc, "skl_Lackierung", __LINE__);
    }
  }
  if ((method == 'P' || laKo) && (rc = skl_ErmittleMatSpFlag()) != RC_OK)
    return skl_LogErr(rc, "skl_Lackierung", __LINE__);
  rc = skl_GenLackZeile(&mat, list, *count);
  skl_TraceExit(__FILE__, __LINE__, "skl_Lackierung", rc);
  return skl_LogErr(rc, "skl_Lackierung", __LINE__);
}
