// The VIN answer of a case, kept as the named text "VIN_DATEN" of the case
// (table KVRRKTBA) so that it is there when the case is opened again. It is
// written as the answer's XML; reading also takes the older tab-separated
// line form (versions up to 14) that earlier installations stored.
// The caller opens and ends the transaction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ut_rc.h"
#include "platform/net/net_vinanswer.h"
#include "tables/kvrrktba.h"

// Reads a stored text: XML (declaration on the first line) or the older
// line form. False for any other text, or one the reader refuses.
bool vin_ReadStoredAnswer(std::string_view text, NetVinAnswer* answer);

class c_VIN_Blob {
 public:
  // Active for modes 0 and 1.
  explicit c_VIN_Blob(std::int16_t mode = 1);
  ~c_VIN_Blob();
  c_VIN_Blob(const c_VIN_Blob&) = delete;
  c_VIN_Blob& operator=(const c_VIN_Blob&) = delete;

  // Reads the case's stored answer into *answer. True when there was one
  // that could be read; an empty case number makes the object inactive.
  bool Blob2TypeRet(const char* caseNumber, NetVinAnswer* answer);
  // Stores the answer's XML for the case (deleting what was stored); with
  // deleteOnly only deletes. RC_OK; RC_PARAM without answer (and not
  // deleteOnly) or for an empty case number; RC_VINNOTEXT when the answer
  // gives no text; else the database's result.
  RC TypeRet2Blob(const char* caseNumber, const NetVinAnswer* answer, bool deleteOnly);
  bool IsActive() const { return m_active; }

 private:
  void Init();
  void SetKey(const std::string& caseNumber);

  t_KVRRKTBA m_record;
  bool m_active;
};
