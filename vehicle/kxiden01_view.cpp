#include "vehicle/kxiden01_view.h"

#include "base/ut_async.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_edit.h"

namespace {

constexpr std::uint16_t kDialogRes = 4380;

bool IsCombo(std::int32_t kind) { return kind == KXK_COMBO || kind == KXK_SELCOMBO; }
bool IsEdit(std::int32_t kind) {
  return kind == KXK_EDIT || kind == KXK_UTCEDIT || kind == KXK_NUMFIELD || kind == KXK_DATEFIELD;
}
bool IsButton(std::int32_t kind) {
  return kind == KXK_PUSHBUTTON || kind == KXK_IMAGEBUTTON || kind == KXK_CANCELBUTTON || kind == KXK_HELPBUTTON;
}

}  // namespace

kxiden01_View::kxiden01_View(Window* parent, c_DLG_KXIDEN01* dialog)
    : ModalDialog(parent, ResId(kDialogRes)), m_pDialog(dialog) {
  ut_LinkAsynchron(this);
  for (const auto& [id, field] : dialog->Maske.Fields()) {
    Window* control = nullptr;
    const std::int32_t kind = field.kind;
    if (IsCombo(kind)) {
      auto* combo = new utc_ComboBox(this, ResId(id));
      control = combo;
    } else if (IsEdit(kind)) {
      auto* edit = new utc_Edit(this, ResId(id));
      edit->SetModifyHdl(tl_MakeLink<&kxiden01_View::OnModify>(this));
      control = edit;
    } else if (kind == KXK_CHECKBOX) {
      auto* box = new CheckBox(this, ResId(id));
      box->SetClickHdl(tl_MakeLink<&kxiden01_View::OnClick>(this));
      control = box;
    } else if (id == KXID_PB_IDEN01_OK) {
      auto* button = new OKButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxiden01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_CANCELBUTTON) {
      auto* button = new CancelButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxiden01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_HELPBUTTON) {
      control = new HelpButton(this, ResId(id));
    } else if (IsButton(kind)) {
      auto* button = new PushButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxiden01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_GROUPBOX) {
      control = new GroupBox(this, ResId(id));
    } else {
      control = new FixedText(this, ResId(id));
    }
    m_controls[id] = control;
    m_list.Insert(new utc_CtrlHook(control, id, kind));
  }
  for (const auto& [id, control] : m_controls) {
    if (!IsCombo(dialog->Maske.Kind(id))) continue;
    auto* combo = static_cast<utc_ComboBox*>(control);
    combo->Init(&m_list, Link());
    combo->SetModifyHdl(tl_MakeLink<&kxiden01_View::OnModify>(this));
    combo->SetCloseUpHdl(tl_MakeLink<&kxiden01_View::OnCloseUp>(this));
    combo->SetDropDownHdl(tl_MakeLink<&kxiden01_View::OnDropDown>(this));
    combo->SetAllowDropDownHdl(tl_MakeLink<&kxiden01_View::OnAllowDropDown>(this));
  }
  for (const auto& [id, control] : m_controls)
    static_cast<Control*>(control)->SetGetFocusHdl(tl_MakeLink<&kxiden01_View::OnGetFocus>(this));
  m_list.Complete(KXID_EDT_IDEN01_AMTL_KZ, nullptr, 1, this);
  dialog->SetFenster(this);
  Sync();
}

kxiden01_View::~kxiden01_View() {
  ut_UnLinkAsynchron(this);
  // The control list owns the controls.
  if (m_pDialog != nullptr) m_pDialog->SetFenster(nullptr);
}

Window* kxiden01_View::GetControl(std::uint16_t id) const {
  auto it = m_controls.find(id);
  return it != m_controls.end() ? it->second : nullptr;
}

std::uint16_t kxiden01_View::IdOf(const Window* control) const {
  for (const auto& [id, c] : m_controls)
    if (c == control) return id;
  return 0;
}

void kxiden01_View::Sync() {
  if (m_syncing) return;
  const kxiden01_Maske& mask = m_pDialog->Maske;
  if (mask.Generation() == m_synced && mask.Focus() == m_shownFocus) return;
  m_syncing = true;
  SetText(mask.Title());
  const bool locked = mask.IsLocked();
  for (const auto& [id, field] : mask.Fields()) {
    Window* control = GetControl(id);
    if (control == nullptr) continue;
    if (IsCombo(field.kind)) {
      auto* combo = static_cast<utc_ComboBox*>(control);
      bool same = combo->GetEntryCount() == field.entries.size();
      for (std::size_t i = 0; same && i < field.entries.size(); ++i)
        same = combo->GetEntry(static_cast<std::uint16_t>(i)) == field.entries[i];
      if (!same) {
        combo->ClearEntries();
        for (const String& e : field.entries) combo->InsertEntry(e);
      }
      if (combo->GetText() != field.text) combo->SetText(field.text);
      combo->EnableAll(field.enabled && !locked);
      combo->ShowAll(field.visible);
      continue;
    }
    if (field.kind == KXK_CHECKBOX) {
      auto* box = static_cast<CheckBox*>(control);
      if (box->IsChecked() != field.checked) box->Check(field.checked);
    } else if (IsEdit(field.kind)) {
      auto* edit = static_cast<Edit*>(control);
      if (edit->GetText() != field.text) edit->SetText(field.text);
      if (field.maxLen != 0) edit->SetMaxTextLen(field.maxLen);
    } else if (field.kind == KXK_FIXEDTEXT && field.text.Len() != 0) {
      control->SetText(field.text);
    } else if (IsButton(field.kind) && field.text.Len() != 0) {
      control->SetText(field.text);
    }
    control->Enable(field.enabled && !locked);
    control->Show(field.visible);
  }
  if (mask.Focus() != m_shownFocus) {
    m_shownFocus = mask.Focus();
    if (Window* c = GetControl(m_shownFocus); c != nullptr && c->IsVisible() && c->IsEnabled()) {
      m_focus = m_shownFocus;
      c->GrabFocus();
    }
  }
  m_synced = mask.Generation();
  m_syncing = false;
}

std::int32_t kxiden01_View::OnClick(Button* button) {
  const std::uint16_t id = IdOf(button);
  if (id == 0) return 0;
  if (m_pDialog->Maske.Kind(id) == KXK_CHECKBOX)
    m_pDialog->Maske.Check(id, static_cast<CheckBox*>(button)->IsChecked());
  m_pDialog->CommonClickHdl(id);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnModify(Edit* edit) {
  if (m_syncing) return 0;
  const std::uint16_t id = IdOf(edit);
  if (id == 0) return 0;
  m_pDialog->Maske.Input(id, edit->GetText());
  if (id == KXID_EDT_IDEN01_AZ || id == KXID_EDT_IDEN01_TYPISIER || id == KXID_EDT_IDEN01_VIN ||
      (id >= KXID_NUM_IDEN01_DEC_1 && id <= KXID_NUM_IDEN01_DEC_4))
    m_pDialog->Kx_EditModifyHdl(id);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnGetFocus(Control* control) {
  if (m_syncing) return 0;
  std::uint16_t id = IdOf(control);
  // A part window of a combo box counts as the box.
  for (const auto& [cid, c] : m_controls) {
    if (id != 0) break;
    if (!IsCombo(m_pDialog->Maske.Kind(cid))) continue;
    auto* combo = static_cast<utc_ComboBox*>(c);
    if (static_cast<Window*>(combo->GetButton()) == control || static_cast<Window*>(combo->GetList()) == control) id = cid;
  }
  if (id == 0 || id == m_focus) return 0;
  const std::uint16_t previous = m_focus;
  m_focus = id;
  m_shownFocus = id;
  (void)m_pDialog->CommonFocusHandler(id, previous);
  m_shownFocus = m_pDialog->Maske.Focus() == id ? id : m_shownFocus;
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnCloseUp(utc_ComboBox* combo) {
  const std::uint16_t id = IdOf(combo);
  if (id == 0) return 0;
  m_pDialog->Maske.SelectText(id, combo->GetText());
  m_pDialog->CommonCoCloseUpHdl(id);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnDropDown(utc_ComboBox* combo) {
  const std::uint16_t id = IdOf(combo);
  if (id == 0) return 0;
  m_pDialog->CommonCoDropDownHdl(id);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnAllowDropDown(utc_ComboBox* combo) {
  const std::uint16_t id = IdOf(combo);
  return id != 0 ? m_pDialog->CommonCoQueryDropDownHdl(id) : 0;
}

void kxiden01_View::PostCancel() {
  (void)ut_PostAsyncCall(tl_MakeLink<&kxiden01_View::OnPostedCancel>(this), nullptr);
}

std::int32_t kxiden01_View::OnPostedCancel(void*) {
  m_pDialog->Kx_CancelLink();
  return 1;
}

bool kxiden01_View::Close() {
  // Closing the window is the Cancel button.
  m_pDialog->CommonClickHdl(KXID_PB_IDEN01_CANCEL);
  return false;
}

RC kxiden01_Oeffnen(Window* parent, std::int32_t mode, const String& az) {
  c_DLG_KXIDEN01 dialog(parent, mode, az, 0, nullptr, 0);
  RC rc = dialog.Kx_Vorbereiten();
  if (rc != RC_OK) return rc;
  kxiden01_View view(parent, &dialog);
  Kx_SetAktDialog(&dialog);
  rc = static_cast<RC>(view.RunModal());
  Kx_SetAktDialog(nullptr);
  return rc;
}
