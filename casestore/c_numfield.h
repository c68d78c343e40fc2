// Fields that filter every key before the toolkit's own handling sees it:
// whole-number edit and spin fields (digits, editing keys and a correctly
// placed sign), positive decimal spin fields and upper-case fields; and the
// dialog base c_SpinFieldHdl that keeps a step and limits per spin field.
// A refused key beeps and leaves a text of string list 4401 in the main
// window's caption line; the next accepted key puts the field's help text
// back.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_list.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_spin.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_list.h"

// The whole-number key filter shared by the edit and the spin fields.
struct Kxg_ZahlFilter {
  bool bErrorShown = false;
  bool bSignTyped = false;
  char cSign = '-';
  bool bPositive = false;
  // True when the key may reach the field (after the pre-steps); false after
  // refusing it.
  bool Before(Edit& field, const KeyEvent& event);
  // The steps after the field handled the key.
  void After(Edit& field, const KeyEvent& event);
  // Refuses a key: sound, message 4401/item, error shown.
  void Refuse(std::uint16_t item);
  // 0 for an empty text or the sign alone, else the text as a whole number.
  std::int32_t Value(const Edit& field) const;
};

// A whole-number field over an edit (utc_Edit) or a spin field (SpinField):
// every key goes through the filter around the base's own handling.
template <class Base>
class c_ZahlFeld : public Base {
 public:
  using Base::Base;
  void KeyInput(const KeyEvent& event) override;
  // The nearest whole number (halves upward), without decimals.
  virtual void SetValue(double value);
  virtual void SetValue(std::int32_t value);
  std::int32_t GetValue() const { return m_filter.Value(*this); }

 protected:
  Kxg_ZahlFilter m_filter;
};
extern template class c_ZahlFeld<utc_Edit>;
extern template class c_ZahlFeld<SpinField>;

class c_NUMFIELD : public c_ZahlFeld<utc_Edit> {
 public:
  using c_ZahlFeld::c_ZahlFeld;
};

class c_POSITIVE_NUMFIELD : public c_NUMFIELD {
 public:
  c_POSITIVE_NUMFIELD(Window* parent, const ResId& id) : c_NUMFIELD(parent, id) { m_filter.bPositive = true; }
  c_POSITIVE_NUMFIELD(Window* parent, std::uint16_t style) : c_NUMFIELD(parent, style) { m_filter.bPositive = true; }
};

class c_SPINFIELD : public c_ZahlFeld<SpinField> {
 public:
  using c_ZahlFeld::c_ZahlFeld;
};

class c_POSITIVE_SPINFIELD : public c_SPINFIELD {
 public:
  c_POSITIVE_SPINFIELD(Window* parent, const ResId& id) : c_SPINFIELD(parent, id) { m_filter.bPositive = true; }
  c_POSITIVE_SPINFIELD(Window* parent, std::uint32_t style) : c_SPINFIELD(parent, style) { m_filter.bPositive = true; }
};

// A spin field for positive numbers, with or without decimals (the
// locale's decimal separator, once).
class c_RealPosSpinField : public SpinField {
 public:
  c_RealPosSpinField(Window* parent, const ResId& id, bool decimals);
  c_RealPosSpinField(Window* parent, std::uint32_t style, bool decimals);
  void KeyInput(const KeyEvent& event) override;
  void SetText(const String& text) override;

 private:
  bool m_bErrorShown = false;
  bool m_bSeparator;
  char m_cSeparator;
  bool m_bDecimals;
};

// Upper case after every change; the selection stays.
class c_EDITUPPER : public Edit {
 public:
  using Edit::Edit;
  void Modify() override;
};

// True for the keys every numeric field passes: digits, cursor keys and the
// editing keys Return, Escape, Tab, Backspace, Insert and Delete.
bool Kxg_IstFeldTaste(const KeyEvent& event);

// A modal dialog that owns its control list and keeps, for each registered
// spin field, a step and limits; it drives the spin keys and checks typed
// text. One error-pending flag per dialog blocks every spin field's steps
// while a refused text stands.
class c_SpinFieldHdl : public ModalDialog {
 public:
  struct t_Spin {
    std::uint16_t nId;
    std::int32_t lStep;
    std::int32_t lMin;
    std::int32_t lMax;
  };
  c_SpinFieldHdl(Window* parent, const ResId& id, bool errorPending);
  // Without a resource (tests and dialogs built by hand).
  explicit c_SpinFieldHdl(Window* parent);
  ~c_SpinFieldHdl() override;

  // The control must be a SpinField registered in the control list.
  RC AddSpinField(std::uint16_t id, std::int32_t step, std::int32_t a, std::int32_t b, std::int32_t value);
  void SetSpinLimits(std::uint16_t id, std::int32_t step, std::int32_t a, std::int32_t b);
  // 0, or RC_PARAM for an id without record.
  RC SetSpinValue(std::uint16_t id, std::int32_t value);
  std::int32_t GetSpinValue(std::uint16_t id) const;
  bool CheckNumber(Window* control);
  bool CheckSpinField(std::uint16_t id);
  t_Spin* FindSpinField(std::uint16_t id) const;
  bool IsErrorPending() const { return m_bErrorPending; }
  utc_ControlList& Controls() { return m_controls; }

 protected:
  std::int32_t UpHdl(SpinField* field);
  std::int32_t DownHdl(SpinField* field);
  std::int32_t FirstHdl(SpinField* field);
  std::int32_t LastHdl(SpinField* field);
  std::int32_t ModifyHdl(Edit* field);

 private:
  t_Spin* RecordOf(Window* control) const;
  void Error(Window* control, const String& text);
  List m_spins{1024, 16, 16};
  utc_ControlList m_controls;
  bool m_bErrorPending;
};
