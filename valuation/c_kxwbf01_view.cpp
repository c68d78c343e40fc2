#include "valuation/c_kxwbf01_view.h"

#include "base/ut_async.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_num.h"
#include "valuation/kxwbf01.h"

namespace {

constexpr std::uint16_t kDialogRes = 4392;
// The tab buttons of the three cards and the controls each card shows.
constexpr std::uint16_t kTabs[] = {80, 81, 82};
constexpr std::uint16_t kKarte83[] = {30, 31, 32, 33, 34, 35};
constexpr std::uint16_t kKarte84[] = {40, 41, 42, 43, 44, 45};
constexpr std::uint16_t kKarte85[] = {50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 66,
                                      67, 68, 69, 70, 71, 72, 74, 75};

bool IstButton(std::int32_t kind) {
  return kind == KXK_PUSHBUTTON || kind == KXK_CANCELBUTTON || kind == KXK_HELPBUTTON || kind == WBF_K_OKBUTTON;
}

}  // namespace

kxwbf01_View::kxwbf01_View(Window* parent, c_KXWBF01* dialog)
    : ModalDialog(parent, ResId(kDialogRes)), m_pDialog(dialog) {
  ut_LinkAsynchron(this);
  for (const auto& [id, field] : dialog->Maske.Fields()) {
    Window* control = nullptr;
    const std::int32_t kind = field.kind;
    if (kind == KXK_COMBO) {
      control = new utc_ComboBox(this, ResId(id));
    } else if (kind == KXK_NUMFIELD) {
      auto* edit = new utc_NumericField(this, ResId(id));
      edit->SetModifyHdl(tl_MakeLink<&kxwbf01_View::OnModify>(this));
      control = edit;
    } else if (kind == KXK_CHECKBOX || kind == WBF_K_RADIO) {
      // The ranges, the computation kinds and the repair values are three
      // pairs on one parent: the model keeps each pair exclusive.
      auto* box = new CheckBox(this, ResId(id));
      box->SetClickHdl(tl_MakeLink<&kxwbf01_View::OnClick>(this));
      control = box;
    } else if (kind == WBF_K_LISTBOX || kind == WBF_K_GRID) {
      auto* box = new ListBox(this, ResId(id));
      box->SetSelectHdl(tl_MakeLink<&kxwbf01_View::OnSelect>(this));
      box->SetDoubleClickHdl(tl_MakeLink<&kxwbf01_View::OnDoubleClick>(this));
      control = box;
    } else if (kind == WBF_K_OKBUTTON) {
      auto* button = new OKButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxwbf01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_CANCELBUTTON) {
      auto* button = new CancelButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxwbf01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_HELPBUTTON) {
      control = new HelpButton(this, ResId(id));
    } else if (kind == KXK_PUSHBUTTON) {
      auto* button = new PushButton(this, ResId(id));
      button->SetClickHdl(tl_MakeLink<&kxwbf01_View::OnClick>(this));
      control = button;
    } else if (kind == KXK_GROUPBOX) {
      control = new GroupBox(this, ResId(id));
    } else {
      control = new FixedText(this, ResId(id));
    }
    m_controls[id] = control;
    m_list.Insert(new utc_CtrlHook(control, id, kind));
  }
  for (const std::uint16_t id : kTabs) {
    auto* button = new PushButton(this, ResId(id));
    button->SetClickHdl(tl_MakeLink<&kxwbf01_View::OnClick>(this));
    m_controls[id] = button;
    m_list.Insert(new utc_CtrlHook(button, id, KXK_PUSHBUTTON));
  }
  auto* combo = static_cast<utc_ComboBox*>(m_controls[WBF_CO_ZEITRAUM]);
  combo->Init(&m_list, Link());
  combo->SetCloseUpHdl(tl_MakeLink<&kxwbf01_View::OnCloseUp>(this));
  for (const auto& [id, control] : m_controls)
    static_cast<Control*>(control)->SetGetFocusHdl(tl_MakeLink<&kxwbf01_View::OnGetFocus>(this));
  m_list.Complete(WBF_RB_FIX, nullptr, 1, this);
  dialog->SetFenster(this);
  Sync();
}

kxwbf01_View::~kxwbf01_View() {
  ut_UnLinkAsynchron(this);
  if (m_pDialog != nullptr) m_pDialog->SetFenster(nullptr);
}

Window* kxwbf01_View::GetControl(std::uint16_t id) const {
  const auto it = m_controls.find(id);
  return it != m_controls.end() ? it->second : nullptr;
}

std::uint16_t kxwbf01_View::IdOf(const Window* control) const {
  for (const auto& [id, c] : m_controls)
    if (c == control) return id;
  return 0;
}

void kxwbf01_View::ZeigeKarte() {
  const std::uint16_t card = m_pDialog->GetKarte();
  for (const std::uint16_t id : kKarte83) GetControl(id)->Show(card == WBF_KARTE_EINMAL);
  for (const std::uint16_t id : kKarte84) GetControl(id)->Show(card == WBF_KARTE_LAUFEND);
  for (const std::uint16_t id : kKarte85)
    GetControl(id)->Show(card == WBF_KARTE_INSTAND && m_pDialog->Maske.IsVisible(id));
  // A sold case keeps its cost cards closed.
  const bool costCards = m_pDialog->Maske.IsEnabled(WBF_LB_EINMAL_FREI) || card != WBF_KARTE_INSTAND;
  GetControl(80)->Enable(costCards);
  GetControl(81)->Enable(costCards);
}

void kxwbf01_View::Sync() {
  if (m_syncing) return;
  m_syncing = true;
  const kxiden01_Maske& mask = m_pDialog->Maske;
  SetText(mask.Title());
  const bool locked = mask.IsLocked();
  for (const auto& [id, field] : mask.Fields()) {
    Window* control = GetControl(id);
    if (control == nullptr) continue;
    if (field.kind == KXK_COMBO) {
      auto* combo = static_cast<utc_ComboBox*>(control);
      combo->ClearEntries();
      for (const String& e : field.entries) combo->InsertEntry(e);
      if (combo->GetText() != field.text) combo->SetText(field.text);
      combo->EnableAll(field.enabled && !locked);
      continue;
    }
    if (field.kind == KXK_CHECKBOX || field.kind == WBF_K_RADIO) {
      auto* box = static_cast<CheckBox*>(control);
      if (box->IsChecked() != field.checked) box->Check(field.checked);
    } else if (field.kind == WBF_K_LISTBOX) {
      auto* box = static_cast<ListBox*>(control);
      box->Clear();
      for (const String& e : field.entries) box->InsertEntry(e);
      if (field.selected >= 0) box->SelectEntryPos(static_cast<std::uint16_t>(field.selected));
    } else if (field.kind == WBF_K_GRID) {
      auto* box = static_cast<ListBox*>(control);
      box->Clear();
      for (std::uint16_t row = 0; row < m_pDialog->GetListeInstandsetzung().size(); ++row) {
        std::string line;
        for (std::uint16_t column = 0; column < 5; ++column) line += m_pDialog->ZellText(column, row) + "  ";
        box->InsertEntry(String(line));
      }
    } else if (field.kind == KXK_NUMFIELD) {
      auto* edit = static_cast<Edit*>(control);
      if (edit->GetText() != field.text) edit->SetText(field.text);
    } else if (field.kind == KXK_FIXEDTEXT || field.kind == KXK_GROUPBOX) {
      if (field.text.Len() != 0) control->SetText(field.text);
    }
    control->Enable(field.enabled && !locked);
    control->Show(field.visible);
  }
  ZeigeKarte();
  m_syncing = false;
}

std::int32_t kxwbf01_View::OnClick(Button* button) {
  const std::uint16_t id = IdOf(button);
  if (id == 0 || m_syncing) return 0;
  if (id == 80 || id == 81 || id == 82) {
    if (m_pDialog->HandleQueryChangeCard())
      m_pDialog->HandleChangeCard(static_cast<std::uint16_t>(id == 80 ? WBF_KARTE_EINMAL
                                                             : id == 81 ? WBF_KARTE_LAUFEND : WBF_KARTE_INSTAND));
  } else {
    const std::int32_t kind = m_pDialog->Maske.Kind(id);
    if (kind == KXK_CHECKBOX) m_pDialog->Maske.Check(id, static_cast<CheckBox*>(button)->IsChecked());
    if (kind == WBF_K_RADIO) m_pDialog->Maske.Check(id, true);
    m_pDialog->CommonClickHdl(id);
  }
  Sync();
  return 1;
}

std::int32_t kxwbf01_View::OnModify(Edit* edit) {
  if (m_syncing) return 0;
  const std::uint16_t id = IdOf(edit);
  if (id == 0) return 0;
  m_pDialog->Maske.Input(id, edit->GetText());
  m_pDialog->HandleModify(id);
  return 1;
}

std::int32_t kxwbf01_View::OnSelect(ListBox* box) {
  if (m_syncing) return 0;
  const std::uint16_t id = IdOf(box);
  if (id == 0 || id == WBF_GRID_INS) return 0;
  const std::uint16_t pos = box->GetSelectEntryPos();
  m_pDialog->Maske.SetEntries(id, m_pDialog->Maske.Entries(id), pos == LISTBOX_ENTRY_NOTFOUND ? -1 : pos);
  m_pDialog->HandleSelectListBox(id);
  Sync();
  return 1;
}

std::int32_t kxwbf01_View::OnDoubleClick(ListBox* box) {
  const std::uint16_t id = IdOf(box);
  if (id == 0 || id == WBF_GRID_INS) return 0;
  m_pDialog->CommonClickHdl(id);
  Sync();
  return 1;
}

std::int32_t kxwbf01_View::OnGetFocus(Control* control) {
  if (m_syncing) return 0;
  const std::uint16_t id = IdOf(control);
  if (id == 0 || id == m_focus) return 0;
  const std::uint16_t previous = m_focus;
  m_focus = id;
  m_pDialog->HandleGetFocus(id, previous);
  Sync();
  return 1;
}

std::int32_t kxwbf01_View::OnCloseUp(utc_ComboBox* combo) {
  m_pDialog->Maske.SelectText(WBF_CO_ZEITRAUM, combo->GetText());
  m_pDialog->HandleCloseUpZeitraum();
  Sync();
  return 1;
}

bool kxwbf01_View::FrageVerwerfen() {
  return ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, res_String(4492, 44), res_String(4492, 24)) != BOXRET_NO;
}

bool kxwbf01_View::Close() {
  // Closing the window is the Cancel button.
  m_pDialog->CommonClickHdl(WBF_PB_ABBRECHEN);
  return false;
}

RC kxwbf01_Oeffnen(t_NdKVRRKAKT* tree, Window* parent, std::int32_t mode) {
  if (tree == nullptr || (mode != 1 && mode != 3)) return RC_PARAM;
  c_KXWBF01 dialog(parent, tree, mode);
  kxwbf01_View view(parent, &dialog);
  return dialog.Execute();
}
