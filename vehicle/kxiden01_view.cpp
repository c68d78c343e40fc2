#include "vehicle/kxiden01_view.h"

#include <cstdint>

#include "base/ut_async.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_edit.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/vin_listboxinfo.h"

namespace {

constexpr std::uint16_t kAccelRes = 4880;
// The status line at the dialog's foot, left of the print button.
constexpr std::int32_t kStatusTop = 684;
constexpr std::int32_t kStatusWidth = 540;

// Focus order (previous, next). A negative id stands for the button of a
// combo box (see kComboOfPlaceholder) and is replaced when the window is
// built.
struct OrderRow {
  std::int32_t control, prev, next;
};
constexpr OrderRow kOrder[] = {
    {115, 23, 120},  {-8, 115, 120},  {120, -8, 110},  {110, 120, 111}, {111, 110, 41},  {41, 111, 42},
    {42, 41, 113},   {113, 42, 66},   {66, 113, 67},   {-2, 113, 67},   {67, 66, 118},   {118, 67, 108},
    {108, 118, 139}, {139, 108, 46},  {46, 139, 44},   {44, 46, 121},   {121, 44, 122},  {122, 121, 123},
    {123, 122, 124}, {124, 123, 125}, {125, 124, 130}, {130, 125, 128}, {128, 130, 64},  {64, 128, 70},
    {70, 64, 75},    {75, 70, 76},    {76, 75, 72},    {72, 76, 73},    {-3, 76, 73},    {73, 72, 78},
    {78, 73, 79},    {79, 78, 81},    {-4, 78, 81},    {81, 79, 82},    {82, 81, 84},    {-5, 81, 84},
    {84, 82, 85},    {85, 84, 87},    {-6, 84, 87},    {87, 85, 88},    {88, 87, 91},    {-7, 87, 91},
    {91, 88, 92},    {92, 91, 93},    {93, 92, 112},   {112, 93, 94},   {94, 112, 95},   {95, 94, 96},
    {96, 95, 98},    {98, 96, 99},    {99, 98, 100},   {100, 99, 101},  {101, 100, 103}, {103, 101, 104},
    {104, 103, 105}, {105, 104, 24},  {24, 105, 21},   {21, 24, 116},   {116, 21, 117},  {117, 116, 22},
    {22, 117, 23},   {23, 22, 115},
};

// The combo box whose button a placeholder stands for.
constexpr struct {
  std::int32_t placeholder;
  std::uint16_t combo;
} kComboOfPlaceholder[] = {{-2, 66}, {-3, 72}, {-4, 79}, {-5, 82}, {-6, 85}, {-7, 88}, {-8, 115}};

// Neighbours by direction: previous, next, up, down.
constexpr utc_FocusRow kDirections[] = {
    {120, 0, 0, 87, 110},     {110, 111, 111, 120, 41},  {111, 110, 110, 88, 42},  {41, 42, 42, 110, 66},
    {42, 41, 41, 111, 118},   {118, 108, 108, 42, 121},  {66, 113, 67, 113, 108},  {67, 66, 118, 42, 108},
    {108, 118, 139, 66, 139}, {139, 108, 121, 108, 121}, {121, 139, 122, 139, 70}, {122, 121, 123, 139, 70},
    {123, 122, 124, 139, 70}, {124, 123, 125, 139, 70},  {125, 124, 64, 139, 70},  {130, 125, 128, 46, 75},
    {128, 124, 64, 46, 75},   {113, 42, 66, 41, 66},     {46, 64, 44, 66, 130},    {44, 46, 64, 66, 72},
    {70, 76, 72, 121, 78},    {72, 70, 73, 64, 64},      {73, 72, 75, 64, 64},     {75, 73, 76, 44, 44},
    {76, 75, 70, 44, 44},     {78, 0, 0, 70, 81},        {79, 0, 0, 88, 82},       {81, 0, 0, 78, 84},
    {82, 0, 0, 79, 85},       {84, 0, 0, 81, 87},        {85, 0, 0, 82, 88},       {87, 0, 0, 84, 110},
    {88, 0, 0, 85, 79},       {91, 21, 94, 93, 92},      {92, 22, 95, 91, 93},     {93, 23, 96, 92, 91},
    {112, 24, 98, 96, 94},    {94, 91, 99, 112, 95},     {95, 92, 100, 94, 96},    {96, 93, 101, 95, 112},
    {98, 112, 103, 101, 99},  {99, 94, 104, 98, 100},    {100, 95, 105, 99, 101},  {101, 96, 23, 100, 98},
    {103, 98, 24, 105, 104},  {104, 99, 21, 103, 105},   {105, 100, 22, 104, 103}, {24, 103, 112, 23, 21},
    {21, 104, 91, 24, 22},    {22, 105, 92, 21, 23},     {23, 101, 93, 22, 24},     {0, 0, 0, 0, 0},
};

bool IsCombo(std::int32_t kind) { return kind == KXK_COMBO || kind == KXK_SELCOMBO; }
bool IsEdit(std::int32_t kind) {
  return kind == KXK_EDIT || kind == KXK_UTCEDIT || kind == KXK_NUMFIELD || kind == KXK_DATEFIELD;
}
bool IsButton(std::int32_t kind) {
  return kind == KXK_PUSHBUTTON || kind == KXK_IMAGEBUTTON || kind == KXK_CANCELBUTTON || kind == KXK_HELPBUTTON;
}

}  // namespace

kxiden01_View::kxiden01_View(Window* parent, c_DLG_KXIDEN01* dialog)
    : ModalDialog(parent, ResId(KXIDEN01_DIALOG_RES)), m_pDialog(dialog) {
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
    combo->Init(&m_list, tl_MakeLink<&kxiden01_View::OnKey>(this));
    combo->SetModifyHdl(tl_MakeLink<&kxiden01_View::OnModify>(this));
    combo->SetCloseUpHdl(tl_MakeLink<&kxiden01_View::OnCloseUp>(this));
    combo->SetDropDownHdl(tl_MakeLink<&kxiden01_View::OnDropDown>(this));
    combo->SetAllowDropDownHdl(tl_MakeLink<&kxiden01_View::OnAllowDropDown>(this));
  }
  // The focus tables: a placeholder becomes the id of its box's button.
  const auto resolve = [this](std::int32_t id) -> std::uint16_t {
    if (id >= 0) return static_cast<std::uint16_t>(id);
    for (const auto& p : kComboOfPlaceholder) {
      auto it = m_controls.find(p.combo);
      if (p.placeholder == id && it != m_controls.end())
        return static_cast<utc_ComboBox*>(it->second)->GetButtonId();
    }
    return 0;
  };
  for (const OrderRow& r : kOrder) {
    const std::uint16_t control = resolve(r.control);
    if (control != 0) m_order.push_back(utc_FocusRow{control, resolve(r.prev), resolve(r.next), 0, 0});
  }
  m_order.push_back(utc_FocusRow{0, 0, 0, 0, 0});
  m_accel = std::make_unique<Accelerator>(ResId(kAccelRes));
  m_accel->SetSelectHdl(tl_MakeLink<&kxiden01_View::OnKey>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());
  // Every focus change of a control or of a combo box's part reaches the
  // dialog through the list's focus link; the controls keep their own links.
  (void)m_list.SetFocusHdl(tl_MakeLink<&kxiden01_View::OnListFocus>(this));
  m_list.Complete(KXID_EDT_IDEN01_AMTL_KZ, m_accel.get(), 1, this);
  m_status = std::make_unique<FixedText>(this);
  m_status->SetPosPixel(Point{10, kStatusTop});
  m_status->SetSizePixel(Size{kStatusWidth, 24});
  m_status->Show();
  dialog->SetFenster(this);
  Sync();
}

kxiden01_View::~kxiden01_View() {
  ut_UnLinkAsynchron(this);
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  // The control list owns the controls.
  if (m_pDialog != nullptr) m_pDialog->SetFenster(nullptr);
}

Window* kxiden01_View::GetControl(std::uint16_t id) const {
  auto it = m_controls.find(id);
  return it != m_controls.end() ? it->second : nullptr;
}

std::int32_t kxiden01_View::OnKey(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if (code == 9) return 1;
  // Tab and Shift+Tab follow the focus order, also when a combo box hands
  // them on from its own keys; the other keys the direction table.
  const bool tab = accel->GetCurKeyCode().GetCode() == KEY_TAB;
  const utc_FocusRow* table = tab ? m_order.data() : code >= 1 && code <= 8 ? kDirections : nullptr;
  if (table == nullptr) return 0;
  // A control outside the table (a button the user clicked) keeps the
  // window's own key handling, so the focus never gets stuck there.
  const std::uint16_t focus = m_list.GetFocusId();
  const utc_FocusRow* row = table;
  while (row->control != 0 && row->control != focus) ++row;
  if (focus == 0 || row->control == 0) return 0;
  m_list.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), table);
  return 1;
}

std::uint16_t kxiden01_View::IdOf(const Window* control) const {
  for (const auto& [id, c] : m_controls)
    if (c == control) return id;
  return 0;
}

std::uint16_t kxiden01_View::GetFocusId() const {
  const Application* app = ui_GetApplication();
  return app != nullptr ? MaskIdOf(app->GetFocusWindow()) : 0;
}

std::uint16_t kxiden01_View::MaskIdOf(const Window* control) const {
  if (control == nullptr) return 0;
  if (const std::uint16_t id = IdOf(control); id != 0) return id;
  for (const auto& [id, c] : m_controls) {
    if (!IsCombo(m_pDialog->Maske.Kind(id))) continue;
    auto* combo = static_cast<utc_ComboBox*>(c);
    if (static_cast<const Window*>(combo->GetButton()) == control ||
        static_cast<const Window*>(combo->GetList()) == control)
      return id;
  }
  return 0;
}

void kxiden01_View::SyncFocus() {
  kxiden01_Maske& mask = m_pDialog->Maske;
  const std::uint16_t want = mask.Focus();
  if (want == 0 || want == m_focus) return;
  Window* c = GetControl(want);
  // A combo box whose list is open has the focus in its list already.
  if (IsCombo(mask.Kind(want)) && static_cast<utc_ComboBox*>(c)->IsListOpen()) {
    m_focus = want;
  } else if (c != nullptr && c->IsVisible() && c->IsEnabled()) {
    m_focus = want;
    c->GrabFocus();
  } else if (m_focus != 0) {
    mask.SetFocus(m_focus);
  }
}

void kxiden01_View::Sync() {
  if (m_syncing) return;
  const kxiden01_Maske& mask = m_pDialog->Maske;
  if (mask.Generation() == m_synced && mask.Focus() == m_focus && m_status->GetText() == StatusLine()) return;
  m_syncing = true;
  SetText(mask.Title());
  // While a handler runs (the mask is locked) the controls keep their
  // states: its boxes and sub-dialogs are modal anyway, and disabling the
  // control with the focus would move the window's focus behind the mask's
  // back.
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
      if (!locked) {
        combo->EnableAll(field.enabled);
        // The drop-down button may be off while the box takes typing.
        if (combo->GetButton() != nullptr) combo->GetButton()->Enable(field.companionEnabled);
      }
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
    if (!locked) control->Enable(field.enabled);
    control->Show(field.visible);
  }
  // A list about to open takes the focus itself, so that the focus change
  // reaches the dialog as the leave of the control that had it.
  if (const std::uint16_t dropDown = m_pDialog->Maske.TakeDropDown(); dropDown != 0) {
    m_opening = dropDown;
    (void)ut_PostAsyncCall(tl_MakeLink<&kxiden01_View::OnPostedDropDown>(this),
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(dropDown)));
  }
  if (m_opening == 0 || m_opening != mask.Focus()) SyncFocus();
  const String status = StatusLine();
  if (m_status->GetText() != status) m_status->SetText(status);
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

void kxiden01_View::ReportLists() {
  for (const auto& [id, control] : m_controls)
    if (IsCombo(m_pDialog->Maske.Kind(id)))
      m_pDialog->Maske.SetListOpen(id, static_cast<utc_ComboBox*>(control)->IsListOpen());
}

String kxiden01_View::StatusLine() const {
  // What the dialog reports while it works; at rest, what the focused
  // control is for.
  const std::string& text = kx_GetStatusText();
  return text.empty() ? m_pDialog->Maske.HelpText(m_pDialog->Maske.Focus()) : String(text);
}

std::int32_t kxiden01_View::ChooseVinVehicle(const std::vector<NetVinVehicle>& vehicles) {
  ListboxInfoVin liste(this, nullptr);
  liste.SetHeadText(String(res_String(7429, 18)));
  liste.CompactLayout();
  for (const NetVinVehicle& v : vehicles)
    liste.AddEntry(v.kind, v.maker, v.mainType, v.subType, v.variant, v.bzp);
  if (liste.GetEntryCount() == 0) return -1;
  liste.SelectEntry(0);
  m_vinListe = &liste;
  (void)liste.Execute();
  m_vinListe = nullptr;
  return liste.GetSelectedEntry();
}

bool kxiden01_View::IsReady() const { return IsVisible() && IsEnabled(); }

void kxiden01_View::PostFocusHandler(std::uint16_t curId, std::uint16_t prevId) {
  const std::uintptr_t ids = (static_cast<std::uintptr_t>(prevId) << 16) | curId;
  (void)ut_PostAsyncCall(tl_MakeLink<&kxiden01_View::OnPostedFocus>(this), reinterpret_cast<void*>(ids));
}

std::int32_t kxiden01_View::OnPostedFocus(void* ids) {
  const auto packed = reinterpret_cast<std::uintptr_t>(ids);
  ReportLists();
  (void)m_pDialog->CommonFocusHandler(static_cast<std::uint16_t>(packed & 0xFFFF),
                                      static_cast<std::uint16_t>(packed >> 16));
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnPostedDropDown(void* data) {
  const auto id = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(data));
  if (id == m_opening) m_opening = 0;
  const kxiden01_Feld* field = m_pDialog->Maske.Find(id);
  Window* control = GetControl(id);
  if (field == nullptr || control == nullptr || !IsCombo(field->kind) || !field->visible || !field->enabled) {
    SyncFocus();
    return 0;
  }
  auto* combo = static_cast<utc_ComboBox*>(control);
  if (!combo->IsListOpen()) {
    combo->CloseOtherLists();
    combo->ArrangeList(0);
  }
  // Refused by the box (its list may not open yet): the focus goes to it.
  if (!combo->IsListOpen()) SyncFocus();
  return 1;
}

std::int32_t kxiden01_View::OnListFocus(utc_ControlList* list) {
  // Losing the focus says nothing yet: the control that gets it reports.
  if (m_syncing || !list->HasFocusInside()) return 0;
  ReportLists();
  const std::uint16_t id = MaskIdOf(list->GetFocusControl());
  if (id == 0 || id == m_focus) return 0;
  const std::uint16_t previous = m_focus;
  m_focus = id;
  (void)m_pDialog->CommonFocusHandler(id, previous);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnCloseUp(utc_ComboBox* combo) {
  const std::uint16_t id = IdOf(combo);
  if (id == 0) return 0;
  ReportLists();
  m_pDialog->Maske.SelectText(id, combo->GetText());
  m_pDialog->CommonCoCloseUpHdl(id);
  Sync();
  return 1;
}

std::int32_t kxiden01_View::OnDropDown(utc_ComboBox* combo) {
  const std::uint16_t id = IdOf(combo);
  if (id == 0) return 0;
  ReportLists();
  // The open list has the focus: where the focus report has not told the
  // dialog yet, the control that had it is left now.
  if (id != m_focus) {
    const std::uint16_t previous = m_focus;
    m_focus = id;
    (void)m_pDialog->CommonFocusHandler(id, previous);
  }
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
