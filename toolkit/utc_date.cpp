#include "toolkit/utc_date.h"

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "toolkit/utc_dlg.h"
#include "toolkit/utc_num.h"

namespace {

constexpr const char* kSource = "utc_date";
constexpr std::uint16_t LIST_ERRORS = 19400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Separators for a separator-free text of the long or short form; false for
// an unknown date order.
bool InsertSeparators(String* text, const International& intl, std::int32_t type) {
  const xub_StrLen len = text->Len();
  const xub_StrLen longLen = static_cast<xub_StrLen>(2 * type + 2);
  const xub_StrLen shortLen = static_cast<xub_StrLen>(2 * type);
  if ((len != longLen && len != shortLen) || type == DATETYPE_YEAR) return true;
  const char sep = intl.GetDateSep();
  switch (intl.GetDateFormat()) {
    case DMY:
    case MDY: {
      const xub_StrLen yearPos = static_cast<xub_StrLen>(len - (len == longLen ? 4 : 2));
      text->Insert(sep, yearPos);
      if (type == DATETYPE_DAY) text->Insert(sep, static_cast<xub_StrLen>(yearPos - 2));
      return true;
    }
    case YMD: {
      const xub_StrLen last = static_cast<xub_StrLen>(len - 2);
      text->Insert(sep, last);
      if (type == DATETYPE_DAY) text->Insert(sep, static_cast<xub_StrLen>(last - 2));
      return true;
    }
  }
  return false;
}

}  // namespace

bool ut_ReformatDate(const String& text, const International& intl, std::int32_t type, Date* date) {
  String work = text;
  work.EraseAllChars(' ');
  const char sep = intl.GetDateSep();
  if (work.Search(sep) == STRING_NOTFOUND && !InsertSeparators(&work, intl, type)) {
    ut_ParameterError(kSource, "ut_ReformatDate", __LINE__);
    return false;
  }
  if (intl.GetDateFormat() != DMY && intl.GetDateFormat() != MDY && intl.GetDateFormat() != YMD) {
    ut_ParameterError(kSource, "ut_ReformatDate", __LINE__);
    return false;
  }
  // Up to three parts; what follows the third is not examined.
  String parts[3];
  std::int32_t count = 0;
  xub_StrLen pos = 0;
  while (count < 3) {
    xub_StrLen end = work.Search(sep, pos);
    parts[count] = work.Copy(pos, end == STRING_NOTFOUND ? STRING_LEN : static_cast<xub_StrLen>(end - pos));
    for (xub_StrLen i = 0; i < parts[count].Len(); ++i) {
      if (!IsDigit(parts[count].GetChar(i))) return false;
    }
    ++count;
    if (end == STRING_NOTFOUND) break;
    pos = static_cast<xub_StrLen>(end + 1);
  }
  if (count < type || parts[count - 1].IsEmpty()) return false;

  const String* day = nullptr;
  const String* month = nullptr;
  const String* year = nullptr;
  const DateFormat order = intl.GetDateFormat();
  if (type == DATETYPE_DAY) {
    if (order == DMY) { day = &parts[0]; month = &parts[1]; year = &parts[2]; }
    else if (order == MDY) { month = &parts[0]; day = &parts[1]; year = &parts[2]; }
    else { year = &parts[0]; month = &parts[1]; day = &parts[2]; }
  } else if (type == DATETYPE_MONTH) {
    if (order == YMD) { year = &parts[0]; month = &parts[1]; }
    else if (count == 3) { month = &parts[order == DMY ? 1 : 0]; year = &parts[2]; }
    else { month = &parts[0]; year = &parts[1]; }
  } else {
    year = &parts[count - 1];
  }
  for (const String* part : {day, month, year}) {
    if (part && part->IsEmpty()) return false;
  }
  const auto d = static_cast<std::uint16_t>(day ? day->ToUInt32() % 100 : 1);
  const auto m = static_cast<std::uint16_t>(month ? month->ToUInt32() % 100 : 1);
  auto y = static_cast<std::uint16_t>(year->ToUInt32() % 10000);
  // The century before the calendar check, so that a two-digit year is
  // checked as the year it stands for (29.2.00 is 29 February 2000).
  bool completedTooLate = false;
  if (y < 1900) {
    y = static_cast<std::uint16_t>(y > 49 ? y + 1900 : y + 2000);
    completedTooLate = y >= 2050;
  }
  const Date result(d, m, y);
  *date = result;
  return !completedTooLate && result.IsValid();
}

utc_DateField::utc_DateField(Window* parent, std::uint16_t style, std::int32_t type)
    : utc_Edit(parent, style), m_type(type) {
  Init();
}

utc_DateField::utc_DateField(Window* parent, const ResId& id, std::int32_t type) : utc_Edit(parent, id), m_type(type) {
  Init();
}

utc_DateField::~utc_DateField() = default;

void utc_DateField::Init() {
  Control& control = *this;
  m_loseFocusHdl = control.SetLoseFocusHdl(tl_MakeLink<&utc_DateField::LoseFocusHandler>(this));
  m_getFocusHdl = control.SetGetFocusHdl(tl_MakeLink<&utc_DateField::GetFocusHandler>(this));
  String block;
  GetRemoveHelpAttributes(this, block);
  String attributes;
  if (!block.IsEmpty()) GetAttributesForControl("DATEFIELD", block, attributes);
  if (attributes.IsEmpty()) return;
  const char sep = utc_FieldLocale().GetDateSep();
  auto readLimit = [&](const char* keyword, Date* limit) {
    const xub_StrLen at = attributes.Search(keyword);
    if (at == STRING_NOTFOUND) return;
    xub_StrLen end = static_cast<xub_StrLen>(at + String(keyword).Len());
    const xub_StrLen start = end;
    while (end < attributes.Len() && (IsDigit(attributes.GetChar(end)) || attributes.GetChar(end) == sep)) ++end;
    Date value;
    if (ut_ReformatDate(attributes.Copy(start, static_cast<xub_StrLen>(end - start)), utc_FieldLocale(), m_type, &value))
      *limit = value;
  };
  readLimit("$MIN=", &m_min);
  readLimit("$MAX=", &m_max);
  if (attributes.Search("$RIGHT") != STRING_NOTFOUND) SetRightAlign(true);
}

String utc_DateField::DateText(const Date& date) const {
  return utc_String(date, static_cast<std::uint16_t>(m_type), cv2_pInternational);
}

Date utc_DateField::GetDate() {
  Date date = Date::Today();
  m_valid = ut_ReformatDate(GetText(), utc_FieldLocale(), m_type, &date);
  if (m_valid) SetDate(date);
  return date;
}

void utc_DateField::SetDate(const Date& date) { utc_Edit::SetText(DateText(date)); }

void utc_DateField::Reformat() {
  Date date = Date::Today();
  m_valid = ut_ReformatDate(GetText(), utc_FieldLocale(), m_type, &date) &&
            (!m_min.IsValid() || date.GetDate() >= m_min.GetDate()) &&
            (!m_max.IsValid() || date.GetDate() <= m_max.GetDate());
  if (m_valid) SetDate(date);
}

std::int32_t utc_DateField::GetFocusHandler(void* arg) {
  SetSelection(Selection(0, 0x7FFF));
  return m_getFocusHdl.Call(arg);
}

std::int32_t utc_DateField::LoseFocusHandler(void* arg) {
  (void)GetDate();
  return m_loseFocusHdl.Call(arg);
}

void utc_DateField::KeyInput(const KeyEvent& event) {
  const char c = event.GetCharCode();
  if (utc_IsFieldKey(event) || (c != 0 && c == utc_FieldLocale().GetDateSep())) utc_Edit::KeyInput(event);
}

void utc_DateField::ShowRangeError(Window* statusBar) {
  if (m_busy) return;
  m_busy = true;
  utc_String message;
  const bool hasMin = m_min.IsValid();
  const bool hasMax = m_max.IsValid();
  if (hasMin && hasMax) message.PrintfRes(LIST_ERRORS, 14, DateText(m_min).GetStr(), DateText(m_max).GetStr());
  else if (hasMin) message.PrintfRes(LIST_ERRORS, 15, DateText(m_min).GetStr());
  else if (hasMax) message.PrintfRes(LIST_ERRORS, 16, DateText(m_max).GetStr());
  else message.PrintfRes(LIST_ERRORS, 17);
  utc_ShowFieldMessage(*this, statusBar, message);
  m_busy = false;
}
