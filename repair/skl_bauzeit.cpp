#include "repair/skl_bauzeit.h"

#include <cstring>
#include <string>

#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_kadk.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_select.h"
#include "repair/skl_selfa.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrkais.h"

namespace {

// Build period of a vehicle without one: the open upper end.
constexpr std::int16_t kOpenPeriod = 9999;

// A currency code: "E" euro, "L" the local currency; 0 for another text.
char Code(const char* text) {
  if (!text || !text[0] || text[1] != '\0') return 0;
  return text[0] == 'E' || text[0] == 'L' ? text[0] : 0;
}

}  // namespace

RC skl_WaehrEuHTUT(const char* from, const char* to, t_KVRRHTUT* row) {
  const char source = Code(from), target = Code(to);
  if (!row || !source || !target || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_WaehrEuHTUT", __LINE__);
  if (source == target) return RC_OK;
  const double factor = g_pSklContext->set.xlan.XLAN_FKT_EURO;
  if (factor <= 0) return skl_LogErr(RC_ZEROFACTOR, "skl_WaehrEuHTUT", __LINE__);
  // Members of the packed row record are read and written by value.
  const auto convert = [&](double value) { return source == 'E' ? value * factor : value / factor; };
  if (row->HTUT_SWOO_1_ind == 0) row->HTUT_SWOO_1 = convert(row->HTUT_SWOO_1);
  if (row->HTUT_SWOO_2_ind == 0) row->HTUT_SWOO_2 = convert(row->HTUT_SWOO_2);
  if (row->HTUT_SWMO_1_ind == 0) row->HTUT_SWMO_1 = convert(row->HTUT_SWMO_1);
  if (row->HTUT_SWMO_2_ind == 0) row->HTUT_SWMO_2 = convert(row->HTUT_SWMO_2);
  return RC_OK;
}

RC skl_SelBz(const t_SklInpFa* fa) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_SelBz");
  t_SklContext* c = g_pSklContext;
  const auto* kais = c && c->tree ? gz_Row<t_KVRRKAIS>(c->tree->pHeads[GZ_KVRRKAIS]) : nullptr;
  if (!fa || !kais) return skl_LogErr(RC_PARAM, "skl_SelBz", __LINE__);
  t_KVRRHTUT row;
  bool found = false;
  const std::int16_t kind = fa->fza;
  RC rc = skl_Select(c->dbRef, tab_KVRRHTUT, "WHERE HTUT_FZA = %s AND HTUT_HST = %s AND HTUT_HT = %s AND HTUT_UT = %s",
                     {skl_BindShort(&kind), skl_BindShort(&fa->hst), skl_BindShort(&fa->ht), skl_BindShort(&fa->ut)},
                     &row, [&]() -> RC {
                       found = true;
                       return RC_NOROW;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  // The reference data's currency follows the country's euro mark.
  const char reference[2] = {c->set.euro == 'J' ? 'E' : 'L', '\0'};
  const char wanted[2] = {kais->KAIS_KZ_WAE[0], '\0'};
  if (rc == RC_OK) rc = skl_WaehrEuHTUT(reference, wanted, &row);
  const struct {
    std::int32_t dvn;
    char rc;
    double low, high;
    std::int16_t lowInd, highInd;
  } sets[] = {{row.HTUT_OPTI_DVN_1, row.HTUT_OPTI_RC_1[0], row.HTUT_SWOO_1, row.HTUT_SWMO_1, row.HTUT_SWOO_1_ind,
               row.HTUT_SWMO_1_ind},
              {row.HTUT_OPTI_DVN_2, row.HTUT_OPTI_RC_2[0], row.HTUT_SWOO_2, row.HTUT_SWMO_2, row.HTUT_SWOO_2_ind,
               row.HTUT_SWMO_2_ind}};
  for (int i = 0; rc == RC_OK && i < 2; ++i) {
    t_SklOpti& o = c->opti[i];
    o = t_SklOpti{};
    if (sets[i].dvn <= 0) continue;
    if (sets[i].lowInd != 0 || sets[i].highInd != 0) {
      rc = RC_SKL_NOTHRESHOLD;
      break;
    }
    o = t_SklOpti{sets[i].dvn, sets[i].rc, sets[i].low, sets[i].high};
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_SelBz", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_SelBz", __LINE__);
}

RC skl_MkBauzeit(t_SklInpFa* fa) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_MkBauzeit");
  if (!fa) return skl_LogErr(RC_PARAM, "skl_MkBauzeit", __LINE__);
  RC rc = skl_SelBz(fa);
  if (rc != RC_OK) return rc;
  std::string text;
  if (fa->buildPeriodGiven) {
    (void)skl_InsertHinweisParam(4, 1, 0, 0, "%d", static_cast<int>(fa->buildPeriod));
    // The message's number placeholder takes the build period; the text is
    // not used as a format of its own.
    text = skl_GetMsgText(65);
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(fa->buildPeriod));
  } else {
    text = skl_GetMsgText(66);
    fa->buildPeriod = kOpenPeriod;
    (void)skl_InsertHinweisParam(5, 1, 0, 0, "%s", "");
  }
  rc = skl_InsertTbVarInKadk("AP_BAUZEIT", text.c_str(), SKL_VALUE_GIVEN, "", 99);
  skl_TraceExit(__FILE__, __LINE__, "skl_MkBauzeit", rc);
  return rc;
}

const char* skl_GenDvnRegel(char rc) {
  switch (rc) {
    case 'E': return "ZIPRKD";
    case 'V': return "P";
    case 'Z': return "PD";
    case 'M': return "L";
    case 'T': return "P";
    case '/': return "EKRI";
    default: return "";
  }
}

RC skl_FilterDvn(std::vector<t_SklInpDvn>* positions) {
  if (!positions) return skl_LogErr(RC_PARAM, "skl_FilterDvn", __LINE__);
  std::vector<t_SklInpDvn>& p = *positions;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (!p[i].active || p[i].dvn == 0) continue;
    const char* rule = skl_GenDvnRegel(p[i].rc);
    if (!*rule) continue;
    // From the entry on, while the entries name the same position.
    for (std::size_t j = i; j < p.size() && p[j].dvn == p[i].dvn; ++j) {
      if (!p[j].active || !p[j].rc || !std::strchr(rule, p[j].rc)) continue;
      p[j].active = 0;
      (void)skl_InsertHinweisParam(10, 1, 0, 1, "%05d/%s ", static_cast<int>(p[j].dvn),
                                   skl_GetRCBenennung(p[j].rc));
    }
  }
  return RC_OK;
}
