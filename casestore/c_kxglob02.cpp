#include "casestore/c_kxglob02.h"

#include "base/ut_trace.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"

namespace {
constexpr std::uint16_t DLG_KXGLOB02 = 4703;
constexpr std::uint16_t ID_TEXT = 21;
constexpr std::uint16_t ID_STOP = 22;
}  // namespace

c_KXGLOB02::c_KXGLOB02(Window* parent) : ModelessDialog(parent, ResId(DLG_KXGLOB02)), m_pParent(parent) {
  auto* text = ut_New(new FixedText(this, ResId(ID_TEXT)), __FILE__, __LINE__);
  auto* stop = ut_New(new PushButton(this, ResId(ID_STOP)), __FILE__, __LINE__);
  m_controls.Insert(ut_New(new utc_CtrlHook(text, ID_TEXT, KIND_FIXEDTEXT), __FILE__, __LINE__));
  m_controls.Insert(ut_New(new utc_CtrlHook(stop, ID_STOP, KIND_PUSHBUTTON), __FILE__, __LINE__));
  stop->SetClickHdl(tl_MakeLink<&c_KXGLOB02::StopHdl>(this));
}

c_KXGLOB02::~c_KXGLOB02() = default;

std::int32_t c_KXGLOB02::StopHdl(Control*) {
  m_bAbgebrochen = true;
  return 0;
}

void c_KXGLOB02::SetzeText(const String& text) {
  if (Window* w = m_controls.FindControl(ID_TEXT)) w->SetText(text);
}

void c_KXGLOB02::PumpMessages() { ui_ProcessPendingEvents(); }

bool c_KXGLOB02::IstAbgebrochen() {
  PumpMessages();
  return m_bAbgebrochen;
}
