// The resource library's dialogs, menus, accelerators, fonts and brushes.
//
// A resource folder (resources/kx_de/) holds, beside the string lists:
//   dialogs/<id>.dlg        one dialog layout with its controls: TITLE and SIZE
//                           lines, then per control "CONTROL <id> <kind>" and
//                           its TEXT, HELP, POS, SIZE, STYLE and MAXLEN lines
//   menus/<id>.menu         one menu with its items and sub-menus
//   accelerators/<id>.acc   one accelerator: item ids and their keys
//   fonts.txt, brushes.txt  fonts and brushes by number
// The files are UTF-8; texts are held as Windows-1252 like every program text.
// A control without a position is placed by the automatic form layout when
// its dialog is loaded (labels left of their fields, buttons in a row at the
// bottom), so a dialog is usable before anyone lays it out by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui_types.h"

// Sorts of controls a dialog layout can hold.
enum class ResKind {
  FixedText, Edit, MultiLineEdit, ListBox, MultiListBox, PushButton, OKButton, CancelButton,
  HelpButton, CheckBox, RadioButton, GroupBox, HScrollBar, VScrollBar, Control
};

// Style bits of a control (the STYLE line of its layout).
constexpr std::uint32_t RES_BORDER = 0x0001;
constexpr std::uint32_t RES_LEFT = 0x0002;
constexpr std::uint32_t RES_CENTER = 0x0004;
constexpr std::uint32_t RES_RIGHT = 0x0008;
constexpr std::uint32_t RES_READONLY = 0x0010;
constexpr std::uint32_t RES_DEFAULT = 0x0020;  // the default button of its dialog
constexpr std::uint32_t RES_PASSWORD = 0x0040;
constexpr std::uint32_t RES_SORT = 0x0080;     // list box keeps its entries sorted
constexpr std::uint32_t RES_HIDE = 0x0100;     // starts hidden
constexpr std::uint32_t RES_DISABLE = 0x0200;  // starts disabled
constexpr std::uint32_t RES_VSCROLL = 0x0400;
constexpr std::uint32_t RES_HSCROLL = 0x0800;

struct ui_ControlRes {
  std::uint16_t id = 0;
  ResKind kind = ResKind::Control;
  String text;
  String help;  // help text, with the control definition block where there is one
  bool placed = false;  // true once a position is known (given or laid out)
  Point pos;
  Size size;
  std::uint32_t style = 0;
  std::uint16_t maxLen = 0;  // longest text of an edit, 0 for no limit
};

struct ui_DialogRes {
  std::uint16_t id = 0;
  String title;
  Size size;
  std::vector<ui_ControlRes> controls;  // in the order of the layout file
  const ui_ControlRes* Find(std::uint16_t controlId) const;
};

struct ui_AccelItemRes {
  std::uint16_t id = 0;
  KeyCode key;
};

struct ui_AccelRes {
  std::uint16_t id = 0;
  std::vector<ui_AccelItemRes> items;
};

struct ui_MenuItemRes {
  std::uint16_t id = 0;  // 0 for a separator
  String text;           // "~" marks the mnemonic letter
  KeyCode key;           // shortcut shown beside the item, code 0 for none
  std::vector<ui_MenuItemRes> items;  // a sub-menu's items
  bool IsSeparator() const { return id == 0; }
};

struct ui_MenuRes {
  std::uint16_t id = 0;
  std::vector<ui_MenuItemRes> items;
};

// Loads every dialog, menu, accelerator, font and brush of a resource folder,
// replacing what was loaded before. Missing sub-folders and files count as
// empty. Returns false on the first bad file or line (nothing is replaced
// then); *error names the file and line.
bool ui_LoadResources(const std::string& folder, std::string* error);

// Lookups; null or false when the resource library has no such resource.
const ui_DialogRes* ui_FindDialogRes(std::uint16_t id);
const ui_MenuRes* ui_FindMenuRes(std::uint16_t id);
const ui_AccelRes* ui_FindAccelRes(std::uint16_t id);
bool ui_GetFontRes(std::uint16_t id, Font* font);
bool ui_GetBrushRes(std::uint16_t id, Brush* brush);

// The layout rules, applied to every control that has no position yet.
void ui_FormLayout(ui_DialogRes* dialog);
