#include "app/cv2_kxapp.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/cv2_help.h"
#include "toolkit/sb_help.h"
#include "app/in_resdll.h"
#include "app/kx_consts.h"
#include "app/kx_dealers.h"
#include "mainwindow/kxhpt.h"
#include "base/cv2_globals.h"
#include "base/in_paths.h"
#include "base/in_tracefiles.h"
#include "base/ut_trace.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_keystate.h"
#include "platform/ui/ui_timer.h"
#include "store/sb_parm.h"
#include "users/cv2_user.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kPlacementKeys = 4440;
constexpr std::uint32_t kCheckpointIntervalMs = 30000;
constexpr const char* kWindowGroup = "WINDOW";
constexpr std::int16_t kStateNormal = 1;
constexpr std::int16_t kStateMinimised = 2;
constexpr std::int16_t kStateMaximised = 3;

// Moves what the write-ahead logs of the open databases hold into their files,
// without waiting for a reader.
std::int32_t CheckpointDatabases(void*, void*) { return sqlc_Checkpoint(); }

bool EqualNoCase(const std::string& a, const std::string& b, std::size_t length) {
  if (a.size() < length || b.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string Key(std::uint16_t item) { return res_String(kPlacementKeys, item); }

void RemoveTempFile(const std::string& temp, const char* name) {
  const std::string path = temp + name;
  // The current trace file keeps this run's lines.
  if (ut_GetTraceFile() != nullptr && path == ut_GetTraceFile()) return;
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

cv2_KXApplication::cv2_KXApplication() = default;

cv2_KXApplication::~cv2_KXApplication() { DestroyMainWindow(); }

Window* cv2_KXApplication::GetMainWindow() { return m_pMainWindow; }

void cv2_KXApplication::DestroyMainWindow() {
  if (m_pMainWindow == nullptr) return;
  delete static_cast<KXHPT*>(ut_RemoveNewBlock(m_pMainWindow));
  m_pMainWindow = nullptr;
}

void cv2_KXApplication::PreInit() {
  IN_ChooseResDll(&cv2_sResDll, GetArgc(), GetArgv());
  if (!cv2_sResDll.Std().empty()) {
    std::string error;
    if (!IN_LoadResDll(IN_ResDllFolder(GetArgv()[0]), &error))
      (void)ui_ShowBox(BoxKind::Error, BOX_OK, cv2_sResDll.Std(), error);
  }
  IN_SetResCountry();
  if (Application* toolkit = ui_GetApplication()) toolkit->SetAppName(String(ProgInfo.szAnwKurz));
  m_bDiskStart = m_bDiskBody = m_bDiskExit = 1;
  m_bCdStart = 0;
  m_bCdBody = 1;
  m_bCdExit = 0;
}

void cv2_KXApplication::RunProgram(int, char**) {
  m_pMainWindow = nullptr;
  // Trace files of the last run go; slot 4 starts empty.
  char temp[UT_MAX_PATH + 1] = "";
  if (IN_GetTempDir(temp, sizeof temp, nullptr, nullptr) == RC_OK) {
    for (const char* name : {"KX_MEM.TXT", "KX_PRG.TXT", "KX_EZK.TXT", "KX_BW.TXT", "KX_AV.TXT", "KX_IL.TXT"})
      RemoveTempFile(temp, name);
    const std::string slot4 = std::string(temp) + "KX_TRL4.txt";
    (void)IN_SetTraceFile(4, slot4.c_str());
    RemoveTempFile(temp, "KX_TRL4.txt");
  }
  if (ut_TraceWord != 0) ut_TracePrintf(__FILE__, __LINE__, "Trace ist %sgeschaltet.", "ein");
  // "NVX" opens the valuation dialog directly, with its own help file.
  const bool nvx = IstArgumentVorhanden("NVX", false);
  Kxg_SetSchalterNvx(nvx ? 1 : 0);
  if (nvx) (void)SetHelpFile(String("nvx.hlp"));
  // Without the right to work with the program the body ends here.
  const cv2_USER* user = GetUser();
  if (user == nullptr || user->HasRight(SB_RIGHT_PROGRAM) == 0) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RunProgram: kein Recht %d", SB_RIGHT_PROGRAM);
    m_rcExit = RC_NOUSER;
    return;
  }
  // Branches and dealers.
  auto* dealers = ut_New(new c_kxgFilialenHaendler(), __FILE__, __LINE__);
  if (dealers->Result() != RC_OK) (void)ui_ShowBox(BoxKind::Error, BOX_OK, "", "Error on loading KVRRKBFI or KVRRKVHE");
  // Currencies and the data medium's currency.
  (void)Kxg_LeseAusDb_Waehrungen();
  double converted = 0;
  (void)Kxg_UmrechnenWaehrung(1.0, &converted, 2, 1);
  (void)Kxg_GetCdWaehrung();
  (void)Kxg_GetCdUrsprWaehrung(nullptr);
  // The rights of the logged-on user.
  ut_RechteListe = ut_New(new c_kxgKVRRKBZU_List(), __FILE__, __LINE__);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RunProgram: Rechteliste %u Eintraege", ut_RechteListe->Count());
  // The main window needs the toolkit; a headless run does its work without
  // it.
  ui_ProcessPendingEvents();
  if (HasToolkit()) {
    m_pMainWindow = ut_New(new KXHPT(nullptr), __FILE__, __LINE__);
    ui_ProcessPendingEvents();
  }
  // The main window with its stored placement, start-up actions and the
  // event loop (checkpoints of the customer database run while it idles).
  if (m_pMainWindow != nullptr) {
    (void)LeseIniDaten();
    if (!IstArgumentVorhanden("-StopGUI", false)) {
      m_pMainWindow->Show();
      m_pMainWindow->ToTop();
    }
    m_pMainWindow->StartupActions();
    if (nvx) {
      (void)KXHPT::Dispatcher(m_pMainWindow, KX_ACTION_NVX, 4, 0, 0, nullptr);
    } else {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RunProgram: Ereignisschleife");
      // A save pays only its own commit: the database files catch up with
      // their write-ahead logs between the user's actions (the timer runs on
      // the event loop, so never during a save).
      AutoTimer checkpoints;
      checkpoints.SetTimeout(kCheckpointIntervalMs);
      (void)checkpoints.SetTimeoutHdl(Link(nullptr, &CheckpointDatabases));
      checkpoints.Start();
      (void)ui_GetApplication()->Execute();
      checkpoints.Stop();
      (void)SchreibeIniDaten();
    }
  } else if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "RunProgram: ohne Hauptfenster (kein Bildschirm)");
  }
  // Dealers, rights and warranty data are released.
  delete static_cast<c_kxgFilialenHaendler*>(ut_RemoveNewBlock(dealers));
  delete static_cast<c_kxgKVRRKBZU_List*>(ut_RemoveNewBlock(ut_RechteListe));
  ut_RechteListe = nullptr;
  kx_GarantieCleanup();
}

bool cv2_KXApplication::IstArgumentVorhanden(const char* word, bool prefix) const {
  if (word == nullptr || GetArgv() == nullptr) return false;
  const std::string w = word;
  for (int i = GetArgc() - 1; i >= 0; --i) {
    if (GetArgv()[i] == nullptr) continue;
    const std::string arg = GetArgv()[i];
    if (prefix ? EqualNoCase(arg, w, w.size()) : (arg.size() == w.size() && EqualNoCase(arg, w, w.size())))
      return true;
  }
  return false;
}

const char* cv2_KXApplication::GetArgumentWert(const char* prefix) const {
  if (prefix == nullptr || GetArgv() == nullptr) return nullptr;
  const std::size_t n = std::strlen(prefix);
  for (int i = GetArgc() - 1; i >= 0; --i) {
    const char* arg = GetArgv()[i];
    if (arg != nullptr && EqualNoCase(arg, prefix, n)) return arg + n;
  }
  return nullptr;
}

String cv2_KXApplication::SetHelpFile(const String& file) {
  std::string folder = cv2_sPathHelp.Std();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (IsHTMLHelp()) {
    // HTML help: the pages of a help file live in the folder named after it;
    // switching back always returns to the program's own pages.
    auto* html = dynamic_cast<c_HTMLHelp*>(GetHelp());
    if (html == nullptr) return String();
    const std::string name = file.Std();
    html->SetHelpPath(String(folder + name.substr(0, name.find('.'))));
    return String("UQ");
  }
  auto* help = dynamic_cast<cv2_HelpFile*>(GetHelp());
  if (help == nullptr) return String();
  std::error_code ec;
  const fs::path current = fs::absolute(help->GetHelpFile().Std(), ec);
  help->SetHelpFile(String(fs::absolute(current.parent_path() / file.Std(), ec).string()));
  return String(current.string());
}

RC cv2_KXApplication::LeseIniDaten() {
  utc_ApplParameter parameters(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ", 0);
  m_pos = Point{0, 0};
  m_size = Size{0, 0};
  m_nState = kStateMaximised;
  if (!ui_IsCtrlDown()) {
    (void)parameters.Read(&m_pos, kWindowGroup, Key(44).c_str());
    (void)parameters.Read(&m_size, kWindowGroup, Key(45).c_str());
    std::int32_t state = m_nState;
    if (parameters.Read(&state, kWindowGroup, Key(43).c_str())) m_nState = static_cast<std::int16_t>(state);
  }
  if (Kxg_GetSchalterNvx() != 0) {
    m_nState = kStateNormal;
    m_pos = Point{646, 325};
  }
  if (Application* toolkit = ui_GetApplication()) {
    const Size screen = toolkit->GetScreenSize();
    if (m_size.width > screen.width) {
      m_size.width = 0;
      m_pos.x = screen.width;
      m_nState = kStateNormal;
    }
    if (m_size.height > screen.height) {
      m_size.height = 0;
      m_pos.y = screen.height;
      m_nState = kStateNormal;
    }
  }
  if (m_pMainWindow != nullptr) {
    // Without a stored size the window keeps the size it was built with,
    // so that it is usable when it leaves the maximised state.
    if (m_size.width > 0 && m_size.height > 0) m_pMainWindow->SetPosSizePixel(m_pos, m_size);
    else m_pMainWindow->SetPosPixel(m_pos);
    switch (m_nState) {
      case kStateNormal: m_pMainWindow->Restore(); break;
      case kStateMinimised: m_pMainWindow->Minimize(); break;
      default: m_pMainWindow->Maximize(); break;
    }
  }
  return RC_OK;
}

RC cv2_KXApplication::SchreibeIniDaten() {
  utc_ApplParameter parameters(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ", 0);
  if (m_pMainWindow != nullptr && m_pMainWindow->IsMinimized()) {
    m_nState = kStateMinimised;
  } else if (m_pMainWindow != nullptr && m_pMainWindow->IsMaximized()) {
    m_nState = kStateMaximised;
  } else {
    m_nState = kStateNormal;
    if (m_pMainWindow != nullptr) m_size = m_pMainWindow->GetSizePixel();
  }
  (void)parameters.Write(m_pos, kWindowGroup, Key(44).c_str());
  (void)parameters.Write(m_size, kWindowGroup, Key(45).c_str());
  (void)parameters.Write(static_cast<std::int32_t>(m_nState), kWindowGroup, Key(43).c_str());
  return RC_OK;
}

std::string sb_GetVersionText(std::int16_t kind) {
  char text[32];
  switch (kind) {
    case 1: return "32";
    case 2: std::snprintf(text, sizeof text, "%.2f", ProgInfo.nVersion / 100.0); return text;
    case 3: std::snprintf(text, sizeof text, "%i", ProgInfo.nBuild); return text;
    case 4: return __DATE__;
    case 5: return __TIME__;
    case 6: return "44";
    default: return std::string();
  }
}
