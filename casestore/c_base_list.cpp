#include "casestore/c_base_list.h"

#include <cstdlib>
#include <cstring>

#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/ut_listc.h"

namespace {

constexpr const char* kSource = "kxglob03";

// A decimal text as a whole number; false when it is none.
bool ParseNumber(const char* text, long* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text) return false;
  while (*end == ' ') ++end;
  if (*end) return false;
  *value = v;
  return true;
}

// Result strings of the typed conveniences, one per operation, shared by all
// lists (callers copy a result before calling the same operation again).
String& Cell(int index) {
  static String cells[24];
  return cells[index];
}

}  // namespace

// ---- c_Base_List -------------------------------------------------------------

c_Base_List::c_Base_List(std::int32_t entrySize) : m_lEntrySize(entrySize) {}

c_Base_List::~c_Base_List() { DeleteAll(); }

RC c_Base_List::Load(bool dbAccess) {
  const bool trace = ut_Trace(1);
  if (trace) ut_TracePrintf(kSource, __LINE__, "c_Base_List::Load(BOOL DbZugriff /*=TRUE*/) Entry");
  Application* app = ui_GetApplication();
  const bool wait = app && !app->IsWait();
  if (wait) app->EnterWait();

  m_pRecord = static_cast<unsigned char*>(ut_AddMallocBlock(static_cast<std::size_t>(m_lEntrySize), kSource, __LINE__));
  if (m_pRecord) std::memset(m_pRecord, 0, static_cast<std::size_t>(m_lEntrySize));
  if (ut_OutOfMemory || !m_pRecord) {
    m_nValid = RC_NOMEM;
  } else {
    std::int32_t taId = -1;
    m_nValid = dbAccess ? sql_TaStartLevel(&taId, 1) : RC_OK;
    if (m_nValid == RC_OK) {
      const RC rc = SqlRead();
      m_nValid = rc_NoRowIsOk(rc);
      if (dbAccess) (void)sql_TaAbort(taId);
    }
  }
  FreeScratch();
  if (m_entries.Count() > 0) CursorFirst();

  if (wait) app->LeaveWait();
  if (trace) {
    ut_TracePrintf(kSource, __LINE__, "nValid = %d", static_cast<int>(m_nValid));
    ut_TracePrintf(kSource, __LINE__, "Exit");
  }
  return m_nValid;
}

RC c_Base_List::Insert(const void* entry, std::int32_t pos) {
  if (m_nValid != RC_OK) return m_nValid;
  const RC rc = ut_ListInsert(&m_entries, const_cast<void*>(entry), static_cast<std::size_t>(m_lEntrySize), pos, true);
  if (rc == RC_OK) m_bPastEnd = false;  // the new entry is current
  return rc;
}

void* c_Base_List::GetNextEntry(bool first) {
  if (m_nValid != RC_OK) return nullptr;
  return first ? CursorFirst() : CursorNext();
}

void* c_Base_List::CursorFirst() {
  void* e = m_entries.First();
  m_bPastEnd = e == nullptr;
  return e;
}

void* c_Base_List::CursorNext() {
  if (m_bPastEnd) return nullptr;
  void* e = m_entries.Next();
  m_bPastEnd = e == nullptr;
  return e;
}

void* c_Base_List::CursorCurrent() const { return m_bPastEnd ? nullptr : m_entries.GetCurObject(); }

void* c_Base_List::GetAt(std::uint32_t index) const { return m_entries.GetObject(index); }

RC c_Base_List::RemoveCurrent() {
  void* entry = CursorCurrent();
  if (!entry) return RC_NOROW;
  return ut_ListRemovePtr(&m_entries, entry, true);
}

RC c_Base_List::RemoveAt(std::uint32_t index) {
  void* entry = m_entries.GetObject(index);
  if (!entry) return RC_NOROW;
  return ut_ListRemovePtr(&m_entries, entry, true);
}

RC c_Base_List::Remove(void* entry) {
  if (!entry || m_entries.GetPos(entry) == LIST_ENTRY_NOTFOUND) return RC_NOROW;
  return ut_ListRemovePtr(&m_entries, entry, true);
}

void c_Base_List::DeleteAll() { (void)ut_ListDelete(&m_entries, true); }

bool c_Base_List::TakeScratch() {
  if (m_pRecord) return false;
  m_pRecord = static_cast<unsigned char*>(ut_AddMallocBlock(static_cast<std::size_t>(m_lEntrySize), kSource, __LINE__));
  if (m_pRecord) std::memset(m_pRecord, 0, static_cast<std::size_t>(m_lEntrySize));
  return true;
}

void c_Base_List::FreeScratch() {
  if (m_pRecord) ut_RemoveMallocBlock(m_pRecord);
  m_pRecord = nullptr;
}

// ---- c_KeyVoid_Text ------------------------------------------------------------

c_KeyVoid_Text::c_KeyVoid_Text(std::int32_t keyLen, std::int32_t textLen, std::int32_t extraLen)
    : c_Base_List(keyLen + textLen + 1 + extraLen), m_lKeyLen(keyLen), m_lTextLen(textLen + 1), m_lExtraLen(extraLen) {}

RC c_KeyVoid_Text::Add(const void* key, const char* text, const void* extra, std::int32_t pos) {
  const bool own = TakeScratch();
  if (own) m_nValid = (RecordBuffer() == nullptr || ut_OutOfMemory) ? RC_NOMEM : RC_OK;
  RC rc = RC_FAIL;
  unsigned char* buf = RecordBuffer();
  if (m_nValid == RC_OK && buf && key && text) {
    std::memcpy(buf, key, static_cast<std::size_t>(m_lKeyLen));
    const std::size_t declared = static_cast<std::size_t>(m_lTextLen - 1);
    char* t = reinterpret_cast<char*>(buf) + m_lKeyLen;
    const std::size_t n = std::min(std::strlen(text), declared);
    std::memcpy(t, text, n);
    std::memset(t + n, ' ', declared - n);
    t[declared] = '\0';
    unsigned char* x = buf + m_lKeyLen + m_lTextLen;
    if (extra) std::memcpy(x, extra, static_cast<std::size_t>(m_lExtraLen));
    else std::memset(x, 0, static_cast<std::size_t>(m_lExtraLen));
    rc = Insert(buf, pos);
  }
  if (own) FreeScratch();
  return rc;
}

template <class Match>
void* c_KeyVoid_Text::Find(Match match) {
  void* cur = CursorCurrent();
  if (cur && match(cur)) return cur;
  for (void* e = CursorFirst(); e; e = CursorNext())
    if (match(e)) return e;
  return nullptr;
}

String c_KeyVoid_Text::Trimmed(const char* textField) {
  String s(textField);
  s.EraseTrailingChars(' ');
  return s;
}

bool c_KeyVoid_Text::GetNext(void** key, char** text, void** extra, bool first) {
  void* e = GetNextEntry(first);
  if (key) *key = e;
  if (text) *text = e ? TextOf(e) : nullptr;
  if (extra) *extra = e ? ExtraOf(e) : nullptr;
  return e != nullptr;
}

bool c_KeyVoid_Text::GetCurrent(void** key, char** text, void** extra) {
  void* e = m_nValid == RC_OK ? CursorCurrent() : nullptr;
  if (key) *key = e;
  if (text) *text = e ? TextOf(e) : nullptr;
  if (extra) *extra = e ? ExtraOf(e) : nullptr;
  return e != nullptr;
}

RC c_KeyVoid_Text::GetEntryParts(void* entry, void** key, char** text, void** extra) {
  if (!entry || Entries().GetPos(entry) == LIST_ENTRY_NOTFOUND) return RC_NOROW;
  if (key) *key = entry;
  if (text) *text = TextOf(entry);
  if (extra) *extra = ExtraOf(entry);
  return RC_OK;
}

char* c_KeyVoid_Text::GetTextPtr(const void* key) {
  if (!key) return nullptr;
  void* e = Find([&](void* x) { return std::memcmp(x, key, static_cast<std::size_t>(m_lKeyLen)) == 0; });
  return e ? TextOf(e) : nullptr;
}

void* c_KeyVoid_Text::FindExtra(const void* key, std::int32_t offset) {
  if (!key) return nullptr;
  void* e = Find([&](void* x) { return std::memcmp(x, key, static_cast<std::size_t>(m_lKeyLen)) == 0; });
  return e ? static_cast<char*>(ExtraOf(e)) + offset : nullptr;
}

void* c_KeyVoid_Text::FindKeyExact(const char* textField) {
  if (!textField) return nullptr;
  // The probe is compared over the whole field; a shorter probe ends early
  // at its terminator and so differs from a padded field.
  const std::size_t len = static_cast<std::size_t>(m_lTextLen);
  return Find([&](void* x) { return std::strncmp(TextOf(x), textField, len) == 0; });
}

void* c_KeyVoid_Text::FindKey(const char* text) {
  if (!text) return nullptr;
  const std::size_t declared = static_cast<std::size_t>(m_lTextLen - 1);
  const std::size_t n = std::strlen(text);
  if (n > declared) return nullptr;
  std::string probe(text, n);
  probe.append(declared - n, ' ');
  return FindKeyExact(probe.c_str());
}

void* c_KeyVoid_Text::FindKeyByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  if (!bytes || length < 0 || pos < 0 || pos + length > m_lExtraLen) return nullptr;
  return Find([&](void* x) {
    return std::memcmp(static_cast<char*>(ExtraOf(x)) + pos, bytes, static_cast<std::size_t>(length)) == 0;
  });
}

void c_KeyVoid_Text::FillListBox(ListBox* box, const char* before, const char* after) {
  if (m_nValid != RC_OK || !box) return;
  box->Clear();
  if (before) box->InsertEntry(String(before));
  for (std::uint32_t i = 0; i < Count(); ++i) box->InsertEntry(Trimmed(TextOf(GetAt(i))));
  if (after) box->InsertEntry(String(after));
}

const String& c_KeyVoid_Text::GetTextByChar(char key) {
  char* t = GetTextPtr(&key);
  return Cell(0) = t ? Trimmed(t) : String();
}

// ---- c_KeyShort_Text and c_KeyLong_Text ------------------------------------------

namespace {

// The typed conveniences of the lists with 16- and 32-bit keys, once for
// both key widths; `cell` is the first of the five result strings of a width.
template <class Key>
struct NumberKeys {
  static const String& Text(char* t, int cell) { return Cell(cell) = t ? c_KeyVoid_Text::Trimmed(t) : String(); }
  static char* TextPtrByNumber(c_KeyVoid_Text& list, const char* number) {
    long v;
    return ParseNumber(number, &v) ? list.GetTextPtr(static_cast<Key>(v)) : nullptr;
  }
  static void* ExtraByNumber(c_KeyVoid_Text& list, const char* number, std::int32_t offset) {
    long v;
    if (!ParseNumber(number, &v)) return nullptr;
    const Key key = static_cast<Key>(v);
    return list.FindExtra(&key, offset);
  }
  static const String& KeyString(const void* k, int cell) {
    Key v = 0;
    if (k) std::memcpy(&v, k, sizeof v);
    return Cell(cell) = k ? String(std::to_string(v)) : String();
  }
  static bool NextKey(c_KeyVoid_Text& list, Key* key, String* text, void** extra, bool first) {
    void* k;
    char* t;
    if (!list.GetNext(&k, &t, extra, first)) return false;
    if (key) std::memcpy(key, k, sizeof *key);
    if (text) *text = c_KeyVoid_Text::Trimmed(t);
    return true;
  }
  static bool NextKeyString(c_KeyVoid_Text& list, String* key, String* text, void** extra, bool first) {
    Key k;
    if (!NextKey(list, &k, text, extra, first)) return false;
    if (key) *key = String(std::to_string(k));
    return true;
  }
};

using ShortKeys = NumberKeys<std::int16_t>;
using LongKeys = NumberKeys<std::int32_t>;

}  // namespace

bool c_KeyVoid_Text::GetNextText(String* text, void** extra, bool first) {
  char* t;
  if (!GetNext(nullptr, &t, extra, first)) return false;
  if (text) *text = Trimmed(t);
  return true;
}

const String& c_KeyShort_Text::GetText(std::int16_t key) { return ShortKeys::Text(GetTextPtr(key), 1); }
char* c_KeyShort_Text::GetTextPtrByNumber(const char* number) { return ShortKeys::TextPtrByNumber(*this, number); }
const String& c_KeyShort_Text::GetTextByNumber(const char* number) {
  return ShortKeys::Text(GetTextPtrByNumber(number), 2);
}
void* c_KeyShort_Text::FindExtraByNumber(const char* number, std::int32_t offset) {
  return ShortKeys::ExtraByNumber(*this, number, offset);
}
const String& c_KeyShort_Text::GetKeyString(const char* text) { return ShortKeys::KeyString(FindKey(text), 3); }
const String& c_KeyShort_Text::GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  return ShortKeys::KeyString(FindKeyByExtra(bytes, length, pos), 4);
}
bool c_KeyShort_Text::GetNextKey(std::int16_t* key, String* text, void** extra, bool first) {
  return ShortKeys::NextKey(*this, key, text, extra, first);
}
bool c_KeyShort_Text::GetNextKeyString(String* key, String* text, void** extra, bool first) {
  return ShortKeys::NextKeyString(*this, key, text, extra, first);
}

const String& c_KeyLong_Text::GetText(std::int32_t key) { return LongKeys::Text(GetTextPtr(key), 5); }
char* c_KeyLong_Text::GetTextPtrByNumber(const char* number) { return LongKeys::TextPtrByNumber(*this, number); }
const String& c_KeyLong_Text::GetTextByNumber(const char* number) {
  return LongKeys::Text(GetTextPtrByNumber(number), 6);
}
void* c_KeyLong_Text::FindExtraByNumber(const char* number, std::int32_t offset) {
  return LongKeys::ExtraByNumber(*this, number, offset);
}
const String& c_KeyLong_Text::GetKeyString(const char* text) { return LongKeys::KeyString(FindKey(text), 7); }
const String& c_KeyLong_Text::GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  return LongKeys::KeyString(FindKeyByExtra(bytes, length, pos), 8);
}
bool c_KeyLong_Text::GetNextKey(std::int32_t* key, String* text, void** extra, bool first) {
  return LongKeys::NextKey(*this, key, text, extra, first);
}
bool c_KeyLong_Text::GetNextKeyString(String* key, String* text, void** extra, bool first) {
  return LongKeys::NextKeyString(*this, key, text, extra, first);
}

// ---- c_KeyShortChar_Text ---------------------------------------------------------------

char* c_KeyShortChar_Text::GetTextPtrByNumber(const char* number) {
  long v;
  if (!ParseNumber(number, &v)) return nullptr;
  const char key = static_cast<char>(v);
  return GetTextPtr(&key);
}

const String& c_KeyShortChar_Text::GetTextByNumber(const char* number) {
  char* t = GetTextPtrByNumber(number);
  return Cell(9) = t ? Trimmed(t) : String();
}

void* c_KeyShortChar_Text::FindExtraByNumber(const char* number, std::int32_t offset) {
  long v;
  if (!ParseNumber(number, &v)) return nullptr;
  const char key = static_cast<char>(v);
  return FindExtra(&key, offset);
}

const String& c_KeyShortChar_Text::GetKeyString(const char* text) {
  char* k = static_cast<char*>(FindKey(text));
  return Cell(10) = k ? String(std::to_string(static_cast<int>(static_cast<signed char>(*k)))) : String();
}

const String& c_KeyShortChar_Text::GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  char* k = static_cast<char*>(FindKeyByExtra(bytes, length, pos));
  return Cell(11) = k ? String(std::to_string(static_cast<int>(static_cast<signed char>(*k)))) : String();
}

bool c_KeyShortChar_Text::GetNextKey(char* key, String* text, void** extra, bool first) {
  void* k;
  char* t;
  if (!GetNext(&k, &t, extra, first)) return false;
  if (key) *key = *static_cast<char*>(k);
  if (text) *text = Trimmed(t);
  return true;
}

bool c_KeyShortChar_Text::GetNextKey16(std::int16_t* key, String* text, void** extra, bool first) {
  char k;
  if (!GetNextKey(&k, text, extra, first)) return false;
  if (key) *key = static_cast<signed char>(k);
  return true;
}

bool c_KeyShortChar_Text::GetNextKeyString(String* key, String* text, void** extra, bool first) {
  std::int16_t k;
  if (!GetNextKey16(&k, text, extra, first)) return false;
  if (key) *key = String(std::to_string(k));
  return true;
}

std::int16_t* c_KeyShortChar_Text::GetKeyValue(const char* text) {
  static std::int16_t cell = 0;
  char* k = static_cast<char*>(FindKey(text));
  if (!k) return nullptr;
  cell = static_cast<signed char>(*k);
  return &cell;
}

std::int16_t* c_KeyShortChar_Text::GetKeyValueByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  static std::int16_t cell = 0;
  char* k = static_cast<char*>(FindKeyByExtra(bytes, length, pos));
  if (!k) return nullptr;
  cell = static_cast<signed char>(*k);
  return &cell;
}

bool c_KeyShortChar_Text::GetNextKeyText(char* key, String* text, bool first) {
  return GetNextKey(key, text, nullptr, first);
}

String c_KeyShortChar_Text::FindTextForKey(char key) {
  for (std::uint32_t i = 0; i < Count(); ++i) {
    char* e = static_cast<char*>(GetAt(i));
    if (*e == key) return Trimmed(TextOf(e));
  }
  return String();
}

char c_KeyShortChar_Text::FindKeyForText(const char* text) {
  if (!text) return 0;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    char* e = static_cast<char*>(GetAt(i));
    if (Trimmed(TextOf(e)).Std() == text) return *e;
  }
  return 0;
}

// ---- c_KeyText_Text ----------------------------------------------------------------------

RC c_KeyText_Text::Add(const char* key, const char* text, const void* extra, std::int32_t pos) {
  if (m_nValid != RC_OK || !RecordBuffer() || !key) return RC_FAIL;
  const std::size_t width = static_cast<std::size_t>(m_lKeyTextLen);
  std::string k(key, std::min(std::strlen(key), width));
  k.append(width - k.size(), ' ');
  return c_KeyVoid_Text::Add(k.c_str(), text, extra, pos);
}

char* c_KeyText_Text::FindText(const char* key) {
  if (!key) return nullptr;
  const std::size_t width = static_cast<std::size_t>(m_lKeyTextLen);
  const std::size_t n = std::strlen(key);
  if (n > width) return nullptr;
  std::string k(key, n);
  k.append(width - n, ' ');
  return GetTextPtr(k.c_str());
}

const String& c_KeyText_Text::GetText(const char* key) {
  char* t = FindText(key);
  return Cell(12) = t ? Trimmed(t) : String();
}

const String& c_KeyText_Text::GetKey(const char* text) {
  char* k = static_cast<char*>(FindKey(text));
  return Cell(13) = k ? Trimmed(k) : String();
}

const String& c_KeyText_Text::GetKeyByExtra(const void* bytes, std::int32_t length, std::int32_t pos) {
  char* k = static_cast<char*>(FindKeyByExtra(bytes, length, pos));
  return Cell(14) = k ? Trimmed(k) : String();
}

bool c_KeyText_Text::GetNextStrings(String* key, String* text, void** extra, bool first) {
  void* k;
  char* t;
  if (!GetNext(&k, &t, extra, first)) return false;
  if (key) *key = Trimmed(static_cast<char*>(k));
  if (text) *text = Trimmed(t);
  return true;
}
