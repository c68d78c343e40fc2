#include "repair/skl_punktparam.h"

#include <cstdlib>
#include <cstring>

#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_punktpos.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrdleb.h"
#include "tables/kvrrdlff.h"
#include "tables/kvrrdlfl.h"
#include "tables/kvrrdlza.h"

namespace {

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

RC Var(const char* name, const std::string& value, const char* suffix) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

std::string Fixed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The batch parent of a child: the first element of the list with the
// child's reference position; -1 when none.
int Parent(const t_SklLackListe& list, const t_SklLackKalk& child) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->lDvn == child.lBezugDvn) return static_cast<int>(i);
  return -1;
}

bool BatchChild(const t_SklLackKalk& k) { return k.cNumf == 'N' && k.cPartie == 'K' && k.lBezugDvn != -99; }

// Material points of an element by the points rule.
std::int32_t Points(const t_SklPunktParam& param, const t_SklLackKalk& k) {
  const bool chA = skl_PunktChA();
  const std::int16_t mpSatz = skl_Lack()->sMpSatz;
  double factor = 1;
  if (skl_PunktFlaechenArt(k)) {
    if (!chA) (void)skl_HoleMpFaktor(&param, k.cLs, k.cEba, k.sZweiSchicht, &factor);
    const auto points = static_cast<std::int32_t>(ut_Round(k.dFlaecheMass / 3 * factor + 0.5, 0));
    return points < 1 ? 1 : points;
  }
  if (!k.pLlpo) return 0;
  if (chA && mpSatz != 1) return k.pLlpo->LLPO_MAT_GA_L;
  (void)skl_HoleMpFaktor(&param, k.cLs, k.cEba, k.sZweiSchicht, &factor);
  return static_cast<std::int32_t>(k.pLlpo->LLPO_MAT_GA_L * factor + 0.5);
}

// The group of a paint level: 1, 2, 3, or 0 for none.
int Group(char ls, bool plastic) {
  switch (ls) {
    case '1': return 1;
    case '2': return 2;
    case '3': return plastic ? 3 : 2;
    case '4': case '5': return 3;
    default: return 0;
  }
}

// The adjacency correction factor for `parts` parts (KVRRDLZA).
RC Akf(std::int32_t parts, double* akf) {
  bool found = false;
  t_KVRRDLZA row;
  RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRDLZA, "ORDER BY DLZA_ANZ_TEILE DESC", {}, &row, [&]() -> RC {
    if (!found && row.DLZA_ANZ_TEILE <= parts) {
      *akf = row.DLZA_ZUSCHLAG;
      found = true;
    }
    return RC_OK;
  });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  return rc;
}

// The largest preparation of one kind of part.
struct t_Maximum {
  double time = 0;
  std::string text1, text2;
  int element = -1;
};

RC Preparations(t_SklPunktParam* param, const t_SklLackListe& list, const t_Maximum& plastic,
                const t_Maximum& other, t_KVRRKADK* row) {
  if (skl_Lack()->sMpVorbPauschal == 1) return skl_PunktVorbMP(param, 0, "", "", 0, -1, "", "", 0, row);
  const bool hasPlastic = skl_DblVgl(plastic.time, 0) != 0, hasOther = skl_DblVgl(other.time, 0) != 0;
  if (hasOther && !hasPlastic) return skl_PunktVorbMP(param, other.time, other.text1, other.text2, 0, -1, "", "", 0, row);
  if (hasPlastic && !hasOther)
    return skl_PunktVorbMP(param, plastic.time, plastic.text1, plastic.text2, 1, -1, "", "", 0, row);
  if (!hasPlastic) return RC_OK;
  // Both: the additional preparation of the plastic part with the largest
  // preparation, with that part's coats.
  const t_SklLackKalk& k = *list[static_cast<std::size_t>(plastic.element)];
  const short coats = k.sZweiSchicht == 1 ? 2 : param->sAnzSchichten;
  std::string text1, text2;
  double extra = 0;
  RC rc = skl_HoleZusatzVorbereitungMP(k.cLs, '0', coats, &text1, &text2, &extra, param);
  if (rc != RC_OK) return rc;
  return skl_PunktVorbMP(param, other.time, other.text1, other.text2, 0, extra, text1, text2, 1, row);
}

}  // namespace

bool skl_PunktChA() { return Country("CH ") || Country("A  "); }

bool skl_PunktFlaechenArt(const t_SklLackKalk& k) {
  switch (g_pSklContext->fza) {
    case 5: case 7: case 8: case 10: case 11: case 14: case 30:
      return true;
    case 2:
      return k.sFzaKz == 1;
    default:
      return false;
  }
}

bool skl_PunktKunststoff(char eba) { return eba == '0' || eba == 'E' || eba == 'H'; }

bool skl_PunktNichtKalk(const t_SklLackKalk& k) { return k.cArt == '6' || k.sNichtKalk == 1; }

RC skl_HoleMaterialIndexOesterreich(double* index) {
  if (!index) return skl_LogErr(RC_PARAM, "skl_HoleMaterialIndexOesterreich", __LINE__);
  *index = 100;
  const t_SklContext& c = *g_pSklContext;
  std::string remark;
  if (c.listMode) {
    if (!c.tree) return RC_OK;
    for (const t_NdKVRRTab* n = c.tree->pHeads[GZ_KVRRKABE]; n; n = n->pNext) {
      const auto* r = static_cast<const t_KVRRKABE*>(n->pData);
      if (r && r->KABE_LNR == 68) {
        remark = r->KABE_BEM;
        break;
      }
    }
  } else {
    t_KVRRKABE r;
    (void)sql_KVRRKABE_Init(&r);
    std::memcpy(r.KABE_AZ, c.az, sizeof r.KABE_AZ - 1);
    r.KABE_LNR = 68;
    const RC rc = sql_KVRRKABE_Read(c.dbCase, &r);
    if (rc != RC_OK && rc != RC_NOROW) return rc;
    if (rc == RC_OK) remark = r.KABE_BEM;
  }
  remark = remark.substr(0, 19);
  if (remark.find_first_not_of(' ') == std::string::npos) return RC_OK;
  for (char& ch : remark)
    if (ch == c.set.decimalSign) ch = '.';
  *index = std::strtod(remark.c_str(), nullptr);
  return RC_OK;
}

RC skl_InitPunktParam(t_SklPunktParam* param) {
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!param || !g_pSklContext || (g_pSklContext->listMode && (!kafl || !kais)))
    return skl_LogErr(RC_PARAM, "skl_InitPunktParam", __LINE__);
  const t_SklContext& c = *g_pSklContext;
  const t_SklLack& lack = *skl_Lack();
  const char* suffix = skl_GetTBVarExt();
  *param = t_SklPunktParam();
  RC rc = skl_XlkoText(48, &param->szTextGr1);
  if (rc == RC_OK) rc = skl_XlkoText(49, &param->szTextGr2);
  if (rc == RC_OK) rc = skl_XlkoText(50, &param->szTextGr3);
  if (rc != RC_OK) return rc;
  if (skl_PunktChA() && c.kalkArt == 'P' && (lack.sAnzLackPos > lack.sAnzNichtKalk || lack.sAnzSpot > 0)) {
    const bool swiss = Country("CH ");
    double index = 100;
    if (swiss && kafl && kafl->KAFL_LACKINDEX_ind == 0)
      index = kafl->KAFL_LACKINDEX * 100;
    else if (!swiss)
      (void)skl_HoleMaterialIndexOesterreich(&index);
    param->dMatIndexProz = index;
    const std::string indexText = swiss ? std::to_string(static_cast<int>(index)) : Fixed("%.2f", index);
    if (kais && kais->KAIS_RESERVE_7_ind == 0 && kais->KAIS_RESERVE_7[0] != '\0')
      param->sEffektProz = static_cast<std::int16_t>(std::atoi(kais->KAIS_RESERVE_7));
    const std::string effect = std::to_string(param->sEffektProz);
    const struct {
      const char* name;
      std::string value;
      const char* suffix;
    } vars[] = {{"LM_ZINDEX_PROZ", indexText, ""},
                {"LM_ZINDEX_T", skl_LackMsg(95, {indexText}), ""},
                {"LM_ZINDEX_TP", skl_GetMsgText(96), ""},
                {"LM_EFFEKT_PROZ", effect, ""},
                {"LM_EFFEKT_T", skl_LackMsg(97, {effect, Fixed("%.1f", 0.0)}), suffix},
                {"LM_EFFEKT_TP", skl_GetMsgText(98), ""}};
    for (const auto& v : vars)
      if ((rc = Var(v.name, v.value, v.suffix)) != RC_OK) return rc;
  }
  if (kais && kais->KAIS_RESERVE_2_ind == 0 && c.kalkArt == 'P' && std::strlen(kais->KAIS_RESERVE_2) >= 4)
    param->cKaisKz = kais->KAIS_RESERVE_2[3];
  param->sProzProMp = 100;
  return RC_OK;
}

bool skl_HoleMpFaktor(const t_SklPunktParam* param, char ls, char eba, short zweiSchicht, double* factor) {
  if (!param || !factor || param->pDlpk.empty()) return false;
  const bool twoCoatRows = zweiSchicht == 1 && param->sAnzSchichten >= 3;
  for (const t_KVRRDLPK& r : twoCoatRows ? param->pDlpk2 : param->pDlpk) {
    if (r.DLPK_LS[0] != ls || std::strchr(r.DLPK_ET_BA_VEKT, eba) == nullptr || eba == '\0') continue;
    *factor = r.DLPK_PUNKT_KORR;
    if (twoCoatRows && param->sAnzSchichten == 4) *factor *= 1.5;
    return true;
  }
  return false;
}

RC skl_SummiereMatPunkte(t_SklPunktParam* param, double points, const t_SklLackKalk* element) {
  if (!param || param->pDlfp.empty() || !element) return skl_LogErr(RC_PARAM, "skl_SummiereMatPunkte", __LINE__);
  t_KVRRDLFP dlfp;
  const RC rc = skl_HoleDlfp(&dlfp, param, element->cEba, element->sZweiSchicht);
  if (rc != RC_OK) return rc;
  switch (element->cLs) {
    case '1':
      param->dMpGr1 += points;
      param->dMpPrGr1 += points * dlfp.DLFP_FKT_LS_1;
      break;
    case '2': case '3':
      param->dMpGr2 += points;
      param->dMpPrGr2 += points * (element->cLs == '2' ? dlfp.DLFP_FKT_LS_2 : dlfp.DLFP_FKT_LS_3);
      break;
    case '4': case '5':
      param->dMpGr3 += points;
      param->dMpPrGr3 += points * (element->cLs == '4' ? dlfp.DLFP_FKT_LS_4 : dlfp.DLFP_FKT_LS_5);
      break;
    default:
      break;
  }
  return RC_OK;
}

RC skl_HoleDvnFaktoren(t_SklDvnWerte* werte, char eba, char ls, const t_SklPunktParam* param, short zweiSchicht) {
  if (!werte || !param) return skl_LogErr(RC_PARAM, "skl_HoleDvnFaktoren", __LINE__);
  const std::int32_t db = g_pSklContext->dbRef;
  const char ebaText[2] = {eba, '\0'};
  bool found = false;
  t_KVRRDLEB eb;
  RC rc = skl_Select(db, tab_KVRRDLEB, "WHERE DLEB_ET_BAUART = %s", {skl_BindText(ebaText)}, &eb, [&]() -> RC {
    werte->cBaGruppe = eb.DLEB_ET_BA_GR[0];
    werte->dFktTrMat = eb.DLEB_FKT_TR_MAT;
    found = true;
    return RC_OK;
  });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_HoleDvnFaktoren", __LINE__);
  const std::int16_t coats = zweiSchicht == 1 ? 2 : param->sAnzSchichten;
  const char group[2] = {werte->cBaGruppe, '\0'};
  found = false;
  t_KVRRDLFL fl;
  rc = skl_Select(db, tab_KVRRDLFL, "WHERE DLFL_ANZ_SCHICH = %s AND DLFL_ET_BA_GR = %s",
                  {skl_BindShort(&coats), skl_BindText(group)}, &fl, [&]() -> RC {
                    const double f[5] = {fl.DLFL_FKT_LS_1, fl.DLFL_FKT_LS_2, fl.DLFL_FKT_LS_3, fl.DLFL_FKT_LS_4,
                                         fl.DLFL_FKT_LS_5};
                    if (ls >= '1' && ls <= '5') werte->dFktLs = f[ls - '1'];
                    found = true;
                    return RC_OK;
                  });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_HoleDvnFaktoren", __LINE__);
  if (skl_DblVgl(werte->dLackFlaeche, 0) != 1) return RC_OK;
  // The factor of the largest tabled area up to the paint area, else that
  // of the smallest area.
  found = false;
  t_KVRRDLFF ff;
  rc = skl_Select(db, tab_KVRRDLFF, "ORDER BY DLFF_FLAECHE DESC", {}, &ff, [&]() -> RC {
    if (!found && skl_DblVgl(ff.DLFF_FLAECHE, werte->dLackFlaeche) != 1) {
      werte->dFktFlaeche = ff.DLFF_FKT_FLAE;
      found = true;
    }
    return RC_OK;
  });
  if (rc != RC_OK || found) return skl_LogErr(rc, "skl_HoleDvnFaktoren", __LINE__);
  rc = skl_Select(db, tab_KVRRDLFF, "ORDER BY DLFF_FLAECHE ASC", {}, &ff, [&]() -> RC {
    if (!found) werte->dFktFlaeche = ff.DLFF_FKT_FLAE;
    found = true;
    return RC_OK;
  });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  return skl_LogErr(rc, "skl_HoleDvnFaktoren", __LINE__);
}

RC skl_InitDvnWerte(std::vector<t_SklDvnWerte>* werte, t_SklPunktParam* param, const t_SklLackListe& list,
                    std::int16_t count, t_KVRRKADK* row) {
  if (!werte || !param || !row || count < 0 || static_cast<std::size_t>(count) > list.size())
    return skl_LogErr(RC_PARAM, "skl_InitDvnWerte", __LINE__);
  const std::size_t n = static_cast<std::size_t>(count);
  const bool chA = skl_PunktChA();
  const t_SklLack& lack = *skl_Lack();
  std::int32_t parts = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (list[i] && !skl_PunktNichtKalk(*list[i]) && list[i]->cEba != '1') ++parts;
  RC rc = Akf(parts, &param->dAkf);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_InitDvnWerte", __LINE__);
  werte->assign(n, t_SklDvnWerte());
  std::vector<t_SklDvnWerte>& w = *werte;

  // Material points, the batch parents collecting their children's.
  for (std::size_t i = 0; i < n; ++i) {
    t_SklLackKalk* k = list[i];
    if (!k || skl_PunktNichtKalk(*k)) continue;
    w[i].sMatVorgabe = skl_DblVgl(k->dMatVorgabe, 0) != 0 && skl_DblVgl(k->dMatVorgabe, -1) != 0 ? 1 : 0;
    if (k->cPartie == 'V' && k->pLlpo) {
      if (skl_PunktFlaechenArt(*k)) {
        k->dFlaecheMass = 0;
      } else {
        k->pLlpo->LLPO_MAT_GA_L = 0;
        k->pLlpo->LLPO_LF = 0;
        k->pLlpo->LLPO_LF_ind = -1;
      }
    } else if (BatchChild(*k)) {
      const int p = Parent(list, *k);
      if (p < 0 || static_cast<std::size_t>(p) >= n || !k->pLlpo) continue;
      w[i].lMatPunkte = Points(*param, *k);
      t_SklDvnWerte& parent = w[static_cast<std::size_t>(p)];
      parent.lKindPunkte += w[i].lMatPunkte;
      if (parent.sVater != -1) w[static_cast<std::size_t>(parent.sVater)].lKindPunkte += w[i].lMatPunkte;
      if (parent.sMatVorgabe == 1) w[i].sVaterMatVorgabe = 1;
      if (w[i].sVater == -1) w[i].sVater = static_cast<std::int16_t>(p);
      if (parent.sErstesKind == -1) parent.sErstesKind = static_cast<std::int16_t>(i);
    } else if (k->pLlpo) {
      w[i].lMatPunkte = Points(*param, *k);
    }
  }

  // Areas, counts, group points and the largest preparations.
  t_Maximum plastic, other;
  for (std::size_t i = 0; i < n; ++i) {
    t_SklLackKalk* k = list[i];
    if (!k || skl_PunktNichtKalk(*k)) continue;
    const bool isPlastic = skl_PunktKunststoff(k->cEba);
    const bool isOther = k->cEba >= '1' && k->cEba <= '9';
    if (k->cPartie == 'V')
      ++param->sAnzPartie;
    else if (isPlastic)
      ++param->sAnzKunststoff;
    else if (isOther)
      ++param->sAnzNichtKunststoff;
    if (skl_PunktFlaechenArt(*k))
      w[i].dFlaeche = w[i].dLackFlaeche = k->dFlaecheMass;
    else if ((!chA || lack.sMpSatz == 1) && k->pLlpo)
      w[i].dFlaeche = k->pLlpo->LLPO_MAT_GA_L * 3.0;
    else if (chA && lack.sMpSatz != 1)
      w[i].dFlaeche = w[i].lMatPunkte * 3.0;
    if (k->pLlpo && k->pLlpo->LLPO_LF_ind == 0 && k->pLlpo->LLPO_LF > 0) w[i].dLackFlaeche = k->pLlpo->LLPO_LF;
    const char ls = BatchChild(*k) ? k->cBezugLs : k->cLs;
    if (w[i].sMatVorgabe == 0 && w[i].sVaterMatVorgabe == 0) {
      const int g = Group(ls, isPlastic);
      double* sums[4] = {nullptr, &param->dMpGr1, &param->dMpGr2, &param->dMpGr3};
      const std::string* texts[4] = {nullptr, &param->szTextGr1, &param->szTextGr2, &param->szTextGr3};
      if (g > 0) {
        *sums[g] += w[i].lMatPunkte * k->dLackAnteil;
        w[i].szGruppe = std::to_string(g);
        w[i].szGruppeText = texts[g]->substr(0, 40);
      }
    }
    if (lack.sMpVorbPauschal == 1 || k->lDvn <= 0 || k->sNichtKalk != 0) continue;
    const short coats = k->sZweiSchicht == 1 ? 2 : param->sAnzSchichten;
    t_Maximum found;
    found.element = static_cast<int>(i);
    t_Maximum& max = isPlastic ? plastic : other;
    const char eba = isPlastic ? (param->cKaisKz == 'J' ? 'E' : '0') : k->cEba;
    rc = skl_HoleVorbereitungMP(k->cLs, eba, coats, &found.text1, &found.text2, &found.time, param);
    if (rc != RC_OK) return rc;
    if (found.time - max.time >= 0.000001) max = found;
  }
  if ((rc = skl_GeruestVorbMP(param, row)) != RC_OK) return rc;
  if (param->sKeinePos == 1) return RC_OK;
  return Preparations(param, list, plastic, other, row);
}
