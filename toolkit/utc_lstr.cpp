// Invariants: every string points to a data block; all empty strings share
// the static empty block, which is never freed. A block's share word counts
// its owners beyond the first; a block is freed when its last owner lets
// it go. Characters change in place only in a block with one owner.
#include "toolkit/utc_lstr.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/tools/tl_string.h"

struct utc_LString::Data {
  std::uint32_t length;
  std::uint16_t shares;  // low 15 bits: owners beyond the first
  char text[1];          // length characters and the NUL
};

namespace {

constexpr std::uint16_t MAX_SHARES = 0x7FFF;

}  // namespace

utc_LString::Data* utc_LString::EmptyData() {
  static Data empty{0, 0, {0}};
  return &empty;
}

utc_LString::Data* utc_LString::NewData(std::uint32_t length) {
  if (length == 0) return EmptyData();
  void* block = std::malloc(offsetof(Data, text) + static_cast<std::size_t>(length) + 1);
  if (!block) throw std::bad_alloc();
  auto* data = static_cast<Data*>(block);
  data->length = length;
  data->shares = 0;
  data->text[length] = 0;
  return data;
}

void utc_LString::ReleaseData(Data* data) {
  if (data == EmptyData()) return;
  if ((data->shares & MAX_SHARES) > 0) --data->shares;
  else std::free(data);
}

void utc_LString::AcquireData(Data* data) {
  if (data == EmptyData()) {
    m_data = data;
  } else if ((data->shares & MAX_SHARES) == MAX_SHARES) {
    m_data = NewData(data->length);
    std::memcpy(m_data->text, data->text, data->length);
  } else {
    ++data->shares;
    m_data = data;
  }
}

void utc_LString::MakeUnique() {
  if (m_data == EmptyData() || (m_data->shares & MAX_SHARES) == 0) return;
  Data* copy = NewData(m_data->length);
  std::memcpy(copy->text, m_data->text, m_data->length);
  ReleaseData(m_data);
  m_data = copy;
}

void utc_LString::SetText(const char* text, std::uint32_t length) {
  length = std::min(length, MAXLEN);
  if (m_data != EmptyData() && (m_data->shares & MAX_SHARES) == 0 && m_data->length == length) {
    std::memmove(m_data->text, text, length);
    return;
  }
  Data* data = NewData(length);
  if (length > 0) std::memcpy(data->text, text, length);
  ReleaseData(m_data);
  m_data = data;
}

// Removes `removed` characters at pos and puts `added` characters there, in a new block.
void utc_LString::Replace(std::uint32_t pos, std::uint32_t removed, const char* text, std::uint32_t added) {
  const std::uint32_t keep = m_data->length - removed;
  added = std::min<std::uint32_t>(added, MAXLEN - std::min(keep, MAXLEN));
  Data* data = NewData(keep + added);
  std::memcpy(data->text, m_data->text, pos);
  if (added > 0) std::memcpy(data->text + pos, text, added);
  std::memcpy(data->text + pos + added, m_data->text + pos + removed, m_data->length - pos - removed);
  ReleaseData(m_data);
  m_data = data;
}

utc_LString::utc_LString() : m_data(EmptyData()) {}

utc_LString::utc_LString(const utc_LString& other) : m_data(EmptyData()) { AcquireData(other.m_data); }

utc_LString::utc_LString(const char* text) : m_data(EmptyData()) {
  if (text) SetText(text, static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(text), MAXLEN)));
}

utc_LString::utc_LString(const char* text, std::uint32_t count) : m_data(EmptyData()) {
  if (!text) return;
  if (count == TO_NUL) count = static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(text), MAXLEN));
  SetText(text, count);
}

utc_LString::utc_LString(char c) : utc_LString(String(c).GetStr()) {}
utc_LString::utc_LString(std::uint16_t value) : utc_LString(String(value).GetStr()) {}
utc_LString::utc_LString(std::int16_t value) : utc_LString(String(value).GetStr()) {}

utc_LString::~utc_LString() { ReleaseData(m_data); }

utc_LString& utc_LString::operator=(const utc_LString& other) {
  if (m_data == other.m_data) return *this;
  Data* old = m_data;
  AcquireData(other.m_data);
  ReleaseData(old);
  return *this;
}

utc_LString& utc_LString::operator=(const String& text) {
  SetText(text.GetStr(), text.Len());
  return *this;
}

utc_LString& utc_LString::operator=(const char* text) {
  SetText(text ? text : "", text ? static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(text), MAXLEN)) : 0);
  return *this;
}

utc_LString& utc_LString::operator+=(const utc_LString& other) {
  if (m_data->length == 0) return *this = other;
  return Insert(other, m_data->length);
}

utc_LString& utc_LString::operator+=(const String& text) { return Insert(text.GetStr(), m_data->length); }
utc_LString& utc_LString::operator+=(const char* text) { return Insert(text, m_data->length); }

utc_LString& utc_LString::operator+=(char c) {
  const char text[2] = {c, 0};
  if (c == 0) return *this;
  return Insert(text, m_data->length);
}

utc_LString& utc_LString::operator+=(std::int16_t value) { return Insert(String(value).GetStr(), m_data->length); }

bool utc_LString::operator==(const utc_LString& other) const {
  return m_data == other.m_data ||
         (m_data->length == other.m_data->length && std::memcmp(m_data->text, other.m_data->text, m_data->length) == 0);
}

std::uint32_t utc_LString::Len() const { return m_data->length; }
const char* utc_LString::GetStr() const { return m_data->text; }
bool utc_LString::IsShared() const { return m_data != EmptyData() && (m_data->shares & MAX_SHARES) > 0; }

utc_LString utc_LString::Copy(std::uint32_t pos, std::uint32_t count) const {
  if (pos >= m_data->length || count == 0) return utc_LString();
  count = std::min(count, m_data->length - pos);
  if (pos == 0 && count == m_data->length) return *this;
  return utc_LString(m_data->text + pos, count);
}

utc_LString& utc_LString::Insert(const char* text, std::uint32_t pos) {
  if (!text || !*text) return *this;
  pos = std::min(pos, m_data->length);
  Replace(pos, 0, text, static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(text), MAXLEN)));
  return *this;
}

utc_LString& utc_LString::Insert(const utc_LString& text, std::uint32_t pos) {
  if (text.Len() == 0) return *this;
  const utc_LString keep(text);  // text may be this string itself
  pos = std::min(pos, m_data->length);
  Replace(pos, 0, keep.m_data->text, keep.m_data->length);
  return *this;
}

utc_LString& utc_LString::Erase(std::uint32_t pos, std::uint32_t count) {
  if (pos >= m_data->length || count == 0) return *this;
  Replace(pos, std::min(count, m_data->length - pos), nullptr, 0);
  return *this;
}

utc_LString utc_LString::Cut(std::uint32_t pos, std::uint32_t count) {
  utc_LString part = Copy(pos, count);
  Erase(pos, count);
  return part;
}

utc_LString& utc_LString::EraseTrailingChars(char c) {
  std::uint32_t end = m_data->length;
  while (end > 0 && m_data->text[end - 1] == c) --end;
  return Erase(end, m_data->length - end);
}

utc_LString& utc_LString::EraseAllChars(char c) {
  if (Search(c) == NOTFOUND) return *this;
  MakeUnique();
  char* out = m_data->text;
  for (std::uint32_t i = 0; i < m_data->length; ++i) {
    if (m_data->text[i] != c) *out++ = m_data->text[i];
  }
  const auto length = static_cast<std::uint32_t>(out - m_data->text);
  const utc_LString kept(m_data->text, length);
  *this = kept;
  return *this;
}

std::uint32_t utc_LString::Search(const char* text, std::uint32_t from) const {
  if (!text || !*text || from >= m_data->length) return NOTFOUND;
  const std::size_t n = std::strlen(text);
  for (std::uint32_t p = from; p + n <= m_data->length; ++p) {
    if (std::memcmp(m_data->text + p, text, n) == 0) return p;
  }
  return NOTFOUND;
}

std::uint32_t utc_LString::Search(char c, std::uint32_t from) const {
  const char text[2] = {c, 0};
  return Search(text, from);
}

std::uint32_t utc_LString::GetTokenCount(char separator) const {
  if (m_data->length == 0) return 0;
  return 1 + static_cast<std::uint32_t>(std::count(m_data->text, m_data->text + m_data->length, separator));
}

utc_LString utc_LString::GetToken(std::uint32_t n, char separator) const {
  std::uint32_t start = 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t at = Search(separator, start);
    if (at == NOTFOUND) return utc_LString();
    start = at + 1;
  }
  if (start > m_data->length || m_data->length == 0) return utc_LString();
  const std::uint32_t end = Search(separator, start);
  return utc_LString(m_data->text + start, (end == NOTFOUND ? m_data->length : end) - start);
}

int utc_LString::ToInt() const { return std::atoi(m_data->text); }
unsigned utc_LString::ToUIntAbs() const { return static_cast<unsigned>(std::abs(std::atoi(m_data->text))); }
long utc_LString::ToLong() const { return std::atol(m_data->text); }

std::uint32_t utc_LString::ToULongFromDouble() const {
  const double value = std::fabs(std::atof(m_data->text));
  return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

int utc_LString::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = VPrintf(format, args);
  va_end(args);
  return n;
}

int utc_LString::VPrintf(const char* format, va_list args) {
  if (!format) return 0;
  const std::size_t size = std::strlen(format) + 8192;
  char* buffer = static_cast<char*>(std::malloc(size));
  if (!buffer) return 0;
  const int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    *this = "";
    std::free(buffer);
    return n < 0 ? n : -1;
  }
  *this = buffer;
  std::free(buffer);
  return n;
}
