// Processing entries of the template language.
#include "print/tb_process.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "base/ut_error.h"
#include "print/tb_action.h"

namespace {

TvEnvironment g_env;

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Prepare(TvRunState& r, const std::string& name, const std::string& caseNo, const std::string& country,
             const std::string& language) {
  r.Reset();
  r.blockName = TrimRight(name);
  r.caseNo = TrimRight(caseNo);
  r.country = country;
  r.language = language;
  r.blocks = g_env.blocks;
  r.fontReader = g_env.fontReader;
  r.fontContext = g_env.fontContext;
  r.boxHook = g_env.boxHook;
  r.boxContext = g_env.boxContext;
  r.logFolder = g_env.logFolder;
  r.pictureFolder = g_env.pictureFolder;
  if (g_env.folders != nullptr) g_env.folders(&r.logFolder, &r.pictureFolder);
  TvLoadKeywords(r);
}

RC ReadText(const TvRunState& r, const std::string& blockCase, bool fromRef, std::string* text) {
  if (r.blocks.getText == nullptr) {
    static bool reported = false;
    return ut_NotWired("TvProcessText", &reported);
  }
  return r.blocks.getText(r.blocks.context, r.blockName, blockCase, r.country, r.language, fromRef, text);
}

// Keeps the run reachable for the callbacks while it lasts.
struct CurrentRun {
  explicit CurrentRun(TvRunState* r) { tv_SetCurrentRun(r); }
  ~CurrentRun() { tv_SetCurrentRun(nullptr); }
};

RC Finish(TvRunState& r, std::int32_t rc, std::vector<TvMessage>* messages) {
  if (messages != nullptr) *messages = r.messages;
  if (rc == TV_RC_CANCEL) rc = 0;
  return rc_From(static_cast<unsigned>(rc) & 0xFFFFu);
}

}  // namespace

void tv_SetEnvironment(const TvEnvironment& env) { g_env = env; }
const TvEnvironment& tv_Environment() { return g_env; }

RC TvProcessText(const TvRunRequest& q) {
  if (q.name.empty() || q.area.device == nullptr || q.country.empty() || q.language.empty()) return RC_PARAM;
  TvRunState r;
  Prepare(r, q.name, q.caseNo, q.country, q.language);
  CurrentRun current(&r);
  r.parent = q.area.parent;
  r.device = q.area.device;
  r.printerReady = q.area.mode != 1 && q.area.mode != 3;
  r.cacheAppValues = q.cacheAppValues;
  r.skipAnswered = q.skipAnswered;
  std::string text;
  RC rc = RC_OK;
  if (q.text != nullptr) {
    text = *q.text;
  } else {
    rc = ReadText(r, q.blockCase, q.fromReference, &text);
    if (rc == RC_OK && text.empty()) rc = RC_NOROW;
  }
  if (rc != RC_OK) return Finish(r, rc, q.messages);
  // The template's font: font 1 of the font table, else the device's.
  TvFont font;
  if (r.fontReader == nullptr || !r.fontReader(r.fontContext, 1, &font)) font = TvFont();
  r.font = font;
  r.attrD = false;
  r.sysVal[6] = r.device->Width();
  r.sysVal[7] = r.device->Height();
  r.sysVal[8] = q.area.left * 100;
  r.sysVal[9] = q.area.right * 100;
  r.sysVal[10] = q.area.top * 100;
  r.sysVal[11] = q.area.bottom * 100;
  TvSelectFont(r);
  r.firstPage = q.area.firstPage;
  r.lastPage = q.area.lastPage <= 0 ? 32767 : q.area.lastPage;
  r.appContext = q.appContext;
  for (const TvAppVar* a = q.appVars; a != nullptr && a->name != nullptr && a->callback != nullptr; ++a)
    r.appVars.push_back(*a);
  // The same order as the variable lookup's search: letters compared in
  // upper case, so that "_" sorts after every letter there as here.
  std::sort(r.appVars.begin(), r.appVars.end(), [](const TvAppVar& a, const TvAppVar& b) {
    const std::string_view x(a.name), y(b.name);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return std::toupper(static_cast<unsigned char>(p)) < std::toupper(static_cast<unsigned char>(q));
    });
  });
  r.printEnabled = true;
  // Beyond the page: the first output starts a new page.
  r.curX = r.device->Width() + 1;
  r.curY = r.device->Height() + 1;
  auto shared = std::make_shared<const std::string>(std::move(text));
  if (!TvNewLabelMap(r, r.blockName, r.caseNo, shared)) return Finish(r, 3, q.messages);
  std::int32_t result = TvScanText(r, shared, 0);
  if (r.device->PageOpen()) r.device->EndPage();
  if ((result == 0 || result == TV_RC_CANCEL) && q.storeInputs) {
    std::string stored;
    if (!TvStoreInputValues(r, *shared, &stored)) {
      result = 3;
    } else if (q.text == nullptr && stored != *shared) {
      if (g_env.storeText == nullptr) {
        static bool reported = false;
        result = ut_NotWired("TvStoreInputValues", &reported);
      } else if (g_env.storeText(r.blockName, q.blockCase, q.country, q.language, stored) != RC_OK) {
        result = 3;
      }
    } else if (q.storedText != nullptr) {
      *q.storedText = std::move(stored);
    }
  }
  return Finish(r, result, q.messages);
}

RC TvValidateSyntax(const std::string* text, const std::string& name, const std::string& caseNo,
                    const std::string& country, const std::string& language, Window* parent,
                    std::vector<TvMessage>* messages) {
  if (name.empty() || country.empty() || language.empty()) return RC_PARAM;
  TvRunState r;
  Prepare(r, name, caseNo, country, language);
  r.parent = parent;
  std::string t;
  RC rc = RC_OK;
  if (text != nullptr) t = *text;
  else rc = ReadText(r, r.caseNo, false, &t);
  if (rc != RC_OK) return Finish(r, rc, messages);
  // A device that measures like a printer; nothing is drawn on it.
  static const TvFixedMetrics metrics;
  TvPageModel measure(2100, 2970, &metrics);
  r.device = &measure;
  r.printEnabled = false;
  r.sysVal[6] = measure.Width();
  r.sysVal[7] = measure.Height();
  TvSelectFont(r);
  auto shared = std::make_shared<const std::string>(std::move(t));
  CurrentRun current(&r);
  if (!TvNewLabelMap(r, r.blockName, r.caseNo, shared)) return Finish(r, 3, messages);
  return Finish(r, TvScanText(r, shared, TVF_CHECK), messages);
}

RC TvGetTextBlockHeight(const std::string& text, std::int32_t* height) {
  TvRunState* r = tv_CurrentRun();
  if (height == nullptr || r == nullptr || r->level <= 0) return RC_PARAM;
  const double x = r->curX, y = r->curY;
  r->curX = 0;
  r->curY = 0;
  const std::int32_t rc = TvScanText(*r, text, TVF_MEASURE);
  if (rc == 0) *height = static_cast<std::int32_t>(r->curY);
  r->curX = x;
  r->curY = y;
  return rc_From(static_cast<unsigned>(rc) & 0xFFFFu);
}

RC TvGetCursorPos(std::int16_t* x, std::int16_t* y) {
  TvRunState* r = tv_CurrentRun();
  if (x == nullptr || y == nullptr || r == nullptr) return RC_PARAM;
  *x = static_cast<std::int16_t>(r->curX);
  *y = static_cast<std::int16_t>(r->curY);
  return RC_OK;
}
