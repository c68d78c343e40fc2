#include "print/c_logdruck.h"

#include "platform/tools/resstr.h"

namespace {

constexpr std::uint16_t kTextList = 4977;
constexpr std::uint16_t kLogQuery = 60;
constexpr std::uint16_t kLineField = 181;
constexpr std::uint16_t kTitleVariable = 182;

}  // namespace

c_LogDruck::c_LogDruck(Window* parent, Printer* /*printer: the print names its printer*/, const String& layout)
    : c_ListLabel(parent, layout, layout, 2, nullptr) {}

bool c_LogDruck::PrintFormular(const String& printerName, const std::vector<String>& lines, const String& layout,
                               const String& title, std::int32_t copies, const char* country, const char* language) {
  m_title = title;
  m_lines = lines;
  m_current = 0;
  bool preview = false;
  std::uint32_t total = static_cast<std::uint32_t>(m_lines.size());
  std::int32_t box = 0;
  return StartPrint(preview, String(res_String(kTextList, kLogQuery)), layout, total, box, 0, copies, printerName,
                    nullptr, country, language, String(), String(), {}, 1, static_cast<std::int16_t>(32767));
}

std::int32_t c_LogDruck::GetVarSet() {
  (void)DefineVarField(kTextList, kTitleVariable, m_title, 0);
  return 0;
}

std::int32_t c_LogDruck::GetFieldSet(const String& /*table: the log has one*/) {
  if (m_current >= m_lines.size()) return 1;
  (void)DefineVarField(kTextList, kLineField, m_lines[m_current++], 0);
  return 0;
}

std::uint16_t c_LogDruck::ProjectHook(String /*projectFile*/) { return 0; }
