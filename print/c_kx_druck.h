// The printout object behind every text-block print of a case: valuation
// reports, certificates, inspection reports, equipment lists, contracts,
// calculation and commission sheets and the text list. A caller builds one
// object per print run, sets its options, checks and loads the cases and
// calls PrintDocument once per document kind and case; the messages of the
// run are collected in the caller's list, which the caller shows afterwards.
//
// What always holds:
// - Printing reads the case; it never changes it. A caller's case tree is
//   printed as it is and is never locked, loaded or freed here.
// - A case is locked from LoadCase to AzUnlock; a loaded tree belongs to the
//   printout until FreeCase.
// - Preview mode lasts for one PrintDocument; it switches back to direct
//   print at its end, whatever the result.
// - Fee rows of a certificate are stored all or nothing (AzUnlock).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "print/c_kx_druckvariablen.h"

class Printer;
class PrintPreviewWindow;
class Window;
class c_PrintOptStore;
struct t_KVRRKAIB;
struct t_NdKVRRKAKT;

// What one document kind prints: its template, the title item of string
// list 4400 (0: no title), the variable table and the certificate letter.
struct t_DruckDokument {
  std::int16_t kind;
  const char* vorlage;
  std::uint16_t titel;
  std::int16_t variablen;
  char buchstabe;  // ' ' keeps the letter of the previous document
};
// The row of a document kind in the current working mode and value-statement
// kind; false for a kind the printout does not print.
bool KX_Druck_Dokument(std::int16_t kind, std::int16_t modus, std::int32_t artWertangabe, t_DruckDokument* out);

// Calls into subsystems above the printing layer: the main window's update
// of a case before it is printed, the fee dialog of a certificate and the
// mail sender of the preview. Unwired calls fail with RC_NOTWIRED.
struct t_DruckSeams {
  RC (*fallAktualisieren)(Window* parent, const char* az) = nullptr;
  RC (*honorarDialog)(Window* parent, t_NdKVRRKAKT* tree, const std::string& title) = nullptr;
};
void KX_Druck_SetSeams(const t_DruckSeams& seams);
const t_DruckSeams& KX_Druck_Seams();

class c_KX_Druck {
 public:
  // `messages` receives every message of the run (not owned); `tree` is the
  // caller's case tree or null.
  c_KX_Druck(Window* parent, std::vector<std::string>* messages, t_NdKVRRKAKT* tree);
  ~c_KX_Druck();
  c_KX_Druck(const c_KX_Druck&) = delete;
  c_KX_Druck& operator=(const c_KX_Druck&) = delete;

  // Prints one document of a case: 0; 3 a kind without template; 100 the
  // template is missing (message 4461/87); 26 cancelled by the user; a
  // direct print of a body kind without body rows gives 0 (26 to PDF);
  // other codes of the interpreter and the printer, each in the messages.
  RC PrintDocument(std::int16_t kind, const std::string& az, t_NdKVRRKAKT* tree = nullptr);
  RC Output();
  RC ExecutePrint();
  RC Preview();
  // The preview's page callback and its button callback (1 next case,
  // 2 previous case, 3 print, 4 PDF and mail; others 3).
  std::int32_t PreviewPageHdl(PrintPreviewWindow* window);
  std::int32_t PreviewButtonHdl(void* action);
  // 0 and 9 pass; any other interpreter result becomes a message 4401/n.
  RC ErrorTestTvProcessText(RC rc);
  RC ExistiertTbInDb();
  RC AddMeldung(const std::string& text);

  // ---- case checks and loading ----
  // 0 to go on (refused cases removed and shown), 2 when the user stops.
  RC CheckCases(std::vector<std::string>* cases);
  RC EntferneAzFuerKxUngueltig(std::vector<std::string>* cases, std::vector<std::string>* messages);
  static bool IsStatusDruckbar(const t_KVRRKAIB& row);
  RC LoadCase(const std::string& az);
  RC LockCase(const std::string& az);
  RC AzUnlock(const std::string& az);
  void FreeCase();

  // ---- options ----
  void SetPrinter(Printer* printer) { m_pPrinter = printer; }
  Printer* GetPrinter() const { return m_pPrinter; }
  void SetVorlagenAusReferenz(bool on) { m_bReferenz = on; }
  void SetOhneUrkundenNr(bool on) { m_bOhneUrkundenNr = on; }
  bool IsOhneUrkundenNr() const { return m_bOhneUrkundenNr; }
  void SetPdfOutput(bool on) { m_bPdf = on; }
  bool IsPdfOutput() const { return m_bPdf; }
  void SetWiederholung(bool on) { m_bWiederholung = on; }
  bool IsWiederholung() const { return m_bWiederholung; }
  void SetHonorarDialog(bool on) { m_bHonorarDialog = on; }
  bool IsHonorarDialog() const { return m_bHonorarDialog; }
  bool IsFormDruckErlaubt() const { return m_bFormDruck; }
  void SetPgMehrfach(bool on) { m_bPgMehrfach = on; }
  bool IsPgMehrfach() const { return m_bPgMehrfach; }
  void SetWunschwaehrung(std::int32_t mode, bool additional) {
    m_nWunschwaehrung = mode;
    m_bZusatzwaehrung = additional;
  }
  std::int32_t GetWunschwaehrung() const { return m_nWunschwaehrung; }
  bool IsMitZusatzwaehrung() const { return m_bZusatzwaehrung; }
  void SetEinkaufswert(bool on) { m_bEinkauf = on; }
  bool IsEinkaufswert() const { return m_bEinkauf; }
  void SetWiederbeschaffungswert(bool on) { m_bWiederbeschaffung = on; }
  bool IsWiederbeschaffungswert() const { return m_bWiederbeschaffung; }
  void SetSvWertVariante(bool on) { m_bSvWertVariante = on; }
  bool IsSvWertVariante() const { return m_bSvWertVariante; }
  void SetGfbEndwertNetto(bool on) { m_bGfbEndwertNetto = on; }
  bool IsGfbEndwertNetto() const { return m_bGfbEndwertNetto; }
  void SetGfbDiffModus(std::int32_t mode) { m_nGfbDiffModus = mode; }
  std::int32_t GetGfbDiffModus() const { return m_nGfbDiffModus; }
  void SetGfbPrognose(bool on) { m_bGfbPrognose = on; }
  bool IsGfbPrognose() const { return m_bGfbPrognose; }
  void SetPgPrognose(bool on) { m_bPgPrognose = on; }
  bool IsPgPrognose() const { return m_bPgPrognose; }
  void SetPgMitHonorar(bool on) { m_bPgMitHonorar = on; }
  bool IsPgMitHonorar() const { return m_bPgMitHonorar; }
  void SetPgInclMwstMO(bool on) { m_bPgInclMwstMO = on; }
  bool IsPgInclMwstMO() const { return m_bPgInclMwstMO; }
  void SetPgInclMwstG(bool on) { m_bPgInclMwstG = on; }
  bool IsPgInclMwstG() const { return m_bPgInclMwstG; }
  bool IsPgInclMwst() const;
  void SetArtWertangabe(std::int32_t kind) { m_nArtWertangabe = kind; }
  std::int32_t GetArtWertangabe() const { return m_nArtWertangabe; }
  void SetKopien(std::int16_t copies) { m_nKopien = copies; }
  std::int16_t GetKopien() const { return m_nKopien; }
  void SetPdfOrdner(const std::string& folder) { m_sPdfOrdner = folder; }
  void SetFallListe(const std::vector<std::string>* cases) { m_pFallListe = cases; }
  void SetPreviewMode() { m_bDirekt = false; }
  bool IsPreviewMode() const { return !m_bDirekt; }
  RC GetUrkundeRc() const { return m_nUrkundeRc; }
  const t_NdKVRRKAKT* GetCaseTree() const { return m_kontext.pTree; }
  bool HatFremdenFall() const { return m_pFremderFall != nullptr; }
  void SetTextListe(const std::vector<std::string>* lines) { m_pTextListe = lines; }
  bool IsListenDruck() const { return m_pTextListe != nullptr; }
  void SetProvisionsNr(std::int16_t number) { m_nProvisionsNr = number; }
  std::int16_t GetDokumentArt() const { return static_cast<std::int16_t>(m_kontext.nDokumentArt); }
  const std::string& GetTitel() const { return m_sTitel; }

  // The row callback of the application variables.
  RC GetAppVar(std::int32_t number, std::string* text);

 private:
  RC PrepareUrkunde();
  // After a certificate print with its number to PDF: the watermark of the
  // reference data laid over the printed file. Failures are shown, the
  // print's result stays.
  void MakeUrkundenkopie();
  RC LeseWasserzeichenAusDB(const std::string& path);
  // Preview action 4: the current document as PDF to the mail sender.
  RC PdfUndMail();
  // Runs the template of the current kind into pages, keeping the pages
  // firstPage..lastPage (0: to the end); RC of the interpreter.
  RC RunTemplate(class TvPageModel* model, std::int16_t firstPage = 1, std::int16_t lastPage = 0);
  Printer* AusgabeDrucker();
  void ResetRun();

  Window* m_pParent;
  std::vector<std::string>* m_pMeldungen;
  t_NdKVRRKAKT* m_pFremderFall;
  t_NdKVRRKAKT* m_pGeladen = nullptr;  // the tree LoadCase loaded
  c_KX_DruckKontext m_kontext;
  c_KX_DruckVariablen m_variablen;
  std::unique_ptr<c_PrintOptStore> m_store;

  bool m_bDirekt = true;
  Printer* m_pPrinter = nullptr;
  std::string m_sPdfOrdner;
  bool m_bReferenz = false;
  bool m_bOhneUrkundenNr = false;
  bool m_bPdf = false;
  bool m_bWiederholung = false;
  bool m_bHonorarDialog = true;
  bool m_bFormDruck = true;
  bool m_bPgMehrfach = false;
  std::int32_t m_nWunschwaehrung = 1;
  bool m_bZusatzwaehrung = false;
  bool m_bEinkauf = false;
  bool m_bWiederbeschaffung = false;
  bool m_bSvWertVariante = false;
  bool m_bGfbEndwertNetto = false;
  std::int32_t m_nGfbDiffModus = 0;
  bool m_bGfbPrognose = false;
  bool m_bPgPrognose = false;
  bool m_bPgMitHonorar = true;
  bool m_bPgInclMwstMO = false;
  bool m_bPgInclMwstG = false;
  std::int32_t m_nArtWertangabe = 0;
  std::int16_t m_nKopien = 1;
  RC m_nUrkundeRc = RC_OK;
  bool m_bUrkundeSpeichern = false;
  std::string m_sVorlage;
  std::string m_sTitel;
  std::int16_t m_nVariablen = 0;
  const std::vector<std::string>* m_pFallListe = nullptr;
  std::size_t m_nAktFall = 0;
  std::string m_sAktFall;
  const std::vector<std::string>* m_pTextListe = nullptr;
  std::int16_t m_nProvisionsNr = 0;
};
