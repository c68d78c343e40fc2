#include "print/c_kxevdp01.h"

#include <stdlib.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_users.h"
#include "exchange/qef.h"
#include "exchange/qef_token.h"
#include "exchange/qefexp01.h"
#include "exchange/qef_util.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "toolkit/listidlg.h"
#include "users/cv2_user.h"

namespace fs = std::filesystem;

namespace {

t_VersandSeams g_seams;

// The value up to its first control character: a value never adds a line.
std::string Line(const char* key, const std::string& value) {
  std::string clean;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) break;
    clean += c;
  }
  return std::string(key) + clean + "\r\n";
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A folder of its own under the program's temporary folder; empty when none
// could be made.
std::string PrivateFolder(const char* prefix) {
  std::string base = cv2_sPathTmp.Std();
  if (base.empty()) base = fs::temp_directory_path().string();
  if (base.back() != '/') base += '/';
  std::string pattern = base + prefix + ".XXXXXX";
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

RC MailSender(const std::string& responseFile) {
  static bool reported = false;
  const cv2_MailSender sender = cv2_GetMailSender();
  return sender ? sender(responseFile) : ut_NotWired("mail sender", &reported);
}

RC SupportSender(const std::string& responseFile) {
  static bool reported = false;
  return g_seams.supportSender ? g_seams.supportSender(responseFile) : ut_NotWired("support sender", &reported);
}

// The logged-on user's record values (empty without a user).
struct t_Absender {
  std::string mail, name, phone;
};
t_Absender Absender() {
  t_Absender a;
  if (const cv2_USER* user = Kxg_GetApplication(); user != nullptr) {
    const t_KVRRKBKB& r = user->Record();
    if (r.KBKB_E_MAIL_ind == 0) a.mail = Trim(r.KBKB_E_MAIL);
    if (r.KBKB_BENN_ind == 0) a.name = Trim(r.KBKB_BENN);
    if (r.KBKB_TEL_ind == 0) a.phone = Trim(r.KBKB_TEL);
  }
  return a;
}

}  // namespace

void Versand_SetSeams(const t_VersandSeams& seams) { g_seams = seams; }

c_KXEVDP01::c_KXEVDP01() = default;

c_KXEVDP01::~c_KXEVDP01() { EntferneArbeitsordner(); }

void c_KXEVDP01::SetOption(int box, bool on) {
  if (box >= CB_DOKUMENTE && box <= CB_IN_DATEI) m_options[box - CB_DOKUMENTE] = on;
}

bool c_KXEVDP01::IsOption(int box) const {
  return box >= CB_DOKUMENTE && box <= CB_IN_DATEI && m_options[box - CB_DOKUMENTE];
}

std::string c_KXEVDP01::GetTempDir() {
  if (m_sArbeitsordner.empty()) m_sArbeitsordner = PrivateFolder("kx_pdf");
  return m_sArbeitsordner;
}

void c_KXEVDP01::EntferneArbeitsordner() {
  if (m_sArbeitsordner.empty()) return;
  std::error_code ec;
  fs::remove_all(m_sArbeitsordner, ec);
  m_sArbeitsordner.clear();
}

std::vector<std::string> c_KXEVDP01::Dateien(const char* extension) const {
  std::vector<std::string> files;
  std::error_code ec;
  if (m_sArbeitsordner.empty()) return files;
  for (const auto& e : fs::directory_iterator(m_sArbeitsordner, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (e.is_regular_file() && ext == extension) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::size_t c_KXEVDP01::MaxPdf() {
  std::string value;
  (void)IN_GetPrivateProfileString("UQ  ", "EMAIL_MAX_PDF", value, cv2_sIniFile.GetStr());
  if (value.empty()) return 4;
  return static_cast<std::size_t>(std::max(0L, std::strtol(value.c_str(), nullptr, 10)));
}

bool c_KXEVDP01::ArchivNoetig(std::size_t pdfs, std::size_t maxPdf, bool zipPresent, bool extended) {
  return extended || pdfs > maxPdf || zipPresent;
}

std::string c_KXEVDP01::MailResponse(const std::string& sender, const std::string& subject, const std::string& target,
                                     const std::string& text, const std::vector<std::string>& attachments) {
  std::string out = Line("/ABSENDER=", sender) + Line("/BETREFF=", subject) + Line("/ZIEL=", target) +
                    Line("/TEXT=", text);
  for (const std::string& a : attachments) out += Line("/ANHANG=", a);
  return out;
}

std::string c_KXEVDP01::SupportResponse(const std::string& fileRef, const std::string& name,
                                        const std::string& customerNo, const std::string& phone,
                                        const std::string& sender, const std::string& vin,
                                        const std::string& vehicleType, const std::string& manufacturerNo,
                                        const std::vector<std::string>& attachments) {
  std::string out = Line("/APPLICATION=", "UQ") + Line("/FILEREF=", fileRef) + Line("/NAME=", name) +
                    Line("/CUSTOMERNO=", customerNo) + Line("/PHONE=", phone) + Line("/SENDER=", sender) +
                    Line("/VIN=", vin) + Line("/VEHICLETYP=", vehicleType) + Line("/MANUFACTURERNO=", manufacturerNo);
  for (const std::string& a : attachments) out += Line("/ATTACHMENT=", a);
  return out;
}

RC c_KXEVDP01::QefExport(const t_NdKVRRKAKT* tree) {
  if (!tree || !tree->pData) return RC_PARAM;
  const std::string folder = GetTempDir();
  if (folder.empty()) return RC_FILEOPEN;
  const std::string name = folder + "/" + qef_MakeFileNameSafe(Trim(tree->pData->KAKT_AZ)) + ".qef";
  std::FILE* file = std::fopen(name.c_str(), "a");
  if (!file) return RC_FAIL;
  RC rc = qef_LockFile(file) == 0 ? RC_OK : RC_FAIL;
  Qef_Klasse qef(true);
  if (rc == RC_OK) {
    // The exporter walks the tree; it is the caller's and stays as it is.
    rc = qef.qef_Export(Link(), const_cast<t_NdKVRRKAKT*>(tree), qefTokCase(), file, name.c_str(), true);
    const RC unlocked = rc_From(static_cast<unsigned>(qef_UnlockFile(file)));
    if (rc == RC_OK) rc = unlocked;
  }
  std::fclose(file);
  if (rc == RC_OK) rc = qef.qef_Zip(name, true, false, nullptr);
  return rc;
}

RC c_KXEVDP01::QefExport(const std::vector<std::string>& cases) {
  const std::string folder = GetTempDir();
  if (folder.empty()) return RC_FILEOPEN;
  std::vector<std::string> list = cases;
  qef_AZExport exporter(list, folder + "/" + fs::path(IN_GetTempFileName("UQ", "zip")).filename().string(), true);
  exporter.SetOneFilePerCase(true);
  exporter.SetCaseFolder(folder);
  exporter.SetZipEachFile(true);
  return exporter.StartExport();
}

RC c_KXEVDP01::QefExport_EmailOderDatei(const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases) {
  RC rc = RC_OK;
  if (IsOption(CB_QEF)) {
    if (tree) {
      rc = QefExport(tree);
    } else {
      rc = QefExport(cases);
    }
    if (rc != RC_OK) {
      utc_String text;
      (void)text.PrintfRes(4473, 26, static_cast<int>(rc));
      IN_ErrorBox(0, text.Std());
      return rc;
    }
  }
  if (IsOption(CB_IN_DATEI)) {
    rc = ErzeugeZipArchiv();
    return rc == RC_OK ? AusgabeInDatei() : rc;
  }
  const bool archiv = ArchivNoetig(Dateien(".pdf").size(), MaxPdf(), !Dateien(".zip").empty(), m_bErweitert);
  if (archiv) {
    rc = ErzeugeZipArchiv();
    if (rc != RC_OK) return rc;
  }
  return EmailversandDruckprodukte(tree, !archiv);
}

RC c_KXEVDP01::QefExport_Support(const std::vector<std::string>& cases) {
  if (IsOption(CB_QEF)) {
    const RC rc = QefExport(cases);
    if (rc != RC_OK) return rc;
  }
  const bool single = !ArchivNoetig(Dateien(".pdf").size(), MaxPdf(), !Dateien(".zip").empty(), m_bErweitert);
  return EmailVersandAnKundenSupport(cases, single);
}

RC c_KXEVDP01::ErzeugeZipArchiv() {
  const std::string folder = GetTempDir();
  m_sArchiv = IN_GetTempFileName("UQ", "zip");
  int error = 0;
  zip_t* zip = m_sArchiv.empty() ? nullptr : zip_open(m_sArchiv.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  bool ok = zip != nullptr;
  std::vector<std::string> files = Dateien(".pdf");
  for (const std::string& z : Dateien(".zip")) files.push_back(z);
  for (const std::string& f : files) {
    zip_source_t* src = ok ? zip_source_file(zip, f.c_str(), 0, -1) : nullptr;
    if (!src || zip_file_add(zip, fs::path(f).filename().c_str(), src, ZIP_FL_OVERWRITE) < 0) {
      if (src) zip_source_free(src);
      ok = false;
    }
  }
  if (zip && (!ok || zip_close(zip) != 0)) {
    zip_discard(zip);
    ok = false;
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(m_sArchiv, ec);
    utc_String text;
    (void)text.PrintfRes(4473, 22, m_sArchiv.c_str());
    IN_ErrorBox(0, text.Std());
    m_sArchiv.clear();
    return RC_FAIL;
  }
  EntferneArbeitsordner();
  return RC_OK;
}

RC c_KXEVDP01::AusgabeInDatei() {
  if (m_sZielDatei.empty() || m_sArchiv.empty()) return RC_PARAM;
  std::error_code ec;
  fs::rename(m_sArchiv, m_sZielDatei, ec);
  if (ec) {
    // Across file systems: copy, then remove the archive.
    ec.clear();
    fs::copy_file(m_sArchiv, m_sZielDatei, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::remove(m_sArchiv, ec);
  }
  if (ec) {
    utc_String text;
    (void)text.PrintfRes(4473, 23, m_sZielDatei.c_str());
    IN_ErrorBox(0, text.Std() + "\n\n" + ec.message());
    return RC_FAIL;
  }
  m_sArchiv.clear();
  return RC_OK;
}

RC c_KXEVDP01::Uebergabe(const std::string& text, RC (*sender)(const std::string&), const char* name) {
  const std::string folder = PrivateFolder("kx_rsp");
  RC rc = RC_FILEOPEN;
  if (!folder.empty()) {
    const std::string response = folder + "/rsp.txt";
    std::ofstream out(response, std::ios::binary);
    out << text;
    out.close();
    if (out) rc = sender(response);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  if (rc != RC_OK) {
    utc_String message;
    (void)message.PrintfRes(4440, 200, name);
    IN_ErrorBox(0, message.Std() + " (" + std::to_string(rc) + ")");
  }
  return rc;
}

RC c_KXEVDP01::EmailversandDruckprodukte(const t_NdKVRRKAKT* tree, bool single) {
  std::vector<std::string> attachments = single ? Dateien(".pdf") : std::vector<std::string>{m_sArchiv};
  if (attachments.empty() || (!single && (m_sArchiv.empty() || !fs::exists(m_sArchiv)))) return RC_OK;
  std::string subject, target;
  if (m_bErweitert) {
    std::string value;
    (void)IN_GetPrivateProfileString("CV2_UQ_QEF_EXPORT_PLUS", "2", value, cv2_sTbwinIni.GetStr());
    // Entry 2 of the extended export's value is its mail target.
    for (int field = 0; field < 2 && value.find(';') != std::string::npos; ++field) value.erase(0, value.find(';') + 1);
    target = value.substr(0, value.find(';'));
    const t_KVRRKAFH* fh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    (void)localtime_r(&now, &t);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    subject = Trim(ProgInfo.szStammNr) + "_" + stamp + "_" +
              (fh && fh->KAFH_FZ_IDENT_ind == 0 ? Trim(fh->KAFH_FZ_IDENT) : std::string());
  }
  const RC rc = Uebergabe(MailResponse(Absender().mail, subject, target, "", attachments), &MailSender, "mail");
  std::error_code ec;
  if (!single) {
    fs::remove(m_sArchiv, ec);
    m_sArchiv.clear();
  }
  EntferneArbeitsordner();
  return rc;
}

RC c_KXEVDP01::EmailVersandAnKundenSupport(const std::vector<std::string>& cases, bool single) {
  std::vector<std::string> attachments = single ? Dateien(".pdf") : Dateien(".zip");
  if (attachments.empty()) return RC_OK;
  if (!single) {
    for (const std::string& pdf : Dateien(".pdf")) attachments.push_back(pdf);
  }
  std::string vin, type, make;
  if (cases.size() == 1) {
    t_pNdKVRRKAKT tree = nullptr;
    if (qef_LoadCaseForExport(cases[0].c_str(), &tree, Link(), false) == RC_OK && tree) {
      if (const auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])) {
        if (fh->KAFH_FZ_IDENT_ind == 0) vin = Trim(fh->KAFH_FZ_IDENT);
        type = std::to_string(fh->KAFH_FZA);
        make = std::to_string(fh->KAFH_HST);
      }
    }
    if (tree) gz_AZDelAZMemNode(tree, 0);
  }
  const t_Absender a = Absender();
  const RC rc = Uebergabe(SupportResponse(cases.empty() ? "" : Trim(cases[0]), a.name, Trim(ProgInfo.szStammNr),
                                          a.phone, a.mail, vin, type, make, attachments),
                          &SupportSender, "support");
  EntferneArbeitsordner();
  return rc;
}
