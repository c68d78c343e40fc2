#include "toolkit/sb_help.h"

#include <filesystem>
#include <system_error>

#include "base/utc_string.h"
#include "platform/os/os_shell.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::uint16_t TEXT_LIST = 19401;
constexpr std::uint16_t TEXT_MISSING = 210;

}  // namespace

c_HTMLHelp::c_HTMLHelp(const String& helpFolder) : m_folder(helpFolder) {}

c_HTMLHelp::~c_HTMLHelp() = default;

bool c_HTMLHelp::BuildHelpFile(std::uint32_t helpId) {
  m_lastFile = String();
  std::filesystem::path path(m_folder.Std());
  path /= (helpId == 0 || helpId == 0xFFFFFFFFu) ? std::string("Index") : std::to_string(helpId);
  path.replace_extension("." + m_extension.Std());
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  m_lastFile = (ec ? path : full).lexically_normal().string();
  if (std::filesystem::is_regular_file(m_lastFile.Std(), ec)) return true;
  utc_String text;
  text.PrintfRes(TEXT_LIST, TEXT_MISSING, m_lastFile.GetStr());
  (void)ui_ShowBox(nullptr, BoxKind::Error, BOX_OK, "", text.Std());
  return false;
}

bool c_HTMLHelp::Start(std::uint32_t helpId) {
  if (!BuildHelpFile(helpId)) return false;
  // The viewer's own failure is not reported further (as a shell start's was not).
  (void)os_ShellOpen(m_lastFile.Std());
  return true;
}
