#include "repair/c_dlg_kxilnm01.h"

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_idlist.h"
#include "base/utc_string.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_scrollbar.h"
#include "repair/c_kxilndata.h"
#include "repair/c_kxilndvns.h"
#include "repair/c_dlg_kxilnm04.h"
#include "repair/c_kxilnktba.h"
#include "repair/c_kxilnm01_grid.h"
#include "repair/c_kxilnsummen.h"
#include "toolkit/listdlg.h"
#include "toolkit/utc_num.h"

namespace {

constexpr std::uint16_t kDialog = 4753;
constexpr std::uint16_t kTexts = 4952;     // messages of the repair list
constexpr std::uint16_t kCaptions = 4973;  // captions and sums
// Kind codes of the control list that have no toolkit constant.
constexpr std::int32_t KIND_BUTTON = 33, KIND_HELPBUTTON = 36, KIND_CANCELBUTTON = 37, KIND_OKBUTTON = 39;
// Grid cell edit: window style and longest text.
constexpr std::uint16_t kEditStyle = 257;
constexpr std::uint16_t kEditMaxLen = 255;
// The repair code of paint work.
constexpr char kPaint = 'L';

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

String Amount(double value, int decimals) { return utc_String(value, static_cast<std::int8_t>(decimals), nullptr, true, 0); }

// Characters 9 and 10 of a position key: the position's main group.
int MainGroupOfKey(const std::string& key) {
  Ut_DVN_Struktur e;
  return c_kxilnDVNs_Liste::ParseKey(key, &e) ? e.mainGroup : 0;
}

bool IsFreeGroup(int mainGroup) { return mainGroup == 0 || mainGroup == 30; }

// Installations in Spain neither print nor rate repair lists.
bool InSpain() { return std::strcmp(cv2_szKdbCountry, "E  ") == 0; }

}  // namespace

c_dlg_kxilnm01_Eingabe::c_dlg_kxilnm01_Eingabe(Window* parent, Window* statusBar, t_NdKVRRKAKT* tree, bool readOnly,
                                               char mode)
    : ModalDialog(parent, ResId(kDialog)), m_statusBar(statusBar), m_tree(tree), m_readOnly(readOnly), m_mode(mode) {}

c_dlg_kxilnm01_Eingabe::~c_dlg_kxilnm01_Eingabe() {
  if (m_linked) ut_UnLinkAsynchron(this);
}

std::int16_t c_dlg_kxilnm01_Eingabe::Execute() {
  Application* app = ui_GetApplication();
  m_data = std::make_unique<c_kxilnDATA>(m_tree, m_mode);
  if (app) app->EnterWait();
  const RC prepared = m_data->PrepareForDialog(cv2_lDbIdCd1);
  if (app) app->LeaveWait();
  if (prepared != RC_OK) {
    utc_String text;
    (void)text.PrintfRes(kTexts, 40, m_data->ErrorText().c_str());
    (void)ui_ShowBox(GetParent(), BoxKind::Error, BOX_OK, res_String(kTexts, 16), text.Std());
    m_data.reset();
    return 2;
  }
  const c_kxilnKalkDaten& s = m_data->Settings();
  if (s.hst == 0 || s.ht == 0) {
    // A case without its repair vehicle: specified by hand (the
    // dialog that asks for the vehicle) or a list of free positions without
    // vehicle.
    std::int16_t answer = RunHints(c_dlg_kxilnm04_HinweisMaske::KIND_NO_VEHICLE);
    if (answer == 0) {
      NotBuilt("c_dlg_kxilnm03_Spezifikation");
      answer = 2;
    }
    if (answer == 2) {
      m_data.reset();
      return 2;
    }
  }
  BuildMask();
  for (const c_kxilnDGHG_Liste::t_Group& g : m_data->Groups().Groups()) (void)m_groups->InsertEntry(String(g.name));
  for (const c_kxilnDDRC_Liste::t_Code& c : m_data->Codes().Codes()) {
    const std::string text = Trimmed(m_mode == 'I' ? c.shortName : c.name);
    if (text.empty()) break;
    (void)m_combo->InsertEntry(String(text));
  }
  m_groups->SelectEntryPos(0);
  (void)GroupSelect(m_groups);
  // The frozen view of an earlier list of the case is not part of this
  // dialog yet: the two buttons of that view stay out of sight.
  Enable(ID_FROZEN_1, false);
  Show(ID_FROZEN_1, false);
  Enable(ID_FROZEN_2, false);
  Show(ID_FROZEN_2, false);
  ShowSums();
  if (s.hintText.empty()) Enable(ID_HINTS, false);
  UpdateCalcButton();
  const std::int16_t result = ModalDialog::Execute();
  if (m_linked) {
    ut_UnLinkAsynchron(this);
    m_linked = false;
  }
  m_data.reset();
  return result;
}

void c_dlg_kxilnm01_Eingabe::BuildMask() {
  ut_LinkAsynchron(this);
  m_linked = true;
  const auto add = [&](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new FixedText(this, ResId(ID_CAPTION)), ID_CAPTION, KIND_FIXEDTEXT);
  for (const std::uint16_t id : {10, 11, 12, 13}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  m_groups = static_cast<ListBox*>(add(new ListBox(this, ResId(ID_GROUPS)), ID_GROUPS, KIND_LISTBOX));
  for (std::uint16_t id = 80; id <= 96; ++id) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  auto* total = static_cast<utc_NumericField*>(add(new utc_NumericField(this, ResId(ID_TOTAL)), ID_TOTAL, KIND_NUMFIELD));
  (void)total->SetDecimals(2);
  (void)total->Set1000Sep(true);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new PushButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  add(new PushButton(this, ResId(ID_DELETE)), ID_DELETE, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  for (const std::uint16_t id : {ID_PRINT, ID_RATE, ID_CALCULATE, ID_HINTS, ID_FROZEN_1, ID_TAKE_OVER, ID_FROZEN_2})
    add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_CALC_LIST)), ID_CALC_LIST, KIND_BUTTON);
  BuildGrid();
  m_combo = new c_kxilnm01_ComboBox(this, 0, m_grid, m_statusBar);
  m_combo->SetHelpText("/* $CONTROL=COMBOBOX[$NUMLINES=8] */");
  add(m_combo, ID_COMBO, KIND_COMBOBOX);
  m_combo->InitCompanions(&m_controls, Link());

  for (const std::uint16_t id : {ID_OK, ID_CANCEL, ID_DELETE, ID_RATE, ID_CALCULATE, ID_PRINT, ID_HINTS, ID_FROZEN_1,
                                 ID_TAKE_OVER, ID_FROZEN_2, ID_CALC_LIST})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::ButtonClick>(this));
  (void)static_cast<utc_NumericField*>(m_controls.FindControl(ID_TOTAL))
      ->SetModifyHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::ManualTotalModified>(this));
  m_controls.Complete(ID_OK, nullptr, 1, this);
  m_groups->SetSelectHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::GroupSelect>(this));

  std::string currencyName;
  Kxg_GetWaehrungTextAkt(currencyName);
  const String currency(currencyName);
  for (std::uint16_t id = 91; id <= 96; ++id) SetText(id, currency);
  std::string azLine;
  Kxg_AzInfoZeile(azLine, m_tree);
  SetText(ID_CAPTION, String(azLine));
  for (const std::uint16_t id : {ID_LABOUR, ID_PARTS, ID_NET, ID_VAT}) SetText(id, "----");

  m_grid->Init(&m_controls, 0);
  m_grid->DisableKeys();

  utc_String caption(kTexts, 9);
  caption.Append(String(res_String(kCaptions, m_mode == 'R' ? 71 : 72)));
  Window::SetText(caption);
  SetStateTitle();
  if (m_mode == 'I' || InSpain()) Enable(ID_PRINT, false);
  if (InSpain()) Enable(ID_RATE, false);
  m_combo->EnableAll(false);
  m_combo->ShowAll(false);
  m_edit->Disable();
  m_edit->Hide();
  ApplyReadOnly();
  Enable(ID_TAKE_OVER, m_mode == 'R' && !m_readOnly && m_data->IsFiCalculationFinal());
  Show(ID_TAKE_OVER, m_mode == 'R');
  Show(ID_CALC_LIST, true);
  Enable(ID_CALC_LIST, true);
}

void c_dlg_kxilnm01_Eingabe::BuildGrid() {
  for (std::uint16_t id = 55; id <= 61; ++id) m_controls.Insert(new utc_CtrlHook(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT));
  m_controls.Insert(new utc_CtrlHook(new ScrollBar(this, ResId(ID_SCROLL)), ID_SCROLL, KIND_SCROLLBAR));
  m_grid = new c_kxilnm01_Grid(this, ResId(ID_GRID));
  m_controls.Insert(new utc_CtrlHook(m_grid, ID_GRID, KIND_GRID));
  m_edit = new c_kxilnm01_AutoEdit(this, kEditStyle, m_grid, m_statusBar);
  m_controls.Insert(new utc_CtrlHook(m_edit, ID_EDIT, KIND_UTCEDIT));
  (void)m_grid->SetDataHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::CellTextLink>(this));
  (void)m_grid->SetStartEditHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::StartEdit>(this));
  (void)m_grid->SetEndEditHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::EndEdit>(this));
  (void)m_grid->SetClickHdl(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::CellClick>(this));
}

void c_dlg_kxilnm01_Eingabe::SetStateTitle() {
  SetText(ID_STATE_FRAME, String(res_String(kTexts, m_data->Settings().rating ? 12 : 11)));
}

// ---- buttons ----------------------------------------------------------------

std::int32_t c_dlg_kxilnm01_Eingabe::ButtonClick(Button* button) {
  (void)EndEdit(nullptr);
  switch (m_controls.GetId(button)) {
    case ID_OK: {
      ShowSums();
      if (m_mode == 'I' && !m_data->Settings().rating) {
        // The hint mask asks first whether an unrated list is to be taken.
        NotBuilt("c_dlg_kxilnm04_HinweisMaske");
        return 0;
      }
      const RC rc = m_data->Store();
      if (rc != RC_OK) {
        (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 16), res_String(kTexts, 26));
        return 0;
      }
      EndDialog(0);
      return 0;
    }
    case ID_CANCEL: EndDialog(2); return 0;
    case ID_RATE: RunRating(); return 0;
    case ID_PRINT: NotBuilt("c_KXINST01"); return 0;
    case ID_HINTS: (void)RunHints(c_dlg_kxilnm04_HinweisMaske::KIND_HINTS); return 0;
    case ID_DELETE:
      m_edit->SetText(String());
      m_combo->SetText(String());
      DeletePosition();
      return 0;
    case ID_CALCULATE: {
      Application* app = ui_GetApplication();
      Enable(ID_CALCULATE, false);
      m_grid->ClearSelection();
      m_grid->SetCurrentCell({0, 0}, false);
      m_editCell = {0, 0};
      if (!m_data->HasInputPositions()) {
        Enable(ID_CALCULATE, true);
        return 0;
      }
      if (app) app->EnterWait();
      Window::Disable();
      m_groups->SelectEntryPos(0);
      (void)GroupSelect(m_groups);
      // No calculation while the data update replaces the make's data.
      if (ut_IdListContains("UQ", m_data->Settings().hst)) {
        (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, res_String(kTexts, 18), res_String(kTexts, 17));
        Enable(ID_CALCULATE, true);
        Window::Enable();
        if (app) app->LeaveWait();
        return 0;
      }
      (void)ut_PostAsyncCall(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::RunCalculation>(this), nullptr);
      return 0;
    }
    case ID_CALC_LIST: ShowCalculationList(); return 0;
    case ID_TAKE_OVER:
      (void)ut_PostAsyncCall(tl_MakeLink<&c_dlg_kxilnm01_Eingabe::TakeOverRun>(this), nullptr);
      return 0;
    default: return 0;
  }
}

std::int32_t c_dlg_kxilnm01_Eingabe::RunCalculation(void*) {
  Application* app = ui_GetApplication();
  const RC rc = m_data->CalculateNow();
  Enable(ID_CALCULATE, true);
  Enable(ID_HINTS, !m_data->Settings().hintText.empty());
  ShowSums();
  Window::Enable();
  if (app) app->LeaveWait();
  if (rc != RC_OK) {
    // A refused or failed run has no lines: it must not look like a result.
    utc_String text;
    (void)text.PrintfRes(kTexts, 25, m_data->ErrorText().c_str());
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 16), text.Std());
    return 0;
  }
  EnableAfterCalc();
  if (!m_data->Settings().hintText.empty()) (void)RunHints(c_dlg_kxilnm04_HinweisMaske::KIND_HINTS);
  return 0;
}

std::int32_t c_dlg_kxilnm01_Eingabe::TakeOverRun(void*) {
  (void)EndEdit(nullptr);
  m_grid->SetCurrentCell({0, 0}, false);
  TakeOverOutside();
  // The positions that are there are calculated whatever the answer was.
  (void)ButtonClick(static_cast<Button*>(m_controls.FindControl(ID_CALCULATE)));
  return 0;
}

// The outside calculation's net cost in the list's currency (converted, or
// refused when it cannot be), confirmed by the user, becomes the list's one
// position together with the calculation's PDF.
void c_dlg_kxilnm01_Eingabe::TakeOverOutside() {
  c_kxilnKTBA outside(m_tree);
  double net = 0;
  std::string error;
  if (outside.ReadSums(m_data->Settings().currencyMode, &net, &error) != RC_OK) {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 22), error);
    return;
  }
  utc_String question;
  (void)question.PrintfRes(kTexts, 19, net);
  if (ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, res_String(kTexts, 22), question.Std()) != BOXRET_YES) return;
  std::string pdf;
  if (outside.MakePdf(&pdf) != RC_OK) {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 22),
                     ut_GetLastErrorText() + "\n" + res_String(kTexts, 21));
  }
}

// A list taken over from an outside calculation is rated by its PDF: the
// viewer shows it and the dialog stays open whether it could or not.
void c_dlg_kxilnm01_Eingabe::RunRating() {
  const c_kxilnKTBA outside(m_tree);
  if (!outside.HasPdf()) {
    NotBuilt("c_dlg_kxilnm02_Bewerten");
    return;
  }
  std::string error;
  if (outside.ShowPdf(cv2_sIniFile.Std(), &error) != RC_OK)
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 16), error);
}

std::int16_t c_dlg_kxilnm01_Eingabe::RunHints(std::int32_t kind) {
  c_dlg_kxilnm04_HinweisMaske hints(IsVisible() ? static_cast<Window*>(this) : GetParent(), m_data.get(), m_tree, kind);
  return hints.Execute();
}

void c_dlg_kxilnm01_Eingabe::EnableAfterCalc() {
  Enable(ID_OK, true);
  Enable(ID_PRINT, !InSpain() && m_mode == 'R');
  Enable(ID_RATE, !InSpain());
  ApplyReadOnly();
}

void c_dlg_kxilnm01_Eingabe::ApplyReadOnly() {
  if (!m_readOnly) return;
  for (const std::uint16_t id : {ID_CALCULATE, ID_DELETE, ID_OK, ID_PRINT, ID_TAKE_OVER, ID_TOTAL}) Enable(id, false);
}

void c_dlg_kxilnm01_Eingabe::MarkChanged() {
  for (const std::uint16_t id : {ID_OK, ID_PRINT, ID_RATE}) Enable(id, false);
}

void c_dlg_kxilnm01_Eingabe::UpdateCalcButton() {
  Enable(ID_CALCULATE, m_data->HasInputPositions() && !m_readOnly);
}

void c_dlg_kxilnm01_Eingabe::ShowSums() {
  const t_kxilnSummen& s = m_data->Settings().sums;
  SetText(ID_PAINT_MATERIAL, Amount(s.paintMaterial, 2));
  SetText(ID_LABOUR, Amount(s.labour, 2));
  SetText(ID_PARTS, Amount(s.parts, 2));
  SetText(ID_NET, Amount(s.net, 2));
  SetText(ID_VAT, Amount(s.vat, 2));
  SetText(ID_TOTAL, Amount(s.manualTotal > 0 ? s.manualTotal : s.gross, 2));
  utc_String line;
  (void)line.PrintfRes(kCaptions, 70, s.manualTotalMark ? '*' : ' ');
  SetText(ID_MANUAL_LINE, line);
}

std::int32_t c_dlg_kxilnm01_Eingabe::ManualTotalModified(void*) {
  if (!m_data) return 0;
  const double value = static_cast<utc_NumericField*>(m_controls.FindControl(ID_TOTAL))->GetValue(true);
  t_kxilnSummen& s = m_data->Settings().sums;
  s.manualTotal = value > 0 ? value : 0;
  s.manualTotalMark = value > 0;
  return 0;
}

std::vector<std::string> c_dlg_kxilnm01_Eingabe::CalculationListLines() const {
  std::vector<std::string> lines;
  for (const t_kxilnAusgabe& l : m_data->Output()) {
    utc_String line;
    const String time = l.time.present ? Amount(l.time.value, 2) : String();
    const String value = Amount(l.Value(), 2);
    (void)line.PrintfText("%c %-60.60s %8s %12s", l.mark, l.description.c_str(), time.GetStr(), value.GetStr());
    lines.push_back(line.Std());
    // A description longer than its column goes on in lines of its own.
    for (std::size_t at = 60; at < l.description.size(); at += 60) lines.push_back("  " + l.description.substr(at, 60));
  }
  // The summary texts of the print: a block per section and the totals,
  // their columns separated by "~".
  std::vector<std::string> blocks;
  c_kxilnSummen(m_data->Output(), m_data->Settings()).BuildTexts(&blocks);
  for (const std::string& block : blocks) {
    lines.emplace_back();
    std::size_t from = 0;
    while (from < block.size()) {
      std::size_t to = block.find('\n', from);
      if (to == std::string::npos) to = block.size();
      // Columns: the text, then the figures right-aligned.
      const std::string line = block.substr(from, to - from);
      std::string shown;
      std::size_t column = 0;
      for (std::size_t at = 0; at <= line.size(); ++column) {
        std::size_t end = line.find('~', at);
        if (end == std::string::npos) end = line.size();
        const std::string cell = line.substr(at, end - at);
        const std::size_t width = column == 0 ? 28 : 9;
        const std::string pad(cell.size() < width ? width - cell.size() : 1, ' ');
        shown += column == 0 ? cell + pad : pad + cell;
        at = end + 1;
      }
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      lines.push_back(shown);
      from = to + 1;
    }
  }
  return lines;
}

void c_dlg_kxilnm01_Eingabe::ShowCalculationList() {
  cv2_ListDialog list(GetParent(), Link(), String(res_String(kCaptions, 78)), true, nullptr, nullptr, false, false);
  list.SetListFont(Font{String("Monospace"), 9});
  for (const std::string& line : CalculationListLines()) list.AddItem(line.c_str());
  (void)list.Execute();
}

void c_dlg_kxilnm01_Eingabe::NotBuilt(const char* call) {
  static bool reported = false;
  (void)ut_NotWired(call, &reported);
  (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 16), ut_GetLastErrorText());
}

void c_dlg_kxilnm01_Eingabe::Enable(std::uint16_t id, bool enable) {
  if (Window* w = m_controls.FindControl(id)) w->Enable(enable);
}

void c_dlg_kxilnm01_Eingabe::Show(std::uint16_t id, bool show) {
  if (Window* w = m_controls.FindControl(id)) w->Show(show);
}

void c_dlg_kxilnm01_Eingabe::SetText(std::uint16_t id, const String& text) {
  if (Window* w = m_controls.FindControl(id)) w->SetText(text);
}

// ---- groups and rows --------------------------------------------------------

std::int16_t c_dlg_kxilnm01_Eingabe::SelectedGroup() const {
  if (!m_groups || m_groups->GetSelectEntryCount() == 0) return -1;
  return m_data->Groups().SortOfGroupName(m_groups->GetSelectEntry().Std());
}

std::int32_t c_dlg_kxilnm01_Eingabe::GroupSelect(ListBox*) {
  (void)EndEdit(nullptr);
  const std::int16_t group = SelectedGroup();
  if (group < 0) return 0;
  FillRows(group);
  m_grid->SetCurrentCell({COL_NAME, 0}, false);
  m_grid->ResetCellFlags();
  m_grid->Invalidate();
  return 0;
}

void c_dlg_kxilnm01_Eingabe::FillRows(std::int16_t group) {
  m_rowKeys.clear();
  const bool mainGroupView = group >= 1 && group <= 14;
  if (mainGroupView)
    for (const Ut_DVN_Struktur& e : m_data->Catalogue()->Entries())
      if (e.groupSort == group && e.selectable == 'J') m_rowKeys.push_back(c_kxilnDVNs_Liste::MakeKey(e));
  if (!mainGroupView)
    for (const t_kxilnEingabe& e : m_data->Input())
      if (group == 0 || e.groupSort == group) m_rowKeys.push_back(c_kxilnDATA::KeyOf(e));
  std::sort(m_rowKeys.begin(), m_rowKeys.end(), [](const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < 17; ++i)
      if (a[i] != b[i]) return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]);
    return false;
  });
  SetScrollRange();
}

void c_dlg_kxilnm01_Eingabe::SetScrollRange() {
  const std::uint16_t pos = m_groups->GetSelectEntryPos();
  const auto rows = static_cast<std::int16_t>(m_rowKeys.size());
  const std::int16_t last = pos <= 1 ? rows : static_cast<std::int16_t>(std::max<int>(rows - 1, 0));
  (void)m_grid->ChangeVScrollRange({0, last});
}

const t_kxilnEingabe* c_dlg_kxilnm01_Eingabe::EntryOfRow(std::int16_t row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rowKeys.size()) return nullptr;
  return m_data->GetEntry(m_rowKeys[static_cast<std::size_t>(row)]);
}

// ---- cells ------------------------------------------------------------------

std::int32_t c_dlg_kxilnm01_Eingabe::CellTextLink(utc_Grid* grid) {
  const utc_GridCell cell = grid->GetPaintCell();
  if (cell.row >= 0 && static_cast<std::size_t>(cell.row) < m_rowKeys.size()) grid->SetCellText(cell, CellText(cell));
  return 1;
}

String c_dlg_kxilnm01_Eingabe::CellText(utc_GridCell cell) const {
  if (!m_data || cell.row < 0 || static_cast<std::size_t>(cell.row) >= m_rowKeys.size()) return String();
  const std::string& key = m_rowKeys[static_cast<std::size_t>(cell.row)];
  const std::int16_t group = SelectedGroup();
  const Ut_DVN_Struktur* catalogue = nullptr;
  if (group >= 1 && group <= 14) {
    Ut_DVN_Struktur k;
    if (c_kxilnDVNs_Liste::ParseKey(key, &k)) catalogue = m_data->Catalogue()->FindByNumber(k.dvn, k.rc);
  }
  const t_kxilnEingabe* e = m_data->GetEntry(key);
  const bool values = e && IsFreeGroup(e->mainGroup);
  switch (cell.col) {
    case COL_MARK: return e ? String(std::string(1, e->mark)) : String();
    case COL_NAME: return String(catalogue ? catalogue->name : e ? e->text : std::string());
    case COL_METHOD:
      if (catalogue) return String(m_data->Codes().GetCodeText(catalogue->rc, m_mode == 'I'));
      return String(e ? e->rcText : std::string());
    case COL_TIME: return values && e->workTime > 0 ? Amount(e->workTime, 2) : String();
    case COL_PARTS: return values && e->materialPrice > 0 ? Amount(e->materialPrice, 2) : String();
    case COL_PRICE: return values && e->total > 0 ? Amount(e->total, 2) : String();
    case COL_PRICE_MARK: return values && e->manualTotal ? String("*") : String();
    default: return String();
  }
}

bool c_dlg_kxilnm01_Eingabe::MayEdit(utc_GridCell cell) {
  const bool beyond = cell.row < 0 || static_cast<std::size_t>(cell.row) >= m_rowKeys.size();
  const bool free = beyond || IsFreeGroup(MainGroupOfKey(m_rowKeys[static_cast<std::size_t>(cell.row)]));
  Enable(55, !free);
  for (const std::uint16_t id : {58, 59, 60}) Enable(id, free);
  if (!free) return false;
  const t_kxilnEingabe* e = beyond ? nullptr : EntryOfRow(cell.row);
  return !(e && e->mainGroup == 30);
}

void c_dlg_kxilnm01_Eingabe::AdjustCell(utc_GridCell* cell) {
  const bool beyond = static_cast<std::size_t>(cell->row) >= m_rowKeys.size();
  const bool free = beyond || IsFreeGroup(MainGroupOfKey(m_rowKeys[static_cast<std::size_t>(cell->row)]));
  const utc_GridCell previous = m_editCell;
  utc_GridCell to = *cell;
  if (!free) {
    to.col = COL_MARK;
  } else if (cell->col == COL_MARK && !beyond) {
    if (previous.row < cell->row || cell->row == 0) to = {COL_NAME, cell->row};
    else to = {COL_PRICE, static_cast<std::int16_t>(cell->row - 1)};
  } else if (cell->col == COL_PRICE_MARK) {
    if (previous.col < COL_PRICE_MARK) to = {COL_NAME, static_cast<std::int16_t>(cell->row + 1)};
    else to = {COL_PRICE, cell->row};
  }
  if (!(to == *cell)) m_grid->SetCurrentCell(to, false);
  *cell = m_grid->GetCurrentCell();
}

std::int32_t c_dlg_kxilnm01_Eingabe::StartEdit(utc_Grid* grid) {
  if (m_readOnly || grid->IsEditing()) return 0;
  utc_GridCell cell = grid->GetCurrentCell();
  AdjustCell(&cell);
  if (!MayEdit(cell)) return 0;
  m_editCell = cell;
  m_oldText = CellText(cell);
  m_edit->SetText(m_oldText);
  m_edit->ClearModifyFlag();
  m_combo->SetText(String());
  if (cell.col == COL_METHOD) {
    m_combo->Activate();
    const std::string wanted = Trimmed(m_oldText.Std());
    const std::uint16_t pos = wanted.empty() ? 0 : m_combo->GetEntryPos(String(wanted));
    m_combo->StartEdit(kEditMaxLen, 0, nullptr, nullptr, nullptr);
    if (m_combo->GetEntryCount() > 0)
      m_combo->SetTextAndSelect(m_combo->GetEntry(pos < m_combo->GetEntryCount() ? pos : 0));
    m_edit->Disable();
    m_edit->Hide();
    m_combo->ShowAll(true);
    m_combo->ToTop();
  } else {
    m_edit->StartEdit(kEditMaxLen, 0, m_oldText.GetStr(), nullptr, nullptr);
    m_edit->ClearModifyFlag();
    m_edit->Enable();
    m_edit->Show();
  }
  return 0;
}

std::int32_t c_dlg_kxilnm01_Eingabe::EndEdit(utc_Grid*) {
  if (!m_data || !m_grid) return 0;
  if (m_grid->IsEditing()) {
    const bool changed =
        m_editCell.col != COL_METHOD ? m_edit->IsModified() : m_combo->GetText() != m_edit->GetText();
    if (changed) {
      AppendRow();
      const String text = m_editCell.col == COL_METHOD ? m_combo->GetText() : m_edit->GetText();
      if (text != CellText(m_editCell) && StoreCell(m_editCell, text)) {
        m_grid->SetCellText(m_editCell, CellText(m_editCell));
        MarkChanged();
        RecalcRow(m_editCell);
      }
      m_edit->ClearModifyFlag();
      m_edit->SetText(text);
    }
    if (m_editCell.col == COL_METHOD && m_editCell == m_grid->GetCurrentCell())
      m_grid->SetCurrentCell({COL_TIME, m_editCell.row}, false);
    m_grid->EndEdit();
  }
  m_combo->EnableAll(false);
  m_combo->ShowAll(false);
  m_edit->Disable();
  m_edit->Hide();
  return 0;
}

void c_dlg_kxilnm01_Eingabe::AppendRow() {
  if (static_cast<std::size_t>(m_editCell.row) < m_rowKeys.size()) return;
  const bool typed = m_editCell.col != COL_METHOD ? !m_edit->GetText().IsEmpty() : m_combo->GetText() != m_edit->GetText();
  if (!typed || m_combo->GetEntryCount() == 0) return;
  t_kxilnEingabe e;
  const std::uint16_t selected = m_combo->GetEntryPos(m_combo->GetText());
  const String method = m_combo->GetEntry(selected < m_combo->GetEntryCount() ? selected : 0);
  e.rc = m_data->Codes().GetCodeForText(method.Std(), m_mode == 'I');
  e.rcText = Trimmed(method.Std());
  e.mark = '*';
  e.posSort = m_data->NextRunningNumber();
  e.groupSort = KXILN_SORT_FREE;
  e.mainGroup = KXILN_GROUP_FREE;
  const std::string key = c_kxilnDATA::KeyOf(e);
  m_rowKeys.push_back(key);
  m_data->PutEntry(key, e);
  m_editCell.row = static_cast<std::int16_t>(m_rowKeys.size() - 1);
  for (std::int16_t col = COL_MARK; col <= COL_PRICE_MARK; ++col) RedrawCell({col, m_editCell.row});
  SetScrollRange();
}

bool c_dlg_kxilnm01_Eingabe::StoreCell(utc_GridCell cell, const String& text) {
  if (static_cast<std::size_t>(cell.row) >= m_rowKeys.size()) return false;
  const std::string& key = m_rowKeys[static_cast<std::size_t>(cell.row)];
  const t_kxilnEingabe* found = m_data->GetEntry(key);
  if (!found) return false;
  t_kxilnEingabe e = *found;
  const std::string value = Trimmed(text.Std());
  double number = 0;
  if (cell.col >= COL_TIME && cell.col <= COL_PRICE && !value.empty()) {
    const utc_String typed{String(value)};
    number = typed.ToDouble();
    if (!typed.IsNumber() || number < 0) {
      // A typed amount that is no number, or a negative one, is refused.
      utc_String message;
      (void)message.PrintfRes(kTexts, 30, value.c_str());
      (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(kTexts, 16), message.Std());
      return false;
    }
  }
  switch (cell.col) {
    case COL_NAME: e.text = value.substr(0, 100); break;
    case COL_METHOD: {
      e.rcText = value.substr(0, 30);
      if (const char rc = m_data->Codes().GetCodeForText(value, m_mode == 'I')) e.rc = rc;
      break;
    }
    case COL_TIME: e.workTime = number; break;
    case COL_PARTS: e.materialPrice = number; break;
    case COL_PRICE: e.total = number; break;
    default: return false;
  }
  m_data->PutEntry(key, e);
  UpdateCalcButton();
  return true;
}

// A free position's repair price completes itself from working time, rate
// and parts price; a typed repair price is kept and marked.
void c_dlg_kxilnm01_Eingabe::RecalcRow(utc_GridCell cell) {
  if (static_cast<std::size_t>(cell.row) >= m_rowKeys.size()) return;
  const std::string& key = m_rowKeys[static_cast<std::size_t>(cell.row)];
  const t_kxilnEingabe* found = m_data->GetEntry(key);
  if (!found) return;
  t_kxilnEingabe e = *found;
  const t_kxilnSaetze& rates = m_data->Settings().rates;
  const String now = cell.col == COL_METHOD ? m_combo->GetText() : m_edit->GetText();
  switch (cell.col) {
    case COL_METHOD:
      if (e.rc == kPaint) {
        e.total = rates.paint * e.workTime + e.materialPrice;
        e.manualTotal = false;
      }
      break;
    case COL_PRICE:
      if (m_oldText == now) return;
      e.manualTotal = e.total > 0;
      break;
    case COL_TIME:
    case COL_PARTS: {
      if (m_oldText == now) return;
      const double rate = e.rc == kPaint ? rates.paint : rates.mechanics;
      const double total = e.workTime * rate + e.materialPrice;
      e.total = total > 0 ? total : 0;
      e.manualTotal = false;
      break;
    }
    default: return;
  }
  m_data->PutEntry(key, e);
  for (const std::int16_t col : {COL_METHOD, COL_PARTS, COL_PRICE, COL_PRICE_MARK}) RedrawCell({col, cell.row});
}

void c_dlg_kxilnm01_Eingabe::RedrawCell(utc_GridCell cell) {
  m_grid->SetCellText(cell, CellText(cell));
  m_grid->InvalidateCell(cell);
}

std::int32_t c_dlg_kxilnm01_Eingabe::CellClick(utc_Grid* grid) {
  if (m_readOnly || !m_data) return 0;
  const utc_GridCell cell = grid->GetCurrentCell();
  const t_kxilnEingabe* e = EntryOfRow(cell.row);
  if (e && e->groupSort == KXILN_SORT_FREE) {
    if (cell.col == COL_MARK) m_grid->SetCurrentCell({COL_NAME, cell.row}, false);
    return 0;
  }
  if (cell.col != COL_MARK || cell.row < 0 || static_cast<std::size_t>(cell.row) >= m_rowKeys.size()) return 0;
  if (e) {
    DeletePosition();
    return 0;
  }
  (void)EndEdit(nullptr);
  const std::string& key = m_rowKeys[static_cast<std::size_t>(cell.row)];
  Ut_DVN_Struktur k;
  const Ut_DVN_Struktur* c =
      c_kxilnDVNs_Liste::ParseKey(key, &k) ? m_data->Catalogue()->FindByNumber(k.dvn, k.rc) : nullptr;
  if (!c) return 0;
  t_kxilnEingabe in;
  in.mark = 'X';
  in.groupSort = c->groupSort;
  in.posSort = c->posSort;
  in.mainGroup = c->mainGroup;
  in.dvn = c->dvn;
  in.rc = c->rc;
  in.rcText = m_data->Codes().GetCodeText(c->rc, m_mode == 'I');
  in.text = c->name;
  m_data->PutEntry(key, in);
  m_grid->ResetCellFlags();
  m_grid->Invalidate();
  MarkChanged();
  UpdateCalcButton();
  return 0;
}

void c_dlg_kxilnm01_Eingabe::DeletePosition() {
  m_combo->EnableAll(false);
  m_combo->ShowAll(false);
  m_edit->Disable();
  m_edit->Hide();
  const utc_GridCell cell = m_grid->GetCurrentCell();
  if (cell.row < 0 || static_cast<std::size_t>(cell.row) >= m_rowKeys.size()) return;
  const std::string key = m_rowKeys[static_cast<std::size_t>(cell.row)];
  if (!m_data->RemoveEntry(key)) return;
  if (m_groups->GetSelectEntryPos() <= 1) {
    m_rowKeys.erase(m_rowKeys.begin() + cell.row);
    SetScrollRange();
  }
  m_grid->ResetCellFlags();
  m_grid->Invalidate();
  if (static_cast<std::size_t>(cell.row) < m_rowKeys.size()) m_grid->SetCurrentCell(cell, false);
  else m_grid->SetCurrentCell({COL_NAME, static_cast<std::int16_t>(cell.row > 0 ? cell.row - 1 : 0)}, false);
  MarkChanged();
  if (!m_data->HasInputPositions()) {
    m_data->ClearResult();
    ShowSums();
    Enable(ID_OK, true);
    Enable(ID_CALCULATE, false);
    Enable(ID_HINTS, false);
  } else {
    UpdateCalcButton();
  }
}
