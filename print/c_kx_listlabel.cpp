#include "print/c_kx_listlabel.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_paths.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_printer.h"
#include "print/c_ll_io.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/listidlg.h"
#include "users/sb_basedb.h"
#include "casestore/kxg_users.h"

c_KX_ListLabel::c_KX_ListLabel(Window* parent, std::int32_t projectType)
    : c_ListLabel(parent, projectType, Kxg_GetApplication()),
      m_sEmpty(""),
      m_sNullDate("2305813") {}

c_KX_ListLabel::~c_KX_ListLabel() = default;

namespace {

// A value of the mail response file: control characters (a line break
// would start another key line) become blanks.
std::string ResponseValue(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

// Hands the PDF file to the mail sender through a response file, which is
// removed afterwards. RC_OK when the sender took it.
RC MailPdf(const std::string& pdf) {
  const std::string response = IN_GetTempFileName("LLM", "rsp");
  if (response.empty()) return RC_FILEOPEN;
  t_KVRRKBKB user;
  std::string sender;
  if (GetUserRecord(cv2_nCurrentUser, &user) == RC_OK && user.KBKB_E_MAIL_ind != -1) sender = user.KBKB_E_MAIL;
  std::string disclaimer;
  sb_AppendMailDisclaimer(disclaimer);
  std::string folder = cv2_sIniFile.Std();
  folder = folder.substr(0, folder.find_last_of("/\\") == std::string::npos ? 0 : folder.find_last_of("/\\"));
  const std::string text = "/ABSENDER=" + ResponseValue(sender) + "\n/BETREFF=\n/ZIEL=\n/TEXT=" +
                           ResponseValue(disclaimer) + "\n/ANHANG=" + ResponseValue(pdf) + "\n/KVRCV2INI=" +
                           ResponseValue(folder) + "\n";
  std::FILE* file = std::fopen(response.c_str(), "w");
  bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file != nullptr && std::fclose(file) != 0) written = false;
  RC rc = RC_FILEOPEN;
  if (written) {
    if (cv2_MailSender send = cv2_GetMailSender()) {
      rc = send(response);
    } else {
      static bool reported = false;
      rc = ut_NotWired("c_KX_ListLabel::StartPrint (mail sender)", &reported);
    }
  }
  std::remove(response.c_str());
  return rc;
}

}  // namespace

bool c_KX_ListLabel::StartPrint(enPrintTarget prnTarget, const String& query, const String& layout,
                                std::uint32_t& recordTotal, std::int32_t& boxType, std::int16_t withDialog,
                                std::int32_t& copies, Printer* printer, bool bExportSilent,
                                const String& sExportFilePath) {
  String path = sExportFilePath;
  const bool pdf = prnTarget == 3 || prnTarget == 4;
  if (pdf && path.IsEmpty()) {
    if (prnTarget == 3) {
      // The mailed PDF is a file of this run only.
      path = String(IN_GetTempFileName("LLP", "pdf"));
    } else {
      FileDialog dlg(GetParentWindow(), FileDialogKind::Save);
      const String mask = String("*.") + ll_GetPrintTargetExtension(4);
      dlg.AddFilter(ll_GetPrintTargetName(4), mask);
      dlg.SetCurFilter(ll_GetPrintTargetName(4));
      dlg.SetDefaultExt(ll_GetPrintTargetExtension(4));
      if (dlg.Execute() == 0) return false;
      path = dlg.GetPath();
    }
    if (path.IsEmpty()) return false;
  }
  std::vector<std::uint8_t> setup;
  String printerName = m_sPrinterName;
  if (printer != nullptr && !pdf) {
    setup = printer->GetJobSetup();
    printerName = printer->GetName();
  }
  // PDF targets are the PDF export of the run: the pages go into the file
  // whole or not at all.
  const bool ok = StartExport(pdf ? 4 : prnTarget, pdf || bExportSilent, path, query, layout, recordTotal, boxType,
                              withDialog, copies, printerName, setup.empty() ? nullptr : &setup, nullptr, nullptr,
                              String(), String(), {});
  if (!pdf) return ok;
  std::error_code ec;
  if (!ok) {
    std::filesystem::remove(path.Std(), ec);
    return false;
  }
  if (prnTarget == 4) return true;
  const RC mailed = std::filesystem::exists(path.Std(), ec) ? MailPdf(path.Std()) : RC_FAIL;
  std::filesystem::remove(path.Std(), ec);
  if (mailed != RC_OK && mailed != RC_NOTWIRED) {
    (void)ErrorBox(GetParentWindow(), BOX_OK, String(res_String(4400, 142))).Execute();
  }
  return mailed == RC_OK;
}

bool c_KX_ListLabel::StartPrintSelected(bool& preview, const String& query, const String& layout,
                                        std::uint32_t& recordTotal, std::int32_t& boxType, std::int16_t withDialog,
                                        std::int32_t& copies, Printer* printer) {
  std::vector<std::uint8_t> setup;
  String printerName = m_sPrinterName;
  if (printer != nullptr) {
    setup = printer->GetJobSetup();
    printerName = printer->GetName();
  }
  return c_ListLabel::StartPrint(preview, query, layout, recordTotal, boxType, withDialog, copies, printerName,
                                 setup.empty() ? nullptr : &setup, nullptr, nullptr, String(), String(), {}, 1,
                                 static_cast<std::int16_t>(32767));
}

void c_KX_ListLabel::SetJobString(String text) { SetVersionSuffix(text); }

bool c_KX_ListLabel::DefineTextOrNull(std::uint16_t list, std::uint16_t item, const String& value,
                                      std::int16_t nullFlag) {
  return DefineVarField(list, item, nullFlag ? m_sEmpty : value, 0);
}

bool c_KX_ListLabel::DefineTextWithFlag(std::uint16_t list, std::uint16_t item, const String& value,
                                        std::uint8_t deleteFlag) {
  return DefineVarField(list, item, value, deleteFlag);
}

bool c_KX_ListLabel::DefineIntOrNull(std::uint16_t list, std::uint16_t item, int value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineLongOrNull(std::uint16_t list, std::uint16_t item, long value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDoubleOrNull(std::uint16_t list, std::uint16_t item, double value,
                                        std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineBoolOrNull(std::uint16_t list, std::uint16_t item, bool value, std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sEmpty, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDateOrNull(std::uint16_t list, std::uint16_t item, const Date& value,
                                      std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineTimeOrNull(std::uint16_t list, std::uint16_t item, const Time& value,
                                      std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineTimeStampOrNull(std::uint16_t list, std::uint16_t item, const DateTime& value,
                                           std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::DefineDateTimeOrNull(std::uint16_t list, std::uint16_t item, const t_DateTime& value,
                                          std::int16_t nullFlag) {
  return nullFlag ? DefineVarField(list, item, m_sNullDate, 0) : DefineVarField(list, item, value);
}

bool c_KX_ListLabel::CallWithChars(std::uint16_t list, std::uint16_t item, const char* text,
                                   std::int16_t nullFlag) {
  return DefineTextOrNull(list, item, String(text), nullFlag);
}

void c_KX_ListLabel::DefineTextMany(const String& text, std::uint16_t list,
                                    std::initializer_list<std::uint16_t> items) {
  for (const std::uint16_t item : items) {
    if (item == 0) break;
    (void)DefineTextOrNull(list, item, text, 0);
  }
}
