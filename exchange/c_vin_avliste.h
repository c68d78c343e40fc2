// c_VIN_AVListe: the equipment list that came with a VIN query, kept in a
// case as the text blob of its text row "VIN_DATEN" (KVRRKTBA). The blob is
// text: a header "VIN_DATEN", TAB, version, LF; then one line per entry,
// every field followed by a TAB. Version 13 is written; 11 to 13 are read,
// a later one is refused (119).
//
// The list moves between memory and the blob of a case-tree row (an
// imported case; the row's blob bytes come from the traced allocation) or
// the database row. The database row is replaced in one transaction: the
// old list stays when the new one cannot be stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_KVRRKTBA;

struct t_VIN_AVEntry {
  std::string code;      // up to 500 characters
  std::string text2;     // 500
  std::string longText;  // 4000
  std::int16_t number1 = 0;
  std::int16_t number2 = 0;
  std::int16_t number3 = 0;
  std::string text4;     // 500
  std::string text5;     // 500
};

class c_VIN_AVListe {
 public:
  // Active for mode 1 and 2; mode 0 becomes active by Blob2Liste of a row.
  explicit c_VIN_AVListe(std::int16_t mode);
  ~c_VIN_AVListe();
  c_VIN_AVListe(const c_VIN_AVListe&) = delete;
  c_VIN_AVListe& operator=(const c_VIN_AVListe&) = delete;

  void InsertEntry(const std::string& code, const std::string& text2, const std::string& longText,
                   const std::string& text4, const std::string& text5);
  bool First();
  bool Next();
  // The first entry whose code is the number (entries of state 2 skipped).
  bool Find(std::int32_t number);
  std::string GetCode() const;
  std::string GetText2() const;
  std::string GetLongText() const;
  std::string GetText4() const;
  void SetCode(const std::string& code);
  void SetLongText(const std::string& text);
  std::int16_t GetState() const;
  void SetState(std::int16_t state);
  std::size_t Count() const { return m_entries.size(); }

  // The list into the blob of `row` (a case-tree row) or, without a row,
  // into the database row of the case. 0, 10 no case number, or the
  // database's code.
  RC Liste2Blob(const char* az, t_KVRRKTBA* row);
  // The list out of the blob. 0 (also for a blob that is no list), 10, 119
  // a newer version, or the database's code.
  RC Blob2Liste(const char* az, const t_KVRRKTBA* row);

  // The blob text of entries, and entries of a blob text.
  static std::string ToText(const std::vector<t_VIN_AVEntry>& entries);
  static RC FromText(const std::string& text, std::vector<t_VIN_AVEntry>* entries);

 private:
  void Init();
  bool SetKey(const char* az);
  t_VIN_AVEntry* Current();
  const t_VIN_AVEntry* Current() const;

  bool m_bActive = false;
  std::int16_t m_nMode = 0;
  std::vector<t_VIN_AVEntry> m_entries;
  std::size_t m_current = static_cast<std::size_t>(-1);
  std::unique_ptr<t_KVRRKTBA> m_row;
};
