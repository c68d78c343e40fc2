// Program-wide values of the main program that exist before any of its code
// runs: the program information record, the table of named semaphores, the
// base text variables that the start-up fills, the switch flags and the
// database ids.
//
// Invariants: every value here is complete before the program entry runs.
// The program information record and the two program flags are constant
// initialised (no dependency on module order); text variables start empty and
// an empty text means "not set". Only the owning module writes a value; the
// base initialisation clears and refills the text variables.
#pragma once

#include <cstdint>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"

// ---------------------------------------------------------------------------
// Program information.

constexpr std::int32_t CV2_BUILD_NUMBER = 3916;
constexpr std::int32_t CV2_VERSION = 346;  // shown as 3.46 (value / 100, two decimals)

struct t_ProgInfo {
  std::int32_t nBuild;        // build number
  std::int32_t nVersion;      // version * 100
  std::int16_t nPlattform;    // platform index, set by the program information step
  char szAnwKurz[5];          // application code, four characters ("UQ  ")
  std::uint8_t cFlag;         // one-byte flag, 0
  // The installation's fields, all zero until the start-up fills them.
  std::int16_t nStation;      // workstation number (from the registry store)
  char szStammNr[11];         // customer master number, at most 10 characters
  std::int16_t nProgVariant;  // program variant from the program information (8 = edition)
};

extern t_ProgInfo ProgInfo;

// Computed once from the application code that ProgInfo is initialised with.
extern const bool cv2_IsVsdProgram;  // false in this program
extern const bool cv2_IsUqProgram;   // true in this program

// ---------------------------------------------------------------------------
// Named semaphores of the program family, looked up by application code.

class sbSemaphore;

struct t_SemaRow {
  char szAnwKurz[5];      // application code; empty in the end row
  const char* pszAtom;    // global atom name; "" when the row has none, null in the end row
  const char* pszSema;    // semaphore name pattern ending in "_00000"
  sbSemaphore* pSema;     // owned by the semaphore module; null until first used
};

constexpr int CV2_SEMA_ROWS = 14;
extern t_SemaRow sSemaTable[CV2_SEMA_ROWS];

// ---------------------------------------------------------------------------
// Base text variables (toolkit strings, Windows-1252; empty = not set).

extern String cv2_sIniFile;         // full path of the main INI file "KVRCV2.INI"
extern String cv2_sTbwinIni;        // full path of the database client's "TBWIN.INI"
extern String cv2_sExecName;        // the program's file name
extern String cv2_sPathExe;         // folder of the program
extern String cv2_sPathHelp;        // help folder
extern String cv2_sPathTmp;         // temporary folder ("TMP")
extern String cv2_sPathXfer;        // transfer folder ("XFER")
extern String cv2_sPathPic;         // picture folder ("BILDER")
extern String cv2_sPathScript;      // script folder ("SCRIPTS")
extern String cv2_sPathTransbase;   // folder of the database client ("TRANSBAS")
extern String cv2_sPathDummyRFile;  // placeholder reference file ("DUMMY.ROM")
extern String cv2_sHomeDir;         // home folder of the installation
extern String cv2_sTbKernelName;    // name of the local database kernel
extern String cv2_sCdHost;          // host of the reference database ("-C")
extern String cv2_sDiskHost;        // host of the customer database ("-D")
// Database login texts: 1 user name of both databases, 2 first password of the
// reference database, 3 its second password (stays empty), 4 password of the
// customer database. Handed over in clear through the hand-over block
// (ut_init.h), or by older callers scrambled on the command line
// (cv2_bDbTextsScrambled set), then unscrambled in place at start-up.
extern String cv2_sDbText1;
extern String cv2_sDbText2;
extern String cv2_sDbText3;
extern String cv2_sDbText4;
extern bool cv2_bDbTextsScrambled;
// The secret of the handed-over logon (users/bv_openlogon.h); never traced.
extern String cv2_sLogonSecret;
extern String cv2_sLogonUser;       // identifying text of the logged-on user
extern String cv2_sSwitchFPU;       // value of "-FPU" (a user name)
extern String cv2_sSwitchFPP;       // value of "-FPP" (a password)
extern String cv2_sResDll;          // name of the chosen resource library
extern String cv2_sPdfPrinter;      // name of the PDF printer
extern String cv2_sProxy;           // proxy text built from the HTTPPROXY settings
extern String cv2_sLogPath;         // log folder from "-log", ending in a separator
extern String cv2_sCdInfoDir;       // file name of the data medium's information file
extern String sql_sLastError;       // message of the last reported error (see ut_error.h)

// Constant texts.
extern const String IN_sNoEntry;    // "<Emtpy>": key missing in the data-medium information
// Work texts of the logon's password comparison, overwritten on each use.
extern String sb_sPwdWork1;
extern String sb_sPwdWork2;

// Links: the empty link passed wherever an operation takes an optional handler
// and none is wanted (never written); the handler that receives a copy of
// every line written to the system log (set when the log is opened).
extern const Link cv2_EmptyLink;
extern Link IN_SysLogLineLink;

// ---------------------------------------------------------------------------
// Switch flags (set by the base initialisation from the command line).

extern bool cv2_bStopGUI;                // "-StopGUI": no progress window, no main window
extern bool cv2_bNoPDF;                  // "-NoPDF": PDF printer neither set up nor released
extern std::int16_t cv2_bSkipAppLock;    // "-sap"
extern std::int16_t cv2_bForcedLogon;    // "-fl": a user still logged on may log on again
extern std::int16_t cv2_bParMarker;      // "-par": marker in the logon dialog's title
extern std::int16_t cv2_bSysLogOff;      // "-FS": log-file operations write nothing
extern bool cv2_bAutoUpdate;             // "-aupd": unattended automatic-update run
extern char cv2_cMediaDrive;             // "-DVD": drive of the data medium, blank when none
extern bool cv2_bTerminalServer;         // running under a terminal server

// ---------------------------------------------------------------------------
// Database ids of the open connections; -1 = not connected.

extern std::int32_t cv2_lDbIdDisk;  // customer database
extern std::int32_t cv2_lDbIdCd1;   // reference database

// ---------------------------------------------------------------------------
// Country and language codes (three characters, blank-padded; "D  " is
// Germany and German): of the resources (from the resource library's name),
// of the customer database and of the reference database.

extern char cv2_szResCountry[4];
extern char cv2_szResLanguage[4];
extern char cv2_szKdbCountry[4];
extern char cv2_szKdbLanguage[4];
extern char cv2_szCdbCountry[4];
extern char cv2_szCdbLanguage[4];

// ---------------------------------------------------------------------------
// Installation settings that the base initialisation resets and reads.

extern std::uint8_t cv2_cKDBType;         // database kind ([CVII-INFO] DB of the main INI)
extern std::int16_t cv2_nKDBValue;        // its companion value ([CVII-INFO] IN)
extern std::int16_t cv2_nDbPlatformDisk;  // platform type of the customer database (1)
extern std::int16_t cv2_nDbPlatformCd;    // platform type of the reference database (1)
extern std::int16_t cv2_nCdDbFiles;       // database files on the data medium (11)

// Current user: number and ticket handed over on the command line, then set
// by the logon; the user's group.
extern std::int16_t cv2_nCurrentUser;
extern std::int32_t cv2_lCurrentTicket;
extern std::int16_t cv2_nCurrentUserGroup;
