#include "valuation/kx_buchung.h"

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/c_meldekarte.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_sql.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "valuation/c_aztreestack.h"
#include "valuation/kxver_daten.h"

namespace {

std::int8_t Status(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  return ib != nullptr ? ib->KAIB_STATUS_KX : 0;
}

// Draws the registration-card number of a case that enters stock without
// one, in the booking's transaction. A dealer without a number range (or
// with its range used up) books without a number, as the booking allows;
// a database failure fails the booking.
RC DrawNumber(t_NdKVRRKAKT* work, std::int32_t* ta) {
  t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(work->pHeads[GZ_KVRRKARP]);
  if (rp == nullptr || rp->KARP_MELD_ind == 0) return RC_OK;
  const RC rc = c_Meldekarte::GetNeueNummer(nullptr, work->pData->KAKT_HAENDL_NR, work->pData->KAKT_AZ,
                                            &rp->KARP_MELD_ind, rp->KARP_MELD, sizeof rp->KARP_MELD, ta);
  if (rc == RC_FAIL) {
    rp->KARP_MELD_ind = -1;
    return RC_OK;
  }
  return rc;
}

// Stores the booked copy with its number in one transaction.
RC Store(t_NdKVRRKAKT* work, bool drawNumber) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  if (drawNumber) rc = DrawNumber(work, &ta);
  if (rc == RC_OK) rc = c_QEFNODE::SpeichereAzFuerKx(work, &ta);
  if (rc == RC_OK) {
    rc = sql_TaCommit(ta, nullptr);
    if (rc != RC_OK && sqlc_GetStatus()->taId == ta) (void)sql_TaAbort(ta);
  } else {
    (void)sql_TaAbort(ta);
  }
  return rc;
}

}  // namespace

RC Kx_BucheAz(t_NdKVRRKAKT* tree, Kx_BuchungFn booking, void* context) {
  if (tree == nullptr || booking == nullptr) return RC_PARAM;
  c_QEFNODE original(tree);
  c_QEFNODE copy;
  copy = original;
  // The copy is freed on every way out; on success it holds the caller's
  // former content by then.
  struct Free {
    c_QEFNODE& holder;
    ~Free() {
      if (holder.GetTree() != nullptr) holder.Release();
    }
  } free{copy};
  t_NdKVRRKAKT* work = copy.GetTree();
  if (work == nullptr || copy.GetResult() != RC_OK) return RC_NOMEM;

  const std::int8_t before = Status(work);
  RC rc = booking(work, context);
  const std::int8_t after = Status(work);
  // Into stock from pre-stock, or back into stock from a sale: the case
  // needs its registration-card number.
  const bool drawNumber = after == 2 && before != 2;
  if (rc == RC_OK) rc = Store(work, drawNumber);
  if (rc != RC_OK) return rc;

  // Landed: the caller's tree becomes the booked copy (an exchange of the
  // two trees' contents, which cannot fail half-way).
  Kx_AzInhaltTauschen(tree, work);
  if (const std::int16_t event = Kx_BuchungsEreignis(before, after); event != 0) {
    (void)Kx_CheckAndSetReportstat(tree, event);
  }
  return RC_OK;
}

RC Kx_BucheAzNr(const char* caseNo, Kx_BuchungFn booking, void* context) {
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = c_QEFNODE::LadeAzFuerKx(nullptr, caseNo, &tree, 1, false, nullptr, 0, nullptr);
  if (tree == nullptr) return rc;
  if (rc == RC_OK) rc = Kx_BucheAz(tree, booking, context);
  (void)sql_AZUnlock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, caseNo);
  Kxg_FreeAz(tree, 0);
  return rc;
}
