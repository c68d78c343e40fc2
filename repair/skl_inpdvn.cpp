#include "repair/skl_inpdvn.h"

#include <cstring>

#include "casestore/gz_casetree.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadv.h"

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// The hint raised for a position whose repair code the reference data does
// not know.
constexpr std::int32_t kHintUnknownCode = 74;

}  // namespace

void skl_KzRsAufteilen(t_KVRRKADV* row) {
  if (!row || row->KADV_KZ_ARBA_ind == 0 || row->KADV_KZ_RS_ind != 0 || row->KADV_KZ_RS < 10) return;
  if (row->KADV_KZ_RS == 43 && row->KADV_RC[0] == 'I') return;
  row->KADV_KZ_ARBA = static_cast<std::int8_t>(row->KADV_KZ_RS / 10);
  row->KADV_KZ_ARBA_ind = 0;
  if (row->KADV_KZ_RS % 10 == 0) row->KADV_KZ_RS_ind = -1;
  else row->KADV_KZ_RS = static_cast<std::int8_t>(row->KADV_KZ_RS % 10);
}

RC skl_CopyDvn(std::vector<t_SklInpDvn>* positions, const t_KVRRKADV& row) {
  if (!positions) return RC_PARAM;
  if (positions->size() >= SKL_MAX_INPUT) return RC_SKL_POSFULL;
  t_SklInpDvn p;
  if (row.KADV_DVN_ind == 0) p.dvn = row.KADV_DVN;
  p.rc = row.KADV_RC[0];
  if (row.KADV_ET_PREIS_ind == 0) p.price = row.KADV_ET_PREIS;
  if (row.KADV_ARBZEIT_ind == 0) p.time = row.KADV_ARBZEIT;
  if (row.KADV_KZ_RS_ind == 0) p.workStep = row.KADV_KZ_RS;
  if (row.KADV_KZ_ARBA_ind == 0) p.workKind = row.KADV_KZ_ARBA;
  if (row.KADV_ME_ind == 0) p.quantity = row.KADV_ME;
  if (row.KADV_MULT_ind == 0) p.multiplier = row.KADV_MULT;
  if (row.KADV_ET_AB_PR_ind == 0) p.percent = row.KADV_ET_AB_PR;
  p.lnr = row.KADV_LNR_DVN;
  p.inputKind = row.KADV_KZ_EINGABE[0] ? row.KADV_KZ_EINGABE[0] : ' ';
  p.priceMark = row.KADV_KZ_PREIS_ind == 0 && row.KADV_KZ_PREIS[0] ? row.KADV_KZ_PREIS[0] : 'E';
  if (row.KADV_ZU_BES_DVN_ind == 0) p.text = Trimmed(row.KADV_ZU_BES_DVN);
  if (row.KADV_ET_AP_ind == 0) p.part = Trimmed(row.KADV_ET_AP);
  positions->push_back(p);
  return RC_OK;
}

RC skl_SelDvn(const t_NdKVRRKAKT* tree, std::vector<t_SklInpDvn>* positions) {
  if (!tree || !positions || !tree->pHeads[GZ_KVRRKAIS] || !tree->pHeads[GZ_KVRRKAIS]->pData)
    return skl_LogErr(RC_PARAM, "skl_SelDvn", __LINE__);
  positions->clear();
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKADV]; n && n->pData; n = n->pNext) {
    t_KVRRKADV row = *static_cast<const t_KVRRKADV*>(n->pData);
    skl_KzRsAufteilen(&row);
    // A repair code that the reference data does not know makes the order
    // invalid: the run stops instead of leaving the position out unseen.
    if (std::strcmp(skl_GetRCBenennung(row.KADV_RC[0]), " ") == 0) {
      (void)skl_InsertHinweisParam(kHintUnknownCode, 1, 0, 0, "%05d/%c", static_cast<int>(row.KADV_DVN),
                                   row.KADV_RC[0]);
      return skl_LogErr(RC_FAIL, "skl_SelDvn", __LINE__);
    }
    if (const RC rc = skl_CopyDvn(positions, row); rc != RC_OK) return skl_LogErr(rc, "skl_SelDvn", __LINE__);
  }
  if (positions->empty()) return skl_LogErr(RC_FAIL, "skl_SelDvn", __LINE__);
  return RC_OK;
}
