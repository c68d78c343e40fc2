#include "print/kxbvb01_dlg.h"

#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "print/kx_meldung.h"
#include "toolkit/utc_edit.h"

namespace {

constexpr std::uint16_t kAccel = 4863;
// Widths of the two columns, in characters.
constexpr std::size_t kBreiteFeld = 22;
constexpr std::size_t kBreiteBeschr = 65;

constexpr utc_FocusRow kTabelleA[] = {
    {24, 23, 21, 46, 46}, {21, 24, 22, 46, 46}, {22, 21, 23, 46, 46}, {23, 22, 21, 46, 46}, {46, 21, 21, 21, 21}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kTabelleB[] = {
    {24, 23, 21, 0, 0}, {21, 24, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 21, 0, 0}, {46, 21, 21, 0, 0}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kTabelleC[] = {{21, 41, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 41, 0, 0}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kTabelleD[] = {
    {21, 41, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 41, 0, 0}, {41, 23, 21, 0, 0}, {0, 0, 0, 0, 0}};

std::string Spalte(std::string text, std::size_t width) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() > width) text.resize(width);
  text.resize(width + 1, ' ');
  return text;
}

// Inserts the accelerator into the application, or takes it out.
void Einsetzen(Accelerator* accel, bool in) {
  Application* app = ui_GetApplication();
  if (app == nullptr) return;
  if (in) {
    app->InsertAccel(accel);
  } else {
    app->RemoveAccel(accel);
  }
}

}  // namespace

c_KXBVB02::c_KXBVB02(Window* parent, t_BvbEintrag* entry)
    : ModalDialog(parent, ResId(DLG_KXBVB02)), m_pEntry(entry), m_sText(entry->beschreibung) {
  m_pAccel = std::make_unique<Accelerator>(ResId(kAccel));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXBVB02::AcceleratorHdl>(this));
  Einsetzen(m_pAccel.get(), true);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new FixedText(this, ResId(40)), 40, KIND_FIXEDTEXT);
  add(new utc_Edit(this, ResId(41)), 41, KIND_UTCEDIT);
  add(new FixedText(this, ResId(51)), 51, KIND_FIXEDTEXT);
  add(new PushButton(this, ResId(21)), 21, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(22)), 22, 37);
  add(new HelpButton(this, ResId(23)), 23, 36);
  m_controls.Complete(41, m_pAccel.get(), 1, this);
  static_cast<Button*>(m_controls.FindControl(21))->SetClickHdl(tl_MakeLink<&c_KXBVB02::PbOKClickHdl>(this));
  static_cast<Button*>(m_controls.FindControl(22))->SetClickHdl(tl_MakeLink<&c_KXBVB02::PbCancelClickHdl>(this));
  auto* edit = static_cast<Edit*>(m_controls.FindControl(41));
  edit->SetMaxTextLen(512);
  m_controls.FindControl(40)->SetText(String(entry->feld));
  edit->SetText(String(entry->beschreibung));
  edit->SetSelection(Selection(0, static_cast<std::uint16_t>(entry->beschreibung.size())));
}

c_KXBVB02::~c_KXBVB02() { Einsetzen(m_pAccel.get(), false); }

std::int32_t c_KXBVB02::PbOKClickHdl(void*) {
  m_sText = m_controls.FindControl(41)->GetText().Std();
  EndDialog(0);
  return 0;
}

std::int32_t c_KXBVB02::PbCancelClickHdl(void*) {
  EndDialog(2);
  return 0;
}

std::int32_t c_KXBVB02::AcceleratorHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if (code == 9) return PbOKClickHdl(nullptr);
  if (code == 119) return PbCancelClickHdl(nullptr);
  if (code >= 1 && code <= 4) m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabelleC);
  if (code == 10 || code == 11) m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabelleD);
  return 0;
}

c_KXBVB01_Dlg::c_KXBVB01_Dlg(Window* parent) : ModalDialog(parent, ResId(DLG_KXBVB01)) {
  m_pAccel = std::make_unique<Accelerator>(ResId(kAccel));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXBVB01_Dlg::AcceleratorHdl>(this));
  Einsetzen(m_pAccel.get(), true);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new PushButton(this, ResId(21)), 21, KIND_PUSHBUTTON);
  add(new HelpButton(this, ResId(23)), 23, 36);
  add(new CancelButton(this, ResId(22)), 22, 37);
  add(new PushButton(this, ResId(24)), 24, KIND_PUSHBUTTON);
  m_pListe = static_cast<ListBox*>(add(new ListBox(this, ResId(46)), 46, KIND_LISTBOX));
  m_controls.Complete(46, m_pAccel.get(), 1, this);
  static_cast<Button*>(m_controls.FindControl(21))->SetClickHdl(tl_MakeLink<&c_KXBVB01_Dlg::PbOKClickHdl>(this));
  static_cast<Button*>(m_controls.FindControl(24))->SetClickHdl(tl_MakeLink<&c_KXBVB01_Dlg::PbEditClickHdl>(this));
  m_pListe->SetDoubleClickHdl(tl_MakeLink<&c_KXBVB01_Dlg::PbEditClickHdl>(this));
  m_sRoutine = "c_KXBVB01::Load_KVRRKTLV";
  RC rc = m_daten.Load_KVRRKTLV();
  if (rc == RC_NOROW) m_controls.FindControl(24)->Enable(false);
  if (Kx_CheckRC(rc) == RC_OK) {
    m_daten.SortBildvariablenListe(c_KXBVB01::COL_FELD, false);
    ZeigeBildvariablenListe();
    if (m_pListe->GetEntryCount() > 0) m_pListe->SelectEntryPos(0);
  }
  m_controls.FindControl(21)->Enable(false);
}

c_KXBVB01_Dlg::~c_KXBVB01_Dlg() { Einsetzen(m_pAccel.get(), false); }

void c_KXBVB01_Dlg::ZeigeBildvariablenListe() {
  m_controls.PushState(nullptr);
  m_pListe->Clear();
  for (const t_BvbEintrag& e : m_daten.Eintraege())
    m_pListe->InsertEntry(String(Spalte(e.feld, kBreiteFeld) + Spalte(e.beschreibung, kBreiteBeschr)));
  m_controls.PopState();
}

void c_KXBVB01_Dlg::BeschreibungAendern() {
  if (m_pListe->GetSelectEntryCount() != 1) return;
  const std::uint16_t pos = m_pListe->GetSelectEntryPos(0);
  if (pos >= m_daten.Eintraege().size()) return;
  t_BvbEintrag entry = m_daten.Eintraege()[pos];
  c_KXBVB02 dialog(this, &entry);
  if (dialog.Execute() == 0) Uebernehmen(pos, dialog.Beschreibung());
}

void c_KXBVB01_Dlg::Uebernehmen(std::uint16_t pos, const std::string& text) {
  m_daten.BeschreibungAendern(pos, text);
  ZeigeBildvariablenListe();
  m_pListe->SelectEntryPos(pos);
  m_controls.FindControl(21)->Enable(true);
}

std::int32_t c_KXBVB01_Dlg::PbEditClickHdl(void*) {
  BeschreibungAendern();
  return 0;
}

std::int32_t c_KXBVB01_Dlg::PbOKClickHdl(void*) {
  m_sRoutine = "c_KXBVB01::Speichern";
  if (Kx_CheckRC(m_daten.Speichern()) == RC_OK) EndDialog(0);
  return 0;
}

std::int32_t c_KXBVB01_Dlg::AcceleratorHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if (code == 9) BeschreibungAendern();
  if (code == 119) EndDialog(2);
  if (code >= 1 && code <= 4) m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabelleA);
  if (code == 10 || code == 11) m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabelleB);
  return 0;
}

RC c_KXBVB01_Dlg::Kx_CheckRC(RC rc) {
  if (rc == RC_OK) return RC_OK;
  Einsetzen(m_pAccel.get(), false);
  std::string text = Kx_ResFormat(19402, static_cast<std::uint16_t>(rc), m_sRoutine);
  if (text.empty()) text = Kx_ResFormat(4485, 9, m_sRoutine);
  (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), text);
  Einsetzen(m_pAccel.get(), true);
  return RC_CANCEL;
}
