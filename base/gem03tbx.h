// The platform cursor over the program's database client: the named client
// cursors "CKVRR_0" to "CKVRR_4" and the columns of their current row.
#pragma once

#include "base/gem02.h"

// The cursor number that the running CRead or Execute made current; the
// client operations below work on its client cursor.
extern std::int16_t gem_nCurrentCursor;

class c_SQL_TBX : public c_SQL_PLATTFORM {
 public:
  c_SQL_TBX(std::int32_t dbId, std::int32_t exclusive);
  ~c_SQL_TBX() override = default;

  std::int16_t ReportTypeError(std::int16_t index) override;
  std::int16_t GetTypeClass(std::int16_t index) override;
  RC UseDatabase() override;
  RC OpenCursor(const char* statement) override;
  RC Fetch(const t_GemRow** row) override;
  RC ExecuteImmediate(const char* statement) override;
  std::int32_t GetProcessedCount() override;
  RC CloseCursor(bool noCheck) override;
  bool IsCursorOpen() override;
  void SetDescriptor(const t_GemRow* row) override;
  void GetErrorInfo(std::int32_t* errorNumber, std::int32_t* status1, std::int32_t* status2,
                    std::int32_t* status3) override;
  std::int16_t GetColumnCount() override;
  RC GetColumnName(std::int16_t index, const char** name) override;
  RC LeseErgebnisAttribut(std::int16_t index, t_BlobValue* blob, std::int16_t* indicator) override;
  RC GetDate(std::int16_t index, t_DateTime* value, std::int16_t* indicator) override;
  RC GetBits(std::int16_t index, t_Bits* value, std::int16_t* indicator) override;
  RC GetDouble(std::int16_t index, double* value, std::int16_t* indicator) override;
  RC GetLong(std::int16_t index, std::int32_t* value, std::int16_t* indicator) override;
  RC GetShort(std::int16_t index, std::int16_t* value, std::int16_t* indicator) override;
  RC GetByte(std::int16_t index, std::int8_t* value, std::int16_t* indicator) override;
  RC GetString(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) override;

 private:
  // Resolves -1, checks the column and its type class; 0 when the column may
  // be read with the getter of that class.
  RC Prepare(std::int16_t* index, std::int16_t typeClass);
  // Reads the column into a host value; the NULL indicator is written and,
  // for a NULL, *isNull set. 0 or the client's code.
  RC Read(std::int16_t index, std::int16_t type, std::int16_t p1, std::int16_t p2, void* value,
          std::int16_t* indicator, bool* isNull);

  const t_GemRow* m_pDescriptor = nullptr;
};
