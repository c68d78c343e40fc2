#include "print/c_kx_listlabel.h"

#include "base/ut_error.h"
#include "casestore/kxg_users.h"

c_KX_ListLabel::c_KX_ListLabel(Window* parent, std::int32_t projectType)
    : c_ListLabel(parent, projectType, Kxg_GetApplication()),
      m_sEmpty(""),
      m_sNullDate("2305813") {}

c_KX_ListLabel::~c_KX_ListLabel() = default;

bool c_KX_ListLabel::StartPrint(enPrintTarget, const String&, const String&, std::uint32_t&, std::int32_t&,
                                std::int16_t, std::int32_t&, Printer*, bool, const String&) {
  static bool reported = false;
  (void)ut_NotWired("c_KX_ListLabel::StartPrint (print to a target)", &reported);
  return false;
}

bool c_KX_ListLabel::StartPrintSelected(bool&, const String&, const String&, std::uint32_t&, std::int32_t&,
                                        std::int16_t, std::int32_t&, Printer*) {
  static bool reported = false;
  (void)ut_NotWired("c_KX_ListLabel::StartPrintSelected (print on the selected printer)", &reported);
  return false;
}

void c_KX_ListLabel::SetJobString(String text) { SetVersionSuffix(text); }

bool c_KX_ListLabel::DefineTextOrNull(std::uint16_t list, std::uint16_t item, const String& value,
                                      std::int16_t nullFlag) {
  return DefineVarField(list, item, nullFlag ? m_sEmpty : value, 0);
}

bool c_KX_ListLabel::DefineTextWithFlag(std::uint16_t list, std::uint16_t item, const String& value,
                                        std::uint8_t deleteFlag) {
  return DefineVarField(list, item, value, deleteFlag);
}

bool c_KX_ListLabel::DefineIntOrNull(std::uint16_t list, std::uint16_t item, int value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineLongOrNull(std::uint16_t list, std::uint16_t item, long value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDoubleOrNull(std::uint16_t list, std::uint16_t item, double value,
                                        std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineBoolOrNull(std::uint16_t list, std::uint16_t item, bool value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDateOrNull(std::uint16_t list, std::uint16_t item, const Date& value,
                                      std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineTimeOrNull(std::uint16_t list, std::uint16_t item, const Time& value,
                                      std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineTimeStampOrNull(std::uint16_t list, std::uint16_t item, const DateTime& value,
                                           std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDateTimeOrNull(std::uint16_t list, std::uint16_t item, const t_DateTime& value,
                                          std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::CallWithChars(std::uint16_t list, std::uint16_t item, const char* text,
                                   std::int16_t nullFlag) {
  return DefineTextOrNull(list, item, String(text), nullFlag);
}

void c_KX_ListLabel::DefineTextMany(const String& text, std::uint16_t list,
                                    std::initializer_list<std::uint16_t> items) {
  for (const std::uint16_t item : items) {
    if (item == 0) break;
    (void)DefineTextOrNull(list, item, text, 0);
  }
}
