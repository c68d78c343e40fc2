#include "repair/skl_hagel.h"

#include <string>
#include <vector>

#include "base/sb_sql.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkfte.h"

namespace {

constexpr std::int16_t kHailKind = 15;

// A token in the program's number form (decimal comma or point).
double Value(std::string token) {
  std::string plain;
  for (char c : token)
    if (c != ' ') plain += c == ',' ? '.' : c;
  return skl_TextValue(plain.c_str());
}

}  // namespace

void skl_ParseHageldaten(const char* text, t_SklHagel* rates) {
  *rates = t_SklHagel();
  if (!text) return;
  std::vector<double> t;
  std::string token;
  for (const char* p = text;; ++p) {
    if (*p == '|' || *p == '\0') {
      t.push_back(Value(token));
      token.clear();
      if (*p == '\0') break;
    } else {
      token += *p;
    }
  }
  t.resize(87, 0.0);
  // The second and third tokens are RUEST3 and RUEST2, in that order.
  const int generalAt[6] = {0, 2, 1, 3, 4, 5};
  for (int i = 0; i < 6; ++i) rates->general[i] = t[static_cast<std::size_t>(generalAt[i])];
  for (int c = 0; c < 3; ++c) {
    rates->size[c][0][0] = rates->size[c][0][1] = t[static_cast<std::size_t>(6 + c)];
    for (int row = 1; row <= 13; ++row) {
      const std::size_t dents = static_cast<std::size_t>(2 * row + 7 + 26 * c);
      rates->size[c][row][0] = t[dents];
      rates->size[c][row][1] = t[dents + 1];
    }
  }
}

RC leseHageldaten(std::int32_t db, t_SklHagel* rates, bool ownTa) {
  if (!rates) return RC_PARAM;
  *rates = t_SklHagel();
  std::int32_t ta = -1;
  if (ownTa) {
    const RC rc = sql_TaStartLevel(&ta, 1);
    if (rc != RC_OK) return rc;
  }
  std::string text;
  bool found = false;
  t_KVRRKFTE row;
  const std::int16_t kind = kHailKind, user = 0;
  RC rc = skl_Select(db, tab_KVRRKFTE, "WHERE KFTE_TEXT_ART = %s AND KFTE_ANW_KURZ = %s AND KFTE_BENU = %s",
                     {skl_BindShort(&kind), skl_BindText("FI  "), skl_BindShort(&user)}, &row, [&]() -> RC {
                       found = true;
                       if (row.KFTE_TE_ind == 0) text = row.KFTE_TE;
                       return RC_OK;
                     });
  if (ownTa) (void)sql_TaAbort(ta);
  if (rc != RC_OK) return rc;
  if (!found || text.find_first_not_of(' ') == std::string::npos) return RC_SKL_NOHAIL;
  skl_ParseHageldaten(text.c_str(), rates);
  return RC_OK;
}

RC skl_LeseEigenHageldaten(std::int32_t db, t_SklHagel* rates) {
  const RC rc = leseHageldaten(db, rates, false);
  if (rc == RC_SKL_NOHAIL) return RC_OK;
  return skl_LogErr(rc, "skl_LeseEigenHageldaten", __LINE__);
}
