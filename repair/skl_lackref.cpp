#include "repair/skl_lackref.h"

#include <cstring>
#include <functional>

#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkave.h"
#include "users/sb_basedb.h"

namespace {

bool Country(const t_SklContext& c, const char* code) { return std::strncmp(c.kalkLand, code, 3) == 0; }

bool ChA(const t_SklContext& c) { return Country(c, "CH ") || Country(c, "A  "); }

// Reads every row the clause selects into `target` (emptied first; emptied
// again on a failure). `after` adjusts each row as it is taken.
template <class Row>
RC ReadAll(tab_Module& module, const std::string& clause, const std::vector<t_HostVar>& in, std::vector<Row>* target,
           const std::function<void(Row&)>& after = nullptr) {
  target->clear();
  const t_SklContext* c = g_pSklContext;
  Row row;
  RC rc = skl_Select(c->dbRef, module, clause, in, &row, [&]() -> RC {
    if (after) after(row);
    target->push_back(row);
    return RC_OK;
  });
  if (rc != RC_OK) target->clear();
  return rc;
}

}  // namespace

RC skl_HoleDlarDaten() {
  t_SklLack* lack = skl_Lack();
  if (!lack) return skl_LogErr(RC_PARAM, "skl_HoleDlarDaten", __LINE__);
  return ReadAll<t_KVRRDLAR>(tab_KVRRDLAR, "ORDER BY DLAR_LA", {}, &lack->pDlar,
                             [](t_KVRRDLAR& r) { skl_CutTrSpace(r.DLAR_BENN); });
}

namespace {

RC ReadDatk(const char* clause, std::int16_t kinds, std::vector<t_KVRRDATK>* target) {
  const std::int16_t fza = g_pSklContext->fza;
  const std::int16_t k[3] = {2, 1, 4};
  std::vector<t_HostVar> in{skl_BindShort(&fza)};
  const std::int16_t five = 5;
  if (kinds == 3)
    for (const std::int16_t& v : k) in.push_back(skl_BindShort(&v));
  else
    in.push_back(skl_BindShort(&five));
  return ReadAll<t_KVRRDATK>(tab_KVRRDATK, clause, in, target,
                             [](t_KVRRDATK& r) { skl_CutTrSpace(r.DATK_TE_TEIL); });
}

}  // namespace

RC skl_HoleDatkDaten() {
  t_SklLack* lack = skl_Lack();
  if (!lack) return skl_LogErr(RC_PARAM, "skl_HoleDatkDaten", __LINE__);
  return ReadDatk("WHERE DATK_FZA = %s AND DATK_HST = 0 AND DATK_KZ_ART IN (%s, %s, %s) ORDER BY DATK_LNR", 3,
                  &lack->pDatk);
}

RC skl_HoleDatk_Art5Daten() {
  t_SklLack* lack = skl_Lack();
  if (!lack) return skl_LogErr(RC_PARAM, "skl_HoleDatk_Art5Daten", __LINE__);
  return ReadDatk("WHERE DATK_FZA = %s AND DATK_HST = 0 AND DATK_KZ_ART = %s ORDER BY DATK_LNR", 1, &lack->pDatk5);
}

RC skl_HoleDdaaDaten(const char* clause, const std::vector<t_HostVar>& in) {
  t_SklLack* lack = skl_Lack();
  if (!lack || !clause) return skl_LogErr(RC_PARAM, "skl_HoleDdaaDaten", __LINE__);
  return ReadAll<t_KVRRDDAA>(tab_KVRRDDAA, clause, in, &lack->pDdaa);
}

RC skl_HoleMsuc_A19Daten() {
  t_SklLack* lack = skl_Lack();
  if (!lack) return skl_LogErr(RC_PARAM, "skl_HoleMsuc_A19Daten", __LINE__);
  lack->pMsucA19.clear();
  const t_SklContext& c = *g_pSklContext;
  if (c.kalkArt != 'P') return RC_OK;
  const std::int16_t fza = c.fza, hst = c.hst;
  const std::int16_t ht = lack->cHtLackAlt == '1' && lack->sHtLack > 0 ? lack->sHtLack : c.ht;
  (void)ReadAll<t_KVRRMSUC>(tab_KVRRMSUC,
                            "WHERE MSUC_FZ_SCHL_A = 19 AND (MSUC_FZA = %s OR MSUC_FZA = 0)"
                            " AND (MSUC_HST = %s OR MSUC_HST = 0) AND (MSUC_HT = %s OR MSUC_HT = 0)"
                            " ORDER BY MSUC_FZA DESC, MSUC_HST DESC, MSUC_HT DESC, MSUC_KBA_HST_SC ASC, MSUC_FZ_CODE ASC",
                            {skl_BindShort(&fza), skl_BindShort(&hst), skl_BindShort(&ht)}, &lack->pMsucA19);
  return lack->pMsucA19.empty() ? RC_NOROW : RC_OK;
}

RC skl_WaehrEuDLFP(const char* from, const char* to, t_KVRRDLFP* row) {
  auto known = [](const char* k) { return k && (std::strcmp(k, "L") == 0 || std::strcmp(k, "E") == 0); };
  if (!from || !to || !row || (!known(from) && !known(to))) return skl_LogErr(RC_PARAM, "skl_WaehrEuDLFP", __LINE__);
  if (std::strcmp(from, to) == 0) return RC_OK;
  const t_SklLack* lack = skl_Lack();
  std::int32_t ta = lack ? lack->lTaId : -1;
  // The record is packed: each factor is converted through a copy.
  double v[5] = {row->DLFP_FKT_LS_1, row->DLFP_FKT_LS_2, row->DLFP_FKT_LS_3, row->DLFP_FKT_LS_4, row->DLFP_FKT_LS_5};
  const std::int16_t ind[5] = {row->DLFP_FKT_LS_1_ind, row->DLFP_FKT_LS_2_ind, row->DLFP_FKT_LS_3_ind,
                               row->DLFP_FKT_LS_4_ind, row->DLFP_FKT_LS_5_ind};
  for (int i = 0; i < 5; ++i) {
    if (ind[i] != 0) continue;
    double out = 0;
    const RC rc = IN_ConvertCurrency(v[i], &out, from, to, ta >= 0 ? &ta : nullptr);
    if (rc != RC_OK) return skl_LogErr(rc, "skl_WaehrEuDLFP", __LINE__);
    v[i] = out;
  }
  row->DLFP_FKT_LS_1 = v[0];
  row->DLFP_FKT_LS_2 = v[1];
  row->DLFP_FKT_LS_3 = v[2];
  row->DLFP_FKT_LS_4 = v[3];
  row->DLFP_FKT_LS_5 = v[4];
  return RC_OK;
}

namespace {

void SetAllFactors(t_KVRRDLFP* row, double value) {
  row->DLFP_FKT_LS_1 = row->DLFP_FKT_LS_2 = row->DLFP_FKT_LS_3 = row->DLFP_FKT_LS_4 = row->DLFP_FKT_LS_5 = value;
  row->DLFP_FKT_LS_1_ind = row->DLFP_FKT_LS_2_ind = row->DLFP_FKT_LS_3_ind = row->DLFP_FKT_LS_4_ind =
      row->DLFP_FKT_LS_5_ind = 0;
}

void ScaleSetFactors(t_KVRRDLFP* row, double factor) {
  if (row->DLFP_FKT_LS_1_ind == 0) row->DLFP_FKT_LS_1 = row->DLFP_FKT_LS_1 * factor;
  if (row->DLFP_FKT_LS_2_ind == 0) row->DLFP_FKT_LS_2 = row->DLFP_FKT_LS_2 * factor;
  if (row->DLFP_FKT_LS_3_ind == 0) row->DLFP_FKT_LS_3 = row->DLFP_FKT_LS_3 * factor;
  if (row->DLFP_FKT_LS_4_ind == 0) row->DLFP_FKT_LS_4 = row->DLFP_FKT_LS_4 * factor;
  if (row->DLFP_FKT_LS_5_ind == 0) row->DLFP_FKT_LS_5 = row->DLFP_FKT_LS_5 * factor;
}

RC ReadDlfp(std::int16_t coats, const std::string& paintKind, std::vector<t_KVRRDLFP>* target) {
  const std::string blanks = "  ";
  return ReadAll<t_KVRRDLFP>(tab_KVRRDLFP,
                             "WHERE DLFP_ANZ_SCHICH = %s AND (DLFP_LA = %s OR DLFP_LA = %s)"
                             " ORDER BY DLFP_ET_BAUART, DLFP_LA DESC",
                             {skl_BindShort(&coats), skl_BindText(paintKind.c_str()), skl_BindText(blanks.c_str())},
                             target);
}

}  // namespace

RC skl_HoleDlfpDaten(t_SklPunktParam* param) {
  t_SklLack* lack = skl_Lack();
  t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!param || !lack || !kafl || !kais) return skl_LogErr(RC_PARAM, "skl_HoleDlfpDaten", __LINE__);
  param->pDlfp.clear();
  param->pDlfp2.clear();
  const t_SklContext& c = *g_pSklContext;
  // The price per point the case was given is kept at the first pass, so
  // that every pass of the run applies the percent to the same price.
  if (!lack->bMatPunktGemerkt) {
    lack->bMatPunktGemerkt = true;
    lack->dMatPunktFall = kafl->KAFL_MAT_PUNKT;
    lack->sMatPunktFallInd = kafl->KAFL_MAT_PUNKT_ind;
  }
  kafl->KAFL_MAT_PUNKT = lack->dMatPunktFall;
  kafl->KAFL_MAT_PUNKT_ind = lack->sMatPunktFallInd;
  const t_KVRRKAVE* kave = skl_LackKave();
  if (kave && kave->KAVE_VV_ZINS_EF_ind == 0 && skl_DblVgl(kave->KAVE_VV_ZINS_EF, 0) == 1 &&
      kafl->KAFL_MAT_PUNKT_ind == 0)
    kafl->KAFL_MAT_PUNKT = kafl->KAFL_MAT_PUNKT * kave->KAVE_VV_ZINS_EF / 100.0;

  const bool tableFactors = ChA(c) && lack->sMpSatz != 1;
  const double perPoint = kafl->KAFL_MAT_PUNKT_ind == 0 ? kafl->KAFL_MAT_PUNKT : 0;
  const std::string euro(1, c.set.xlan.XLAN_KZ_EURO[0]);
  const std::string currency(1, kais->KAIS_KZ_WAE[0]);
  RC rc = ReadDlfp(param->sAnzSchichten, c.paintKind, &param->pDlfp);
  for (std::size_t i = 0; rc == RC_OK && i < param->pDlfp.size(); ++i) {
    if (tableFactors)
      rc = skl_WaehrEuDLFP(euro.c_str(), currency.c_str(), &param->pDlfp[i]);
    else
      SetAllFactors(&param->pDlfp[i], perPoint);
  }
  if (rc != RC_OK) return rc;
  if (!ChA(c) || param->sAnzSchichten < 3 || lack->sZweiSchichtDa != 1) return RC_OK;
  rc = ReadDlfp(2, c.paintKind, &param->pDlfp2);
  for (std::size_t i = 0; rc == RC_OK && i < param->pDlfp2.size(); ++i) {
    rc = skl_WaehrEuDLFP(euro.c_str(), currency.c_str(), &param->pDlfp2[i]);
    if (rc == RC_OK && param->sAnzSchichten == 4) ScaleSetFactors(&param->pDlfp2[i], 1.5);
  }
  return rc;
}

RC skl_HoleDlvzDaten(t_SklPunktParam* param) {
  if (!param || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_HoleDlvzDaten", __LINE__);
  return ReadAll<t_KVRRDLVZ>(tab_KVRRDLVZ, "ORDER BY DLVZ_KZ_ART", {}, &param->pDlvz);
}

RC skl_HoleDlpkDaten(t_SklPunktParam* param) {
  if (!param || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_HoleDlpkDaten", __LINE__);
  param->pDlpk2.clear();
  const std::int16_t coats = param->sAnzSchichten, two = 2;
  RC rc = ReadAll<t_KVRRDLPK>(tab_KVRRDLPK, "WHERE DLPK_ANZ_SCHICH = %s", {skl_BindShort(&coats)}, &param->pDlpk);
  if (rc == RC_OK && param->pDlpk.empty()) rc = RC_NOROW;
  if (rc != RC_OK || coats <= 2) return rc;
  rc = ReadAll<t_KVRRDLPK>(tab_KVRRDLPK, "WHERE DLPK_ANZ_SCHICH = %s", {skl_BindShort(&two)}, &param->pDlpk2);
  return rc == RC_OK && param->pDlpk2.empty() ? RC_NOROW : rc;
}

RC skl_HoleDlvdDaten(t_SklPunktParam* param) {
  if (!param || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_HoleDlvdDaten", __LINE__);
  const std::int16_t fza = g_pSklContext->fza, coats = param->sAnzSchichten;
  RC rc = ReadAll<t_KVRRDLVD>(tab_KVRRDLVD, "WHERE DLVD_FZA = %s AND DLVD_ANZ_SCHICH = %s",
                              {skl_BindShort(&fza), skl_BindShort(&coats)}, &param->pDlvd);
  return rc == RC_OK && param->pDlvd.empty() ? RC_NOROW : rc;
}

RC skl_HoleDlpdDaten(t_SklPunktParam* param, const t_SklLackListe& list) {
  if (!param || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_HoleDlpdDaten", __LINE__);
  param->pDlpd.clear();
  std::vector<std::int32_t> parents;
  for (const t_SklLackKalk* k : list)
    if (k && k->cPartie == 'V' && k->cArt != '6') parents.push_back(k->lDvn);
  if (parents.empty()) return RC_OK;
  const std::int16_t fza = g_pSklContext->fza;
  std::vector<t_HostVar> in{skl_BindShort(&fza)};
  for (const std::int32_t& dvn : parents) in.push_back(skl_BindInt(&dvn));
  RC rc = ReadAll<t_KVRRDLPD>(tab_KVRRDLPD,
                              std::string("WHERE DLPD_FZA = %s AND ") + skl_InList("DLPD_DVN", parents.size()), in,
                              &param->pDlpd, [](t_KVRRDLPD& r) {
                                if (r.DLPD_TE_ind != 0) r.DLPD_TE[0] = '\0';
                                skl_CutTrSpace(r.DLPD_TE);
                              });
  if (rc != RC_OK) return rc;
  for (t_SklLackKalk* k : list) {
    if (!k || k->cPartie != 'V') continue;
    for (const t_KVRRDLPD& r : param->pDlpd)
      if (r.DLPD_DVN == k->lDvn) {
        k->pszText = r.DLPD_TE;
        break;
      }
  }
  return param->pDlpd.empty() ? RC_NOROW : RC_OK;
}
