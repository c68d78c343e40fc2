#include "mainwindow/c_kx_azl_druck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/utc_string.h"
#include "mainwindow/kxazlsql.h"
#include "mainwindow/kxhpt_mail.h"
#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_preview.h"
#include "platform/ui/ui_printer.h"
#include "toolkit/sb_prev.h"

namespace {

// A list character is 1.765 mm wide in the print; the table is at most as
// wide as the page's printable width, narrower columns otherwise.
constexpr std::int32_t kCharWidth = 1765;
constexpr std::int32_t kTableX = 10000;
constexpr std::int32_t kTableWidth = 190000;

std::string HeaderName(std::size_t k) { return "Kopf" + std::to_string(k + 1); }
std::string FieldName(std::size_t k) { return "Spalte" + std::to_string(k + 1); }

std::string FontBlock(const char* face, const char* size, bool bold) {
  return std::string("   [Font]\n    {\n    Default=False\n    FaceName=\"") + face + "\"\n    Size=" + size +
         "\n    Bold=" + (bold ? "True" : "False") + "\n    }\n";
}

struct PreviewPages {
  std::int32_t job;
  std::int32_t Draw(PrintPreviewWindow* window) {
    (void)rpt_DrawPage(job, window->GetCurPage(), window->GetPrinter());
    return 0;
  }
};

}  // namespace

c_KX_Azl_Druck::c_KX_Azl_Druck(Window* parent, std::string title,
                               const std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte>& spalten,
                               const std::vector<Ut_AzlZeile>& rows)
    : m_parent(parent), m_title(std::move(title)), m_spalten(spalten), m_rows(rows) {
  if (m_spalten.size() > kMaxSpalten) m_spalten.resize(kMaxSpalten);
}

c_KX_Azl_Druck::~c_KX_Azl_Druck() {
  if (m_job >= 0) (void)rpt_JobClose(m_job);
  if (!m_projectFile.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(m_projectFile).parent_path(), ec);
  }
}

std::string c_KX_Azl_Druck::Projekt() const {
  std::int64_t sum = 0;
  for (const auto& s : m_spalten) sum += static_cast<std::int64_t>(s.width) * kCharWidth;
  const double scale = sum > kTableWidth ? static_cast<double>(kTableWidth) / static_cast<double>(sum) : 1.0;
  auto width = [scale](std::size_t chars) {
    return std::to_string(static_cast<std::int32_t>(static_cast<double>(chars) * kCharWidth * scale));
  };
  const std::string total = std::to_string(static_cast<std::int32_t>(static_cast<double>(sum) * scale));
  auto line = [&](const char* id, const std::string& columns, const std::string& font) {
    return std::string("  [Line]\n   {\n   Identifier=") + id + "\n   Condition=True\n   [Columns]\n    {\n" + columns +
           "    }\n   [Options]\n    {\n    LCondition=True\n" + font + "    }\n   }\n";
  };
  std::string header;
  std::string body;
  for (std::size_t k = 0; k < m_spalten.size(); ++k) {
    header += "    [Column]\n     {\n     Text={" + HeaderName(k) + "}\n     Width=" + width(m_spalten[k].width) + "\n     }\n";
    body += "    [Column]\n     {\n     Text={" + FieldName(k) + "}\n     Width=" + width(m_spalten[k].width) + "\n     }\n";
  }
  const std::string footer = "    [Column]\n     {\n     Text={Ende}\n     Width=" + total + "\n     }\n";
  auto lfont = [](const char* face, const char* size, bool bold) {
    std::string f = FontBlock(face, size, bold);
    return "    [LFont]" + f.substr(f.find('\n'));
  };
  return "[Project]\n{\nType=List\nDescription=Vorgangsliste\n}\n"
         "[PageHeader]\n {\n [Text]\n  {\n  X=10000\n  Y=10000\n  Width=190000\n  Text={Titel}\n" +
         FontBlock("Arial", "12.0", true) +
         "  }\n }\n[PageFooter]\n {\n [Text]\n  {\n  X=10000\n  Y=285000\n  Width=190000\n  Align=2\n  Text=Seite {Page}\n  }\n }\n"
         "[Table]\n {\n Name=Vorgangsliste\n X=" + std::to_string(kTableX) + "\n Y=20000\n Width=" +
         std::to_string(kTableWidth) + "\n Height=260000\n [Header]\n  {\n" +
         line("Kopfzeile", header, lfont("Arial", "7.0", true)) + "  }\n [Body]\n  {\n" +
         line("Datenzeile", body, lfont("Courier New", "8.0", false)) + "  }\n [Footer]\n  {\n" +
         line("Fusszeile", footer, lfont("Arial", "7.0", true)) + "  }\n }\n";
}

RC c_KX_Azl_Druck::Fail(const std::string& what) {
  IN_ErrorBox(BOX_OK, "Die Vorgangsliste kann nicht gedruckt werden: " + what);
  return RC_FAIL;
}

RC c_KX_Azl_Druck::LayOut(std::int32_t destination) {
  if (m_job < 0) m_job = rpt_JobOpen(0);
  if (m_job < 0) return Fail("Der Druckauftrag kann nicht angelegt werden.");
  if (m_projectFile.empty()) {
    const std::string folder = KXHPT_MakePrivateFolder(cv2_sPathTmp.Std(), "kx_azl");
    if (folder.empty()) return Fail("Der Ordner des Drucks kann nicht angelegt werden.");
    m_projectFile = folder + "/vorgangsliste.lst";
    std::ofstream out(m_projectFile, std::ios::binary);
    out << Projekt();
    if (!out.flush()) return Fail("Das Layout kann nicht geschrieben werden.");
  }
  std::int32_t rc = rpt_PrintStart(m_job, RPT_PROJECT_LIST, m_projectFile, destination);
  if (rc < 0) return Fail(rpt_PrintGetError(m_job));
  (void)rpt_DefineVariable(m_job, "Titel", m_title, RPT_TYPE_TEXT);
  for (std::size_t k = 0; k < m_spalten.size(); ++k) {
    const Ut_AzSpaltenDef* def = m_spalten[k].def;
    (void)rpt_DefineVariable(m_job, HeaderName(k), res_String(def->nHeaderList, def->nHeaderItem), RPT_TYPE_TEXT);
  }
  (void)rpt_DefineVariable(m_job, "Ende", "", RPT_TYPE_TEXT);
  rc = rpt_Print(m_job);
  for (std::size_t i = 0; rc >= 0 && i < m_rows.size(); ++i) {
    for (std::size_t k = 0; k < m_spalten.size(); ++k)
      (void)rpt_DefineField(m_job, FieldName(k), AZL_GetSpaltenText(m_rows[i], m_spalten[k].def->nId), RPT_TYPE_TEXT);
    rc = rpt_PrintFields(m_job);
    if (rc == RPT_WRN_PAGEFULL) {
      rc = rpt_Print(m_job);
      if (rc >= 0) rc = rpt_PrintFields(m_job);
    }
  }
  if (rc >= 0) {
    utc_String ende;
    (void)ende.PrintfRes(4440, 245, static_cast<int>(m_rows.size()));
    (void)rpt_DefineVariable(m_job, "Ende", ende.Std(), RPT_TYPE_TEXT);
    while ((rc = rpt_PrintFieldsEnd(m_job)) == RPT_WRN_PAGEFULL) {
      if (rpt_Print(m_job) < 0) break;
    }
  }
  const std::int32_t end = rpt_PrintEnd(m_job);
  if (rc < 0 || end < 0) return Fail(rpt_PrintGetError(m_job));
  return RC_OK;
}

RC c_KX_Azl_Druck::AlsPdf(const std::string& path) {
  RC rc = LayOut(RPT_PRINT_EXPORT);
  if (rc == RC_OK && rpt_PrintToPdf(m_job, path, m_title) != 0) rc = Fail(rpt_PrintGetError(m_job));
  return rc;
}

RC c_KX_Azl_Druck::PrintListe(bool preview, std::int32_t copies) {
  RC rc = LayOut(preview ? RPT_PRINT_PREVIEW : RPT_PRINT_PRINTER);
  if (rc != RC_OK) return rc;
  if (preview) {
    PreviewPages pages{m_job};
    Link pageLink = tl_MakeLink<&PreviewPages::Draw>(&pages);
    utc_PreviewDialog dialog(m_parent, nullptr, Link(), nullptr, &pageLink, nullptr, false);
    (void)dialog.Execute();
    return RC_OK;
  }
  (void)rpt_PrintSetOption(m_job, RPT_PRNOPT_COPIES, copies < 1 ? 1 : copies);
  Printer printer(Printer::GetDefaultPrinterName());
  if (rpt_PrintOutput(m_job, &printer, m_title) != 0) return Fail(rpt_PrintGetError(m_job));
  return RC_OK;
}
