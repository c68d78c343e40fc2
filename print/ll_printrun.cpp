// The print run of c_ListLabel: one layout from the layout store through the
// report engine's page loop to the printer, the preview or an export file;
// the export start by print target; the layout right; the general variables
// of every printout.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/report/rpt_designer.h"
#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_time.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_preview.h"
#include "print/c_listlabel.h"
#include "print/c_ll_io.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrkvhe.h"
#include "toolkit/sb_msg.h"
#include "toolkit/sb_prev.h"
#include "users/cv2_user.h"

namespace {

constexpr std::uint16_t kTextList = 4977;
constexpr std::uint16_t kTargetList = 4976;

void Trace(unsigned line, const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, line, "%s", text);
}

void Box(std::uint16_t item) { (void)utc_ErrorBox(nullptr, BOX_OK, kTextList, item).Execute(); }

// The engine's own reason when it gave one, else the text of its result.
void ReportEngine(std::int32_t job, std::int32_t result) {
  const std::string why = rpt_PrintGetError(job);
  if (!why.empty()) (void)ErrorBox(nullptr, BOX_OK, String(why)).Execute();
  else c_ListLabel::ShowEngineError(&result);
}

String TargetToken(enPrintTarget target, xub_StrLen n) {
  return String(res_String(kTargetList, static_cast<std::uint16_t>(target))).GetToken(n, ';');
}

// The page link of the preview dialog: draws the page the window shows.
struct PreviewPages {
  std::int32_t job;
  std::int32_t Draw(PrintPreviewWindow* window) {
    (void)rpt_DrawPage(job, window->GetCurPage(), window->GetPrinter());
    return 0;
  }
};

}  // namespace

String ll_GetPrintTargetFormat(enPrintTarget target) { return TargetToken(target, 0); }
String ll_GetPrintTargetName(enPrintTarget target) { return TargetToken(target, 1); }
String ll_GetPrintTargetExtension(enPrintTarget target) { return TargetToken(target, 2); }

// The layout row of the query and layout names; RC_NOROW without one.
static RC ReadLayoutRow(const String& query, const String& layout, t_KVRRKDAL* row) {
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  (void)sql_KVRRKDAL_Init(row);
  std::string clause = "WHERE KDAL_ABFRAGE = ";
  sql_AppendQuoted(clause, query.Std());
  clause += " AND KDAL_LAYOUT = ";
  sql_AppendQuoted(clause, layout.Std());
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "where-Bedingung fuer sql_KVRRKDAL_CRead: %s", clause.c_str());
  rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), row);
  (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  std::free(row->KDAL_DATEN.buffer);
  row->KDAL_DATEN.buffer = nullptr;
  return rc;
}

std::int8_t c_ListLabel::Get_AccessFlag() {
  t_KVRRKDAL row;
  return ReadLayoutRow(m_sQuery, m_sLayout, &row) == RC_OK ? row.KDAL_KZ_BEARB : 0;
}

bool c_ListLabel::StartDesigner(bool existing, const String& query, const String& layout, const char* description,
                                const char* country, const char* language) {
  Trace(__LINE__, "Beginn - c_ListLabel::StartDesigner");
  m_sQuery = query;
  m_sLayout = layout;
  if (existing && !IsLayoutEdit()) {
    Box(51);
    return false;
  }
  if ((!IsJobOpen() && !JobOpen(0xFFFF)) || !IsLayoutRight()) return false;
  c_LL_IO store(m_nProjectType);
  const String project = store.GetMainFilePath();
  bool result = false;
  bool go = true;
  if (existing) {
    if (store.ReadLayoutBlob(query, layout, country, language) != RC_OK) {
      Box(177);
      Box(176);
      go = false;
    } else {
      store.MarkLayoutTime();
    }
  }
  if (go) (void)SetProjectParameters(existing, project);
  if (go && DeclareVariableFieldList() != RC_OK) {
    Box(7);
    go = false;
  }
  if (go) {
    rpt_Designer designer(m_job, m_nProjectType, project.Std());
    std::string error;
    std::int32_t rc = designer.Load(&error);
    if (rc == 0) rc = designer.Run(m_pParent, "Designer");
    if (rc < 0) {
      if (!error.empty()) (void)ErrorBox(nullptr, BOX_OK, String(error)).Execute();
      else ShowEngineError(&rc);
    } else {
      if (!existing || store.IsLayoutChanged()) (void)store.WriteLayoutBlob(query, layout, description, country, language);
      result = existing;
    }
  }
  store.DeleteWorkFiles(String());
  Trace(__LINE__, "Ende - c_ListLabel::StartDesigner");
  return result;
}

RC c_ListLabel::GetKDALRight() {
  t_KVRRKDAL row;
  const RC rc = ReadLayoutRow(m_sQuery, m_sLayout, &row);
  m_nLayoutRight = rc == RC_OK ? row.KDAL_ZRECHT : 0;
  return rc;
}

RC c_ListLabel::GetKDALData() {
  t_KVRRKDAL row;
  const RC rc = ReadLayoutRow(m_sQuery, m_sLayout, &row);
  const bool repair = m_bRepairNaming != 0;
  String signature, description;
  if (rc == RC_OK) {
    char text[32];
    std::snprintf(text, sizeof text, "\xA9%02d%02u%02u/#", sqlt_DtGet(row.KDAL_ZP_LAE, DT_YY) % 100,
                  static_cast<unsigned>(sqlt_DtGet(row.KDAL_ZP_LAE, DT_MO)),
                  static_cast<unsigned>(sqlt_DtGet(row.KDAL_ZP_LAE, DT_DD)));
    signature = String(text);
    signature.Append(m_sVersionSuffix);
    if (row.KDAL_BESCHR_ind != -1) description = String(row.KDAL_BESCHR);
  }
  (void)DefineVarField(kTextList, repair ? 199 : 92, signature, 0);
  (void)DefineVarField(kTextList, repair ? 195 : 93, description, 0);
  return rc;
}

bool c_ListLabel::IsLayoutRight() {
  Trace(__LINE__, "Beginn - c_ListLabel::IsLayoutRight");
  bool allowed = true;
  if (m_pUser != nullptr && GetKDALRight() == RC_OK && m_nLayoutRight != 0 &&
      m_pUser->HasRight(m_nLayoutRight) != 1) {
    Box(51);
    allowed = false;
  }
  Trace(__LINE__, "Ende - c_ListLabel::IsLayoutRight");
  return allowed;
}

bool c_ListLabel::StartPrint(bool& preview, const String& query, const String& layout, std::uint32_t& recordTotal,
                             std::int32_t& /*boxType: the engine shows no progress box*/, std::int16_t withDialog,
                             std::int32_t& copies, const String& printerName,
                             const std::vector<std::uint8_t>* jobSetup, const char* country, const char* language,
                             const String& letterheadQuery, const String& letterheadLayout,
                             std::vector<t_LLTrailer> trailers, std::int16_t firstPage, std::int16_t lastPage) {
  Trace(__LINE__, "Beginn - c_ListLabel::StartPrint");
  m_sQuery = query;
  m_sLayout = layout;
  m_sPrinterName = printerName;
  m_jobSetup = jobSetup != nullptr ? *jobSetup : std::vector<std::uint8_t>();
  m_nFirstPage = firstPage;
  m_nLastPage = lastPage;
  bool refused = false;
  if (query.IsEmpty()) {
    Box(4);
    refused = true;
  }
  if (layout.IsEmpty()) {
    Box(5);
    refused = true;
  }
  if (refused || (!IsJobOpen() && !JobOpen(0xFFFF)) || !IsLayoutRight()) {
    Trace(__LINE__, "Ende - c_ListLabel::StartPrint");
    return false;
  }
  m_sLetterheadQuery = letterheadQuery;
  m_sLetterheadLayout = letterheadLayout;

  bool result = false;
  bool started = false;
  c_LL_IO store(m_nProjectType == 2 ? 2 : m_nProjectType);
  const String project = store.GetMainFilePath();
  Trace(__LINE__, "c_ListLabel::StartPrint(): Layoutblob laden");
  const RC read = store.ReadLayoutBlob(query, layout, country, language);
  if (read == RC_OK && !letterheadQuery.IsEmpty() && !letterheadLayout.IsEmpty()) {
    Trace(__LINE__, "c_ListLabel::StartPrint(): Briefkopf-Layout vorhanden");
    (void)InsertBriefkopf(project);
  }
  if (read == RC_OK) {
    for (const t_LLTrailer& trailer : trailers) {
      Trace(__LINE__, "c_ListLabel::StartPrint(): Nachsatz-Layout vorhanden");
      (void)InsertNachsatz(project, trailer);
    }
  }
  std::int32_t engine = 0;
  if (read != RC_OK) {
    Box(177);
  } else {
    (void)ProjectHook(project);
    Trace(__LINE__, "c_ListLabel::StartPrint(): Bekanntgabe aller Variablen und Felder");
    if (DeclareVariableFieldList() != RC_OK) {
      Box(7);
    } else {
      const std::int32_t destination = m_bExport ? RPT_PRINT_EXPORT : preview ? RPT_PRINT_PREVIEW : RPT_PRINT_PRINTER;
      engine = rpt_PrintStart(m_job, m_nProjectType, project.Std(), destination);
      if (engine < 0) {
        ReportEngine(m_job, engine);
      } else {
        started = true;
        m_nPrintMode = 1;
        SetPrintOptionDialog(&copies);
        bool go = true;
        if (withDialog == 1) {
          Trace(__LINE__, "c_ListLabel::StartPrint(): Druckoptions-Dialog \xF6" "ffnen");
          Printer printer(m_sPrinterName.IsEmpty() ? Printer::GetDefaultPrinterName() : m_sPrinterName);
          PrintDialog dlg(m_pParent, &printer);
          dlg.SetCopyCount(static_cast<std::uint16_t>(copies < 1 ? 1 : copies));
          dlg.SetFirstPage(static_cast<std::uint16_t>(m_nFirstPage));
          dlg.SetLastPage(static_cast<std::uint16_t>(m_nLastPage));
          go = dlg.Execute();
          if (go) {
            m_sPrinterName = printer.GetName();
            copies = dlg.GetCopyCount();
            m_nFirstPage = static_cast<std::int16_t>(dlg.GetFirstPage());
            m_nLastPage = static_cast<std::int16_t>(dlg.GetLastPage());
            SetPrintOptionDialog(&copies);
          } else {
            Trace(__LINE__, "c_ListLabel::StartPrint(): Druckoptions-Dialog abgebrochen");
          }
        }
        if (go && GetUniversalData(layout) != RC_OK) {
          Box(49);
          go = false;
        }
        if (go) {
          m_nPageCounter = 0;
          result = m_bOldPageController ? PagePrintControl(recordTotal) : PagePrintControlX(recordTotal);
          started = false;
          engine = rpt_PrintEnd(m_job);
          // The loop's own reports came first; a loop that made no page at
          // all without saying why is reported here.
          if (result && engine != 0) {
            ReportEngine(m_job, engine);
            result = false;
          }
          if (result) {
            if (m_bExport) {
              if (ll_GetPrintTargetFormat(m_printTarget).EqualsIgnoreCaseAscii(String("PDF"))) {
                engine = rpt_PrintToPdf(m_job, m_sExportPath.Std(), layout.Std());
              } else {
                (void)ErrorBox(nullptr, BOX_OK, String(res_String(kTextList, 230))).Execute();
                result = false;
              }
            } else if (preview) {
              Trace(__LINE__, "c_ListLabel::StartPrint(): Aufruf von LlPreviewDisplay()");
              PreviewPages pages{m_job};
              Link pageLink = tl_MakeLink<&PreviewPages::Draw>(&pages);
              utc_PreviewDialog dlg(m_pParent, m_jobSetup.empty() ? nullptr : &m_jobSetup, Link(), nullptr,
                                    &pageLink, nullptr, false);
              (void)dlg.Execute();
            } else {
              Printer printer(m_sPrinterName.IsEmpty() ? Printer::GetDefaultPrinterName() : m_sPrinterName);
              if (!m_jobSetup.empty()) (void)printer.SetJobSetup(m_jobSetup);
              engine = rpt_PrintOutput(m_job, &printer, layout.Std());
            }
            if (engine != 0) {
              ReportEngine(m_job, engine);
              result = false;
            }
          }
        }
      }
    }
  }
  store.DeleteWorkFiles(String());
  if (started) (void)rpt_PrintEnd(m_job);
  Trace(__LINE__, "Ende - c_ListLabel::StartPrint");
  return result;
}

bool c_ListLabel::StartExport(enPrintTarget target, bool quiet, const String& exportPath, const String& query,
                              const String& layout, std::uint32_t& recordTotal, std::int32_t& boxType,
                              std::int16_t withDialog, std::int32_t& copies, const String& printerName,
                              const std::vector<std::uint8_t>* jobSetup, const char* country, const char* language,
                              const String& letterheadQuery, const String& letterheadLayout,
                              std::vector<t_LLTrailer> trailers) {
  Trace(__LINE__, "Beginn - c_ListLabel::StartExport");
  bool preview = false;
  if (target == 3) {
    Trace(__LINE__, "c_ListLabel::StartExport(): Email als Druckziel wird nicht unterst\xFCtzt!");
    return false;
  }
  if (target < 1 || target > 16) return false;
  if (target == 1) {
    preview = true;
  } else if (target >= 4) {
    m_bExport = 1;
    m_bQuietExport = quiet ? 1 : 0;
    m_sExportPath = exportPath;
  }
  m_printTarget = target;
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "c_ListLabel::StartExport(): Druckziel = %s",
                   ll_GetPrintTargetExtension(target).GetStr());
  const bool result = StartPrint(preview, query, layout, recordTotal, boxType, withDialog, copies, printerName,
                                 jobSetup, country, language, letterheadQuery, letterheadLayout, std::move(trailers),
                                 1, static_cast<std::int16_t>(32767));
  Trace(__LINE__, "Ende - c_ListLabel::StartExport");
  return result;
}

RC c_ListLabel::GetUniversalData(String layout) {
  Trace(__LINE__, "Beginn - c_ListLabel::GetUniversalData");
  const bool repair = m_bRepairNaming != 0;
  const auto item = [repair](std::uint16_t normal, std::uint16_t repairItem) { return repair ? repairItem : normal; };
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKVHE dealer;
  (void)sql_KVRRKVHE_Init(&dealer);
  for (const std::int16_t group : {cv2_nCurrentUserGroup, std::int16_t{0}}) {
    const std::string clause = "WHERE KVHE_BENU_GRP = " + std::to_string(group);
    rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause.c_str(), &dealer);
    (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    if (rc != RC_NOROW) break;
  }
  (void)sql_TaAbort(ta);
  if (rc != RC_OK && rc != RC_NOROW) return rc;
  if (rc == RC_NOROW) (void)sql_KVRRKVHE_Init(&dealer);
  (void)GetKDALData();
  const auto text = [](const char* column, std::int16_t ind) { return String(ind == -1 ? "" : column); };
  (void)DefineVarField(kTextList, item(72, 189), Date::Today());
  (void)DefineVarField(kTextList, item(73, 186), Time::Now());
  (void)DefineVarField(kTextList, item(74, 192), text(dealer.KVHE_FIRMA, dealer.KVHE_FIRMA_ind), 0);
  (void)DefineVarField(kTextList, item(75, 187), text(dealer.KVHE_HAENDL_N_H, dealer.KVHE_HAENDL_N_H_ind), 0);
  (void)DefineVarField(kTextList, item(101, 193), text(dealer.KVHE_E_MAIL, dealer.KVHE_E_MAIL_ind), 0);
  (void)DefineVarField(kTextList, item(102, 194), text(dealer.KVHE_WEB_ADR, dealer.KVHE_WEB_ADR_ind), 0);
  (void)DefineVarField(kTextList, item(76, 198), text(dealer.KVHE_STRASSE, dealer.KVHE_STRASSE_ind), 0);
  (void)DefineVarField(kTextList, item(77, 190), text(dealer.KVHE_PLZ_STR, dealer.KVHE_PLZ_STR_ind), 0);
  (void)DefineVarField(kTextList, item(78, 197), text(dealer.KVHE_ORT, dealer.KVHE_ORT_ind), 0);
  (void)DefineVarField(kTextList, item(79, 184), text(dealer.KVHE_TEL_GESCH, dealer.KVHE_TEL_GESCH_ind), 0);
  (void)DefineVarField(kTextList, item(80, 185), text(dealer.KVHE_TEL_FAX, dealer.KVHE_TEL_FAX_ind), 0);
  (void)DefineVarField(kTextList, item(81, 201), text(dealer.KVHE_STEU_ID, dealer.KVHE_STEU_ID_ind), 0);
  (void)DefineVarField(kTextList, item(82, 191), m_sQuery, 0);
  (void)DefineVarField(kTextList, item(83, 196), layout, 0);
  (void)DefineVarField(kTextList, item(85, 206), static_cast<long>(cv2_nCurrentUser));
  (void)DefineVarField(kTextList, item(84, 205), cv2_sLogonUser, 0);
  t_KVRRKBKB user;
  if (GetUserRecord(cv2_nCurrentUser, &user) == RC_OK) {
    (void)DefineVarField(kTextList, item(86, 207),
                         user.KBKB_BENN_ind != -1 && user.KBKB_BENN[0] != '\0' ? String(user.KBKB_BENN) : cv2_sLogonUser, 0);
    const bool show = (user.KBKB_KZ_APPL & 8) != 0;
    (void)DefineVarField(kTextList, item(87, 208), show ? text(user.KBKB_TEL, user.KBKB_TEL_ind) : String(), 0);
    (void)DefineVarField(kTextList, item(88, 210), show ? text(user.KBKB_TEL_MOBIL, user.KBKB_TEL_MOBIL_ind) : String(), 0);
    (void)DefineVarField(kTextList, item(89, 209), show ? text(user.KBKB_TEL_FAX, user.KBKB_TEL_FAX_ind) : String(), 0);
    (void)DefineVarField(kTextList, item(90, 211), show ? text(user.KBKB_E_MAIL, user.KBKB_E_MAIL_ind) : String(), 0);
  } else {
    (void)DefineVarField(kTextList, item(86, 207), cv2_sLogonUser, 0);
  }
  const String pdf(UI_PDF_PRINTER);
  const bool toPdf = m_sPrinterName == pdf || (m_sPrinterName.IsEmpty() && Printer::GetDefaultPrinterName() == pdf);
  (void)DefineVarField(kTextList, item(95, 200), toPdf ? "1" : "0", 0);
  (void)DefineVarField(kTextList, item(99, 212), "CVII", 0);
  std::error_code ec;
  (void)DefineVarField(kTextList, item(100, 213), String(std::filesystem::temp_directory_path(ec).string()), 0);
  Trace(__LINE__, "Ende - c_ListLabel::GetUniversalData");
  return RC_OK;
}
