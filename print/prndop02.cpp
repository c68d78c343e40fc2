#include "print/prndop02.h"

#include "base/ut_async.h"
#include "base/ut_rc.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_printer.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_num.h"
#include "toolkit/utc_power.h"

namespace {

constexpr std::int32_t KIND_NUMERIC = 7;
constexpr std::int32_t KIND_HELPBUTTON = 36;
constexpr std::int32_t KIND_CANCELBUTTON = 37;
constexpr std::uint16_t kEditPlaceholder = 65535;
constexpr const int kMarginControls[] = {21, 35, 26, 22, 36, 28, 23, 33, 29, 24, 34, 27};

void TraceLine(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text);
}

}  // namespace

c_PrintOpt::c_PrintOpt(Window* parent, Window* centre, std::uint16_t user, const String& group, const String* title,
                       const Link& focusLink, bool variant)
    : ModalDialog(parent, ResId(variant ? 19311 : 19310)),
      m_accel(std::make_unique<Accelerator>(ResId(19810))),
      m_centre(centre),
      m_store(this, user, group),
      m_focusLink(focusLink),
      m_buttonTable{{38, 3, 39, 3, 39}, {39, 38, 2, 38, 2}, {2, 39, 3, 39, 3}, {3, 2, 38, 2, 38}, {0, 0, 0, 0, 0}},
      m_dialogTable{{30, 3, 32, 0, 0},  {32, 30, 35, 0, 0}, {35, 32, 36, 0, 0}, {36, 35, 33, 0, 0},
                    {33, 36, 34, 0, 0}, {34, 33, 38, 0, 0}, {38, 34, 39, 0, 0}, {39, 38, 2, 0, 0},
                    {2, 39, 3, 0, 0},   {3, 2, 30, 0, 0},   {kEditPlaceholder, 3, 32, 0, 0}, {0, 0, 0, 0, 0}} {
  TraceLine("c_PrintOpt (ctor) Entry");
  ut_LinkAsynchron(this);
  if (title != nullptr) SetText(*title);
  for (const std::uint16_t item : {9, 1, 2, 3, 4}) m_accel->EnableItem(item, false);
  m_accel->SetSelectHdl(tl_MakeLink<&c_PrintOpt::KeyHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());

  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
    return control;
  };
  add(new FixedText(this, ResId(20)), 20, KIND_FIXEDTEXT);
  m_combo = static_cast<utc_ComboBox*>(add(new utc_ComboBox(this, ResId(30)), 30, KIND_COMBOBOX));
  add(new FixedText(this, ResId(25)), 25, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(31)), 31, KIND_FIXEDTEXT);
  add(new PushButton(this, ResId(32)), 32, KIND_PUSHBUTTON);
  add(new FixedText(this, ResId(21)), 21, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(35)), 35, KIND_NUMERIC);
  add(new FixedText(this, ResId(26)), 26, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(22)), 22, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(36)), 36, KIND_NUMERIC);
  add(new FixedText(this, ResId(28)), 28, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(23)), 23, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(33)), 33, KIND_NUMERIC);
  add(new FixedText(this, ResId(29)), 29, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(24)), 24, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(34)), 34, KIND_NUMERIC);
  add(new FixedText(this, ResId(27)), 27, KIND_FIXEDTEXT);
  add(new GroupBox(this, ResId(37)), 37, KIND_GROUPBOX);
  add(new PushButton(this, ResId(38)), 38, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(39)), 39, KIND_PUSHBUTTON);
  add(new CancelButton(this, ResId(2)), 2, KIND_CANCELBUTTON);
  add(new HelpButton(this, ResId(3)), 3, KIND_HELPBUTTON);

  m_combo->Init(&m_controls, tl_MakeLink<&c_PrintOpt::KeyHdl>(this));
  m_prevFocusLink = m_controls.SetFocusHdl(tl_MakeLink<&c_PrintOpt::FocusHdl>(this));
  const Link buttons = tl_MakeLink<&c_PrintOpt::ButtonHdl>(this);
  for (const std::uint16_t id : {32, 38, 39, 2})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(buttons);
  m_combo->SetCloseUpHdl(buttons);
  m_combo->SetAllowDropDownHdl(tl_MakeLink<&c_PrintOpt::AllowDropDownHdl>(this));

  m_controls.Complete(30, m_accel.get(), 1, nullptr);
  if (m_centre != nullptr) uCenterDialog(this, m_centre, nullptr);
  utc_ControlList::ReplaceId(kEditPlaceholder, m_combo->GetListId(), m_dialogTable);

  m_modified = 0;
  (void)m_store.ResetToDefault();
  Field(35)->SetValue(m_store.GetLeft());
  Field(36)->SetValue(m_store.GetRight());
  Field(33)->SetValue(m_store.GetTop());
  Field(34)->SetValue(m_store.GetBottom());
  TraceLine("c_PrintOpt (ctor) Exit");
}

c_PrintOpt::~c_PrintOpt() {
  TraceLine("c_PrintOpt (dtor) Entry");
  ut_UnLinkAsynchron(this);
  m_entries.clear();
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  TraceLine("c_PrintOpt (dtor) Exit");
}

utc_NumericField* c_PrintOpt::Field(std::uint16_t id) const {
  return static_cast<utc_NumericField*>(m_controls.FindControl(id));
}

std::uint16_t c_PrintOpt::AddEntry(const String& name, const String& key, bool marginsEnabled) {
  m_entries.push_back(std::make_unique<Entry>(Entry{name, key, marginsEnabled}));
  if (ut_OutOfMemory != 0) return RC_NOMEM;
  m_combo->InsertEntry(name);
  return RC_OK;
}

const c_PrintOpt::Entry* c_PrintOpt::FindEntry(const String& name) const {
  for (const auto& e : m_entries)
    if (e->name == name) return e.get();
  return nullptr;
}

std::uint16_t c_PrintOpt::SelectEntry(const String& name) {
  const Entry* entry = FindEntry(name);
  if (entry == nullptr) return RC_NOROW;
  m_current = entry->name;
  m_combo->SelectEntry(entry->name);
  return LoadEntry(entry);
}

std::uint16_t c_PrintOpt::Execute() {
  TraceLine("c_PrintOpt::Execute Entry");
  std::uint16_t rc = RC_OK;
  if (m_combo->GetText().IsEmpty()) rc = m_entries.empty() ? static_cast<std::uint16_t>(RC_NOROW) : SelectEntry(m_entries.front()->name);
  if (rc == RC_OK) {
    m_combo->GrabFocus();
    rc = static_cast<std::uint16_t>(ModalDialog::Execute());
  }
  TraceLine("c_PrintOpt::Execute Exit");
  return rc;
}

std::uint16_t c_PrintOpt::LoadEntry(const Entry* entry) {
  TraceLine("c_PrintOpt::Execute Entry");
  m_controls.PushState(m_accel.get());
  m_modified = 0;
  std::uint16_t rc = m_store.ResetToDefault();
  if (rc != RC_OK || entry == nullptr) {
    m_controls.PopState();
    return rc;
  }
  rc = m_store.LoadPrinter(entry->key);
  Printer* printer = m_store.GetPrintHandler().GetPrinter();
  m_controls.FindControl(31)->SetText(printer != nullptr ? printer->GetName() : String());
  Field(35)->SetValue(m_store.GetLeft());
  Field(36)->SetValue(m_store.GetRight());
  Field(33)->SetValue(m_store.GetTop());
  Field(34)->SetValue(m_store.GetBottom());
  m_controls.PopState();
  for (const int id : kMarginControls) m_controls.Enable(entry->marginsEnabled, id, 0);
  Application* app = ui_GetApplication();
  if (app != nullptr) app->RemoveAccel(m_accel.get());
  m_store.WarnIfPrinterMissing(this);
  if (app != nullptr) app->InsertAccel(m_accel.get());
  return rc;
}

// Takes one margin field into the store; false when its text is no number.
bool c_PrintOpt::TakeField(std::uint16_t id) {
  utc_NumericField* field = Field(id);
  const double value = field->GetValue();
  if (!field->IsValid()) {
    m_fieldError = 1;
    m_modified = 1;
    field->GrabFocus();
    field->ShowRangeError(nullptr);
    return false;
  }
  m_fieldError = 0;
  double current = id == 33 ? m_store.GetTop() : id == 34 ? m_store.GetBottom() : id == 35 ? m_store.GetLeft()
                                                                                            : m_store.GetRight();
  if (value != current) {
    if (id == 33) m_store.SetTop(value);
    else if (id == 34) m_store.SetBottom(value);
    else if (id == 35) m_store.SetLeft(value);
    else m_store.SetRight(value);
    m_modified = 1;
  }
  return true;
}

bool c_PrintOpt::TakeAllFields() {
  for (const std::uint16_t id : {35, 36, 33, 34})
    if (!TakeField(id)) return false;
  return true;
}

std::int16_t c_PrintOpt::Ask(std::uint16_t style, std::uint16_t item, bool warning) {
  Application* app = ui_GetApplication();
  if (app != nullptr) app->RemoveAccel(m_accel.get());
  const utc_String text(19410, item);
  const std::int16_t answer =
      warning ? WarningBox(this, style, text).Execute() : QueryBox(this, style, text).Execute();
  if (app != nullptr) app->InsertAccel(m_accel.get());
  return answer;
}

std::int16_t c_PrintOpt::AskSave() {
  (void)TakeAllFields();
  if (m_modified == 0) return BOXRET_NO;
  const std::int16_t answer = Ask(BOX_YES_NO | BOX_DEF_YES, 21);
  if (answer == BOXRET_YES) Save();
  return answer;
}

bool c_PrintOpt::AskReload() { return Ask(BOX_YES_NO | BOX_DEF_NO, 25) == BOXRET_YES; }

void c_PrintOpt::Save() {
  if (!TakeAllFields()) return;
  if (!m_store.CheckMargins()) {
    m_marginError = 1;
    Field(35)->GrabFocus();
    (void)Ask(BOX_OK | BOX_DEF_OK, 23, true);
    (void)Ask(BOX_OK | BOX_DEF_OK, 24, true);
    return;
  }
  m_marginError = 0;
  while (!WriteEntry()) {
    if (Ask(BOX_RETRY_CANCEL | BOX_DEF_RETRY, 20) != BOXRET_RETRY) return;
  }
}

bool c_PrintOpt::WriteEntry() {
  TraceLine("c_PrintOpt::Execute Entry");
  m_controls.PushState(m_accel.get());
  const Entry* entry = FindEntry(m_current);
  const bool ok = entry != nullptr && m_store.SaveSettings(entry->key);
  if (ok) m_modified = 0;
  m_controls.PopState();
  return ok;
}

void c_PrintOpt::ReshowCurrent() {
  if (m_combo->IsListOpen()) m_combo->TakeSelection();
  m_combo->SelectEntry(m_current);
}

void c_PrintOpt::RefocusCombo() {
  Window* focus = m_controls.GetFocusControl();
  if (focus == m_combo || (focus != nullptr && focus == m_controls.FindControl(m_combo->GetListId()))) m_combo->GrabFocus();
}

std::int32_t c_PrintOpt::ButtonHdl(Window* control) {
  const std::uint16_t id = control == m_combo ? 30 : m_controls.GetId(control);
  if ((m_ready == 0 || m_correction != 0) && id != 2 && id != 39) return 0;
  m_ready = 0;
  switch (id) {
    case 2:
      ReshowCurrent();
      if (AskSave() == BOXRET_NO || (m_fieldError == 0 && m_marginError == 0)) EndDialog(0);
      break;
    case 30:
      if (m_controls.GetFocusControl() != m_combo) {
        m_combo->SelectEntry(m_current);
      } else if (AskSave() == BOXRET_NO || (m_fieldError == 0 && m_marginError == 0)) {
        m_current = m_combo->GetText();
        const std::uint16_t rc = LoadEntry(FindEntry(m_current));
        if (rc != RC_OK) EndDialog(static_cast<std::int16_t>(rc));
        else if (m_store.GetPrinterOk() == 0) m_combo->GrabFocus();
      } else {
        m_combo->SelectEntry(m_current);
      }
      break;
    case 32: {
      ReshowCurrent();
      Application* app = ui_GetApplication();
      if (app != nullptr) app->RemoveAccel(m_accel.get());
      if (m_store.GetPrintHandler().DoSetup()) m_modified = 1;
      if (app != nullptr) app->InsertAccel(m_accel.get());
      Printer* printer = m_store.GetPrintHandler().GetPrinter();
      m_controls.FindControl(31)->SetText(printer != nullptr ? printer->GetName() : String());
      RefocusCombo();
      break;
    }
    case 38:
      ReshowCurrent();
      m_modified = 1;
      Save();
      RefocusCombo();
      break;
    case 39:
      ReshowCurrent();
      if (AskReload()) {
        Window* focus = m_controls.GetFocusControl();
        const std::uint16_t rc = LoadEntry(FindEntry(m_current));
        if (rc != RC_OK) EndDialog(static_cast<std::int16_t>(rc));
        else if (m_store.GetPrinterOk() == 0 && focus != nullptr) focus->GrabFocus();
      }
      RefocusCombo();
      break;
    default: break;
  }
  m_ready = 1;
  return 0;
}

std::int32_t c_PrintOpt::KeyHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  if (code >= 1 && code <= 4) {
    m_controls.SwitchFocus(key, m_buttonTable);
    return 1;
  }
  if (code == 9) {
    const std::uint16_t focus = m_controls.GetFocusId();
    if (focus == 32 || focus == 38 || focus == 39 || focus == 2 || focus == 3)
      static_cast<Button*>(m_controls.FindControl(focus))->Click();
    return 1;
  }
  if (code == 10 || code == 11) {
    m_controls.SwitchFocus(key, m_dialogTable);
    return 1;
  }
  return 0;
}

std::int32_t c_PrintOpt::AllowDropDownHdl(void*) {
  const bool allow = m_correction == 0 && m_entries.size() > 1;
  m_correction = 0;
  return allow ? 1 : 0;
}

std::int32_t c_PrintOpt::FocusHdl(utc_ControlList* list) {
  if (list->HasFocusInside() && list->GetLostFocusId() != list->GetFocusId()) {
    if (m_correction == 0) m_focusLink.Call(list->GetFocusControl());
    const std::uint16_t lost = list->GetLostFocusId();
    utc_NumericField* field = lost >= 33 && lost <= 36 ? Field(lost) : nullptr;
    if (field != nullptr && (static_cast<void>(field->GetValue()), !field->IsValid())) {
      m_correction = 1;
      field->ShowRangeError(nullptr);
    } else {
      m_correction = 0;
    }
  }
  return m_prevFocusLink.Call(list);
}
