#include "repair/skl_land.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrxlko.h"

namespace {

const struct {
  const char* country;
  t_SklCountryFormat format;
} kFormats[] = {
    {"D  ", {',', '.'}}, {"A  ", {',', '.'}}, {"I  ", {',', '.'}}, {"F  ", {',', ' '}},
    {"CH ", {'.', '\''}}, {"GB ", {'.', ','}}, {"PL ", {',', ' '}}, {"NL ", {',', '.'}},
};

// The value of country constant `number` truncated to a whole number; 100
// when the constant has no value or no row.
RC Constant(std::int32_t db, std::int16_t number, std::int32_t* value) {
  t_KVRRXLKO row;
  bool found = false;
  const RC rc = skl_Select(db, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &row, [&]() -> RC {
    if (row.XLKO_WERT_ind == 0) {
      *value = static_cast<std::int32_t>(row.XLKO_WERT);
      found = true;
    }
    return RC_OK;
  });
  if (rc != RC_OK) return rc;
  return found ? RC_OK : RC_NOROW;
}

void CutCopy(char* text) { skl_CutTrSpace(text); }

}  // namespace

t_SklCountryFormat skl_CountryFormat(const char* country) {
  if (country)
    for (const auto& f : kFormats)
      if (std::strncmp(f.country, country, 3) == 0) return f.format;
  return kFormats[0].format;
}

RC skl_LandFormate(const char* az, const t_NdKVRRKAKT* tree) {
  t_SklContext* c = g_pSklContext;
  if (!c || !az || !*az) return skl_LogErr(RC_PARAM, "skl_LandFormate", __LINE__);
  const auto* kais = tree ? gz_Row<t_KVRRKAIS>(tree->pHeads[GZ_KVRRKAIS]) : nullptr;
  if (!kais) return skl_LogErr(RC_PARAM, "skl_LandFormate", __LINE__);
  c->set.kais = *kais;
  t_KVRRXLAN xlan;
  bool found = false;
  const std::string country(c->refLkz, 3);
  RC rc = skl_Select(c->dbRef, tab_KVRRXLAN, "WHERE XLAN_LKZ = %s", {skl_BindText(country.c_str())}, &xlan,
                     [&]() -> RC {
                       c->set.xlan = xlan;
                       found = true;
                       return RC_OK;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_LandFormate", __LINE__);
  CutCopy(c->set.xlan.XLAN_TE_NUR);
  CutCopy(c->set.xlan.XLAN_TE_KEIN);
  CutCopy(c->set.xlan.XLAN_TE_NINU);
  CutCopy(c->set.xlan.XLAN_ZTE_NINU);
  CutCopy(c->set.xlan.XLAN_KZ_WAEHR);
  c->set.euro = c->set.xlan.XLAN_KZ_EURO[0];
  const char wae = kais->KAIS_KZ_WAE[0];
  c->set.currency = wae == 'L' ? skl_GetMsgText(85).substr(0, 4) : wae == 'E' ? "EUR" : "";
  while (!c->set.currency.empty() && c->set.currency.back() == ' ') c->set.currency.pop_back();
  const t_SklCountryFormat format = skl_CountryFormat(c->progLkz);
  c->set.decimalSign = format.decimalSign;
  c->set.thousandsSign = format.thousandsSign;
  const bool noCents = (std::strncmp(c->kalkLand, "I  ", 3) == 0 || std::strncmp(c->kalkLand, "H  ", 3) == 0) &&
                       wae == 'L';
  if (noCents) {
    c->set.minDecimals = 0;
    c->set.maxDecimals = 1;
    c->set.amountFormat = "%1.0f";
    c->set.zeroText.assign(1, '0');
  } else {
    c->set.minDecimals = 2;
    c->set.maxDecimals = 4;
    c->set.amountFormat = "%0.2f";
    c->set.zeroText = skl_FormatNumber(0, 2, false);
  }
  std::int32_t lowest = 0, length = 0;
  if ((rc = Constant(c->dbRef, 25, &lowest)) != RC_OK) return skl_LogErr(rc, "skl_LandFormate", __LINE__);
  if ((rc = Constant(c->dbRef, 88, &length)) != RC_OK) return skl_LogErr(rc, "skl_LandFormate", __LINE__);
  c->avLowest = lowest;
  c->avLength = length;
  return RC_OK;
}

RC skl_ProgrammInfoInTba() {
  char version[32];
  std::snprintf(version, sizeof version, "%0.2f", ProgInfo.nVersion / 100.0);
  const std::string build = std::to_string(ProgInfo.nBuild);
  struct {
    const char* name;
    const char* value;
  } vars[] = {{"PROG_VERSION", version}, {"BUILD_NR", build.c_str()}, {"APOS2", " "}};
  for (const auto& v : vars)
    if (const RC rc = skl_InsertTbVarInKadk(v.name, v.value, SKL_VALUE_GIVEN, "", 99); rc != RC_OK) return rc;
  return RC_OK;
}
