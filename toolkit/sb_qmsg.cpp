#include "toolkit/sb_qmsg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_pointer.h"
#include "toolkit/utc_list.h"

namespace {

constexpr const char* kSource = "sb_qmsg";
constexpr Size QMSG_START_SIZE{320, 160};
constexpr Size QMSG_MIN_SIZE{150, 100};
constexpr std::uint32_t PARINFO_POLL_MS = 100;
constexpr xub_StrLen PARINFO_NAME_LEN = 15;
constexpr xub_StrLen PARINFO_SHOWN_LEN = 19;
constexpr Color COL_LIGHTBLUE{0, 0, 255};
constexpr Color COL_YELLOW{255, 255, 0};

bool g_parInfoPainting = false;

bool HasParSwitch() {
  Application* app = ui_GetApplication();
  if (!app) return false;
  for (int i = 1; i < app->GetArgc(); ++i)
    if (std::string(app->GetArgv()[i]) == "-par") return true;
  return false;
}

}  // namespace

QuickMessage::QuickMessage(Window* parent, const String& text, bool withButton)
    : ModelessDialog(parent), m_text(this), m_cancel(this), m_ok(this) {
  SetSizePixel(QMSG_START_SIZE);
  SetText(String(std::string(ProgInfo.szAnwKurz, 4)));
  m_withButton = withButton;
  m_text.SetPosSizePixel(Point{10, 10}, Size{300, 110});
  m_text.SetText(text);
  m_text.Show();
  m_ok.Hide();
  m_cancel.SetClickHdl(tl_MakeLink<&QuickMessage::ButtonClick>(this));
  m_ok.SetClickHdl(tl_MakeLink<&QuickMessage::ButtonClick>(this));
  ShowButton(withButton);
}

QuickMessage::~QuickMessage() = default;

void QuickMessage::ShowNow() {
  Show();
  if (Application* app = ui_GetApplication()) app->Reschedule();
  Update();
}

bool QuickMessage::Close() {
  m_closed = true;
  Hide();
  if (Application* app = ui_GetApplication()) app->Reschedule();
  return true;
}

std::int32_t QuickMessage::ButtonClick(Button*) {
  (void)Close();
  return 0;
}

void QuickMessage::ShowButton(bool withButton) {
  m_withButton = withButton;
  m_cancel.Show(withButton);
  AutoSize();
  Update();
}

void QuickMessage::SetMessage(const String& text) {
  m_text.SetText(text);
  AutoSize();
}

void QuickMessage::AutoSize() {
  const String text = m_text.GetText();
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::int32_t lineHeight = m_text.GetTextHeight();
  xub_StrLen start = 0;
  while (true) {
    xub_StrLen end = text.Search('\n', start);
    const String line = text.Copy(start, end == STRING_NOTFOUND ? STRING_LEN : end - start);
    width = std::max(width, m_text.GetTextWidth(line));
    height += lineHeight;
    if (end == STRING_NOTFOUND) break;
    start = end + 1;
  }
  Application* app = ui_GetApplication();
  const std::int32_t half = app ? app->GetScreenSize().width / 2 : 0;
  if (half > 0 && width > half) {
    const std::int32_t extra = width / half + (width % half ? 1 : 0);
    width = half;
    height += lineHeight * extra + extra;
  }
  width += 8;
  Size window{width + 20, height + 50};
  if (m_withButton) window.height += 30;
  window.width = std::max(window.width, QMSG_MIN_SIZE.width);
  window.height = std::max(window.height, QMSG_MIN_SIZE.height);
  if (m_withButton) m_cancel.SetPosSizePixel(Point{window.width / 2 - 45, window.height - 55}, Size{90, 20});
  SetSizePixel(window);
  m_text.SetSizePixel(Size{width, height});
  Update();
}

sbParInfo::sbParInfo(Window* parent, const ResId& id, std::uint16_t margin)
    : FixedText(parent, id), m_parent(parent), m_margin(margin) {}

sbParInfo::~sbParInfo() { m_timer.Stop(); }

void sbParInfo::Start(Window* target) {
  m_target = target;
  std::string name;
  (void)IN_GetPrivateProfileString("TBCV2", "Betrieb", name, cv2_sTbwinIni.GetStr());
  m_text = name.c_str();
  const bool par = HasParSwitch();
  if (!m_text.IsEmpty()) {
    m_text.Cut(PARINFO_NAME_LEN);
    m_par = true;
    if (par) m_text += " (P)";
  } else if (par) {
    m_par = true;
    m_text = "P";
  }
  Layout();
  m_timer.SetTimeout(PARINFO_POLL_MS);
  m_timer.SetTimeoutHdl(tl_MakeLink<&sbParInfo::Poll>(this));
  m_timer.Start();
}

void sbParInfo::Resize() {
  FixedText::Resize();
  Layout();
}

void sbParInfo::Layout() {
  if (m_layingOut || !m_target || !m_parent) return;
  m_layingOut = true;
  const Size targetSize = m_target->GetSizePixel();
  if (!m_par) {
    Hide();
  } else {
    const std::int32_t pw = m_parent->GetOutputSizePixel().width;
    const std::int32_t y = m_target->GetPosPixel().y;
    std::int32_t newWidth = 0;
    if (m_away) {
      SetPosSizePixel(Point{pw - m_margin - PARINFO_WIDTH, y}, Size{PARINFO_WIDTH, targetSize.height});
      SetText(m_text);
      newWidth = pw - PARINFO_WIDTH - m_margin;
    } else {
      SetPosSizePixel(Point{pw - m_margin, y}, Size{0, targetSize.height});
      newWidth = pw - m_margin;
    }
    m_target->SetSizePixel(Size{newWidth, targetSize.height});
    Show();
  }
  m_layingOut = false;
}

bool sbParInfo::UpdateAway(const Point& pointer) {
  const Point pos = GetPosPixel();
  const std::int32_t x = m_away ? pos.x : pos.x - PARINFO_WIDTH;
  const std::int32_t h = GetSizePixel().height;
  const bool inside = pointer.x > x && pointer.x < x + PARINFO_WIDTH && pointer.y > pos.y && pointer.y < pos.y + h;
  const bool away = !inside;
  if (away == m_away) return false;
  m_away = away;
  Layout();
  return true;
}

std::int32_t sbParInfo::Poll(Timer*) {
  if (m_parent) {
    const Point screen = ui_GetPointerPosPixel();
    const Point origin = m_parent->OutputToScreenPixel(Point{0, 0});
    (void)UpdateAway(Point{screen.x - origin.x, screen.y - origin.y});
  }
  m_timer.Start();
  return 0;
}

void sbParInfo::Paint(const Rect&) {
  const Size size = GetOutputSizePixel();
  if (size.width == 0) {
    if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "sbParInfo::Paint nicht zeichnen");
    return;
  }
  if (g_parInfoPainting) return;
  g_parInfoPainting = true;
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "sbParInfo::Paint zeichnen");
  Push();
  SetPen(Pen{COL_LIGHTBLUE, 1, PenStyle::Solid});
  for (std::int32_t y = 0; y < size.height; ++y) DrawLine(Point{0, y}, Point{size.width - 1, y});
  const String shown = m_text.Copy(0, PARINFO_SHOWN_LEN);
  SetTextColor(COL_YELLOW);
  DrawText(Point{(size.width - GetTextWidth(shown)) / 2, (size.height - GetTextHeight()) / 2}, shown);
  Pop();
  g_parInfoPainting = false;
}

void sbParInfo_Create(Window* parent, Window* target, utc_ControlList* controls, sbParInfo** label,
                      std::uint16_t resId, std::uint16_t margin) {
  auto* info = new sbParInfo(parent, ResId(resId), margin);
  if (controls) controls->Insert(new utc_CtrlHook(info, resId, KIND_FIXEDTEXT));
  if (label) *label = info;
  info->Start(target);
}
