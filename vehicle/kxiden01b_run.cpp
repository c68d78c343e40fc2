#include "vehicle/kxiden01b_run.h"

#include <cstdio>
#include <cstring>

#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "vehicle/az_seams.h"
#include "vehicle/kxiden01_util.h"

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

double Kxg_CorrectedSaleValue(const t_KVRRKAFZ& kafz) {
  return Kxg_RundeBetragAktWaehrung(kafz.KAFZ_GRUNDWERT + kafz.KAFZ_RWE_SERIE, 3) +
         Kxg_RundeBetragAktWaehrung(kafz.KAFZ_AB_KM_BE_D, 1) + Kxg_RundeBetragAktWaehrung(kafz.KAFZ_EZL_BE_D, 1) +
         Kxg_RundeBetragAktWaehrung(kafz.KAFZ_AB_KM_BE_B, 1) + Kxg_RundeBetragAktWaehrung(kafz.KAFZ_EZL_BE_B, 1);
}

RC kxb_KorrekturFaktor(t_NdKVRRKAKT* tree) {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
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
  Date date;
  return kx_ParseDate(text.Std(), &date) ? date : Date();
}

std::string kxb_DatumZeitText(const t_DateTime& stamp) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", sqlt_DtGet(stamp, DT_DD), sqlt_DtGet(stamp, DT_MO),
                sqlt_DtGet(stamp, DT_YY), sqlt_DtGet(stamp, DT_HH), sqlt_DtGet(stamp, DT_MI));
  return text;
}
