// The two contract dialogs, built on one design: the purchase-contract
// dialog (c_KXDRU02) and the order dialog (c_KXDRU03) let the user pick, for
// the cases of a case list, which documents are printed and how, and then
// print, preview or make PDF files for the mail. Each dialog gives its
// control numbers and its differences in one table (t_VertragDef); the
// rules between the choices and the print run are told once, here.
//
// What always holds:
// - The selection changes only through the click handlers, the set-up from
//   the cases and the user's defaults, and the print run, which clears the
//   document choices after a successful run.
// - The document count is the number of ticked document boxes; the output
//   buttons follow it (none: all off; one: all on; more: no preview).
// - The copies are 1 to 99: a text outside is refused where it is typed, and
//   a print with a refused copies field prints nothing.
// - The dialog reads the case and the user's defaults; it never writes them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/c_numfield.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Printer;
class c_KX_Druck;
class c_KXEVDP01;
class utc_ComboBox;
struct t_NdKVRRKAKT;

// The roles of the controls of a contract dialog; a dialog's table gives
// each role its control number (0: the dialog has no such control).
enum t_VertragRolle : int {
  // check boxes
  VR_GFB, VR_DOK9, VR_DOK16, VR_DOK17, VR_DOK10, VR_DOK14, VR_DOK11, VR_FREMD, VR_K50, VR_K51, VR_K52, VR_K53,
  VR_DOK12, VR_ANKAUF, VR_BESTELL, VR_DOK23, VR_FORM, VR_FORMOPT, VR_LAYOUT, VR_WEITER, VR_NETTO, VR_PROGNOSE,
  VR_EXTRA1, VR_EXTRA2, VR_ZUSATZ,
  // radio buttons: value kind (purchase only, neither, both, replacement
  // only), contract option (with, without), margin-tax mode, currency
  VR_WERT_EK, VR_WERT_KEINE, VR_WERT_BEIDE, VR_WERT_WB, VR_VERTRAG_MIT, VR_VERTRAG_OHNE, VR_DIFF1, VR_DIFF2,
  VR_DIFF3, VR_WAEHR_LAND, VR_WAEHR_EURO,
  // the rest
  VR_LAYOUTLISTE, VR_FORMLISTE, VR_FORMTEXT, VR_KOPIEN, VR_DRUCKERNAME, VR_EINRICHTEN, VR_DRUCKEN, VR_VORSCHAU,
  VR_PDF, VR_ABBRUCH, VR_HILFE,
  VR_COUNT
};
constexpr int VR_LAST_CHECKBOX = VR_ZUSATZ;
constexpr int VR_LAST_RADIO = VR_WAEHR_EURO;

// What the user chose; read by the print run.
struct t_VertragAuswahl {
  bool bGfb = false, bGfbExtra1 = false, bGfbExtra2 = false;
  bool bDok9 = false, bDok17 = false, bDok16 = false, bDok10 = false, bDok14 = false;
  bool bEinkauf = false, bWiederbeschaffung = false;
  bool bDok11 = false, bFremdKalk = false, bDok12 = false;
  std::array<bool, 4> bKalk{};  // kinds 50 to 53
  bool bAnkaufvertrag = false, bBestellung = false, bDok23 = false;
  bool bLayoutDruck = false;
  std::string sLayout;
  bool bFormDruck = false, bFormOption = false;
  std::string sFormLayout;
  std::int32_t nWaehrung = 1;  // 1 Euro, 2 local currency
  bool bZusatzwaehrung = false;
  bool bGfbEndwertNetto = false, bGfbPrognose = false;
  bool bVertragsoption = true;
  bool bWeiter = false;
  std::int32_t nDiffModus = 0;  // margin-tax mode 1 to 3, 0 none
  std::uint16_t nKopien = 1;
};

// One step of a case's document order: the role whose flag chooses it.
struct t_VertragSchritt {
  int rolle;
  std::int16_t kind;  // document kind; 54, 55 the contract forms, 0 the layout print
};

// One box of the reset after a successful run: unticked (its field
// cleared) and/or disabled.
struct t_VertragReset {
  int rolle;
  bool abhaken;
  bool sperren;
};

// Steps of the document order that are no document kind of the printout.
constexpr std::int16_t VK_FREMDKALKULATION = -1;
constexpr std::int16_t VK_FORMULARDRUCK = -2;

// The table of one contract dialog.
struct t_VertragDef {
  std::uint16_t resId;
  bool kauf;  // the purchase-contract dialog
  std::array<std::uint16_t, VR_COUNT> id;
  std::vector<std::uint16_t> texte;
  std::vector<std::uint16_t> rahmen;
  std::vector<t_VertragSchritt> reihenfolge;   // document order of one case
  std::vector<std::int16_t> ohneFormular;      // kinds that leave the general form printer
  std::vector<t_VertragReset> zuruecksetzen;   // the reset of a successful run, in order
  std::uint16_t fokusNachLauf;                 // focus fallback after a run
  std::vector<utc_FocusRow> fokusAlle;         // Tab order of all controls, ending with a zero row
  std::vector<utc_FocusRow> fokusKnoepfe;      // cursor keys between the buttons, ending with a zero row
};
const t_VertragDef& KX_VertragDefKauf();
const t_VertragDef& KX_VertragDefBestellung();

class c_KXDRU_Vertrag : public c_SpinFieldHdl {
 public:
  // `cases`: the caller's case numbers; `tree`: the caller's loaded case or
  // null; `right`: the caller's right value for the case or null.
  c_KXDRU_Vertrag(const t_VertragDef& def, Window* parent, const std::vector<std::string>& cases,
                  t_NdKVRRKAKT* tree, const std::int32_t* right);
  ~c_KXDRU_Vertrag() override;

  // The set-up's code when it failed (the dialog is not shown), else the
  // code the dialog ended with: 0 closed, or the print run's error.
  RC Run();

  std::int32_t ClickCheckBox(Window* box);
  std::int32_t ClickRadioButton(Window* radio);
  std::int32_t ClickDruckerEinrichten(Window* button);
  std::int32_t CloseUpLayout(utc_ComboBox* box);
  std::int32_t KopienVerlassen(Window* field);
  std::int32_t DruckenHdl(Window* button);
  std::int32_t FocusTasteHdl(Accelerator* accel);
  void UpdateButtons();
  RC InitAuswahl(const std::vector<std::string>& cases);

  // The print run: print (or PDF) when `druck`, else the preview; the PDF
  // and mail route or null.
  RC CallTextBausteine(bool druck, c_KXEVDP01* pdf);
  // One document of one case through the printout's template or a form
  // layout.
  RC DruckeDokument(std::int16_t kind, const std::string& az, c_KX_Druck& druck);
  // One document of one case through a form printer.
  RC CallAktenzeichenFormular(std::int16_t kind, const std::string& produkt, const std::string& layout,
                              bool vorschau, const std::string& az, const t_NdKVRRKAKT* tree);

  const t_VertragDef& Def() const { return m_def; }
  const t_VertragAuswahl& Auswahl() const { return m_sel; }
  t_VertragAuswahl& Auswahl() { return m_sel; }
  std::uint16_t AnzahlDokumente() const { return m_nDokumente; }
  const std::vector<std::string>& Faelle() const { return m_faelle; }
  std::uint16_t Id(int rolle) const { return m_def.id[static_cast<std::size_t>(rolle)]; }
  bool IsChecked(int rolle) const;
  bool IsEnabled(int rolle) const;
  Printer* GetDrucker() const { return m_pDrucker.get(); }
  // Folder of the PDF files of a PDF run (the mail route's working folder
  // when empty).
  void SetPdfOrdner(const std::string& folder) { m_sPdfOrdner = folder; }

 protected:
  // The PDF run without showing the dialog: the chosen documents of the
  // cases into PDF files of the folder, then to the mail route.
  RC DruckeAlsPdf();

 private:
  Window* Ctl(int rolle) const;
  void Check(int rolle, bool on);
  void Enable(int rolle, bool on);
  void Hide(int rolle);
  bool* Flag(int rolle);
  void ApplyCheckBox(int rolle, bool on);
  void ZeigeWertart();
  void FuelleLayoutListen();
  void ResetAuswahl();
  bool Weiter(RC rc) const;
  RC DruckeFall(c_KX_Druck& druck, const std::string& az, bool druckLauf, const t_NdKVRRKAKT* tree, RC rc,
                const std::vector<std::string>& vorschau);
  RC FormularDruck(bool druckLauf, const std::vector<std::string>& vorschau, RC rc);
  RC LaufMitPdf(bool druck, bool pdf);
  void VorPdfDokument();
  void NachPdfDokument(c_KX_Druck& druck, RC* rc);

  const t_VertragDef& m_def;
  t_VertragAuswahl m_sel;
  std::uint16_t m_nDokumente = 0;
  bool m_bFahrzeugart2 = false;
  bool m_bRegel = false;
  bool m_bDiff = false;
  Window* m_pParent;
  std::vector<std::string> m_faelle;
  t_NdKVRRKAKT* m_pTree;
  std::unique_ptr<Printer> m_pDrucker;
  std::unique_ptr<Accelerator> m_accel;
  std::string m_sPdfOrdner;
  std::string m_sPdfBasis;  // the PDF file of the current case, without ".pdf"; empty outside a PDF run
  RC m_nInitRc = RC_OK;
};
