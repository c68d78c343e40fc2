#include "mainwindow/kxhpt_brutto.h"

#include <cmath>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"

namespace {

kxhpt_BatchBewertungFn g_bewertung = nullptr;
kxhpt_CaseDialogFn g_caseDialog = nullptr;

template <class T>
T* Row(t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree->nHeads > head ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

void Changed(t_NdKVRRKAKT* tree, std::uint16_t head) {
  if (tree->pHeads[head] != nullptr && tree->pHeads[head]->sState == GZ_STATE_CLEAN)
    tree->pHeads[head]->sState = GZ_STATE_NEW;
}

bool MarkedNet(const t_KVRRKAIB* state) { return state != nullptr && state->KAIB_KZ_WF_INI[0] == 'M'; }

}  // namespace

void kxhpt_WireBatchBewertung(kxhpt_BatchBewertungFn fn) { g_bewertung = fn; }

RC kxhpt_BatchBewertung(Window* parent, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu,
                        std::int32_t param2) {
  if (g_bewertung == nullptr) {
    static bool reported = false;
    return ut_NotWired("batch valuation of a case", &reported);
  }
  return g_bewertung(parent, az, tree, neu, param2);
}

void kxhpt_WireCaseDialog(kxhpt_CaseDialogFn fn) { g_caseDialog = fn; }

RC kxhpt_CaseDialog(Window* parent, std::int32_t mode, const std::string& az) {
  if (g_caseDialog == nullptr) {
    static bool reported = false;
    return ut_NotWired("case dialog", &reported);
  }
  return g_caseDialog(parent, mode, az);
}

RC kxhpt_BruttoUmstellungBaum(t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return RC_PARAM;
  t_KVRRKAIB* state = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  if (!MarkedNet(state)) return RC_OK;
  t_KVRRKAVE* prices = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  const t_KVRRKAFZ* vehicle = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  if (prices == nullptr || vehicle == nullptr) return RC_PARAM;
  std::string az = tree->pData != nullptr ? tree->pData->KAKT_AZ : "";
  az.erase(az.find_last_not_of(' ') + 1);
  const RC rc = kxhpt_BatchBewertung(nullptr, az, tree, 0, 0);
  if (rc != RC_OK) return rc;
  const double factor = 1.0 + vehicle->KAFZ_MWST_SATZ / 100.0;
  // A marked price that already equals the final valuation stays as it is.
  const bool keepMarked = state->KAIB_STATUS_KX == 1 && vehicle->KAFZ_VWE_END_LB_ind == 0 &&
                          std::trunc(Kxg_RundeBetragAktWaehrung(vehicle->KAFZ_VWE_END_LB, 2)) ==
                              std::trunc(prices->KAVE_AUSZEICH);
  // The record is packed: its doubles are read and written by value.
  auto gross = [factor](double net) { return Kxg_RundeBetragAktWaehrung(net * factor, 1); };
  if (prices->KAVE_VK_ind == 0) prices->KAVE_VK = gross(prices->KAVE_VK);
  if (prices->KAVE_EK_ind == 0) prices->KAVE_EK = gross(prices->KAVE_EK);
  if (prices->KAVE_AUSZEICH_ind == 0 && !keepMarked) prices->KAVE_AUSZEICH = gross(prices->KAVE_AUSZEICH);
  if (prices->KAVE_VK_WIEDER_ind == 0) prices->KAVE_VK_WIEDER = gross(prices->KAVE_VK_WIEDER);
  if (prices->KAVE_VK_MIN_ind == 0) prices->KAVE_VK_MIN = gross(prices->KAVE_VK_MIN);
  std::strcpy(state->KAIB_KZ_WF_INI, "J");
  Changed(tree, GZ_KVRRKAVE);
  Changed(tree, GZ_KVRRKAIB);
  return RC_OK;
}

RC kxhpt_BruttoUmstellungAz(Window* parent, const char* az) {
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKAIB state;
  (void)sql_KVRRKAIB_Init(&state);
  const std::string clause = "where KAIB_AZ = " + sql_Quote(az);
  rc = sql_KVRRKAIB_CRead(db, clause.c_str(), &state);
  (void)sql_KVRRKAIB_CRead(db, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (rc != RC_OK || !MarkedNet(&state)) return RC_OK;

  // Lock and keep: the case stays locked until it is saved.
  t_NdKVRRKAKT* tree = nullptr;
  rc = c_QEFNODE::LadeAzFuerKx(parent, az, &tree, 1, true, nullptr, 0, nullptr);
  if (tree == nullptr) return rc;  // not locked: nothing of ours to release
  if (rc == RC_OK) rc = kxhpt_BruttoUmstellungBaum(tree);
  if (rc == RC_OK) rc = c_QEFNODE::SpeichereAzFuerKx(tree);
  (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az);
  Kxg_FreeAz(tree, 0);
  return rc;
}
