#include "store/sb_parm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrktpa.h"

namespace {

constexpr std::size_t kBlockRows = 16;               // block types 255 down to 240
constexpr std::size_t kBlockOffsetOld = 640;         // the old layout is 640 bytes shorter
constexpr std::size_t kDriverData = 804;             // driver data in the current layout
constexpr std::size_t kPrinterName = 4;

char BlockType(std::size_t index) { return static_cast<char>(static_cast<unsigned char>(255 - index)); }

// atol: leading blanks, a sign, digits; anything else ends the number.
std::int32_t ToNumber(std::string_view text) {
  const std::string copy(text);
  return static_cast<std::int32_t>(std::strtol(copy.c_str(), nullptr, 10));
}

// Reading position over a data text.
struct Reader {
  std::string_view text;
  std::size_t pos = 0;

  // Number item: digits up to the next "|". False (value 0) at the end or
  // without a "|"; at the end also a parameter error.
  bool Number(std::int32_t* value) {
    *value = 0;
    if (pos >= text.size()) {
      UT_PARAMETER_ERROR("Get");
      return false;
    }
    const std::size_t bar = text.find('|', pos);
    if (bar == std::string_view::npos) return false;
    *value = ToNumber(text.substr(pos, bar - pos));
    pos = bar + 1;
    return true;
  }

  // String item: its length, then that many characters (fewer when the text
  // ends first).
  bool Text(std::string* out) {
    out->clear();
    if (pos >= text.size()) {
      UT_PARAMETER_ERROR("Get");
      return false;
    }
    std::int32_t length = 0;
    if (!Number(&length)) return false;
    const std::size_t take = std::min<std::size_t>(length < 0 ? 0 : static_cast<std::size_t>(length), text.size() - pos);
    out->assign(text.substr(pos, take));
    pos += take;
    return true;
  }
};

void PutNumber(std::string& out, std::int32_t value) {
  out += std::to_string(value);
  out += '|';
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, static_cast<std::int32_t>(text.size()));
  out.append(text);
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Decodes digit pairs into the block, never past its end.
void FromHex(std::string_view hex, std::vector<std::uint8_t>* block) {
  const std::size_t n = std::min(hex.size() / 2, block->size());
  for (std::size_t i = 0; i < n; ++i)
    (*block)[i] = static_cast<std::uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
}

// Colours in the font text: kind code 0 (a plain colour), then the three
// components as 16-bit values (the byte doubled).
void PutColor(std::string& out, const Color& c) {
  PutNumber(out, 0);
  PutNumber(out, c.red * 257);
  PutNumber(out, c.green * 257);
  PutNumber(out, c.blue * 257);
}

// A record holding the object's key for one statement.
t_KVRRKTPA MakeRecord(std::int16_t user, const String& application, const char* group, const char* key, char type) {
  t_KVRRKTPA r;
  std::memset(&r, 0, sizeof r);
  r.KTPA_BENU = user;
  std::snprintf(r.KTPA_ANW_KURZ, sizeof r.KTPA_ANW_KURZ, "%s", application.GetStr());
  std::snprintf(r.KTPA_GRUPPE, sizeof r.KTPA_GRUPPE, "%s", group);
  std::snprintf(r.KTPA_SCHLUESSEL, sizeof r.KTPA_SCHLUESSEL, "%s", key);
  r.KTPA_TYP[0] = type;
  return r;
}

}  // namespace

utc_ApplParameter::utc_ApplParameter(std::int32_t dbId, std::int16_t user, const char* application,
                                     std::uint8_t noTransaction) {
  Init(dbId, user, application, noTransaction);
}

void utc_ApplParameter::Init(std::int32_t dbId, std::int16_t user, const char* application,
                             std::uint8_t noTransaction) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "utc_ApplParameter::Init Entry");
  m_bFailed = 1;
  m_lTaId = -1;
  if (application != nullptr && application[0] != '\0' && dbId >= 0) {
    m_lDbId = dbId;
    m_nUser = user;
    m_sApplication = application;
    m_bFailed = 0;
    if (noTransaction == 0) {
      std::int32_t taId = -1;
      if (sql_UseDb(dbId) == RC_OK && sql_TaStartLevel(&taId, 3) == RC_OK) m_lTaId = taId;
    }
  } else {
    UT_PARAMETER_ERROR("utc_ApplParameter::Init");
  }
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "utc_ApplParameter::Init Exit, Transaktions-ID = %d", static_cast<int>(m_lTaId));
}

utc_ApplParameter::~utc_ApplParameter() {
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "utc_ApplParameter::~utc_ApplParameter Entry, Transaktions-ID = %d, Error = %d",
                   static_cast<int>(m_lTaId), m_bFailed);
  if (m_lTaId >= 0) {
    if (m_bFailed != 0)
      (void)sql_TaAbort(m_lTaId);
    else
      (void)sql_TaCommit(m_lTaId, nullptr);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "utc_ApplParameter::~utc_ApplParameter Exit");
}

bool utc_ApplParameter::Usable(const char* group, const char* key, const char* function) const {
  if (group == nullptr || key == nullptr || m_sApplication.IsEmpty()) {
    ut_ParameterError(__FILE__, function, __LINE__);
    return false;
  }
  return true;
}

// Looks the row up by the flags' rule; the data text when found.
static bool ReadRow(std::int32_t dbId, std::int16_t user, const String& application, const char* group,
                    const char* key, char type, std::int16_t flags, std::int16_t firstUser, std::string* text,
                    std::int16_t* foundUser) {
  auto tryUser = [&](std::int16_t u) {
    t_KVRRKTPA r = MakeRecord(u, application, group, key, type);
    if (sql_KVRRKTPA_Read(dbId, &r) != RC_OK) return false;
    text->assign(r.KTPA_DATEN);
    if (foundUser != nullptr) *foundUser = u;
    return true;
  };
  std::int16_t last = firstUser;
  if ((flags & 1) != 0 && tryUser(firstUser)) return true;
  last = user;
  if (tryUser(user)) return true;
  if ((flags & 3) == 0) {
    last = 0;
    if (tryUser(0)) return true;
  }
  if (foundUser != nullptr) *foundUser = last;
  return false;
}

bool utc_ApplParameter::ReadText(const char* group, const char* key, char type, std::int16_t flags, std::string* text) {
  if (!Usable(group, key, "utc_ApplParameter::Read")) return false;
  return ReadRow(m_lDbId, m_nUser, m_sApplication, group, key, type, flags, 0, text, nullptr);
}

bool utc_ApplParameter::WriteText(const char* group, const char* key, char type, const std::string& text) {
  if (!Usable(group, key, "utc_ApplParameter::Write")) return false;
  bool ok = false;
  if (text.size() >= PARM_DATA_MAX) {
    UT_PARAMETER_ERROR("utc_ApplParameter::Write");
  } else if (ut_OutOfMemory == 0) {
    t_KVRRKTPA r = MakeRecord(m_nUser, m_sApplication, group, key, type);
    std::memcpy(r.KTPA_DATEN, text.data(), text.size());
    ok = sql_KVRRKTPA_Store(m_lDbId, r) == RC_OK;
  }
  if (!ok) m_bFailed = 1;
  return ok;
}

bool utc_ApplParameter::Read(std::int32_t* value, const char* group, const char* key, std::int16_t flags) {
  std::string text;
  if (value == nullptr || !ReadText(group, key, 'L', flags, &text)) return false;
  *value = ToNumber(text);
  return true;
}

bool utc_ApplParameter::Write(std::int32_t value, const char* group, const char* key) {
  return WriteText(group, key, 'L', std::to_string(value));
}

bool utc_ApplParameter::ReadPair(std::int32_t* first, std::int32_t* second, const char* group, const char* key,
                                 std::int16_t flags) {
  std::string text;
  if (!ReadText(group, key, 'K', flags, &text)) return false;
  Reader in{text};
  std::int32_t v = 0;
  if (!in.Number(&v)) {
    *first = 0;
    return false;
  }
  *first = static_cast<std::int16_t>(v);
  const bool ok = in.Number(&v);
  *second = ok ? static_cast<std::int16_t>(v) : 0;
  return ok;
}

bool utc_ApplParameter::WritePair(std::int32_t first, std::int32_t second, const char* group, const char* key) {
  std::string text;
  PutNumber(text, static_cast<std::int16_t>(first));
  PutNumber(text, static_cast<std::int16_t>(second));
  return WriteText(group, key, 'K', text);
}

bool utc_ApplParameter::Read(Point* value, const char* group, const char* key, std::int16_t flags) {
  return value != nullptr && ReadPair(&value->x, &value->y, group, key, flags);
}
bool utc_ApplParameter::Write(const Point& value, const char* group, const char* key) {
  return WritePair(value.x, value.y, group, key);
}
bool utc_ApplParameter::Read(Size* value, const char* group, const char* key, std::int16_t flags) {
  return value != nullptr && ReadPair(&value->width, &value->height, group, key, flags);
}
bool utc_ApplParameter::Write(const Size& value, const char* group, const char* key) {
  return WritePair(value.width, value.height, group, key);
}

bool utc_ApplParameter::Read(String* value, const char* group, const char* key, std::int16_t flags) {
  std::string text;
  if (value == nullptr || !ReadText(group, key, 'S', flags, &text)) return false;
  Reader in{text};
  std::string out;
  const bool ok = in.Text(&out);
  *value = String(out);
  return ok;
}

bool utc_ApplParameter::Write(const String& value, const char* group, const char* key) {
  std::string text;
  PutText(text, value.View());
  return WriteText(group, key, 'S', text);
}

// Font items: 1-4 text colour, 5-8 fill colour (white: our fonts fill with
// the background when not transparent), 9 character set (0), 10 name,
// 11-12 width (0) and height, 13 weight (700 bold, 400 normal), 14-20 family,
// pitch, escapement, orientation, underline style, strike-out style and
// quality (all 0 here), 21 italic, 22 transparent, 23 underline, 24
// strike-out.
bool utc_ApplParameter::Write(const Font& value, const char* group, const char* key) {
  std::string text;
  PutColor(text, value.color);
  PutColor(text, COL_WHITE);
  PutNumber(text, 0);
  PutText(text, value.name.View());
  PutNumber(text, 0);
  PutNumber(text, value.height);
  PutNumber(text, value.bold ? 700 : 400);
  for (int i = 0; i < 7; ++i) PutNumber(text, 0);
  PutNumber(text, value.italic ? 1 : 0);
  PutNumber(text, value.transparent ? 1 : 0);
  PutNumber(text, 0);
  PutNumber(text, 0);
  return WriteText(group, key, 'F', text);
}

bool utc_ApplParameter::Read(Font* value, const char* group, const char* key, std::int16_t flags) {
  std::string text;
  if (value == nullptr || !ReadText(group, key, 'F', flags, &text)) return false;
  Reader in{text};
  std::int32_t colour[4] = {};
  bool ok = true;
  // Items are applied one by one; the first failing item is set to 0 (a
  // failing width leaves the size alone) and ends the reading.
  auto number = [&](std::int32_t* v) {
    if (!ok) return false;
    ok = in.Number(v);
    return ok;
  };
  for (std::int32_t& c : colour) number(&c);
  std::int32_t fill[4] = {};
  for (std::int32_t& c : fill) number(&c);
  // Both colours are handed over in any case: the text colour from the items
  // read so far.
  value->color = Color{static_cast<std::uint8_t>((colour[1] >> 8) & 0xFF), static_cast<std::uint8_t>((colour[2] >> 8) & 0xFF),
                       static_cast<std::uint8_t>((colour[3] >> 8) & 0xFF)};
  std::int32_t v = 0;
  number(&v);  // character set
  if (ok) {
    std::string name;
    ok = in.Text(&name);
    value->name = String(name);
  }
  if (!number(&v)) return false;  // width: the size stays as it was
  if (!number(&v)) {
    value->height = 0;
    return false;
  }
  value->height = static_cast<std::int16_t>(v);
  if (!number(&v)) {
    value->bold = false;
    return false;
  }
  value->bold = v >= 700;
  for (int i = 0; i < 7; ++i)
    if (!number(&v)) return false;
  if (!number(&v)) {
    value->italic = false;
    return false;
  }
  value->italic = v != 0;
  if (!number(&v)) {
    value->transparent = false;
    return false;
  }
  value->transparent = v != 0;
  number(&v);
  number(&v);
  return ok;
}

bool utc_ApplParameter::Write(const ApplPrinter& printer, const char* group, const char* key) {
  if (!Usable(group, key, "utc_ApplParameter::Write")) return false;
  bool ok = false;
  const std::vector<std::uint8_t> block = printer.GetJobSetup();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Drucker-Daten:  nLen = %zu", block.size());
  if (block.size() > PARM_JOBSETUP_MAX || block.size() > 65535) {
    // Sixteen rows could not hold its text: refused rather than stored cut.
    UT_PARAMETER_ERROR("utc_ApplParameter::Write");
  } else if (ut_OutOfMemory == 0) {
    std::string text;
    PutNumber(text, static_cast<std::int32_t>(block.size()));
    PutText(text, ToHex(block));
    // Make room: the single row and every block row of this key.
    t_KVRRKTPA r = MakeRecord(m_nUser, m_sApplication, group, key, 'P');
    (void)sql_KVRRKTPA_Delete(m_lDbId, &r);
    for (std::size_t i = 0; i < kBlockRows; ++i) {
      r = MakeRecord(m_nUser, m_sApplication, group, key, BlockType(i));
      (void)sql_KVRRKTPA_Delete(m_lDbId, &r);
    }
    if (text.size() < PARM_DATA_MAX) {
      r = MakeRecord(m_nUser, m_sApplication, group, key, 'P');
      std::memcpy(r.KTPA_DATEN, text.data(), text.size());
      ok = sql_KVRRKTPA_Insert(m_lDbId, &r) == RC_OK;
    } else {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Sonderbehandlung beim Speichern des Druckertreibers");
      for (std::size_t i = 0, pos = 0; i < kBlockRows && pos < text.size(); ++i, pos += PARM_DATA_MAX) {
        const std::size_t n = std::min(PARM_DATA_MAX, text.size() - pos);
        r = MakeRecord(m_nUser, m_sApplication, group, key, BlockType(i));
        std::memcpy(r.KTPA_DATEN, text.data() + pos, n);
        ok = sql_KVRRKTPA_Insert(m_lDbId, &r) == RC_OK;
      }
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Ende der Sonderbehandlung");
    }
  }
  if (!ok) m_bFailed = 1;
  return ok;
}

bool utc_ApplParameter::Read(ApplPrinter* printer, const char* group, const char* key, std::int16_t flags) {
  if (printer == nullptr || !Usable(group, key, "utc_ApplParameter::Read")) return false;
  std::string text;
  if (!ReadRow(m_lDbId, m_nUser, m_sApplication, group, key, 'P', flags, 0, &text, nullptr)) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Sonderbehandlung beim Laden des Druckertreibers");
    // Each block counts as 3,700 characters, zero-filled behind a short one.
    std::string joined;
    bool any = false;
    std::int16_t user = 0;
    for (std::size_t i = 0; i < kBlockRows; ++i) {
      std::string piece;
      if (!ReadRow(m_lDbId, m_nUser, m_sApplication, group, key, BlockType(i), flags, user, &piece, &user)) break;
      any = true;
      piece.resize(PARM_DATA_MAX, '\0');
      joined += piece;
    }
    text.assign(joined.c_str());  // the text ends at the first zero
    if (ut_Trace(1)) {
      if (any && text.empty())
        ut_TracePrintf(__FILE__, __LINE__, "ALARM! Trotz Sonderbehandlung keine Daten gefunden!!!");
      ut_TracePrintf(__FILE__, __LINE__, "Ende der Sonderbehandlung");
    }
    if (text.empty()) return false;
  }
  Reader in{text};
  std::int32_t length = 0;
  std::string hex;
  // An unreadable length or hex item hands nothing to the printer.
  if (!in.Number(&length) || length <= 0 || static_cast<std::size_t>(length) > PARM_JOBSETUP_MAX || !in.Text(&hex))
    return false;
  if (ut_OutOfMemory != 0) return false;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(length) + kBlockOffsetOld, 0);
  FromHex(hex, &block);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Drucker-Daten:  nLen = %d", static_cast<int>(length));

  // Old layout: the driver data (which begins with the printer's name) does
  // not stand at byte 804.
  const char* name = reinterpret_cast<const char*>(block.data() + kPrinterName);
  const std::size_t nameLen = std::min<std::size_t>(strnlen(name, block.size() - kPrinterName), 30);
  const bool current = block.size() >= kDriverData + nameLen &&
                       std::memcmp(name, block.data() + kDriverData, nameLen) == 0;
  if (!current) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Altes Datenformat! Konvertiere Daten.");
    std::uint16_t total = 0;
    std::memcpy(&total, block.data(), sizeof total);
    if (total < 166 || static_cast<std::size_t>(total) + kBlockOffsetOld > block.size()) return false;
    std::memmove(block.data() + kDriverData, block.data() + 164, total - 166u);
    std::memmove(block.data() + 548, block.data() + 132, 32);
    std::memmove(block.data() + 516, block.data() + 100, 32);
    std::memmove(block.data() + 260, block.data() + 68, 32);
    total = static_cast<std::uint16_t>(total + kBlockOffsetOld);
    std::memcpy(block.data(), &total, sizeof total);
  }
  return printer->SetJobSetup(block);
}

bool utc_ApplParameter::Delete(const char* group, const char* key, char type) {
  if (group == nullptr || key == nullptr || type == 0 || m_sApplication.IsEmpty()) {
    UT_PARAMETER_ERROR("utc_ApplParameter::Delete");
    m_bFailed = 1;
    return false;
  }
  t_KVRRKTPA r = MakeRecord(m_nUser, m_sApplication, group, key, type);
  const RC rc = sql_KVRRKTPA_Delete(m_lDbId, &r);
  if (rc == RC_OK || rc == RC_NOROW) return true;
  m_bFailed = 1;
  return false;
}

bool utc_ApplParameter::List(const char* group, const char* key, char type, std::vector<t_KtpaListEntry>* list) {
  std::string condition;
  auto add = [&](const std::string& part) {
    if (!condition.empty()) condition += " AND ";
    condition += part;
  };
  if (m_nUser != 0) add("KTPA_BENU = " + std::to_string(m_nUser));
  if (!m_sApplication.IsEmpty()) add("KTPA_ANW_KURZ = " + sql_Quote(m_sApplication.View()));
  if (group != nullptr) add("KTPA_GRUPPE = " + sql_Quote(group));
  if (key != nullptr) add("KTPA_SCHLUESSEL = " + sql_Quote(key));
  if (type != 0) add("KTPA_TYP = " + sql_Quote(std::string(1, type)));
  if (condition.empty()) condition = "1 = 1";  // no restriction: every row
  return sql_KVRRKTPA_List(m_lDbId, condition.c_str(), list) == RC_OK;
}
