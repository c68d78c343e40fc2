// The application object: the start-up of the program in phases, the
// program body between them and the shut-down; posted calls and application
// events are delivered through it.
//
// Invariants: exactly one object exists. Main runs the whole life of the
// process and returns its exit code: 0 after a clean run, else the result
// code of the step that stopped the start-up. Every step that failed still
// leaves the shut-down of what was opened before it. The current user lives
// from the logon to the shut-down; the help object only around the program
// body; the progress window only while no main window is visible.
//
// The toolkit application (event loop, windows, boxes on screen) exists only
// when the program can show windows: a display is there and "-StopGUI" is
// not given. Without it (headless runs) no window is made, boxes write their
// text to standard error and the program body does its work without a main
// window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class Application;
class Help;
class IN_ProgressDialog;
class Window;
class cv2_USER;

// The record of an application event of the toolkit: four texts.
struct t_AppEvent {
  String app;
  String id;
  String event;
  String data;
};

class cv2_Application {
 public:
  cv2_Application();
  virtual ~cv2_Application();
  cv2_Application(const cv2_Application&) = delete;
  cv2_Application& operator=(const cv2_Application&) = delete;

  // The single application object, or null.
  static cv2_Application* Get();

  // Runs start-up, program body and shut-down; the process's exit code.
  int Main(int argc, char** argv);

  // Toolkit events: an application event is traced only; a user event is
  // the delivery of a posted call (ut_async.h).
  virtual void AppEvent(const t_AppEvent& event);
  virtual void UserEvent(std::uint32_t event, void* data);

  virtual Window* GetMainWindow() = 0;
  // 2 when the logon of the installation is locked (the message is shown),
  // else 0.
  virtual RC chkLoginLocked();
  virtual std::uint8_t IsHTMLHelp() const { return m_bHtmlHelp; }
  virtual void PreInit() = 0;
  virtual RC InitHelp();
  virtual void InitHTMLHelp();
  virtual RC AfterCountryInit() { return RC_OK; }
  virtual RC AfterLogon() { return RC_OK; }
  virtual void RunProgram(int argc, char** argv);
  virtual RC BeforeLogoff() { return RC_OK; }
  virtual void BeforeKernelStop() {}
  // The process's exit code: the result of the step that stopped the
  // start-up or the body, 0 after a clean run.
  virtual std::uint16_t ExitCode();

  // Takes the user handed over by the calling program as the current user,
  // after checking its ticket.
  RC Logon();
  // Program information of the installation into ProgInfo and the globals.
  RC FillProgInfo();
  // For the remote-call routines: whether a user of that login name exists
  // and is logged on; making a user current after checking its password.
  bool CheckUserLogin(const char* loginName, std::int16_t inTransaction);
  RC SwitchUser(const char* loginName, const char* password);

  // The current user, or null before the logon and after the shut-down.
  cv2_USER* GetUser() const { return m_pUser.get(); }
  Help* GetHelp() const { return m_pHelp.get(); }
  int GetArgc() const { return m_argc; }
  char** GetArgv() const { return m_argv; }
  // True when the toolkit application runs (windows can be shown).
  bool HasToolkit() const { return m_pToolkit != nullptr; }
  std::uint8_t GetUpdateIndex() const { return m_cUpdateIndex; }

  // Whether the toolkit is started: by default when a display is there and
  // "-StopGUI" is not given; runs that drive the windows themselves (tests
  // on an offscreen display) force it.
  static void ForceToolkit(bool on);

 protected:
  // Database phases (customer, reference) of start-up, body and shut-down,
  // set by PreInit.
  std::uint8_t m_bDiskStart = 0, m_bCdStart = 0;
  std::uint8_t m_bDiskBody = 0, m_bCdBody = 0;
  std::uint8_t m_bDiskExit = 0, m_bCdExit = 0;
  // The result that ends the run (ExitCode); the body sets it when it stops.
  RC m_rcExit = RC_OK;

  // Sets the progress window's text and bar when there is one.
  void Progress(std::int16_t percent, std::uint16_t item);
  // The argument count and vector that Main keeps (Main sets them first).
  void SetArgs(int argc, char** argv) {
    m_argc = argc;
    m_argv = argv;
  }
  // Deletes the main window after the shut-down (the derived class owns it).
  virtual void DestroyMainWindow();

 private:
  // The phases of Main, in order.
  // PreInit, the version box, the base initialisation and the password key:
  // the exit code when the run ends here, else nothing.
  std::optional<int> InitialiseBase(int argc, char** argv);
  // Instance count, login lock, database texts, country codes and locales,
  // then AfterCountryInit; the first failure.
  RC CheckStartAndSetCountry();
  // Everything between the start-up checks and the instance release: the
  // databases, the logon, the body and the shut-down of what was opened.
  void RunWithDatabases(int argc, char** argv, const std::string& appName);
  // Opens the start-up databases, reads the program information and takes
  // the handed-over user; RC_OK when the body may begin (the databases that
  // it does not use are closed then). loggedOn is set once the user is taken.
  RC OpenAndLogOn(bool* loggedOn);
  // Opens the body's databases, sets up help and runs the program body; true
  // when the main window was still visible at its end.
  bool RunBody(int argc, char** argv, const std::string& appName);
  // HTML help when the switch says so or the application's help folder
  // exists, else the help file.
  void SetUpHelp(const std::string& appName);
  // Opens the shut-down's databases and, after a body, lets the derived
  // class act before the user goes.
  void PrepareLogoff(bool bodyBegan);

  bool WantToolkit(int argc, char** argv) const;
  void DeleteProgress();
  void ReleaseHelp();

  int m_argc = 0;
  char** m_argv = nullptr;
  std::unique_ptr<Help> m_pHelp;
  std::unique_ptr<cv2_USER> m_pUser;
  IN_ProgressDialog* m_pProgress = nullptr;
  std::uint8_t m_cUpdateIndex = 0;
  std::uint8_t m_bHtmlHelp = 0;
  std::unique_ptr<Application> m_pToolkit;
};

// Values the start-up fills: pointers to the six country and language codes
// (resource, customer database, reference database; country and language
// each), the logic country, the branch text, the server type and the number
// of user groups.
extern const char* cv2_pszCodes[6];
extern char cv2_szLogicCountry[4];
extern char cv2_szBetrieb[16];
extern std::int16_t cv2_nServerType;
extern std::int16_t cv2_nUserGroups;

// Sets the progress window's text and bar in one call (null: nothing).
void kxg_Progress_Set(IN_ProgressDialog* progress, const String& text, std::int16_t percent);

// -V or /V as the first argument: the information box (headless: the text
// on standard output); 2 when shown, else 0.
RC IN_ShowVersionInfo(int argc, char** argv);
// The text of that box.
String IN_VersionInfoText();
// Counts this instance among the running programs; 0.
RC IN_CheckSingleInstance(std::uint8_t flag);
// Unscrambles the handed-over database texts in place; 0.
RC IN_GetDbTexts(std::uint8_t flag);
// Country and language of both databases from [CV2_CD] 1 of TBWIN.INI
// (fields 5 and 6 of the "|"-separated value).
void IN_ReadCountryCd();
void IN_SetInternalCustomer();
bool IN_ReadHtmlHelpSwitch();
bool IN_IsLoginLocked();

// The operating-system name of the program's platform code ("W95"), as the
// platform rows of the installation know it.
const char* IN_OsName();
