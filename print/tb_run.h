// Run state of the text-block template language: everything one template run
// needs, from the processing entry to its end, and the services that the
// parser's actions call.
//
// Invariants:
// - resultCode is the run-wide error channel: 0 while all is well; every
//   service sets it on failure and the walk of every nested scan stops once it
//   is not 0. -1 (skip the rest of a command) and 14086 (beyond the last page
//   to print) are the two codes that end in success.
// - positions are tenths of a millimetre from the page's top left corner;
//   system variables 8..11 hold the margins, 13 and 14 are read relative to 8
//   and 10.
// - the source stack's top is the text the lexer reads; a command's parser
//   leaves the top's position behind the command's closing bracket, and the
//   services that move the walk (labels, header bodies, line skips) move that
//   position.
// - nesting is bounded: 25 scan levels (includes, macros, headers), 150
//   parser states per command, TV_MAX_JUMPS jumps and TV_MAX_PAGES pages per
//   run; each limit ends the run with a message naming line and column.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "print/tb_page.h"
#include "print/tb_value.h"

class Window;

constexpr int TV_MAX_LEVEL = 25;
constexpr int TV_MAX_JUMPS = 10000;
constexpr int TV_MAX_PAGES = 5000;
constexpr std::int16_t TV_RC_SKIP = -1;    // skip the rest of the command block
constexpr std::uint16_t TV_RC_CANCEL = 14086;  // user cancel or beyond the last page: success

// Run flags of the scan calls.
constexpr std::uint16_t TVF_CHECK = 0x01;
constexpr std::uint16_t TVF_DECLARE = 0x02;
constexpr std::uint16_t TVF_MEASURE = 0x04;
constexpr std::uint16_t TVF_INCLUDE = 0x08;
constexpr std::uint16_t TVF_LINEBLOCK = 0x10;
constexpr std::uint16_t TVF_HEADER = 0x20;
constexpr std::uint16_t TVF_INPUT = 0x40;
constexpr std::uint16_t TVF_NOOUTPUT = 0x43;

// Section (context) flags.
constexpr std::uint16_t TVS_TEXT = 0x01;
constexpr std::uint16_t TVS_PHEADER = 0x02;
constexpr std::uint16_t TVS_PFOOTER = 0x04;
constexpr std::uint16_t TVS_TABLE = 0x08;
constexpr std::uint16_t TVS_THEADER = 0x10;
constexpr std::uint16_t TVS_TFOOTER = 0x20;
constexpr std::uint16_t TVS_LINEBLOCK = 0x40;

// String lists of the language: messages, protocol lines, keywords.
constexpr std::uint16_t TV_MSG = 10400;
constexpr std::uint16_t TV_PROT = 10401;
constexpr std::uint16_t TV_KEYWORDS = 10402;

// A keyword: its text (item of list 10402, lower case), token and the
// sections in which it is refused.
struct TvKeyword {
  std::string text;
  std::uint16_t item = 0;
  std::int32_t token = 0;
  std::uint16_t mask = 0;
};

struct TvHeaderFooter {
  std::int16_t from = -1;
  std::int16_t to = -1;
  std::int16_t height = 0;
  std::string body;
  TvFont font;
};

struct TvLineSegment {
  std::int32_t x = 0;          // where it is printed (absolute)
  std::int32_t fixedWidth = 0; // 0: natural width
  bool rightAlign = false;
  bool tabRight = false;       // a lone "~" before a right-aligned stop
  std::string text;            // a leading "~" is a tab mark, not printed
  TvFont font;
  double width = -1;
};

struct TvUsrVar {
  TvValue value;
  std::string name;   // upper case
  std::string block;  // upper case
  std::int32_t line = 0;
  std::int32_t column = 0;
  bool protect = false;
  bool input = false;
  bool changed = false;
};

// An application variable offered by the caller; the callback hands the
// value back as text. A table ends at the first entry without name or callback.
using TvAppVarCallback = std::uint16_t (*)(void* context, const char* name, std::uint16_t id, std::string* text);
struct TvAppVar {
  const char* name = nullptr;
  std::int32_t id = 0;
  std::int32_t type = 0;  // 1 integer, 2 long, 3 real, other text
  TvAppVarCallback callback = nullptr;
};

struct TvFormat {
  bool leftAlign = false;
  bool hasWidth = false;
  TvValue width;
  std::int16_t decimals = -1;
  bool hasX = false, hasY = false;
  TvValue x, y;
};

struct TvSource {
  std::shared_ptr<const std::string> text;
  std::size_t pos = 0;
  std::int32_t line = 1;
  std::size_t lineStart = 0;
};

struct TvLabel {
  std::size_t pos = 0;
  std::int32_t line = 1;
  std::size_t lineStart = 0;
};

// The labels of one text; a jump lands only in the very text they were
// found in.
struct TvLabelMap {
  std::shared_ptr<const std::string> text;
  std::map<std::string, TvLabel> labels;
};

// A message the run showed: list item, its text, where the walk stood.
struct TvMessage {
  std::uint16_t item = 0;
  std::string text;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::string block;
};

// Where the run gets stored text blocks. mayRead answers whether the user may
// read text blocks of a case (a case other than the run's own); getText reads
// a block's text: refData true reads the reference database's blocks by name.
// RC_OK, RC_NOROW when missing, another code on failure.
struct TvBlockSource {
  void* context = nullptr;
  RC (*getText)(void* context, const std::string& name, const std::string& caseNo, const std::string& country,
                const std::string& language, bool refData, std::string* text) = nullptr;
  bool (*mayReadCase)(void* context, const std::string& caseNo) = nullptr;
};

// The template font table: font number n, false when there is none.
using TvFontReader = bool (*)(void* context, std::int32_t number, TvFont* font);

// Answers a message box: returns true for OK (go on), false for Cancel.
// The default shows the box (headless: the safe choice, Cancel).
using TvBoxHook = bool (*)(void* context, const TvMessage& message, bool choice);

class TvRunState {
 public:
  // Identity and environment.
  std::string blockName, caseNo, country = "D", language = "D";
  TvPageModel* device = nullptr;
  TvBlockSource blocks;
  TvFontReader fontReader = nullptr;
  void* fontContext = nullptr;
  TvBoxHook boxHook = nullptr;
  void* boxContext = nullptr;
  Window* parent = nullptr;
  // Folder for protocol files and the picture folder; both must be set for
  // the protocol and bitmap commands to do anything.
  std::string logFolder, pictureFolder;

  // Control.
  std::int32_t resultCode = 0;
  std::uint16_t runFlags = 0;
  std::uint16_t section = 0;
  int level = 0;
  bool printEnabled = true;
  bool printerReady = true;
  bool cacheAppValues = false;
  bool skipAnswered = false;
  bool errorShown = false;
  bool stop = false;
  int jumps = 0;
  int feedNesting = 0;
  std::vector<TvMessage> messages;
  std::string protocolFile;
  bool protocolFirst = true;
  std::int32_t pageSetting = 0;
  std::int16_t tray = 0;

  // Position and page.
  double curX = 0, curY = 0;
  std::int32_t varLine = 1, varPos = 0;
  std::int32_t lineLimit = 0;
  std::int32_t skipMode = 0, skipCount = 0;
  std::int16_t firstPage = 1, lastPage = 32767;
  double lineXOff = 0, lineHeight = 0;
  bool lineStarted = false;

  // Table machinery.
  bool columnMode = false;
  double tabLeft = -1, tabRight = -1;
  std::int32_t colStop = 0;
  double rowTop = 0, rowAdvance = 0;
  std::int32_t cellState = 0;
  int tabDepth = -1;
  bool hasTableTabs = false;
  std::vector<std::int32_t> tableTabs, pageTabs;
  std::shared_ptr<TvHeaderFooter> tabHeader, tabFooter;

  // Fonts.
  TvFont font;
  bool attrD = false;
  double eWidth = 20;

  // Lists.
  std::vector<TvLineSegment> line;
  // Newest first. Shared: a nested scan that puts the lists back keeps the
  // very definitions its caller is printing or measuring.
  std::vector<std::shared_ptr<TvHeaderFooter>> headers, footers;
  std::vector<std::unique_ptr<TvUsrVar>> usrVars;  // sorted by name
  std::vector<TvAppVar> appVars;                  // sorted by name
  void* appContext = nullptr;
  struct CacheSlot {
    bool app = false;
    TvUsrVar* var = nullptr;
    const TvAppVar* appVar = nullptr;
    TvValue value;
  };
  std::vector<CacheSlot> cache;  // up to 3, most recent first
  std::map<std::string, TvLabelMap> labelMaps;
  std::vector<TvSource> sources;
  std::vector<TvKeyword> keywords;  // sorted by text
  std::string lastWord;
  std::int32_t tokLine = 0, tokCol = 0;  // where the lexer's last token began
  std::int32_t bracketDepth = 0;
  TvFormat format;

  // System variables 0..16: writable flag and value.
  double sysVal[17] = {};
  bool sysWritable[17] = {};
  std::string headerText, footerText;

  // Counters of the trace.
  std::int32_t varCalls = 0, varHits = 0;

  TvRunState();
  // Resets everything a new run sets up (not the environment hooks).
  void Reset();

  // A message of list 10400 with the argument put into its %s/%d; records it
  // with the walk's position and asks the box hook. Returns true for OK.
  bool Box(std::uint16_t item, const std::string& arg, bool choice);
  // Sets the result code when it is still 0.
  void Fail(std::int32_t code) {
    // A skip handed through a 16-bit result reads 0xFFFF.
    if (code == 0xFFFF) code = TV_RC_SKIP;
    if (resultCode == 0) resultCode = code;
  }
  bool Ok() const { return resultCode == 0; }
  bool OutputModes() const { return (runFlags & TVF_NOOUTPUT) == 0; }
  const TvSource* Top() const { return sources.empty() ? nullptr : &sources.back(); }
  TvSource* Top() { return sources.empty() ? nullptr : &sources.back(); }
};

// The run in progress (for TvGetCursorPos and TvGetTextBlockHeight, which
// application-variable callbacks call), null outside a run.
TvRunState* tv_CurrentRun();
void tv_SetCurrentRun(TvRunState* run);

// System variables (tb_vars.cpp).
RC TvGetSysVar(TvRunState& r, int n, double* out);
RC TvGetSysVarValue(TvRunState& r, int n, TvValue* out);
RC TvPutSysVar(TvRunState& r, int n, double v, bool fromTemplate);
RC TvPutSysVarText(TvRunState& r, int n, const std::string& v, bool fromTemplate);

// User and application variables (tb_vars.cpp).
RC TvExistAppVar(TvRunState& r, const std::string& name);
RC TvGetAppVar(TvRunState& r, const std::string& name, TvValue* out);
RC TvExistUsrVar(TvRunState& r, const std::string& name, TvUsrVar** out);
RC TvNewUsrVar(TvRunState& r, const std::string& name);
RC TvGetUsrVar(TvRunState& r, const std::string& name, TvValue* out);
RC TvGetUsrVarAt(TvRunState& r, std::int32_t line, std::int32_t column, const std::string& block, TvValue* out);
RC TvPutUsrVar(TvRunState& r, const std::string& name, const TvValue& v);
RC TvProtectUsrVar(TvRunState& r, const std::string& name, bool protect);
RC TvUpdateUsrVar(TvRunState& r, const std::string& name, const TvValue& v, const TvFormat* format);
std::string TvDefaultInputName(const TvRunState& r);
// Input fields: asks (through the input hook) and fills the variable.
TvValue TvCreateInput(TvRunState& r, const std::string& name, bool generated, const TvValue* deflt,
                      const TvValue* type, const TvFormat* options);
// What an input dialog is asked: the variable's name, the input kind ('a'
// letters, 'n' a number, 'c' any text, 't' several lines) and the longest
// text the statement allows (0: no limit).
struct TvInputRequest {
  std::string name;
  char kind = 'c';
  std::int16_t maxLen = 0;
};
// Input dialog: RC_OK with the typed text (it comes in holding the
// variable's current value), TV_RC_CANCEL when the user cancels.
using TvInputHook = std::int32_t (*)(void* context, const TvInputRequest& request, std::string* text);
void tv_SetInputHook(TvInputHook hook, void* context);
// True when a typed text suits the input kind: an empty text always, kind
// 'a' only letters, kind 'n' only a number in the locale's form.
bool TvInputTextValid(char kind, const std::string& text);

// The values typed into input fields written back into the template as
// assignments between the two marker lines (tb_vars.cpp); false when the
// markers are broken. Only variables filled by an input and changed count.
bool TvStoreInputValues(TvRunState& r, const std::string& text, std::string* out);

// Protocol file (tb_vars.cpp): name checked into the log folder.
void TvProtocol(TvRunState& r, const std::string& line);
bool TvSetProtocolFile(TvRunState& r, const std::string& name);

// Line assembly and page output (tb_line.cpp).
RC TvAddWordToLine(TvRunState& r, const std::string& text, std::int32_t width, bool rightAlign);
RC TvPrintCurrentLine(TvRunState& r, bool advance, bool finishPage, bool rightToLeft);
RC TvPrintNewPage(TvRunState& r, bool lastPage);
bool TvLineOverflows(TvRunState& r, double height);
bool TvBlockDoesNotFit(TvRunState& r, double height);
double TvGetLineHeight(TvRunState& r);
std::int32_t TvGetNextTabPos(TvRunState& r, std::int32_t x, const TvLineSegment* seg, std::int32_t* stop);
std::int16_t TvCheckChangeTabCol(TvRunState& r, int c);
RC TvOutput(TvRunState& r, const TvValue& v, const TvFormat& f);
RC TvDraw(TvRunState& r, int kind, double x1, double y1, double x2, double y2, int style, int fill);
RC TvBitmap(TvRunState& r, double x1, double y1, double x2, double y2, const std::string& file);
RC TvFastScan(TvRunState& r, const std::string& text);
void TvSelectFont(TvRunState& r);

// Headers and footers (tb_line.cpp).
RC TvCreateNewHeaderFooter(TvRunState& r, std::vector<std::shared_ptr<TvHeaderFooter>>& list, std::uint16_t kind, std::int16_t from,
                           std::int16_t to);
RC TvGetEndOfHeaderFooter(TvRunState& r, std::uint16_t kind, const std::string& text, std::size_t pos,
                          std::size_t* end);
bool TvHeaderFooterActive(TvRunState& r, const TvHeaderFooter& hf);
std::int16_t TvHeaderFooterHeight(TvRunState& r, TvHeaderFooter& hf);
TvHeaderFooter* TvFirstActive(TvRunState& r, std::vector<std::shared_ptr<TvHeaderFooter>>& list);

// Driver, includes, labels, fonts (tb_scan.cpp).
std::int32_t TvScanText(TvRunState& r, const std::string& text, std::uint16_t flags);
std::int32_t TvScanText(TvRunState& r, std::shared_ptr<const std::string> text, std::uint16_t flags);
RC TvLoadInclude(TvRunState& r, const std::string& name, const std::string* caseNo, bool load, bool refData,
                 bool fast);
bool TvNewLabelMap(TvRunState& r, const std::string& name, const std::string& caseNo,
                   std::shared_ptr<const std::string> text);
bool TvJumpToLabel(TvRunState& r, const std::string& label);
RC TvSwitchToFont(TvRunState& r, std::int32_t number);
bool TvCheckName(const std::string& text);

// Keywords (tb_lex.cpp): loads the texts from list 10402 and sorts them;
// finds the row of a text (lower case) or of a token.
void TvLoadKeywords(TvRunState& r);
const TvKeyword* TvFindKeyWordText(const TvRunState& r, const std::string& lower);
const TvKeyword* TvFindKeyWord(const TvRunState& r, std::int32_t token);
