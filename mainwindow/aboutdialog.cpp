#include "mainwindow/aboutdialog.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/cv2_globals.h"
#include "base/sb_tb.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbkg.h"
#include "users/bv_ta.h"
#include "users/sb_basedb.h"

namespace {

enum : std::uint16_t {
  ID_OK = 70, ID_TITLE = 100, ID_MODE = 69, ID_VERSION = 71, ID_DATA = 72, ID_STARTUP = 73, ID_SCROLL = 74,
  ID_TEXT75 = 75, ID_TEXT76 = 76, ID_COUNTRY = 79, ID_GROUP = 80,
};

// The control's resource text is a printf format: the values fill it
// (checked against the format's conversions).
template <class... A>
void Fill(FixedText& text, A... args) {
  utc_String s;
  (void)s.PrintfText(text.GetText().GetStr(), args...);
  text.SetText(s);
}

// The number of user groups of the installation; 0 when they cannot be read.
std::int16_t UserGroups() {
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  if (ta.Started() != RC_OK) return 0;
  std::int16_t count = 0;
  t_KVRRKBKG group;
  for (RC rc = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, "", &group); rc == RC_OK;
       rc = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, &group))
    ++count;
  (void)sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return count;
}

void MoveBy(Window& w, std::int32_t dy) {
  const Point p = w.GetPosPixel();
  w.SetPosPixel(Point{p.x, p.y + dy});
}

}  // namespace

AboutDialog::AboutDialog(Window* parent)
    : ModalDialog(parent, ResId(DLG_ABOUT)),
      m_ok(this, ResId(ID_OK)),
      m_title(this, ResId(ID_TITLE)),
      m_mode(this, ResId(ID_MODE)),
      m_version(this, ResId(ID_VERSION)),
      m_data(this, ResId(ID_DATA)),
      m_country(this, ResId(ID_COUNTRY)),
      m_group(this, ResId(ID_GROUP)),
      m_startup(this, ResId(ID_STARTUP)),
      m_scroll(this, ResId(ID_SCROLL)),
      m_text75(this, ResId(ID_TEXT75)),
      m_text76(this, ResId(ID_TEXT76)) {
  std::int32_t dataVersion = 0;
  {
    utc_ApplParameter par(cv2_lDbIdDisk, 0, "QEFM", 0);
    if (!par.Read(&dataVersion, "VERSION", "LNR")) dataVersion = 0;
  }
  const std::int16_t groups = UserGroups();
  if (groups < 2) {
    m_group.Hide();
  } else {
    MoveBy(m_country, -6);
    MoveBy(m_data, -12);
  }
  m_accel = std::make_unique<Accelerator>(ResId(ACC_ABOUT));
  m_accel->SetSelectHdl(tl_MakeLink<&AboutDialog::AccelHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());

  const std::int16_t mode = Kxg_GetModus();
  std::string modeText = res_String(4440, mode == 1 ? 72 : mode == 2 ? 71 : mode == 6 ? 163 : 73);
  Fill(m_mode, modeText.c_str());
  const std::uint8_t role = Kxg_GetFilialModus();
  if (role == 1 || role == 2)
    m_mode.SetText(String(m_mode.GetText().Std() + ", " + res_String(4440, role == 1 ? 201 : 101)));
  Fill(m_version, ProgInfo.nVersion / 100.0, static_cast<int>(ProgInfo.nBuild), __DATE__, __TIME__);
  Fill(m_country, cv2_szKdbCountry, cv2_szKdbLanguage);
  char release[32];
  const t_DateTime& zp = cv2_CdRelease.zp;
  std::snprintf(release, sizeof release, "%02d.%02d.%04d %02d:%02d", sqlt_DtGet(zp, DT_DD), sqlt_DtGet(zp, DT_MO),
                sqlt_DtGet(zp, DT_YY), sqlt_DtGet(zp, DT_HH), sqlt_DtGet(zp, DT_MI));
  Fill(m_data, cv2_szCdbCountry, cv2_szCdbLanguage, static_cast<int>(dataVersion),
       static_cast<int>(cv2_CdRelease.nLnrTech), static_cast<int>(cv2_CdRelease.nLnrDaten), release);
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "%s : user: %d", "AboutDialog::AboutDialog", cv2_nCurrentUser);
    ut_TracePrintf(__FILE__, __LINE__, "%s : stamm: %s", "AboutDialog::AboutDialog", ProgInfo.szStammNr);
  }
  Fill(m_group, static_cast<int>(groups),
       sb_GetUserGroupName(cv2_nCurrentUser, ProgInfo.szStammNr, nullptr, false).c_str());

  // A start-up text of several lines makes room for itself.
  const std::string startup = res_String(19405, 36);
  m_startup.SetText(String(startup));
  std::int32_t breaks = 0;
  for (char c : startup)
    if (c == '\n') ++breaks;
  const std::int32_t d = 13 * breaks;
  if (d > 0) {
    const Size size = GetSizePixel();
    SetSizePixel(Size{size.width, size.height + d});
    const Size st = m_startup.GetSizePixel();
    m_startup.SetSizePixel(Size{st.width, st.height + d});
    for (Window* w : {static_cast<Window*>(&m_scroll), static_cast<Window*>(&m_text75),
                      static_cast<Window*>(&m_text76), static_cast<Window*>(&m_ok)})
      MoveBy(*w, d);
  }
  m_scroll.Hide();
  m_ok.SetClickHdl(tl_MakeLink<&AboutDialog::Ok>(this));
  Kxg_PositioniereFenster(this);
}

AboutDialog::~AboutDialog() {
  if (m_accel) {
    m_accel->SetSelectHdl(Link());
    if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  }
}

FixedText& AboutDialog::Line(std::uint16_t id) {
  switch (id) {
    case ID_TITLE: return m_title;
    case ID_VERSION: return m_version;
    case ID_DATA: return m_data;
    case ID_COUNTRY: return m_country;
    case ID_GROUP: return m_group;
    case ID_STARTUP: return m_startup;
    default: return m_mode;
  }
}

std::int32_t AboutDialog::Ok(void*) {
  EndDialog(0);
  return 0;
}

std::int32_t AboutDialog::AccelHdl(Accelerator* accel) { return Item(accel->GetCurItemId()); }

std::int32_t AboutDialog::Item(std::uint16_t item) {
  if (m_busy) return 1;
  m_busy = true;
  Application* app = ui_GetApplication();
  std::int32_t handled = 1;
  switch (item) {
    case 40: m_word = "T"; break;
    case 41: m_word = m_word == "T" ? "TE" : ""; break;
    case 42: m_word = m_word == "TE" ? "ALB" : ""; break;
    case 43:
      if (m_word == "ALB") Scroll();
      else m_word.clear();
      break;
    case 44:
    case 100: EndDialog(0); break;
    default: handled = 0; break;
  }
  if (handled != 0 && item >= 40 && item <= 43 && app != nullptr) app->Beep();
  m_busy = false;
  return handled;
}

void AboutDialog::Scroll() {
  m_ok.Disable();
  std::string text = res_String(4440, 26);
  m_text75.Hide();
  m_scroll.Show();
  m_scrollSteps = 0;
  while (!text.empty()) {
    m_scroll.SetText(String(text));
    text.erase(0, 1);
    ++m_scrollSteps;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until) {
      ui_ProcessPendingEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  m_scroll.Hide();
  m_text75.Show();
  m_ok.Enable();
}
