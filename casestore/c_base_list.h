// In-memory lookup lists read once from one table (or built from resource
// texts) and then searched in memory.
//
// c_Base_List owns the entries: each entry is a separate heap block of the
// entry size, in list order; pointers handed out point into these blocks and
// stay valid until the entry is removed or the list destroyed. nValid is
// RC_FAIL after construction, RC_OK when usable, else the code of the failed
// read; in any state but usable Insert answers nValid, Add answers RC_FAIL and the walks find
// nothing. Entries read before a failure stay.
//
// A c_KeyVoid_Text entry: key (key length bytes), text (declared length
// blank-padded, then a zero byte), extra part (extra length bytes). Every
// lookup tests the entry at the cursor first, then scans from the first
// entry, leaving the cursor on the entry found (past the last when none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

class ListBox;

class c_Base_List {
 public:
  explicit c_Base_List(std::int32_t entrySize);
  virtual ~c_Base_List();
  c_Base_List(const c_Base_List&) = delete;
  c_Base_List& operator=(const c_Base_List&) = delete;

  // Runs SqlRead (in a level-1 transaction of its own that is aborted after,
  // unless dbAccess is false); 100 counts as 0. Appends to what is there.
  RC Load(bool dbAccess = true);
  // nValid when it is not 0; else a copy of entry (entry size bytes) is
  // inserted at pos (-1 appends): 0, 9, 10.
  RC Insert(const void* entry, std::int32_t pos);
  // First (first true) or next entry; null at the end or while not usable.
  void* GetNextEntry(bool first);
  void* GetAt(std::uint32_t index) const;
  std::uint32_t Count() const { return m_entries.Count(); }
  RC GetState() const { return m_nValid; }
  // RC_OK, or RC_NOROW when there is no such entry.
  RC RemoveCurrent();
  RC RemoveAt(std::uint32_t index);
  RC Remove(void* entry);
  // Removes and frees every entry; nValid unchanged.
  void DeleteAll();

 protected:
  // The list's own read: fills the list through Add or Insert; 0 or the last
  // read's code (100 = no more rows).
  virtual RC SqlRead() = 0;

  std::int32_t EntrySize() const { return m_lEntrySize; }
  // The scratch block of one entry: present while Load runs or while one Add
  // builds an entry outside a load.
  unsigned char* RecordBuffer() const { return m_pRecord; }
  // Scratch block management for Add outside a load: allocates one (cleared)
  // when none exists; true when this call made it (free it after).
  bool TakeScratch();
  void FreeScratch();
  List& Entries() { return m_entries; }
  const List& Entries() const { return m_entries; }
  // The cursor: on an entry, or past the last one after a walk or a lookup
  // ran off the end (then no entry is current).
  void* CursorFirst();
  void* CursorNext();
  void* CursorCurrent() const;

  RC m_nValid = RC_FAIL;

 private:
  List m_entries{1024, 16, 16};
  std::int32_t m_lEntrySize;
  unsigned char* m_pRecord = nullptr;
  bool m_bPastEnd = false;
};

class c_KeyVoid_Text : public c_Base_List {
 public:
  c_KeyVoid_Text(std::int32_t keyLen, std::int32_t textLen, std::int32_t extraLen);

  // Builds one entry (text cut or padded to the declared length) and inserts
  // it at pos: 3 while not usable or for a null key or text, else Insert's code.
  RC Add(const void* key, const char* text, const void* extra, std::int32_t pos = -1);

  // First/next entry's parts (each optional); all null at the end.
  bool GetNext(void** key, char** text, void** extra, bool first);
  // First/next entry's text (trailing blanks removed) and extra part.
  bool GetNextText(String* text, void** extra, bool first);
  // The entry's text as a string with trailing blanks removed.
  static String Trimmed(const char* textField);
  bool GetCurrent(void** key, char** text, void** extra);
  // RC_OK, or RC_NOROW for a null entry or one not in the list.
  RC GetEntryParts(void* entry, void** key, char** text, void** extra);

  // The text field of the entry with these key bytes, or null.
  char* GetTextPtr(const void* key);
  char* GetTextPtr(std::int16_t key) { return GetTextPtr(&key); }
  char* GetTextPtr(std::int32_t key) { return GetTextPtr(&key); }
  // The extra part of the entry with these key bytes plus offset, or null.
  void* FindExtra(const void* key, std::int32_t offset);
  // The key of the entry whose whole text field equals the bytes, or null.
  void* FindKeyExact(const char* textField);
  // The text padded to the declared length, then FindKeyExact; null for a
  // null text or one longer than the declared length.
  void* FindKey(const char* text);
  // The key of the entry whose extra part holds the bytes at pos.
  void* FindKeyByExtra(const void* bytes, std::int32_t length, std::int32_t pos);

  // Empties the list box and shows the text before, every entry's text
  // (trailing blanks removed) and the text after; nothing while not usable.
  virtual void FillListBox(ListBox* box, const char* before, const char* after);

  // One-character keys.
  const String& GetTextByChar(char key);
  void* FindKeyPtr(const char* text) { return FindKey(text); }

  std::int32_t KeyLen() const { return m_lKeyLen; }
  std::int32_t TextLen() const { return m_lTextLen; }  // declared length + 1
  std::int32_t ExtraLen() const { return m_lExtraLen; }

 protected:
  // Parts of an entry block.
  char* TextOf(void* entry) const { return static_cast<char*>(entry) + m_lKeyLen; }
  void* ExtraOf(void* entry) const { return static_cast<char*>(entry) + m_lKeyLen + m_lTextLen; }
  // The lookup rule: cursor entry first, then a scan from the first entry.
  template <class Match>
  void* Find(Match match);
 private:
  std::int32_t m_lKeyLen;
  std::int32_t m_lTextLen;
  std::int32_t m_lExtraLen;
};

class c_KeyShort_Text : public c_KeyVoid_Text {
 public:
  c_KeyShort_Text(std::int32_t textLen, std::int32_t extraLen) : c_KeyVoid_Text(2, textLen, extraLen) {}
  using c_KeyVoid_Text::Add;
  RC Add(std::int16_t key, const char* text, const void* extra, std::int32_t pos = -1) {
    return c_KeyVoid_Text::Add(&key, text, extra, pos);
  }
  bool HasKey(std::int16_t key) { return GetTextPtr(key) != nullptr; }
  const String& GetText(std::int16_t key);
  const String& GetTextByNumber(const char* number);
  char* GetTextPtrByNumber(const char* number);
  void* FindExtraByNumber(const char* number, std::int32_t offset);
  std::int16_t* FindKey(const char* text) { return static_cast<std::int16_t*>(c_KeyVoid_Text::FindKey(text)); }
  const String& GetKeyString(const char* text);
  const String& GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos);
  bool GetNextKey(std::int16_t* key, String* text, void** extra, bool first);
  bool GetNextKeyString(String* key, String* text, void** extra, bool first);
};

class c_KeyLong_Text : public c_KeyVoid_Text {
 public:
  c_KeyLong_Text(std::int32_t textLen, std::int32_t extraLen) : c_KeyVoid_Text(4, textLen, extraLen) {}
  using c_KeyVoid_Text::Add;
  RC Add(std::int32_t key, const char* text, const void* extra, std::int32_t pos = -1) {
    return c_KeyVoid_Text::Add(&key, text, extra, pos);
  }
  const String& GetText(std::int32_t key);
  const String& GetTextByNumber(const char* number);
  char* GetTextPtrByNumber(const char* number);
  void* FindExtraByNumber(const char* number, std::int32_t offset);
  std::int32_t* FindKey(const char* text) { return static_cast<std::int32_t*>(c_KeyVoid_Text::FindKey(text)); }
  const String& GetKeyString(const char* text);
  const String& GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos);
  bool GetNextKey(std::int32_t* key, String* text, void** extra, bool first);
  bool GetNextKeyString(String* key, String* text, void** extra, bool first);
};

class c_KeyShortChar_Text : public c_KeyVoid_Text {
 public:
  c_KeyShortChar_Text(std::int32_t textLen, std::int32_t extraLen) : c_KeyVoid_Text(1, textLen, extraLen) {}
  using c_KeyVoid_Text::Add;
  RC Add(char key, const char* text, const void* extra, std::int32_t pos = -1) {
    return c_KeyVoid_Text::Add(&key, text, extra, pos);
  }
  // The number is the key character's code.
  const String& GetTextByNumber(const char* number);
  char* GetTextPtrByNumber(const char* number);
  void* FindExtraByNumber(const char* number, std::int32_t offset);
  const String& GetKeyString(const char* text);
  const String& GetKeyStringByExtra(const void* bytes, std::int32_t length, std::int32_t pos);
  bool GetNextKey(char* key, String* text, void** extra, bool first);
  bool GetNextKey16(std::int16_t* key, String* text, void** extra, bool first);
  bool GetNextKeyString(String* key, String* text, void** extra, bool first);
  // The key as a number in a cell owned by the operation; null when none.
  std::int16_t* GetKeyValue(const char* text);
  std::int16_t* GetKeyValueByExtra(const void* bytes, std::int32_t length, std::int32_t pos);
  bool GetNextKeyText(char* key, String* text, bool first);
  // The text of the first entry with the key character; empty when none.
  String FindTextForKey(char key);
  // The key of the first entry whose trimmed text equals the text; 0 when none.
  char FindKeyForText(const char* text);
};

class c_KeyText_Text : public c_KeyVoid_Text {
 public:
  c_KeyText_Text(std::int32_t keyLen, std::int32_t textLen, std::int32_t extraLen)
      : c_KeyVoid_Text(keyLen + 1, textLen, extraLen), m_lKeyTextLen(keyLen) {}
  // 3 while not usable, without a scratch block or for a null key; the key
  // is padded with blanks or cut to the key length.
  RC Add(const char* key, const char* text, const void* extra, std::int32_t pos = -1);
  // The text field of the entry with the key (padded), or null; null for a
  // null key or one longer than the key length.
  char* FindText(const char* key);
  const String& GetText(const char* key);
  const String& GetKey(const char* text);
  const String& GetKeyByExtra(const void* bytes, std::int32_t length, std::int32_t pos);
  bool GetNextStrings(String* key, String* text, void** extra, bool first);

 private:
  std::int32_t m_lKeyTextLen;
};
