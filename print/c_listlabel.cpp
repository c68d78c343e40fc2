#include "print/c_listlabel.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_trace.h"
#include "platform/report/rpt_job.h"
#include "platform/tools/tl_path.h"
#include "platform/ui/ui_box.h"
#include "toolkit/sb_msg.h"

namespace {

constexpr std::uint16_t kTextList = 4977;
constexpr std::uint16_t kLanguageFromInstallation = 0xFFFF;

void Trace(unsigned line, const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, line, "%s", text);
}

// Installation language code to the engine's language.
std::int32_t EngineLanguage(const char* code) {
  static const struct {
    const char* code;
    std::int32_t language;
  } kMap[] = {{"D  ", 0},  {"I  ", 24}, {"F  ", 18}, {"E  ", 37}, {"RUS", 33}, {"H  ", 21},
              {"RO ", 32}, {"GR ", 19}, {"PL ", 30}, {"TR ", 40}, {"CZ ", 11}, {"SK ", 11}};
  for (const auto& m : kMap) {
    if (std::strcmp(code, m.code) == 0) return m.language;
  }
  return 1;
}

// Code page of the installation's country, with its trace text; 0 for none.
std::int32_t CodePage(const char* country, const char** trace) {
  static const struct {
    const char* country;
    std::int32_t page;
    const char* trace;
  } kMap[] = {{"TR ", 1254, "f\xFCr T\xFCrkei: setze Codepage 1254."},
              {"GR ", 1253, "f\xFCr Griechenland: setze Codepage 1253."},
              {"RUS", 1251, "f\xFCr Russland: setze Codepage 1251."},
              {"H  ", 1250, "f\xFCr H/CZ/SK/RO/PL: setze Codepage 1250."},
              {"CZ ", 1250, "f\xFCr H/CZ/SK/RO/PL: setze Codepage 1250."},
              {"SK ", 1250, "f\xFCr H/CZ/SK/RO/PL: setze Codepage 1250."},
              {"RO ", 1250, "f\xFCr H/CZ/SK/RO/PL: setze Codepage 1250."},
              {"PL ", 1250, "f\xFCr H/CZ/SK/RO/PL: setze Codepage 1250."}};
  for (const auto& m : kMap) {
    if (std::strcmp(country, m.country) == 0) {
      *trace = m.trace;
      return m.page;
    }
  }
  return 0;
}

// A country or language code without blanks, filled up to three with '_'.
std::string AliasPart(const char* code) {
  std::string s;
  for (const char* p = code; *p; ++p) {
    if (*p != ' ') s += *p;
  }
  while (s.size() < 3) s += '_';
  return s;
}

// True when section "LL" of the database client's INI file holds "1" for the key.
bool TbwinSwitch(const char* key) {
  std::string value;
  (void)IN_GetPrivateProfileString("LL", key, value, cv2_sTbwinIni.GetStr());
  return value == "1";
}

// Item of string list 4977 for an engine result.
std::uint16_t EngineErrorItem(std::int32_t result) {
  static const struct {
    std::int32_t result;
    std::uint16_t item;
  } kMap[] = {{-1, 19},  {-2, 20},  {-3, 21},  {-4, 22},  {-5, 23},  {-6, 14},   {-10, 15},  {-11, 16},
              {-12, 24}, {-14, 27}, {-15, 28}, {-16, 29}, {-17, 30}, {-18, 31},  {-19, 34},  {-20, 35},
              {-21, 36}, {-22, 11}, {-23, 13}, {-24, 12}, {-25, 37}, {-26, 38},  {-27, 39},  {-28, 17},
              {-29, 15}, {-30, 40}, {-31, 41}, {-32, 42}, {-33, 18}, {-34, 43},  {-35, 44},  {-36, 45},
              {-37, 46}, {-38, 47}, {-39, 48}, {-99, 25}, {-100, 32}, {-101, 2}, {-102, 33}};
  for (const auto& m : kMap) {
    if (m.result == result) return m.item;
  }
  return 8;
}

}  // namespace

c_ListLabel::c_ListLabel(Window* parent, std::int32_t projectType, cv2_USER* user)
    : m_pUser(user), m_pParent(parent), m_nProjectType(projectType) {
  Init();
}

c_ListLabel::c_ListLabel(Window* parent, const String& query, const String& layout, std::int32_t projectType,
                         cv2_USER* user)
    : m_pUser(user), m_pParent(parent), m_sQuery(query), m_sLayout(layout), m_nProjectType(projectType) {
  Trace(__LINE__, "Beginn - c_ListLabel::c_ListLabel - 4 Parameter -FI Konstruktor");
  Init();
}

c_ListLabel::~c_ListLabel() {
  if (m_bJobOpen == 1) JobClose();
  ll_FreeCatalog();
}

void c_ListLabel::Init() {
  Trace(__LINE__, "Beginn - c_ListLabel::Init");
  std::uint16_t language = kLanguageFromInstallation;
  m_nEngineVersion = rpt_GetVersion(m_job, RPT_VERSION_MAJOR);
  m_nEngineSubVersion = rpt_GetVersion(m_job, RPT_VERSION_MINOR);

  // The printer-file setting: the database client's INI file, then the main
  // INI file when it holds another value.
  std::string printerFile;
  if (IN_GetPrivateProfileString("LL", "S2085", printerFile, cv2_sTbwinIni.GetStr()) == 0) printerFile = "1";
  std::string mainValue;
  if (IN_GetPrivateProfileString("LL", "S2085", mainValue, cv2_sIniFile.GetStr()) > 0 && mainValue != printerFile) {
    printerFile = mainValue;
  }
  m_sPrinterFile = String(printerFile);

  m_bRepairNaming = 0;
  if (TbwinSwitch("LL_DEBUG")) rpt_SetDebug(true);
  m_bOldPageController = 0;
  if (TbwinSwitch("LL_OLD_PRINT_CONTROLLER")) {
    m_bOldPageController = 1;
    Trace(__LINE__, "Verwende alte Version des PagePrintControllers");
  }
  if (TbwinSwitch("LL_DESIGNER_GERMAN")) {
    language = 0;
    Trace(__LINE__, "Verwende deutsch als Sprache f\xFCr den Designer");
  }
  if (ut_Trace(1)) {
    rpt_SetDebug(true);
    ut_TracePrintf(__FILE__, __LINE__, "Aktuelle List und Label Version: %d.%d", m_nEngineVersion,
                   m_nEngineSubVersion);
  }

  m_sAliasSection = String(AliasPart(cv2_szKdbCountry) + AliasPart(cv2_szKdbLanguage));
  std::string folder = cv2_sPathExe.Std();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  const std::string aliasFile = folder + "LA" + m_sAliasSection.Std() + ".INI";
  std::error_code ec;
  if (std::filesystem::exists(tl_FsName(aliasFile), ec)) {
    m_sAliasFile = String(aliasFile);
    m_bAliasFilePresent = 1;
  } else {
    m_bAliasFilePresent = 0;
  }

  m_printTarget = 2;
  m_sExportPath = String();
  m_bExport = 0;
  m_bQuietExport = 0;
  ll_CreateCatalog();
  (void)JobOpen(language);
  Trace(__LINE__, "Ende - c_ListLabel::Init");
}

bool c_ListLabel::JobOpen(std::uint16_t code) {
  const std::int32_t language =
      code == kLanguageFromInstallation ? EngineLanguage(cv2_szKdbLanguage) : static_cast<std::int32_t>(code);
  std::int32_t result = rpt_JobOpen(language);
  if (result == RPT_ERR_NOLANGUAGE && language != 1) result = rpt_JobOpen(1);
  if (result == -1) {
    (void)utc_ErrorBox(nullptr, BOX_OK, kTextList, 1).Execute();
  } else if (result < 0) {
    ShowEngineError(&result);
  } else {
    m_job = result;
    SetPreset();
  }
  m_bJobOpen = result >= 0 ? 1 : 0;
  return m_bJobOpen != 0;
}

void c_ListLabel::SetPreset() {
  static const std::int32_t kOptions[][2] = {{0, 1}, {10, 1}, {6, 0x40000000}, {47, 1}, {21, 1}, {4, 4}};
  for (const auto& o : kOptions) (void)rpt_SetOption(m_job, o[0], o[1]);
  (void)rpt_SetOptionString(m_job, 12, "cmll16ex.llx");
  static const std::int32_t kMore[][2] = {{178, 1}, {46, 0}, {102, 1}, {100, 1}, {48, 1}, {99, 1}};
  for (const auto& o : kMore) (void)rpt_SetOption(m_job, o[0], o[1]);
  rpt_SetDialogStyle(9);
  (void)rpt_SetOption(m_job, 79, 0);
  const char* trace = nullptr;
  const std::int32_t codePage = CodePage(cv2_szKdbCountry, &trace);
  if (codePage != 0) {
    Trace(__LINE__, trace);
    (void)rpt_SetOption(m_job, 70, codePage);
  }
  (void)rpt_SetOption(m_job, 131, 1);
}

void c_ListLabel::JobClose() {
  Trace(__LINE__, "Beginn - c_ListLabel::JobClose");
  (void)rpt_JobClose(m_job);
  m_bJobOpen = 0;
  Trace(__LINE__, "Ende - c_ListLabel::JobClose");
}

void c_ListLabel::ShowEngineError(const std::int32_t* result) {
  if (!result || *result == 0) return;
  (void)utc_ErrorBox(nullptr, BOX_OK, kTextList, EngineErrorItem(*result)).Execute();
}

bool c_ListLabel::QueryFlag(std::int32_t /*argument*/) const { return false; }

std::uint32_t c_ListLabel::ProgressPercentage() {
  if (m_nRecordTotal == 0) return 0;
  return static_cast<std::uint32_t>(m_nRecordNumber) * 100u / m_nRecordTotal;
}
