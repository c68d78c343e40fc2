// The mask of the case dialog without widgets: per control id its kind,
// text, list entries, enabled, shown and checked state, the modified mark
// and a start text. The dialog's logic reads and writes only this model;
// the window (kxiden01_view.h) mirrors it into toolkit controls and hands
// the user's input back. A batch run and the tests use the model alone.
//
// What always holds:
// - A control that the model does not hold reads as empty, disabled and
//   hidden, and every write to it does nothing.
// - PushState/PopState lock and unlock the whole mask (the dispatcher locks
//   it while a handler runs); they nest, and the controls' own enabled
//   states, which handlers may change meanwhile, are kept.
// - Every change raises Generation(), so that a view knows when to mirror.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/tools/tl_string.h"

// The case dialog's layout in the resource library.
constexpr std::uint16_t KXIDEN01_DIALOG_RES = 4380;

// Control ids of the case dialog (the dialog resource uses the same).
enum kxiden01_Id : std::uint16_t {
  KXID_PB_IDEN01_OK = 21,
  KXID_PB_IDEN01_CANCEL = 22,
  KXID_PB_IDEN01_HELP = 23,
  KXID_PB_IDEN01_DRUCK = 24,
  KXID_EDT_IDEN01_AZ = 41,
  KXID_CB_IDEN01_AZ_MAN = 42,
  KXID_CO_IDEN01_SV = 44,
  KXID_DAT_IDEN01_BESI = 46,
  KXID_FT_IDEN01_STATUS = 49,
  KXID_FT_IDEN01_ZP_ERST = 52,
  KXID_FT_IDEN01_BENU_ERST = 54,
  KXID_FT_IDEN01_ZP_LAE = 56,
  KXID_FT_IDEN01_BENU_LAE = 58,
  KXID_FT_IDEN01_ZP_LBEW = 60,
  KXID_FT_IDEN01_BENU_LBEW = 62,
  KXID_FT_IDEN01_MA = 63,
  KXID_EDT_IDEN01_MA = 64,
  KXID_FT_IDEN01_KBA = 65,
  KXID_CO_IDEN01_KBA = 66,
  KXID_CB_IDEN01_KBA_AKT = 67,
  KXID_DAT_IDEN01_EZL = 70,
  KXID_CO_IDEN01_BJ = 72,
  KXID_PB_IDEN01_EZK = 73,
  KXID_FT_IDEN01_KM = 74,
  KXID_NUM_IDEN01_KM = 75,
  KXID_PB_IDEN01_KMK = 76,
  KXID_NUM_IDEN01_FZA = 78,
  KXID_CO_IDEN01_FZA = 79,
  KXID_NUM_IDEN01_HST = 81,
  KXID_CO_IDEN01_HST = 82,
  KXID_NUM_IDEN01_HT = 84,
  KXID_CO_IDEN01_HT = 85,
  KXID_NUM_IDEN01_UT = 87,
  KXID_CO_IDEN01_UT = 88,
  KXID_CB_IDEN01_SERAUFB_AKT = 89,
  KXID_PB_IDEN01_INFO = 91,
  KXID_PB_IDEN01_LKW_AUFB = 92,
  KXID_PB_IDEN01_NEUBEW = 93,
  KXID_PB_IDEN01_PREIS = 94,
  KXID_PB_IDEN01_ILI = 95,
  KXID_PB_IDEN01_SOMO = 96,
  KXID_PB_IDEN01_HAL = 98,
  KXID_PB_IDEN01_FZG = 99,
  KXID_PB_IDEN01_AUS = 100,
  KXID_PB_IDEN01_ZUS = 101,
  KXID_PB_IDEN01_VER = 103,
  KXID_PB_IDEN01_KFM = 104,
  KXID_PB_IDEN01_KAL = 105,
  KXID_PB_IDEN01_GTS = 106,
  KXID_EDT_IDEN01_BAUART = 108,
  KXID_EDT_IDEN01_VIN = 110,
  KXID_PB_IDEN01_PRUEF = 111,
  KXID_PB_IDEN01_ZUK = 112,
  KXID_EDT_IDEN01_TYPISIER = 113,
  KXID_CO_IDEN01_NVX_PREV = 115,
  KXID_PB_IDEN01_NVX = 116,
  KXID_PB_IDEN01_INFOJW = 117,
  KXID_CB_IDEN01_SIEGEL = 118,
  KXID_EDT_IDEN01_AMTL_KZ = 120,
  KXID_NUM_IDEN01_DEC_1 = 121,
  KXID_NUM_IDEN01_DEC_2 = 122,
  KXID_NUM_IDEN01_DEC_3 = 123,
  KXID_NUM_IDEN01_DEC_4 = 124,
  KXID_NUM_IDEN01_DEC_5 = 125,
  KXID_FT_IDEN01_DEC = 126,
  KXID_FT_IDEN01_DEC_NEU = 127,
  KXID_NUM_IDEN01_DEC_NEU = 128,
  KXID_EDT_IDEN01_DEC_NEU = 130,
  KXID_BP_IDEN01_SCHAD = 131,
  KXID_BP_VIN_ABFRAGE = 132,
  KXID_BP_VIN_INHALT = 133,
  KXID_FT_IDEN01_HIS = 134,
  KXID_CO_IDEN01_HIS = 135,
  KXID_CB_IDEN01_HIS = 136,
  KXID_BP_VIN_INFO = 138,
  KXID_EDT_IDEN01_BAUART_2 = 139,
  KXID_BP_STEUER_INFO = 140,
  KXID_BP_IDEN01_DENA = 141,
  KXID_FT_IDEN01_ORT_BESI = 142,
  KXID_EDT_IDEN01_ORT_BESI = 143,
  KXID_CO_IDEN01_LLEH = 144,
  KXID_PB_IDEN01_QUELLIO = 145,
};

// Control-list kinds the mask registers its controls with.
enum kxiden01_Kind : std::int32_t {
  KXK_EDIT = 3,
  KXK_FIXEDTEXT = 23,
  KXK_GROUPBOX = 25,
  KXK_IMAGEBUTTON = 33,
  KXK_PUSHBUTTON = 35,
  KXK_HELPBUTTON = 36,
  KXK_CANCELBUTTON = 37,
  KXK_CHECKBOX = 41,
  KXK_UTCEDIT = 46,
  KXK_NUMFIELD = 48,
  KXK_DATEFIELD = 49,
  KXK_SELCOMBO = 50,
  KXK_COMBO = 51,
};

struct kxiden01_Feld {
  std::uint16_t id = 0;
  std::int32_t kind = 0;
  String text;
  String startText;          // the text when the mask was filled (change detection)
  std::vector<String> entries;
  std::int32_t selected = -1;  // index into entries, -1 none
  std::uint16_t maxLen = 0;    // 0 unlimited
  bool enabled = true;
  bool companionEnabled = true;  // a combo box's drop-down button
  bool visible = true;
  bool checked = false;
  bool modified = false;
  bool textLocked = false;  // a combo box that takes only its list entries
  bool required = false;
  bool listOpen = false;    // a combo box whose list the window shows open
  String help;              // the help text the status line shows while it has the focus
  String caption;           // a button's caption in the dialog's layout
};

class kxiden01_Maske {
 public:
  // Adds a control (a second Add of an id keeps the first).
  void Add(std::uint16_t id, std::int32_t kind);
  bool Has(std::uint16_t id) const { return m_fields.count(id) != 0; }
  kxiden01_Feld* Find(std::uint16_t id);
  const kxiden01_Feld* Find(std::uint16_t id) const;
  std::int32_t Kind(std::uint16_t id) const;

  String Text(std::uint16_t id) const;
  // Cut to the control's text limit; the modified mark is not touched.
  void SetText(std::uint16_t id, const String& text);
  // The user's input: text set and the control marked modified.
  void Input(std::uint16_t id, const String& text);
  void SetStartText(std::uint16_t id, const String& text);
  String StartText(std::uint16_t id) const;
  void SetMaxLen(std::uint16_t id, std::uint16_t len);
  bool IsModified(std::uint16_t id) const;
  void SetModified(std::uint16_t id, bool modified);

  void Enable(std::uint16_t id, bool enable);
  void Enable(std::initializer_list<std::uint16_t> ids, bool enable);
  // A combo box's drop-down button alone; Enable acts on the box and its
  // button together.
  void EnableCompanion(std::uint16_t id, bool enable);
  bool IsCompanionEnabled(std::uint16_t id) const;
  void Show(std::uint16_t id, bool show);
  void Show(std::initializer_list<std::uint16_t> ids, bool show);
  bool IsEnabled(std::uint16_t id) const;
  bool IsVisible(std::uint16_t id) const;
  void Check(std::uint16_t id, bool check);
  bool IsChecked(std::uint16_t id) const;
  void LockText(std::uint16_t id, bool locked);

  // List entries with a selected index (-1 none); the text becomes the
  // selected entry's when one is selected.
  void SetEntries(std::uint16_t id, std::vector<String> entries, std::int32_t selected);
  void AppendEntry(std::uint16_t id, const String& entry);
  const std::vector<String>& Entries(std::uint16_t id) const;
  std::int32_t Selected(std::uint16_t id) const;
  // Selects the entry with that text (and shows it); -1 when none has it
  // (the text is set all the same).
  std::int32_t SelectText(std::uint16_t id, const String& text);

  void SetRequired(std::uint16_t id, bool required);
  bool IsRequired(std::uint16_t id) const;
  void ClearRequired();
  // The required controls in the order they were marked.
  const std::vector<std::uint16_t>& RequiredOrder() const { return m_required; }

  void PushState();
  void PopState();
  bool IsLocked() const { return m_locks != 0; }

  // The texts of the dialog's layout: help texts, and the captions of
  // buttons (the window shows a caption that the logic set in its place).
  void SetHelpText(std::uint16_t id, const String& text);
  String HelpText(std::uint16_t id) const;
  void SetCaption(std::uint16_t id, const String& text);
  // The text the logic set, else the layout's caption.
  String Caption(std::uint16_t id) const;

  // Asks the window to open a combo box's list once the current event is
  // done; a later request replaces one not yet taken. The window takes it
  // (TakeDropDown: the id, 0 for none, and the request is gone).
  void DropDown(std::uint16_t id);
  std::uint16_t PendingDropDown() const { return m_dropDown; }
  std::uint16_t TakeDropDown();
  // Whether a combo box's list is open; the window reports it.
  void SetListOpen(std::uint16_t id, bool open);
  bool IsListOpen(std::uint16_t id) const;

  void SetTitle(const String& title);
  const String& Title() const { return m_title; }
  void SetFocus(std::uint16_t id);
  std::uint16_t Focus() const { return m_focus; }

  std::uint64_t Generation() const { return m_generation; }
  const std::map<std::uint16_t, kxiden01_Feld>& Fields() const { return m_fields; }

 private:
  void Touch() { ++m_generation; }

  std::map<std::uint16_t, kxiden01_Feld> m_fields;
  std::uint32_t m_locks = 0;
  std::vector<std::uint16_t> m_required;
  String m_title;
  std::uint16_t m_focus = 0;
  std::uint16_t m_dropDown = 0;
  std::uint64_t m_generation = 0;
};
