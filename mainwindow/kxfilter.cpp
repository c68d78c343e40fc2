#include "mainwindow/kxfilter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "casestore/kxg_fields.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"

namespace {

// The SQL form of operators 1 to 12: column, then the values.
constexpr const char* kFormat[] = {"",
                                   "%s = %s",
                                   "%s <> %s",
                                   "%s like %s",
                                   "%s not like %s",
                                   "%s < %s",
                                   "%s > %s",
                                   "%s <= %s",
                                   "%s >= %s",
                                   "%s between %s and %s",
                                   "%s not between %s and %s",
                                   "%s is null",
                                   "%s is not null"};

std::string Format(std::uint16_t op, const std::string& column, const std::string& v1 = "",
                   const std::string& v2 = "") {
  std::string out;
  const char* f = kFormat[op];
  const std::string* args[] = {&column, &v1, &v2};
  int next = 0;
  for (const char* c = f; *c != 0; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      out += *args[next++];
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 15) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A decimal number as the user writes it (decimal comma or point, no sign)
// into its SQL form; false when it is none.
bool NumberLiteral(const std::string& value, std::string* out) {
  std::string s = value;
  for (char& c : s)
    if (c == ',') c = '.';
  const auto dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  const std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  if ((whole.empty() && frac.empty()) || (!whole.empty() && !AllDigits(whole)) || (!frac.empty() && !AllDigits(frac)))
    return false;
  *out = s;
  return true;
}

// A date "dd.mm.yyyy" into the literal DATETIME[YY:DD](y-m-d).
bool DateLiteral(const std::string& value, std::string* out) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  if (std::sscanf(value.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3) return false;
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
  *out = "DATETIME[YY:DD](" + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) + ")";
  return true;
}

// A text value as the filter text can hold it: no control characters.
bool PlainText(const std::string& value) {
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// The SQL literal of one value of a selection; false when it does not fit.
bool Literal(const t_KxfAuswahl& a, const t_Einschraenkung& e, std::size_t i, std::string* out) {
  const std::string& v = e.Werte[i];
  switch (a.ulDatenTyp) {
    case KXF_DATE: return DateLiteral(v, out);
    case KXF_NUMBER: return NumberLiteral(v, out);
    case KXF_WHOLE:
      if (!AllDigits(v)) return false;
      *out = v;
      return true;
    case KXF_BUILD_YEAR: {
      if (!AllDigits(v) || v.size() > 4) return false;
      const int year = std::atoi(v.c_str());
      if (year < 1 || year > 2999) return false;
      *out = std::to_string(3000 - year);
      return true;
    }
    case KXF_TEXT:
      if (!PlainText(v)) return false;
      *out = sql_Quote(v);
      return true;
    case KXF_LIST: {
      std::string key = i < e.WerteSchluessel.size() ? e.WerteSchluessel[i] : std::string();
      if (key.empty())
        for (const t_KxfEntry& entry : a.werte)
          if (entry.text == v) key = entry.key;
      if (a.ulListenArt == KXF_KEY_NUMBER) {
        if (!AllDigits(key)) return false;
        *out = key;
      } else {
        if (key.empty() || !PlainText(key)) return false;
        *out = sql_Quote(key);
      }
      return true;
    }
    default: return false;
  }
}

bool Negative(std::uint16_t op) {
  return op == KXF_NE || op == KXF_NOT_LIKE || op == KXF_LT || op == KXF_LE || op == KXF_NOT_BETWEEN;
}

// The status values, in the order the list offers them.
std::vector<t_KxfEntry> StatusEntries() {
  std::vector<t_KxfEntry> entries;
  for (int status : {1, 4, 2, 3}) {
    std::string text;
    Kxg_GetArtText(text, status);
    entries.push_back({std::to_string(status), text});
  }
  return entries;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string KXF_OperatorText(std::uint16_t op) { return op >= 1 && op <= 18 ? res_String(4419, op) : ""; }

std::uint16_t KXF_OperatorNr(const std::string& text) {
  for (std::uint16_t n = 1; n <= 18; ++n)
    if (EqualNoCase(text, res_String(4419, n))) return n;
  return KXF_NONE;
}

const t_KxfAuswahl* c_KxfKatalog::SucheName(const std::string& name) const {
  for (const t_KxfAuswahl& a : m_auswahl)
    if (EqualNoCase(a.szName, name)) return &a;
  return nullptr;
}

const t_KxfAuswahl* c_KxfKatalog::SucheSpalte(const std::string& column) const {
  for (const t_KxfAuswahl& a : m_auswahl)
    if (!column.empty() && (a.szSpalte == column || a.szSortSpalte == column)) return &a;
  return nullptr;
}

RC c_KxfKatalog::SqlRead(std::int32_t customerDb, std::int32_t referenceDb) {
  RC first = RC_OK;
  for (t_KxfAuswahl& a : m_auswahl) {
    if (a.szListeSql.empty()) continue;
    const std::int32_t db = a.bReferenz ? referenceDb : customerDb;
    if (db < 0 || sql_UseDb(db) != RC_OK) continue;
    a.werte.clear();
    std::int32_t cursor = 0;
    std::int32_t status = sqlc_OpenCursor(&cursor, "KXF_LIST", a.szListeSql.c_str());
    while (status == 0) {
      status = sqlc_Fetch(cursor, "KXF_LIST", 0, nullptr);
      if (status != 0) break;
      char key[256] = {0};
      char text[256] = {0};
      std::int16_t keyInd = 0;
      std::int16_t textInd = 0;
      (void)sqlc_GetColumn(cursor, 0, t_HostVar{key, HT_CHAR, -255, 0, &keyInd});
      (void)sqlc_GetColumn(cursor, 1, t_HostVar{text, HT_CHAR, -255, 0, &textInd});
      if (keyInd == 0) a.werte.push_back({TrimRight(key), textInd == 0 ? TrimRight(text) : TrimRight(key)});
    }
    if (status != 0 && status != 100 && first == RC_OK) first = sql_CheckError();
    (void)sqlc_CloseCursor(&cursor, "KXF_LIST");
  }
  if (customerDb >= 0) (void)sql_UseDb(customerDb);
  return first;
}

c_KxfKatalog KXF_CaseListCatalogue(std::int16_t workingMode) {
  constexpr std::uint32_t kAll = 4095 | KXF_MASK_SORT;
  constexpr std::uint32_t kRange = 1011 | KXF_MASK_SORT;
  constexpr std::uint32_t kEqual = 3 | KXF_MASK_SORT;
  const char* users = "select KBKB_BENU, KBKB_KB_KUERZEL from KVRRKBKB where KBKB_KZ_AKTIV='A' order by KBKB_KB_KUERZEL";
  auto row = [](std::uint16_t item, const char* column, std::uint32_t type, std::uint32_t mask, std::uint16_t level) {
    t_KxfAuswahl a;
    a.szName = res_String(4862, item);
    a.szSpalte = column;
    a.ulDatenTyp = type;
    a.ulOperatorMaske = mask;
    a.usSortierlevel = level;
    return a;
  };
  c_KxfKatalog k;
  k.Add(row(1, "KAKT_AZ", KXF_TEXT, kAll, 1));
  t_KxfAuswahl status = row(2, "KAIB_STATUS_KX", KXF_LIST, kEqual, 2);
  status.werte = StatusEntries();
  k.Add(status);
  t_KxfAuswahl make = row(4, "KAFH_HST", KXF_LIST, kEqual, 4);
  make.szListeSql = "select distinct HHST_HST, HHST_BENN from KVRRHHST";
  make.bReferenz = true;
  k.Add(make);
  t_KxfAuswahl buyer = row(6, "KAVE_EINK", KXF_LIST, kEqual, 6);
  buyer.szListeSql = users;
  k.Add(buyer);
  t_KxfAuswahl seller = row(7, "KAVE_VERK", KXF_LIST, kEqual, 7);
  seller.szListeSql = users;
  k.Add(seller);
  k.Add(row(8, "KAFH_ERSTZUL", KXF_DATE, kRange, 8));
  k.Add(row(9, "KAFH_KM_GESCH", KXF_WHOLE, kRange, 9));
  k.Add(row(11, "KAFH_KILOWATT", KXF_NUMBER, kAll, 11));
  k.Add(row(12, "KAFH_CCM", KXF_WHOLE, kRange, 12));
  k.Add(row(13, "KAVE_AUSZEICH", KXF_WHOLE, kRange, 13));
  k.Add(row(14, "KAVE_VK", KXF_WHOLE, kRange, 14));
  t_KxfAuswahl branch = row(15, "KAVE_FILIALE", KXF_LIST, kEqual, 15);
  branch.ulListenArt = KXF_KEY_TEXT;
  branch.szListeSql = "select KBFI_FILIALE, KBFI_FILIALE from KVRRKBFI where KBFI_FILIALE IS NOT NULL";
  k.Add(branch);
  k.Add(row(17, "KAIB_RES_BIS", KXF_DATE, kAll, 17));
  k.Add(row(18, "KAVE_DATUM_EK", KXF_DATE, kRange, 18));
  k.Add(row(19, "KAVE_DATUM_VK", KXF_DATE, kRange, 19));
  k.Add(row(24, "KAFH_AMTL_KZ_VK", KXF_TEXT, kAll, workingMode == 2 ? 24 : 21));
  k.Add(row(25,
            "if (halter.KAHA_NAME is null and halter.KAHA_FIRMA is null) then vorbes.KAHA_NAME else "
            "halter.KAHA_NAME fi",
            KXF_TEXT, kAll, workingMode == 2 ? 25 : 22));
  k.Add(row(26, "KAVE_AKTE", KXF_TEXT, kAll, workingMode == 2 ? 26 : 23));
  k.Add(row(27, "KAFH_FZ_IDENT", KXF_TEXT, kAll, workingMode == 2 ? 27 : 24));
  t_KxfAuswahl user = row(32, "KAIB_BENU_LAE", KXF_LIST, kEqual, 5);
  user.szListeSql = users;
  k.Add(user);
  return k;
}

RC KXF_BuildClause(const c_KxfKatalog& katalog, const t_Einschraenkung& e, std::string* clause) {
  clause->clear();
  switch (e.usOperatorNr) {
    case KXF_OPEN: *clause = "("; return RC_OK;
    case KXF_CLOSE: *clause = ")"; return RC_OK;
    case KXF_AND: *clause = "and"; return RC_OK;
    case KXF_OR: *clause = "or"; return RC_OK;
    default: break;
  }
  const t_KxfAuswahl* a = katalog.SucheName(e.sAuswahl);
  if (a == nullptr) return RC_FAIL;
  const std::uint16_t op = e.usOperatorNr;
  if (op == KXF_SORT) {
    if ((a->ulOperatorMaske & KXF_MASK_SORT) == 0) return RC_FAIL;
    *clause = a->szSortSpalte.empty() ? a->szSpalte : a->szSortSpalte;
    const bool descending = !e.Werte.empty() && EqualNoCase(e.Werte[0], res_String(4419, 122));
    // Build years are stored inverted: the column sorts the other way round.
    if (descending != (a->ulDatenTyp == KXF_BUILD_YEAR)) *clause += " desc";
    return RC_OK;
  }
  if (op < 1 || op > 12 || (a->ulOperatorMaske & (1u << (op - 1))) == 0) return RC_FAIL;
  const std::string column =
      a->ulDatenTyp == KXF_DATE ? a->szSpalte + " CAST DATETIME[YY:DD]" : a->szSpalte;
  std::string r = "(";
  if (op == KXF_IS_NULL || op == KXF_IS_NOT_NULL) {
    if (e.Werte.size() > 1 || (e.Werte.size() == 1 && !e.Werte[0].empty())) return RC_PARAM;
    r += Format(op, a->szSpalte);
  } else if (op == KXF_BETWEEN || op == KXF_NOT_BETWEEN) {
    if (e.Werte.size() != 2 || a->ulDatenTyp == KXF_LIST) return RC_PARAM;
    std::string p;
    std::string o;
    if (!Literal(*a, e, 0, &p) || !Literal(*a, e, 1, &o)) return RC_PARAM;
    if (e.bExklusivVon) p += " exclusive";
    if (e.bExklusivBis) o += " exclusive";
    // Build years are stored inverted: the later year is the lower bound.
    r += a->ulDatenTyp == KXF_BUILD_YEAR ? Format(op, column, o, p) : Format(op, column, p, o);
  } else if (a->ulDatenTyp == KXF_LIST) {
    if (e.Werte.empty()) return RC_PARAM;
    const char* joiner = e.usVerknuepfung == KXF_AND ? " and " : " or ";
    for (std::size_t i = 0; i < e.Werte.size(); ++i) {
      std::string key;
      if (!Literal(*a, e, i, &key)) return RC_PARAM;
      if (i > 0) r += joiner;
      r += Format(op, column, key);
    }
  } else {
    if (e.Werte.size() != 1) return RC_PARAM;
    std::string v;
    if (!Literal(*a, e, 0, &v)) return RC_PARAM;
    std::uint16_t f = op;
    // Build years are stored inverted: "before 2000" is "above 1000".
    if (a->ulDatenTyp == KXF_BUILD_YEAR && op >= KXF_LT && op <= KXF_GE) {
      static constexpr std::uint16_t kMirror[] = {KXF_GT, KXF_LT, KXF_GE, KXF_LE};
      f = kMirror[op - KXF_LT];
    }
    r += Format(f, column, v);
  }
  if (Negative(op) && (a->ulOperatorMaske & KXF_MASK_NULL) != 0) r += " or ((" + a->szSpalte + " is null))";
  r += ")";
  *clause = r;
  return RC_OK;
}

RC KXF_BuildWhere(const c_KxfKatalog& katalog, const t_EinschraenkungList& list, bool extended, std::string* where) {
  where->clear();
  if (extended) {
    // Brackets balanced, and a connective between every two operands.
    int depth = 0;
    bool operand = true;  // an operand (a restriction or "(") comes next
    for (const t_Einschraenkung& e : list) {
      const std::uint16_t op = e.usOperatorNr;
      if (op == KXF_OPEN) {
        if (!operand) return RC_PARAM;
        ++depth;
      } else if (op == KXF_CLOSE) {
        if (operand || --depth < 0) return RC_PARAM;
      } else if (op == KXF_AND || op == KXF_OR) {
        if (operand) return RC_PARAM;
        operand = true;
      } else {
        if (!operand) return RC_PARAM;
        operand = false;
      }
    }
    if (depth != 0 || (operand && !list.empty())) return RC_PARAM;
  }
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string clause;
    const RC rc = KXF_BuildClause(katalog, list[i], &clause);
    if (rc != RC_OK) return rc;
    if (i > 0) out += extended ? " " : " and ";
    out += clause;
  }
  *where = out;
  return RC_OK;
}

RC KXF_BuildOrder(const c_KxfKatalog& katalog, const t_EinschraenkungList& list, std::string* order) {
  order->clear();
  std::string joined;
  for (const t_Einschraenkung& e : list) {
    std::string clause;
    const RC rc = KXF_BuildClause(katalog, e, &clause);
    if (rc != RC_OK) return rc;
    if (!joined.empty()) joined += ",";
    joined += clause;
  }
  if (!joined.empty()) *order = "order by " + joined;
  return RC_OK;
}
