#include "users/in_userlistdlg.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/utc_power.h"
#include "users/bv_ta.h"
#include "users/cv2_user.h"

namespace {

constexpr std::uint16_t DLG_LOGGED_IN = 22311;
constexpr std::uint16_t RES_HINT = 22312;
constexpr std::uint16_t LOGON_TEXTS = 22410;
constexpr std::uint16_t ID_HEADING = 40, ID_LIST = 41, ID_HINT = 42, ID_BUTTON = 43;
constexpr std::uint32_t RELIST_MS = 2000;
constexpr std::size_t MAX_LINES = 10;
constexpr std::int16_t RESULT_OK = 0;
constexpr std::int16_t RESULT_CANCEL = 2;

// The first "%s" of format replaced by value.
String FormatOne(const std::string& format, const std::string& value) {
  std::string text = format;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return String(text);
}

bool g_laidOut = false;  // the first layout of a run centres the dialog

}  // namespace

RC BvlListOtherLogons(std::vector<std::string>* lines, const char* loginName) {
  if (lines == nullptr || loginName == nullptr) return RC_PARAM;
  lines->clear();
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  if (ta.Started() != RC_OK) return ta.Started();
  const std::string clause =
      "WHERE KBKB_BENU_ID <> " + sql_Quote(loginName) + " AND KBKB_ZUG_SCHL <> -1 ORDER BY KBKB_BENU_ID";
  t_KVRRKBKB row;
  RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  for (; rc == RC_OK; rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    bv_TrimRight(row.KBKB_BENU_ID);
    bv_TrimRight(row.KBKB_KB_KUERZEL);
    bv_TrimRight(row.KBKB_BENN);
    std::string line = row.KBKB_BENU_ID;
    if (row.KBKB_BENN_ind != -1) line += std::string(" - ") + row.KBKB_BENN;
    line += std::string(" (") + row.KBKB_KB_KUERZEL + ")";
    lines->push_back(line);
  }
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "BvlListOtherLogons Exit, Anz=%zu, RC=%d", lines->size(),
                   static_cast<int>(rc));
  return rc_NoRowIsOk(rc);
}

cv2_LogginUserDialog::cv2_LogginUserDialog(Window* parent, const std::vector<std::string>& lines,
                                           const char* loginName, bool forUpdate)
    : ModalDialog(parent, ResId(DLG_LOGGED_IN)),
      m_heading(std::make_unique<FixedText>(this, ResId(ID_HEADING))),
      m_list(std::make_unique<FixedText>(this, ResId(ID_LIST))),
      m_hint(std::make_unique<FixedText>(this, ResId(ID_HINT))),
      m_button(std::make_unique<PushButton>(this, ResId(ID_BUTTON))),
      m_lines(lines),
      m_loginName(loginName != nullptr ? loginName : "") {
  if (std::strcmp(cv2_szCdbLanguage, "D  ") == 0)
    m_heading->SetText(FormatOne(m_heading->GetText().Std(), res_String(LOGON_TEXTS, forUpdate ? 34 : 33)));
  m_hint->SetText(String(res_String(RES_HINT, 1)));
  m_button->SetClickHdl(tl_MakeLink<&cv2_LogginUserDialog::ButtonHandler>(this));
  BuildText();
  m_timer.SetTimeout(RELIST_MS);
  m_timer.SetTimeoutHdl(tl_MakeLink<&cv2_LogginUserDialog::TimerHandler>(this));
  m_timer.Start();
}

cv2_LogginUserDialog::~cv2_LogginUserDialog() { m_timer.Stop(); }

void cv2_LogginUserDialog::BuildText() {
  std::string text;
  std::size_t shown = 0;
  for (const std::string& line : m_lines) {
    if (shown == MAX_LINES) {
      text += "\n[...]";
      break;
    }
    text += "\n" + line;
    ++shown;
  }
  m_lineCount = static_cast<std::int16_t>(shown + (m_lines.size() > MAX_LINES ? 1 : 0));
  m_list->SetText(FormatOne(res_String(LOGON_TEXTS, 30), text));
  Layout(m_lineCount * 13 + 40);
}

void cv2_LogginUserDialog::Layout(std::int32_t height) {
  SetSizePixel(Size{400, height + 160});
  m_list->SetSizePixel(Size{376, height});
  m_hint->SetPosPixel(Point{12, height + 60});
  m_button->SetPosPixel(Point{160, height + 90});
  if (!g_laidOut) {
    g_laidOut = true;
    uCenterDialog(this, GetParent(), nullptr);
  }
}

void cv2_LogginUserDialog::Relist() {
  m_timer.Stop();
  std::vector<std::string> lines;
  if (BvlListOtherLogons(&lines, m_loginName.c_str()) != RC_OK) return;
  if (!lines.empty()) {
    m_lines = std::move(lines);
    BuildText();
    m_timer.Start();
    return;
  }
  m_lines.clear();
  m_nobodyLeft = true;
  m_heading->SetText(String(res_String(LOGON_TEXTS, 31)));
  m_list->SetText(String());
  m_hint->SetText(String());
  m_button->SetText(String(res_String(LOGON_TEXTS, 32)));
  Layout(13);
}

std::int32_t cv2_LogginUserDialog::TimerHandler(Timer*) {
  Relist();
  return 0;
}

std::int32_t cv2_LogginUserDialog::ButtonHandler(void*) {
  m_timer.Stop();
  EndDialog(m_nobodyLeft ? RESULT_OK : RESULT_CANCEL);
  return 0;
}

bool cv2_LogginUserDialog::Close() {
  m_timer.Stop();
  EndDialog(RESULT_CANCEL);
  return true;
}
