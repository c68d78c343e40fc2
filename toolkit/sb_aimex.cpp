#include "toolkit/sb_aimex.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_trace.h"

namespace {

constexpr const char* kSource = "sb_aimex";
constexpr const char* SECTION = "CV2_AUTO_IMP_EXP";

String Absolute(const String& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path.Std()), ec);
  return ec ? path : String(full.lexically_normal().string());
}

String DefaultPath(const char* folder, const char* file) {
  return Absolute(String((std::filesystem::path(cv2_sPathXfer.Std()) / folder / file).string()));
}

void Trace(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", text);
}

bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

CV2_AIMPOptions::CV2_AIMPOptions() {
  Trace("CV2_AIMPOptions::CV2_AIMPOptions Entry");
  m_iniFile = cv2_sTbwinIni;
  m_impFile = getDefaultImpFile();
  m_expFI = getDefaultExpPathFI();
  m_expUQ = getDefaultExpPathUQ();
  m_expAU = getDefaultExpPathAU();
  InitAIMPOptions();
  (void)LoadAIMPOptions();
  Trace("CV2_AIMPOptions::CV2_AIMPOptions Exit");
}

CV2_AIMPOptions::~CV2_AIMPOptions() = default;

String CV2_AIMPOptions::getDefaultImpFile() { return DefaultPath("Import", "aImport.qef"); }
String CV2_AIMPOptions::getDefaultExpPathFI() { return DefaultPath("Export", "aExpFI.qef"); }
String CV2_AIMPOptions::getDefaultExpPathUQ() { return DefaultPath("Export", "aExpUQ.qef"); }
String CV2_AIMPOptions::getDefaultExpPathAU() { return DefaultPath("Export", "aExpAU.qef"); }

void CV2_AIMPOptions::InitAIMPOptions() {
  if (cv2_cKDBType == 30 || cv2_cKDBType == 31) return;
  m_iniFile = cv2_sIniFile;
  if (LoadAIMPOptions() != 0) {
    m_iniFile = cv2_sTbwinIni;
    (void)LoadAIMPOptions();
    m_iniFile = cv2_sIniFile;
    (void)saveAIMPOptions();
  }
}

std::int16_t CV2_AIMPOptions::LoadAIMPOptions() {
  Trace("CV2_AIMPOptions::LoadAIMPOptions Entry");
  nRC = 0;
  const char* file = m_iniFile.GetStr();
  auto readPath = [&](const char* key, String (*fallback)(), void (CV2_AIMPOptions::*setter)(const String&),
                      const char* label) {
    std::string value = fallback().Std();
    if (IN_GetPrivateProfileString(SECTION, key, value, file) == 0) nRC = 3;
    (this->*setter)(String(value));
    if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::LoadAIMPOptions %s%s", label, value.c_str());
  };
  auto readNumber = [&](const char* key, auto* member, unsigned fallback, bool flag, const char* label) {
    *member = static_cast<std::remove_reference_t<decltype(*member)>>(fallback);
    std::string value = std::to_string(fallback);
    if (IN_GetPrivateProfileString(SECTION, key, value, file) > 0 && IsNumber(value)) {
      const unsigned long n = std::stoul(value.substr(0, 9));
      *member = static_cast<std::remove_reference_t<decltype(*member)>>(flag ? (n & 0xFF) : (n & 0xFFFF));
    }
    if (label && ut_Trace(1))
      ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::LoadAIMPOptions %s%s", label, value.c_str());
  };
  readPath("IMPORT_SOURCE", &getDefaultImpFile, &CV2_AIMPOptions::setImpFile, "Import-File: ");
  readNumber("IMPORT_INTERVAL", &m_impInterval, 1, false, "Intervall: ");
  readNumber("IMPORT_INTERVAL_S", &m_impIntervalS, 0, false, nullptr);
  readNumber("IMPORT_ACTIVE", &m_impActive, 0, true, "Import aktiv: ");
  readNumber("IMPORT_DUPREFACTION", &m_dupRefAction, 0, false, "Aktion bei doppelten Aktenzeichen: ");
  readPath("EXPORT_FI_TARGET", &getDefaultExpPathFI, &CV2_AIMPOptions::setExpPathFI, "Exportfile FI: ");
  readPath("EXPORT_UQ_TARGET", &getDefaultExpPathUQ, &CV2_AIMPOptions::setExpPathUQ, "Exportfile UQ: ");
  readPath("EXPORT_AU_TARGET", &getDefaultExpPathAU, &CV2_AIMPOptions::setExpPathAU, "Exportfile AU: ");
  readNumber("EXPORT_FI_ACTIVE", &m_expActiveFI, 0, true, "Export-FI aktiv: ");
  readNumber("EXPORT_UQ_ACTIVE", &m_expActiveUQ, 0, true, "Export-UQ aktiv: ");
  readNumber("EXPORT_AU_ACTIVE", &m_expActiveAU, 0, true, "Export-AU aktiv: ");
  readNumber("EXPORT_FI_WPROTECT", &m_wprotFI, 1, true, "Export-FI WProt: ");
  readNumber("EXPORT_UQ_WPROTECT", &m_wprotUQ, 1, true, "Export-UQ WProt: ");
  readNumber("EXPORT_AU_WPROTECT", &m_wprotAU, 1, true, "Export-AU WProt: ");
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::LoadAIMPOptions Exit nRC=%d", nRC);
  return nRC;
}

std::int16_t CV2_AIMPOptions::saveAIMPOptions() {
  Trace("CV2_AIMPOptions::saveAIMPOptions Entry");
  nRC = 0;
  if (m_impInterval == 0 && m_impIntervalS == 0) setImpInterval(0, 1);
  const char* file = m_iniFile.GetStr();
  auto write = [&](const char* key, const std::string& value) {
    if (!IN_WritePrivateProfileString(SECTION, key, value.c_str(), file)) nRC = 3;
  };
  write("IMPORT_SOURCE", m_impFile.Std());
  write("IMPORT_INTERVAL", std::to_string(m_impInterval));
  write("IMPORT_INTERVAL_S", std::to_string(m_impIntervalS));
  write("IMPORT_ACTIVE", std::to_string(m_impActive));
  write("IMPORT_DUPREFACTION", std::to_string(m_dupRefAction));
  write("EXPORT_FI_TARGET", m_expFI.Std());
  write("EXPORT_UQ_TARGET", m_expUQ.Std());
  write("EXPORT_AU_TARGET", m_expAU.Std());
  write("EXPORT_FI_ACTIVE", std::to_string(m_expActiveFI));
  write("EXPORT_UQ_ACTIVE", std::to_string(m_expActiveUQ));
  write("EXPORT_AU_ACTIVE", std::to_string(m_expActiveAU));
  write("EXPORT_FI_WPROTECT", std::to_string(m_wprotFI));
  write("EXPORT_UQ_WPROTECT", std::to_string(m_wprotUQ));
  write("EXPORT_AU_WPROTECT", std::to_string(m_wprotAU));
  Trace("CV2_AIMPOptions::saveAIMPOptions Exit");
  return nRC;
}

void CV2_AIMPOptions::setImpInterval(std::uint16_t interval, std::uint16_t intervalS) {
  m_impInterval = interval;
  m_impIntervalS = intervalS;
}

void CV2_AIMPOptions::setImpFile(const String& path) {
  Trace("CV2_AIMPOptions::setImpFile Entry");
  m_impFile = Absolute(path);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::setImpFile Exit, %s", m_impFile.GetStr());
}

void CV2_AIMPOptions::setExpPathFI(const String& path) {
  Trace("CV2_AIMPOptions::setExpPathFI Entry");
  m_expFI = Absolute(path);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::setExpPathFI Exit, %s", m_expFI.GetStr());
}

void CV2_AIMPOptions::setExpPathUQ(const String& path) {
  Trace("CV2_AIMPOptions::setExpPathUQ Entry");
  m_expUQ = Absolute(path);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::setExpPathUQ Exit, %s", m_expUQ.GetStr());
}

void CV2_AIMPOptions::setExpPathAU(const String& path) {
  Trace("CV2_AIMPOptions::setExpPathAU Entry");
  m_expAU = Absolute(path);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "CV2_AIMPOptions::setExpPathAU Exit, %s", m_expAU.GetStr());
}
