// A reference-counted, copy-on-write string with a 32-bit length. Copies
// share one data block and count its owners; a change in place first gives
// the string a private copy. Number readings follow the C runtime ("." as
// decimal sign, no thousands separators).
#pragma once

#include <cstdarg>
#include <cstdint>

class String;

class utc_LString {
 public:
  static constexpr std::uint32_t NOTFOUND = 0xFFFFFFFF;
  static constexpr std::uint32_t MAXLEN = 0xFFFFFFFFu - 8;  // longest text
  static constexpr std::uint32_t TO_NUL = 0xFFFFFFFF;       // count: up to the NUL

  utc_LString();
  utc_LString(const utc_LString& other);
  utc_LString(const char* text);
  utc_LString(const char* text, std::uint32_t count);
  explicit utc_LString(char c);
  explicit utc_LString(std::uint16_t value);
  explicit utc_LString(std::int16_t value);
  virtual ~utc_LString();

  utc_LString& operator=(const utc_LString& other);
  utc_LString& operator=(const String& text);
  utc_LString& operator=(const char* text);
  utc_LString& operator+=(const utc_LString& other);
  utc_LString& operator+=(const String& text);
  utc_LString& operator+=(const char* text);
  utc_LString& operator+=(char c);
  utc_LString& operator+=(std::int16_t value);
  bool operator==(const utc_LString& other) const;

  std::uint32_t Len() const;
  const char* GetStr() const;
  // True while other strings share this one's characters.
  bool IsShared() const;
  bool SharesWith(const utc_LString& other) const { return m_data == other.m_data; }

  utc_LString Copy(std::uint32_t pos, std::uint32_t count) const;
  utc_LString& Insert(const char* text, std::uint32_t pos);
  utc_LString& Insert(const utc_LString& text, std::uint32_t pos);
  utc_LString& Erase(std::uint32_t pos, std::uint32_t count);
  utc_LString Cut(std::uint32_t pos, std::uint32_t count);
  utc_LString& EraseTrailingChars(char c);
  utc_LString& EraseAllChars(char c);

  std::uint32_t Search(const char* text, std::uint32_t from = 0) const;
  std::uint32_t Search(char c, std::uint32_t from = 0) const;
  std::uint32_t GetTokenCount(char separator) const;
  utc_LString GetToken(std::uint32_t n, char separator) const;

  int ToInt() const;
  unsigned ToUIntAbs() const;
  long ToLong() const;
  std::uint32_t ToULongFromDouble() const;

  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int VPrintf(const char* format, va_list args);

 private:
  struct Data;
  static Data* EmptyData();
  static Data* NewData(std::uint32_t length);
  static void ReleaseData(Data* data);
  void MakeUnique();
  void AcquireData(Data* data);
  void SetText(const char* text, std::uint32_t length);
  void Replace(std::uint32_t pos, std::uint32_t removed, const char* text, std::uint32_t added);

  Data* m_data;
};
