#include "base/ut_init.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>

#include "base/c_infoini.h"
#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "base/in_install.h"
#include "base/in_locale.h"
#include "base/in_oshelp.h"
#include "base/in_paths.h"
#include "base/in_tracefiles.h"
#include "base/sb_base.h"
#include "base/sb_scramble.h"
#include "base/ut_error.h"
#include "base/ut_initseams.h"
#include "base/ut_trace.h"
#include "platform/os/os_ini.h"
#include "platform/os/os_registry.h"
#include "platform/os/os_safefile.h"
#include "platform/ui/ui_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kEntryMax = 1023;
constexpr const char* kMainIni = "KVRCV2.INI";

// Reserve blocks, released by the out-of-memory handler or by ut_Exit.
void* g_reserve60 = nullptr;
void* g_reserve40 = nullptr;

bool StartsWith(const std::string& text, const char* word) {
  return text.compare(0, std::strlen(word), word) == 0;
}

bool StartsSwitch(const char* arg) { return arg[0] == '-' || arg[0] == '$'; }

void Trace(const char* text) { ut_TracePrintf(__FILE__, __LINE__, "%s", text); }

void TraceIncomplete(const char* what, bool exitWord) {
  if (!ut_Trace(1)) return;
  ut_TracePrintf(__FILE__, __LINE__, "ut_Init %sDas Parameter ist nicht vollst\xE4ndig.(%s)",
                 exitWord ? "Exit " : "", what);
}

// The reserve blocks are taken before "-m" can switch the memory trace on, so
// they have no record: they are given back with the recording paused, which
// spares the parameter error for a block without a record.
void FreeReserve(void*& block) {
  if (block == nullptr) return;
  const std::int16_t recording = ut_MemTrace;
  ut_MemTrace = 0;
  ut_RemoveMallocBlock(block);
  ut_MemTrace = recording;
  block = nullptr;
}

// Heap exhausted: the first time the 60,000-byte reserve is given back and
// the user is told; the second time the 40,000-byte reserve. The allocation
// is not retried in either case.
void OutOfMemoryHandler() {
  ut_OutOfMemory = 1;
  if (g_reserve60 != nullptr) {
    FreeReserve(g_reserve60);
    IN_ErrorBox(BOX_OK, 19400, 1);
  } else if (g_reserve40 != nullptr) {
    FreeReserve(g_reserve40);
    if (ut_Trace(1)) Trace("ut_Init Ausnahme 4097: kein Speicher mehr");
  }
  throw std::bad_alloc();
}

// A folder path as given, without its trailing separators.
fs::path Folder(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return fs::path(p);
}

std::string Absolute(const fs::path& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return (ec ? path : full).lexically_normal().string();
}

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string ToUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The program file: argument 0 made absolute; a bare name was found on the
// search path, so the running program's own file is taken.
std::string ExecName(const char* arg0) {
  if (arg0 != nullptr && std::strchr(arg0, '/') != nullptr) return Absolute(arg0);
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? Absolute(arg0 != nullptr ? arg0 : "") : self.string();
}

bool ParseTraceWord(const std::string& value, std::int16_t* word) {
  if (value.empty()) return false;
  long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
    if (n > 32767) return false;
  }
  *word = static_cast<std::int16_t>(n);
  return true;
}

// What the first pass found besides the settings it sets directly.
struct Switches {
  bool iniGiven = false;
  std::string iniValue;
  bool secretOnCommandLine = false;  // "-FPU" or "-FPP"
};

// Applies the switch table to one entry.
void ApplySwitch(const std::string& entry, Switches* found) {
  struct Word {
    const char* word;
    bool exact;
  };
  static const Word kWords[] = {
      {"-dr", false},  {"-FU", false},   {"-c", false},      {"-nCTBX", false}, {"-aupd", false},
      {"-DVD", false}, {"-log", false},  {"-D", false},      {"-C", false},     {"-t", true},
      {"-t", false},   {"-m", true},     {"-x", true},       {"-FPU", false},   {"-FPP", false},
      {"-StopGUI", false}, {"-NoPDF", false}, {"-sap", false}, {"-fl", false},  {"-ini", false},
      {"-par", false}, {"-FS", false},
  };
  const Word* match = nullptr;
  for (const Word& w : kWords) {
    if (w.exact ? entry == w.word : StartsWith(entry, w.word)) {
      match = &w;
      break;
    }
  }
  if (match == nullptr) return;
  // The value; blanks in front of it come from the regrouping.
  std::string value = entry.substr(std::strlen(match->word));
  value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
  const std::string w = match->word;
  if (w == "-FU") {
    if (value.empty()) TraceIncomplete("FU", true);
  } else if (w == "-aupd") {
    cv2_bAutoUpdate = true;
  } else if (w == "-DVD") {
    if (value.empty())
      TraceIncomplete("DVD", true);
    else
      cv2_cMediaDrive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  } else if (w == "-log") {
    if (value.empty()) {
      TraceIncomplete("LOG", false);
    } else {
      cv2_sLogPath = WithSlash(value);
      std::error_code ec;
      fs::create_directories(cv2_sLogPath.Std(), ec);
    }
  } else if (w == "-D") {
    cv2_sDiskHost = value;
  } else if (w == "-C") {
    cv2_sCdHost = value;
  } else if (w == "-t") {
    if (match->exact)
      ut_TraceWord = 1;
    else
      ParseTraceWord(value, &ut_TraceWord);
  } else if (w == "-m") {
    ut_MemTrace = 1;
    ut_MemTraceInit();
  } else if (w == "-x") {
    ut_MemTraceVerbose = 1;
  } else if (w == "-FPU") {
    if (value.empty()) TraceIncomplete("FPU", false);
    else cv2_sSwitchFPU = value;
    found->secretOnCommandLine = true;
  } else if (w == "-FPP") {
    if (value.empty()) TraceIncomplete("FPP", false);
    else cv2_sSwitchFPP = value;
    found->secretOnCommandLine = true;
  } else if (w == "-StopGUI") {
    cv2_bStopGUI = true;
  } else if (w == "-NoPDF") {
    cv2_bNoPDF = true;
  } else if (w == "-sap") {
    cv2_bSkipAppLock = 1;
  } else if (w == "-fl") {
    cv2_bForcedLogon = 1;
  } else if (w == "-ini") {
    if (value.empty()) {
      TraceIncomplete("INI", false);
    } else {
      found->iniGiven = true;
      found->iniValue = value;
    }
  } else if (w == "-par") {
    cv2_bParMarker = 1;
  } else if (w == "-FS") {
    cv2_bSysLogOff = 1;
  }
}

// The settings as they stand before switches and INI files.
void ResetSettings() {
  for (String* text : {&cv2_sIniFile, &cv2_sTbwinIni, &cv2_sExecName, &cv2_sPathExe,
                       &cv2_sPathHelp, &cv2_sPathTmp, &cv2_sPathXfer, &cv2_sPathPic,
                       &cv2_sPathScript, &cv2_sPathTransbase, &cv2_sPathDummyRFile, &cv2_sHomeDir,
                       &cv2_sTbKernelName, &cv2_sCdHost, &cv2_sDiskHost, &cv2_sDbText1,
                       &cv2_sDbText2, &cv2_sDbText3, &cv2_sDbText4, &cv2_sLogonUser,
                       &cv2_sSwitchFPU, &cv2_sSwitchFPP, &cv2_sPdfPrinter, &sql_sLastError,
                       &cv2_sLogonSecret}) {
    *text = String();
  }
  cv2_bDbTextsScrambled = false;
  cv2_nCurrentUser = 0;
  cv2_lCurrentTicket = 0;
  cv2_nCurrentUserGroup = 0;
  ut_QuietFlag = 0;
  cv2_bStopGUI = false;
  cv2_bSkipAppLock = 0;
  cv2_bForcedLogon = 0;
  cv2_bParMarker = 0;
  cv2_bSysLogOff = 0;
  cv2_nDbPlatformDisk = 1;
  cv2_nDbPlatformCd = 1;
  cv2_lDbIdDisk = -1;
  cv2_lDbIdCd1 = -1;
  cv2_cKDBType = 0;
  cv2_nKDBValue = 0;
  cv2_nCdDbFiles = 11;
  cv2_lLcidRes = IN_LCID_UNSET;
  cv2_lLcidKdb = IN_LCID_UNSET;
  cv2_lLcidCdb = IN_LCID_UNSET;
  cv2_bTerminalServer = ut_IsTerminalServer();
}

// The main INI file.
void SetMainIni(const Switches& found) {
  if (found.iniGiven) {
    std::string file;
    if (ToUpper(found.iniValue) == kMainIni) {
      file = os_WindowsDir() + "/" + kMainIni;
    } else if (ToUpper(found.iniValue).find(kMainIni) != std::string::npos) {
      file = found.iniValue;
    } else {
      file = WithSlash(found.iniValue) + kMainIni;  // a folder
    }
    cv2_sIniFile = Absolute(file);
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "IniFile per Kommandozeile auf <%s> gesetzt.",
                     cv2_sIniFile.GetStr());
    return;
  }
  const fs::path inProgramFolder = Folder(cv2_sPathExe.Std()) / kMainIni;
  std::error_code ec;
  cv2_sIniFile = fs::exists(inProgramFolder, ec) ? Absolute(inProgramFolder)
                                                 : Absolute(fs::path(os_WindowsDir()) / kMainIni);
}

// The key of the scrambled texts is a setting of the main INI file; without
// one the default stays. A value that is not a key stops the start-up with a
// message, since every handed-over database text would unscramble wrongly.
bool ReadScrambleKey() {
  std::string key;
  if (IN_GetPrivateProfileString(SB_SCRAMBLE_KEY_SECTION, SB_SCRAMBLE_KEY_ENTRY, key,
                                 cv2_sIniFile.GetStr()) == 0)
    return true;
  if (sb_SetScrambleKey(key.c_str()) == RC_OK) return true;
  IN_ErrorBox(BOX_OK, "[" + std::string(SB_SCRAMBLE_KEY_SECTION) + "] " + SB_SCRAMBLE_KEY_ENTRY + " in " +
                          cv2_sIniFile.Std() + " ist kein g\xFCltiger Schl\xFCssel (16 Hexadezimalziffern).");
  return false;
}

// Database kind, trace-file slots and an empty trace.
void SetUpTrace() {
  sb_ReadCviiInfo(&cv2_cKDBType, &cv2_nKDBValue);
  IN_ClearTerminalServerOnNewWindows();
  static char instanceName[UT_MAX_PATH + 1];
  IN_MakeInstanceTraceName(IN_sDefTraceFile, instanceName, sizeof instanceName);
  IN_InitTraceFiles();
  IN_SelectTraceFile(0);
  ut_TracePrintf(nullptr, 0, nullptr);
  char temp[UT_MAX_PATH + 1];
  if (IN_GetTempDir(temp, sizeof temp, nullptr, nullptr) == RC_OK) ut_SetMemReportFolder(temp);
}

// The installation's folders and the database client.
void SetFolders() {
  const fs::path p = Folder(cv2_sPathExe.Std());
  const fs::path parent = p.parent_path();
  const std::string extension = p.extension().string();  // ".W95" or empty
  cv2_sPathHelp = Absolute(parent / ("HELP" + extension));
  cv2_sPathTmp = Absolute(parent / "TMP");
  cv2_sPathXfer = Absolute(parent / "XFER");
  cv2_sPathPic = Absolute(parent / "BILDER");
  cv2_sPathDummyRFile = Absolute(parent / "DUMMY.ROM");
  cv2_sPathScript = Absolute(parent.parent_path() / "SCRIPTS");
  for (const String* path : {&cv2_sPathHelp, &cv2_sPathTmp, &cv2_sPathXfer, &cv2_sPathPic,
                             &cv2_sPathDummyRFile, &cv2_sPathScript})
    IN_TestDir(path->GetStr());

  std::string transbase;
  if (IN_GetPrivateProfileString("TBWIN", "TRANSBASE", transbase, cv2_sIniFile.GetStr()) == 0) {
    transbase = Absolute(parent.parent_path().parent_path() / "TRANSBAS");
    IN_TestDir(transbase.c_str());
  }
  cv2_sPathTransbase = transbase;
  cv2_sHomeDir = Absolute(Folder(transbase).parent_path());
  IN_TestDir(cv2_sHomeDir.GetStr());
  cv2_sTbwinIni = WithSlash(transbase) + "TBWIN.INI";
  // INI files of an installation made before private files were the rule
  // lose every permission for other accounts (a missing file stays missing).
  for (const std::string& file : {cv2_sIniFile.Std(), cv2_sTbwinIni.Std(), os_RegistryStorePath()})
    (void)os_RestrictToOwner(file);

  std::string kernel;
  IN_GetPrivateProfileString("TBCV2", "TBKERNEL", kernel, cv2_sTbwinIni.GetStr());
  cv2_sTbKernelName = kernel;
  std::string host = cv2_sCdHost.Std();
  IN_GetPrivateProfileString("tcpip", "ipadr", host, cv2_sTbwinIni.GetStr());
  // A shared installation names its database server in the main INI file.
  IN_GetPrivateProfileString("DATABASE", "Host", host, cv2_sIniFile.GetStr());
  cv2_sCdHost = host;
  cv2_sDiskHost = cv2_sCdHost;
}

// The number of database files on the data medium.
void ReadDataMedium() {
  std::string path;
  GetInfoIniPath(path, false);
  if (path.empty()) return;
  const c_InfoIni info(path.c_str());
  if (info.IsValid()) cv2_nCdDbFiles = info.GetFileCount();
}

void TraceSettings() {
  if (!ut_Trace(1)) return;
  const struct {
    const char* label;
    const String* value;
  } lines[] = {
      {"cv2_sIniFile        = <", &cv2_sIniFile},   {"cv2_sTbwinIni       = <", &cv2_sTbwinIni},
      {"cv2_sExecName       = <", &cv2_sExecName},  {"cv2_sPathExe        = <", &cv2_sPathExe},
      {"cv2_sPathHelp       = <", &cv2_sPathHelp},  {"cv2_sPathTmp        = <", &cv2_sPathTmp},
      {"cv2_sPathXfer       = <", &cv2_sPathXfer},  {"cv2_sPathPic        = <", &cv2_sPathPic},
      {"cv2_sPathDummyRFile = <", &cv2_sPathDummyRFile},
      {"cv2_sPathScript     = <", &cv2_sPathScript},
      {"cv2_sPathTransbase  = <", &cv2_sPathTransbase},
      {"cv2_sHomeDir        = <", &cv2_sHomeDir},
      {"cv2_sTbKernelName   = <", &cv2_sTbKernelName},
      {"cv2_sCdHost         = <", &cv2_sCdHost},
  };
  for (const auto& line : lines)
    ut_TracePrintf(__FILE__, __LINE__, "%s%s>", line.label, line.value->GetStr());
}

// The values that older callers hand over in front of the switches.
// True when there were any.
bool TakePositional(const ConcatParas& paras) {
  if (paras.Count() < 6) return false;
  char** argv = paras.Received();
  cv2_lCurrentTicket = static_cast<std::int32_t>(std::atol(argv[5]));
  cv2_nCurrentUser = static_cast<std::int16_t>(std::atoi(argv[4]));
  cv2_sDbText4 = argv[3];
  cv2_sDbText2 = argv[2];
  cv2_sDbText1 = argv[1];
  cv2_bDbTextsScrambled = true;
  return true;
}

// A whole decimal number within the bounds.
bool ParseNumber(const std::string& text, long low, long high, long* number) {
  if (text.empty() || text.size() > 11) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  if (text[0] == '-') n = -n;
  if (n < low || n > high) return false;
  *number = n;
  return true;
}

// Reads the hand-over block from the descriptor that KX_HANDOVER_FD names and
// closes it; false when the number is no open descriptor above 2, or the
// block is longer than allowed.
bool ReadHandOverFd(const char* number, std::string* block) {
  long fd = -1;
  if (!ParseNumber(number, 3, 1 << 20, &fd) || ::fcntl(static_cast<int>(fd), F_GETFD) < 0) return false;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(fd), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    block->append(buffer, static_cast<std::size_t>(n));
    if (block->size() > UT_HANDOVER_MAX) {
      ok = false;
      break;
    }
  }
  ::close(static_cast<int>(fd));
  return ok;
}

// The hand-over block, from the descriptor or the environment; the variables
// are removed from the environment either way. False with a message when the
// block is unusable.
bool TakeHandOver() {
  std::string block;
  bool ok = true;
  const char* fdNumber = std::getenv(UT_HANDOVER_FD);
  if (fdNumber != nullptr) {
    ok = ReadHandOverFd(fdNumber, &block);
  } else {
    for (const char* name : ut_HandOverNames) {
      const char* value = std::getenv(name);
      if (value != nullptr) block += std::string(name) + "=" + value + "\n";
    }
  }
  ::unsetenv(UT_HANDOVER_FD);
  for (const char* name : ut_HandOverNames) ::unsetenv(name);
  std::map<std::string, std::string> values;
  long user = 0;
  long ticket = 0;
  if (ok) ok = ut_ParseHandOver(block, &values);
  if (ok && values.count("KX_USER") != 0) ok = ParseNumber(values["KX_USER"], 1, 32767, &user);
  if (ok && values.count("KX_TICKET") != 0) ok = ParseNumber(values["KX_TICKET"], -1, 2147483647L, &ticket);
  if (!ok) {
    IN_ErrorBox(BOX_OK, "Die Anmeldedaten des aufrufenden Programms sind unvollst\xE4ndig oder fehlerhaft.");
    return false;
  }
  if (values.count("KX_USER") != 0) cv2_nCurrentUser = static_cast<std::int16_t>(user);
  if (values.count("KX_TICKET") != 0) cv2_lCurrentTicket = static_cast<std::int32_t>(ticket);
  if (values.count("KX_LOGON") != 0) cv2_sLogonSecret = values["KX_LOGON"];
  if (values.count("KX_DB_USER") != 0 || values.count("KX_DB_PASSWORD") != 0) {
    cv2_sDbText1 = values["KX_DB_USER"];
    cv2_sDbText4 = values["KX_DB_PASSWORD"];
    cv2_sDbText2 = values.count("KX_DB_PASSWORD_REF") != 0 ? values["KX_DB_PASSWORD_REF"] : values["KX_DB_PASSWORD"];
    cv2_bDbTextsScrambled = false;
  }
  if (values.count("KX_FPU") != 0) cv2_sSwitchFPU = values["KX_FPU"];
  if (values.count("KX_FPP") != 0) cv2_sSwitchFPP = values["KX_FPP"];
  return true;
}

// The command line in the trace, one line per entry. The database login texts (positional entries
// 1 to 3) and the "-FPP" password are written as stars.
void TraceArguments(const ConcatParas& paras) {
  for (int i = 0; i < paras.Count(); ++i) {
    const std::string& entry = paras.Entry(i);
    if (StartsWith(entry, "-dr") || StartsWith(entry, "-FU")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init letztes Update wiederholen  : %s", entry.c_str());
    } else if (StartsWith(entry, "-c")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init Monatliches Update : %s", entry.c_str());
    } else if (StartsWith(entry, "-nCTBX")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init Start von JW : %s", entry.c_str());
    } else if (StartsWith(entry, "-aupd")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init Automatisches Update : %s", entry.c_str());
    } else if (StartsWith(entry, "-DVD")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init AutoLW = %c", cv2_cMediaDrive);
    } else if (StartsWith(entry, "-log")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init AutoLogfile = %s", cv2_sLogPath.GetStr());
    } else if (StartsWith(entry, "-ini")) {
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init Kvrcv2.ini  : %s", entry.c_str());
    } else {
      std::string shown = entry;
      if (i >= 1 && i <= 3 && !entry.empty() && !StartsSwitch(entry.c_str()))
        shown = std::string(entry.size(), '*');
      else if (StartsWith(entry, "-FPP"))
        shown = "-FPP" + std::string(entry.size() - 4, '*');
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init Parameter %d: %s", i, shown.c_str());
    }
  }
}

// The program's locale object, by the settings of the country.
bool MakeLocale() {
  Language language = LANGUAGE_GERMAN;
  switch (ut_LocaleResId(cv2_szResCountry, cv2_szResLanguage)) {
    case 19101: language = LANGUAGE_ITALIAN; break;
    case 19102: language = LANGUAGE_GERMAN_SWISS; break;
    case 19103: language = LANGUAGE_FRENCH_SWISS; break;
    case 19104: language = LANGUAGE_ITALIAN_SWISS; break;
    case 19105: language = LANGUAGE_GREEK; break;
    case 19106: language = LANGUAGE_FRENCH; break;
    default: break;
  }
  auto* locale = new (std::nothrow) c_International(language);
  if (locale == nullptr || ut_OutOfMemory != 0) {
    delete locale;
    return false;
  }
  // Swiss settings: the time separator is ':'.
  if (std::strcmp(cv2_szResCountry, "CH ") == 0) locale->Settings().SetTimeSep(':');
  cv2_pInternational = ut_New(locale, __FILE__, __LINE__);
  return true;
}

}  // namespace

const char* const ut_HandOverNames[8] = {"KX_USER",        "KX_TICKET",          "KX_LOGON", "KX_DB_USER",
                                         "KX_DB_PASSWORD", "KX_DB_PASSWORD_REF", "KX_FPU",   "KX_FPP"};

bool ut_ParseHandOver(const std::string& block, std::map<std::string, std::string>* values) {
  if (values == nullptr || block.size() > UT_HANDOVER_MAX) return false;
  values->clear();
  std::size_t from = 0;
  while (from < block.size()) {
    std::size_t end = block.find('\n', from);
    if (end == std::string::npos) end = block.size();
    std::string line = block.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (std::find_if(std::begin(ut_HandOverNames), std::end(ut_HandOverNames),
                     [&](const char* n) { return name == n; }) == std::end(ut_HandOverNames))
      return false;
    for (char c : value)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (!values->emplace(name, value).second) return false;
  }
  return true;
}

ConcatParas::ConcatParas(int argc, char** argv) : m_receivedCount(argc), m_received(argv) {
  if (argc <= 0 || argv == nullptr) return;
  auto cut = [](std::string text) {
    if (text.size() > kEntryMax) text.resize(kEntryMax);
    return text;
  };
  m_entries.push_back(cut(argv[0] != nullptr ? argv[0] : ""));
  int i = 1;
  for (; i < argc && argv[i] != nullptr && !StartsSwitch(argv[i]); ++i)
    m_entries.push_back(cut(argv[i]));
  for (; i < argc && argv[i] != nullptr; ++i) {
    if (StartsSwitch(argv[i]))
      m_entries.push_back(cut(argv[i]));
    else
      m_entries.back() = cut(m_entries.back() + " " + argv[i]);
  }
}

ConcatParas::~ConcatParas() = default;

std::uint32_t ut_MakeRandomSeed(int day, int hour, int minute, int second) {
  return static_cast<std::uint32_t>(second + 100 * minute + 10000 * hour + 1000000 * day);
}

std::uint16_t ut_LocaleResId(const char* country, const char* language) {
  const std::string c = country != nullptr ? country : "";
  const std::string l = language != nullptr ? language : "";
  if (c == "I  ") return 19101;
  if (c == "CH ") return l == "F  " ? 19103 : l == "I  " ? 19104 : 19102;
  if (c == "GR ") return 19105;
  if (c == "F  ") return 19106;
  return 19100;
}

bool ut_Init(int* argc, char** argv) {
  // The arguments, and two memory reserves that the out-of-memory handler
  // gives back to show its message.
  const ConcatParas paras(argc != nullptr ? *argc : 0, argv);
  ut_OutOfMemory = 0;
  g_reserve60 = ut_AddMallocBlock(60000, __FILE__, __LINE__);
  g_reserve40 = ut_AddMallocBlock(40000, __FILE__, __LINE__);
  std::set_new_handler(OutOfMemoryHandler);
  // The switches that may be absent start cleared.
  cv2_cMediaDrive = ' ';
  cv2_sLogPath = String();
  cv2_bAutoUpdate = false;
  bool result = true;
  if (g_reserve60 == nullptr || g_reserve40 == nullptr || paras.Count() == 0) {
    // No reserve or no arguments: no settings are read.
    result = false;
  } else {
    ResetSettings();
    // The program's name; tracing stays off until the switches say otherwise.
    cv2_sExecName = ExecName(paras.Entry(0).c_str());
    ut_TraceWord = 0;
    ut_MemTrace = 0;
    ut_MemTraceVerbose = 0;
    // The switches, without the quotes around them.
    Switches found;
    for (int i = 0; i < paras.Count(); ++i) {
      std::string entry = paras.Entry(i);
      entry.erase(0, std::min(entry.find_first_not_of('"'), entry.size()));
      while (!entry.empty() && entry.back() == '"') entry.pop_back();
      ApplySwitch(entry, &found);
    }
    // The program folder.
    cv2_sPathExe = WithSlash(Absolute(fs::path(cv2_sExecName.Std()).parent_path()));
    IN_TestDir(cv2_sPathExe.GetStr());
    SetMainIni(found);
    if (!ReadScrambleKey()) result = false;
    SetUpTrace();
    SetFolders();
    ReadDataMedium();
    TraceSettings();
    if (TakePositional(paras) && ut_Trace(1))
      Trace("ut_Init WARNUNG: Datenbank-Anmeldung und Ticket auf der Kommandozeile; sie sind dort f\xFCr jedes "
            "Konto des Rechners lesbar. Der Aufrufer sollte sie \xFC" "ber KX_HANDOVER_FD \xFC" "bergeben.");
    if (found.secretOnCommandLine && ut_Trace(1))
      Trace("ut_Init WARNUNG: -FPU/-FPP auf der Kommandozeile; der Aufrufer sollte KX_FPU/KX_FPP \xFC" "bergeben.");
    if (!TakeHandOver()) result = false;
    sb_GetHttpProxy(false);
  }
  // The locale settings of the country; fonts and colours are the
  // user interface's.
  if (result) result = MakeLocale();
  // Random numbers seeded from the time of day.
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  const std::uint32_t seed = ut_MakeRandomSeed(local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::srand(seed);
  if (ut_TraceWord != 0) ut_TracePrintf(__FILE__, __LINE__, "Random Startwert = %u", seed);
  // The PDF printer.
  bool pdfReady = false;
  (void)ut_CallInitPdf(1, 1, &pdfReady);
  if (ut_TraceWord != 0) TraceArguments(paras);
  return result;
}

void ut_Exit() {
  if (ut_Trace(1)) Trace("ut_Exit Entry");
  (void)ut_CallDeInitPdf();
  if (cv2_pInternational != nullptr) {
    delete static_cast<c_International*>(ut_RemoveNewBlock(cv2_pInternational));
    cv2_pInternational = nullptr;
  }
  FreeReserve(g_reserve60);
  FreeReserve(g_reserve40);
  std::set_new_handler(nullptr);
  cv2_sDbText1 = String();
  cv2_sDbText2 = String();
  cv2_sDbText4 = String();
  cv2_sLogonSecret = String();
  if (ut_MemTrace != 0) ut_MemTraceReport();
  if (ut_Trace(1)) Trace("ut_Exit Exit");
}
