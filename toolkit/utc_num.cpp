#include "toolkit/utc_num.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_parsenumber.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_msgbox.h"
#include "toolkit/utc_dlg.h"

namespace {

constexpr const char* kSource = "utc_num";
constexpr std::uint16_t LIST_ERRORS = 19400;
constexpr std::uint16_t ITEM_RANGE = 11;
constexpr std::uint16_t AUTO_LENGTH_CAP = 15;

// Reads the number following keyword in the block ("." as decimal point);
// false when the keyword is absent.
bool ReadKeyword(const String& block, const char* keyword, double* value) {
  const xub_StrLen at = block.Search(keyword);
  if (at == STRING_NOTFOUND) return false;
  const String rest = block.Copy(static_cast<xub_StrLen>(at + String(keyword).Len()));
  *value = std::strtod(rest.GetStr(), nullptr);
  return true;
}

void Trace(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", text);
}

}  // namespace

const International& utc_FieldLocale() {
  static const International fallback;
  return cv2_pInternational ? cv2_pInternational->Settings() : fallback;
}

bool utc_IsFieldKey(const KeyEvent& event) {
  const char c = event.GetCharCode();
  const KeyCode& key = event.GetKeyCode();
  const std::uint16_t code = key.GetCode();
  const bool clipboard = key.IsMod1() && (code == KEY_A + 2 || code == KEY_A + 21 || code == KEY_A + 23);
  return (c >= '0' && c <= '9') || (code & 0xFF00) == 0x0400 || (code >= 0x0500 && code <= 0x0506) || c == 3 ||
         c == 22 || c == 24 || clipboard;
}

void utc_ShowFieldMessage(utc_Edit& field, Window* statusBar, const String& message) {
  if (!field.IsVisible() || !field.IsEnabled()) return;
  if (!field.HasFocus()) field.GrabFocus();
  if (Application* app = ui_GetApplication()) app->Beep();
  if (statusBar) {
    statusBar->SetText(message);
  } else {
    ErrorBox box(field.GetParent(), 16, message);
    (void)box.Execute();
  }
  field.SetSelection(Selection(0, 0x7FFF));
}

utc_NumericField::utc_NumericField(Window* parent, std::uint16_t style)
    : utc_Edit(parent, style), m_min(-DBL_MAX), m_max(DBL_MAX) {
  Trace("utc_NumericField::utc_NumericField(1) Entry");
  Init();
  Trace("utc_NumericField::utc_NumericField(1) Exit");
}

utc_NumericField::utc_NumericField(Window* parent, const ResId& id)
    : utc_Edit(parent, id), m_min(-DBL_MAX), m_max(DBL_MAX) {
  Trace("utc_NumericField::utc_NumericField(2) Entry");
  Init();
  Trace("utc_NumericField::utc_NumericField(2) Exit");
}

utc_NumericField::~utc_NumericField() = default;

void utc_NumericField::Init() {
  Trace("utc_NumericField::Init Entry");
  m_autoLength = GetMaxTextLen() > AUTO_LENGTH_CAP;
  Control& control = *this;
  m_getFocusHdl = control.SetGetFocusHdl(tl_MakeLink<&utc_NumericField::GetFocusHandler>(this));
  m_loseFocusHdl = control.SetLoseFocusHdl(tl_MakeLink<&utc_NumericField::LoseFocusHandler>(this));
  String block;
  GetRemoveHelpAttributes(this, block);
  String attributes;
  if (!block.IsEmpty()) GetAttributesForControl("NUMFIELD", block, attributes);
  if (!attributes.IsEmpty()) {
    double value = 0;
    if (ReadKeyword(attributes, "$NUMDIG=", &value)) m_decimals = static_cast<std::uint16_t>(value);
    if (ReadKeyword(attributes, "$MIN=", &value)) m_min = value;
    if (ReadKeyword(attributes, "$MAX=", &value)) m_max = value;
    m_thousands = attributes.Search("$1000SEP") != STRING_NOTFOUND;
    m_leadZero = attributes.Search("$LEADZERO") != STRING_NOTFOUND;
    if (attributes.Search("$RIGHT") != STRING_NOTFOUND) SetRightAlign(true);
  }
  SetMin(m_min);
  Trace("utc_NumericField::Init Exit");
}

bool utc_NumericField::UsesThousands() const { return m_thousands && utc_FieldLocale().IsNumThousandSep(); }

String utc_NumericField::FormatValue(double value, bool showThousands) const {
  if (m_leadZero) {
    const std::uint16_t width = GetMaxTextLen() == EDIT_NOLIMIT ? 0 : GetMaxTextLen();
    return utc_String(value, static_cast<std::int8_t>(m_decimals), cv2_pInternational, false, width);
  }
  return utc_String(value, static_cast<std::int8_t>(m_decimals), cv2_pInternational, showThousands && UsesThousands(), 0);
}

double utc_NumericField::GetValue(bool noReformat) {
  double value = 0;
  m_valid = ut_ParseNumber(GetText(), utc_FieldLocale(), m_decimals, &value);
  if (m_valid && !noReformat) SetValue(value);
  return value;
}

void utc_NumericField::SetValue(double value) { utc_Edit::SetText(FormatValue(value, !HasFocus())); }

double utc_NumericField::SetMin(double value) {
  const double old = m_min;
  m_min = value;
  if (m_autoLength) {
    const double largest = std::max(std::fabs(value), std::fabs(m_max));
    std::int32_t digits = largest >= 1 ? static_cast<std::int32_t>(std::trunc(std::log10(largest))) + 1 : 1;
    if (m_min < 0 || m_max < 0) ++digits;
    if (m_decimals != 0) digits += m_decimals + 1;
    const std::int32_t cap = std::min<std::int32_t>(AUTO_LENGTH_CAP, GetMaxTextLen());
    SetMaxTextLen(static_cast<std::uint16_t>(std::min(digits, cap)));
  }
  Reformat();
  return old;
}

double utc_NumericField::SetMax(double value) {
  const double old = m_max;
  m_max = value;
  SetMin(m_min);
  return old;
}

std::uint16_t utc_NumericField::SetDecimals(std::uint16_t decimals) {
  const std::uint16_t old = m_decimals;
  m_decimals = decimals;
  double value = 0;
  m_valid = ut_ParseNumber(GetText(), utc_FieldLocale(), m_decimals, &value);
  SetValue(value);
  SetMin(m_min);
  return old;
}

bool utc_NumericField::SetLeadZero(bool on) {
  const bool old = m_leadZero;
  m_leadZero = on;
  m_thousands = false;
  Reformat();
  return old;
}

bool utc_NumericField::Set1000Sep(bool on) {
  const bool old = m_thousands;
  m_thousands = on;
  m_leadZero = false;
  Reformat();
  return old;
}

void utc_NumericField::Reformat() {
  double value = 0;
  m_valid = ut_ParseNumber(GetText(), utc_FieldLocale(), m_decimals, &value) && m_min <= value && value <= m_max;
  if (m_valid) SetValue(value);
}

std::int32_t utc_NumericField::GetFocusHandler(void* arg) {
  const char sep = utc_FieldLocale().GetNumThousandSep();
  String text = GetText();
  if (UsesThousands() && text.Search(sep) != STRING_NOTFOUND) {
    text.EraseAllChars(sep);
    utc_Edit::SetText(text);
  }
  SetSelection(Selection(0, 0x7FFF));
  return m_getFocusHdl.Call(arg);
}

std::int32_t utc_NumericField::LoseFocusHandler(void* arg) {
  if (UsesThousands() || m_leadZero) Reformat();
  return m_loseFocusHdl.Call(arg);
}

void utc_NumericField::KeyInput(const KeyEvent& event) {
  const char c = event.GetCharCode();
  const bool passes = utc_IsFieldKey(event) || c == '+' || c == '-' ||
                      (c != 0 && c == utc_FieldLocale().GetNumDecimalSep() && !m_leadZero && m_decimals != 0);
  if (passes) {
    utc_Edit::KeyInput(event);
  } else if (Application* app = ui_GetApplication()) {
    app->Beep();
  }
}

void utc_NumericField::ShowRangeError(Window* statusBar) {
  if (m_busy) return;
  m_busy = true;
  utc_String message;
  message.PrintfRes(LIST_ERRORS, ITEM_RANGE, FormatValue(m_min, true).GetStr(), FormatValue(m_max, true).GetStr());
  utc_ShowFieldMessage(*this, statusBar, message);
  m_busy = false;
}

utc_NumEuroField::utc_NumEuroField(Window* parent, std::uint16_t style) : utc_NumericField(parent, style) {
  Trace("utc_NumEuroField(1) Entry");
  Init();
  Trace("utc_NumEuroField(1) Exit");
}

utc_NumEuroField::utc_NumEuroField(Window* parent, const ResId& id) : utc_NumericField(parent, id) {
  Trace("utc_NumEuroField(2) Entry");
  Init();
  Trace("utc_NumEuroField(2) Exit");
}

void utc_NumEuroField::Init() {
  Trace("utc_NumEuroField::Init Entry");
  m_euro = false;
  m_localDecimals = GetDecimals();
  m_localMin = GetMin();
  m_localMax = GetMax();
  Trace("utc_NumEuroField::Init Exit");
}

bool utc_NumEuroField::IsEuroCountry() const {
  // The program's country is the customer database's, set at start-up.
  return std::strcmp(cv2_szKdbCountry, "I  ") == 0 || std::strcmp(cv2_szKdbCountry, "H  ") == 0;
}

double utc_NumEuroField::TruncateToDecimals(double value) const {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  String text(buffer);
  const xub_StrLen dot = text.Search('.');
  if (dot != STRING_NOTFOUND) text.Cut(static_cast<xub_StrLen>(dot + 1 + GetDecimals()));
  return std::strtod(text.GetStr(), nullptr);
}

double utc_NumEuroField::ToEuro(double value) const { return TruncateToDecimals(value / 1000); }

double utc_NumEuroField::ShownLimit(double value, int mode, double* localLimit) const {
  if (!IsEuroCountry()) return value;
  if (mode == 0) {
    *localLimit = value;
    return m_euro ? ToEuro(value) : value;
  }
  return mode == 1 ? ToEuro(value) : value;
}

double utc_NumEuroField::ChangeMin(double value, int mode) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_NumEuroField::ChangeMin Entry %f", value);
  const double old = SetMin(ShownLimit(value, mode, &m_localMin));
  Trace("utc_NumEuroField::ChangeMin Exit");
  return old;
}

double utc_NumEuroField::ChangeMax(double value, int mode) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_NumEuroField::ChangeMax Entry %f", value);
  const double old = SetMax(ShownLimit(value, mode, &m_localMax));
  Trace("utc_NumEuroField::ChangeMax Exit");
  return old;
}

void utc_NumEuroField::SetEuroFormat() {
  Trace("utc_NumEuroField::SetEuroFormat Entry");
  if (!m_euro && IsEuroCountry()) {
    m_valid = false;
    SetDecimals(static_cast<std::uint16_t>(m_localDecimals + 2));
    ChangeMax(m_localMax, 1);
    ChangeMin(m_localMin, 1);
    Reformat();
    m_euro = true;
  }
  Trace("utc_NumEuroField::SetEuroFormat Exit");
}

void utc_NumEuroField::SetLocalFormat() {
  Trace("utc_NumEuroField::SetLocalFormat Entry");
  if (m_euro && IsEuroCountry()) {
    m_valid = false;
    SetDecimals(m_localDecimals);
    SetMax(m_localMax);
    SetMin(m_localMin);
    Reformat();
    m_euro = false;
  }
  Trace("utc_NumEuroField::SetLocalFormat Exit");
}

void utc_NumEuroField::SetCurrencyFormat(int mode) {
  if (mode == 1) SetEuroFormat();
  else if (mode == 2) SetLocalFormat();
}
