// The application parameter store: typed settings kept as rows of the
// parameter table KVRRKTPA, addressed by user number, application short
// name, group, key and a one-letter type. A row of user 0 holds the value for
// everybody; a user's own row overrides it.
//
// Invariants: a parameter object holds its own level-3 transaction from
// construction to destruction (unless made with the no-transaction flag);
// the failed flag, once set by a failed write or delete, is never cleared and
// turns the final commit into an abort, so the object's writes land together
// or not at all. The data texts below are the storage format shared by every
// reader and writer of the table.
//
// Data texts: "L" the decimal number; "K" two number items; "S" one string
// item; "F" 24 font items; "P" a number item (block length) and a string
// item (the block in hex); a printer block too large for one row is cut into
// 3,700-character rows of types 255, 254, ... 240.
//   number item: decimal text and "|"      ("-5|")
//   string item: length as number item, then the characters ("3|abc", "0|")
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"
#include "store/applparm.h"

// Longest data text of one row; a value whose text reaches it is refused.
constexpr std::size_t PARM_DATA_MAX = 3700;
// A printer's job set-up block is at most this long: 16 block rows hold
// 59,200 characters, the number item and hex of 29,594 bytes.
constexpr std::size_t PARM_JOBSETUP_MAX = 29594;

// The printer whose set-up the store keeps. The printing platform's printer
// implements it: it hands out its job set-up block (name at byte 4, device,
// port and driver names and the driver data at byte 804) and takes a block
// back, refusing one it cannot use.
class ApplPrinter {
 public:
  virtual ~ApplPrinter() = default;
  virtual std::vector<std::uint8_t> GetJobSetup() const = 0;
  // False when the printer refuses the block; it then keeps its settings.
  virtual bool SetJobSetup(const std::vector<std::uint8_t>& block) = 0;
};

class utc_ApplParameter {
 public:
  // Read flags: bit 0 reads the row of user 0 first, bit 1 reads the own row
  // only; 0 reads the own row and falls back to the row of user 0.
  static constexpr std::int16_t READ_ALL_FIRST = 1;
  static constexpr std::int16_t READ_OWN_ONLY = 2;

  utc_ApplParameter(std::int32_t dbId, std::int16_t user, const char* application,
                    std::uint8_t noTransaction = 0);
  ~utc_ApplParameter();
  utc_ApplParameter(const utc_ApplParameter&) = delete;
  utc_ApplParameter& operator=(const utc_ApplParameter&) = delete;

  // Takes the arguments (parameter error for an empty application or a
  // negative database id) and begins the object's transaction.
  void Init(std::int32_t dbId, std::int16_t user, const char* application, std::uint8_t noTransaction);

  // Every Read: true when the value was found and decoded; the output keeps
  // the caller's value (the default) when no row is found.
  // Every Write: true when stored; a failure marks the object failed.
  bool Read(std::int32_t* value, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(std::int32_t value, const char* group, const char* key);
  bool Read(Point* value, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(const Point& value, const char* group, const char* key);
  bool Read(Size* value, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(const Size& value, const char* group, const char* key);
  bool Read(String* value, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(const String& value, const char* group, const char* key);
  bool Read(Font* value, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(const Font& value, const char* group, const char* key);
  bool Read(ApplPrinter* printer, const char* group, const char* key, std::int16_t flags = 0);
  bool Write(const ApplPrinter& printer, const char* group, const char* key);

  // Deletes the object's own row; true when deleted or not there.
  bool Delete(const char* group, const char* key, char type);
  // Appends an entry for every matching row (an object of user 0 lists every
  // user's rows); null or 0 arguments do not restrict. True when the listing
  // returned 0.
  bool List(const char* group, const char* key, char type, std::vector<t_KtpaListEntry>* list);

  bool Failed() const { return m_bFailed != 0; }
  std::int32_t TransactionId() const { return m_lTaId; }

 private:
  bool Usable(const char* group, const char* key, const char* function) const;
  bool ReadText(const char* group, const char* key, char type, std::int16_t flags, std::string* text);
  bool WriteText(const char* group, const char* key, char type, const std::string& text);
  bool ReadPair(std::int32_t* first, std::int32_t* second, const char* group, const char* key,
                std::int16_t flags);
  bool WritePair(std::int32_t first, std::int32_t second, const char* group, const char* key);

  std::int16_t m_nUser = 0;
  String m_sApplication;
  std::int32_t m_lDbId = -1;
  std::int32_t m_lTaId = -1;
  std::uint8_t m_bFailed = 1;
};
