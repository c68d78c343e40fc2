// The VIN equipment list and its blob.
#include "exchange/c_vin_avliste.h"

#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrktba.h"
#include "users/cv2_user.h"

namespace {

constexpr int kVersion = 13;

std::string Cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::size_t LineLimit(int version) {
  switch (version) {
    case 11: return 1081;
    case 12: return 2082;
    case 13: return 6022;
    default: return std::string::npos;
  }
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
    fields.push_back(line.substr(at, tab - at));
  if (at < line.size()) fields.push_back(line.substr(at));
  return fields;
}

std::int16_t Number(const std::string& field) {
  return static_cast<std::int16_t>(std::atoi(Cut(field, 5).c_str()));
}

std::string BlobText(const t_KVRRKTBA& row) {
  const t_BlobValue& b = row.KTBA_TE;
  return b.buffer && b.length > 0 ? std::string(static_cast<const char*>(b.buffer), static_cast<std::size_t>(b.length))
                                  : std::string();
}

}  // namespace

c_VIN_AVListe::c_VIN_AVListe(std::int16_t mode) : m_nMode(mode), m_row(std::make_unique<t_KVRRKTBA>()) {
  (void)sql_KVRRKTBA_Init(m_row.get());
  m_bActive = mode == 1 || mode == 2;
  if (m_bActive) Init();
}

c_VIN_AVListe::~c_VIN_AVListe() = default;

void c_VIN_AVListe::Init() {
  t_KVRRKTBA& r = *m_row;
  std::snprintf(r.KTBA_LKZ, sizeof r.KTBA_LKZ, "%s", cv2_szKdbCountry);
  std::snprintf(r.KTBA_SPR, sizeof r.KTBA_SPR, "%s", cv2_szKdbLanguage);
  std::strcpy(r.KTBA_FREI, "G");
  std::strcpy(r.KTBA_TYP, "V");
  std::strcpy(r.KTBA_EXT, "A");
  std::strcpy(r.KTBA_SYN, "L");
  r.KTBA_BENU_ERST = cv2_nCurrentUser;
  std::strcpy(r.KTBA_ANW_KURZ, "AL  ");
  r.KTBA_ANW_KURZ_ind = 0;
  if (cv2_lDbIdDisk >= 0) {
    const cv2_USER user(cv2_nCurrentUser, 1);
    std::snprintf(r.KTBA_KB_KUE_ERS, sizeof r.KTBA_KB_KUE_ERS, "%s", user.GetShortName());
  }
  r.KTBA_BENU_GRP = 0;
}

void c_VIN_AVListe::InsertEntry(const std::string& code, const std::string& text2, const std::string& longText,
                                const std::string& text4, const std::string& text5) {
  t_VIN_AVEntry e;
  e.code = Cut(code, 500);
  e.text2 = Cut(text2, 500);
  e.longText = Cut(longText, 4000);
  e.text4 = Cut(text4, 500);
  e.text5 = Cut(text5, 500);
  m_entries.push_back(e);
}

bool c_VIN_AVListe::First() {
  m_current = m_entries.empty() ? static_cast<std::size_t>(-1) : 0;
  return !m_entries.empty();
}

bool c_VIN_AVListe::Next() {
  if (m_current == static_cast<std::size_t>(-1) || m_current + 1 >= m_entries.size()) return false;
  ++m_current;
  return true;
}

bool c_VIN_AVListe::Find(std::int32_t number) {
  const std::string code = std::to_string(number);
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].number2 != 2 && m_entries[i].code == code) {
      m_current = i;
      return true;
    }
  return false;
}

t_VIN_AVEntry* c_VIN_AVListe::Current() { return m_current < m_entries.size() ? &m_entries[m_current] : nullptr; }
const t_VIN_AVEntry* c_VIN_AVListe::Current() const {
  return m_current < m_entries.size() ? &m_entries[m_current] : nullptr;
}

std::string c_VIN_AVListe::GetCode() const { return Current() ? Current()->code : std::string(); }
std::string c_VIN_AVListe::GetText2() const { return Current() ? Current()->text2 : std::string(); }
std::string c_VIN_AVListe::GetLongText() const { return Current() ? Current()->longText : std::string(); }
std::string c_VIN_AVListe::GetText4() const { return Current() ? Current()->text4 : std::string(); }

void c_VIN_AVListe::SetCode(const std::string& code) {
  if (Current()) Current()->code = Cut(code, 500);
}

void c_VIN_AVListe::SetLongText(const std::string& text) {
  if (Current()) Current()->longText = Cut(text, 4000);
}

std::int16_t c_VIN_AVListe::GetState() const {
  if (!Current()) return 0;
  return m_nMode == 1 ? Current()->number2 : m_nMode == 2 ? Current()->number3 : 0;
}

void c_VIN_AVListe::SetState(std::int16_t state) {
  if (!Current()) return;
  if (m_nMode == 1) Current()->number2 = state;
  else if (m_nMode == 2) Current()->number3 = state;
}

std::string c_VIN_AVListe::ToText(const std::vector<t_VIN_AVEntry>& entries) {
  std::string text = Cut("VIN_DATEN\t" + std::to_string(kVersion), 99) + "\n";
  for (const t_VIN_AVEntry& e : entries) {
    std::string line = Cut(e.code, 500) + "\t" + Cut(e.text2, 500) + "\t" + Cut(e.longText, 4000) + "\t" +
                       Cut(std::to_string(e.number1), 5) + "\t" + Cut(std::to_string(e.number2), 5) + "\t" +
                       Cut(std::to_string(e.number3), 5) + "\t" + Cut(e.text4, 500) + "\t" + Cut(e.text5, 500) + "\t";
    text += Cut(line, 6021) + "\n";
  }
  return text;
}

RC c_VIN_AVListe::FromText(const std::string& text, std::vector<t_VIN_AVEntry>* entries) {
  entries->clear();
  std::size_t at = text.find('\n');
  const std::vector<std::string> head = Split(Cut(text.substr(0, at), 100));
  if (head.empty() || head[0] != "VIN_DATEN") return RC_OK;
  const int version = head.size() > 1 ? std::atoi(head[1].c_str()) : 0;
  if (version > kVersion) return rc_From(RC_QEF_VINVERSION);
  const std::size_t limit = LineLimit(version);
  at = at == std::string::npos ? text.size() : at + 1;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (limit != std::string::npos && end - at > limit) end = at + limit;
    const std::vector<std::string> f = Split(text.substr(at, end - at));
    at = end < text.size() && text[end] == '\n' ? end + 1 : end + (end == at ? 1 : 0);
    t_VIN_AVEntry e;
    auto field = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    e.code = Cut(field(0), 500);
    e.text2 = Cut(field(1), 500);
    e.longText = Cut(field(2), 4000);
    e.number1 = Number(field(3));
    e.number2 = Number(field(4));
    e.number3 = Number(field(5));
    if (version >= 12) {
      e.text4 = Cut(field(6), 500);
      e.text5 = Cut(field(7), 500);
    }
    entries->push_back(e);
  }
  return RC_OK;
}

bool c_VIN_AVListe::SetKey(const char* az) {
  std::string number = az ? az : "";
  number.erase(number.find_last_not_of(' ') + 1);
  if (number.empty()) m_bActive = false;
  if (!m_bActive) return false;
  std::snprintf(m_row->KTBA_AZ, sizeof m_row->KTBA_AZ, "%s", number.c_str());
  std::strcpy(m_row->KTBA_NAME, "VIN_DATEN");
  m_row->KTBA_BENU_GRP = 0;
  return true;
}

RC c_VIN_AVListe::Liste2Blob(const char* az, t_KVRRKTBA* row) {
  if (!SetKey(az)) return RC_PARAM;
  const std::string text = ToText(m_entries);
  if (row) {
    if (row->KTBA_TE.buffer) ut_RemoveMallocBlock(row->KTBA_TE.buffer);
    row->KTBA_TE.buffer = nullptr;
    row->KTBA_TE.length = 0;
    if (m_entries.empty()) return RC_OK;
    Init();
    void* block = ut_AddMallocBlock(text.size() + 1, __FILE__, __LINE__);
    if (!block) return RC_PARAM;
    std::memcpy(block, text.c_str(), text.size() + 1);
    *row = *m_row;
    row->KTBA_TE.mode = BLOB_MEMORY;
    row->KTBA_TE.pieces = 1;
    row->KTBA_TE.buffer = block;
    row->KTBA_TE.length = static_cast<std::int32_t>(text.size());
    return RC_OK;
  }
  // The database row is replaced in one transaction.
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_KVRRKTBA_Delete(cv2_lDbIdDisk, m_row.get());
  rc = rc_NoRowIsOk(rc);
  if (rc == RC_OK && !m_entries.empty()) {
    Init();
    std::string bytes = text;
    m_row->KTBA_TE.mode = BLOB_MEMORY;
    m_row->KTBA_TE.pieces = 1;
    m_row->KTBA_TE.buffer = bytes.data();
    m_row->KTBA_TE.length = static_cast<std::int32_t>(bytes.size());
    rc = sql_KVRRKTBA_Insert(cv2_lDbIdDisk, m_row.get());
    m_row->KTBA_TE.buffer = nullptr;
    m_row->KTBA_TE.length = 0;
  }
  if (rc == RC_OK) rc = sql_TaCommit(ta, "c_VIN_AVListe::Liste2Blob");
  else (void)sql_TaAbort(ta);
  return rc;
}

RC c_VIN_AVListe::Blob2Liste(const char* az, const t_KVRRKTBA* row) {
  if (row) m_bActive = true;
  if (!SetKey(az)) return RC_PARAM;
  Init();
  m_entries.clear();
  m_current = static_cast<std::size_t>(-1);
  std::string text;
  if (row) {
    *m_row = *row;
    m_row->KTBA_TE.buffer = nullptr;
    text = BlobText(*row);
  } else {
    t_KVRRKTBA read = *m_row;
    read.KTBA_TE = t_BlobValue{};
    const RC rc = sql_KVRRKTBA_Read(cv2_lDbIdDisk, &read);
    if (rc != RC_OK) return rc;
    text = BlobText(read);
    if (read.KTBA_TE.buffer) std::free(read.KTBA_TE.buffer);
  }
  return FromText(text, &m_entries);
}
