#include "valuation/kxver01_listen.h"

#include <string>

#include "base/cv2_globals.h"
#include "tables/kvrrkbfi.h"
#include "tables/kvrrrfhn.h"

c_KVRRRFHN_List::c_KVRRRFHN_List(std::int16_t partnerSystem) : c_KeyText_Text(3, 30, 0), m_nPsys(partnerSystem) {
  (void)Load(true);
}

RC c_KVRRRFHN_List::SqlRead() {
  // The clause holds a number of the program, no outside text.
  const std::string clause = "where RFHN_PSYS_SCHL = " + std::to_string(m_nPsys) + " order by RFHN_HEREINA";
  t_KVRRRFHN row;
  (void)sql_KVRRRFHN_Init(&row);
  RC rc = sql_KVRRRFHN_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
  while (rc == RC_OK) {
    (void)Add(row.RFHN_HEREINA, row.RFHN_BENN, nullptr);
    (void)sql_KVRRRFHN_Init(&row);
    rc = sql_KVRRRFHN_CRead(cv2_lDbIdCd1, nullptr, &row);
  }
  return rc;
}

c_KVRRKBFI_List::c_KVRRKBFI_List() : c_KeyText_Text(200, 200, 0) { (void)Load(true); }

RC c_KVRRKBFI_List::SqlRead() {
  t_KVRRKBFI row;
  (void)sql_KVRRKBFI_Init(&row);
  RC rc = sql_KVRRKBFI_CRead(cv2_lDbIdDisk, "order by KBFI_FILIALE", &row);
  while (rc == RC_OK) {
    (void)Add(row.KBFI_FILIALE, row.KBFI_FILIALE, nullptr);
    (void)sql_KVRRKBFI_Init(&row);
    rc = sql_KVRRKBFI_CRead(cv2_lDbIdDisk, nullptr, &row);
  }
  return rc;
}
