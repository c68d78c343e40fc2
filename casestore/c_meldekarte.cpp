#include "casestore/c_meldekarte.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkrme.h"
#include "tables/kvrrkvhe.h"
#include "users/bv_ta.h"

namespace {

constexpr std::int16_t kPartnerSystem = 1;

Kxg_BatchBewertung g_batchValuation = nullptr;

// Locks KVRRKRME exclusively: up to four attempts; after a failed attempt
// the next waits until a second has passed since the first began.
RC LockKrme() {
  const auto start = std::chrono::steady_clock::now();
  RC rc = RC_FAIL;
  for (int attempt = 0; attempt < 4; ++attempt) {
    rc = sql_KVRRKRME_Lock(cv2_lDbIdDisk, 3);
    if (rc == RC_OK) break;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return rc;
}

void CopyCut(char* out, std::size_t size, const char* text) {
  if (!out || size == 0) return;
  std::snprintf(out, size, "%s", text);
}

void Info(Window* parent, std::uint16_t item) {
  (void)ui_ShowBox(parent, BoxKind::Info, BOX_OK, res_String(16403, 1), res_String(4400, item));
}

// Compares two numbers in the order of numbers: character, then digits.
int CompareNumbers(const char* a, const char* b) {
  if (a[0] != b[0]) return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
  const long x = a[0] ? std::atol(a + 1) : 0;
  const long y = b[0] ? std::atol(b + 1) : 0;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Reads the installation's only dealer row: 0, RC_NOROW when there is no
// row or more than one, or the read's failure.
RC OnlyDealer(t_KVRRKVHE* dealer) {
  (void)sql_KVRRKVHE_Init(dealer);
  RC rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, "ORDER BY KVHE_LNR", dealer);
  if (rc == RC_OK) {
    t_KVRRKVHE second;
    (void)sql_KVRRKVHE_Init(&second);
    const RC next = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, &second);
    if (next == RC_OK) rc = RC_NOROW;
    else if (next != RC_NOROW) rc = next;
  }
  (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc != RC_OK) (void)sql_KVRRKVHE_Init(dealer);
  return rc;
}

class TraceScope {
 public:
  explicit TraceScope(const char* name) : m_name(name) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", m_name);
  }
  RC Done(RC rc) const {
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "nRC = %d", static_cast<int>(rc));
      ut_TracePrintf(__FILE__, __LINE__, "%s Exit", m_name);
    }
    return rc;
  }

 private:
  const char* m_name;
};

bool IsPartnerPart(const t_NdKVRRTab* node) {
  const t_KVRRKAAN* row = gz_Row<t_KVRRKAAN>(node);
  return row && (std::strcmp(row->KAAN_ANW_KURZ, "MMG ") == 0 || std::strcmp(row->KAAN_ANW_KURZ, "MMB ") == 0 ||
                 std::strcmp(row->KAAN_ANW_KURZ, "MMA ") == 0);
}

// True when the case is registered for one of the partner parts.
bool HasPartnerPart(const t_NdKVRRKAKT* root) {
  for (const t_NdKVRRTab* n = root->pHeads[GZ_KVRRKAAN]; n; n = n->pNext)
    if (IsPartnerPart(n)) return true;
  return false;
}

// Removes the partner parts' registration rows from the tree.
void RemovePartnerParts(t_NdKVRRKAKT* root) {
  t_NdKVRRTab* cursor = root->pHeads[GZ_KVRRKAAN];
  while (cursor) {
    if (IsPartnerPart(cursor)) (void)gz_DelNode(&root->pHeads[GZ_KVRRKAAN], &cursor);
    else cursor = cursor->pNext;
  }
}

}  // namespace

RC c_Meldekarte::GetNeueNummer(Window* parent, const char* dealerNo, const char* caseNo, std::int16_t* ind,
                               char* number, std::size_t size, std::int32_t* taId) {
  const TraceScope trace("c_Meldekarte::GetNeueNummer");
  if (!ind || !number || size == 0) return trace.Done(RC_PARAM);
  if (*ind == 0) return trace.Done(RC_OK);

  bv_Ta ta(cv2_lDbIdDisk, 3, taId != nullptr);
  RC rc = ta.Started();
  if (rc == RC_OK) rc = LockKrme();
  if (rc != RC_OK) return trace.Done(rc);

  // The dealer's range. A dealer number without a row takes the range of
  // the installation's only dealer row; with several rows it has no range,
  // since each range belongs to its own dealer.
  t_KVRRKVHE dealer;
  (void)sql_KVRRKVHE_Init(&dealer);
  const std::string dealerClause = "WHERE KVHE_HAENDL_NR = " + sql_Quote(dealerNo ? dealerNo : "");
  rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, dealerClause.c_str(), &dealer);
  (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc == RC_NOROW) rc = OnlyDealer(&dealer);
  if (rc == RC_NOROW) {
    Info(parent, 85);
    Info(parent, 86);
    return trace.Done(RC_FAIL);
  }
  if (rc != RC_OK) return trace.Done(rc);
  const bool hasAb = dealer.KVHE_MELD_AB_ind == 0;
  const bool hasBis = dealer.KVHE_MELD_BIS_ind == 0;

  // The highest number recorded up to the range end, so that numbers of a
  // dealer with a higher range do not use this range up.
  std::string clause = "WHERE KRME_PSYS_SCHL = " + std::to_string(kPartnerSystem);
  if (hasBis) clause += " AND KRME_MELD <= " + sql_Quote(dealer.KVHE_MELD_BIS);
  clause += " ORDER BY KRME_MELD DESC";
  t_KVRRKRME highest;
  (void)sql_KVRRKRME_Init(&highest);
  rc = sql_KVRRKRME_CRead(cv2_lDbIdDisk, clause.c_str(), &highest);
  (void)sql_KVRRKRME_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  const bool first = rc == RC_NOROW;
  if (rc != RC_OK && !first) return trace.Done(rc);
  rc = RC_OK;

  std::string start;
  if (!first) {
    start = highest.KRME_MELD;
    if (hasAb && std::strcmp(start.c_str(), dealer.KVHE_MELD_AB) < 0) start = dealer.KVHE_MELD_AB;
  } else if (hasAb) {
    start = dealer.KVHE_MELD_AB;
  } else {
    Info(parent, 85);
    rc = RC_FAIL;
  }
  if (!hasBis) {
    Info(parent, 86);
    rc = RC_FAIL;
  }
  if (rc != RC_OK) return trace.Done(rc);

  t_KVRRKRME row;
  (void)sql_KVRRKRME_Init(&row);
  row.KRME_PSYS_SCHL = kPartnerSystem;
  CopyCut(row.KRME_AZ, sizeof row.KRME_AZ, caseNo ? caseNo : "");
  row.KRME_AZ_ind = caseNo ? 0 : -1;
  CopyCut(row.KRME_MELD, sizeof row.KRME_MELD, start.c_str());
  if (!first) {
    rc = NaechsteNummer(row.KRME_MELD, sizeof row.KRME_MELD, dealer.KVHE_MELD_BIS);
  } else if (CompareNumbers(row.KRME_MELD, dealer.KVHE_MELD_BIS) > 0) {
    rc = RC_FAIL;  // even the first number must lie in the range
  }
  if (rc == RC_OK) rc = sql_KVRRKRME_Insert(cv2_lDbIdDisk, &row);
  if (rc == RC_OK) rc = ta.Commit(nullptr);
  if (rc == RC_OK) {
    CopyCut(number, size, row.KRME_MELD);
    *ind = 0;
  }
  return trace.Done(rc);
}

RC c_Meldekarte::InsertKrme(Window*, const char* caseNo, const char* number, std::int32_t* taId) {
  const TraceScope trace("c_Meldekarte::InsertKrme");
  if (!number) return trace.Done(RC_PARAM);
  bv_Ta ta(cv2_lDbIdDisk, 3, taId != nullptr);
  RC rc = ta.Started();
  if (rc == RC_OK) rc = LockKrme();  // without the lock nothing is written
  if (rc != RC_OK) return trace.Done(rc);
  t_KVRRKRME row;
  (void)sql_KVRRKRME_Init(&row);
  row.KRME_PSYS_SCHL = kPartnerSystem;
  if (caseNo) {
    CopyCut(row.KRME_AZ, sizeof row.KRME_AZ, caseNo);
    row.KRME_AZ_ind = 0;
  }
  CopyCut(row.KRME_MELD, sizeof row.KRME_MELD, number);
  rc = sql_KVRRKRME_Insert(cv2_lDbIdDisk, &row);
  if (rc == RC_OK) rc = ta.Commit(nullptr);
  return trace.Done(rc);
}

RC c_Meldekarte::CheckNummer(const char* caseNo, const char* number, std::int32_t* taId) {
  const TraceScope trace("c_Meldekarte::CheckNummer");
  if (!number) return trace.Done(RC_PARAM);
  bv_Ta ta(cv2_lDbIdDisk, 3, taId != nullptr);
  RC rc = ta.Started();
  if (rc == RC_OK) rc = LockKrme();
  if (rc != RC_OK) return trace.Done(rc);
  t_KVRRKRME row;
  (void)sql_KVRRKRME_Init(&row);
  row.KRME_PSYS_SCHL = kPartnerSystem;
  CopyCut(row.KRME_MELD, sizeof row.KRME_MELD, number);
  rc = sql_KVRRKRME_Read(cv2_lDbIdDisk, &row);
  // The check changes nothing: an own transaction is aborted by the bracket.
  if (rc == RC_NOROW) return trace.Done(RC_OK);
  if (rc != RC_OK) return trace.Done(rc);  // unknown state: neither free nor foreign
  if (row.KRME_AZ_ind != 0) return trace.Done(RC_FAIL);
  if (!caseNo || Kxg_StrTrim(row.KRME_AZ) != caseNo) return trace.Done(RC_FAIL);
  return trace.Done(RC_CANCEL);
}

RC c_Meldekarte::NaechsteNummer(char* number, std::size_t size, const char* last) {
  if (!number || !last || number[0] == '\0') return RC_PARAM;
  char series = number[0];
  long n = std::atol(number + 1) + 1;
  if (n % 100000 == 0) {
    series = static_cast<char>(series + 1);
    n = 0;
  }
  char next[32];
  std::snprintf(next, sizeof next, "%c%05ld", series, n);
  if (CompareNumbers(next, last) > 0) return RC_FAIL;
  CopyCut(number, size, next);
  return RC_OK;
}

// ---- import hook ------------------------------------------------------------------------------------

void Kxg_SetBatchBewertung(Kxg_BatchBewertung valuation) { g_batchValuation = valuation; }

RC c_ImportNachbearbeitung::AzImportiertHdl(t_NdKVRRKAKT* root) {
  m_pRoot = root;
  if (!root || !root->pData) return RC_OK;
  (void)Kxg_AzWaehrungAnpassen(root);

  t_KVRRKAKT* akt = root->pData;
  t_KVRRKARP* karp = gz_Row<t_KVRRKARP>(root->pHeads[GZ_KVRRKARP]);
  const t_KVRRKAIB* kaib = gz_Row<t_KVRRKAIB>(root->pHeads[GZ_KVRRKAIB]);
  if (karp) {
    auto draw = [&] {
      karp->KARP_MELD_ind = -1;
      (void)c_Meldekarte::GetNeueNummer(nullptr, akt->KAKT_HAENDL_NR, akt->KAKT_AZ, &karp->KARP_MELD_ind,
                                        karp->KARP_MELD, 31, nullptr);
    };
    if (karp->KARP_MELD_ind == 0 && karp->KARP_MELD[0] != 'A') {
      const RC check = c_Meldekarte::CheckNummer(akt->KAKT_AZ, karp->KARP_MELD, nullptr);
      if (check == RC_OK) (void)c_Meldekarte::InsertKrme(nullptr, akt->KAKT_AZ, karp->KARP_MELD, nullptr);
      else if (check == RC_FAIL) draw();
    } else if (karp->KARP_MELD_ind != 0 && kaib && (kaib->KAIB_STATUS_KX == 2 || kaib->KAIB_STATUS_KX == 3)) {
      draw();
    }
  }

  if (HasPartnerPart(root)) {
    if (!g_batchValuation) {
      static bool reported = false;
      (void)ut_NotWired("c_ImportNachbearbeitung (Batch-Bewertung)", &reported);
    } else {
      const bool tyres = root->pHeads[GZ_KVRRKARE] != nullptr;
      if (g_batchValuation(root) == RC_OK) {
        RemovePartnerParts(root);
        t_DateTime now;
        sqlt_DtNow(now, DT_RANGE_YYMS);
        akt->KAKT_ZP_LAE = now;
        akt->KAKT_BENU_LAE = cv2_nCurrentUser;
        if (t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(root->pHeads[GZ_KVRRKAIB])) {
          ib->KAIB_ZP_LAE = now;
          ib->KAIB_BENU_LAE = cv2_nCurrentUser;
        }
        if (tyres) (void)g_batchValuation(root);
      }
    }
  }
  return RC_OK;
}
