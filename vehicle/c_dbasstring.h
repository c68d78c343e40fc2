// The texts of the entries of the vehicle selection lists: one reference
// row (kind, make, main type, sub type, build year, type-approval key pair)
// as one line. Main types and sub types get fixed-width columns that depend
// on the vehicle kind, so that the entries of a list line up; every row
// also has a short form (names only). A row text object is made for one
// entry; it never owns its row, and a missing row gives empty texts.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/tools/tl_string.h"

struct t_KVRRMSFA;
struct t_KVRRHHST;
struct t_KVRRMSHT;
struct t_KVRRMSUT;
struct t_KVRRMDUB;
struct t_KVRRMDKB;
class c_KVRRMSAA_List;
class c_KVRRMSAT_List;

// Width of a long-form line before its special-model mark.
constexpr xub_StrLen ROWTEXT_WIDTH = 84;

// The calendar year of a stored build year (3000 minus it); with cut set
// the last two digits only.
String ut_BuildYearShortText(std::int16_t stored, bool cut);

// Columns of a fixed-width row: each text cut or padded with blanks to its
// width, two blanks after the first column and one between the others; a
// single column is followed by two blanks. Texts are Windows-1252 bytes, one
// byte a character, so a cut never splits a character.
String ut_FixedColumns(const std::vector<std::pair<const String*, int>>& columns);

class c_DBAsString {
 public:
  virtual ~c_DBAsString() = default;
  // The entry text into out; returns out.
  virtual String& AsString(String& out, bool shortForm) = 0;
};

class c_MSFAAttr : public c_DBAsString {
 public:
  explicit c_MSFAAttr(const t_KVRRMSFA* row);
  String& AsString(String& out, bool shortForm) override;
  const String& GetName() const { return m_name; }
  const String& GetKeyText() const { return m_key; }

 private:
  String m_name;
  String m_key;
};

class c_HHSTAttr : public c_DBAsString {
 public:
  explicit c_HHSTAttr(const t_KVRRHHST* row);
  String& AsString(String& out, bool shortForm) override;
  const String& GetName() const { return m_name; }
  const String& GetKeyText() const { return m_key; }

 private:
  String m_name;
  String m_key;
};

// A main type listed under `kind` (the selection's kind).
class c_MSHTAttr : public c_DBAsString {
 public:
  c_MSHTAttr(const t_KVRRMSHT* row, std::int16_t kind);
  String& AsString(String& out, bool shortForm) override;
  // Listed under its second kind: the columns ending in _2 are shown.
  bool IsSecondKind() const { return m_bSecondKind; }
  const t_KVRRMSHT* GetRow() const { return m_pRow; }
  // The name and the third designation, and the data columns of the kind
  // after the visible part `head` of width `headWidth`.
  const String& GetName() const { return m_name; }
  const String& GetThirdName() const { return m_addition; }
  std::vector<std::pair<const String*, int>> KindColumns(const String& head, int headWidth) const;
  const String& GetMark() const { return m_mark; }
  std::int16_t GetKind() const { return m_nKind; }

 private:
  const t_KVRRMSHT* m_pRow;
  std::int16_t m_nKind;
  bool m_bSecondKind = false;
  String m_name, m_addition, m_classRange, m_ccm, m_kw, m_ps, m_cylinders, m_fuel, m_years, m_mark;
};

class c_MSUTAttr : public c_DBAsString {
 public:
  c_MSUTAttr(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind);
  String& AsString(String& out, bool shortForm) override;
  // Body, cab body, doors and name by kind.
  virtual String& ShortText(String& out);
  // MSUT_ANZ_TUE_SI as one character; a blank without a row.
  char GetDoors() const;
  const t_KVRRMSUT* GetRow() const { return m_pRow; }
  // The data columns of the kind after the visible part `head` of width
  // `headWidth`, the build years `yearsWidth` wide.
  std::vector<std::pair<const String*, int>> KindColumns(const String& head, int headWidth, int yearsWidth) const;
  const String& GetMark() const { return m_mark; }
  std::int16_t GetKind() const { return m_nKind; }

 protected:
  const t_KVRRMSUT* m_pRow;
  std::int16_t m_nKind;
  bool m_bSecondKind;
  String m_body, m_cabBody, m_doors, m_name, m_wheelbase, m_weight, m_class, m_ccm, m_kw, m_ps, m_drive,
      m_cylinders, m_years, m_key, m_mark;
};

// A sub type with the body's short name and the drive's text taken from
// the lookup lists (either may be absent).
class c_XMSUTAttr : public c_MSUTAttr {
 public:
  c_XMSUTAttr(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind, c_KVRRMSAA_List* bodyTypes,
              c_KVRRMSAT_List* driveTypes);
  String& ShortText(String& out) override;

 private:
  c_KVRRMSAA_List* m_pBodyTypes;
};

class c_MDUBAttr : public c_DBAsString {
 public:
  explicit c_MDUBAttr(const t_KVRRMDUB* row) : m_pRow(row) {}
  String& AsString(String& out, bool shortForm) override;

 private:
  const t_KVRRMDUB* m_pRow;
};

class c_MDKBAttr : public c_DBAsString {
 public:
  explicit c_MDKBAttr(const t_KVRRMDKB* row) : m_pRow(row) {}
  String& AsString(String& out, bool shortForm) override;

 private:
  const t_KVRRMDKB* m_pRow;
};
