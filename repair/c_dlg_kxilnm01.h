// The repair-list input dialog: the user picks a position group, takes
// catalogue positions in or out with a click in the mark column, types
// free positions into the grid (name, repair method, working time, parts
// price, repair price), calculates the list through the kernel, reads the
// sums and takes the list over into the case (OK) or drops it (Cancel).
//
// The dialog works on its own data object; the case tree changes only on
// OK, when the data object writes the list and its result value into it.
// The caller saves the case.
//
// The grid's rows are position keys (17 characters, c_kxilnDVNs_Liste::
// MakeKey): characters 9 and 10 give the position's main group, 0 and 30
// mark a free position, anything else a catalogue position. The first two
// entries of the group list (every position, free positions) show one
// empty row below the last, where typing makes a new free position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_grd.h"
#include "toolkit/utc_list.h"

class Button;
class ListBox;
class c_kxilnDATA;
class c_kxilnm01_AutoEdit;
class c_kxilnm01_ComboBox;
class c_kxilnm01_Grid;
struct t_NdKVRRKAKT;
struct t_kxilnEingabe;

class c_dlg_kxilnm01_Eingabe : public ModalDialog {
 public:
  // Control ids of dialog resource 4753.
  enum : std::uint16_t {
    ID_CAPTION = 79, ID_STATE_FRAME = 13, ID_GROUPS = 70, ID_LABOUR = 81, ID_PARTS = 83, ID_NET = 85, ID_VAT = 87,
    ID_MANUAL_LINE = 88, ID_PAINT_MATERIAL = 90, ID_TOTAL = 100, ID_OK = 20, ID_CANCEL = 21, ID_HELP = 22,
    ID_PRINT = 23, ID_DELETE = 24, ID_CALCULATE = 26, ID_RATE = 27, ID_HINTS = 28, ID_FROZEN_1 = 29, ID_FROZEN_2 = 30,
    ID_TAKE_OVER = 31, ID_CALC_LIST = 99, ID_SCROLL = 40, ID_GRID = 41, ID_EDIT = 42, ID_COMBO = 44
  };
  // Grid columns.
  enum : std::int16_t { COL_MARK, COL_NAME, COL_METHOD, COL_TIME, COL_PARTS, COL_PRICE, COL_PRICE_MARK };

  // mode: 'R' the repair costs of the case, 'I' its value-increasing work.
  c_dlg_kxilnm01_Eingabe(Window* parent, Window* statusBar, t_NdKVRRKAKT* tree, bool readOnly, char mode);
  ~c_dlg_kxilnm01_Eingabe() override;

  // 0 when the list was taken over into the case tree, 2 otherwise (also
  // when it could not be prepared: a box says why).
  std::int16_t Execute();

  // Handlers of the controls.
  std::int32_t ButtonClick(Button* button);
  std::int32_t GroupSelect(ListBox* list);
  std::int32_t ManualTotalModified(void*);
  std::int32_t CellTextLink(utc_Grid* grid);
  std::int32_t StartEdit(utc_Grid* grid);
  std::int32_t EndEdit(utc_Grid* grid);
  std::int32_t CellClick(utc_Grid* grid);
  // The posted take-over of the outside calculation, then the calculation.
  std::int32_t TakeOverRun(void*);
  // The posted calculation run.
  std::int32_t RunCalculation(void*);

  // The lines of the calculation list: every output line of the last
  // calculation (mark, description, time, amount), then the summary texts.
  std::vector<std::string> CalculationListLines() const;
  // The text of a cell as the grid shows it.
  String CellText(utc_GridCell cell) const;

  c_kxilnDATA* Data() const { return m_data.get(); }
  utc_ControlList& Controls() { return m_controls; }
  c_kxilnm01_Grid* Grid() const { return m_grid; }
  c_kxilnm01_AutoEdit* CellEdit() const { return m_edit; }
  const std::vector<std::string>& RowKeys() const { return m_rowKeys; }

 private:
  void BuildMask();
  void BuildGrid();
  void SetStateTitle();
  void FillRows(std::int16_t group);
  void SetScrollRange();
  // The sort number of the group list's selection (-1 without one).
  std::int16_t SelectedGroup() const;
  const t_kxilnEingabe* EntryOfRow(std::int16_t row) const;
  bool MayEdit(utc_GridCell cell);
  void AdjustCell(utc_GridCell* cell);
  // Stores the text into the row's entry; false when the text was refused.
  bool StoreCell(utc_GridCell cell, const String& text);
  void AppendRow();
  void RecalcRow(utc_GridCell cell);
  void RedrawCell(utc_GridCell cell);
  void DeletePosition();
  void MarkChanged();
  // Calculate is offered while the list has positions and may be changed.
  void UpdateCalcButton();
  void EnableAfterCalc();
  void ApplyReadOnly();
  void ShowSums();
  void ShowCalculationList();
  void RunRating();
  void TakeOverOutside();
  // Runs the hint mask of the kind; its result.
  std::int16_t RunHints(std::int32_t kind);
  // A part of the repair list that this build does not have: a box names it.
  void NotBuilt(const char* call);
  void Enable(std::uint16_t id, bool enable);
  void Show(std::uint16_t id, bool show);
  void SetText(std::uint16_t id, const String& text);

  Window* m_statusBar;
  t_NdKVRRKAKT* m_tree;
  bool m_readOnly;
  char m_mode;
  std::unique_ptr<c_kxilnDATA> m_data;
  std::vector<std::string> m_rowKeys;
  utc_ControlList m_controls;
  ListBox* m_groups = nullptr;
  c_kxilnm01_Grid* m_grid = nullptr;
  c_kxilnm01_AutoEdit* m_edit = nullptr;
  c_kxilnm01_ComboBox* m_combo = nullptr;
  utc_GridCell m_editCell;
  String m_oldText;
  bool m_linked = false;
};
