#include "casestore/c_numfield.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "base/c_international.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"

namespace {

void StatusText(const String& text) {
  if (Window* status = Kxg_GetHptTitelFenster()) status->SetText(text);
}

void ErrorSound() {
  if (Application* app = ui_GetApplication()) app->Beep();
}

std::string WholeText(std::int32_t value) { return std::to_string(value); }

// The decimal separator of the program's locale (the toolkit's default
// settings before the locale exists).
char DecimalSep() {
  return cv2_pInternational ? cv2_pInternational->Settings().GetNumDecimalSep() : International().GetNumDecimalSep();
}

}  // namespace

bool Kxg_IstFeldTaste(const KeyEvent& event) {
  const std::uint16_t code = event.GetKeyCode().GetCode();
  const char c = event.GetCharCode();
  if (code >= KEY_0 && code <= KEY_0 + 9 && c >= '0' && c <= '9') return true;
  if (code >= KEY_DOWN && code <= KEY_PAGEDOWN) return true;
  switch (code) {
    case KEY_RETURN: case KEY_ESCAPE: case KEY_TAB: case KEY_BACKSPACE: case KEY_INSERT: case KEY_DELETE: return true;
    default: break;
  }
  return c >= '0' && c <= '9';
}

// ---- the whole-number filter ----------------------------------------------------------------

void Kxg_ZahlFilter::Refuse(std::uint16_t item) {
  ErrorSound();
  StatusText(String(res_String(4401, item)));
  bErrorShown = true;
}

bool Kxg_ZahlFilter::Before(Edit& field, const KeyEvent& event) {
  const char c = event.GetCharCode();
  if (bPositive && c == cSign) {
    Refuse(19);
    return false;
  }
  bool pass = Kxg_IstFeldTaste(event);
  if (!pass && c == cSign) {
    const Selection sel = field.GetSelection();
    const bool nothingSelected = sel.min == sel.max;
    pass = (!bSignTyped && nothingSelected && sel.min == 0) || (!nothingSelected && std::min(sel.min, sel.max) == 0);
  }
  if (!pass) {
    Refuse(c == cSign ? 28 : 27);
    return false;
  }
  if (bErrorShown) {
    Kxg_ZeigeTitel(&field);
    bErrorShown = false;
  }
  if (c == cSign) bSignTyped = true;
  return true;
}

void Kxg_ZahlFilter::After(Edit& field, const KeyEvent& event) {
  const std::uint16_t code = event.GetKeyCode().GetCode();
  if (bSignTyped && event.GetKeyCode().GetModifier() == 0 && (code == KEY_BACKSPACE || code == KEY_DELETE) &&
      field.GetText().GetChar(0) != cSign)
    bSignTyped = false;
}

std::int32_t Kxg_ZahlFilter::Value(const Edit& field) const {
  std::string text = field.GetText().Std();
  text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  if (text.empty() || text == std::string(1, cSign)) return 0;
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// ---- fields -----------------------------------------------------------------------------------------

template <class Base>
void c_ZahlFeld<Base>::KeyInput(const KeyEvent& event) {
  if (!m_filter.Before(*this, event)) return;
  Base::KeyInput(event);
  m_filter.After(*this, event);
}

template <class Base>
void c_ZahlFeld<Base>::SetValue(double value) {
  SetValue(static_cast<std::int32_t>(std::floor(value + 0.5)));
}

template <class Base>
void c_ZahlFeld<Base>::SetValue(std::int32_t value) {
  this->SetText(String(WholeText(value)));
}

template class c_ZahlFeld<utc_Edit>;
template class c_ZahlFeld<SpinField>;

c_RealPosSpinField::c_RealPosSpinField(Window* parent, const ResId& id, bool decimals)
    : SpinField(parent, id), m_bSeparator(!decimals), m_cSeparator(DecimalSep()),
      m_bDecimals(decimals) {}

c_RealPosSpinField::c_RealPosSpinField(Window* parent, std::uint32_t style, bool decimals)
    : SpinField(parent, style), m_bSeparator(!decimals), m_cSeparator(DecimalSep()),
      m_bDecimals(decimals) {}

void c_RealPosSpinField::SetText(const String& text) {
  SpinField::SetText(text);
  if (m_bDecimals) m_bSeparator = text.Std().find(m_cSeparator) != std::string::npos;
}

void c_RealPosSpinField::KeyInput(const KeyEvent& event) {
  const std::string text = GetText().Std();
  if (m_bDecimals) m_bSeparator = text.find(m_cSeparator) != std::string::npos;
  const char c = event.GetCharCode();
  bool pass = Kxg_IstFeldTaste(event);
  if (!pass && c == m_cSeparator && c != 0) {
    const Selection sel = GetSelection();
    const auto lo = static_cast<std::size_t>(std::max(0, std::min(sel.min, sel.max)));
    const auto hi = static_cast<std::size_t>(std::max(0, std::max(sel.min, sel.max)));
    const std::string selected = lo < text.size() ? text.substr(lo, hi - lo) : std::string();
    pass = !m_bSeparator || selected.find(m_cSeparator) != std::string::npos;
  }
  if (!pass) {
    ErrorSound();
    StatusText(String(res_String(4401, !m_bDecimals ? 27 : c == m_cSeparator ? 41 : 40)));
    m_bErrorShown = true;
    return;
  }
  if (m_bErrorShown) {
    Kxg_ZeigeTitel(this);
    m_bErrorShown = false;
  }
  if (c == m_cSeparator) m_bSeparator = true;
  SpinField::KeyInput(event);
}

void c_EDITUPPER::Modify() {
  const Selection sel = GetSelection();
  utc_String text(GetText());
  text.ToUpper();
  if (text.Std() != GetText().Std()) {
    SetText(text);
    SetSelection(sel);
  }
  Edit::Modify();
}

// ---- c_SpinFieldHdl -----------------------------------------------------------------------------------

c_SpinFieldHdl::c_SpinFieldHdl(Window* parent, const ResId& id, bool errorPending)
    : ModalDialog(parent, id), m_bErrorPending(errorPending) {}

c_SpinFieldHdl::c_SpinFieldHdl(Window* parent) : ModalDialog(parent), m_bErrorPending(false) {}

c_SpinFieldHdl::~c_SpinFieldHdl() {
  while (m_spins.Count() > 0) {
    auto* spin = static_cast<t_Spin*>(m_spins.Remove(0u));
    ut_RemoveNewBlock(spin);
    delete spin;
  }
}

c_SpinFieldHdl::t_Spin* c_SpinFieldHdl::FindSpinField(std::uint16_t id) const {
  for (std::uint32_t i = 0; i < m_spins.Count(); ++i) {
    auto* spin = static_cast<t_Spin*>(m_spins.GetObject(i));
    if (spin->nId == id) return spin;
  }
  return nullptr;
}

c_SpinFieldHdl::t_Spin* c_SpinFieldHdl::RecordOf(Window* control) const {
  const utc_CtrlHook* entry = control ? m_controls.FindEntryByWindow(control) : nullptr;
  return entry ? FindSpinField(static_cast<std::uint16_t>(entry->id)) : nullptr;
}

RC c_SpinFieldHdl::AddSpinField(std::uint16_t id, std::int32_t step, std::int32_t a, std::int32_t b, std::int32_t value) {
  auto* spin = ut_OutOfMemory ? nullptr : new (std::nothrow) t_Spin{id, 1, 0, 0};
  if (!spin) return RC_NOMEM;
  ut_AddNewBlock(spin, __FILE__, __LINE__);
  m_spins.Insert(spin);
  SetSpinLimits(id, step, a, b);
  const RC rc = SetSpinValue(id, value);
  if (auto* field = dynamic_cast<SpinField*>(m_controls.FindControl(id))) {
    field->SetUpHdl(tl_MakeLink<&c_SpinFieldHdl::UpHdl>(this));
    field->SetDownHdl(tl_MakeLink<&c_SpinFieldHdl::DownHdl>(this));
    field->SetFirstHdl(tl_MakeLink<&c_SpinFieldHdl::FirstHdl>(this));
    field->SetLastHdl(tl_MakeLink<&c_SpinFieldHdl::LastHdl>(this));
    field->SetModifyHdl(tl_MakeLink<&c_SpinFieldHdl::ModifyHdl>(this));
  }
  return rc;
}

void c_SpinFieldHdl::SetSpinLimits(std::uint16_t id, std::int32_t step, std::int32_t a, std::int32_t b) {
  t_Spin* spin = FindSpinField(id);
  if (!spin) return;
  spin->lMin = std::min(a, b);
  spin->lMax = std::max(a, b);
  spin->lStep = step > 0 ? step : 1;
  (void)SetSpinValue(id, GetSpinValue(id));
}

RC c_SpinFieldHdl::SetSpinValue(std::uint16_t id, std::int32_t value) {
  const t_Spin* spin = FindSpinField(id);
  if (!spin) return RC_PARAM;
  value = std::clamp(value, spin->lMin, spin->lMax);
  if (Window* control = m_controls.FindControl(id)) control->SetText(String(WholeText(value)));
  return RC_OK;
}

std::int32_t c_SpinFieldHdl::GetSpinValue(std::uint16_t id) const {
  const Window* control = m_controls.FindControl(id);
  return control ? static_cast<std::int32_t>(std::strtol(control->GetText().GetStr(), nullptr, 10)) : 0;
}

void c_SpinFieldHdl::Error(Window* control, const String& text) {
  m_bErrorPending = true;
  control->GrabFocus();
  if (Application* app = ui_GetApplication()) app->Beep();
  StatusText(text);
}

bool c_SpinFieldHdl::CheckNumber(Window* control) {
  if (!control) return false;
  const std::string text = control->GetText().Std();
  const std::string back = WholeText(static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)));
  if (!text.empty() && ut_StrCompareIntl(String(text), String(back)) == 0) {
    m_bErrorPending = false;
    return true;
  }
  Error(control, String(res_String(4401, 10)));
  return false;
}

bool c_SpinFieldHdl::CheckSpinField(std::uint16_t id) {
  const t_Spin* spin = FindSpinField(id);
  Window* control = m_controls.FindControl(id);
  if (!spin || !control) return false;
  if (!CheckNumber(control)) return false;
  const std::int32_t value = GetSpinValue(id);
  if (value < spin->lMin || value > spin->lMax) {
    utc_String text;
    text.PrintfRes(4401, 11, static_cast<long>(spin->lMin), static_cast<long>(spin->lMax));
    Error(control, text);
    return false;
  }
  m_bErrorPending = false;
  return true;
}

std::int32_t c_SpinFieldHdl::UpHdl(SpinField* field) {
  const t_Spin* spin = RecordOf(field);
  if (m_bErrorPending || !spin || !CheckNumber(field)) return 0;
  const std::int64_t next = static_cast<std::int64_t>(GetSpinValue(spin->nId)) + spin->lStep;
  field->SetText(String(WholeText(static_cast<std::int32_t>(std::min<std::int64_t>(next, spin->lMax)))));
  return 0;
}

std::int32_t c_SpinFieldHdl::DownHdl(SpinField* field) {
  const t_Spin* spin = RecordOf(field);
  if (m_bErrorPending || !spin || !CheckNumber(field)) return 0;
  const std::int64_t next = static_cast<std::int64_t>(GetSpinValue(spin->nId)) - spin->lStep;
  field->SetText(String(WholeText(static_cast<std::int32_t>(std::max<std::int64_t>(next, spin->lMin)))));
  return 0;
}

std::int32_t c_SpinFieldHdl::FirstHdl(SpinField* field) {
  const t_Spin* spin = RecordOf(field);
  if (m_bErrorPending || !spin) return 0;
  field->SetText(String(WholeText(spin->lMin)));
  m_bErrorPending = false;
  return 0;
}

std::int32_t c_SpinFieldHdl::LastHdl(SpinField* field) {
  const t_Spin* spin = RecordOf(field);
  if (m_bErrorPending || !spin) return 0;
  field->SetText(String(WholeText(spin->lMax)));
  m_bErrorPending = false;
  return 0;
}

std::int32_t c_SpinFieldHdl::ModifyHdl(Edit* field) {
  if (!field || !field->IsModified()) return 0;
  field->ClearModifyFlag();
  const std::string text = field->GetText().Std();
  if (!text.empty() && text != "-") (void)CheckNumber(field);
  return 0;
}
