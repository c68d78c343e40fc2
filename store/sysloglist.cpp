#include "store/sysloglist.h"

#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkvsl.h"

namespace {

// The value with another range: units the new range lacks are dropped, new
// units are 0.
t_DateTime WithRange(const t_DateTime& value, std::uint32_t range) {
  t_DateTime out;
  sqlt_DtInit(out, range);
  for (int unit = DT_MS; unit <= DT_YY; ++unit) sqlt_DtSet(out, unit, sqlt_DtGet(value, unit));
  return out;
}

}  // namespace

SysLogList::SysLogList(std::int16_t station, const t_DateTime* from, const t_DateTime* to, const char* application,
                       std::int16_t satzart, std::int16_t user, const char* az)
    : m_nStation(station), m_nSatzart(satzart), m_sApplication(application), m_nUser(user), m_sAz(az) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SysLogList::(ctor) Entry");
  SetFrom(from);
  SetTo(to);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SysLogList::(ctor) Exit");
}

SysLogList::~SysLogList() = default;

void SysLogList::AddPart(const std::string& part) {
  m_sCondition += m_bFirstCondition != 0 ? " WHERE " : " AND ";
  m_sCondition += String(part);
  m_bFirstCondition = 0;
}

void SysLogList::BuildCondition() {
  m_sCondition = String();
  m_bFirstCondition = 1;
  if (m_nStation >= 0) AddPart(" KVSL_STATION = " + std::to_string(m_nStation));
  if (m_bFrom != 0) {
    m_from = WithRange(m_from, DT_RANGE_YYDD);
    AddPart(" KVSL_ZP_ERST >= DATETIME[YY:DD](" + sqlt_DtToText(m_from) + ")");
  }
  if (m_bTo != 0) {
    m_to = WithRange(m_to, DT_RANGE_YYMS);
    AddPart(" KVSL_ZP_ERST < DATETIME[YY:MS](" + sqlt_DtToText(m_to) + ")");
  }
  // Application and case number are values: quoted, never pasted raw.
  if (!m_sApplication.IsEmpty()) AddPart(" KVSL_ANW_KURZ = " + sql_Quote(m_sApplication.View()));
  if (m_nSatzart >= 0) AddPart(" KVSL_ANW_ART = " + std::to_string(m_nSatzart));
  if (m_nUser >= 0) AddPart(" KVSL_BENU = " + std::to_string(m_nUser));
  if (!m_sAz.IsEmpty()) AddPart(" KVSL_AZ = " + sql_Quote(m_sAz.View()));
  m_sCondition += " order by KVSL_ZP_ERST desc";
}

void SysLogList::LoadData() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SysLogList::LoadData Entry");
  m_entries.clear();
  t_KVRRKVSL r;
  (void)sql_KVRRKVSL_Init(&r);
  BuildCondition();
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) == RC_OK && sql_TaStartLevel(&ta, 1) == RC_OK) {
    RC rc = sql_KVRRKVSL_CRead(cv2_lDbIdDisk, m_sCondition.GetStr(), &r);
    while (rc == RC_OK) {
      auto e = std::make_unique<t_SysLogListEntry>();
      e->nStation = r.KVSL_STATION;
      e->zpErst = r.KVSL_ZP_ERST;
      e->sAnwKurz = r.KVSL_ANW_KURZ;
      e->nSatzart = r.KVSL_ANW_ART;
      e->nBenu = r.KVSL_BENU;
      e->sAz = r.KVSL_AZ_ind == -1 ? "" : r.KVSL_AZ;
      e->sDatenKurz = r.KVSL_DATEN_KURZ_ind == -1 ? "" : r.KVSL_DATEN_KURZ;
      m_entries.push_back(std::move(e));
      (void)sql_KVRRKVSL_Init(&r);
      rc = sql_KVRRKVSL_CRead(cv2_lDbIdDisk, nullptr, &r);
    }
    (void)sql_KVRRKVSL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    (void)sql_TaAbort(ta);
  }
  (void)First();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SysLogList::LoadData Exit");
}

t_SysLogListEntry* SysLogList::First() {
  m_nCurrent = 0;
  return m_entries.empty() ? nullptr : m_entries.front().get();
}

t_SysLogListEntry* SysLogList::Next() {
  if (m_nCurrent >= m_entries.size()) return nullptr;
  ++m_nCurrent;
  return m_nCurrent < m_entries.size() ? m_entries[m_nCurrent].get() : nullptr;
}
