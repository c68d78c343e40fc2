// Typed column fields: a value of a case row together with its NULL state,
// taken over from a column (value plus 16-bit NULL indicator, as the row
// records hold them) and written back into one.
//
// Indicator 0 means the field has a value, -1 NULL; any other indicator is
// kept as it is and counts as no value. A text field has no indicator of
// its own: an empty text is its NULL state. Reading a column and writing it
// back unchanged leaves column and indicator as they were, except that an
// empty text with indicator 0 and a date of year 0 with indicator 0 come
// back as NULL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sql/sql_types.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_string.h"

class c_DB_Data {
 public:
  explicit c_DB_Data(std::int16_t indicator = -1) : m_nIndicator(indicator) {}
  c_DB_Data(const c_DB_Data&) = default;
  c_DB_Data& operator=(const c_DB_Data&) = default;
  virtual ~c_DB_Data() = default;

  virtual c_DB_Data& SetIndicator(std::int16_t indicator);
  virtual std::int16_t GetIndicator() const { return m_nIndicator; }
  virtual bool HasValue() const { return m_nIndicator == 0; }

 protected:
  std::int16_t m_nIndicator;
};

class c_DB_String {
 public:
  c_DB_String() = default;
  c_DB_String(const char* text, const std::int16_t* indicator) { SetFromDb(text, indicator); }
  virtual ~c_DB_String() = default;
  c_DB_String(const c_DB_String&) = default;
  c_DB_String& operator=(const c_DB_String&) = default;

  // Empties the text, then takes the column's text when its indicator is 0.
  virtual void SetFromDb(const char* text, const std::int16_t* indicator);
  // A null pointer empties the field.
  virtual void Assign(const char* text);
  // The characters, or null when the text is empty.
  virtual const char* GetText() const;
  virtual const String& GetString() const { return m_sText; }
  virtual bool LoadFromDb(const char* text, const std::int16_t* indicator);
  // Indicator -1 for an empty text (buffer untouched); otherwise 0 and the
  // text cut to `length` characters with a terminator at `length`.
  virtual bool StoreToDb(char* column, std::int16_t* indicator, std::size_t length) const;
  bool HasValue() const { return !m_sText.IsEmpty(); }

 private:
  String m_sText;
};

class c_DB_DateTime : public c_DB_Data {
 public:
  c_DB_DateTime() = default;
  c_DB_DateTime(const t_DateTime* value, const std::int16_t* indicator) { SetFromDb(value, indicator); }

  // Indicator 0 and a date whose year is not 0.
  bool HasValue() const override;
  virtual void Set(const DateTime& value);
  virtual void SetFromDb(const t_DateTime* value, const std::int16_t* indicator);
  virtual void Get(DateTime& out) const { out = m_aValue; }
  virtual bool LoadFromDb(const t_DateTime* value, const std::int16_t* indicator);
  // Indicator 0 only with a value that converts into the column's form.
  virtual bool StoreToDb(t_DateTime* value, std::int16_t* indicator) const;

 private:
  DateTime m_aValue;
};

template <class T>
class c_DB_Number : public c_DB_Data {
 public:
  c_DB_Number() = default;
  c_DB_Number(T value, std::int16_t indicator) : c_DB_Data(indicator), m_aValue(value) {}

  virtual void SetValue(T value, std::int16_t indicator) {
    m_aValue = value;
    m_nIndicator = indicator;
  }
  virtual void Set(T value) { SetValue(value, 0); }
  // The value, 0 while the field has none.
  virtual T Get() const { return HasValue() ? m_aValue : T{}; }
  virtual bool LoadFromDb(T value, std::int16_t indicator) {
    SetValue(value, indicator);
    return HasValue();
  }
  // The indicator always; the value only when the field has one. Row
  // records are packed to 4 bytes, so a double column may be misaligned:
  // written by bytes.
  virtual bool StoreToDb(T* value, std::int16_t* indicator) const {
    *indicator = m_nIndicator;
    if (HasValue()) std::memcpy(static_cast<void*>(value), &m_aValue, sizeof(T));
    return true;
  }
  // Two fields without value never differ, whatever they store.
  bool Differs(const c_DB_Number& other) const {
    if (m_nIndicator != other.m_nIndicator) return true;
    return m_nIndicator == 0 && m_aValue != other.m_aValue;
  }
  // The value rounded to `decimals` with the locale's separators; empty
  // without a value.
  void ToText(String& out, std::uint16_t decimals) const;

 private:
  T m_aValue{};
};

extern template class c_DB_Number<double>;
extern template class c_DB_Number<std::int8_t>;
extern template class c_DB_Number<std::int16_t>;
extern template class c_DB_Number<std::int32_t>;
