#include "vehicle/c_gemsqlreader.h"

#include <memory>
#include <new>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"

namespace {
constexpr const char* kSource = "fzauswsq";
}

c_GemSQLReaderBase::c_GemSQLReaderBase(bool ownTransaction, std::string statement, bool fromCustomer)
    : m_ownTransaction(ownTransaction), m_statement(std::move(statement)), m_fromCustomer(fromCustomer) {}

RC c_GemSQLReaderBase::Run(const std::function<RC(c_SQL_Basis&)>& keepRow,
                           const std::function<std::size_t()>& count) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_DataReader::get Entry");
  std::int32_t ta = -1;
  RC rc = RC_OK;
  if (m_ownTransaction) {
    rc = sql_UseDb(m_fromCustomer ? cv2_lDbIdDisk : cv2_lDbIdCd1);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  }
  if (rc == RC_OK) {
    std::unique_ptr<c_SQL_Basis> cursor;
    if (m_fromCustomer) cursor = std::make_unique<c_SQL_DBLocal>(0);
    else cursor = std::make_unique<c_SQL_DBCdRom>(0);
    if (ut_Trace(16)) ut_TracePrintf(kSource, __LINE__, "c_DataReader::doGet SQL=%s", m_statement.c_str());
    rc = cursor->CRead(m_statement.c_str(), 0);
    while (rc == RC_OK) {
      try {
        rc = keepRow(*cursor);
      } catch (const std::bad_alloc&) {
        rc = RC_NOMEM;  // a row that cannot be kept ends the reading, reported
      }
      if (rc != RC_OK) {
        (void)cursor->CRead(nullptr, 1);
        break;
      }
      rc = cursor->CRead(nullptr, 0);
    }
    if (rc == RC_NOROW && count() > 0) rc = RC_OK;
  }
  if (ta >= 0) (void)sql_TaAbort(ta);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_DataReader::get RC=%d Exit", static_cast<int>(rc));
  return rc;
}
