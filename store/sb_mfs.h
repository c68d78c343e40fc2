// Base services of the multi-branch exchange: the exchange's state as
// parameter rows (user 0, application "MFIL", type "S", the value as plain
// text), the shared exchange transaction, the message collector that ends as
// a log file of record type 19, the four-generation backup of the server's
// branch data and its restore, and the scanner of user sections in an
// exchange text.
//
// Invariants: gTaId is the open exchange transaction (-1 none) and gTaCount
// the number of open brackets; only the outermost close ends the
// transaction, and a failed end keeps gTaId so the next open joins it again.
// Every operation that sets the quiet switch (ut_QuietFlag) restores the
// value it found.
//
// Backup record file: records of an 8-byte table name, a 4-byte
// little-endian length and the table module's row record as it lies in
// memory (KVRRKVKP 44 bytes, the layout of its six columns; KVRRKTPA 3,820;
// KVRRKBKB 2,656; KVRRKBBZ 30; KVRRKBKZ 24). A record of another length is
// not restored and is reported. Archives in <transfer folder>/save: mfs_bak.zip (newest),
// mfs1bak.zip, mfs2bak.zip, mfs3bak.zip, encrypted with the archive password
// of the main INI ([MFS] ArchivePassword).
#pragma once

#include "base/utc_string.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

// The connection record of the exchange: what this layer reads and writes.
struct MfsConnection {
  std::int32_t clientId = 0;
  std::int32_t taCntServer = 0;  // the server's count for the client
  std::int32_t taCntClient = 0;  // the client's own count
  std::string repairInfo;
  std::vector<std::int16_t> updateList;
};

extern std::int32_t gTaId;
extern std::int16_t gTaCount;

// Opens the exchange transaction (level 3) or joins the open one. gTaId.
std::int32_t MfsTaOpen();
// Counts one bracket down; the last one commits it or, with abort set, rolls
// it back. gTaId (-1 after a successful end).
std::int32_t MfsTaClose(bool abort);

// State items. Outputs are cleared first; the group and key decide which
// one is used. taId: the caller's transaction or null for an own one. 0,
// RC_NOROW (no row), RC_FAIL (empty value, or an unknown group/key or a
// missing output: parameter error), or a database code.
RC MfsReadData(std::vector<std::int16_t>* list, std::string* text, std::int32_t* number, const char* group,
               const char* key, const std::int32_t* taId);
RC MfsWriteData(const std::vector<std::int16_t>* list, const std::string* text, const std::int32_t* number,
                const char* group, const char* key, const std::int32_t* taId);
RC MfsClearData(const char* group, const char* key, const std::int32_t* taId);
// Repair information in pieces of 3,700 characters.
RC MfsReadRepairInfo(MfsConnection* connection, const std::int32_t* taId);
RC MfsWriteRepairInfo(const std::string& text, const std::int32_t* taId);
// Kind 1 adds 1, 2 subtracts 1, 3 copies the other side's count; the count
// is stored (on the server only for a connection with a client number).
// The store's code.
RC SetTaCnt(std::int16_t kind, bool server, MfsConnection* connection);
// 1000 * major + minor of "SYSTEM"/"VERSION" ("2.10" gives 2010), else 1000.
std::int32_t IN_GetSystemVersion(const std::int32_t* taId);

// Number lists as "3,12,40". Parse: 0 with at least one part, else RC_FAIL.
RC MfsParseNumberList(std::vector<std::int16_t>* list, const std::string& text);
std::string MfsFormatNumberList(const std::vector<std::int16_t>& list);

// Message collector.
void MfsLogAppend(const std::string& line);
// A resource text formatted with the arguments, checked against them first
// (a text that does not fit them is appended as it stands).
template <class... A>
void MfsLogPrintfRes(std::uint16_t list, std::uint16_t item, A... args) {
  utc_String text;
  (void)text.PrintfRes(list, item, args...);
  MfsLogAppend(text.Std());
}
// With write set, stores the collected text as a log file of record type 19
// (the file is closed also when writing fails); always empties the
// collector. 0, or the code of the write or of storing the file.
RC MfsLogFlush(bool write);

// The archive password: [MFS] ArchivePassword of the main INI, else the
// installation default.
std::string MfsArchivePassword();
// Writes a new backup archive, shifting the older generations. 0, or the
// first failure (the steps after it still run where they can).
RC MakeSrvBackup();
// Restores the newest archive and sets the server's count for the
// connection's client to the client's count. 0; RC_FAIL when the archive is
// missing or unreadable, the record file ends inside a record, or a record
// has another length than its table's row record (each reported in the
// exchange log); the good records are stored all the same.
RC FetchSrvBackup(MfsConnection* connection);

RC MfsWriteRecord(std::FILE* file, const char* table, std::uint32_t length, const void* record);
// 0 with a complete record, RC_NOROW at the end of the file, RC_FAIL for a
// record cut short or of an impossible length.
RC MfsReadRecord(std::FILE* file, char name[9], std::vector<unsigned char>* record);
RC ExportKvkp(std::FILE* file);
RC ExportKtpa(std::FILE* file);
RC ExportUser(std::FILE* file);

// The user sections of an exchange text: "KVRRKBKB-START" ... "KVRRKBKB-END",
// one field per line (name, one separator character, value). The scanner
// works on the caller's text in place; its position is a character index,
// -1 when none, 1 after construction and Reset.
class UserQefScan {
 public:
  explicit UserQefScan(std::string& text) : m_text(text) {}
  virtual ~UserQefScan() = default;
  std::int32_t Reset() { return m_pos = 1; }
  std::int32_t GetLength() const { return static_cast<std::int32_t>(m_text.size()); }
  const std::string& GetText() const { return m_text; }
  std::int32_t GetPos() const { return m_pos; }
  std::int32_t NextSection();
  std::int32_t Find(const std::string& word) const;
  std::string GetValue(const std::string& field) const;
  std::string GetUserSection(std::int16_t user) const;
  std::int32_t FindUserSection(std::int16_t user) const;
  std::int32_t SelectByValue(const std::string& field, const std::string& prefix);
  void SetValue(const std::string& field, const std::string& value);
  void SetAllValues(const std::string& field, const std::string& value);
  std::int32_t DeleteSection();

 private:
  std::string& m_text;
  std::int32_t m_pos = 1;
};
