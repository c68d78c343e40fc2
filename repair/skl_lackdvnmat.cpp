#include "repair/skl_lackdvnmat.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_context.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlar.h"
#include "tables/kvrrdlwe.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrllpo.h"
#include "users/sb_basedb.h"

namespace {

std::string Trimmed(const char* text, std::size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const t_KVRRDLAR* Dlar(const char* la) {
  if (!g_pSklContext || !la) return nullptr;
  std::string key(la);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  for (const t_KVRRDLAR& r : skl_Lack()->pDlar)
    if (Trimmed(r.DLAR_LA, sizeof r.DLAR_LA) == key) return &r;
  return nullptr;
}

// The group of a position under the default method, by the coats of the
// vehicle's paint kind and whether the position has the vehicle's own
// combination number; -1 none.
int DefaultGruppe(char schicht, bool eigene, int* text) {
  switch (schicht) {
    case 1: *text = eigene ? 1 : 2; return eigene ? 0 : 1;
    case 2: *text = eigene ? 2 : 1; return eigene ? 1 : 0;
    case 3: *text = eigene ? 3 : 1; return eigene ? 1 : 0;
    default: return -1;
  }
}

void Preise(t_SklLackMat* mat, int g, t_SklLackKalk* k, const char* code, double q) {
  t_SklLackMatGruppe& grp = mat->aGruppe[g];
  if (k->cArt != '6') grp.dLmMenge += q;
  k->dLackMat = q * grp.dLmPrEh;
  k->szMatKz = code;
  k->dMatEhPreis = grp.dLmPrEh;
  k->szMatText = grp.szBenennung;
}

}  // namespace

char skl_GetLackTyp(const char* la) {
  if (!la) {
    (void)skl_LogErr(RC_PARAM, "skl_GetLackTyp", __LINE__);
    return ' ';
  }
  const t_KVRRDLAR* r = Dlar(la);
  return r ? r->DLAR_LA_TYP[0] : ' ';
}

char skl_GetLackSchicht(const char* la) {
  const t_KVRRDLAR* r = Dlar(la);
  return r ? static_cast<char>(r->DLAR_ANZ_SCHICH) : ' ';
}

std::int16_t skl_HoleAnzSchichten(const char* la) {
  if (!la) return skl_LogErr(RC_PARAM, "skl_HoleAnzSchichten", __LINE__);
  const t_KVRRDLAR* r = Dlar(la);
  return r ? static_cast<std::int16_t>(r->DLAR_ANZ_SCHICH) : std::int16_t{-1};
}

std::int16_t skl_IstMetallicOr2Sch(const char* la) {
  if (!la) return skl_LogErr(RC_PARAM, "skl_IstMetallicOr2Sch", __LINE__);
  const t_KVRRDLAR* r = Dlar(la);
  if (!r) return 0;
  return r->DLAR_LA_TYP[0] == 'M' || r->DLAR_LA_TYP[0] == 'P' || r->DLAR_ANZ_SCHICH > 1 ? 1 : 0;
}

RC skl_WaehrEuDLWE(const char* von, const char* nach, t_KVRRDLWE* row) {
  auto known = [](const char* k) { return k && (k[0] == 'L' || k[0] == 'E'); };
  if (!von || !nach || !row || (!known(von) && !known(nach))) return skl_LogErr(RC_PARAM, "skl_WaehrEuDLWE", __LINE__);
  if (von[0] == nach[0]) return RC_OK;
  const char vk[2] = {von[0], '\0'}, nk[2] = {nach[0], '\0'};
  RC rc = RC_OK;
  if (row->DLWE_LW_EINH_ind == 0) rc = IN_ConvertCurrency(row->DLWE_LW_EINH, &row->DLWE_LW_EINH, vk, nk, nullptr);
  if (rc == RC_OK && row->DLWE_LW_EINH_E_ind == 0)
    rc = IN_ConvertCurrency(row->DLWE_LW_EINH_E, &row->DLWE_LW_EINH_E, vk, nk, nullptr);
  return skl_LogErr(rc, "skl_WaehrEuDLWE", __LINE__);
}

RC skl_HoleDlweDS(t_KVRRDLWE* row, char laKo, const char* eba, const char* ls, const char* hstLs, std::int16_t ht) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!c || !row || !kais) return skl_LogErr(RC_PARAM, "skl_HoleDlweDS", __LINE__);
  const char zusatz[2] = {skl_Lack()->cLaZusatz == '\0' ? ' ' : skl_Lack()->cLaZusatz, '\0'};
  const int mode = eba && ls ? 1 : ls ? 2 : hstLs ? 3 : 4;
  // The part kind and paint level lists are searched here, not by a LIKE
  // pattern: a '%' or '_' in the reference data is a plain character.
  const std::int16_t fza = c->fza, ko = static_cast<std::int16_t>(static_cast<signed char>(laKo));
  t_KVRRDLWE r;
  (void)sql_KVRRDLWE_Init(&r);
  t_KVRRDLWE fallback, exact;
  bool any = false, haveFallback = false, haveExact = false;
  RC rc = skl_Select(
      c->dbRef, tab_KVRRDLWE,
      "WHERE DLWE_FZA = %s AND DLWE_HST = %s AND DLWE_HT = %s AND DLWE_LNR_LA_KO = %s "
      "AND (DLWE_LA_ZUSATZ IS NULL OR DLWE_LA_ZUSATZ = %s) ORDER BY DLWE_LNR",
      {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&ht), skl_BindShort(&ko), skl_BindText(zusatz)}, &r,
      [&]() -> RC {
        if (mode == 1 && !std::memchr(r.DLWE_ET_BA_KO, *eba, strnlen(r.DLWE_ET_BA_KO, sizeof r.DLWE_ET_BA_KO)))
          return RC_OK;
        if (mode <= 2 && !std::memchr(r.DLWE_KVR_LS_KO, *ls, strnlen(r.DLWE_KVR_LS_KO, sizeof r.DLWE_KVR_LS_KO)))
          return RC_OK;
        any = true;
        if (mode == 3 && r.DLWE_KZ_HST_LS[0] != hstLs[0]) return RC_OK;
        if (r.DLWE_LA_ZUSATZ_ind != 0) {
          if (!haveFallback) fallback = r;
          haveFallback = true;
          return RC_OK;
        }
        exact = r;
        haveExact = true;
        return RC_NOROW;  // an exact row ends the search
      });
  rc = rc_NoRowIsOk(rc);
  if (rc == RC_OK && !any) rc = RC_NOROW;
  if (rc != RC_OK) return mode == 1 ? rc : skl_LogErr(rc, "skl_HoleDlweDS", __LINE__);
  if (!haveExact && !haveFallback) return RC_OK;
  *row = haveExact ? exact : fallback;
  const char nach[2] = {kais->KAIS_KZ_WAE[0], '\0'};
  (void)skl_WaehrEuDLWE(skl_Lack()->szWaeTab.c_str(), nach, row);
  return RC_OK;
}

void skl_ZaehleEinAusTeile(std::int16_t* ein, std::int16_t* aus, const t_SklLackKalk* k, std::int16_t* out) {
  if (!ein || !aus || !k || !out || !g_pSklContext) {
    (void)skl_LogErr(RC_PARAM, "skl_ZaehleEinAusTeile", __LINE__);
    return;
  }
  *out = 0;
  if (k->lDvn == 0) return;
  const char e = k->cEba;
  if (e != '\0' && std::strchr("1234689", e)) {
    ++*ein;
    *out = 1;
  } else if (e != '\0' && std::strchr("0EH57", e)) {
    if (g_pSklContext->hst != 670) {
      ++*aus;
      *out = 2;
    } else if (k->pLlpo && k->pLlpo->LLPO_KZ_AUSGEBA[0] != 'M') {
      ++*ein;
      *out = 1;
    }
  }
}

void skl_RechneDVNLackMat(t_SklLackMat* mat, t_SklLackKalk* k, double betrag, const char* text1, const char* text2,
                          const char* text3) {
  t_SklContext* c = g_pSklContext;
  if (!c || !mat || !k || !text1 || !text2 || !text3) return;
  t_SklLack& l = *skl_Lack();
  const char* texts[] = {text1, text2, text3};
  double q = mat->dDvnLmMenge;
  const char schicht = skl_GetLackSchicht(c->paintKind.c_str());
  if (q > 0 && !k->pLlpo) {
    // Coat-only pricing of a position without logic row.
    const int g = schicht == 1 ? 0 : schicht == 2 || schicht == 3 ? 1 : -1;
    if (g < 0) return;
    t_SklLackMatGruppe& grp = mat->aGruppe[g];
    if (grp.szBenennung[0] == '\0') std::snprintf(grp.szBenennung, sizeof grp.szBenennung, "%s", texts[schicht == 1 ? 0 : schicht - 1]);
    Preise(mat, g, k, g == 0 ? "1" : "2", q);
    return;
  }
  if (!k->pLlpo || k->cLaKoNr2 == 255 || l.sDlweHt <= 0) return;
  t_KVRRDLWE row;
  (void)sql_KVRRDLWE_Init(&row);
  const char eba = k->cEba, ls = k->cLs;
  RC rc = skl_HoleDlweDS(&row, static_cast<char>(k->cLaKoNr2), &eba, &ls, nullptr, l.sDlweHt);
  if (rc != RC_OK) {
    if (rc != RC_NOROW) (void)skl_LogErr(rc, "skl_RechneDVNLackMat", __LINE__);
    return;
  }
  if (c->hst != 650 && row.DLWE_LW_EINH_E_ind == 0) {
    if (row.DLWE_LW_EINH_E < 0) {
      if (mat->Kafl.KAFL_MAT_KONS_E_ind == 0 && mat->Kafl.KAFL_MAT_KONS_E > 0)
        row.DLWE_LW_EINH_E = -mat->Kafl.KAFL_MAT_KONS_E;
      else
        mat->Kafl.KAFL_MAT_KONS_E = -row.DLWE_LW_EINH_E;
    } else if (row.DLWE_LW_EINH_E > mat->dKonstante) {
      mat->dKonstante = row.DLWE_LW_EINH_E;
    }
  }
  const t_KVRRLLPO& llpo = *k->pLlpo;
  if (c->hst == 650) {
    const double f = l.sHst650Einheit == 1 ? 10 : 1;
    q = betrag > 0 ? betrag * f : k->dMatVorgabe > 0 ? k->dMatVorgabe : k->dAw * f;
  } else if (!(k->dMatVorgabe > 0)) {
    // A variant whose material column is empty gets no material, like an
    // element without variant.
    switch (k->cKennung) {
      case 'H': q = llpo.LLPO_MAT_HA_L; break;
      case 'A': q = llpo.LLPO_MAT_VA_L_ind == 0 ? llpo.LLPO_MAT_VA_L : 0; break;
      case 'N': q = llpo.LLPO_MAT_VN_L_ind == 0 ? llpo.LLPO_MAT_VN_L : 0; break;
      default: q = 0;
    }
  }
  if ((k->cRc == 'L' || k->cRc == 'M') && !(k->dMatVorgabe > 0) && k->cLackAnteilJN == 'J') {
    if (c->hst != 650) q *= k->dLackAnteil;
    q = static_cast<double>(static_cast<long long>(q + 0.5));
  }
  mat->dDvnLmMenge = q;
  const char hstLs = row.DLWE_KZ_HST_LS[0];
  int g = -1;
  char code[3] = {};
  if (c->kalkArt == 'B') {
    if (hstLs >= '1' && hstLs <= '5') {
      const bool eigene = k->cLaKoNr2 == static_cast<std::uint8_t>(l.cLaKo);
      g = (hstLs - '1') + (eigene ? 0 : 5);
      code[0] = hstLs;
      code[1] = eigene ? '\0' : 'a';
    }
  } else if (c->kalkArt == 'C') {
    if (hstLs >= '1' && hstLs <= '3') {
      g = hstLs - '1';
      code[0] = hstLs;
      if (k->cArt != '6' && row.DLWE_LW_EINH_E_ind == 0 && row.DLWE_LW_EINH_E < 0) {
        mat->aGruppe[g].dLmProz = -row.DLWE_LW_EINH_E / 100;
        l.sKonstProz = 1;
      }
    }
  } else {
    int text = 0;
    g = DefaultGruppe(schicht, k->cLaKoNr2 == static_cast<std::uint8_t>(l.cLaKo), &text);
    if (g >= 0) {
      std::snprintf(mat->aGruppe[g].szBenennung, sizeof mat->aGruppe[g].szBenennung, "%s", texts[text - 1]);
      code[0] = static_cast<char>('1' + g);
    }
  }
  if (g >= 0) {
    Preise(mat, g, k, code, q);
    if (c->kalkArt != 'B' && c->kalkArt != 'C') {
      if (k->sZuschlagNr == 1) l.dZuschlMatPr1 = l.dZuschlMat1 * mat->aGruppe[g].dLmPrEh;
      if (k->sZuschlagNr == 2) l.dZuschlMatPr2 = l.dZuschlMat2 * mat->aGruppe[g].dLmPrEh;
    }
  }
  k->dLackMat = ut_Round(k->dLackMat, static_cast<std::int16_t>(c->set.minDecimals));
}
