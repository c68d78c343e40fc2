// The dialog control list: every dialog's directory of its controls by
// 16-bit resource id and kind code, the keeper of the focus (current and
// last focused control, focus notifications, key navigation along focus
// tables) and the tool for group operations (enable, show, field colours,
// saving and restoring the dialog's state around a sub-dialog).
//
// The list owns its entries and their controls: deleting the list deletes
// every control. Until Complete, focus events of the controls are not
// forwarded (the controls are not hooked yet).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Accelerator;
class Control;
class Window;

// Kind codes of the entries (the dialogs' vocabulary for sorts of controls).
constexpr std::int32_t KIND_GENERAL = 1;
constexpr std::int32_t KIND_SCROLLBAR = 2;
constexpr std::int32_t KIND_EDIT = 3;
constexpr std::int32_t KIND_MULTILINE = 12;
constexpr std::int32_t KIND_FIXEDIMAGE = 21;
constexpr std::int32_t KIND_FIXEDIMAGE2 = 22;
constexpr std::int32_t KIND_FIXEDTEXT = 23;
constexpr std::int32_t KIND_GROUPBOX = 25;
constexpr std::int32_t KIND_LISTBOX = 26;
constexpr std::int32_t KIND_MULTILISTBOX = 27;
constexpr std::int32_t KIND_PUSHBUTTON = 35;
constexpr std::int32_t KIND_CHECKBOX = 41;
constexpr std::int32_t KIND_GRID = 44;
constexpr std::int32_t KIND_EDITBUTTON = 45;
constexpr std::int32_t KIND_UTCEDIT = 46;
constexpr std::int32_t KIND_NUMFIELD = 48;
constexpr std::int32_t KIND_DATEFIELD = 49;
constexpr std::int32_t KIND_COMBOBOX_LIST = 50;
constexpr std::int32_t KIND_COMBOBOX = 51;
constexpr std::int32_t KIND_NUMEUROFIELD = 52;

// Controls made of several windows (the combo box with its drop-down part):
// enabling and showing go through these so that every part follows.
class utc_MultiPartControl {
 public:
  virtual ~utc_MultiPartControl() = default;
  virtual void EnableAll(bool enable) = 0;
  virtual void ShowAll(bool show) = 0;
};

// Fields that switch between the Euro and the local currency format
// (mode 1 Euro, 2 local).
class utc_CurrencySwitch {
 public:
  virtual ~utc_CurrencySwitch() = default;
  virtual void SetCurrencyFormat(int mode) = 0;
};

// One row of a focus table: a control and its neighbours (0: none). A row
// whose control is 0 ends the table.
struct utc_FocusRow {
  std::uint16_t control;
  std::uint16_t prev;  // left or previous
  std::uint16_t next;  // right or next
  std::uint16_t up;
  std::uint16_t down;
};

// Overlay state bits of an entry.
constexpr std::uint32_t CTRLHOOK_WAS_ENABLED = 1;
constexpr std::uint32_t CTRLHOOK_WAS_VISIBLE = 16;

struct utc_CtrlHook {
  utc_CtrlHook(Window* control, std::uint16_t id, std::int32_t kind) : control(control), id(id), kind(kind) {}
  Window* control;  // owned by the list once inserted
  std::uint32_t id;
  std::int32_t kind;
  std::uint32_t state = 0;
  Link getFocusHdl;   // the control's own links, taken over by Complete
  Link loseFocusHdl;
};

// Edge values after a key-driven focus move that found no neighbour.
constexpr std::int32_t EDGE_NONE = 0;
constexpr std::int32_t EDGE_UP = 1;
constexpr std::int32_t EDGE_DOWN = 2;
constexpr std::int32_t EDGE_PREV = 3;
constexpr std::int32_t EDGE_NEXT = 4;

class utc_ControlList : public List {
 public:
  utc_ControlList();
  ~utc_ControlList() override;
  utc_ControlList(const utc_ControlList&) = delete;
  utc_ControlList& operator=(const utc_ControlList&) = delete;

  // pos -1 appends. Every insertion makes the list unsorted.
  void Insert(utc_CtrlHook* entry, std::int32_t pos = -1);
  // Unhooks and deletes the entry's control, then the entry.
  void DeleteAt(std::uint32_t index);
  // 1 by id, -1 by control address, else only marks the list unsorted.
  void Sort(std::int16_t mode);
  std::int16_t GetSortState() const { return m_sortState; }
  void Complete(std::uint16_t firstFocusId, Accelerator* accel, std::int16_t sortMode, Window* window);

  utc_CtrlHook* FindEntry(std::uint16_t id) const;
  utc_CtrlHook* FindEntryByWindow(const Window* control) const;
  Window* FindControl(std::uint16_t id) const;
  Window* GetControl(std::uint16_t id) const { return FindControl(id); }
  std::uint16_t GetId(const Window* control) const;
  std::int32_t GetKind(std::uint16_t id) const;
  std::int32_t GetKindOfWindow(const Window* control) const;
  // First control (list order) of the kind and id (0: any) whose help text
  // contains text; without caseSensitive compared in upper case.
  Window* FindByHelpText(const String& text, std::int32_t kind, std::uint16_t id, bool caseSensitive) const;

  Window* GetFocusControl() const;
  std::uint16_t GetFocusId() const;
  std::int32_t GetFocusKind() const;
  std::uint16_t GetLostFocusId() const;
  bool HasFocusInside() const { return m_focusInside; }
  std::int32_t GetEdge() const { return m_edge; }

  // The link gets this list on every focus change; returns the previous one.
  Link SetFocusHdl(const Link& link);

  // The handlers hooked into every control by Complete.
  std::int32_t GetFocus(Control* control);
  std::int32_t LoseFocus(Control* control);

  // Moves the focus by the key along the table, skipping controls that
  // cannot take it (at most rows + 1 steps).
  void SwitchFocus(const KeyEvent& key, const utc_FocusRow* table);
  // One step: 0 when the focus moved or there is nothing to do, else the id
  // of a candidate that cannot take the focus.
  std::uint16_t LocalSwitchFocus(const KeyEvent& key, const utc_FocusRow* table, std::uint16_t id);
  static void ReplaceId(std::uint16_t oldId, std::uint16_t newId, utc_FocusRow* table);

  // The variadic operations take ids as int, ended by 0; no ids (first 0)
  // means every control for Enable.
  void Enable(bool enable, int id, ...);
  void Show(bool show, int id, ...);
  // Mode 1 unmarks every field; 2 unmarks every field and marks the listed
  // ones; 3 marks every field and unmarks the listed ones; 4 marks only the
  // listed ones; 5 unmarks only them.
  void SetFieldColors(int mode, int id = 0, ...);
  // Saves the enabled state of the listed controls (or, with none, of the
  // dialog) and of the accelerator's items, then disables them; PopState
  // restores the last saved state.
  void PushState(Accelerator* accel, int id = 0, ...);
  void PopState();
  // Lays window over the controls of its parent (restore false) or takes it
  // away again (restore true).
  void Overlay(Window* window, bool restore);
  void SetCurrencyFormat(int mode);

 protected:
  // Hide overlapped controls instead of disabling them.
  bool m_hideMode;

 private:
  utc_CtrlHook* EntryAt(std::uint32_t index) const;
  void ClearFocusRefs(const utc_CtrlHook* entry);

  bool m_completed = false;
  std::int16_t m_sortState = 0;
  Accelerator* m_accel = nullptr;
  utc_CtrlHook* m_focusEntry = nullptr;
  utc_CtrlHook* m_lostFocusEntry = nullptr;
  Link m_focusHdl;
  bool m_focusInside = false;
  std::int32_t m_edge = EDGE_NONE;
  // One element per PushState each; a control-state element is null for the
  // form without ids.
  std::vector<std::unique_ptr<std::vector<std::uint32_t>>> m_controlStates;
  std::vector<std::unique_ptr<std::vector<std::uint32_t>>> m_accelStates;
  std::vector<Accelerator*> m_accels;
  std::vector<Window*> m_focusStack;
};
