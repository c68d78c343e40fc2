// Variables of the template language: system variables, user variables with
// their three-slot value cache, the caller's application variables, input
// fields, and the protocol file.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "print/tb_run.h"

namespace {

constexpr std::uint16_t kBoxNotFound = 25, kBoxProtected = 23, kBoxReadOnly = 36, kBoxExists = 37,
                        kBoxAppVar = 42, kBoxOutside = 87, kBoxProtocolName = 74;

TvInputHook g_inputHook = nullptr;
void* g_inputContext = nullptr;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
  });
}

bool EqualNoCase(const std::string& a, const std::string& b) { return !LessNoCase(a, b) && !LessNoCase(b, a); }

const TvAppVar* FindAppVar(const TvRunState& r, const std::string& name) {
  auto it = std::lower_bound(r.appVars.begin(), r.appVars.end(), name,
                             [](const TvAppVar& a, const std::string& n) { return LessNoCase(a.name, n); });
  if (it == r.appVars.end() || !EqualNoCase(it->name, name)) return nullptr;
  return &*it;
}

void CachePush(TvRunState& r, TvRunState::CacheSlot slot) {
  r.cache.insert(r.cache.begin(), std::move(slot));
  if (r.cache.size() > 3) r.cache.resize(3);
}

TvUsrVar* FindUsrVar(TvRunState& r, const std::string& name) {
  const std::string u = Upper(name);
  auto it = std::lower_bound(r.usrVars.begin(), r.usrVars.end(), u,
                             [](const std::unique_ptr<TvUsrVar>& v, const std::string& n) { return v->name < n; });
  return it != r.usrVars.end() && (*it)->name == u ? it->get() : nullptr;
}

std::string Mm(double mm10) { return TvFormatReal(mm10 / 10.0, -1); }

}  // namespace

void tv_SetInputHook(TvInputHook hook, void* context) {
  g_inputHook = hook;
  g_inputContext = context;
}

// ---- system variables --------------------------------------------------------

RC TvGetSysVar(TvRunState& r, int n, double* out) {
  if (n < 0 || n > 16 || out == nullptr) return RC_PARAM;
  if (n == 12) *out = TvPageModel::PointsToMM10(r.font.font.size);
  else if (n == 13) *out = r.curX - r.sysVal[8];
  else if (n == 14) *out = r.curY - r.sysVal[10];
  else *out = r.sysVal[n];
  return RC_OK;
}

RC TvGetSysVarValue(TvRunState& r, int n, TvValue* out) {
  if (n < 0 || n > 16 || out == nullptr) return RC_PARAM;
  double v = 0;
  switch (n) {
    case 0: case 4: case 5:
      *out = TvValue::Int(static_cast<std::int32_t>(r.sysVal[n]));
      return RC_OK;
    case 1: case 2: case 3: {
      const std::time_t t = std::time(nullptr);
      std::tm tm{};
      localtime_r(&t, &tm);
      char buf[32];
      std::strftime(buf, sizeof buf, n == 1 ? "%d.%m.%Y" : n == 2 ? "%d.%m.%y" : "%H:%M", &tm);
      *out = TvValue::Text(buf);
      return RC_OK;
    }
    case 12:
      *out = TvValue::Int(static_cast<std::int32_t>(TvPageModel::PointsToMM10(r.font.font.size) / 10));
      return RC_OK;
    case 15: case 16: {
      TvHeaderFooter* hf = TvFirstActive(r, n == 15 ? r.headers : r.footers);
      *out = TvValue::Text(hf ? hf->body : std::string());
      return RC_OK;
    }
    default: {
      const RC rc = TvGetSysVar(r, n, &v);
      if (rc != RC_OK) return rc;
      *out = TvValue::Real(v / 10.0);
      out->unit = TV_UNIT_MM;
      return RC_OK;
    }
  }
}

RC TvPutSysVar(TvRunState& r, int n, double v, bool fromTemplate) {
  if (n < 0 || n > 16) return RC_PARAM;
  if ((n == 13 || n == 14) && !r.line.empty()) {
    const RC rc = TvPrintCurrentLine(r, false, false, false);
    if (rc != RC_OK) return rc;
  }
  if (fromTemplate && !r.sysWritable[n]) {
    if (!r.Box(kBoxReadOnly, std::to_string(n), true)) return RC_TV_REFUSED;
    return RC_OK;
  }
  const bool output = (r.runFlags & TVF_NOOUTPUT) == 0;
  switch (n) {
    case 12:
      r.font.font.size = std::clamp(v / (254.0 / 72.0), 1.0, 500.0);
      TvSelectFont(r);
      return RC_OK;
    case 13:
      r.curX = v + (fromTemplate ? r.sysVal[8] : 0);
      if (output) {
        utc_String line;
        line.PrintfRes(TV_PROT, 227, "X", Mm(r.curX - r.sysVal[8]).c_str());
        TvProtocol(r, line.Std());
      }
      if (r.curX > r.sysVal[6] - r.sysVal[9] + 0.5 && output && !r.Box(kBoxOutside, "X", true)) return RC_TV_REFUSED;
      return RC_OK;
    case 14:
      r.curY = v + (fromTemplate ? r.sysVal[10] : 0);
      r.lineXOff = 0;
      r.lineHeight = 0;
      if (output) {
        utc_String line;
        line.PrintfRes(TV_PROT, 227, "Y", Mm(r.curY - r.sysVal[10]).c_str());
        TvProtocol(r, line.Std());
      }
      if (r.curY > r.sysVal[7] - r.sysVal[11] + 0.5 && output && !r.Box(kBoxOutside, "Y", true)) return RC_TV_REFUSED;
      return RC_OK;
    default:
      r.sysVal[n] = v;
      return RC_OK;
  }
}

RC TvPutSysVarText(TvRunState& r, int n, const std::string& v, bool fromTemplate) {
  if (n < 0 || n > 16) return RC_PARAM;
  if (fromTemplate && !r.sysWritable[n]) {
    if (!r.Box(kBoxReadOnly, std::to_string(n), true)) return RC_TV_REFUSED;
    return RC_OK;
  }
  if (n == 15 || n == 16) {
    if (TvHeaderFooter* hf = TvFirstActive(r, n == 15 ? r.headers : r.footers)) hf->body = v;
  }
  return RC_OK;
}

// ---- application variables ---------------------------------------------------

RC TvExistAppVar(TvRunState& r, const std::string& name) {
  if (name.empty()) return RC_PARAM;
  return FindAppVar(r, name) != nullptr ? RC_OK : RC_NOROW;
}

namespace {

// The callback's text converted by the entry's type.
RC CallAppVar(TvRunState& r, const TvAppVar& a, TvValue* out) {
  std::string text;
  const std::uint16_t rc = a.callback(r.appContext, a.name, static_cast<std::uint16_t>(a.id), &text);
  if (rc != 0) return rc_From(rc);
  switch (a.type) {
    case 1:
    case 2:
      *out = TvValue::Int(static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)));
      out->kind = a.type;
      break;
    case 3:
      *out = TvValue::Text(TvFormatReal(std::strtod(text.c_str(), nullptr), -1));
      out->kind = TV_REAL;
      break;
    default:
      *out = TvValue::Text(text);
      out->kind = a.type == TV_EQONLY ? TV_EQONLY : TV_TEXT;
      break;
  }
  return RC_OK;
}

}  // namespace

RC TvGetAppVar(TvRunState& r, const std::string& name, TvValue* out) {
  if (name.empty()) return RC_PARAM;
  const TvAppVar* a = FindAppVar(r, name);
  if (a == nullptr) return r.Box(kBoxNotFound, name, true) ? RC_PARAM : RC_TV_VARIABLE;
  const RC rc = CallAppVar(r, *a, out);
  TvRunState::CacheSlot slot;
  slot.app = true;
  slot.appVar = a;
  if (rc == RC_OK && r.cacheAppValues) slot.value = *out;
  CachePush(r, std::move(slot));
  return rc;
}

// ---- user variables ------------------------------------------------------------

RC TvExistUsrVar(TvRunState& r, const std::string& name, TvUsrVar** out) {
  if (out) *out = nullptr;
  if (name.empty()) return RC_PARAM;
  if (TvExistAppVar(r, name) == RC_OK) return RC_OK;
  TvUsrVar* v = FindUsrVar(r, name);
  if (out) *out = v;
  return v ? RC_OK : RC_NOROW;
}

RC TvNewUsrVar(TvRunState& r, const std::string& name) {
  if (name.empty()) return RC_PARAM;
  if (TvExistUsrVar(r, name, nullptr) == RC_OK) {
    r.Box(kBoxExists, name, false);
    return RC_TV_VARIABLE;
  }
  auto v = std::make_unique<TvUsrVar>();
  v->name = Upper(name);
  v->block = Upper(r.blockName);
  v->line = r.varLine;
  v->column = r.varPos;
  utc_String line;
  line.PrintfRes(TV_PROT, 221, v->name.c_str(), v->block.c_str(), std::to_string(v->line).c_str(),
                 std::to_string(v->column).c_str());
  TvProtocol(r, line.Std());
  const std::string key = v->name;
  auto it = std::lower_bound(r.usrVars.begin(), r.usrVars.end(), key,
                             [](const std::unique_ptr<TvUsrVar>& x, const std::string& n) { return x->name < n; });
  r.usrVars.insert(it, std::move(v));
  return RC_OK;
}

RC TvGetUsrVar(TvRunState& r, const std::string& name, TvValue* out) {
  ++r.varCalls;
  if (name.empty()) return RC_PARAM;
  for (std::size_t i = 0; i < r.cache.size(); ++i) {
    TvRunState::CacheSlot& s = r.cache[i];
    const bool hit = s.app ? EqualNoCase(s.appVar->name, name) : s.var->name == Upper(name);
    if (!hit) continue;
    ++r.varHits;
    std::swap(r.cache[0], r.cache[i]);
    TvRunState::CacheSlot& top = r.cache[0];
    if (!top.app) {
      *out = top.var->value;
      return RC_OK;
    }
    if (r.cacheAppValues) {
      *out = top.value;
      return RC_OK;
    }
    return CallAppVar(r, *top.appVar, out);
  }
  if (TvExistAppVar(r, name) == RC_OK) return TvGetAppVar(r, name, out);
  TvUsrVar* v = FindUsrVar(r, name);
  if (v == nullptr) {
    const RC rc = TvNewUsrVar(r, name);
    if (rc != RC_OK) return rc;
    v = FindUsrVar(r, name);
  }
  if (v == nullptr) return r.Box(kBoxNotFound, name, true) ? RC_NOROW : RC_TV_VARIABLE;
  *out = v->value;
  TvRunState::CacheSlot slot;
  slot.var = v;
  CachePush(r, std::move(slot));
  return RC_OK;
}

RC TvGetUsrVarAt(TvRunState& r, std::int32_t line, std::int32_t column, const std::string& block, TvValue* out) {
  if (line < 0 || column < 0) return RC_PARAM;
  const std::string b = Upper(block);
  for (const auto& v : r.usrVars) {
    if (v->block == b && v->line == line && v->column == column) {
      *out = v->value;
      return RC_OK;
    }
  }
  return r.Box(kBoxNotFound, "", true) ? RC_OK : RC_TV_VARIABLE;
}

namespace {

RC Assign(TvRunState& r, const std::string& name, const TvValue* value, bool protect) {
  if (name.empty()) return RC_PARAM;
  if (TvExistAppVar(r, name) == RC_OK) return r.Box(kBoxAppVar, Upper(name), true) ? RC_OK : RC_PARAM;
  TvUsrVar* v = FindUsrVar(r, name);
  if (v == nullptr) {
    const RC rc = TvNewUsrVar(r, name);
    if (rc != RC_OK) return rc;
    v = FindUsrVar(r, name);
  }
  if (v == nullptr) return r.Box(kBoxNotFound, name, true) ? RC_NOROW : RC_TV_VARIABLE;
  if (value == nullptr) {
    v->protect = protect;
    utc_String line;
    line.PrintfRes(TV_PROT, 223, v->name.c_str());
    TvProtocol(r, line.Std());
    return RC_OK;
  }
  if (v->protect) {
    r.Box(kBoxProtected, name, false);
    return RC_TV_VARIABLE;
  }
  v->value = *value;
  v->changed = true;
  utc_String line;
  line.PrintfRes(TV_PROT, 224, v->name.c_str(), value->text.c_str());
  TvProtocol(r, line.Std());
  return RC_OK;
}

}  // namespace

RC TvPutUsrVar(TvRunState& r, const std::string& name, const TvValue& v) { return Assign(r, name, &v, false); }

RC TvProtectUsrVar(TvRunState& r, const std::string& name, bool protect) {
  return Assign(r, name, nullptr, protect);
}

RC TvUpdateUsrVar(TvRunState& r, const std::string& name, const TvValue& v, const TvFormat* format) {
  if (name.empty()) return RC_PARAM;
  if (v.kind == TV_TEXT && format != nullptr) {
    std::string t = v.text;
    if (format->decimals >= 0) t = static_cast<std::size_t>(format->decimals) < t.size() ? t.substr(format->decimals) : "";
    if (format->hasWidth && (format->width.kind == TV_INT || format->width.kind == TV_LONG)) {
      const std::int32_t w = std::clamp(format->width.IntReading(), 0, 65528);
      if (static_cast<std::int32_t>(t.size()) < w) t.append(static_cast<std::size_t>(w) - t.size(), ' ');
    }
    return TvPutUsrVar(r, name, TvValue::Text(t));
  }
  return TvPutUsrVar(r, name, v);
}

std::string TvDefaultInputName(const TvRunState& r) {
  return ":" + std::to_string(r.varLine) + ":" + std::to_string(r.varPos) + ":" + r.blockName;
}

bool TvInputTextValid(char kind, const std::string& text) {
  if (text.empty()) return true;
  if (kind == 'a') return TvTextIsAlpha(text);
  if (kind == 'n') return TvIsNumeric(text);
  return true;
}

TvValue TvCreateInput(TvRunState& r, const std::string& name, bool generated, const TvValue* deflt,
                      const TvValue* type, const TvFormat* options) {
  TvValue result;
  if (name.empty()) {
    r.Fail(RC_PARAM);
    return result;
  }
  if (r.runFlags & TVF_DECLARE) {
    if (TvExistUsrVar(r, name, nullptr) != RC_OK) r.Fail(TvNewUsrVar(r, name));
    return result;
  }
  if (r.runFlags & (TVF_CHECK | TVF_MEASURE | TVF_LINEBLOCK)) return result;
  std::int16_t attribute = 0;
  TvUsrVar* existing = nullptr;
  const bool exists = TvExistUsrVar(r, name, &existing) == RC_OK;
  if (!(r.skipAnswered && exists)) {
    if (!generated && TvExistAppVar(r, name) == RC_OK) {
      r.Fail(r.Box(kBoxAppVar, name, true) ? TV_RC_SKIP : 131);
      return result;
    }
    if (deflt != nullptr) r.Fail(TvPutUsrVar(r, name, *deflt));
    if (!r.Ok()) return result;
    // The input kind: a number alone is numeric, a letter its own kind.
    char kind = 'c';
    if (type != nullptr) {
      if (type->kind == TV_INT || type->kind == TV_LONG) {
        kind = 'n';
        attribute = static_cast<std::int16_t>(type->IntReading());
      } else if (type->kind == TV_TEXT) {
        kind = static_cast<char>(type->IntReading());
      } else if (type->kind == TV_FORMAT) {
        kind = static_cast<char>(type->attr & 0xFF);
        attribute = static_cast<std::int16_t>(type->IntReading());
      } else {
        r.Fail(132);
        return result;
      }
    }
    if (type == nullptr || type->kind == TV_TEXT) attribute = options != nullptr && options->hasWidth ? 1 : 0;
    if (g_inputHook == nullptr) {
      // Without an input dialog the field keeps its value (the default).
    } else {
      TvValue current;
      if (TvGetUsrVar(r, name, &current) != RC_OK) {  // the read has told the user
        r.Fail(133);
        return result;
      }
      TvInputRequest request;
      request.name = name;
      request.kind = kind;
      if (options != nullptr && options->hasWidth)
        request.maxLen = static_cast<std::int16_t>(std::clamp<std::int64_t>(options->width.IntReading(), 0, 0x7FFF));
      std::string text = current.text;
      const std::int32_t rc = g_inputHook(g_inputContext, request, &text);
      if (rc != 0) {
        r.Fail(rc);
        return result;
      }
      // The dialog refuses such a text; a text that still does not suit the
      // kind is refused here as well.
      if (!TvInputTextValid(kind, text)) {
        r.Box(61, text, false);
        r.Fail(133);
        return result;
      }
      TvValue typed = TvValue::Text(text);
      if (kind == 'n' && !text.empty()) typed.kind = TV_REAL;
      r.Fail(TvPutUsrVar(r, name, typed));
      if (!r.Ok()) return result;
    }
  }
  r.Fail(TvGetUsrVar(r, name, &result));
  result.attr = attribute;
  TvUsrVar* v = nullptr;
  if (TvExistUsrVar(r, name, &v) == RC_OK && v != nullptr) v->input = true;
  return result;
}

// ---- protocol file ------------------------------------------------------------

bool TvSetProtocolFile(TvRunState& r, const std::string& name) {
  // Only a plain file name goes, and only into the program's log folder.
  bool ok = !name.empty() && name.size() <= 64 && name[0] != '.' && !r.logFolder.empty();
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) ok = false;
  if (!ok) {
    if (!r.Box(kBoxProtocolName, name, true)) r.Fail(131);
    return false;
  }
  r.protocolFile = (std::filesystem::path(r.logFolder) / name).string();
  r.protocolFirst = true;
  return true;
}

void TvProtocol(TvRunState& r, const std::string& line) {
  if (r.protocolFile.empty()) return;
  std::FILE* f = std::fopen(r.protocolFile.c_str(), r.protocolFirst ? "w" : "a");
  if (f == nullptr) return;
  r.protocolFirst = false;
  std::fputs(line.c_str(), f);
  std::fputc('\n', f);
  std::fclose(f);
}

bool TvCheckName(const std::string& text) {
  if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0) return false;
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// ---- input values stored back --------------------------------------------------

namespace {

// The marker of list 10401 up to its first blank.
std::string Marker(std::uint16_t item) {
  std::string m = res_String(TV_PROT, item);
  return m.substr(0, m.find(' '));
}

// Removes "[:name" ... "]" (and a following "@" or line end) from the block.
void RemoveAssignment(std::string* block, const std::string& name) {
  const std::string upper = Upper(name);
  std::string low = Upper(*block);
  for (std::size_t at = low.find("[:" + upper); at != std::string::npos; at = low.find("[:" + upper, at + 1)) {
    const std::size_t after = at + 2 + upper.size();
    if (after < low.size() && (std::isalnum(static_cast<unsigned char>(low[after])) || low[after] == '_')) continue;
    std::size_t end = low.find(']', after);
    if (end == std::string::npos) return;
    ++end;
    if (end < low.size() && low[end] == '@') ++end;
    if (end < low.size() && (low[end] == '\r' || low[end] == '\n')) {
      ++end;
      if (end < low.size() && (low[end] == '\r' || low[end] == '\n') && low[end] != low[end - 1]) ++end;
    }
    block->erase(at, end - at);
    low.erase(at, end - at);
    at = at == 0 ? 0 : at - 1;
  }
}

}  // namespace

bool TvStoreInputValues(TvRunState& r, const std::string& text, std::string* out) {
  const std::string start = Marker(55), end = Marker(56);
  const std::size_t s = text.find(start), e = text.find(end);
  if ((s == std::string::npos) != (e == std::string::npos) || (s != std::string::npos && e < s)) {
    r.Box(90, "", false);
    return false;
  }
  std::string block;
  std::size_t cutFrom = 0, cutTo = 0;
  if (s != std::string::npos) {
    cutFrom = s;
    cutTo = e + end.size();
    while (cutTo < text.size() && (text[cutTo] == '@' || text[cutTo] == '\r' || text[cutTo] == '\n')) ++cutTo;
    std::size_t from = s + start.size();
    if (from < e && text[from] == '@') ++from;
    if (from < e && (text[from] == '\r' || text[from] == '\n')) {
      ++from;
      if (from < e && (text[from] == '\r' || text[from] == '\n') && text[from] != text[from - 1]) ++from;
    }
    block = text.substr(from, e - from);
  }
  bool any = false;
  for (const auto& v : r.usrVars) {
    if (!v->input || !v->changed || v->name.empty() || v->name[0] == ':') continue;
    RemoveAssignment(&block, v->name);
    char line[160];
    if (v->value.kind == TV_INT || v->value.kind == TV_LONG) {
      std::snprintf(line, sizeof line, "[:%s = %d]@\r\n", v->name.c_str(), v->value.IntReading());
      block += line;
    } else if (v->value.kind == TV_REAL) {
      block += "[:" + v->name + " = " + TvFormatReal(v->value.RealReading(), -1) + "]@\r\n";
    } else {
      // The text ends at a quotation mark: the language has no escape.
      block += "[:" + v->name + " = \"" + v->value.text.substr(0, v->value.text.find('"')) + "\"]@\r\n";
    }
    any = true;
  }
  if (!any) {
    *out = text;
    return true;
  }
  const std::string wrapped = start + "@\r\n" + block + end + "@\r\n";
  *out = s == std::string::npos ? wrapped + text : text.substr(0, cutFrom) + wrapped + text.substr(cutTo);
  return true;
}
