// The print run of the contract dialogs: print, preview and PDF output of the
// chosen documents, case by case in the dialog's document order; documents
// go through the printout's templates or, when a form layout is stored for
// them, through a form printer; the contracts always through the general
// form printer under their fixed layout names.
#include <algorithm>
#include <filesystem>

#include "base/ut_error.h"
#include "casestore/c_qefnode.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer.h"
#include "print/c_kx_druck.h"
#include "print/c_kxbewd01.h"
#include "print/c_kxdru01.h"
#include "print/c_kxdru04.h"
#include "print/c_kxdru_vertrag.h"
#include "print/c_kxevdp01.h"
#include "print/c_kxform01.h"
#include "print/kxdru06.h"
#include "print/kx_vertrag_layouts.h"
#include "tables/kvrrkakt.h"
#include "toolkit/utc_list.h"

namespace {

// Print-product name and layout name of a document kind (items of list
// 4400); a kind outside the table has neither and finds no layout.
struct t_DokumentNamen {
  std::int16_t kind;
  std::uint16_t produkt;
  std::uint16_t layout;
};
constexpr t_DokumentNamen kNamen[] = {
    {9, 10, 151},  {10, 64, 64}, {11, 8, 154},  {12, 8, 154},   {14, 11, 153},  {16, 84, 152},
    {17, 10, 151}, {21, 9, 9},   {23, 65, 65},  {50, 150, 150}, {51, 150, 150}, {52, 150, 150},
    {53, 16, 16},
};

void Namen(std::int16_t kind, std::string* produkt, std::string* layout) {
  produkt->clear();
  layout->clear();
  for (const t_DokumentNamen& n : kNamen) {
    if (n.kind != kind) continue;
    *produkt = res_String(4400, n.produkt);
    *layout = res_String(4400, n.layout);
  }
}

// The contract forms: kind, print-product item and fixed layout name.
struct t_Vertragsformular {
  std::int16_t kind;
  std::uint16_t produkt;
  const char* layout;  // null: the layout chosen for the layout print
};
constexpr t_Vertragsformular kFormulare[] = {
    {54, 17, "Gebrauchtwagenankauf"},
    {55, 18, "Bestellung"},
    {0, 23, nullptr},
};

// The value-kind mode of the valuation form printer.
std::int32_t Wertart(bool einkauf, bool wiederbeschaffung) {
  if (einkauf) return wiederbeschaffung ? 5 : 1;
  return wiederbeschaffung ? 4 : 2;
}

// A case the form printer needs but nobody has loaded: read without a lock
// for the one print, freed afterwards.
class t_GelesenerFall {
 public:
  t_GelesenerFall(Window* parent, const std::string& az, const t_NdKVRRKAKT* tree) : m_tree(tree) {
    if (m_tree != nullptr) return;
    m_rc = c_QEFNODE::LadeAzFuerKx(parent, az.c_str(), &m_own, 0, false, nullptr, 0, nullptr);
    if (m_rc == RC_OK) m_tree = m_own;
  }
  ~t_GelesenerFall() {
    if (m_own != nullptr) Kxg_FreeAz(m_own, 0);
  }
  t_GelesenerFall(const t_GelesenerFall&) = delete;
  t_GelesenerFall& operator=(const t_GelesenerFall&) = delete;
  RC Rc() const { return m_rc; }
  const t_NdKVRRKAKT* Tree() const { return m_tree; }

 private:
  const t_NdKVRRKAKT* m_tree;
  t_NdKVRRKAKT* m_own = nullptr;
  RC m_rc = RC_OK;
};

}  // namespace

bool c_KXDRU_Vertrag::Weiter(RC rc) const { return rc == RC_OK || (m_sel.bWeiter && rc != RC_NOMEM); }

std::int32_t c_KXDRU_Vertrag::DruckenHdl(Window* button) {
  const std::uint16_t id = Controls().GetId(button);
  // The copies field as it stands now: a refused text prints nothing.
  if (!CheckSpinField(Id(VR_KOPIEN))) return 0;
  m_sel.nKopien = static_cast<std::uint16_t>(GetSpinValue(Id(VR_KOPIEN)));
  const RC rc = LaufMitPdf(id != Id(VR_VORSCHAU), id == Id(VR_PDF));
  if (rc != RC_OK && rc != RC_DRU_ABBRUCH) EndDialog(static_cast<std::int16_t>(rc));
  else if (button->IsEnabled()) button->GrabFocus();
  else if (Window* w = Controls().FindControl(m_def.fokusNachLauf)) w->GrabFocus();
  return 0;
}

RC c_KXDRU_Vertrag::DruckeAlsPdf() { return LaufMitPdf(true, true); }

// One run; for PDF the dialog's printer is replaced by the PDF printer for
// the run and the files go to the mail route after a successful run.
RC c_KXDRU_Vertrag::LaufMitPdf(bool druck, bool pdf) {
  if (!pdf) return CallTextBausteine(druck, nullptr);
  c_KXEVDP01 route;
  const std::string gegeben = m_sPdfOrdner;
  if (gegeben.empty()) m_sPdfOrdner = route.GetTempDir();
  std::unique_ptr<Printer> eigener = std::move(m_pDrucker);
  m_pDrucker = std::make_unique<Printer>(String(UI_PDF_PRINTER));
  const RC rc = CallTextBausteine(true, &route);
  if (rc == RC_OK) (void)route.QefExport_EmailOderDatei(m_pTree, m_faelle);
  m_pDrucker = std::move(eigener);
  m_sPdfOrdner = gegeben;
  return rc;
}

RC c_KXDRU_Vertrag::CallTextBausteine(bool druckLauf, c_KXEVDP01* pdf) {
  std::vector<std::string> meldungen;
  c_KX_Druck druck(this, &meldungen, m_pTree);
  druck.SetPdfOutput(pdf != nullptr);
  if (pdf != nullptr) druck.SetPdfOrdner(m_sPdfOrdner);
  // The dialog and its keys are off while the run works.
  Controls().PushState(m_accel.get());
  // The templates where the print dialog takes them, so that a document
  // prints the same in every working mode.
  druck.SetVorlagenAusReferenz(false);
  druck.SetPrinter(m_pDrucker.get());
  druck.SetWunschwaehrung(m_sel.nWaehrung, m_sel.bZusatzwaehrung);
  druck.SetGfbEndwertNetto(m_sel.bGfbEndwertNetto);
  druck.SetGfbPrognose(m_sel.bGfbPrognose);
  druck.SetKopien(static_cast<std::int16_t>(m_sel.nKopien));
  druck.SetEinkaufswert(m_sel.bEinkauf);
  druck.SetWiederbeschaffungswert(m_sel.bWiederbeschaffung);
  if (!m_def.kauf) druck.SetGfbDiffModus(m_sel.nDiffModus);

  std::vector<std::string> faelle = m_faelle;
  std::vector<std::string> vorschau;
  RC rc = druck.CheckCases(&faelle);
  if (rc == RC_OK && !druckLauf) {
    druck.SetPreviewMode();
    vorschau = faelle;
    druck.SetFallListe(&vorschau);
  }
  for (std::size_t i = 0; rc == RC_OK || (m_sel.bWeiter && rc != RC_NOMEM); ++i) {
    if (i >= faelle.size() || (!druckLauf && i > 0)) break;
    const std::string az = faelle[i].substr(0, 12);
    if (pdf != nullptr && m_pDrucker != nullptr)
      m_sPdfBasis = (std::filesystem::path(m_sPdfOrdner) / Dru_PdfDateiname(az)).string();
    const RC load = druckLauf ? druck.LoadCase(az) : RC_OK;
    if (load != RC_OK) {
      rc = load;
    } else {
      const t_NdKVRRKAKT* tree = druckLauf ? druck.GetCaseTree() : m_pTree;
      rc = DruckeFall(druck, az, druckLauf, tree, rc, vorschau);
    }
    if (druckLauf) {
      (void)druck.AzUnlock(az);
      druck.FreeCase();
    }
  }
  m_sPdfBasis.clear();
  if (rc == RC_OK) ResetAuswahl();
  UpdateButtons();
  if (rc != RC_NOMEM && !meldungen.empty()) {
    c_KXDRU04 liste(m_pParent, 16);
    (void)liste.Run(meldungen);
    rc = RC_OK;
  }
  Controls().PopState();
  return rc;
}

// The documents of one case in the dialog's order. The valuation runs only
// while the code is 0, every other step also after an error when the run
// goes on after errors; each step's result replaces the code.
RC c_KXDRU_Vertrag::DruckeFall(c_KX_Druck& druck, const std::string& az, bool druckLauf, const t_NdKVRRKAKT* tree,
                               RC rc, const std::vector<std::string>& vorschau) {
  for (const t_VertragSchritt& s : m_def.reihenfolge) {
    if (!*Flag(s.rolle)) continue;
    if (s.rolle == VR_GFB ? rc != RC_OK : !Weiter(rc)) continue;
    VorPdfDokument();
    if (s.kind == VK_FREMDKALKULATION) {
      static bool reported = false;
      rc = ut_NotWired("c_kxilnKTBA", &reported);
    } else if (s.kind == VK_FORMULARDRUCK) {
      rc = FormularDruck(druckLauf, vorschau, rc);
    } else if (s.rolle == VR_ANKAUF || s.rolle == VR_BESTELL || s.rolle == VR_LAYOUT) {
      const auto* f = std::find_if(std::begin(kFormulare), std::end(kFormulare),
                                   [&](const t_Vertragsformular& x) { return x.kind == s.kind; });
      const std::string produkt = res_String(4400, f->produkt);
      const std::string layout = f->layout != nullptr ? std::string(f->layout) : m_sel.sLayout;
      // The program's own contract layouts come into the layout store on
      // their first print.
      if (f->layout != nullptr && !ExistiertLayoutInDb(String(layout), String(res_String(4977, 57))))
        (void)KX_VertragslayoutsEinrichten(KX_Layoutordner());
      if (druckLauf) {
        rc = CallAktenzeichenFormular(s.kind, produkt, layout, false, az, tree);
      } else {
        for (const std::string& fall : vorschau) {
          rc = CallAktenzeichenFormular(s.kind, produkt, layout, true, fall, tree);
          if (rc != RC_OK) break;
        }
      }
    } else {
      rc = DruckeDokument(s.kind, az, druck);
    }
    NachPdfDokument(druck, &rc);
  }
  return rc;
}

// In a PDF run the documents of a case go into the one PDF file of the
// case: the first writes it, each further one is written beside it and its
// pages appended, so that no document overwrites the one before.
void c_KXDRU_Vertrag::VorPdfDokument() {
  if (m_sPdfBasis.empty() || m_pDrucker == nullptr) return;
  std::error_code ec;
  const std::string datei = m_sPdfBasis + ".pdf";
  m_pDrucker->SetPrintFile(std::filesystem::exists(datei, ec) ? m_sPdfBasis + ".teil.pdf" : datei);
}

void c_KXDRU_Vertrag::NachPdfDokument(c_KX_Druck& druck, RC* rc) {
  if (m_sPdfBasis.empty()) return;
  const std::string teil = m_sPdfBasis + ".teil.pdf";
  std::error_code ec;
  if (!std::filesystem::exists(teil, ec)) return;
  std::string fehler;
  if (!ui_PdfAppend(m_sPdfBasis + ".pdf", teil, &fehler)) {
    (void)druck.AddMeldung(fehler);
    if (*rc == RC_OK) *rc = RC_PRINTERR;
  }
  std::filesystem::remove(teil, ec);
}

// The price-sign print: its data dialog and its printer are not part of this
// program yet; without a form layout the user is told so.
RC c_KXDRU_Vertrag::FormularDruck(bool druckLauf, const std::vector<std::string>& vorschau, RC rc) {
  const std::size_t runden = druckLauf ? 1 : vorschau.size();
  for (std::size_t i = 0; i < runden; ++i) {
    if (m_sel.bFormOption) {
      static bool reported = false;
      rc = ut_NotWired("c_KXPRE01", &reported);
    }
    if (m_sel.sFormLayout.empty()) {
      WarningBox(this, 0, String(res_String(4762, 40))).Execute();
    } else {
      static bool reported = false;
      rc = ut_NotWired("c_KXPRE03", &reported);
      if (!druckLauf) break;
    }
  }
  return rc;
}

RC c_KXDRU_Vertrag::DruckeDokument(std::int16_t kind, const std::string& az, c_KX_Druck& druck) {
  std::string produkt, layout;
  Namen(kind, &produkt, &layout);
  if (IsFormulardruckTV() || !druck.IsFormDruckErlaubt() ||
      !ExistiertLayoutInDb(String(layout), String(res_String(4977, 58)))) {
    return druck.PrintDocument(kind, az);
  }
  if (druck.IsPreviewMode()) {
    RC rc = RC_OK;
    for (const std::string& fall : m_faelle) {
      rc = CallAktenzeichenFormular(kind, produkt, layout, true, fall, m_pTree);
      if (rc != RC_OK) break;
    }
    return rc;
  }
  return CallAktenzeichenFormular(kind, produkt, layout, false, az, druck.GetCaseTree());
}

RC c_KXDRU_Vertrag::CallAktenzeichenFormular(std::int16_t kind, const std::string& produkt, const std::string& layout,
                                             bool vorschau, const std::string& az, const t_NdKVRRKAKT* tree) {
  t_GelesenerFall fall(this, az, tree);
  if (fall.Rc() != RC_OK) return fall.Rc();
  const bool allgemein = produkt != res_String(4400, 9) &&
                         std::find(m_def.ohneFormular.begin(), m_def.ohneFormular.end(), kind) == m_def.ohneFormular.end();
  // A failed form print is the run's error, never taken for a print.
  if (allgemein) {
    c_KXFORM01 form(this, String(produkt), m_pDrucker.get(), fall.Tree());
    form.SetOhneVertragsoption(m_def.kauf ? !m_sel.bVertragsoption : false);
    return form.Drucke(String(layout), vorschau, m_sel.nKopien) ? RC_OK : RC_PRINTERR;
  }
  if (kind == 11 || kind == 12) {
    static bool reported = false;
    return ut_NotWired("c_KXINST01", &reported);
  }
  c_KXBEWD01 form(this, fall.Tree());
  form.SetDruckArt(kind);
  if (kind == 9 || kind == 16 || kind == 17 || kind == 21) {
    form.SetOption(1, m_sel.bGfbEndwertNetto);
    form.SetOption(2, kind == 16 || m_sel.bGfbPrognose);
    form.SetOption(7, m_def.kauf ? m_sel.bGfbExtra1 : true);
    form.SetOption(8, m_def.kauf && m_sel.bGfbExtra2);
    form.SetPreisBasis(Wertart(m_sel.bEinkauf, m_sel.bWiederbeschaffung));
    if (!m_def.kauf) form.SetSteuerModus(m_sel.nDiffModus);
  }
  const std::string pfad = m_pDrucker != nullptr ? m_pDrucker->GetPrintFile() : std::string();
  const enPrintTarget target = vorschau ? 1 : pfad.empty() ? 2 : 4;
  return form.PrintFormular(String(layout), target, m_sel.nKopien, String(pfad)) ? RC_OK : RC_PRINTERR;
}

// After a successful run: the document choices are cleared, the options
// that belong to the cases (value kind, currency, continue after error,
// contract option, margin-tax mode, the layouts) keep their values.
void c_KXDRU_Vertrag::ResetAuswahl() {
  for (const t_VertragReset& r : m_def.zuruecksetzen) {
    if (r.abhaken) {
      Check(r.rolle, false);
      if (bool* flag = Flag(r.rolle)) *flag = false;
    }
    if (r.sperren) Enable(r.rolle, false);
  }
  m_nDokumente = 1;
  (void)ClickCheckBox(Ctl(VR_FORM));
  m_sel.nKopien = 1;
  (void)SetSpinValue(Id(VR_KOPIEN), 1);
}
