#include "repair/skl_nebenkosten.h"

#include <cstring>

#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrxlko.h"

namespace {

}  // namespace

RC skl_XlkoText(std::int16_t number, std::string* text) {
  if (!g_pSklContext || !text) return skl_LogErr(RC_PARAM, "skl_XlkoText", __LINE__);
  text->clear();
  bool found = false;
  t_KVRRXLKO row;
  RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &row,
                     [&]() -> RC {
                       if (row.XLKO_TEXT_1_ind != 0) return RC_OK;
                       *text = row.XLKO_TEXT_1;
                       while (!text->empty() && text->back() == ' ') text->pop_back();
                       found = true;
                       return RC_OK;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  return skl_LogErr(rc, "skl_XlkoText", __LINE__);
}

RC skl_Nebenkosten(double* sum) {
  t_SklContext* c = g_pSklContext;
  if (!c || !sum) return skl_LogErr(RC_PARAM, "skl_Nebenkosten", __LINE__);
  *sum = 0;
  const auto* kafe = c->tree ? gz_Row<t_KVRRKAFE>(c->tree->pHeads[GZ_KVRRKAFE]) : nullptr;
  const bool austria = std::strncmp(c->kalkLand, "A  ", 3) == 0;
  const struct {
    char run;
    double value;
    std::int16_t ind;
    bool outsideAustriaOnly;
    std::int16_t textNumber, codeNumber;
  } lines[] = {
      {'N', kafe ? kafe->KAFE_MIETE_RWI : 0, kafe ? kafe->KAFE_MIETE_RWI_ind : std::int16_t(-1), false, 54, 53},
      {'N', kafe ? kafe->KAFE_BESCH_RWI : 0, kafe ? kafe->KAFE_BESCH_RWI_ind : std::int16_t(-1), false, 54, 55},
      {'N', kafe ? kafe->KAFE_BESCH_ET : 0, kafe ? kafe->KAFE_BESCH_ET_ind : std::int16_t(-1), true, 56, 55},
      {'O', kafe ? kafe->KAFE_BESCH_ROH : 0, kafe ? kafe->KAFE_BESCH_ROH_ind : std::int16_t(-1), true, 57, 55},
  };
  RC rc = RC_OK;
  for (const auto& l : lines) {
    if (l.run != c->runKind || l.ind != 0 || l.value == 0 || (l.outsideAustriaOnly && austria)) continue;
    std::string text, code;
    if ((rc = skl_XlkoText(l.textNumber, &text)) != RC_OK || (rc = skl_XlkoText(l.codeNumber, &code)) != RC_OK)
      return rc;
    const double amount = ut_Round(l.value, 2);
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    std::memcpy(row.KADK_AZ, c->az, sizeof row.KADK_AZ - 1);
    row.KADK_KZ_TYP = static_cast<std::int8_t>(c->runKind == 'O' ? 2 : c->runKind == 'G' ? 3 : 1);
    row.KADK_BLOCK = 25;
    skl_PutText(row.KADK_FELD_3, row.KADK_FELD_3_ind, code);
    skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, skl_FormatNumber(amount, 2, true));
    skl_PutText(row.KADK_FELD_10, row.KADK_FELD_10_ind, "*");
    if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "SP", 30, SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9, &row,
                                       0)) != RC_OK)
      return rc;
    *sum += amount;
    ++c->resultLines;
  }
  *sum = ut_Round(*sum, 2);
  const char* suffix = skl_GetTBVarExt();
  const std::string total = skl_FormatNumber(*sum, 2, true);
  return skl_InsertTbVarInKadk("NEB_SUM_GES", total.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}
