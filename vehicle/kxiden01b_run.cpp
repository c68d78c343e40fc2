#include "vehicle/kxiden01b_run.h"

#include <cstdio>
#include <cstring>

#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "vehicle/az_seams.h"
#include "vehicle/kxiden01b_rows.h"

namespace {

std::vector<kxb_Schritt> g_letzterLauf;

constexpr std::int16_t kMinFactor = 70;
constexpr std::int16_t kMaxFactor = 130;

}  // namespace

kxb_Lauf::kxb_Lauf(const c_DLG_KXIDEN01*) { g_letzterLauf.clear(); }

void kxb_Lauf::Step(const char* name, const std::function<RC()>& step) {
  if (m_rc != RC_OK) return;
  m_rc = step();
  g_letzterLauf.push_back(kxb_Schritt{name, m_rc});
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Bewertungslauf: %s RC=%d", name, static_cast<int>(m_rc));
}

const std::vector<kxb_Schritt>& kxb_LetzterLauf() { return g_letzterLauf; }

RC kxb_KorrekturFaktor(t_NdKVRRKAKT* tree) {
  t_KVRRKAFZ* kafz = kxb_Kafz(tree);
  const t_KVRRKAFH* kafh = kxb_Kafh(tree);
  if (kafz == nullptr || kafh == nullptr) return RC_FAIL;
  std::int16_t factor = 100;
  const RC rc = az_CallKorrFaktoren(kafh, &factor);
  if (rc != RC_OK) return rc;
  if (factor < kMinFactor) factor = kMinFactor;
  if (factor > kMaxFactor) factor = kMaxFactor;
  kafz->KAFZ_KOR_FAK = factor;
  std::strcpy(kafz->KAFZ_KZ_KOR_F_M, "A");
  return RC_OK;
}

Date kxb_Datum(const String& text) {
  unsigned day = 0, month = 0, year = 0;
  char end = 0;
  if (std::sscanf(text.GetStr(), "%2u.%2u.%4u%c", &day, &month, &year, &end) != 3) return Date();
  const Date date(static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(year));
  return date.IsValid() ? date : Date();
}

std::string kxb_DatumZeitText(const t_DateTime& stamp) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", sqlt_DtGet(stamp, DT_DD), sqlt_DtGet(stamp, DT_MO),
                sqlt_DtGet(stamp, DT_YY), sqlt_DtGet(stamp, DT_HH), sqlt_DtGet(stamp, DT_MI));
  return text;
}
