#include "toolkit/sb_pdf.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_locale.h"
#include "base/in_paths.h"
#include "base/ut_error.h"
#include "base/ut_initseams.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_pdf.h"
#include "toolkit/sb_msg.h"

namespace {

constexpr const char* kSource = "sb_pdf";
constexpr std::int32_t kDefaultOptions = 103;  // NoPrompt | UseFileName | Concatenate | PrintWatermark | BroadcastMessages
constexpr std::int32_t kMultilingual = 0x90;
constexpr std::int32_t kNoPermissions = -64;   // print, modify, copy and annotate cleared
constexpr const char* kPasswordSection = "PDF";  // [PDF] OwnerPasswordFile of the main INI
constexpr const char* kPasswordKey = "OwnerPasswordFile";
constexpr std::int64_t kPasswordFileMax = 1024;

bool g_printerReady = false;  // the "driver object": set up by sb_InitPdf
bool g_failed = false;        // a reported failure; LoeschePdfStandard then leaves the settings alone
bool g_passwordLoaded = false;
std::string g_ownerPassword;  // empty: the installation has none
sb_PdfSeams g_seams;
bool g_reportedCompany = false, g_reportedLogin = false;

void ForgetOwnerPassword() {
  std::fill(g_ownerPassword.begin(), g_ownerPassword.end(), '\0');
  g_ownerPassword.clear();
  g_passwordLoaded = false;
}

void Trace(const char* format, const char* text = "", long value = 0) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, format, text, value);
}

struct WaitCursor {
  WaitCursor() {
    if (Application* app = ui_GetApplication()) app->EnterWait();
  }
  ~WaitCursor() {
    if (Application* app = ui_GetApplication()) app->LeaveWait();
  }
};

// Reads the owner password file: RC_OK with the password (its first line),
// else the reason, traced. The file must be a regular file that others
// cannot read and the group cannot change, so that only the installation
// knows the password.
RC ReadPasswordFile(const std::string& path, std::string* password) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Trace("Kennwortdatei %s fehlt.", path.c_str());
    return RC_FAIL;
  }
  if ((st.st_mode & (S_IWGRP | S_IRWXO)) != 0) {
    Trace("Kennwortdatei %s ist f\xFCr andere lesbar oder \xE4nderbar und wird nicht benutzt.", path.c_str());
    return RC_FAIL;
  }
  if (st.st_size > kPasswordFileMax) {
    Trace("Kennwortdatei %s ist zu gro\xDF.", path.c_str());
    return RC_FAIL;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (in.bad() || line.empty()) {
    Trace("Kennwortdatei %s enth\xE4lt kein Kennwort.", path.c_str());
    return RC_FAIL;
  }
  *password = line;
  return RC_OK;
}

// The owner password, read once per run from the installation's setting:
// the main INI names a file that holds it ([PDF] OwnerPasswordFile, a
// relative name taken from the INI's folder). The password itself never
// stands in the INI, on a command line or in the trace. Without one the
// files are written unprotected: a password made up for the run would lock
// the installation itself out of its own files.
void LoadOwnerPassword() {
  if (g_passwordLoaded) {
    Trace("%sPDF-Besitzerkennwort ist bereits eingelesen.");
    return;
  }
  Trace("%sPDF-Besitzerkennwort muss eingelesen werden.");
  g_passwordLoaded = true;
  std::string file;
  if (!cv2_sIniFile.IsEmpty())
    (void)IN_GetPrivateProfileString(kPasswordSection, kPasswordKey, file, cv2_sIniFile.GetStr());
  if (file.empty()) {
    Trace("%sKein PDF-Besitzerkennwort eingerichtet: PDF-Dateien werden ohne Schutz geschrieben.");
    return;
  }
  if (file.front() != '/') file = (std::filesystem::path(cv2_sIniFile.Std()).parent_path() / file).string();
  if (ReadPasswordFile(file, &g_ownerPassword) == RC_OK) Trace("%sPDF-Besitzerkennwort erfolgreich gelesen");
  else Trace("%sPDF-Besitzerkennwort nicht lesbar: PDF-Dateien werden ohne Schutz geschrieben.");
}

bool FileExists(const String& path) {
  struct stat st {};
  return !path.IsEmpty() && ::stat(path.GetStr(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

c_sbPDF::c_sbPDF(Window* parent, const String* sPdfFilePath) : m_parent(parent) {
  Trace("%sc_sbPDF(String sPdfFilePath) - Konstruktor Entry");
  if (sPdfFilePath != nullptr) m_sGivenPath = *sPdfFilePath;
  if (!m_sGivenPath.IsEmpty()) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(m_sGivenPath.Std()), ec);
    m_sFolder = String(full.parent_path().string());
    m_sFilePath = m_sGivenPath;
  } else {
    std::string temp = IN_UserTempPath();
    m_sFolder = String(temp.empty() ? std::string("./") : temp);
    m_sFilePath = String(IN_GetTempFileName("UQ  ", "pdf"));
  }
  g_failed = false;
  InitPdfVars();
  LoadOwnerPassword();
  Trace("%sc_sbPDF(String sPdfFilePath) - Konstruktor Exit");
}

c_sbPDF::~c_sbPDF() {
  Trace("%s~c_sbPDF() - Destruktor Entry");
  (void)LoeschePdfStandard();
  Trace("%s~c_sbPDF() - Destruktor Exit");
}

void c_sbPDF::InitPdfVars() {
  Trace("%sInitPdfVars() Entry");
  m_bJpegCompression = 1;
  m_nJpegLevel = 5;
  m_lResolution = 300;
  m_bPageCompression = 1;
  m_bFontEmbedding = 0;
  m_sWatermarkText = utc_String(16408, 8);
  m_sWatermarkFont = "Arial";
  m_nWatermarkSize = 13;
  m_nWatermarkOrientation = 0;
  m_lWatermarkColor = 16711680;
  m_lWatermarkX = 190;
  m_lWatermarkY = -1110;
  m_bWatermarkForeground = 1;
  Trace("%sInitPdfVars() Exit");
}

void c_sbPDF::ShowError(const std::string& text) {
  (void)ErrorBox(m_parent, BOX_OK, String(text)).Execute();
}

std::uint16_t c_sbPDF::SetzePdfStandard(std::int32_t lOptions) {
  Trace("%sSetzePdfStandard(lOptions) Entry");
  std::uint16_t rc = RC_FAIL;
  {
    WaitCursor wait;
    if (lOptions == 0) {
      lOptions = kDefaultOptions;
      Trace("%skeine Optionen uebergeben, Standard wird gesetzt : NoPrompt | UseFileName | Concatenate | "
            "PrintWatermark | BroadcastMessages");
    }
    Trace("%slOptions = %ld", "", lOptions);
    for (const std::int32_t lcid : {1049, 1032, 1029, 1051}) {
      if (IN_IsLcid(lcid, "CDB") != 0) {
        lOptions |= kMultilingual;
        Trace("%sMultilingual lOptions = %ld", "", lOptions);
        break;
      }
    }
    if (g_printerReady) {
      ui_PdfSettings& s = ui_PdfPrinterSettings();
      s.directory = m_sFolder.Std();
      s.fileName = m_sFilePath.Std();
      s.jpegCompression = m_bJpegCompression != 0;
      s.jpegLevel = m_nJpegLevel;
      s.resolution = static_cast<std::uint32_t>(m_lResolution);
      s.pageCompression = m_bPageCompression != 0;
      s.fontEmbedding = m_bFontEmbedding != 0;
      s.options = static_cast<std::uint32_t>(lOptions);
      s.watermark = ui_PdfWatermark{m_sWatermarkText, m_sWatermarkFont, m_nWatermarkSize, m_nWatermarkOrientation,
                                    m_lWatermarkColor, m_lWatermarkX, m_lWatermarkY, m_bWatermarkForeground != 0};
      if (ut_Trace(1)) {
        ut_TracePrintf(kSource, __LINE__, "PutDefaultDirectory = %s", s.directory.c_str());
        ut_TracePrintf(kSource, __LINE__, "PutDefaultFileName = %s", s.fileName.c_str());
        ut_TracePrintf(kSource, __LINE__, "PutFileNameOptionsEx = %ld", static_cast<long>(lOptions));
        ut_TracePrintf(kSource, __LINE__, "SetDefaultConfigEx()");
      }
      rc = RC_OK;
    }
  }
  if (!g_printerReady) {
    (void)utc_ErrorBox(m_parent, BOX_OK, 16408, 12).Execute();
    g_failed = true;
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "SetzePdfStandard(lOptions) Exit Returncode = %u", rc);
  return rc;
}

std::uint16_t c_sbPDF::LoeschePdfStandard() {
  std::uint16_t rc = RC_FAIL;
  if (!g_failed && g_printerReady) {
    ui_PdfPrinterSettings().options = 0;
    Trace("%sPutFileNameOptionsEx( 0 )");
    rc = RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "LoeschePdfStandard() Exit Returncode = %u", rc);
  return rc;
}

std::uint16_t c_sbPDF::SetzeDokumentEigenschaften(String sTitle, String sSubject, String sAuthor, String sCreator,
                                                  std::int32_t lOptions, const String* psDocPath, bool encrypt) {
  Trace("%sSetzeDokumentEigenschaften(sTitle, sSubject, sAuthor, sCreator, lOptions, psDocPath) Entry");
  std::uint16_t rc = RC_FAIL;
  const std::int32_t permissions = kNoPermissions + lOptions;
  const String path = psDocPath != nullptr ? *psDocPath : m_sFilePath;
  std::string error;
  {
    WaitCursor wait;
    if (!FileExists(path)) {
      rc = RC_RENAME;  // 133: the file does not exist
    } else if (sb_ReInitPdfDocPtr() && g_printerReady) {
      ui_PdfDocument doc;
      bool ok = doc.Open(path.Std());
      if (ok && encrypt) {
        LoadOwnerPassword();
        if (!g_ownerPassword.empty()) ok = doc.Encrypt(g_ownerPassword, std::string(), permissions);
        else Trace("%sohne Besitzerkennwort: keine Verschl\xFCsselung");
      }
      if (ok) {
        doc.SetTitle(sTitle);
        doc.SetSubject(sSubject);
        doc.SetAuthor(sAuthor);
        sCreator += ", PDF";
        sCreator.AppendNumber(sb_GetPrinterVersion());
        doc.SetCreator(sCreator);
        ok = doc.Save(path.Std());
      }
      if (ok) rc = RC_OK;
      else error = doc.GetError();
    }
  }
  if (!error.empty()) {
    ShowError(error);
    g_failed = true;
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "SetzeDokumentEigenschaften(...) Exit Returncode = %u", rc);
  return rc;
}

String c_sbPDF::SQL_Read_KVHE() {
  Trace("%sSQL_Read_KVHE() Entry");
  String name;
  if (g_seams.readCompany != nullptr) {
    if (g_seams.readCompany(&name) != RC_OK) name = String();
  } else {
    (void)ut_NotWired("SQL_Read_KVHE", &g_reportedCompany);
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "SQL_Read_KVHE() Exit Return = %s", name.GetStr());
  return name;
}

std::uint16_t c_sbPDF::SetzeAppDokumentEigenschaften(const String* psDocPath) {
  Trace("%sSetzeAppDokumentEigenschaften(psDocPath) Entry");
  String application("UQ  ");
  application.EraseTrailingChars(' ');
  String author = SQL_Read_KVHE();
  author += " - ";
  if (g_seams.loginName != nullptr) author += g_seams.loginName();
  else (void)ut_NotWired("cv2_sLoginName", &g_reportedLogin);
  utc_String subject, creator;
  subject.PrintfRes(16408, 10, application.GetStr());
  creator.PrintfRes(16408, 11, application.GetStr());
  const std::uint16_t rc =
      SetzeDokumentEigenschaften(utc_String(16408, 9), subject, author, creator, 4, psDocPath, true);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "SetzeAppDokumentEigenschaften(psDocPath) Exit Returncode = %u", rc);
  return rc;
}

std::uint16_t sb_GetPrinterVersion() { return SB_PDF_VERSION; }

bool sb_ReInitPdfDocPtr() { return true; }

bool sb_InitPdf(int, int) {
  if (cv2_bNoPDF) return false;
  g_printerReady = true;
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "Installierte CVII-PDF-Drucker Version: %u", sb_GetPrinterVersion());
  return true;
}

void sb_DeInitPdf() {
  if (cv2_bNoPDF) return;
  Trace("%sDruckertreiber beenden");
  g_printerReady = false;
  ForgetOwnerPassword();
}

void sb_WirePdfInit() { ut_WirePdf(ut_PdfCalls{&sb_InitPdf, &sb_DeInitPdf}); }

void sb_WirePdfSeams(const sb_PdfSeams& seams) {
  g_seams = seams;
  ForgetOwnerPassword();
}
