#include "casestore/c_koralist.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/c_tascope.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafh.h"
#include "users/bv_ta.h"

c_KORAList::~c_KORAList() { FreeRows(); }

void c_KORAList::FreeRows() {
  while (m_rows.Count() > 0) ut_RemoveMallocBlock(m_rows.Remove(0u));
}

RC c_KORAList::SetAz(const t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  return Load();
}

RC c_KORAList::Load() {
  c_TaScope scope(-1, 1);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_KORAList::Load Entry");
  FreeRows();
  RC rc = RC_OK;
  const t_KVRRKAFH* fh = m_pTree ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (fh) {
    const std::string clause = " where KORA_FZA in (0," + std::to_string(fh->KAFH_FZA) + ") and KORA_HST in (0," +
                               std::to_string(fh->KAFH_HST) + ")";
    t_KVRRKORA row;
    (void)sql_KVRRKORA_Init(&row);
    for (rc = sql_KVRRKORA_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
         rc = sql_KVRRKORA_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      void* copy = ut_AddMallocBlock(sizeof row, __FILE__, __LINE__);
      if (!copy) {
        (void)sql_KVRRKORA_CRead(cv2_lDbIdDisk, nullptr, nullptr);
        rc = RC_NOMEM;
        break;
      }
      std::memcpy(copy, &row, sizeof row);
      m_rows.Insert(copy);
      (void)sql_KVRRKORA_Init(&row);
    }
    rc = rc == RC_NOROW ? RC_OK : rc == RC_NOMEM ? RC_NOMEM : RC_RULESREAD;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_KORAList::Load Exit");
  return rc;
}

const t_KVRRKORA* c_KORAList::First() { return static_cast<const t_KVRRKORA*>(m_rows.First()); }
const t_KVRRKORA* c_KORAList::Next() { return static_cast<const t_KVRRKORA*>(m_rows.Next()); }

c_KoalOptionen& c_KoalOptionen::Load(bool ownTransaction) {
  bv_Ta ta(cv2_lDbIdDisk, 1, !ownTransaction);
  m_nRead = ta.Started();
  if (m_nRead != RC_OK) return *this;
  (void)sql_KVRRKOAL_Init(&m_row);
  m_row.KOAL_LNR = 1;
  m_nRead = sql_KVRRKOAL_Read(cv2_lDbIdDisk, &m_row);
  return *this;
}
