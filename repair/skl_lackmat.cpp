#include "repair/skl_lackmat.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlwe.h"
#include "tables/kvrrkafl.h"

namespace {

// A nullable paint-rate column.
struct t_Satz {
  double value;
  std::int16_t ind;
};

bool Tschechisch(const t_SklContext& c) {
  return std::strncmp(c.kalkLand, "CZ ", 3) == 0 || std::strncmp(c.kalkLand, "SK ", 3) == 0;
}

// The applied unit price of a group: the case's rate when it has one
// (marked '*' outside CZ and SK), else the paint value's.
void Preis(const t_SklContext& c, t_SklLackMatGruppe* g, double dlwe, t_Satz satz) {
  g->dLmPrEhDlwe = dlwe;
  g->dLmPrEh = dlwe;
  if (satz.ind != 0) return;
  g->dLmPrEh = satz.value;
  g->cVorgabeKz = Tschechisch(c) ? ' ' : '*';
}

void Benennung(t_SklLackMatGruppe* g, const char* text, std::size_t width) {
  std::snprintf(g->szBenennung, sizeof g->szBenennung, "%.*s", static_cast<int>(strnlen(text, width)), text);
  for (std::size_t n = std::strlen(g->szBenennung); n > 0 && g->szBenennung[n - 1] == ' '; --n)
    g->szBenennung[n - 1] = '\0';
}

// Groups by maker paint level ("1" to levels) of a combination number.
RC Stufen(t_SklContext& c, t_SklLackMat* mat, char laKo, int erste, int stufen, const t_Satz* saetze) {
  for (int i = 0; i < stufen; ++i) {
    const char hstLs[2] = {static_cast<char>('1' + i), '\0'};
    t_KVRRDLWE row;
    (void)sql_KVRRDLWE_Init(&row);
    const RC rc = skl_HoleDlweDS(&row, laKo, nullptr, nullptr, hstLs, skl_Lack()->sDlweHt);
    if (rc != RC_OK) return rc;
    t_SklLackMatGruppe& g = mat->aGruppe[erste + i];
    if (row.DLWE_HST_LS_BEN_ind == 0) Benennung(&g, row.DLWE_HST_LS_BEN, sizeof row.DLWE_HST_LS_BEN);
    const double dlwe = row.DLWE_LW_EINH_ind == 0 ? row.DLWE_LW_EINH : 0;
    Preis(c, &g, dlwe, saetze ? saetze[i] : t_Satz{0, -1});
  }
  return RC_OK;
}

}  // namespace

RC skl_InitLackMat(t_SklLackMat* mat) {
  if (!mat) return skl_LogErr(RC_PARAM, "skl_InitLackMat", __LINE__);
  *mat = t_SklLackMat();
  return RC_OK;
}

RC skl_HoleDlweLAZusatz(char laKo, std::int16_t ht) {
  t_SklContext* c = g_pSklContext;
  const int ko = static_cast<signed char>(laKo);
  if (!c || ko < 1 || ko > 99) return skl_LogErr(RC_PARAM, "skl_HoleDlweLAZusatz", __LINE__);
  t_SklLack& l = *skl_Lack();
  std::vector<std::string> letters;
  for (char ch : l.szLackZusatz)
    if (ch != ' ') letters.push_back(std::string(1, ch));
  if (letters.empty()) {
    l.cLaZusatz = ' ';
    return RC_OK;
  }
  const std::int16_t fza = c->fza, nr = static_cast<std::int16_t>(ko);
  std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&ht), skl_BindShort(&nr)};
  for (const std::string& s : letters) in.push_back(skl_BindText(s.c_str()));
  t_KVRRDLWE row;
  bool found = false;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLWE,
                     "WHERE DLWE_FZA = %s AND DLWE_HST = %s AND DLWE_HT = %s AND DLWE_LNR_LA_KO = %s "
                     "AND DLWE_LA_ZUSATZ IS NOT NULL AND " + skl_InList("DLWE_LA_ZUSATZ", letters.size()) +
                         " ORDER BY DLWE_LNR",
                     in, &row, [&]() -> RC {
                       found = true;
                       return RC_NOROW;
                     });
  if (!found) {
    if (rc != RC_OK) return skl_LogErr(rc, "skl_HoleDlweLAZusatz", __LINE__);
    l.cLaZusatz = ' ';
    return RC_OK;
  }
  l.cLaZusatz = row.DLWE_LA_ZUSATZ[0];
  for (const t_KVRRDLZH& z : l.pDlzh) {
    if (z.DLZH_LA_ZUSATZ[0] != l.cLaZusatz) continue;
    const std::string name(z.DLZH_BENN, strnlen(z.DLZH_BENN, sizeof z.DLZH_BENN));
    return skl_LogErr(skl_InsertTbVarInKadk("LM_LZUSATZ", name.c_str(), SKL_VALUE_GIVEN, "", 99),
                      "skl_HoleDlweLAZusatz", __LINE__);
  }
  return RC_OK;
}

RC skl_InitLackMatEhWertA(t_SklLackMat* mat, const t_SklLackListe* list, std::int16_t) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !mat || !list || !kafl) return skl_LogErr(RC_PARAM, "skl_InitLackMatEhWertA", __LINE__);
  const char typ = skl_GetLackTyp(c->paintKind.c_str());
  const bool metallic = typ == 'M' || typ == 'P';
  const char eigene = skl_Lack()->cLaKo, zusatz = static_cast<char>(skl_Lack()->cLaKoNrPaug2);
  const struct {
    std::int16_t text;
    char laKo;
    t_Satz satz;
  } gruppen[] = {{43, metallic ? zusatz : eigene, {kafl->KAFL_MAT_UNI, kafl->KAFL_MAT_UNI_ind}},
                 {44, metallic ? eigene : zusatz, {kafl->KAFL_MAT_MET, kafl->KAFL_MAT_MET_ind}}};
  for (int i = 0; i < 2; ++i) {
    std::string text;
    RC rc = skl_XlkoText(gruppen[i].text, &text);
    if (rc != RC_OK) return skl_LogErr(rc, "skl_InitLackMatEhWertA", __LINE__);
    t_SklLackMatGruppe& g = mat->aGruppe[i];
    Benennung(&g, text.c_str(), 40);
    // Without an additional paint kind (the "none" value 255, a negative
    // byte) its group has no paint values and stays unpriced, as in
    // variant B; reading it would fail every run of such a vehicle.
    if (static_cast<signed char>(gruppen[i].laKo) <= 0) continue;
    t_KVRRDLWE row;
    (void)sql_KVRRDLWE_Init(&row);
    if ((rc = skl_HoleDlweDS(&row, gruppen[i].laKo, nullptr, nullptr, nullptr, skl_Lack()->sDlweHt)) != RC_OK)
      return skl_LogErr(rc, "skl_InitLackMatEhWertA", __LINE__);
    double dlwe = row.DLWE_LW_EINH_ind == 0 ? row.DLWE_LW_EINH : 0;
    if (c->hst == 650 && skl_Lack()->sHst650Einheit == 0) dlwe = row.DLWE_LW_EINH_E_ind == 0 ? row.DLWE_LW_EINH_E : 0;
    Preis(*c, &g, dlwe, gruppen[i].satz);
  }
  return RC_OK;
}

RC skl_InitLackMatEhWertB(t_SklLackMat* mat, const t_SklLackListe* list, std::int16_t) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !mat || !list || !kafl) return skl_LogErr(RC_PARAM, "skl_InitLackMatEhWertB", __LINE__);
  const t_Satz saetze[5] = {{kafl->KAFL_MS_II, kafl->KAFL_MS_II_ind},
                            {kafl->KAFL_MS_III, kafl->KAFL_MS_III_ind},
                            {kafl->KAFL_MS_I_M, kafl->KAFL_MS_I_M_ind},
                            {kafl->KAFL_MS_I_E, kafl->KAFL_MS_I_E_ind},
                            {kafl->KAFL_MS_I_J, kafl->KAFL_MS_I_J_ind}};
  RC rc = Stufen(*c, mat, skl_Lack()->cLaKo, 0, 5, saetze);
  // The additional paint kind: the "none" value 255 reads as a negative byte.
  if (rc == RC_OK && static_cast<signed char>(skl_Lack()->cLaKoNrPaug2) > 0)
    rc = Stufen(*c, mat, static_cast<char>(skl_Lack()->cLaKoNrPaug2), 5, 5, nullptr);
  return skl_LogErr(rc, "skl_InitLackMatEhWertB", __LINE__);
}

RC skl_InitLackMatEhWertC(t_SklLackMat* mat) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !mat || !kafl) return skl_LogErr(RC_PARAM, "skl_InitLackMatEhWertC", __LINE__);
  const t_Satz saetze[3] = {{kafl->KAFL_MAT_OBERFL, kafl->KAFL_MAT_OBERFL_ind},
                            {kafl->KAFL_MAT_INTEI, kafl->KAFL_MAT_INTEI_ind},
                            {kafl->KAFL_MAT_NEUTEI, kafl->KAFL_MAT_NEUTEI_ind}};
  return skl_LogErr(Stufen(*c, mat, skl_Lack()->cLaKo, 0, 3, saetze), "skl_InitLackMatEhWertC", __LINE__);
}

int skl_PauschalLackLohnExist() {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* k = skl_LackKafl();
  if (!c || !k) {
    (void)skl_LogErr(RC_PARAM, "skl_PauschalLackLohnExist", __LINE__);
    return 0;
  }
  const double r = k->KAFL_LOHN_ROH_ind == 0 ? k->KAFL_LOHN_ROH : k->KAFL_LM_ROH_ind == 0 ? k->KAFL_LM_ROH : 0;
  const double t = k->KAFL_LOHN_TEI_ind == 0 ? k->KAFL_LOHN_TEI : k->KAFL_LM_TEI_ind == 0 ? k->KAFL_LM_TEI : 0;
  const double first = c->runKind == 'O' ? r : t, second = c->runKind == 'O' ? t : r;
  skl_Lack()->dPauschalLackLohn = first > 1e-6 ? first : second > 1e-6 ? second : 0;
  return skl_Lack()->dPauschalLackLohn > 0 ? 1 : 0;
}

int skl_PauschalLackMatExist() {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* k = skl_LackKafl();
  if (!c || !k) {
    (void)skl_LogErr(RC_PARAM, "skl_PauschalLackMatExist", __LINE__);
    return 0;
  }
  t_SklLack& l = *skl_Lack();
  l.sPauschalLackMat = 1;
  l.dPauschalLackMatBetr = l.dPauschalLackMatProz = 0;
  if (k->KAFL_LM_EINHEIT_ind == 0 || k->KAFL_LM_STUNDE_ind == 0) return 1;
  struct t_Seite {
    double betrag = 0, proz = 0;
    bool da = false;
  };
  auto seite = [](t_Satz mat, t_Satz proz, std::int16_t lmInd) {
    t_Seite s;
    if (mat.ind == 0) s.betrag = mat.value;
    else if (proz.ind == 0) s.proz = proz.value;
    s.da = mat.ind == 0 || proz.ind == 0 || lmInd == 0;
    return s;
  };
  const t_Seite roh = seite({k->KAFL_MAT_ROH, k->KAFL_MAT_ROH_ind}, {k->KAFL_MAT_ROH_PR, k->KAFL_MAT_ROH_PR_ind},
                            k->KAFL_LM_ROH_ind);
  const t_Seite tei = seite({k->KAFL_MAT_TEI, k->KAFL_MAT_TEI_ind}, {k->KAFL_MAT_TEI_PR, k->KAFL_MAT_TEI_PR_ind},
                            k->KAFL_LM_TEI_ind);
  const t_Seite& a = c->runKind == 'O' ? roh : tei;
  const t_Seite& b = c->runKind == 'O' ? tei : roh;
  if (a.betrag > 1e-6) l.dPauschalLackMatBetr = a.betrag;
  else if (b.betrag > 1e-6) l.dPauschalLackMatBetr = b.betrag;
  else if (a.proz > 1e-6) l.dPauschalLackMatProz = a.proz;
  else if (b.proz > 1e-6) l.dPauschalLackMatProz = b.proz;
  else if (!a.da && !b.da) l.sPauschalLackMat = 0;
  return l.sPauschalLackMat;
}
