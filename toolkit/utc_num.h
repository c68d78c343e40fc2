// Numeric and currency fields: edits that take digits, signs and the
// locale's decimal sign, keep a minimum, a maximum and a number of decimals,
// show thousands separators or leading zeros while they have no focus, and
// show their range on request. Settings come from the "NUMFIELD" definition
// block of the help text: $NUMDIG=n $MIN=x $MAX=x $1000SEP $LEADZERO $RIGHT.
//
// A field checks passively: Reformat and GetValue record in IsValid whether
// the text is a number (in range, for Reformat); the dialog asks and, when
// it is not, calls ShowRangeError.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_list.h"

class International;

class utc_NumericField : public utc_Edit {
 public:
  utc_NumericField(Window* parent, std::uint16_t style);
  utc_NumericField(Window* parent, const ResId& id);
  ~utc_NumericField() override;

  // Parses the text (valid takes the result); when valid and not noReformat,
  // writes the value back formatted. No range check.
  double GetValue(bool noReformat = false);
  void SetValue(double value);
  double GetMin() const { return m_min; }
  double GetMax() const { return m_max; }
  std::uint16_t GetDecimals() const { return m_decimals; }
  double SetMin(double value);
  double SetMax(double value);
  std::uint16_t SetDecimals(std::uint16_t decimals);
  bool SetLeadZero(bool on);
  bool Set1000Sep(bool on);
  bool IsValid() const { return m_valid; }

  // Parses the text; valid when it is a number inside the limits, and then
  // the text is written back formatted. An invalid text stays as typed.
  virtual void Reformat();
  // Tells the user the allowed range: in the status bar when one is given,
  // else in an error box over the field's parent.
  void ShowRangeError(Window* statusBar);

  // Lets through digits, signs, the decimal sign (when the field has
  // decimals and no leading zeros), cursor and edit keys, Ctrl+C, V and X;
  // beeps at any other key.
  void KeyInput(const KeyEvent& event) override;

 protected:
  // The number text of value as the field shows it; thousands separators
  // only when showThousands and the field wants and the locale uses them.
  String FormatValue(double value, bool showThousands) const;
  bool m_valid = false;

 private:
  void Init();
  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  bool UsesThousands() const;

  std::uint16_t m_decimals = 0;
  double m_min;
  double m_max;
  bool m_busy = false;
  bool m_leadZero = false;
  bool m_thousands = false;
  bool m_autoLength = false;
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
};

// An amount field that switches between the local currency and the Euro
// (country codes "I  " and "H  "; elsewhere it acts as the plain field).
class utc_NumEuroField : public utc_NumericField, public utc_CurrencySwitch {
 public:
  utc_NumEuroField(Window* parent, std::uint16_t style);
  utc_NumEuroField(Window* parent, const ResId& id);

  // mode 0: value is a local amount (kept as the local limit, converted
  // while the Euro is shown); 1: value is converted; other: taken as it is.
  double ChangeMin(double value, int mode);
  double ChangeMax(double value, int mode);
  void SetEuroFormat();
  void SetLocalFormat();
  bool IsEuroShown() const { return m_euro; }
  // The value cut (not rounded) to the field's decimals.
  double TruncateToDecimals(double value) const;
  // Mode 1 Euro, 2 local, from the control list.
  void SetCurrencyFormat(int mode) override;

 private:
  void Init();
  bool IsEuroCountry() const;
  double ToEuro(double value) const;
  // The limit the field takes for value in mode (as ChangeMin and
  // ChangeMax); mode 0 also keeps value in *localLimit.
  double ShownLimit(double value, int mode, double* localLimit) const;

  bool m_euro = false;
  std::uint16_t m_localDecimals = 0;
  double m_localMin = 0;
  double m_localMax = 0;
};

// Shared by the numeric and the date field (utc_date.h).
// The program's locale settings; the toolkit's defaults while it is absent.
const International& utc_FieldLocale();
// True for the keys every field lets through: digits, cursor and editing
// keys, and copy, paste and cut (as control characters or Ctrl+C, V and X).
bool utc_IsFieldKey(const KeyEvent& event);
// Shows a range message for a visible, enabled field: the field takes the
// focus, a beep sounds, the text goes to the status bar when one is given,
// else into an error box over the field's parent; then the whole text is
// selected.
void utc_ShowFieldMessage(utc_Edit& field, Window* statusBar, const String& message);

