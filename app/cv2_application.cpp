#include "app/cv2_application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/cv2_help.h"
#include "toolkit/sb_help.h"
#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "base/in_locale.h"
#include "base/in_station.h"
#include "base/sb_scramble.h"
#include "base/sb_sema.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_init.h"
#include "base/ut_trace.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_quote.h"
#include "users/sb_basedb.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_window.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkffb_password.h"
#include "tables/kvrrkvdp.h"
#include "tables/kvrrkvkd.h"
#include "tables/kvrrkvkp.h"
#include "tables/kvrrkvpl.h"
#include "toolkit/in_osinfo.h"
#include "toolkit/in_progress.h"
#include "users/bv_logon.h"
#include "users/cv2_user.h"

namespace {

// The keys of the stored dealer passwords. The installation's own key lives
// in the key file in the program folder, readable by the installation's
// account only; an installation that has none yet gets one now. A key that an
// older installation set in its main INI file still reads the rows written
// under it. A key that cannot be used stops the start-up with a message,
// since no stored password would read.
RC ReadPasswordKey() {
  std::string key;
  if (IN_GetPrivateProfileString(KFFB_KEY_SECTION, KFFB_KEY_ENTRY, key, cv2_sIniFile.GetStr()) > 0 &&
      kvrrkffb_SetOlderPasswordKey(key.c_str()) != RC_OK) {
    IN_ErrorBox(BOX_OK, "[" + std::string(KFFB_KEY_SECTION) + "] " + KFFB_KEY_ENTRY + " in " + cv2_sIniFile.Std() +
                            " ist kein g\xFCltiger Schl\xFCssel.");
    return RC_FAIL;
  }
  std::string file = cv2_sPathExe.Std();
  if (!file.empty() && file.back() != '/') file += '/';
  file += KFFB_KEY_FILE;
  RC rc = kvrrkffb_ReadKeyFile(file.c_str(), &key);
  if (rc == RC_NOROW) {
    rc = kvrrkffb_MakeKeyFile(file.c_str());
    if (rc == RC_OK && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Neuer Kennwortschl\xFCssel in <%s>", file.c_str());
    if (rc == RC_OK) rc = kvrrkffb_ReadKeyFile(file.c_str(), &key);
  }
  if (rc == RC_OK) rc = kvrrkffb_SetPasswordKey(key.c_str());
  if (rc == RC_OK) return RC_OK;
  IN_ErrorBox(BOX_OK, "Die Schl\xFCsseldatei " + file +
                          " ist nicht lesbar, keine Schl\xFCsseldatei oder f\xFCr andere Konten offen.");
  return RC_FAIL;
}

constexpr std::uint16_t kStartTexts = 19405;
constexpr std::uint16_t kLogonTexts = 22410;
constexpr std::uint16_t kLogonTicketItem = 27;

cv2_Application* g_app = nullptr;
int g_forceToolkit = -1;  // -1: decide by the display

// The toolkit's application object: hands its user events to ours.
class cv2_ToolkitApp : public Application {
 public:
  cv2_ToolkitApp(cv2_Application* owner, int argc, char** argv) : Application(argc, argv), m_owner(owner) {}
  void UserEvent(std::uint32_t event, void* data) override { m_owner->UserEvent(event, data); }

 private:
  cv2_Application* m_owner;
};

void Trace(unsigned line, const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, line, "%s", text);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The application name: the application code without trailing blanks.
std::string AppName() { return TrimRight(std::string(ProgInfo.szAnwKurz)); }

void CopyCode(char (&target)[4], const std::string& code) {
  std::string padded = code.substr(0, 3);
  padded.resize(3, ' ');
  std::memcpy(target, padded.c_str(), 4);
}

// Keeps the first failure.
void KeepFirst(RC* kept, RC rc) {
  if (*kept == RC_OK && rc != RC_OK) *kept = rc;
}

// All four database codes start as "D  "; the country entry of TBWIN.INI
// may name others. Then the locale identifiers of both databases and of the
// resources.
void SetCountryAndLocales() {
  for (char* code : {cv2_szKdbCountry, cv2_szKdbLanguage, cv2_szCdbCountry, cv2_szCdbLanguage})
    std::memcpy(code, "D  ", 4);
  IN_ReadCountryCd();
  IN_LcidFromCountry(&cv2_lLcidCdb, cv2_szCdbCountry, cv2_szCdbLanguage);
  IN_LcidFromCountry(&cv2_lLcidKdb, cv2_szKdbCountry, cv2_szKdbLanguage);
  IN_LcidFromCountry(&cv2_lLcidRes, cv2_szResCountry, cv2_szResLanguage);
}

}  // namespace

// The six program-wide pointers to the country and language codes, in the
// order resource, customer, reference (country, language each).
const char* cv2_pszCodes[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// Logic country and branch text.
char cv2_szLogicCountry[4] = "";
char cv2_szBetrieb[16] = "";
// Server type of the installation and the number of user groups.
std::int16_t cv2_nServerType = 0;
std::int16_t cv2_nUserGroups = 0;

void kxg_Progress_Set(IN_ProgressDialog* progress, const String& text, std::int16_t percent) {
  if (progress != nullptr) progress->SetTextAndValue(text, percent);
}

cv2_Application::cv2_Application() { g_app = this; }

cv2_Application::~cv2_Application() {
  ReleaseHelp();
  if (g_app == this) g_app = nullptr;
}

void cv2_Application::ReleaseHelp() {
  if (!m_pHelp) return;
  if (Application* toolkit = ui_GetApplication(); toolkit != nullptr && toolkit->GetHelp() == m_pHelp.get())
    toolkit->SetHelp(nullptr);
  ut_RemoveNewBlock(m_pHelp.get());
  m_pHelp.reset();
}

cv2_Application* cv2_Application::Get() { return g_app; }

void cv2_Application::ForceToolkit(bool on) { g_forceToolkit = on ? 1 : 0; }

bool cv2_Application::WantToolkit(int argc, char** argv) const {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::strcmp(argv[i], "-StopGUI") == 0) return false;
  }
  if (g_forceToolkit >= 0) return g_forceToolkit == 1;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0')
    return std::strcmp(platform, "offscreen") != 0 && std::strcmp(platform, "minimal") != 0;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

void cv2_Application::Progress(std::int16_t percent, std::uint16_t item) {
  kxg_Progress_Set(m_pProgress, String(res_String(kStartTexts, item)), percent);
}

void cv2_Application::DeleteProgress() {
  if (m_pProgress == nullptr) return;
  delete static_cast<IN_ProgressDialog*>(ut_RemoveNewBlock(m_pProgress));
  m_pProgress = nullptr;
}

int cv2_Application::Main(int argc, char** argv) {
  const c_IN_OSInfo osInfo;
  // A fresh trace file; tracing stays off until the settings are read.
  ut_TracePrintf(nullptr, 0, nullptr);
  ut_TraceWord = 0;
  m_argc = argc;
  m_argv = argv;
  m_pProgress = nullptr;
  m_rcExit = RC_OK;
  // Taken before the derived class's PreInit runs.
  const std::string appName = AppName();
  if (WantToolkit(argc, argv)) {
    m_pToolkit = std::make_unique<cv2_ToolkitApp>(this, argc, argv);
    m_pToolkit->SetAppName(String(ProgInfo.szAnwKurz));
  }
  if (const std::optional<int> ended = InitialiseBase(argc, argv)) return *ended;
  Trace(__LINE__, "cv2_Application::Main() Entry");
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "OS-Version Major: %u", osInfo.GetMajorVersion());
    ut_TracePrintf(__FILE__, __LINE__, "OS-Version Minor: %u", osInfo.GetMinorVersion());
  }
  const RC rc = CheckStartAndSetCountry();
  KeepFirst(&m_rcExit, rc);
  if (rc == RC_OK) RunWithDatabases(argc, argv, appName);
  IN_UncountInstance();
  DestroyMainWindow();
  const std::uint16_t exitCode = ExitCode();
  Trace(__LINE__, "cv2_Application::Main() Exit");
  ut_Exit();
  m_pToolkit.reset();
  // A process reports 8 bits: a failure that does not fit stays a failure.
  return exitCode <= 255 ? exitCode : 255;
}

std::optional<int> cv2_Application::InitialiseBase(int argc, char** argv) {
  PreInit();
  if (IN_ShowVersionInfo(argc, argv) == RC_CANCEL) {
    m_pToolkit.reset();
    return 0;
  }
  int initArgc = argc;
  if (!ut_Init(&initArgc, argv)) {
    m_pToolkit.reset();
    return RC_FAIL;
  }
  if (ReadPasswordKey() != RC_OK) {
    ut_Exit();
    m_pToolkit.reset();
    return RC_FAIL;
  }
  return std::nullopt;
}

RC cv2_Application::CheckStartAndSetCountry() {
  RC rc = IN_CheckSingleInstance(1);
  if (rc == RC_OK && !cv2_bAutoUpdate) rc = chkLoginLocked();
  if (rc == RC_OK) rc = IN_GetDbTexts(1);
  // The country codes and locales are set even when a check above failed.
  SetCountryAndLocales();
  if (rc == RC_OK) rc = AfterCountryInit();
  return rc;
}

void cv2_Application::RunWithDatabases(int argc, char** argv, const std::string& appName) {
  if (m_pToolkit && !cv2_bStopGUI) m_pProgress = ut_New(new IN_ProgressDialog(nullptr, false), __FILE__, __LINE__);
  Progress(10, 5);
  Progress(20, 8);
  bool loggedOn = false;
  const RC rc = OpenAndLogOn(&loggedOn);
  KeepFirst(&m_rcExit, rc);
  const bool bodyBegan = rc == RC_OK;
  const bool mainVisible = bodyBegan && RunBody(argc, argv, appName);
  if (loggedOn) PrepareLogoff(bodyBegan);
  Kxg_SetApplication(nullptr);
  if (m_pUser) {
    ut_RemoveNewBlock(m_pUser.get());
    m_pUser.reset();
  }
  Progress(80, 9);
  (void)IN_ExitTB(1, 1);
  if (!mainVisible && !cv2_bStopGUI) DeleteProgress();
  IN_ClearProductLock();
}

RC cv2_Application::OpenAndLogOn(bool* loggedOn) {
  Progress(30, 9);
  RC rc = IN_InitTB(cv2_EmptyLink, m_bDiskStart, m_bCdStart);
  if (rc != RC_OK) {
    IN_ErrorBox(BOX_OK, kStartTexts, 13);
    return rc;
  }
  Progress(40, 10);
  rc = FillProgInfo();
  if (rc != RC_OK) {
    IN_ErrorBox(BOX_OK, kStartTexts, 12);
    IN_ErrorBox(BOX_OK, kStartTexts, 25);
    return rc;
  }
  IN_SetInternalCustomer();
  Progress(50, 11);
  rc = Logon();
  if (rc == RC_OK) {
    *loggedOn = true;
    Kxg_SetApplication(m_pUser.get());
    rc = AfterLogon();
  }
  // Without a user the body does not run: both databases close. Otherwise
  // those that the body does not use close.
  if (rc != RC_OK)
    (void)IN_ExitTB(1, 1);
  else
    (void)IN_ExitTB(!m_bDiskBody, !m_bCdBody);
  return rc;
}

bool cv2_Application::RunBody(int argc, char** argv, const std::string& appName) {
  bool mainVisible = false;
  const RC rc = IN_InitTB(cv2_EmptyLink, m_bDiskBody, m_bCdBody);
  if (rc != RC_OK) {
    IN_ErrorBox(BOX_OK, kStartTexts, 13);
    KeepFirst(&m_rcExit, rc);
  } else {
    Progress(80, 15);
    if (m_pProgress != nullptr) m_pProgress->Center();
    SetUpHelp(appName);
    if (!cv2_bStopGUI) DeleteProgress();
    RunProgram(argc, argv);
    if (Window* w = GetMainWindow()) {
      mainVisible = w->IsVisible();
      w->Hide();
    }
    // The shut-down shows its progress when no main window is left on screen.
    if (!mainVisible && !cv2_bStopGUI && m_pToolkit)
      m_pProgress = ut_New(new IN_ProgressDialog(nullptr, false), __FILE__, __LINE__);
    ReleaseHelp();
  }
  Progress(25, 9);
  (void)IN_ExitTB(!m_bDiskExit, !m_bCdExit);
  return mainVisible;
}

void cv2_Application::SetUpHelp(const std::string& appName) {
  std::string helpFolder = cv2_sPathHelp.Std().empty() ? "../help.w95/" : cv2_sPathHelp.Std();
  if (helpFolder.back() != '/') helpFolder += '/';
  std::error_code ec;
  if (IN_ReadHtmlHelpSwitch() || std::filesystem::is_directory(helpFolder + appName, ec))
    InitHTMLHelp();
  else
    (void)InitHelp();
}

void cv2_Application::PrepareLogoff(bool bodyBegan) {
  const RC rc = IN_InitTB(cv2_EmptyLink, m_bDiskExit, m_bCdExit);
  if (rc != RC_OK) {
    IN_ErrorBox(BOX_OK, kStartTexts, 13);
    KeepFirst(&m_rcExit, rc);
    return;
  }
  Progress(50, 16);
  if (bodyBegan) (void)BeforeLogoff();
}

void cv2_Application::AppEvent(const t_AppEvent& event) {
  if (!ut_Trace(1)) return;
  ut_TracePrintf(__FILE__, __LINE__, "Application::AppEvent App  =<%s>", event.app.GetStr());
  ut_TracePrintf(__FILE__, __LINE__, "Application::AppEvent Id   =<%s>", event.id.GetStr());
  ut_TracePrintf(__FILE__, __LINE__, "Application::AppEvent Event=<%s>", event.event.GetStr());
  ut_TracePrintf(__FILE__, __LINE__, "Application::AppEvent Data =<%s>", event.data.GetStr());
}

void cv2_Application::UserEvent(std::uint32_t event, void* data) { ut_DeliverUserEvent(event, data); }

void cv2_Application::RunProgram(int, char**) {}

void cv2_Application::DestroyMainWindow() {}

std::uint16_t cv2_Application::ExitCode() { return m_rcExit; }

RC cv2_Application::chkLoginLocked() {
  Trace(__LINE__, "cv2_Application::chkLoginLocked() Entry");
  RC rc = RC_OK;
  if (cv2_cKDBType != 30 && cv2_cKDBType != 31 && IN_IsLoginLocked()) {
    const std::string text = res_String(kStartTexts, 1);
    // The message is left for the administrator in the installation's
    // temporary folder, and shown.
    if (FILE* f = std::fopen((cv2_sPathTmp.Std() + "/kvrlock.txt").c_str(), "w")) {
      std::fprintf(f, "%s\n", text.c_str());
      std::fclose(f);
    }
    IN_ErrorBox(BOX_OK, text);
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text.c_str());
    rc = RC_CANCEL;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_Application::chkLoginLocked() Exit Return %d", rc);
  return rc;
}

RC cv2_Application::InitHelp() {
  Trace(__LINE__, "cv2_Application::InitHelp() Entry");
  m_bHtmlHelp = 0;
  ReleaseHelp();
  std::string folder = cv2_sPathHelp.Std();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string file = folder + std::filesystem::path(cv2_sExecName.Std()).stem().string() + ".HLP";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "HFN=<%s>", file.c_str());
  m_pHelp.reset(ut_New(new cv2_HelpFile(String(file)), __FILE__, __LINE__));
  if (m_pToolkit) m_pToolkit->SetHelp(m_pHelp.get());
  return RC_OK;
}

void cv2_Application::InitHTMLHelp() {
  Trace(__LINE__, "cv2_Application::InitHTMLHelp() Entry");
  ReleaseHelp();
  m_bHtmlHelp = 1;
  std::string folder = cv2_sPathHelp.Std();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string path = folder + AppName();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "HFN=<%s>", path.c_str());
  m_pHelp.reset(ut_New(new c_HTMLHelp(String(path)), __FILE__, __LINE__));
  if (m_pToolkit) m_pToolkit->SetHelp(m_pHelp.get());
}

RC cv2_Application::Logon() {
  RC rc = BvlLogonHandedOver(&m_pUser, cv2_nCurrentUser, cv2_lCurrentTicket, cv2_sLogonSecret.Std());
  cv2_sLogonSecret = String();  // proven; not kept longer than needed
  if (rc == RC_TICKET || rc == RC_NOUSER) {
    // The start is refused: the handed-over user is not the one logged on.
    IN_ErrorBox(BOX_OK, kLogonTexts, kLogonTicketItem);
  }
  return rc;
}

RC cv2_Application::FillProgInfo() {
  Trace(__LINE__, "cv2_Application::FillProgInfo() Entry");
  RC rc = RC_OK;
  // The program-wide pointers to the six codes.
  const char* codes[6] = {cv2_szResCountry, cv2_szResLanguage, cv2_szKdbCountry,
                          cv2_szKdbLanguage, cv2_szCdbCountry,  cv2_szCdbLanguage};
  for (int i = 0; i < 6; ++i) cv2_pszCodes[i] = codes[i];
  // Logic country (the customer database's unless TBWIN.INI names one) and
  // branch text.
  std::string value;
  CopyCode(cv2_szLogicCountry, cv2_szCdbCountry);
  if (IN_GetPrivateProfileString("FI", "Logik", value, cv2_sTbwinIni.GetStr()) > 0) CopyCode(cv2_szLogicCountry, value);
  cv2_szBetrieb[0] = '\0';
  value.clear();
  if (IN_GetPrivateProfileString("TBCV2", "Betrieb", value, cv2_sTbwinIni.GetStr()) > 0) {
    std::strncpy(cv2_szBetrieb, value.c_str(), sizeof cv2_szBetrieb - 1);
    cv2_szBetrieb[sizeof cv2_szBetrieb - 1] = '\0';
  }
  const bool diskOpen = cv2_lDbIdDisk >= 0;
  std::int32_t taId = -1;
  bool taOpen = false;
  // The platform index of this operating system and language.
  if (diskOpen) {
    rc = sql_UseDb(cv2_lDbIdDisk);
    if (rc == RC_OK) rc = sql_TaStartLevel(&taId, 1);
    taOpen = rc == RC_OK;
    if (rc == RC_OK) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "DbVersion=%d", gz_GetDbVersionNumber());
      const std::string clause = "WHERE KVPL_KZ_BS = " + sql_Quote(IN_OsName()) + " AND KVPL_LKZ = " +
                                 sql_Quote(cv2_szKdbCountry) + " AND KVPL_SPR = " + sql_Quote(cv2_szKdbLanguage);
      t_KVRRKVPL platform;
      (void)sql_KVRRKVPL_Init(&platform);
      const RC read = sql_KVRRKVPL_CRead(cv2_lDbIdDisk, clause.c_str(), &platform);
      (void)sql_KVRRKVPL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
      if (read == RC_OK) {
        ProgInfo.nPlattform = platform.KVPL_PLATTFORM;
        if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "PlattformIndex=%d", ProgInfo.nPlattform);
      } else {
        IN_ErrorBox(BOX_OK, kStartTexts, 24);
        IN_ErrorBox(BOX_OK, kStartTexts, 21);
        rc = RC_FAIL;
      }
    }
  }
  // The workstation number.
  if (rc == RC_OK && SB_ReadRegStation() != RC_OK) {
    IN_ErrorBox(BOX_OK, kStartTexts, 21);
    rc = RC_FAIL;
  }
  // The installation's master number from its release row.
  if (rc == RC_OK && diskOpen) {
    t_KVRRKVDP release;
    (void)sql_KVRRKVDP_Init(&release);
    release.KVDP_STATION = ProgInfo.nStation;
    release.KVDP_PLATTFORM = ProgInfo.nPlattform;
    if (sql_KVRRKVDP_Read(cv2_lDbIdDisk, &release) != RC_OK) {
      IN_ErrorBox(BOX_OK, kStartTexts, 22);
      rc = RC_FAIL;
    } else if (release.KVDP_KVR_STAMM_ind == -1) {
      IN_ErrorBox(BOX_OK, kStartTexts, 23);
    } else {
      std::string master = TrimRight(std::string(release.KVDP_KVR_STAMM).substr(0, 10));
      std::strncpy(ProgInfo.szStammNr, master.c_str(), sizeof ProgInfo.szStammNr - 1);
      ProgInfo.szStammNr[sizeof ProgInfo.szStammNr - 1] = '\0';
    }
  }
  // The application font stored for this workstation.
  if (rc == RC_OK && diskOpen) {
    utc_ApplParameter parameters(cv2_lDbIdDisk, 0, "CM  ", 1);
    const String station(std::to_string(ProgInfo.nStation));
    Font appFont;
    if (parameters.Read(&appFont, res_String(kStartTexts, 29).c_str(), station.GetStr())) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Appl.Font (%s) read success.", appFont.name.GetStr());
      if (Application* toolkit = ui_GetApplication()) toolkit->SetAppFont(appFont);
    }
  }
  // Installation kind, server type, update index and number of user groups.
  if (rc == RC_OK && diskOpen) {
    t_KVRRKVKD kind;
    (void)sql_KVRRKVKD_Init(&kind);
    std::memcpy(kind.KVKD_ANW_KURZ, "KDB ", 5);
    kind.KVKD_PLATTFORM = ProgInfo.nPlattform;
    kind.KVKD_STATION = ProgInfo.nStation;
    if (sql_KVRRKVKD_Read(cv2_lDbIdDisk, &kind) == RC_OK) {
      cv2_cKDBType = static_cast<std::uint8_t>(kind.KVKD_KZ_INSTALL);
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_cKDBType=%d", cv2_cKDBType);
      if (cv2_cKDBType == 31) {
        std::memcpy(kind.KVKD_ANW_KURZ, "TBX ", 5);
        if (sql_KVRRKVKD_Read(cv2_lDbIdDisk, &kind) == RC_OK) {
          cv2_nServerType = kind.KVKD_KZ_INSTALL;
          if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "ServerType=%d", cv2_nServerType);
        }
      }
    }
    m_cUpdateIndex = 0;
    const std::string master = sql_Quote(ProgInfo.szStammNr);
    char clause[128];
    std::snprintf(clause, sizeof clause, "WHERE KVKP_KVR_STAMM = %s AND KVKP_PLATTFORM = %d", master.c_str(),
                  ProgInfo.nPlattform);
    t_KVRRKVKP update;
    (void)sql_KVRRKVKP_Init(&update);
    if (sql_KVRRKVKP_CRead(cv2_lDbIdDisk, clause, &update) == RC_OK)
      m_cUpdateIndex = static_cast<std::uint8_t>(update.KVKP_KZ_UP_UEB);
    (void)sql_KVRRKVKP_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "UpdateIndex=%d", m_cUpdateIndex);
    cv2_nUserGroups = 0;
    t_KVRRKBKG group;
    (void)sql_KVRRKBKG_Init(&group);
    for (RC read = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, "", &group); read == RC_OK;
         read = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, &group))
      ++cv2_nUserGroups;
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Anzahl Benutzergruppen (Betriebe): %d", cv2_nUserGroups);
    rc = sql_TaCommit(taId, "cv2_Application::FillProgInfo()");
    taOpen = false;
  }
  // A failed step leaves nothing open behind it.
  if (taOpen) (void)sql_TaAbort(taId);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_Application::FillProgInfo() Exit, RC=%d", rc);
  return rc;
}

bool cv2_Application::CheckUserLogin(const char* loginName, std::int16_t inTransaction) {
  return sb_CheckUserLogin(loginName, inTransaction);
}

RC cv2_Application::SwitchUser(const char* loginName, const char* password) {
  const RC rc = sb_SwitchUser(&m_pUser, loginName, password);
  if (rc == RC_OK) Kxg_SetApplication(m_pUser.get());
  return rc;
}

// ---------------------------------------------------------------------------

const char* IN_OsName() {
  static const char* const kNames[] = {"W31", "W95", "WNT", "OS2", "AIX"};
  constexpr int kProgramOs = 1;
  return kNames[kProgramOs];
}

String IN_VersionInfoText() {
  char text[256];
  if (!cv2_sResDll.Std().empty()) {
    std::snprintf(text, sizeof text, "Version:\t\t%1.2f\nBuild:\t\t%d\nOS:\t\t%s\n", ProgInfo.nVersion / 100.0,
                  ProgInfo.nBuild, IN_OsName());
  } else {
    std::snprintf(text, sizeof text, "Land:\t\t%s\nSprache:\t\t%s\nVersion:\t\t%1.2f\nBuild:\t\t%d\nOS:\t\t%s\n",
                  cv2_szResCountry, cv2_szResLanguage, ProgInfo.nVersion / 100.0, ProgInfo.nBuild, IN_OsName());
  }
  return String(text);
}

RC IN_ShowVersionInfo(int argc, char** argv) {
  if (argc <= 1 || argv == nullptr || argv[1] == nullptr) return RC_OK;
  std::string first = argv[1];
  for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (first != "-V" && first != "/V") return RC_OK;
  const std::string caption = "Info about " + std::string(argv[0] != nullptr ? argv[0] : "");
  const String text = IN_VersionInfoText();
  if (ui_HasGui()) {
    MessBox box(nullptr, BOX_OK, String(caption), text);
    (void)box.Execute();
  } else {
    std::printf("%s\n%s", caption.c_str(), text.GetStr());
    std::fflush(stdout);
  }
  return RC_CANCEL;
}

RC IN_CheckSingleInstance(std::uint8_t) {
  if (IN_CountInstance() != RC_OK && ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "IN_CheckSingleInstance: instance not counted");
  return RC_OK;
}

RC IN_GetDbTexts(std::uint8_t) {
  cv2_sDbText3 = String();
  // The hand-over block gives them in clear; only the command line's older
  // form is scrambled.
  if (!cv2_bDbTextsScrambled) return RC_OK;
  for (String* text : {&cv2_sDbText1, &cv2_sDbText2, &cv2_sDbText4}) {
    std::string plain = text->Std();
    sb_Unscramble(plain, 1, 30000);
    *text = String(plain);
  }
  cv2_bDbTextsScrambled = false;
  return RC_OK;
}

void IN_ReadCountryCd() {
  std::string value;
  if (IN_GetPrivateProfileString("CV2_CD", "1", value, cv2_sTbwinIni.GetStr()) == 0 || value.empty()) return;
  if (value.size() > 260) value.resize(260);
  std::string fields[7];
  int n = 0;
  std::size_t from = 0;
  while (n < 7) {
    const std::size_t bar = value.find('|', from);
    fields[n++] = value.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  auto code = [](std::string field) {
    std::string out;
    for (char c : field) {
      if (c != ' ') out += c;
    }
    return out;
  };
  const std::string country = code(fields[4]);
  const std::string language = code(fields[5]);
  CopyCode(cv2_szKdbCountry, country);
  CopyCode(cv2_szCdbCountry, country);
  CopyCode(cv2_szKdbLanguage, language);
  CopyCode(cv2_szCdbLanguage, language);
}

void IN_SetInternalCustomer() {
  if (std::strncmp(ProgInfo.szStammNr, "8000000", 7) == 0) sb_SetInternalCustomer();
}

bool IN_ReadHtmlHelpSwitch() {
  std::string value;
  std::string file = cv2_sPathExe.Std();
  if (!file.empty() && file.back() != '/') file += '/';
  file += "INX.DAT";
  IN_GetPrivateProfileString("Country", "HTMLHELP", value, file.c_str());
  return value == "1";
}

bool IN_IsLoginLocked() {
  std::string value;
  IN_GetPrivateProfileString("TBCV2", "LOCK_LOGIN", value, cv2_sTbwinIni.GetStr());
  return value == "1";
}
