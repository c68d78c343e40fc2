#include "print/c_lllve02.h"

#include "base/in_errorbox.h"
#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"

c_LLLVE02::c_LLLVE02(Window* parent, std::string* newName, const std::string& source)
    : ModalDialog(parent, ResId(4701)), m_pNeu(newName) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
  };
  add(new FixedText(this, ResId(51)), 51, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(52)), 52, KIND_FIXEDTEXT);
  add(new Edit(this, ResId(49)), 49, KIND_EDIT);
  add(new Edit(this, ResId(50)), 50, KIND_EDIT);
  add(new PushButton(this, ResId(46)), 46, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(47)), 47, KIND_PUSHBUTTON);
  add(new HelpButton(this, ResId(48)), 48, 36);
  m_controls.Complete(50, nullptr, 1, this);
  Kxg_PositioniereFenster(this, nullptr, nullptr);
  static_cast<Button*>(m_controls.FindControl(46))->SetClickHdl(tl_MakeLink<&c_LLLVE02::OkHdl>(this));
  static_cast<Button*>(m_controls.FindControl(47))->SetClickHdl(tl_MakeLink<&c_LLLVE02::CancelHdl>(this));
  auto* quelle = static_cast<Edit*>(m_controls.FindControl(49));
  quelle->SetText(String(source));
  quelle->SetReadOnly(true);
  m_controls.FindControl(50)->SetText(String(*m_pNeu));
}

c_LLLVE02::~c_LLLVE02() = default;

std::int32_t c_LLLVE02::OkHdl(Window*) {
  *m_pNeu = m_controls.FindControl(50)->GetText().Std();
  if (!m_pNeu->empty()) {
    EndDialog(0);
  } else {
    IN_ErrorBox(0, 4476, 70);
    m_controls.FindControl(50)->GrabFocus();
  }
  return 0;
}

std::int32_t c_LLLVE02::CancelHdl(Window*) {
  EndDialog(2);
  return 0;
}
