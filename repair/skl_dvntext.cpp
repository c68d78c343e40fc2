#include "repair/skl_dvntext.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "repair/skl_logik.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddvn.h"
#include "tables/kvrrdtab.h"
#include "tables/kvrrhhhf.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrxlko.h"

namespace {

std::string Trim(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::int32_t RefDb() { return cv2_lDbIdCd1; }

// A numbered constant; *found false when the table has none.
RC Constant(std::int16_t number, t_KVRRXLKO* row, bool* found) {
  *found = false;
  return skl_Select(RefDb(), tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, row, [&]() -> RC {
    *found = true;
    return RC_NOROW;
  });
}

// The constants' answer: 0 with *found, RC_NOROW when a constant the rule
// needs is incomplete, or the read's result; *decided false when the make
// list of constant 91 does not name the make (the main type decides).
RC ByConstants(std::int8_t fza, std::int16_t hst, std::int16_t makeList, std::int16_t* found, bool* decided) {
  *decided = true;
  t_KVRRXLKO row;
  bool there = false;
  if (fza == 7 || fza == 8) {
    for (std::int16_t number : {139, 140, 141}) {
      if (const RC rc = Constant(number, &row, &there); rc != RC_OK) return rc;
      if (!there || row.XLKO_WERT_ind != 0 || row.XLKO_WERT_MIN_ind != 0) return RC_NOROW;
    }
    *found = 1;
    return RC_OK;
  }
  const bool make750 = hst == 750 && fza == 4;
  if (const RC rc = Constant(make750 ? 45 : 91, &row, &there); rc != RC_OK) return rc;
  if (!there || row.XLKO_WERT_ind != 0 || row.XLKO_TEXT_1_ind != 0 || row.XLKO_TEXT_2_ind != 0) return RC_NOROW;
  if (make750) {
    *found = 1;
    return RC_OK;
  }
  const char* list = std::strstr(row.XLKO_TEXT_2, ":::");
  char make[8];
  std::snprintf(make, sizeof make, "%03d", static_cast<int>(hst));
  if (list && std::strstr(list + 3, make)) {
    *found = makeList == 0 ? 1 : 0;
    return RC_OK;
  }
  *decided = false;
  return RC_OK;
}

}  // namespace

RC skl_TypheftDvnText(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int32_t dvn, std::string* text) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_TypheftDvnText");
  if (!text) return skl_LogErr(RC_PARAM, "skl_TypheftDvnText", __LINE__);
  text->clear();
  const std::int16_t kind = fza;
  t_KVRRDTAB row;
  const RC rc = skl_Select(RefDb(), tab_KVRRDTAB,
                           "WHERE DTAB_FZA = %s AND DTAB_HST = %s AND DTAB_HT = %s AND (DTAB_DVN_RE = %s OR DTAB_DVN_LI = %s)"
                           " ORDER BY DTAB_BGR ASC, DTAB_POS ASC",
                           {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&ht), skl_BindInt(&dvn),
                            skl_BindInt(&dvn)},
                           &row, [&]() -> RC {
                             *text = Trim(row.DTAB_TH_DVN_BEN);
                             return RC_NOROW;
                           });
  skl_TraceExit(__FILE__, __LINE__, "skl_TypheftDvnText", rc);
  return rc;
}

RC skl_DDvnText(std::int8_t fza, std::int32_t dvn, std::string* text) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_DDvnText");
  if (!text) return skl_LogErr(RC_PARAM, "skl_DDvnText", __LINE__);
  text->clear();
  const std::int16_t kind = fza;
  t_KVRRDDVN row;
  const RC rc = skl_Select(RefDb(), tab_KVRRDDVN, "WHERE DDVN_FZA = %s AND DDVN_DVN = %s",
                           {skl_BindShort(&kind), skl_BindInt(&dvn)}, &row, [&]() -> RC {
                             *text = Trim(row.DDVN_BENN);
                             return RC_NOROW;
                           });
  skl_TraceExit(__FILE__, __LINE__, "skl_DDvnText", rc);
  return rc;
}

RC skl_AlVorbereitungDa(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t makeList, std::int16_t* found) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_AlVorbereitungDa");
  if (!found) return skl_LogErr(RC_PARAM, "skl_AlVorbereitungDa", __LINE__);
  *found = 0;
  bool decided = false;
  RC rc = ByConstants(fza, hst, makeList, found, &decided);
  if (rc == RC_OK && !decided) {
    const std::int16_t kind = fza;
    t_KVRRHHHF make;
    bool alternative = false;
    rc = skl_Select(RefDb(), tab_KVRRHHHF, "WHERE HHHF_FZA = %s AND HHHF_HST = %s",
                    {skl_BindShort(&kind), skl_BindShort(&hst)}, &make, [&]() -> RC {
                      // Bit 16 of the make's flags (sub-type numbering counts from 1).
                      alternative = skl_BitGesetzt(&make.HHHF_KZ_FREI, 17);
                      return RC_NOROW;
                    });
    t_KVRRHTHT row;
    if (rc == RC_OK)
      rc = skl_Select(RefDb(), tab_KVRRHTHT,
                      std::string("WHERE HTHT_FZA = %s AND HTHT_HST = %s AND HTHT_HT = %s ORDER BY ") +
                          (alternative ? "HTHT_AW_VOR_ALG" : "HTHT_AW_VOR_AL") + " DESC",
                      {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&ht)}, &row, [&]() -> RC {
                        const std::int16_t timeInd = alternative ? row.HTHT_AW_VOR_ALG_ind : row.HTHT_AW_VOR_AL_ind;
                        if (timeInd != 0 || row.HTHT_AP_VOR_AL_ind != 0 || row.HTHT_MERK_ind != 0) return RC_OK;
                        *found = 1;
                        return RC_NOROW;
                      });
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_AlVorbereitungDa", rc);
  return rc;
}
