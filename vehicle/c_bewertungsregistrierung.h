// The registration of a valuation: a case keeps its last registration as
// "key=value" lines in its remark row 8; when the vehicle, the day or the
// kind of valuation changed enough, a registration entry (system log type
// 16) is written and the record renewed, otherwise only the record is
// refreshed. A copy or a new case has an empty record and registers at its
// first valuation.
#pragma once

#include <cstdint>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"
#include "platform/tools/tl_time.h"

class c_Az;
struct t_NdKVRRKAKT;

// The vehicle identity the dialog holds when it values the case.
struct t_RegIdentity {
  // The selection key: its text (empty when incomplete) and its parts.
  String keyText;
  std::int16_t kind = 0;
  std::int16_t make = 0;
  std::int16_t mainType = 0;
  std::int16_t buildYear = 0;  // two digits
  std::int16_t subType = 0;
  String eCodeText;            // "-" without an E-code
  Date firstRegistration;
};

class c_Bewertungsregistrierung {
 public:
  c_Bewertungsregistrierung(c_Az* handle, const t_RegIdentity& identity, std::int32_t newValuation,
                            std::int32_t remoteKind, std::int16_t fieldTrigger);
  virtual ~c_Bewertungsregistrierung() = default;

  // The whole step: read the record, register when needed, store.
  void Run();

  // Reads remark row 8 (time 1 January 2007 without one).
  void Parse();
  // The stored VIN differs from the case's: counts the change.
  bool VinChanged();
  // Whether this valuation counts as a new registration.
  bool NeedsNew() const;
  // The record's text and the log entry's text.
  String RecordText() const;
  String LogText() const;
  // The selection-key text: the key's own text, else its parts joined by "/".
  String KeyText() const;

  // The moment the check runs (now, unless a test sets it).
  void SetNow(const Date& date, const Time& time) {
    m_today = date;
    m_now = time;
  }
  std::uint16_t GetVinDelta() const { return m_nVinDelta; }

 private:
  void Reset();
  void WriteLog() const;
  void Store();

  c_Az* m_pHandle;
  t_RegIdentity m_identity;
  std::int32_t m_lNewValuation;
  std::int32_t m_lRemoteKind;
  std::int16_t m_nFieldTrigger;
  t_NdKVRRKAKT* m_pTree;
  Date m_date;  // the last registration
  Time m_time;
  String m_sVin;
  std::uint16_t m_nVinDelta = 0;
  String m_sPlate;
  Date m_firstRegistration;
  String m_sKey;  // selection-key text of the last registration
  String m_sECode;
  Date m_today;
  Time m_now;
};
