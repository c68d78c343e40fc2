#include "base/cv2_globals.h"

#include <string_view>

namespace {

// The initial record is a compile-time constant, so that the two program flags
// below compare the application code that ProgInfo starts with, whatever order
// the modules are initialised in.
constexpr t_ProgInfo kProgInfoInit = {CV2_BUILD_NUMBER, CV2_VERSION, 0, "UQ  ", 0, 0, "", 0};

constexpr bool AppCodeIs(const t_ProgInfo& info, std::string_view code) {
  return std::string_view(info.szAnwKurz) == code;
}

}  // namespace

t_ProgInfo ProgInfo = kProgInfoInit;

const bool cv2_IsVsdProgram = AppCodeIs(kProgInfoInit, "VSD ");
const bool cv2_IsUqProgram = AppCodeIs(kProgInfoInit, "UQ  ");

t_SemaRow sSemaTable[CV2_SEMA_ROWS] = {
    {"AS  ", "", "CV2_AS_00000", nullptr},
    {"AIED", "CVII_AIMPORT_DAEMON", "CV2_AI_00000", nullptr},
    {"AIET", "CVII_AIMPORT_DAEMON_TERM", "CV2_AI_TERM_00000", nullptr},
    {"AU  ", "", "CV2_AU_00000", nullptr},
    {"BV  ", "", "CV2_BV_00000", nullptr},
    {"FI  ", "", "CV2_FI_00000", nullptr},
    {"UQ  ", "", "CV2_UQ_00000", nullptr},
    {"JW  ", "", "CV2_JW_00000", nullptr},
    {"IN  ", "", "CV2_INX_00000", nullptr},
    {"TB  ", "", "TBKERNEL_00000", nullptr},
    {"CNT ", "", "CV2_CNT_00000", nullptr},
    {"PDF ", "", "CV2_PDF_00000", nullptr},
    {"CVII", "CorvaneII", "CV2_00000", nullptr},
    {"", nullptr, "0", nullptr},  // end of table
};

String cv2_sIniFile;
String cv2_sTbwinIni;
String cv2_sExecName;
String cv2_sPathExe;
String cv2_sPathHelp;
String cv2_sPathTmp;
String cv2_sPathXfer;
String cv2_sPathPic;
String cv2_sPathScript;
String cv2_sPathTransbase;
String cv2_sPathDummyRFile;
String cv2_sHomeDir;
String cv2_sTbKernelName;
String cv2_sCdHost;
String cv2_sDiskHost;
String cv2_sDbText1;
String cv2_sDbText2;
String cv2_sDbText3;
String cv2_sDbText4;
bool cv2_bDbTextsScrambled = false;
String cv2_sLogonSecret;
String cv2_sLogonUser;
String cv2_sSwitchFPU;
String cv2_sSwitchFPP;
String cv2_sResDll;
String cv2_sPdfPrinter;
String cv2_sProxy;
String cv2_sLogPath;
String cv2_sCdInfoDir;
String sql_sLastError;

const String IN_sNoEntry = "<Emtpy>";
String sb_sPwdWork1;
String sb_sPwdWork2;

const Link cv2_EmptyLink;
Link IN_SysLogLineLink;

bool cv2_bStopGUI = false;
bool cv2_bNoPDF = false;
std::int16_t cv2_bSkipAppLock = 0;
std::int16_t cv2_bForcedLogon = 0;
std::int16_t cv2_bParMarker = 0;
std::int16_t cv2_bSysLogOff = 0;
bool cv2_bAutoUpdate = false;
char cv2_cMediaDrive = ' ';
bool cv2_bTerminalServer = false;

std::int32_t cv2_lDbIdDisk = -1;
std::int32_t cv2_lDbIdCd1 = -1;

char cv2_szResCountry[4] = "D  ";
char cv2_szResLanguage[4] = "D  ";
char cv2_szKdbCountry[4] = "D  ";
char cv2_szKdbLanguage[4] = "D  ";
char cv2_szCdbCountry[4] = "D  ";
char cv2_szCdbLanguage[4] = "D  ";

std::uint8_t cv2_cKDBType = 0;
std::int16_t cv2_nKDBValue = 0;
std::int16_t cv2_nDbPlatformDisk = 1;
std::int16_t cv2_nDbPlatformCd = 1;
std::int16_t cv2_nCdDbFiles = 11;

std::int16_t cv2_nCurrentUser = 0;
std::int32_t cv2_lCurrentTicket = 0;
std::int16_t cv2_nCurrentUserGroup = 0;
