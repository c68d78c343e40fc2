// The date field: an edit for a year (type 1), a month with its year
// (type 2) or a full date (type 3). It takes digits and the locale's date
// separator, reads short input without separators, completes two-digit
// years with a century window (50 to 99: 1900s, 0 to 49: 2000s), keeps an
// optional earliest and latest date ("DATEFIELD" block: $MIN= $MAX= $RIGHT)
// and rewrites the text in the locale's form. Like the numeric field it
// checks passively: IsValid after GetDate or Reformat.
#pragma once

#include <cstdint>

#include "platform/tools/tl_date.h"
#include "toolkit/utc_edit.h"

class International;

constexpr std::int32_t DATETYPE_YEAR = 1;
constexpr std::int32_t DATETYPE_MONTH = 2;
constexpr std::int32_t DATETYPE_DAY = 3;

// The packed value of an absent limit.
constexpr std::uint32_t DATE_NOLIMIT = 31021999;

class utc_DateField : public utc_Edit {
 public:
  utc_DateField(Window* parent, std::uint16_t style, std::int32_t type);
  utc_DateField(Window* parent, const ResId& id, std::int32_t type);
  ~utc_DateField() override;

  // Parses the text (valid takes the result, no range check) and rewrites
  // it when valid; the date means something only then.
  Date GetDate();
  void SetDate(const Date& date);
  Date GetMin() const { return m_min; }
  Date GetMax() const { return m_max; }
  bool IsValid() const { return m_valid; }
  std::int32_t GetType() const { return m_type; }

  // Parses the text; valid when it is a date inside the limits that are
  // valid dates, and then the text is rewritten.
  virtual void Reformat();
  void ShowRangeError(Window* statusBar);
  // Lets through digits, the date separator, cursor and edit keys, Ctrl+C,
  // V and X; drops any other key without a sound.
  void KeyInput(const KeyEvent& event) override;

 private:
  void Init();
  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  String DateText(const Date& date) const;

  bool m_valid = false;
  bool m_busy = false;
  std::int32_t m_type;
  Date m_min{DATE_NOLIMIT};
  Date m_max{DATE_NOLIMIT};
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
};

// Reads text as a date of the type by the locale's order and separator;
// *date is written once the parts were read. Returns whether the text is a
// date.
bool ut_ReformatDate(const String& text, const International& intl, std::int32_t type, Date* date);
