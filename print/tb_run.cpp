// Run state of the template language: set-up of a run and its messages.
#include "print/tb_run.h"

#include <cstdio>

#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

TvRunState* g_current = nullptr;

}  // namespace

TvRunState* tv_CurrentRun() { return g_current; }
void tv_SetCurrentRun(TvRunState* run) { g_current = run; }

TvRunState::TvRunState() { Reset(); }

void TvRunState::Reset() {
  resultCode = 0;
  runFlags = 0;
  section = TVS_TEXT;
  level = 0;
  printEnabled = true;
  errorShown = false;
  stop = false;
  jumps = 0;
  feedNesting = 0;
  messages.clear();
  protocolFile.clear();
  protocolFirst = true;
  pageSetting = 0;
  tray = 0;
  curX = curY = 0;
  varLine = 1;
  varPos = 0;
  lineLimit = 0;
  skipMode = skipCount = 0;
  lineXOff = lineHeight = 0;
  lineStarted = false;
  columnMode = false;
  tabLeft = tabRight = -1;
  colStop = 0;
  rowTop = rowAdvance = 0;
  cellState = 0;
  tabDepth = -1;
  hasTableTabs = false;
  tableTabs.clear();
  pageTabs.clear();
  tabHeader.reset();
  tabFooter.reset();
  line.clear();
  headers.clear();
  footers.clear();
  usrVars.clear();
  cache.clear();
  labelMaps.clear();
  sources.clear();
  lastWord.clear();
  bracketDepth = 0;
  format = TvFormat();
  for (int i = 0; i < 17; ++i) {
    sysVal[i] = 0;
    // Writable by templates: 0, 8 to 16.
    sysWritable[i] = i == 0 || i >= 8;
  }
  headerText.clear();
  footerText.clear();
  varCalls = varHits = 0;
}

bool TvRunState::Box(std::uint16_t item, const std::string& arg, bool choice) {
  TvMessage m;
  m.item = item;
  utc_String text;
  text.PrintfRes(TV_MSG, item, arg.c_str());
  m.text = text.Std();
  m.block = blockName;
  const bool inCommand = (section & TVS_TEXT) == 0;
  if (inCommand && tokLine > 0) {
    m.line = tokLine;
    m.column = tokCol;
  } else if (const TvSource* s = Top()) {
    m.line = s->line;
    m.column = static_cast<std::int32_t>(s->pos - s->lineStart) + 1;
  }
  messages.push_back(m);
  if (boxHook != nullptr) return boxHook(boxContext, m, choice);
  utc_String shown;
  shown.Printf("%s (%s %d, %d)", m.text.c_str(), blockName.c_str(), m.line, m.column);
  return ui_ShowBox(parent, BoxKind::Error, choice ? BOX_OK_CANCEL : BOX_OK, "", shown.Std()) == BOXRET_OK && choice;
}
