// The printout object: document kinds, template test, the direct print and
// the preview with their interpreter runs, and the application variables.
#include "print/c_kx_druck.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_preview.h"
#include "platform/ui/ui_printer.h"
#include "print/c_kxdru01.h"
#include "print/c_kxevdp01.h"
#include "print/prndop01.h"
#include "print/tb_page.h"
#include "print/tb_process.h"
#include "print/tb_sql.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktba.h"

namespace {

t_DruckSeams g_seams;

// Document kinds: template, title item (0: by mode or statement kind, below),
// variable table and letter.
const t_DruckDokument kDokumente[] = {
    {9, " PGFB", 0, 2, ' '},
    {10, "AUFBAU_PROTOKOLL", 64, 2, ' '},
    {11, " ILISTE", 8, 1, ' '},
    {12, " ILISTE", 8, 1, ' '},
    {13, " SOMOPAKET", 63, 3, ' '},
    {14, " SONDERAUSSTATTUNG", 0, 5, ' '},
    {15, " TEXTLISTE", 0, 9, ' '},
    {16, " ZUKUNFTSPROGNOSE", 84, 2, ' '},
    {17, " PGFB", 0, 2, ' '},
    {20, " GFB", 9, 3, 'B'},
    {21, " GFB", 9, 3, 'B'},
    {23, " DIFFERENZSTEUERBEL", 65, 7, ' '},
    {30, " SCHAETZUNGSURKUNDE", 2, 4, 'B'},
    {31, " SCHAETZUNGSURKUNDE", 2, 4, 'B'},
    {32, "AUFBAU_URKUNDE", 2, 4, 'B'},
    {33, " SCHAETZUNGSURKUNDE", 1, 4, 'S'},
    {34, " SCHAETZUNGSURKUNDE", 1, 4, 'S'},
    {35, "AUFBAU_URKUNDE", 1, 4, 'S'},
    {36, " PRUEFGUTACHTEN", 7, 4, 'G'},
    {37, " PRUEFGUTACHTEN", 7, 4, 'G'},
    {38, " PRUEFGUTACHTEN_S2", 7, 4, 'G'},
    {39, " PRUEFGUTACHTEN", 0, 4, 'M'},
    {40, " PRUEFGUTACHTEN", 0, 4, 'M'},
    {41, " PRUEFGUTACHTEN_S2", 0, 4, 'M'},
    {50, " KALKULATION_1_VORL", 13, 8, ' '},
    {51, " KALKULATION_2_BEST", 14, 8, ' '},
    {52, " KALKULATION_3_VERK", 15, 8, ' '},
    {53, " CHECKLISTE", 16, 7, ' '},
    {54, " ANKAUFVERTRAG", 17, 7, ' '},
    {55, " BESTELLUNG", 18, 7, ' '},
    {58, " PROVISIONIERUNG", 62, 6, ' '},
};

bool IsUrkunde(std::int16_t kind) { return kind >= 30 && kind <= 41; }
bool IsAufbau(std::int16_t kind) { return kind == 10 || kind == 32 || kind == 35; }

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Formatted(std::uint16_t list, std::uint16_t item, const std::string& arg) {
  utc_String text;
  text.PrintfRes(list, item, arg.c_str());
  return text.Std();
}

// The application-variable table of every kind: every variable the section
// producers answer, each through the printout's callback.
std::uint16_t AppVarCallback(void* context, const char*, std::uint16_t id, std::string* text) {
  return static_cast<c_KX_Druck*>(context)->GetAppVar(id, text);
}

const TvAppVar* AppVarTable() {
  static const std::vector<TvAppVar> table = [] {
    std::vector<TvAppVar> t;
    for (const t_AppVar& v : DruckVariablen_Alle())
      t.push_back(TvAppVar{v.name, v.number, v.valueType == 1 ? 1 : 4, &AppVarCallback});
    t.push_back(TvAppVar{});
    return t;
  }();
  return table.data();
}

}  // namespace

void KX_Druck_SetSeams(const t_DruckSeams& seams) { g_seams = seams; }
const t_DruckSeams& KX_Druck_Seams() { return g_seams; }

bool KX_Druck_Dokument(std::int16_t kind, std::int16_t modus, std::int32_t artWertangabe, t_DruckDokument* out) {
  for (const t_DruckDokument& d : kDokumente) {
    if (d.kind != kind) continue;
    *out = d;
    if (kind == 9 || kind == 17) out->titel = modus == 2 ? 3 : 10;
    else if (kind == 14) out->titel = modus == 2 ? 4 : 11;
    else if (kind >= 39 && kind <= 41) {
      out->titel = artWertangabe != 0 ? 5 : 6;
      out->buchstabe = artWertangabe != 0 ? 'M' : 'O';
    }
    return true;
  }
  return false;
}

c_KX_Druck::c_KX_Druck(Window* parent, std::vector<std::string>* messages, t_NdKVRRKAKT* tree)
    : m_pParent(parent), m_pMeldungen(messages), m_pFremderFall(tree), m_variablen(&m_kontext),
      m_store(std::make_unique<c_PrintOptStore>(parent, static_cast<std::uint16_t>(cv2_nCurrentUser),
                                                String(res_String(4400, 21)))) {
  m_nWunschwaehrung = Kxg_GetWaehrungModus();
  if (tree != nullptr) m_kontext.SetCase(tree);
}

c_KX_Druck::~c_KX_Druck() { FreeCase(); }

bool c_KX_Druck::IsPgInclMwst() const {
  const std::int16_t kind = GetDokumentArt();
  return ((kind == 39 || kind == 41) && m_bPgInclMwstMO) || ((kind == 36 || kind == 38) && m_bPgInclMwstG);
}

RC c_KX_Druck::AddMeldung(const std::string& text) {
  if (m_pMeldungen == nullptr) return RC_OK;
  m_pMeldungen->push_back(text);
  return RC_OK;
}

RC c_KX_Druck::PrintDocument(std::int16_t kind, const std::string& az, t_NdKVRRKAKT* tree) {
  RC rc = RC_OK;
  m_kontext.bEinkauf = m_bEinkauf;
  m_kontext.bWiederbeschaffung = m_bWiederbeschaffung;
  m_kontext.bGfbEndwertNetto = m_bGfbEndwertNetto;
  if (tree != nullptr) m_kontext.SetCase(tree);
  t_DruckDokument doc{};
  if (!KX_Druck_Dokument(kind, Kxg_GetModus(), m_nArtWertangabe, &doc)) rc = RC_FAIL;
  if (rc == RC_OK) {
    m_kontext.nDokumentArt = kind;
    m_sVorlage = doc.vorlage;
    m_sTitel = doc.titel != 0 ? res_String(4400, doc.titel) : std::string();
    m_nVariablen = doc.variablen;
    if (doc.buchstabe != ' ') m_kontext.cUrkunde = doc.buchstabe;
    rc = ExistiertTbInDb();
  }
  if (rc == RC_OK) rc = rc_From(m_store->LoadPrinter(String(m_sTitel)));
  if (rc == RC_OK) {
    if (m_pPrinter != nullptr) (void)m_store->GetPrintHandler().ChangePrinter(*m_pPrinter);
    else m_store->WarnIfPrinterMissing(m_pParent);
    if (!az.empty()) m_sAktFall = az;
    rc = Output();
  }
  m_bDirekt = true;
  return rc;
}

RC c_KX_Druck::Output() { return m_bDirekt ? ExecutePrint() : Preview(); }

RC c_KX_Druck::ExistiertTbInDb() {
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  if (m_bReferenz) {
    std::string text;
    rc = sql_TvGetRefText(cv2_lDbIdCd1, m_sVorlage, &text);
  } else {
    t_KVRRKTBA row{};
    rc = sql_TvGetTB(cv2_lDbIdDisk, m_sVorlage, "", "D", "D", &row);
    if (rc == RC_OK) tb_FreeText(&row);
  }
  (void)sql_TaAbort(ta);
  if (rc == RC_NOROW) (void)AddMeldung(Formatted(4461, 87, m_sVorlage));
  return rc;
}

void c_KX_Druck::ResetRun() {
  m_variablen.ResetRun();
  m_variablen.SetFillMode(false);
}

RC c_KX_Druck::RunTemplate(TvPageModel* model, std::int16_t firstPage, std::int16_t lastPage) {
  const t_KVRRKAKT* head = m_kontext.pTree != nullptr ? m_kontext.pTree->pData : nullptr;
  TvRunRequest q;
  q.name = m_sVorlage;
  q.fromReference = m_bReferenz;
  q.caseNo = m_sAktFall;
  if (!IsListenDruck() && head != nullptr) {
    q.country = Trim(head->KAKT_LKZ);
    q.language = Trim(head->KAKT_SPR);
  }
  if (q.country.empty()) q.country = "D";
  if (q.language.empty()) q.language = "D";
  q.area.left = m_store->GetLeft();
  q.area.right = m_store->GetRight();
  q.area.top = m_store->GetTop();
  q.area.bottom = m_store->GetBottom();
  q.area.device = model;
  q.area.firstPage = firstPage;
  q.area.lastPage = lastPage;
  q.area.parent = m_pParent;
  q.appVars = AppVarTable();
  q.appContext = this;
  std::vector<TvMessage> messages;
  q.messages = &messages;
  return TvProcessText(q);
}

Printer* c_KX_Druck::AusgabeDrucker() {
  return m_pPrinter != nullptr ? m_pPrinter : m_store->GetPrintHandler().GetPrinter();
}

RC c_KX_Druck::ExecutePrint() {
  const std::int16_t kind = GetDokumentArt();
  RC rc = RC_OK;
  if (IsAufbau(kind) && (m_kontext.pTree == nullptr || m_kontext.pTree->pHeads[GZ_KVRRKAAB] == nullptr)) {
    rc = RC_CANCEL;
  } else {
    rc = PrepareUrkunde();
    m_nUrkundeRc = rc;
  }
  if (rc == RC_OK) {
    ResetRun();
    if (m_kontext.pTree != nullptr) m_sAktFall = Trim(m_kontext.pTree->pData->KAKT_AZ);
    TvPageModel model;
    rc = ErrorTestTvProcessText(RunTemplate(&model));
    if (rc == RC_OK && model.Pages().empty()) {
      // A template that printed nothing is reported, never taken for a print.
      rc = RC_DRU_NICHTS;
      (void)AddMeldung(res_String(4401, 9));
    }
    if (rc == RC_OK) {
      Printer* printer = AusgabeDrucker();
      if (printer == nullptr) {
        rc = RC_NOMEM;
      } else {
        printer->SetCopyCount(static_cast<std::uint16_t>(m_nKopien < 1 ? 1 : m_nKopien), false);
        const std::string job = m_sTitel.empty() ? std::string("kx") : m_sTitel + "-kx";
        if (!model.Print(printer, job)) {
          rc = RC_PRINTERR;
          (void)AddMeldung(res_String(4401, 9));
        } else {
          MakeUrkundenkopie();
        }
      }
    }
  }
  if (rc == RC_CANCEL) rc = m_bPdf ? RC_DRU_ABBRUCH : RC_OK;
  return rc;
}

RC c_KX_Druck::Preview() {
  ResetRun();
  if (m_pFallListe == nullptr || m_pFallListe->empty()) return RC_OK;
  m_nAktFall = 0;
  m_sAktFall = Trim((*m_pFallListe)[0]);
  RC rc = LoadCase(m_sAktFall);
  if (rc == RC_OK) {
    Link page = tl_MakeLink<&c_KX_Druck::PreviewPageHdl>(this);
    Link command = tl_MakeLink<&c_KX_Druck::PreviewButtonHdl>(this);
    if (!m_store->GetPrintHandler().ShowPreview(&page, &command, Link(), nullptr, true)) rc = RC_NOMEM;
  }
  (void)AzUnlock(m_sAktFall);
  return rc;
}

std::int32_t c_KX_Druck::PreviewPageHdl(PrintPreviewWindow* window) {
  ResetRun();
  // The run prints the window's current page only, as a print of that page
  // would.
  const auto page = static_cast<std::int16_t>(window->GetCurPage());
  TvPageModel model;
  const RC rc = ErrorTestTvProcessText(RunTemplate(&model, page, page));
  if (rc == RC_OK && !model.Pages().empty()) rpt_DrawOps(model.Pages().front(), window->GetPrinter());
  return rc;
}

std::int32_t c_KX_Druck::PreviewButtonHdl(void* action) {
  const auto code = reinterpret_cast<std::intptr_t>(action);
  if ((code == 1 || code == 2) && m_pFallListe != nullptr && !m_pFallListe->empty()) {
    (void)AzUnlock(m_sAktFall);
    FreeCase();
    if (code == 1 && m_nAktFall + 1 < m_pFallListe->size()) ++m_nAktFall;
    if (code == 2 && m_nAktFall > 0) --m_nAktFall;
    m_sAktFall = Trim((*m_pFallListe)[m_nAktFall]);
    return LoadCase(m_sAktFall);
  }
  if (code == 3) {
    if (!m_store->GetPrintHandler().ShowPrinterDialog(String(m_sTitel), 9999, 1, 1)) return RC_OK;
    return ExecutePrint();
  }
  if (code == 4) (void)PdfUndMail();
  return RC_FAIL;
}

RC c_KX_Druck::PdfUndMail() {
  // The document once more on the PDF printer, into the mail route's private
  // working folder, and from there to the mail sender. A failed print is in
  // the messages; a failed hand-over is reported by the mail route.
  c_KXEVDP01 mail;
  const std::string folder = mail.GetTempDir();
  if (folder.empty()) return RC_FILEOPEN;
  Printer pdf{String(UI_PDF_PRINTER)};
  pdf.SetPrintFile(folder + "/" + Dru_PdfDateiname(m_sAktFall) + ".pdf");
  Printer* own = m_pPrinter;
  const bool pdfOutput = m_bPdf;
  m_pPrinter = &pdf;
  m_bPdf = true;
  RC rc = ExecutePrint();
  m_pPrinter = own;
  m_bPdf = pdfOutput;
  if (rc == RC_OK) rc = mail.QefExport_EmailOderDatei(m_kontext.pTree, {m_sAktFall});
  return rc;
}

RC c_KX_Druck::ErrorTestTvProcessText(RC rc) {
  if (rc == RC_OK || rc == RC_NOMEM) return rc;
  const std::uint16_t item = rc == RC_DRU_LIMIT ? 8 : rc == RC_NOROW ? 7 : rc == RC_TV_COMMAND ? 6 : 9;
  (void)AddMeldung(res_String(4401, item));
  return rc;
}

RC c_KX_Druck::GetAppVar(std::int32_t number, std::string* text) {
  RC rc = m_variablen.GetVariable(number, text);
  if (rc == RC_OK) *text = Trim(*text);
  return rc;
}

RC c_KX_Druck::PrepareUrkunde() {
  const std::int16_t kind = GetDokumentArt();
  const bool modus2 = Kxg_GetModus() == 2;
  if (!IsUrkunde(kind) || m_bWiederholung) {
    m_bUrkundeSpeichern = false;
    return RC_OK;
  }
  if (m_bOhneUrkundenNr) {
    m_bUrkundeSpeichern = false;
    if (modus2 && m_bPdf) {
      QueryBox box(m_pParent, BOX_YES_NO | BOX_DEF_YES, String(res_String(4872, 20)));
      if (box.Execute() != BOXRET_YES) return RC_DRU_ABBRUCH;
    }
    return RC_OK;
  }
  // A certificate with its number, printed for the first time: the fee.
  RC rc = RC_OK;
  if (m_bHonorarDialog) {
    if (g_seams.honorarDialog == nullptr) {
      static bool reported = false;
      return ut_NotWired("c_KXHON02", &reported);
    }
    rc = g_seams.honorarDialog(m_pParent, m_pFremderFall != nullptr ? m_pFremderFall : m_pGeladen, m_sTitel);
  }
  if (rc == RC_OK) m_bUrkundeSpeichern = true;
  return rc;
}
