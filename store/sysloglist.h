// The system-log list: the stored rows of KVRRKVSL that match a filter on
// station, creation time, application, record type, user and case number,
// newest first, without their blobs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sql/sql_types.h"
#include "platform/tools/tl_string.h"

struct t_SysLogListEntry {
  std::int16_t nStation;
  t_DateTime zpErst;
  String sAnwKurz;
  std::int16_t nSatzart;
  std::int16_t nBenu;
  String sAz;         // empty when the column is null
  String sDatenKurz;  // empty when the column is null
};

class SysLogList {
 public:
  // Negative numbers, null bounds and null or empty texts do not filter.
  SysLogList(std::int16_t station, const t_DateTime* from, const t_DateTime* to, const char* application,
             std::int16_t satzart, std::int16_t user, const char* az);
  virtual ~SysLogList();
  SysLogList(const SysLogList&) = delete;
  SysLogList& operator=(const SysLogList&) = delete;

  // A null value clears the bound.
  void SetFrom(const t_DateTime* from) {
    m_bFrom = from != nullptr ? 1 : 0;
    if (from != nullptr) m_from = *from;
  }
  void SetTo(const t_DateTime* to) {
    m_bTo = to != nullptr ? 1 : 0;
    if (to != nullptr) m_to = *to;
  }
  void SetApplication(const char* application) { m_sApplication = application; }
  void SetRecordType(std::int16_t satzart) { m_nSatzart = satzart; }
  void SetUser(std::int16_t user) { m_nUser = user; }

  // Replaces the entries by the matching rows. "From" counts from the start
  // of its day (the stored value becomes its date); rows at "to" or later
  // are left out (the stored value gets the full range).
  void LoadData();
  // Walk the entries; null after the last (or for an empty list).
  t_SysLogListEntry* First();
  t_SysLogListEntry* Next();
  std::size_t Count() const { return m_entries.size(); }
  // The condition of the last load.
  const String& GetCondition() const { return m_sCondition; }

 private:
  void BuildCondition();
  void AddPart(const std::string& part);

  std::int16_t m_nStation;
  t_DateTime m_from{};
  std::uint8_t m_bFrom = 0;
  t_DateTime m_to{};
  std::uint8_t m_bTo = 0;
  std::int16_t m_nSatzart;
  String m_sApplication;
  std::int16_t m_nUser;
  String m_sAz;
  String m_sCondition;
  std::uint8_t m_bFirstCondition = 1;
  std::vector<std::unique_ptr<t_SysLogListEntry>> m_entries;
  std::size_t m_nCurrent = 0;
};
