// The print run of the print dialog: print, preview and PDF output of the
// chosen documents, case by case in a fixed order.
#include <filesystem>

#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_printer.h"
#include "print/c_kx_druck.h"
#include "print/c_kxbewd01.h"
#include "print/c_kxdru01.h"
#include "print/c_kxdru04.h"
#include "print/c_kxevdp01.h"
#include "print/kxdru06.h"
#include "tables/kvrrkabe.h"
#include "casestore/gz_casetree.h"

namespace {

// The choices cleared after a successful run.
constexpr std::uint16_t kDokumente[] = {21, 22, 23, 24, 25, 26, 27, 72, 28, 57, 29, 58,
                                        31, 30, 32, 34, 36, 38, 40, 75, 81};

}  // namespace

// The PDF file name of a case: the case number with the four characters a
// file name cannot hold replaced as the exchange names do, and every other
// character outside letters, digits and "-_[]~'" replaced by "_", so that
// the name never leaves the PDF folder.
std::string Dru_PdfDateiname(const std::string& az) {
  std::string name;
  for (char c : az) {
    switch (c) {
      case '<': name += '['; break;
      case '>': name += ']'; break;
      case '/': name += '~'; break;
      case ':': name += '\''; break;
      default: {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '[' || c == ']' || c == '~' || c == '\'' || c == ' ';
        name += ok ? c : '_';
      }
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name.empty() ? std::string("_") : name;
}

bool c_KXDRU01::Weiter(RC rc) const { return rc == RC_OK || (m_opt.box[41] && rc != RC_NOMEM); }

std::int32_t c_KXDRU01::ClickDrucken(Window* button) {
  const utc_CtrlHook* entry = Controls().FindEntryByWindow(button);
  const std::uint32_t id = entry != nullptr ? entry->id : 47;
  // The copies field as it stands now: a refused text prints nothing.
  if (!CheckSpinField(44)) return 0;
  m_opt.nKopien = static_cast<std::int16_t>(GetSpinValue(44));
  std::unique_ptr<c_KXEVDP01> pdf;
  const std::string gegeben = m_sPdfOrdner;
  std::unique_ptr<Printer> pdfDrucker;
  std::unique_ptr<Printer> eigener;
  if (id == 73) {
    pdf = std::make_unique<c_KXEVDP01>();
    // The files go into the mail route's working folder unless a folder was given.
    if (gegeben.empty()) m_sPdfOrdner = pdf->GetTempDir();
    pdfDrucker = std::make_unique<Printer>(String(UI_PDF_PRINTER));
    eigener = std::move(m_pDrucker);
    m_pDrucker = std::move(pdfDrucker);
  }
  const RC rc = Drucken(id != 64, pdf.get());
  if (id == 73) {
    if (rc == RC_OK) {
      std::vector<std::string> faelle;
      for (const t_DruckAz& f : m_faelle) faelle.push_back(f.az);
      (void)pdf->QefExport_EmailOderDatei(m_pTree, faelle);
    }
    m_pDrucker = std::move(eigener);
    m_sPdfOrdner = gegeben;
  }
  if (rc != RC_OK && rc != RC_DRU_ABBRUCH) EndDialog(static_cast<std::int16_t>(rc));
  else if (button->IsEnabled()) button->GrabFocus();
  else Controls().FindControl(46)->GrabFocus();
  return 0;
}

RC c_KXDRU01::Drucken(bool direct, c_KXEVDP01* pdf) {
  std::vector<std::string> meldungen;
  c_KX_Druck druck(this, &meldungen, m_pTree);
  std::vector<std::string> vorschau;
  druck.SetPdfOutput(pdf != nullptr);
  if (pdf != nullptr) druck.SetPdfOrdner(m_sPdfOrdner);
  Window::Disable();
  druck.SetVorlagenAusReferenz(false);
  druck.SetPrinter(m_pDrucker.get());
  druck.SetOhneUrkundenNr(m_opt.bOhneUrkundenNr);
  druck.SetWunschwaehrung(m_opt.nWaehrung, m_opt.box[71]);
  druck.SetGfbEndwertNetto(m_opt.box[72]);
  druck.SetKopien(m_opt.nKopien);
  druck.SetEinkaufswert(m_opt.bEinkauf);
  druck.SetWiederbeschaffungswert(m_opt.bWiederbeschaffung);
  druck.SetSvWertVariante(m_opt.box[82]);
  druck.SetGfbDiffModus(m_opt.box[78] ? 1 : m_opt.box[79] ? 2 : m_opt.box[80] ? 3 : 0);
  druck.SetPgInclMwstMO(m_opt.box[33]);
  druck.SetPgInclMwstG(m_opt.box[37]);
  druck.SetGfbPrognose(m_opt.box[57]);
  druck.SetPgPrognose(m_opt.box[74]);
  druck.SetPgMitHonorar(m_opt.box[76]);

  std::vector<std::string> faelle;
  for (const t_DruckAz& f : m_faelle) faelle.push_back(f.az);
  RC rc = druck.CheckCases(&faelle);
  if (rc == RC_OK && !direct) {
    druck.SetPreviewMode();
    vorschau = faelle;
    druck.SetFallListe(&vorschau);
  }
  for (std::size_t i = 0; rc == RC_OK && i < faelle.size(); ++i) {
    const std::string az = faelle[i].substr(0, 12);
    if (pdf != nullptr && m_pDrucker != nullptr)
      m_pDrucker->SetPrintFile((std::filesystem::path(m_sPdfOrdner) / (Dru_PdfDateiname(az) + ".pdf")).string());
    RC load = direct ? druck.LoadCase(az) : RC_OK;
    if (load != RC_OK) rc = load;
    else rc = DruckeFall(druck, az, direct);
    if (direct) {
      (void)druck.AzUnlock(az);
      druck.FreeCase();
    }
    if (m_opt.box[41] && rc != RC_NOMEM) rc = RC_OK;
    if (!direct) break;
  }
  if (rc == RC_OK) {
    for (std::uint16_t id : kDokumente) {
      Check(id, false);
      m_opt.box[id] = false;
    }
    m_opt.bPgfb = false;
    m_nDokumente = 0;
    m_opt.nKopien = 1;
    (void)SetSpinValue(44, 1);
    for (std::uint16_t id : {22, 25, 72, 28, 57, 74, 76, 58, 33, 35, 37, 39}) Enable(id, false);
    UpdateGfbOptionen();
    UpdateButtons();
  }
  if (rc != RC_NOMEM && !meldungen.empty()) {
    c_KXDRU04 liste(m_pParent, 16);
    (void)liste.Run(meldungen);
    rc = RC_OK;
  }
  Window::Enable();
  return rc;
}

RC c_KXDRU01::DruckeFall(c_KX_Druck& druck, const std::string& az, bool direct) {
  RC rc = RC_OK;
  auto doc = [&](bool chosen, std::int16_t kind) {
    if (chosen && Weiter(rc)) rc = druck.PrintDocument(kind, az);
  };
  if (m_opt.box[21] && rc == RC_OK) rc = druck.PrintDocument(m_opt.box[22] ? 31 : 30, az);
  doc(m_opt.box[23], 32);
  doc(m_opt.box[24], m_opt.box[25] ? 34 : 33);
  doc(m_opt.box[26], 35);
  doc(m_opt.box[27], m_opt.box[28] ? 21 : 20);
  doc(m_opt.bPgfb, 9);
  doc(m_opt.box[58], 16);
  doc(m_opt.box[31], 10);
  doc(m_opt.box[30], 14);
  bool teil2MO = m_opt.box[34];
  bool teil2G = m_opt.box[38];
  if (m_opt.box[32] && Weiter(rc)) {
    druck.SetArtWertangabe(m_opt.nArtWertangabe);
    rc = druck.PrintDocument(40, az);
    if (druck.GetUrkundeRc() != RC_OK) teil2MO = false;
  }
  // Part 2 of an inspection report: its fee dialog only when part 1 is not
  // printed in the same run. A series of reports goes through the form printer.
  auto teil2 = [&](bool partOne, bool keineSerie, std::int16_t kind, std::int16_t formKind) {
    druck.SetHonorarDialog(!partOne);
    const t_NdKVRRKAKT* tree = direct ? druck.GetCaseTree() : m_pTree;
    bool serie = false;
    if (tree != nullptr) {
      for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKABE]; n != nullptr; n = n->pNext) {
        const auto* be = static_cast<const t_KVRRKABE*>(n->pData);
        if (be->KABE_LNR == 37 && be->KABE_BEM[0] == '1' && be->KABE_BEM[1] == 0) serie = true;
      }
    }
    serie = serie && !keineSerie;
    druck.SetPgMehrfach(serie);
    druck.SetArtWertangabe(m_opt.nArtWertangabe);
    if (!serie) {
      rc = druck.PrintDocument(kind, az);
      return;
    }
    c_KXBEWD01 form(this, tree);
    form.SetDruckArt(formKind);
    // Preview 1, printer 2, or the PDF file the run writes for the case.
    const std::string pfad = m_pDrucker != nullptr ? m_pDrucker->GetPrintFile() : std::string();
    const enPrintTarget target = !direct ? 1 : druck.IsPdfOutput() ? 4 : 2;
    if (!form.PrintFormular(String(res_String(4400, 7)), target, m_opt.nKopien, String(pfad))) rc = RC_PRINTERR;
  };
  if (teil2MO && Weiter(rc)) teil2(m_opt.box[32], m_opt.box[35], 41, 39);
  if (m_opt.box[36] && Weiter(rc)) {
    druck.SetArtWertangabe(m_opt.nArtWertangabe);
    rc = druck.PrintDocument(37, az);
    if (druck.GetUrkundeRc() != RC_OK) teil2G = false;
  }
  if (teil2G && Weiter(rc)) teil2(m_opt.box[36], m_opt.box[39], 38, 36);
  for (const auto& [chosen, kind] : {std::pair{m_opt.box[40], std::int16_t{11}}, std::pair{m_opt.box[81], std::int16_t{12}}}) {
    if (!chosen || !Weiter(rc)) continue;
    // The repair list through its template when forms go through templates
    // or no form layout exists; the form printer of the repair list is not
    // part of this program yet.
    if (IsFormulardruckTV() || !druck.IsFormDruckErlaubt() ||
        !ExistiertLayoutInDb(String(res_String(4400, 154)), String(res_String(4977, 58)))) {
      rc = druck.PrintDocument(kind, az);
    } else {
      static bool reported = false;
      rc = ut_NotWired("c_KXINST01", &reported);
    }
  }
  if (m_opt.box[75] && Weiter(rc)) {
    static bool reported = false;
    rc = ut_NotWired("c_kxilnKTBA", &reported);
  }
  return rc;
}
