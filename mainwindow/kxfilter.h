// The list filter's restrictions, its selection catalogue and the clause
// builder.
//
// A filter is a list of restrictions: each names a selection of the
// catalogue, an operator and its values as the user sees them. The clause
// builder makes the where part and the order part of the case-list query
// from them; that text is also what is stored as the filter text, and the
// parsers (kxfparse.h) read it back into restrictions.
//
// What reaches SQL is only ever built here: the column is the catalogue's,
// the operator one of the fixed formats, and every value is checked for its
// type (numbers and dates are parsed, texts are quoted by sql_Quote). A value
// that does not fit its type makes the clause fail (RC_PARAM) instead of
// passing through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// Operators: 1 to 8 take one value, 9 and 10 two, 11 and 12 none, 14 sorts,
// 15 and 16 are the brackets and 17 and 18 the connectives of the extended
// form.
enum KxfOperator : std::uint16_t {
  KXF_EQ = 1, KXF_NE = 2, KXF_LIKE = 3, KXF_NOT_LIKE = 4, KXF_LT = 5, KXF_GT = 6, KXF_LE = 7, KXF_GE = 8,
  KXF_BETWEEN = 9, KXF_NOT_BETWEEN = 10, KXF_IS_NULL = 11, KXF_IS_NOT_NULL = 12, KXF_SORT = 14,
  KXF_OPEN = 15, KXF_CLOSE = 16, KXF_AND = 17, KXF_OR = 18, KXF_NONE = 19,
};

// Data types of a selection, as the clause builder treats its values.
enum KxfType : std::uint32_t {
  KXF_DATE = 0,        // dates, shown "dd.mm.yyyy"
  KXF_LIST = 1,        // values from the selection's value list
  KXF_NUMBER = 2,      // decimal numbers, shown with the decimal comma
  KXF_BUILD_YEAR = 3,  // years; the column holds 3000 minus the year
  KXF_WHOLE = 4,       // whole numbers
  KXF_TEXT = 5,        // free text
};

// Operator mask bits of a selection: bit (n-1) allows operator n; 0x2000
// allows sorting; 0x4000 widens the negative operators by "or column is
// null".
constexpr std::uint32_t KXF_MASK_SORT = 0x2000;
constexpr std::uint32_t KXF_MASK_NULL = 0x4000;

// Value-list key kinds: a whole number, or a text key written as a literal.
enum KxfKeyKind : std::uint32_t { KXF_KEY_NUMBER = 0, KXF_KEY_TEXT = 7 };
// Value-list styles: several values of "=" joined by "or" (1) or "and" (2).
constexpr std::uint32_t KXF_STYLE_OR = 1;
constexpr std::uint32_t KXF_STYLE_AND = 2;

struct t_KxfEntry {
  std::string key;   // the key as it stands in the clause (a number, or the text key)
  std::string text;  // what the user sees
};

// One selection of the catalogue.
struct t_KxfAuswahl {
  std::string szName;        // name shown and stored with restrictions
  std::string szSpalte;      // column (or expression) of the case-list query
  std::string szSortSpalte;  // column to sort by when it differs
  std::uint32_t ulDatenTyp = KXF_TEXT;
  std::uint32_t ulOperatorMaske = 0;
  std::uint32_t ulListenArt = KXF_KEY_NUMBER;
  std::uint32_t ulListenStil = KXF_STYLE_OR;
  std::string szListeSql;  // statement of the value list (key, text), empty: fixed entries
  bool bReferenz = false;  // the value list comes from the reference database
  std::uint16_t usSortiergruppe = 1;
  std::uint16_t usSortierlevel = 1;
  std::vector<t_KxfEntry> werte;  // the value list
};

// The selection catalogue.
class c_KxfKatalog {
 public:
  void Add(t_KxfAuswahl auswahl) { m_auswahl.push_back(std::move(auswahl)); }
  // By name (case-insensitive); null when there is none.
  const t_KxfAuswahl* SucheName(const std::string& name) const;
  // The first selection whose column or sort column is `column` exactly;
  // null when there is none.
  const t_KxfAuswahl* SucheSpalte(const std::string& column) const;
  // Reads the value lists of the selections that have a statement, from the
  // customer or the reference database. 0 or the first failing result (the
  // other lists are still read).
  RC SqlRead(std::int32_t customerDb, std::int32_t referenceDb);
  const std::vector<t_KxfAuswahl>& Alle() const { return m_auswahl; }

 private:
  std::vector<t_KxfAuswahl> m_auswahl;
};

// The catalogue of the case list for a working mode (1 to 3).
c_KxfKatalog KXF_CaseListCatalogue(std::int16_t workingMode);

// One restriction (or sort criterion, or bracket/connective marker).
struct t_Einschraenkung {
  std::string sAuswahl;             // selection name; for a marker its word
  std::uint16_t usOperatorNr = KXF_NONE;
  std::uint16_t usVerknuepfung = 0;  // KXF_AND / KXF_OR between several values, 0 none
  std::vector<std::string> Werte;    // values as the user sees them
  std::vector<std::string> WerteSchluessel;  // their keys (value lists)
  bool bExklusivVon = false;
  bool bExklusivBis = false;
  bool operator==(const t_Einschraenkung&) const = default;
};
using t_EinschraenkungList = std::vector<t_Einschraenkung>;

// The operator's word as the list filter shows it (string list 4419), and
// the number of a word (KXF_NONE when no word matches).
std::string KXF_OperatorText(std::uint16_t op);
std::uint16_t KXF_OperatorNr(const std::string& text);

// The SQL clause of one restriction into *clause; RC_PARAM when a value does
// not fit the selection's type, RC_FAIL for a selection the catalogue lacks
// or an operator the selection does not allow.
RC KXF_BuildClause(const c_KxfKatalog& katalog, const t_Einschraenkung& e, std::string* clause);
// The where part: the clauses joined by "and" (standard form) or by blanks
// (extended form, whose markers carry brackets and connectives). Empty for
// an empty list.
RC KXF_BuildWhere(const c_KxfKatalog& katalog, const t_EinschraenkungList& list, bool extended, std::string* where);
// The order part: "order by" and the sort columns, empty for an empty list.
RC KXF_BuildOrder(const c_KxfKatalog& katalog, const t_EinschraenkungList& list, std::string* order);
