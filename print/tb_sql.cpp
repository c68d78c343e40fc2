// Text-block table access over the generated table module.
#include "print/tb_sql.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrxlba.h"
#include "platform/sql/sql_client.h"

namespace {

// A transaction of the level that aborts unless committed.
class Transaction {
 public:
  Transaction(std::int32_t db, std::int16_t level) {
    m_rc = sql_UseDb(db);
    if (m_rc == RC_OK) m_rc = sql_TaStartLevel(&m_ta, level);
    m_open = m_rc == RC_OK;
  }
  ~Transaction() {
    if (m_open) (void)sql_TaAbort(m_ta);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  RC Started() const { return m_rc; }
  RC Commit() {
    m_open = false;
    return sql_TaCommit(m_ta, nullptr);
  }

 private:
  std::int32_t m_ta = 0;
  RC m_rc = RC_OK;
  bool m_open = false;
};

void Copy(char* field, std::size_t size, const std::string& value) {
  std::memset(field, 0, size);
  std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

std::string Trim(const char* field) {
  std::string s(field);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Key(t_KVRRKTBA* r, const std::string& name, const std::string& caseNo, const std::string& country,
         const std::string& language, std::int16_t group) {
  Copy(r->KTBA_NAME, sizeof r->KTBA_NAME, name);
  Copy(r->KTBA_AZ, sizeof r->KTBA_AZ, caseNo);
  Copy(r->KTBA_LKZ, sizeof r->KTBA_LKZ, country);
  Copy(r->KTBA_SPR, sizeof r->KTBA_SPR, language);
  r->KTBA_BENU_GRP = group;
}

bool Required(std::int32_t db, const std::string& name, const std::string& country, const std::string& language) {
  return db >= 0 && !name.empty() && !country.empty() && !language.empty();
}

// Reads the user group's row, else the common row of group 0.
RC ReadWithFallback(std::int32_t db, t_KVRRKTBA* r, const std::string& name, const std::string& caseNo,
                    const std::string& country, const std::string& language) {
  RC rc = sql_KVRRKTBA_Init(r);
  Key(r, name, caseNo, country, language, cv2_nCurrentUserGroup);
  if (rc == RC_OK) rc = sql_KVRRKTBA_Read(db, r);
  if (rc != RC_OK && cv2_nCurrentUserGroup != 0) {
    tb_FreeText(r);
    rc = sql_KVRRKTBA_Init(r);
    Key(r, name, caseNo, country, language, 0);
    if (rc == RC_OK) rc = sql_KVRRKTBA_Read(db, r);
  }
  return rc;
}

}  // namespace

std::string tb_RecordText(const t_KVRRKTBA& record) {
  t_BlobValue v;
  std::memcpy(&v, &record.KTBA_TE, sizeof v);
  if (v.mode != BLOB_MEMORY || v.buffer == nullptr || v.length <= 0) return std::string();
  std::string s(static_cast<const char*>(v.buffer), static_cast<std::size_t>(v.length));
  // A text stored with its closing NUL reads without it.
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

void tb_SetRecordText(t_KVRRKTBA* record, const std::string& text) {
  tb_FreeText(record);
  t_BlobValue v{};
  v.mode = BLOB_MEMORY;
  v.length = static_cast<std::int32_t>(text.size());
  v.pieces = 1;
  v.buffer = std::malloc(text.size() + 1);
  if (v.buffer != nullptr) std::memcpy(v.buffer, text.c_str(), text.size() + 1);
  std::memcpy(&record->KTBA_TE, &v, sizeof v);
}

void tb_FreeText(t_KVRRKTBA* record) {
  t_BlobValue v;
  std::memcpy(&v, &record->KTBA_TE, sizeof v);
  if (v.mode == BLOB_MEMORY && v.buffer != nullptr) std::free(v.buffer);
  v.buffer = nullptr;
  v.length = 0;
  std::memcpy(&record->KTBA_TE, &v, sizeof v);
}

RC sql_TvGetText(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                 const std::string& language, std::string* text) {
  if (!Required(db, name, country, language) || text == nullptr) return RC_PARAM;
  Transaction ta(db, 1);
  if (ta.Started() != RC_OK) return ta.Started();
  t_KVRRKTBA r;
  RC rc = sql_KVRRKTBA_Init(&r);
  Key(&r, name, caseNo, country, language, cv2_nCurrentUserGroup);
  if (rc == RC_OK) rc = sql_KVRRKTBA_Read(db, &r);
  std::string t = rc == RC_OK ? tb_RecordText(r) : std::string();
  tb_FreeText(&r);
  // An empty text of the user's group falls back to the common text.
  if ((rc != RC_OK || t.empty()) && cv2_nCurrentUserGroup != 0) {
    rc = sql_KVRRKTBA_Init(&r);
    Key(&r, name, caseNo, country, language, 0);
    if (rc == RC_OK) rc = sql_KVRRKTBA_Read(db, &r);
    t = rc == RC_OK ? tb_RecordText(r) : std::string();
    tb_FreeText(&r);
  }
  if (rc == RC_OK && t.empty()) rc = RC_NOROW;
  if (rc == RC_OK) *text = std::move(t);
  return rc;
}

RC sql_TvGetTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
               const std::string& language, t_KVRRKTBA* record) {
  if (!Required(db, name, country, language)) return RC_PARAM;
  Transaction ta(db, 1);
  if (ta.Started() != RC_OK) return ta.Started();
  if (record != nullptr) return ReadWithFallback(db, record, name, caseNo, country, language);
  std::int32_t count = 0;
  char n[21], c[13], l[4], s[4];
  Copy(n, sizeof n, name);
  Copy(c, sizeof c, caseNo);
  Copy(l, sizeof l, country);
  Copy(s, sizeof s, language);
  const t_HostVar in[] = {{l, HT_CHAR, -3, 0, nullptr}, {s, HT_CHAR, -3, 0, nullptr},
                          {c, HT_CHAR, -12, 0, nullptr}, {n, HT_CHAR, -20, 0, nullptr}};
  const t_HostVar out[] = {{&count, HT_INTEGER, 0, 0, nullptr}};
  static std::int32_t cell = -1;
  const std::int32_t rc = sqlc_SelectOne(&cell,
                                         "SELECT COUNT ( * ) FROM KVRRKTBA WHERE KTBA_LKZ = %s AND KTBA_SPR = %s "
                                         "AND KTBA_AZ = %s AND KTBA_NAME = %s ",
                                         4, in, 1, out);
  if (rc != 0) return rc_From(static_cast<unsigned>(rc));
  return count > 0 ? RC_OK : RC_NOROW;
}

RC sql_TvGetRefText(std::int32_t db, const std::string& name, std::string* text) {
  if (db < 0 || name.empty() || text == nullptr) return RC_PARAM;
  Transaction ta(db, 1);
  if (ta.Started() != RC_OK) return ta.Started();
  t_KVRRXLBA r;
  RC rc = sql_KVRRXLBA_Init(&r);
  Copy(r.XLBA_NAME, sizeof r.XLBA_NAME, name);
  if (rc == RC_OK) rc = sql_KVRRXLBA_Read(db, &r);
  if (rc != RC_OK) return rc;
  t_BlobValue v;
  std::memcpy(&v, &r.XLBA_TE, sizeof v);
  if (v.mode == BLOB_MEMORY && v.buffer != nullptr) {
    text->assign(static_cast<const char*>(v.buffer), static_cast<std::size_t>(std::max(0, v.length)));
    std::free(v.buffer);
  }
  while (!text->empty() && text->back() == '\0') text->pop_back();
  return text->empty() ? RC_NOROW : RC_OK;
}

RC sql_TvAddTB(std::int32_t db, t_KVRRKTBA* record) {
  if (record == nullptr || db < 0) return RC_PARAM;
  const std::string name = Trim(record->KTBA_NAME), caseNo = Trim(record->KTBA_AZ);
  if (name.empty() || name.find(' ') != std::string::npos ||
      (std::isalpha(static_cast<unsigned char>(name[0])) == 0 && name != caseNo))
    return RC_TV_VARIABLE;
  Transaction ta(db, 3);
  if (ta.Started() != RC_OK) return ta.Started();
  RC rc = sql_KVRRKTBA_Insert(db, record);
  if (rc == RC_NOROW || rc == RC_DBCLASS1) rc = RC_DBCLASS1;
  return rc == RC_OK ? ta.Commit() : rc;
}

RC sql_TvChangeTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                  const std::string& language, char free, const std::string& description, const std::string& text,
                  char syntax) {
  if (!Required(db, name, country, language) || free == 0 || syntax == 0) return RC_PARAM;
  Transaction ta(db, 3);
  if (ta.Started() != RC_OK) return ta.Started();
  t_KVRRKTBA r;
  RC rc = ReadWithFallback(db, &r, name, caseNo, country, language);
  if (rc != RC_OK) return rc;
  r.KTBA_FREI[0] = free;
  r.KTBA_SYN[0] = syntax;
  Copy(r.KTBA_BES, sizeof r.KTBA_BES, description);
  r.KTBA_BES_ind = 0;
  tb_SetRecordText(&r, text);
  const std::int16_t readGroup = r.KTBA_BENU_GRP;
  r.KTBA_BENU_GRP = cv2_nCurrentUserGroup;
  // The common row read by a user of another group becomes that group's copy.
  rc = readGroup == cv2_nCurrentUserGroup ? sql_KVRRKTBA_Update(db, &r) : RC_NOROW;
  if (rc == RC_NOROW) rc = sql_KVRRKTBA_Insert(db, &r);
  tb_FreeText(&r);
  return rc == RC_OK ? ta.Commit() : rc;
}

RC sql_TvDeleteTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                  const std::string& language, char type) {
  if (!Required(db, name, country, language)) return RC_PARAM;
  Transaction ta(db, 3);
  if (ta.Started() != RC_OK) return ta.Started();
  t_KVRRKTBA r;
  RC rc = sql_KVRRKTBA_Init(&r);
  Key(&r, name, caseNo, country, language, cv2_nCurrentUserGroup);
  if (rc == RC_OK && type != 0) {
    rc = sql_KVRRKTBA_Read(db, &r);
    tb_FreeText(&r);
    if (rc == RC_OK && r.KTBA_TYP[0] != type) rc = RC_NOROW;
  }
  if (rc == RC_OK) rc = sql_KVRRKTBA_Delete(db, &r);
  return rc == RC_OK ? ta.Commit() : rc;
}

RC sql_TvListTB(std::int32_t db, const TvListFilter& filter, std::vector<TvListRow>* rows) {
  if (db < 0 || rows == nullptr) return RC_PARAM;
  rows->clear();
  Transaction ta(db, 1);
  if (ta.Started() != RC_OK) return ta.Started();
  char l[4], s[4], c[13];
  Copy(l, sizeof l, filter.country);
  Copy(s, sizeof s, filter.language);
  Copy(c, sizeof c, filter.caseNo);
  std::string query =
      "SELECT KTBA_LKZ , KTBA_SPR , KTBA_AZ , KTBA_NAME , KTBA_FREI , KTBA_BES , KTBA_TYP , KTBA_EXT , KTBA_SYN , "
      "KTBA_ANW_KURZ , KTBA_KB_KUE_ERS , KTBA_BENU_GRP FROM KVRRKTBA WHERE KTBA_LKZ = %s AND KTBA_SPR = %s ";
  std::vector<t_HostVar> in = {{l, HT_CHAR, -3, 0, nullptr}, {s, HT_CHAR, -3, 0, nullptr}};
  if (filter.oneCase) {
    query += "AND KTBA_AZ = %s ";
    in.push_back({c, HT_CHAR, -12, 0, nullptr});
  }
  query += "ORDER BY KTBA_NAME ";
  std::vector<TvListRow> own, others;
  std::int32_t cursor = 0;
  std::int32_t rc = sqlc_OpenCursor(&cursor, "TBLIST", query.c_str(), static_cast<int>(in.size()), in.data());
  while (rc == 0) {
    char lkz[4], spr[4], az[13], name[21], frei[2], bes[129], typ[2], ext[2], syn[2], anw[5], kb[7];
    std::int16_t grp = 0, besInd = 0, anwInd = 0;
    bes[0] = anw[0] = 0;
    const t_HostVar out[] = {
        {lkz, HT_CHAR, -3, 0, nullptr},  {spr, HT_CHAR, -3, 0, nullptr},     {az, HT_CHAR, -12, 0, nullptr},
        {name, HT_CHAR, -20, 0, nullptr}, {frei, HT_CHAR, -1, 0, nullptr},   {bes, HT_CHAR, -128, 0, &besInd},
        {typ, HT_CHAR, -1, 0, nullptr},  {ext, HT_CHAR, -1, 0, nullptr},     {syn, HT_CHAR, -1, 0, nullptr},
        {anw, HT_CHAR, -4, 0, &anwInd},  {kb, HT_CHAR, -6, 0, nullptr},      {&grp, HT_SMALLINT, 0, 0, nullptr}};
    rc = sqlc_Fetch(cursor, "TBLIST", 12, out);
    if (rc != 0) break;
    TvListRow row{Trim(lkz), Trim(spr), Trim(az), Trim(name), Trim(frei), besInd < 0 ? "" : Trim(bes),
                  Trim(typ),  Trim(ext), Trim(syn), anwInd < 0 ? "" : Trim(anw), Trim(kb), grp};
    (grp == cv2_nCurrentUserGroup ? own : others).push_back(row);
  }
  (void)sqlc_CloseCursor(&cursor, "TBLIST");
  if (rc != 100) return rc_From(static_cast<unsigned>(rc));
  auto listed = [&](const TvListRow& r) {
    return std::any_of(own.begin(), own.end(),
                       [&](const TvListRow& o) { return o.name == r.name && o.caseNo == r.caseNo; });
  };
  for (const TvListRow& r : others) {
    const bool twice = std::any_of(rows->begin(), rows->end(), [&](const TvListRow& o) {
      return o.name == r.name && o.caseNo == r.caseNo;
    });
    if (!listed(r) && !twice) rows->push_back(r);
  }
  rows->insert(rows->end(), own.begin(), own.end());
  return RC_OK;
}

namespace {

RC ReadBlock(void*, const std::string& name, const std::string& caseNo, const std::string& country,
             const std::string& language, bool refData, std::string* text) {
  if (refData) return sql_TvGetRefText(cv2_lDbIdCd1, name, text);
  return sql_TvGetText(cv2_lDbIdDisk, name, caseNo, country, language, text);
}

}  // namespace

TvBlockSource tv_DatabaseBlocks(bool (*mayReadCase)(void* context, const std::string& caseNo), void* context) {
  TvBlockSource source;
  source.context = context;
  source.getText = ReadBlock;
  source.mayReadCase = mayReadCase;
  return source;
}

RC tv_StoreBlockText(const std::string& name, const std::string& blockCase, const std::string& country,
                     const std::string& language, const std::string& text) {
  t_KVRRKTBA r;
  RC rc = sql_TvGetTB(cv2_lDbIdDisk, name, blockCase, country, language, &r);
  if (rc != RC_OK) return rc;
  tb_FreeText(&r);
  const char free = r.KTBA_FREI[0] != 0 ? r.KTBA_FREI[0] : 'G';
  const char syntax = r.KTBA_SYN[0] != 0 ? r.KTBA_SYN[0] : 'J';
  return sql_TvChangeTB(cv2_lDbIdDisk, name, blockCase, country, language, free, Trim(r.KTBA_BES), text, syntax);
}
