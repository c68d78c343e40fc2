#include "vehicle/kxiden01b_kfzsteuer.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrxsks.h"

namespace {

constexpr const char* kClassChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The newest row of the tax table for the kind and class: 0, 100 none, or
// the database result.
RC LeseSteuersatz(int kind, double taxClass, t_KVRRXSKS* row) {
  RC rc = ut_BusyEnter(0);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    char clause[128];
    std::snprintf(clause, sizeof clause, " where XSKS_FZA_MA = %d AND XSKS_STEU_EINT = %f ORDER BY XSKS_DATUM_AB DESC",
                  kind, taxClass);
    (void)sql_KVRRXSKS_Init(row);
    rc = sql_KVRRXSKS_CRead(cv2_lDbIdCd1, clause, row);
    (void)sql_KVRRXSKS_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    (void)sql_TaAbort(ta);
  }
  (void)ut_BusyLeave();
  return rc;
}

}  // namespace

double kxb_SteuerEinteilung(const std::string& code) {
  if (code.empty()) return 0;
  bool number = true;
  for (char c : code) number = number && std::isdigit(static_cast<unsigned char>(c)) != 0;
  if (number) return std::atoi(code.c_str());
  const char* at = std::strchr(kClassChars, std::toupper(static_cast<unsigned char>(code[0])));
  const int position = at != nullptr && *at != '\0' ? static_cast<int>(at - kClassChars) : 0;
  return -(36.0 * position + std::atoi(code.c_str()));
}

void kxb_KfzSteuerIntoAz(t_NdKVRRKAKT* tree) {
  if (std::strcmp(cv2_szKdbCountry, "D  ") != 0 || tree == nullptr) return;
  t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  if (kafh == nullptr) return;
  std::string bauart = kafh->KAFH_BAUART_ind == 0 ? kafh->KAFH_BAUART : "";
  while (!bauart.empty() && bauart.back() == ' ') bauart.pop_back();
  kafh->KAFH_STEU_SATZ_ind = -1;
  kafh->KAFH_STEU_BETR_ind = -1;
  kafh->KAFH_STEU_BENN_ind = -1;
  if (bauart.empty()) return;
  const std::string code = bauart.size() > 2 ? bauart.substr(bauart.size() - 2) : bauart;

  t_KVRRXSKS row;
  // A class without a row leaves the case without a tax: no rate of an
  // earlier body type stays behind.
  if (LeseSteuersatz(kafh->KAFH_FZA_MA_2, kxb_SteuerEinteilung(code), &row) != RC_OK) return;
  const bool diesel = kafh->KAFH_KA_KUERZEL_ind == 0 && kafh->KAFH_KA_KUERZEL[0] == 'D';
  const double rate = diesel ? row.XSKS_SATZ_2 : row.XSKS_SATZ_1;
  const std::int16_t rateInd = diesel ? row.XSKS_SATZ_2_ind : row.XSKS_SATZ_1_ind;
  kafh->KAFH_STEU_SATZ = rateInd == 0 ? rate : 0;
  kafh->KAFH_STEU_SATZ_ind = 0;
  if (kafh->KAFH_STEU_SATZ > 0) {
    double converted = kafh->KAFH_STEU_SATZ;
    if (Kxg_UmrechnenWaehrung(kafh->KAFH_STEU_SATZ, &converted, Kxg_GetCdUrsprWaehrung(nullptr),
                              Kxg_GetWaehrungModus()) == RC_OK) {
      kafh->KAFH_STEU_SATZ = converted;
    }
    if (kafh->KAFH_CCM_ind == 0) {
      kafh->KAFH_STEU_BETR = ((kafh->KAFH_CCM + 99) / 100) * kafh->KAFH_STEU_SATZ;
      kafh->KAFH_STEU_BETR_ind = 0;
    }
  }
  std::memcpy(kafh->KAFH_STEU_BENN, row.XSKS_BENN, sizeof kafh->KAFH_STEU_BENN);
  kafh->KAFH_STEU_BENN_ind = 0;
}
