#include "valuation/kxfzg_bilder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/ut_error.h"
#include "platform/os/os_process.h"

namespace {
Kx_BildImportFn g_import = nullptr;

bool EndsWithJpg(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".jpg";
}
}  // namespace

bool Kx_AzFuerDateiname(const std::string& caseNo) {
  if (caseNo.empty() || caseNo.find("..") != std::string::npos) return false;
  return std::none_of(caseNo.begin(), caseNo.end(), [](unsigned char c) {
    return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f;
  });
}

std::vector<std::string> Kx_BilderDesAz(const std::string& folder, const std::string& caseNo) {
  std::vector<std::string> names;
  if (!Kx_AzFuerDateiname(caseNo)) return names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name.compare(0, caseNo.size(), caseNo) == 0 && EndsWithJpg(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Kx_SetBildImport(Kx_BildImportFn fn) { g_import = fn; }

RC Kx_ImportiereBilder(const std::string& folder, const std::string& caseNo) {
  if (!Kx_AzFuerDateiname(caseNo)) return RC_PARAM;
  if (g_import == nullptr) {
    static bool reported = false;
    return ut_NotWired("KvrViDllImportImage", &reported);
  }
  for (const std::string& name : Kx_BilderDesAz(folder, caseNo)) {
    const std::string path = (std::filesystem::path(folder) / name).string();
    const std::string picture = name.substr(0, name.find('.'));
    const std::uint16_t rc = g_import(path.c_str(), picture.c_str(), "UQ  ", caseNo.c_str());
    if (rc != 0) return static_cast<RC>(rc);
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return RC_OK;
}

RC Kx_StarteKamera(const std::string& program, const std::string& folder, const std::string& caseNo) {
  if (program.empty() || !Kx_AzFuerDateiname(caseNo)) return RC_PARAM;
  OsChild child;
  if (os_StartProcess(program, {folder, caseNo}, std::string(), &child) != 0) return RC_FAIL;
  os_ReleaseProcess(&child);
  return RC_OK;
}
