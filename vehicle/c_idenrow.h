// The rows that show the identified vehicle in the case dialog, one per
// level (kind, make, main type, sub type): the catalogue row's data in
// columns laid out by vehicle kind, then the row's key in square brackets
// at a fixed column, and for main and sub types a "#" behind it for special
// models. The data columns are those of the selection lists (c_dbasstring);
// only the widths and the key differ.
//
// What always holds: "[" stands at column KEY (80 kind, 78 make, 77 main
// type, 80 sub type); data longer than that is cut there, a character at a
// time (Windows-1252: a byte is a character). A builder borrows its row.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_string.h"

struct t_KVRRMSFA;
struct t_KVRRHHST;
struct t_KVRRMSHT;
struct t_KVRRMSUT;
class c_KVRRMSAA_List;
class c_MSHTAttr;
class c_XMSUTAttr;

constexpr xub_StrLen IDENROW_KEY_FZA = 80;
constexpr xub_StrLen IDENROW_KEY_HST = 78;
constexpr xub_StrLen IDENROW_KEY_HT = 77;
constexpr xub_StrLen IDENROW_KEY_UT = 80;

class c_IdenFzaRow {
 public:
  explicit c_IdenFzaRow(const t_KVRRMSFA* row);
  // The row; with textOnly the name alone.
  String GetText(bool textOnly) const;

 private:
  String m_name;
  String m_key;
};

class c_IdenHstRow {
 public:
  explicit c_IdenHstRow(const t_KVRRHHST* row);
  String GetText(bool textOnly) const;

 private:
  String m_name;
  String m_key;
};

// A main type shown under `kind` (its second set of columns when that is
// its second kind).
class c_IdenHtRow {
 public:
  c_IdenHtRow(const t_KVRRMSHT* row, std::int16_t kind);
  ~c_IdenHtRow();
  String GetText(bool textOnly) const;
  const String& GetName() const;
  const String& GetThirdName() const;

 private:
  std::unique_ptr<c_MSHTAttr> m_attr;
  String m_key;
};

// A sub type shown under `kind` (the second build years when its main
// type is listed under a second kind); body-type names from the list when
// one is given.
class c_IdenUtRow {
 public:
  c_IdenUtRow(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind, c_KVRRMSAA_List* bodyTypes);
  ~c_IdenUtRow();
  String GetText(bool textOnly) const;
  String GetShortName() const;

 private:
  std::unique_ptr<c_XMSUTAttr> m_attr;
  String m_key;
};
