#include "repair/skl_punktzeit.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlel.h"

namespace {

// The first formula row of the coats, paint level and group. *found false
// without a row. 0 or the read's result.
RC FormelZeile(std::int16_t coats, char ls, char group, t_KVRRDLEL* out, bool* found) {
  *found = false;
  // The level and group letters are reference data: bound, with the LIKE
  // wildcards of the data matching themselves.
  const std::string lsPattern = std::string("%") + (ls == '%' || ls == '_' || ls == '!' ? "!" : "") + ls + "%";
  const std::string grPattern =
      std::string("%") + (group == '%' || group == '_' || group == '!' ? "!" : "") + group + "%";
  t_KVRRDLEL row;
  return skl_Select(g_pSklContext->dbRef, tab_KVRRDLEL,
                    "WHERE DLEL_ANZ_SCHICH = %s AND DLEL_LS_LI LIKE %s ESCAPE '!' AND DLEL_ET_BA_GR LIKE %s ESCAPE '!'",
                    {skl_BindShort(&coats), skl_BindText(lsPattern.c_str()), skl_BindText(grPattern.c_str())}, &row,
                    [&]() -> RC {
                      if (*found) return RC_OK;
                      *out = row;
                      *found = true;
                      return RC_OK;
                    });
}

}  // namespace

RC skl_ArbeitszeitKalkulator(double area, const t_KVRRDLEL& row, double* time) {
  if (!time || skl_DblVgl(area, 0) == 0) return skl_LogErr(RC_PARAM, "skl_ArbeitszeitKalkulator", __LINE__);
  std::string formula(row.DLEL_FORMEL_AW_ind == 0 ? row.DLEL_FORMEL_AW : "");
  formula = formula.substr(0, 100) + ';';
  for (char& ch : formula)
    if (ch == ',') ch = '.';
  std::string number;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char ch = formula[i];
    if (ch == '(' || ch == '/') continue;
    if (ch == 'F' && i + 1 < formula.size() && formula[i + 1] == '*') {
      ++i;
      number.clear();
      continue;
    }
    if (ch != '+' && ch != ')' && ch != ';') {
      number += ch;
      continue;
    }
    const double value = number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
    number.clear();
    if (!std::isfinite(value) || skl_DblVgl(value, 0) != 1) {
      *time = 0;
      return skl_LogErr(RC_FAIL, "skl_ArbeitszeitKalkulator", __LINE__);
    }
    if (skl_DblVgl(*time, 0) == 0)
      *time = value * area;
    else if (ch != ';')
      *time += value;
    else
      *time /= value;
  }
  if (!std::isfinite(*time)) {
    *time = 0;
    return skl_LogErr(RC_FAIL, "skl_ArbeitszeitKalkulator", __LINE__);
  }
  return RC_OK;
}

RC skl_HoleArbszeitVonFormel(t_SklDvnWerte* werte, char ls, const t_SklPunktParam* param, short zweiSchicht) {
  if (!werte || !param) return skl_LogErr(RC_PARAM, "skl_HoleArbszeitVonFormel", __LINE__);
  werte->dBasisZeit = 0;
  const std::int16_t coats = param->sAnzSchichten < 2 ? param->sAnzSchichten : 2;
  t_KVRRDLEL row;
  bool found = false;
  RC rc = FormelZeile(coats, ls, werte->cBaGruppe, &row, &found);
  if (rc != RC_OK) return rc;
  if (!found) return RC_NOROW;
  if (row.DLEL_FORMEL_AW_ind != 0) return RC_OK;
  double time = 0;
  rc = skl_ArbeitszeitKalkulator(werte->dLackFlaeche, row, &time);
  if (rc == RC_OK) {
    time = ut_Round(time, 1);
    if (zweiSchicht == 1 && param->sAnzSchichten == 4) time = ut_Round(time * 1.5, 1);
    werte->dBasisZeit = time;
  }
  if (zweiSchicht == 1 || rc != RC_OK || param->sAnzSchichten < 3) return rc;
  // Three and four coats: the one-coat time of paint level 1 on top, half
  // of it for three coats.
  rc = FormelZeile(1, '1', werte->cBaGruppe, &row, &found);
  if (rc != RC_OK) return rc;
  if (!found) return RC_NOROW;
  if (row.DLEL_FORMEL_AW_ind != 0) return RC_OK;
  double extra = 0;
  rc = skl_ArbeitszeitKalkulator(werte->dLackFlaeche, row, &extra);
  if (rc != RC_OK) return rc;
  extra = ut_Round(extra, 1);
  if (param->sAnzSchichten == 3) extra = ut_Round(extra * 50 / 100, 1);
  werte->dBasisZeit += extra;
  return RC_OK;
}
