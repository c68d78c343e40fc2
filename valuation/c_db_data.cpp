#include "valuation/c_db_data.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "base/ut_tools.h"
#include "base/utc_string.h"

c_DB_Data& c_DB_Data::SetIndicator(std::int16_t indicator) {
  m_nIndicator = indicator;
  return *this;
}

void c_DB_String::SetFromDb(const char* text, const std::int16_t* indicator) {
  m_sText = String();
  if (indicator != nullptr && *indicator == 0 && text != nullptr) m_sText = String(text);
}

void c_DB_String::Assign(const char* text) { m_sText = String(text); }

const char* c_DB_String::GetText() const { return m_sText.IsEmpty() ? nullptr : m_sText.GetStr(); }

bool c_DB_String::LoadFromDb(const char* text, const std::int16_t* indicator) {
  SetFromDb(text, indicator);
  return HasValue();
}

bool c_DB_String::StoreToDb(char* column, std::int16_t* indicator, std::size_t length) const {
  *indicator = -1;
  if (!m_sText.IsEmpty()) {
    *indicator = 0;
    const std::size_t n = std::min<std::size_t>(m_sText.Len(), length);
    std::memcpy(column, m_sText.GetStr(), n);
    column[n] = '\0';
    column[length] = '\0';
  }
  return true;
}

bool c_DB_DateTime::HasValue() const { return m_nIndicator == 0 && m_aValue.GetYear() != 0; }

void c_DB_DateTime::Set(const DateTime& value) {
  m_nIndicator = 0;
  m_aValue = value;
}

void c_DB_DateTime::SetFromDb(const t_DateTime* value, const std::int16_t* indicator) {
  const std::int16_t ind = indicator != nullptr ? *indicator : -1;
  if (ind == 0 && value != nullptr) {
    ut_Tb2Sv_DateTime(m_aValue, *value);
  } else {
    m_aValue.SetDate(0);
  }
  m_nIndicator = ind;
}

bool c_DB_DateTime::LoadFromDb(const t_DateTime* value, const std::int16_t* indicator) {
  SetFromDb(value, indicator);
  return HasValue();
}

bool c_DB_DateTime::StoreToDb(t_DateTime* value, std::int16_t* indicator) const {
  *indicator = -1;
  if (!HasValue()) return true;
  // The column keeps its own range (a date column holds no time of day).
  t_DateTime full;
  if (!ut_Sv2Tb_DateTime(m_aValue, full)) return true;
  const std::uint32_t range = value->range != 0 ? value->range : full.range;
  sqlt_DtInit(*value, range);
  for (int unit = DT_MS; unit <= DT_YY; ++unit) sqlt_DtSet(*value, unit, sqlt_DtGet(full, unit));
  *indicator = 0;
  return true;
}

template <class T>
void c_DB_Number<T>::ToText(String& out, std::uint16_t decimals) const {
  if (!HasValue()) {
    out = String();
    return;
  }
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::floor(static_cast<double>(m_aValue) * scale + 0.5) / scale;
  out = utc_String(rounded, static_cast<std::int8_t>(decimals), nullptr, true, 0);
}

template class c_DB_Number<double>;
template class c_DB_Number<std::int8_t>;
template class c_DB_Number<std::int16_t>;
template class c_DB_Number<std::int32_t>;
