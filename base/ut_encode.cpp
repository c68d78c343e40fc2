#include "base/ut_encode.h"

#include <cstring>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/tl_cp1252.h"

namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// ---- UTF-8 ---------------------------------------------------------------

// True for a Unicode scalar value: at most U+10FFFF and no surrogate.
bool IsScalar(std::uint32_t v) { return v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF); }

// ---- Base64 --------------------------------------------------------------

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
constexpr std::size_t kDecodeStep = 100;
constexpr unsigned kInvalid = 128;

unsigned Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 0;
  return kInvalid;
}

// Makes room for at least 4 more bytes behind len; added room is zero-filled.
bool GrowDecodeBuffer(unsigned char** buffer, std::size_t* capacity, std::size_t len) {
  if (len + 4 <= *capacity) return true;
  std::size_t size = *capacity + kDecodeStep;
  void* grown = ut_ReallockBlock(*buffer, size, __FILE__, __LINE__);
  if (grown == nullptr) return false;
  *buffer = static_cast<unsigned char*>(grown);
  std::memset(*buffer + *capacity, 0, size - *capacity);
  *capacity = size;
  return true;
}

// ---- XML -----------------------------------------------------------------

struct Entity {
  const char* name;  // with "&" and ";"
  unsigned char value;
};

// The five XML entities and the HTML 4 Latin-1 names of 160 to 255. Only
// names of at most six characters can match (see XmlEntityChar).
constexpr Entity kEntities[] = {
    {"&quot;", 34},     {"&amp;", 38},      {"&apos;", 39},     {"&lt;", 60},
    {"&gt;", 62},       {"&nbsp;", 160},    {"&iexcl;", 161},   {"&cent;", 162},
    {"&pound;", 163},   {"&curren;", 164},  {"&yen;", 165},     {"&brvbar;", 166},
    {"&sect;", 167},    {"&uml;", 168},     {"&copy;", 169},    {"&ordf;", 170},
    {"&laquo;", 171},   {"&not;", 172},     {"&shy;", 173},     {"&reg;", 174},
    {"&macr;", 175},    {"&deg;", 176},     {"&plusmn;", 177},  {"&sup2;", 178},
    {"&sup3;", 179},    {"&acute;", 180},   {"&micro;", 181},   {"&para;", 182},
    {"&middot;", 183},  {"&cedil;", 184},   {"&sup1;", 185},    {"&ordm;", 186},
    {"&raquo;", 187},   {"&frac14;", 188},  {"&frac12;", 189},  {"&frac34;", 190},
    {"&iquest;", 191},  {"&Agrave;", 192},  {"&Aacute;", 193},  {"&Acirc;", 194},
    {"&Atilde;", 195},  {"&Auml;", 196},    {"&Aring;", 197},   {"&AElig;", 198},
    {"&Ccedil;", 199},  {"&Egrave;", 200},  {"&Eacute;", 201},  {"&Ecirc;", 202},
    {"&Euml;", 203},    {"&Igrave;", 204},  {"&Iacute;", 205},  {"&Icirc;", 206},
    {"&Iuml;", 207},    {"&ETH;", 208},     {"&Ntilde;", 209},  {"&Ograve;", 210},
    {"&Oacute;", 211},  {"&Ocirc;", 212},   {"&Otilde;", 213},  {"&Ouml;", 214},
    {"&times;", 215},   {"&Oslash;", 216},  {"&Ugrave;", 217},  {"&Uacute;", 218},
    {"&Ucirc;", 219},   {"&Uuml;", 220},    {"&Yacute;", 221},  {"&THORN;", 222},
    {"&szlig;", 223},   {"&agrave;", 224},  {"&aacute;", 225},  {"&acirc;", 226},
    {"&atilde;", 227},  {"&auml;", 228},    {"&aring;", 229},   {"&aelig;", 230},
    {"&ccedil;", 231},  {"&egrave;", 232},  {"&eacute;", 233},  {"&ecirc;", 234},
    {"&euml;", 235},    {"&igrave;", 236},  {"&iacute;", 237},  {"&icirc;", 238},
    {"&iuml;", 239},    {"&eth;", 240},     {"&ntilde;", 241},  {"&ograve;", 242},
    {"&oacute;", 243},  {"&ocirc;", 244},   {"&otilde;", 245},  {"&ouml;", 246},
    {"&divide;", 247},  {"&oslash;", 248},  {"&ugrave;", 249},  {"&uacute;", 250},
    {"&ucirc;", 251},   {"&uuml;", 252},    {"&yacute;", 253},  {"&thorn;", 254},
    {"&yuml;", 255},
};

constexpr std::size_t kEntityWindow = 6;  // characters looked at from the "&"

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The entity at text, which holds avail bytes (text[0] is the "&").
char XmlEntityChar(const char* text, std::size_t avail) {
  if (avail >= 2 && text[1] == '#') {
    // Up to six characters behind the "#", ending at a ";".
    std::size_t end = 2;
    while (end < avail && end < 2 + kEntityWindow && text[end] != ';') ++end;
    std::size_t i = 2;
    int base = 10;
    if (i < end && text[i] == 'x') {
      base = 16;
      ++i;
    }
    unsigned long value = 0;
    std::size_t digits = 0;
    for (; i < end; ++i, ++digits) {
      int d = DigitValue(text[i], base);
      if (d < 0) break;
      value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (digits == 0 || value > 255) return '&';
    return static_cast<char>(value);
  }
  std::size_t len = 0;
  while (len < avail && len < kEntityWindow && text[len] != '\0') {
    if (text[len++] == ';') break;
  }
  for (const Entity& e : kEntities) {
    if (std::strlen(e.name) == len && std::memcmp(e.name, text, len) == 0) {
      return static_cast<char>(e.value);
    }
  }
  return '&';
}

bool XmlMustEncode(unsigned char b) {
  return (b < 32 && b != '\n' && b != 0) || b >= 127 || ut_XmlMustEscape(static_cast<char>(b));
}

}  // namespace

std::int32_t ut_Utf8PutChar(char** pos, std::int32_t value, std::int32_t room) {
  if (pos == nullptr || *pos == nullptr || value < 0 || !IsScalar(static_cast<std::uint32_t>(value))) return 0;
  auto v = static_cast<std::uint32_t>(value);
  std::int32_t len;
  unsigned char lead;
  if (v < 0x80) len = 1, lead = 0x00;
  else if (v < 0x800) len = 2, lead = 0xC0;
  else if (v < 0x10000) len = 3, lead = 0xE0;
  else len = 4, lead = 0xF0;
  if (len > room) return 0;
  char* p = *pos;
  for (std::int32_t k = len - 1; k > 0; --k) {
    p[k] = static_cast<char>(0x80 | (v & 0x3F));
    v >>= 6;
  }
  p[0] = static_cast<char>(lead | v);
  *pos = p + len;
  return len;
}

bool ut_Utf8GetChar(std::int32_t* value, const char** pos) {
  if (value == nullptr || pos == nullptr || *pos == nullptr) return false;
  const char* p = *pos;
  if (*p == '\0') {  // the terminator reads as the character 0
    *value = 0;
    *pos = p + 1;
    return true;
  }
  // A sequence is at most four bytes; the terminator ends a shorter text.
  char32_t u = 0;
  const std::size_t len = tl_DecodeUtf8(std::string_view(p, ::strnlen(p, 4)), 0, &u);
  if (len == 0) return false;
  *value = static_cast<std::int32_t>(u);
  *pos = p + len;
  return true;
}

std::int32_t ut_AnsiToUtf8(char* out, const char* ansi, std::int32_t outSize, std::int32_t inLen) {
  if (out == nullptr || ansi == nullptr || outSize <= 0) return 0;
  std::size_t len = inLen > 0 ? static_cast<std::size_t>(inLen) : std::strlen(ansi);
  char* pos = out;
  std::int32_t room = outSize;
  for (std::size_t i = 0; i < len && room > 0; ++i) {
    auto wide = static_cast<std::int32_t>(cp1252_ToUnicode(ansi[i]));
    room -= ut_Utf8PutChar(&pos, wide, room);
  }
  if (room > 0) *pos = '\0';
  return static_cast<std::int32_t>(pos - out);
}

std::int32_t ut_Utf8ToAnsi(char* out, const char* utf8, std::int32_t outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  std::int32_t written = 0;
  if (utf8 != nullptr) {
    const char* pos = utf8;
    while (*pos != '\0' && pos - utf8 < outSize && written < outSize - 1) {
      std::int32_t value;
      if (!ut_Utf8GetChar(&value, &pos)) break;
      char c;
      if (!cp1252_FromUnicode(static_cast<char32_t>(value), &c)) c = '?';
      out[written++] = c;
    }
  }
  out[written] = '\0';
  return written;
}

bool ut_Base64Encode(std::size_t inLen, std::size_t* outLen, const unsigned char* in, char** out,
                     bool lineBreaks) {
  if (outLen == nullptr || out == nullptr || (in == nullptr && inLen > 0)) {
    UT_PARAMETER_ERROR("ut_Base64Encode");
    if (outLen != nullptr) *outLen = 0;
    return false;
  }
  *outLen = 0;
  *out = nullptr;
  std::size_t chars = (inLen + 2) / 3 * 4;
  std::size_t breaks = (lineBreaks && chars > 0) ? (chars - 1) / kLineLength : 0;
  std::size_t total = chars + 2 * breaks;
  char* text = static_cast<char*>(ut_AddMallocBlock(total + 1, __FILE__, __LINE__));
  if (text == nullptr) return false;

  char* p = text;
  std::size_t lineChars = 0;
  auto put = [&](char c) {
    if (lineBreaks && lineChars == kLineLength) {
      *p++ = '\r';
      *p++ = '\n';
      lineChars = 0;
    }
    *p++ = c;
    ++lineChars;
  };
  for (std::size_t i = 0; i < inLen; i += 3) {
    std::size_t rest = inLen - i;
    unsigned b0 = in[i];
    unsigned b1 = rest > 1 ? in[i + 1] : 0;
    unsigned b2 = rest > 2 ? in[i + 2] : 0;
    put(kAlphabet[b0 >> 2]);
    put(kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
    put(rest > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=');
    put(rest > 2 ? kAlphabet[b2 & 0x3F] : '=');
  }
  *p = '\0';
  *outLen = total;
  *out = text;
  return true;
}

bool ut_Base64Decode(std::size_t inLen, std::size_t* outLen, const char* in, unsigned char** out) {
  if (outLen == nullptr || out == nullptr || (in == nullptr && inLen > 0)) {
    UT_PARAMETER_ERROR("ut_Base64Decode");
    if (outLen != nullptr) *outLen = 0;
    return false;
  }
  *outLen = 0;
  *out = nullptr;
  std::size_t capacity = kDecodeStep;
  auto* buffer = static_cast<unsigned char*>(ut_AddMallocBlock(capacity, __FILE__, __LINE__));
  if (buffer == nullptr) return false;
  std::memset(buffer, 0, capacity);

  std::size_t len = 0;
  std::size_t i = 0;
  bool ok = true;
  for (;;) {
    char group[4];
    int count = 0;
    while (count < 4 && i < inLen) {
      char c = in[i++];
      if (c != '\r' && c != '\n') group[count++] = c;
    }
    if (count == 0) break;
    if (count < 4 || !GrowDecodeBuffer(&buffer, &capacity, len)) {
      ok = false;
      break;
    }
    unsigned v0 = Base64Value(group[0]);
    unsigned v1 = Base64Value(group[1]);
    unsigned v2 = Base64Value(group[2]);
    unsigned v3 = Base64Value(group[3]);
    buffer[len] = static_cast<unsigned char>((v0 << 2) | (v1 >> 4));
    buffer[len + 1] = static_cast<unsigned char>((v1 << 4) | (v2 >> 2));
    buffer[len + 2] = static_cast<unsigned char>((v2 << 6) | v3);
    if (group[2] == '=') {
      buffer[len + 1] = buffer[len + 2] = 0;
      len += 1;
      break;
    }
    if (group[3] == '=') {
      buffer[len + 2] = 0;
      len += 2;
      break;
    }
    len += 3;
  }
  if (!ok) {
    ut_RemoveMallocBlock(buffer);
    return false;
  }
  *outLen = len;
  *out = buffer;
  return true;
}

bool ut_UrlMustEscape(char c) {
  unsigned char b = Byte(c);
  return b <= 32 || b > 122 || (std::strchr("\"<>%\\^[]`+$,@:;/!#?=&", b) != nullptr);
}

std::string ut_HexByte(unsigned char value, int base) {
  if (base < 2 || base > 36) {
    UT_PARAMETER_ERROR("ut_HexByte");
    return {};
  }
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string digits;
  unsigned v = value;
  do {
    digits.insert(digits.begin(), kDigits[v % static_cast<unsigned>(base)]);
    v /= static_cast<unsigned>(base);
  } while (v > 0);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return digits;
}

ut_TextHolder ut_UrlEncode(const char* text) {
  std::size_t len = text != nullptr ? std::strlen(text) : 0;
  char* out = ut_New(new char[3 * len + 1], __FILE__, __LINE__);
  char* p = out;
  for (std::size_t i = 0; i < len; ++i) {
    if (ut_UrlMustEscape(text[i])) {
      std::string hex = ut_HexByte(Byte(text[i]), 16);
      *p++ = '%';
      *p++ = hex[0];
      *p++ = hex[1];
    } else {
      *p++ = text[i];
    }
  }
  *p = '\0';
  return ut_TextHolder(out);
}

bool ut_XmlMustEscape(char c) {
  return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>';
}

std::size_t ut_XmlEncode(char** out, const char* text, std::size_t len) {
  if (out == nullptr || *out != nullptr || (text == nullptr && len > 0)) {
    UT_PARAMETER_ERROR("ut_XmlEncode");
    return 0;
  }
  std::size_t escaped = 0;
  for (std::size_t i = 0; i < len; ++i) {
    if (XmlMustEncode(Byte(text[i]))) ++escaped;
  }
  // One byte more than the size returned, so that the text is terminated
  // even when nothing was escaped.
  std::size_t size = len + 8 * escaped;
  char* buffer = static_cast<char*>(ut_AddMallocBlock(size + 1, __FILE__, __LINE__));
  if (buffer == nullptr) return 0;
  std::memset(buffer, 0, size + 1);
  char* p = buffer;
  for (std::size_t i = 0; i < len; ++i) {
    unsigned char b = Byte(text[i]);
    if (XmlMustEncode(b)) {
      std::string digits = "&#" + std::to_string(b) + ";";
      std::memcpy(p, digits.data(), digits.size());
      p += digits.size();
    } else {
      *p++ = b == 0 ? ' ' : static_cast<char>(b);
    }
  }
  *out = buffer;
  return size;
}

std::size_t ut_XmlDecode(char** out, const char* text, std::size_t len) {
  if (out == nullptr || *out != nullptr || (text == nullptr && len > 0)) {
    UT_PARAMETER_ERROR("ut_XmlDecode");
    return 0;
  }
  char* buffer = static_cast<char*>(ut_AddMallocBlock(len + 1, __FILE__, __LINE__));
  if (buffer == nullptr) return 0;
  std::memset(buffer, 0, len + 1);
  std::size_t written = 0;
  std::size_t i = 0;
  while (i < len) {
    if (text[i] != '&') {
      buffer[written++] = text[i++];
      continue;
    }
    buffer[written++] = XmlEntityChar(text + i, len - i);
    // Continue behind the first ";" of the five characters that follow, or
    // seven characters on.
    std::size_t next = i + 7;
    for (std::size_t k = i + 1; k <= i + 5 && k < len; ++k) {
      if (text[k] == ';') {
        next = k + 1;
        break;
      }
    }
    i = next < len ? next : len;
  }
  *out = buffer;
  return written;
}

char ut_XmlEntityChar(const char* text) {
  if (text == nullptr || text[0] != '&') return '&';
  return XmlEntityChar(text, strnlen(text, 2 + kEntityWindow));
}
