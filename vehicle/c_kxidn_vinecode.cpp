#include "vehicle/c_kxidn_vinecode.h"

#include <cstdio>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "vehicle/az_seams.h"
#include "casestore/c_hbm.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"
#include "users/bv_ta.h"

std::string c_kxidn_VINECode::FootnoteQuery(const t_FootnoteModel& m, bool usageMOnly) {
  const char* usage = usageMOnly ? "MSFN_FN_VERWEND = 'M'" : "MSFN_FN_VERWEND<> ' '";
  char direct[1024];
  std::snprintf(direct, sizeof direct,
                "%sSELECT 'direkt', MSFN_FN,MSFN_AV,MSFN_FN_VERWEND,MSFN_KZ_PREIS,MSFN_TE,MSFN_PREIS_ANG FROM "
                "KVRRMSFN,KVRRMDUF WHERE MDUF_FZA_MA=%d AND   MDUF_HST=%d AND   MDUF_HT_MA=%d AND   "
                "MDUF_UT_REF_TX=%d AND   MDUF_BJ=%d AND   MDUF_FZA_MA=MSFN_FZA_MA AND   MDUF_HST=MSFN_HST AND   "
                "MDUF_FN=MSFN_FN AND   MSFN_AV is not null AND   MSFN_FN_GRUPPE <> '*' AND   %s UNION ",
                usageMOnly ? " " : "", m.kind, m.make, m.mainType, m.subType, m.buildYear, usage);
  char group[1536];
  std::snprintf(group, sizeof group,
                "%sSELECT '\xFC" "ber Gruppe', fn.MSFN_FN,fn.MSFN_AV,fn.MSFN_FN_VERWEND,fn.MSFN_KZ_PREIS,fn.MSFN_TE,"
                "fn.MSFN_PREIS_ANG FROM KVRRMSFN fn,  KVRRMSFN fng,  KVRRMDUF mdg,  KVRRMSFG WHERE "
                "mdg.MDUF_FZA_MA=%d AND   mdg.MDUF_HST=%d AND   mdg.MDUF_HT_MA=%d AND   mdg.MDUF_UT_REF_TX=%d AND   "
                "mdg.MDUF_BJ=%d AND   mdg.MDUF_FZA_MA=fng.MSFN_FZA_MA AND   mdg.MDUF_HST=fng.MSFN_HST AND   "
                "mdg.MDUF_FN=fng.MSFN_FN AND   fng.MSFN_FN_GRUPPE = '*' AND   fng.MSFN_FZA_MA=MSFG_FZA_MA AND   "
                "fng.MSFN_HST=MSFG_HST AND   fng.MSFN_FN=MSFG_FN_GRP AND   fn.MSFN_FZA_MA=fng.MSFN_FZA_MA AND   "
                "fn.MSFN_HST=fng.MSFN_HST AND   fn.MSFN_FN=MSFG_FN_ENTH AND   fn.MSFN_AV is not null AND   "
                "fn.MSFN_FN_GRUPPE <> '*' AND   fn.%s",
                usageMOnly ? "" : " ", m.kind, m.make, m.mainType, m.subType, m.buildYear, usage);
  // The group part names the footnote and model tables under aliases: the
  // month switch rewrites it with the aliases named.
  return c_HBM::PrepareQry(direct, true) +
         c_HBM::PrepareQryExt(group, {"fn.MSFX", "fng.MSFX", "mdg.MDUY", "MSFY"});
}

RC c_kxidn_VINECode::CheckFussnoten(t_NdKVRRKAKT* tree, const t_FootnoteModel& model) {
  m_footnotes.clear();
  const std::string query = FootnoteQuery(model, false);
  {
    bv_Ta ta(cv2_lDbIdCd1, 1, false);
    RC rc = ta.Started();
    if (rc != RC_OK) return rc;
    c_SQL_DBCdRom cursor(0);
    for (rc = cursor.CRead(query.c_str(), 0); rc == RC_OK; rc = cursor.CRead(nullptr, 0)) {
      char label[20] = {};
      std::int16_t number = 0;
      std::int32_t code = 0;
      char usage[2] = {};
      (void)cursor.GetString(-1, label, sizeof label);
      (void)cursor.GetShort(-1, &number);
      (void)cursor.GetLong(-1, &code);
      (void)cursor.GetString(-1, usage, sizeof usage);
      m_footnotes.push_back(t_Footnote{code, usage[0]});
    }
    (void)cursor.CRead(nullptr, 1);
    if (rc != RC_NOROW) {
      m_footnotes.clear();
      return rc;
    }
  }
  if (tree == nullptr) return RC_OK;
  for (const t_Footnote& footnote : m_footnotes) {
    if (footnote.usage != 'M') continue;
    for (t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
      if (gz_Row<t_KVRRKAAV>(node)->KAAV_AV != footnote.code) continue;
      (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKAAV], node);
      break;
    }
  }
  return RC_OK;
}

RC c_kxidn_VINECode::SaveVINData(const char* az, std::int32_t* taId) {
  std::int32_t own = -1;
  RC rc = RC_OK;
  if (taId == nullptr) {
    rc = sql_UseDb(cv2_lDbIdDisk);
    if (rc == RC_OK) rc = sql_TaStartLevel(&own, 3);
    if (rc != RC_OK) return rc;
  }
  rc = az_CallStoreVinAnswer(az, m_bChanged != 0);
  rc = rc_NoRowIsOk(rc);  // no answer and nothing changed: nothing to store
  if (taId == nullptr) {
    if (rc == RC_OK) {
      rc = sql_TaCommit(own, nullptr);
      if (rc != RC_OK && sqlc_GetStatus()->taId == own) (void)sql_TaAbort(own);
    } else {
      (void)sql_TaAbort(own);
    }
  }
  if (rc == RC_OK) m_bChanged = 0;
  return rc;
}
