#include "exchange/qef_listexport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_sql.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkakt.h"

namespace {

constexpr const char* kJoins =
    " KAKT  left join KVRRKAAN on KAKT_AZ SMJOIN KAAN_AZ left join KVRRKAFH on KAKT_AZ SMJOIN KAFH_AZ left join "
    "KVRRKAFZ on KAKT_AZ SMJOIN KAFZ_AZ left join KVRRKAHA on KAKT_AZ SMJOIN KAHA_AZ left join KVRRKAIB on KAKT_AZ "
    "SMJOIN KAIB_AZ left join KVRRKARP on KAKT_AZ SMJOIN KARP_AZ left join KVRRKAVE on KAKT_AZ SMJOIN KAVE_AZ ";

constexpr const char* kPrefixes[] = {"KAKT_", "KAAN_", "KAFH_", "KAFZ_", "KAHA_", "KAIB_", "KARP_", "KAVE_"};
constexpr const char* kWords[] = {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN", "BETWEEN"};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IsName(const std::string& word) {
  const std::string u = Upper(word);
  for (const char* w : kWords)
    if (u == w) return true;
  for (const char* p : kPrefixes)
    if (u.size() > std::strlen(p) && u.compare(0, std::strlen(p), p) == 0) return true;
  return false;
}

std::string Trimmed(const char* az) {
  std::string s(az ? az : "");
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

bool qef_ListExport::SafeCondition(const std::string& condition, std::string* safe) {
  std::string out;
  int depth = 0;
  auto add = [&out](const std::string& token) {
    if (!out.empty()) out += ' ';
    out += token;
  };
  for (std::size_t i = 0; i < condition.size();) {
    const char c = condition[i];
    const auto uc = static_cast<unsigned char>(c);
    if (std::isspace(uc)) {
      ++i;
    } else if (std::isalpha(uc) || c == '_') {
      std::size_t j = i;
      while (j < condition.size() &&
             (std::isalnum(static_cast<unsigned char>(condition[j])) || condition[j] == '_'))
        ++j;
      const std::string word = condition.substr(i, j - i);
      if (!IsName(word)) return false;
      add(Upper(word));
      i = j;
    } else if (std::isdigit(uc)) {
      std::size_t j = i;
      while (j < condition.size() && (std::isdigit(static_cast<unsigned char>(condition[j])) || condition[j] == '.'))
        ++j;
      const std::string number = condition.substr(i, j - i);
      if (std::count(number.begin(), number.end(), '.') > 1) return false;
      add(number);
      i = j;
    } else if (c == '\'') {
      std::string text;
      std::size_t j = i + 1;
      for (;; ++j) {
        if (j >= condition.size()) return false;  // an open literal
        if (condition[j] == '\'') {
          if (j + 1 < condition.size() && condition[j + 1] == '\'') {
            text += '\'';
            ++j;
            continue;
          }
          break;
        }
        if (condition[j] == '\0') return false;
        text += condition[j];
      }
      add(sql_Quote(text));
      i = j + 1;
    } else {
      static const char* const kOperators[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ",", "+", "-"};
      const char* found = nullptr;
      for (const char* op : kOperators)
        if (condition.compare(i, std::strlen(op), op) == 0) {
          found = op;
          break;
        }
      // "--" would open a comment.
      if (!found || (c == '-' && i + 1 < condition.size() && condition[i + 1] == '-')) return false;
      if (c == '(') ++depth;
      if (c == ')' && --depth < 0) return false;
      add(found);
      i += std::strlen(found);
    }
  }
  if (depth != 0) return false;
  *safe = out;
  return true;
}

RC qef_ListExport::ExportSelection(const char* condition, char** text, std::int32_t* length, t_QefToken* table,
                                   bool lock) {
  if (!text || !length) return RC_PARAM;
  *text = nullptr;
  *length = 0;
  std::string clause = kJoins;
  if (condition && *condition) {
    std::string safe;
    if (!SafeCondition(condition, &safe)) return RC_PARAM;
    clause += " where " + safe;
  }
  std::vector<std::string> cases;
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  (void)ut_BusyEnter(0);
  t_KVRRKAKT row;
  (void)sql_KVRRKAKT_Init(&row);
  for (rc = sql_KVRRKAKT_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKAKT_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    // The joined lists give a case once per row of theirs.
    std::string az = Trimmed(row.KAKT_AZ);
    if (std::find(cases.begin(), cases.end(), az) == cases.end()) cases.push_back(std::move(az));
  }
  if (rc != RC_NOROW) (void)sql_KVRRKAKT_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)ut_BusyLeave();
  (void)sql_TaAbort(ta);
  if (rc != RC_NOROW) return rc;
  if (cases.empty()) return RC_NOROW;
  std::string all;
  for (const std::string& az : cases) {
    char* one = nullptr;
    std::int32_t size = 0;
    rc = ExportOne(az, &one, &size, table, lock);
    if (rc == RC_OK && one) all.append(one, static_cast<std::size_t>(size));
    delete[] one;
    if (rc != RC_OK) return rc;
  }
  *text = new char[all.size() + 1];
  std::memcpy(*text, all.c_str(), all.size() + 1);
  *length = static_cast<std::int32_t>(all.size());
  return RC_OK;
}

RC qef_ListExport::ExportCase(const char* az, char** text, std::int32_t* length, t_QefToken* table) {
  if (!text || !length) return RC_PARAM;
  *text = nullptr;
  *length = 0;
  const std::string number = Trimmed(az);
  if (number.empty()) return RC_PARAM;
  return ExportOne(number, text, length, table, true);
}

RC qef_ListExport::ExportOne(const std::string& az, char** text, std::int32_t* length, t_QefToken* table,
                             bool lock) {
  const std::int32_t db = cv2_lDbIdDisk;
  if (lock) {
    const RC locked = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (locked != RC_OK) return locked;
  }
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = qef_LoadCaseForExport(az.c_str(), &tree, Link(), lock);
  if (rc == RC_OK) rc = qef_MemExport(text, tree, table, length);
  gz_AZDelAZMemNode(tree, 0);
  if (lock) {
    const RC unlocked = sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (rc == RC_OK) rc = unlocked;
  }
  return rc;
}
