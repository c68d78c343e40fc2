// Exchange-text column converters, blob text forms and side-file names.
#include "casestore/gz_conv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/ut_encode.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_types.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kStoredCr = 0xAE;
constexpr unsigned char kStoredLf = 0x9F;
constexpr std::size_t kPiece = 32000;
constexpr char kBase64Header[] = "Content-Transfer-Encoding: base64";  // 33 characters
constexpr std::int32_t kCounterEnd = 40000;

std::int32_t g_counter = 1;
std::string g_sideFolder;

RC NoValue() { return RC_NOVALUE; }

std::string TrimLeft(const std::string& s) {
  const std::size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}
std::string TrimRight(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The value text of a string column: line ends restored, a quoted value
// taken from between its quotes.
RC ReadText(const char* text, std::string* value) {
  if (!text || !*text) return NoValue();
  std::string s(text);
  (void)gz_ConvLineEnds(s.data(), 1);
  s = TrimLeft(s);
  if (!s.empty() && s[0] == '"') {
    s = TrimRight(s.substr(1));
    if (!s.empty()) s.pop_back();
  }
  *value = s;
  return RC_OK;
}

RC WriteText(const char* column, std::string* out) {
  if (!column || !*column) return NoValue();
  std::string value(column);
  (void)gz_ConvLineEnds(value.data(), 2);
  *out = "\"" + value + "\"";
  return RC_OK;
}

std::string Bytes(std::FILE* stream, std::size_t n) {
  std::string data(n, '\0');
  const std::size_t got = n ? std::fread(data.data(), 1, n, stream) : 0;
  data.resize(got);
  return data;
}

// A block of n bytes and a zero behind them, from the traced allocation.
void* Block(const std::string& data, std::size_t n) {
  void* block = ut_AddMallocBlock(n + 1, __FILE__, __LINE__);
  if (!block) return nullptr;
  std::memset(block, 0, n + 1);
  std::memcpy(block, data.data(), std::min(n, data.size()));
  return block;
}

void SetBlob(void* target, void* block, std::int32_t length) {
  t_BlobValue v{};
  v.mode = BLOB_MEMORY;
  v.length = length;
  v.pieces = 1;
  v.buffer = block;
  std::memcpy(target, &v, sizeof v);
}

// Whether a side file named in an exchange file may be read: inside the side
// folder when one is set, else a relative name that does not climb out.
bool SideFileAllowed(const fs::path& name, fs::path* resolved) {
  std::error_code ec;
  if (!g_sideFolder.empty()) {
    const fs::path folder = fs::weakly_canonical(g_sideFolder, ec);
    const fs::path file = fs::weakly_canonical(name.is_absolute() ? name : folder / name, ec);
    if (ec) return false;
    const std::string f = file.string(), d = folder.string();
    if (f.compare(0, d.size(), d) != 0 || (f.size() > d.size() && f[d.size()] != '/')) return false;
    *resolved = file;
    return true;
  }
  if (name.is_absolute()) return false;
  for (const fs::path& part : name)
    if (part == "..") return false;
  *resolved = fs::absolute(name, ec);
  return !ec;
}

RC ReadSideFile(std::string name, void* target) {
  if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
  fs::path path;
  if (!SideFileAllowed(name, &path)) return RC_SIDEREAD;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return RC_SIDEREAD;
  std::size_t size = 0;
  char probe[4];
  for (std::size_t n; (n = std::fread(probe, 1, sizeof probe, file)) > 0;) size += n;
  RC rc = RC_OK;
  if (size == 0) {
    t_BlobValue v;
    std::memcpy(&v, target, sizeof v);
    v.mode = BLOB_MEMORY;
    v.pieces = 1;
    std::memcpy(target, &v, sizeof v);
  } else {
    std::rewind(file);
    auto* block = static_cast<char*>(ut_AddMallocBlock(size + 1, __FILE__, __LINE__));
    if (!block) {
      rc = RC_NOMEM;
    } else {
      std::memset(block, 0, size + 1);
      std::size_t done = 0;
      while (done < size) {
        const std::size_t n = std::fread(block + done, 1, std::min(kPiece, size - done), file);
        if (n == 0) break;
        done += n;
      }
      SetBlob(target, block, static_cast<std::int32_t>(done));
    }
  }
  std::fclose(file);
  return rc;
}

bool g_sideReadOnly = false;

RC WriteSideFile(const t_BlobValue& blob, std::string* target) {
  std::string exchange = *target;
  target->clear();
  fs::path sidePath;
  if (!exchange.empty() && static_cast<unsigned char>(exchange[0]) == 0xB0) {
    const fs::path file(exchange.substr(1));
    const std::string name = file.filename().string();
    const fs::path folder = file.parent_path() / name.substr(0, name.find('.'));
    std::error_code ec;
    fs::create_directories(folder, ec);
    sidePath = folder / name;
  } else {
    sidePath = exchange;
  }
  std::string path = sidePath.string(), code;
  if (gz_NextBlobFileName(&path, &code, false, 0) != RC_OK || code.empty()) return RC_NONAME;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return RC_SIDEWRITE;
  bool shortWrite = false;
  const auto* bytes = static_cast<const char*>(blob.buffer);
  for (std::size_t done = 0, size = blob.length > 0 ? static_cast<std::size_t>(blob.length) : 0; done < size;) {
    const std::size_t n = std::min(kPiece, size - done);
    if (std::fwrite(bytes + done, 1, n, file) != n) {
      shortWrite = true;
      break;
    }
    done += n;
  }
  if (std::fclose(file) != 0) shortWrite = true;
  std::error_code ec;
  fs::permissions(path, g_sideReadOnly ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                       : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                             fs::perms::others_read,
                  ec);
  if (shortWrite) return RC_SIDEWRITE;
  *target = path;
  return RC_OK;
}

template <class T>
RC ConvWhole(const void* source, void* target, std::int16_t direction, const char* format) {
  if (direction == 1) {
    const char* text = static_cast<const char*>(source);
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    const T stored = static_cast<T>(value);
    std::memcpy(target, &stored, sizeof stored);
    return text ? RC_OK : NoValue();
  }
  T value;
  std::memcpy(&value, source, sizeof value);
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<long>(value));
  *static_cast<std::string*>(target) = text;
  return RC_OK;
}

}  // namespace

void gz_SetSideFileFolder(const std::string& folder) { g_sideFolder = folder; }
void gz_SetSideFilesReadOnly(bool readOnly) { g_sideReadOnly = readOnly; }

RC gz_ConvLineEnds(char* text, std::int16_t direction) {
  if (!text || !*text) return NoValue();
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (direction == 1) {
      if (*p == kStoredCr) *p = '\r';
      else if (*p == kStoredLf) *p = '\n';
    } else {
      if (*p == '\r') *p = kStoredCr;
      else if (*p == '\n') *p = kStoredLf;
    }
  }
  return RC_OK;
}

RC gz_ConvString(const void* source, void* target, int size, std::int16_t direction, std::FILE*) {
  if (!target || size < 1) return RC_PARAM;
  if (direction != 1) return WriteText(static_cast<const char*>(source), static_cast<std::string*>(target));
  std::string value;
  const RC rc = ReadText(static_cast<const char*>(source), &value);
  if (rc != RC_OK) return rc;
  char* column = static_cast<char*>(target);
  std::memset(column, 0, static_cast<std::size_t>(size));
  std::memcpy(column, value.data(), std::min(value.size(), static_cast<std::size_t>(size - 1)));
  return RC_OK;
}

RC gz_ConvChar(const void* source, void* target, int size, std::int16_t direction, std::FILE*) {
  if (!target || size < 1) return RC_PARAM;
  if (direction != 1) return WriteText(static_cast<const char*>(source), static_cast<std::string*>(target));
  std::string value;
  const RC rc = ReadText(static_cast<const char*>(source), &value);
  if (rc != RC_OK) return rc;
  value.resize(static_cast<std::size_t>(size - 1), ' ');
  std::memcpy(target, value.c_str(), static_cast<std::size_t>(size));
  return RC_OK;
}

// Text form: year (4 digits), month, day, hour, minute, second (2 each);
// three digits of milliseconds follow when the value has any, so that time
// stamps that key rows (price history) keep their exact moment. The reader
// takes both lengths.
RC gz_ConvDateTime(const void* source, void* target, int, std::int16_t direction, std::FILE*) {
  if (!target) return RC_PARAM;
  if (direction != 1) {
    t_DateTime dt;
    std::memcpy(&dt, source, sizeof dt);
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", sqlt_DtGet(dt, DT_YY), sqlt_DtGet(dt, DT_MO),
                          sqlt_DtGet(dt, DT_DD), sqlt_DtGet(dt, DT_HH), sqlt_DtGet(dt, DT_MI), sqlt_DtGet(dt, DT_SS));
    const int ms = sqlt_DtGet(dt, DT_MS);
    if (ms != 0 && n > 0) std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%03d", ms);
    *static_cast<std::string*>(target) = text;
    return RC_OK;
  }
  const char* text = static_cast<const char*>(source);
  if (!text) return RC_OK;
  std::string digits;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') digits += *p;
  auto* column = static_cast<unsigned char*>(target);
  bool ok = digits.size() == 14 || digits.size() == 17;
  for (char c : digits) ok = ok && std::isdigit(static_cast<unsigned char>(c));
  if (ok) {
    t_DateTime dt;
    std::memcpy(&dt, target, sizeof dt);
    const std::uint32_t range = dt.range;
    sqlt_DtInit(dt, range != 0 ? range : DT_RANGE_YYMS);
    const int parts[] = {DT_YY, DT_MO, DT_DD, DT_HH, DT_MI, DT_SS, DT_MS};
    const int widths[] = {4, 2, 2, 2, 2, 2, 3};
    std::size_t at = 0;
    for (int i = 0; i < 7 && at < digits.size(); ++i) {
      sqlt_DtSet(dt, parts[i], static_cast<std::int16_t>(std::atoi(digits.substr(at, widths[i]).c_str())));
      at += widths[i];
    }
    if (digits.size() == 14) sqlt_DtSet(dt, DT_MS, 0);
    // A date the calendar refuses is an error; the column is left NULL
    // instead of holding a corrupt value.
    if (sqlt_DtValid(dt)) {
      std::memcpy(target, &dt, sizeof dt);
      return RC_OK;
    }
  }
  column[0] = 0;
  return RC_PARAM;
}

RC gz_ConvNumeric(const void* source, void* target, int, std::int16_t direction, std::FILE*) {
  if (!target) return RC_PARAM;
  if (direction == 1) {
    const char* text = static_cast<const char*>(source);
    const double value = text ? std::strtod(text, nullptr) : 0.0;
    std::memcpy(target, &value, sizeof value);
    return text ? RC_OK : NoValue();
  }
  double value;
  std::memcpy(&value, source, sizeof value);
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  *static_cast<std::string*>(target) = text;
  return RC_OK;
}

RC gz_ConvShort(const void* source, void* target, int, std::int16_t direction, std::FILE*) {
  return target ? ConvWhole<std::int16_t>(source, target, direction, "%ld") : RC_PARAM;
}
RC gz_ConvLong(const void* source, void* target, int, std::int16_t direction, std::FILE*) {
  return target ? ConvWhole<std::int32_t>(source, target, direction, "%ld") : RC_PARAM;
}
RC gz_ConvByte(const void* source, void* target, int, std::int16_t direction, std::FILE*) {
  return target ? ConvWhole<std::int8_t>(source, target, direction, "%ld") : RC_PARAM;
}

// Text form: "0x" and two hexadecimal digits per byte, the last partial
// byte included. When the bit count is not eight times the bytes written
// (a partial last byte, or no bits at all) "/" and the count in decimal
// follow, so the count travels exactly; without it the count is eight bits
// per byte, as older files have it ("0x0000" reads as 16 bits).
RC gz_ConvBits(const void* source, void* target, int size, std::int16_t direction, std::FILE*) {
  if (!target) return RC_PARAM;
  const std::int32_t room = size > 4 ? std::min<std::int32_t>(size - 4, BITS_MAX / 8) : BITS_MAX / 8;
  if (direction != 1) {
    std::int32_t count;
    std::memcpy(&count, source, sizeof count);
    const auto* bits = static_cast<const unsigned char*>(source) + sizeof count;
    count = std::clamp<std::int32_t>(count, 0, room * 8);
    const std::int32_t bytes = (count + 7) / 8;
    std::string text = "0x";
    char pair[3];
    for (std::int32_t i = 0; i < bytes; ++i) {
      std::snprintf(pair, sizeof pair, "%02x", bits[i]);
      text += pair;
    }
    if (count != bytes * 8 || count == 0) text += "/" + std::to_string(count);
    *static_cast<std::string*>(target) = text;
    return RC_OK;
  }
  const char* text = static_cast<const char*>(source);
  if (!text) return NoValue();
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  if (s.size() < 3 || s.compare(0, 2, "0x") != 0) return RC_OK;
  const std::size_t slash = s.find('/');
  const std::string hex = s.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return RC_PARAM;
  // Pairs beyond the column's bytes are not stored.
  const std::int32_t stored = std::min<std::int32_t>(static_cast<std::int32_t>((hex.size() + 1) / 2), room);
  std::int32_t count = stored * 8;
  if (slash != std::string::npos) {
    // The exact count: within the bytes given and no whole byte short of them.
    const std::string digits = s.substr(slash + 1);
    char* end = nullptr;
    const long exact = digits.empty() ? -1 : std::strtol(digits.c_str(), &end, 10);
    if (exact < 0 || *end || exact > count || exact <= count - 8) return RC_PARAM;
    count = static_cast<std::int32_t>(exact);
  }
  auto* bytes = static_cast<unsigned char*>(target) + sizeof(std::int32_t);
  for (std::int32_t n = 0; n < stored; ++n)
    bytes[n] = static_cast<unsigned char>(std::strtoul(hex.substr(static_cast<std::size_t>(n) * 2, 2).c_str(), nullptr, 16));
  std::memcpy(target, &count, sizeof count);
  return RC_OK;
}

RC gz_ConvBlob(const void* source, void* target, int, std::int16_t direction, std::FILE* stream) {
  if (direction != 1) {
    if (!source || !target) return RC_NOMEM;
    t_BlobValue blob;
    std::memcpy(&blob, source, sizeof blob);
    return WriteSideFile(blob, static_cast<std::string*>(target));
  }
  const char* text = static_cast<const char*>(source);
  if (!text || !*text) return NoValue();
  const std::string value = TrimRight(TrimLeft(text));
  if (value.empty()) return NoValue();
  if (value.find_first_not_of("0123456789") == std::string::npos) {
    if (!target || !stream) return RC_NOMEM;
    const std::size_t n = std::strtoul(value.c_str(), nullptr, 10);
    const std::string data = Bytes(stream, n);
    void* block = Block(data, n);
    if (!block) return RC_NOMEM;
    SetBlob(target, block, static_cast<std::int32_t>(n));
    (void)std::fgetc(stream);  // the line feed behind the bytes
    (void)std::fgetc(stream);  // and the carriage return of the line end
    return RC_OK;
  }
  if (!target) return RC_NOMEM;
  return ReadSideFile(value, target);
}

RC gz_WriteBlobRead(const char* text, void* blob, std::int32_t length, std::FILE* stream) {
  if (!text) return NoValue();
  if (!blob || !stream || length < 0) return RC_NOMEM;
  const std::size_t n = static_cast<std::size_t>(length);
  std::string data = Bytes(stream, std::min<std::size_t>(n, 33));
  if (data.size() == 33 && data == kBase64Header) {
    for (int c = std::fgetc(stream); c != EOF && c != '\n';) c = std::fgetc(stream);
    std::string joined;
    char line[65536];
    while (std::fgets(line, sizeof line, stream)) {
      if (line[0] == '\n' || line[0] == '\r' || line[0] == 0) break;
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      joined += l;
    }
    unsigned char* decoded = nullptr;
    std::size_t size = 0;
    if (!ut_Base64Decode(joined.size(), &size, joined.data(), &decoded)) return RC_NOMEM;
    void* block = Block(std::string(reinterpret_cast<char*>(decoded), size), size);
    ut_RemoveMallocBlock(decoded);
    if (!block) return RC_NOMEM;
    SetBlob(blob, block, static_cast<std::int32_t>(size));
    return RC_OK;
  }
  if (n > 33) data += Bytes(stream, n - 33);
  void* block = Block(data, n);
  if (!block) return RC_NOMEM;
  SetBlob(blob, block, length);
  return RC_OK;
}

RC gz_WriteBlobWrite(const void* blob, std::string* out, bool base64) {
  if (!blob || !out) return RC_PARAM;
  t_BlobValue v;
  std::memcpy(&v, blob, sizeof v);
  const std::size_t size = v.buffer && v.length > 0 ? static_cast<std::size_t>(v.length) : 0;
  const char* bytes = static_cast<const char*>(v.buffer);
  if (!base64) {
    *out = std::to_string(size) + "\n" + std::string(bytes ? bytes : "", size) + "\n";
    return RC_OK;
  }
  char* encoded = nullptr;
  std::size_t length = 0;
  if (!ut_Base64Encode(size, &length, reinterpret_cast<const unsigned char*>(bytes ? bytes : ""), &encoded, true))
    return RC_NOMEM;
  *out = std::to_string(length + 34) + "\n" + kBase64Header + "\n" + std::string(encoded, length) + "\n";
  ut_RemoveMallocBlock(encoded);
  return RC_OK;
}

std::string gz_BlobFileCode(std::int32_t n) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto code = [](std::int32_t v) {
    return std::string{kDigits[(v / 1296) % 36], kDigits[(v % 1296) / 36], kDigits[v % 36]};
  };
  std::string c = code(n);
  while (c == "CV2" || c == "CVZ" || c == "QEF") c = code(++n);
  return c;
}

RC gz_NextBlobFileName(std::string* path, std::string* code, bool set, std::int32_t start) {
  if (!code) return RC_PARAM;
  if (set) {
    g_counter = start < 1 || start >= kCounterEnd ? 1 : start;
    code->clear();
    return RC_OK;
  }
  if (!path) return RC_PARAM;
  std::error_code ec;
  fs::path p = fs::absolute(*path, ec);
  for (;;) {
    *code = gz_BlobFileCode(g_counter);
    p.replace_extension(*code);
    if (!fs::exists(p, ec)) break;
    if (++g_counter >= kCounterEnd) {
      code->clear();
      return RC_NONAME;
    }
  }
  *path = p.string();
  return RC_OK;
}
