// The contract dialogs offscreen: the rules between their choices, the
// set-up from the user's defaults, the refused copies, Cancel, the layout
// list, and the purchase contract and the order of a demo case printed into
// PDF files.
#include <filesystem>

#include "casestore/kxg_modes.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "print/c_kxdru01.h"
#include "print/c_kxdru02.h"
#include "print/c_kxdru03.h"
#include "print/kx_vertrag_layouts.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkobe.h"
#include "tests/forms/druck_fixture.h"
#include "tests/platform/ui/pdf_check.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"

namespace {

class ContractDialog : public druck_test::DruckTest {
 protected:
  void SetUp() override {
    druck_test::DruckTest::SetUp();
    Kxg_SetModus(0);
  }
  // Clicks a check box or radio button as the user does: state, then handler.
  static void Click(c_KXDRU_Vertrag& d, int rolle) {
    Window* w = d.Controls().FindControl(d.Id(rolle));
    ASSERT_NE(w, nullptr) << rolle;
    if (auto* box = dynamic_cast<CheckBox*>(w)) box->Check(!box->IsChecked());
    if (auto* radio = dynamic_cast<RadioButton*>(w)) radio->Check(true);
    static_cast<Button*>(w)->Click();
  }
  static void Copies(c_KXDRU_Vertrag& d, const char* text) {
    Window* field = d.Controls().FindControl(d.Id(VR_KOPIEN));
    field->SetText(String(text));
    (void)d.KopienVerlassen(field);
  }
  static std::string Buttons(const c_KXDRU_Vertrag& d) {
    return std::string(d.IsEnabled(VR_DRUCKEN) ? "P" : "-") + (d.IsEnabled(VR_VORSCHAU) ? "V" : "-") +
           (d.IsEnabled(VR_PDF) ? "M" : "-");
  }
  t_NdKVRRKAKT* DemoCase(int n, char (&az)[13]) {
    demo_CaseNumber(n, az);
    return Read(az);
  }
  void StoreUserDefaults(char bw, char av, char ili, char ig, char netto, int copies) {
    t_KVRRKOBE obe{};
    ASSERT_EQ(sql_KVRRKOBE_Init(&obe), RC_OK);
    obe.KOBE_BENU = static_cast<std::int16_t>(cv2_nCurrentUser);
    obe.KOBE_KZ_BW_DR[0] = bw;
    obe.KOBE_KZ_AV_DR[0] = av;
    obe.KOBE_KZ_I_LI_DR[0] = ili;
    obe.KOBE_KZ_IG_DR_F[0] = ig;
    obe.KOBE_KZ_B_N_BW[0] = netto;
    obe.KOBE_ANZ_DR_BW = static_cast<std::int8_t>(copies);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    (void)sql_KVRRKOBE_Delete(db_, &obe);
    ASSERT_EQ(sql_KVRRKOBE_Insert(db_, &obe), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  std::string UserDefaults() {
    return Text(db_, "SELECT KOBE_KZ_BW_DR || KOBE_KZ_AV_DR || KOBE_KZ_I_LI_DR || KOBE_KZ_IG_DR_F || "
                     "KOBE_KZ_B_N_BW || CAST(KOBE_ANZ_DR_BW AS TEXT) FROM KVRRKOBE");
  }
};

TEST_F(ContractDialog, PurchaseDocumentBoxesCountAndEnableTheirOptions) {
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(1, az);
  c_KXDRU02 d(nullptr, {az}, tree, nullptr);
  EXPECT_EQ(Buttons(d), "---") << "nothing chosen: no output";
  EXPECT_FALSE(d.IsEnabled(VR_NETTO));
  Click(d, VR_GFB);
  EXPECT_EQ(d.AnzahlDokumente(), 1);
  EXPECT_EQ(Buttons(d), "PVM");
  EXPECT_TRUE(d.IsEnabled(VR_NETTO));
  EXPECT_TRUE(d.IsEnabled(VR_PROGNOSE));
  EXPECT_TRUE(d.Auswahl().bGfbExtra1) << "the annex goes with the valuation";
  EXPECT_TRUE(d.IsChecked(VR_EXTRA1));
  Click(d, VR_NETTO);
  EXPECT_EQ(d.AnzahlDokumente(), 1) << "an option is no document";
  EXPECT_TRUE(d.Auswahl().bGfbEndwertNetto);
  // The protocol and its forecast variant are one choice.
  Click(d, VR_DOK9);
  EXPECT_EQ(Buttons(d), "P-M") << "the preview shows one document only";
  EXPECT_TRUE(d.Auswahl().bDok9);
  EXPECT_TRUE(d.IsEnabled(VR_DOK16));
  Click(d, VR_DOK16);
  EXPECT_FALSE(d.Auswahl().bDok9);
  EXPECT_TRUE(d.Auswahl().bDok16);
  Click(d, VR_DOK9);
  EXPECT_FALSE(d.Auswahl().bDok16);
  EXPECT_FALSE(d.IsChecked(VR_DOK16));
  EXPECT_FALSE(d.IsEnabled(VR_DOK16));
  // The contract option belongs to the contracts and the layout print.
  EXPECT_FALSE(d.IsEnabled(VR_VERTRAG_MIT));
  Click(d, VR_ANKAUF);
  EXPECT_TRUE(d.IsEnabled(VR_VERTRAG_MIT));
  EXPECT_TRUE(d.IsEnabled(VR_VERTRAG_OHNE));
  Click(d, VR_VERTRAG_OHNE);
  EXPECT_FALSE(d.Auswahl().bVertragsoption);
  Click(d, VR_ANKAUF);
  EXPECT_FALSE(d.IsEnabled(VR_VERTRAG_MIT));
  Click(d, VR_GFB);
  EXPECT_FALSE(d.Auswahl().bGfbExtra1);
  EXPECT_EQ(d.AnzahlDokumente(), 0);
  EXPECT_EQ(Buttons(d), "---");
  // The value kind: exactly the radio of the two flags.
  Click(d, VR_WERT_KEINE);
  EXPECT_FALSE(d.Auswahl().bEinkauf);
  EXPECT_FALSE(d.Auswahl().bWiederbeschaffung);
  EXPECT_TRUE(d.IsChecked(VR_WERT_KEINE));
  // The form print shows its remembered layout only while it is ticked.
  d.Auswahl().sFormLayout = "Preisschild";
  Click(d, VR_FORM);
  EXPECT_TRUE(d.IsEnabled(VR_FORMLISTE));
  EXPECT_EQ(static_cast<utc_ComboBox*>(d.Controls().FindControl(d.Id(VR_FORMLISTE)))->GetText().Std(), "Preisschild");
  Click(d, VR_FORM);
  EXPECT_EQ(static_cast<utc_ComboBox*>(d.Controls().FindControl(d.Id(VR_FORMLISTE)))->GetText().Std(), "");
  EXPECT_EQ(d.Auswahl().sFormLayout, "Preisschild") << "the layout stays for the next tick";
}

TEST_F(ContractDialog, OrderMarginTaxModesFollowTheValuationAndTheReplacementValue) {
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(1, az);
  auto* fz = static_cast<t_KVRRKAFZ*>(tree->pHeads[GZ_KVRRKAFZ]->pData);
  KXT_SET(fz->KAFZ_KZ_STEU, "D");
  c_KXDRU03 d(nullptr, {az}, tree, nullptr);
  EXPECT_EQ(d.Auswahl().nDiffModus, 1) << "a margin-taxed case starts in mode 1";
  EXPECT_TRUE(d.Auswahl().bWiederbeschaffung);
  EXPECT_FALSE(d.Auswahl().bEinkauf);
  EXPECT_FALSE(d.IsEnabled(VR_DIFF1));
  Click(d, VR_GFB);
  EXPECT_TRUE(d.IsEnabled(VR_DIFF1));
  EXPECT_FALSE(d.IsEnabled(VR_NETTO)) << "net end value only under regular taxation";
  Click(d, VR_DIFF3);
  EXPECT_EQ(d.Auswahl().nDiffModus, 3);
  Click(d, VR_WERT_BEIDE);
  EXPECT_TRUE(d.Auswahl().bEinkauf);
  EXPECT_TRUE(d.Auswahl().bWiederbeschaffung);
  EXPECT_FALSE(d.IsEnabled(VR_DIFF1)) << "the modes belong to the replacement value alone";
}

TEST_F(ContractDialog, TheUsersDefaultsPreselectDocumentsAndCopies) {
  char az[13];
  demo_CaseNumber(1, az);
  struct Case {
    int copies, expected;
  } const cases[] = {{0, 1}, {-5, 1}, {7, 7}, {120, 99}};
  for (const Case& c : cases) {
    StoreUserDefaults('J', 'J', 'N', 'J', 'N', c.copies);
    c_KXDRU02 d(nullptr, {az}, nullptr, nullptr);
    EXPECT_EQ(d.Auswahl().nKopien, c.expected) << c.copies;
    EXPECT_TRUE(d.IsChecked(VR_GFB));
    EXPECT_TRUE(d.Auswahl().bDok14);
    EXPECT_FALSE(d.Auswahl().bDok11);
    EXPECT_TRUE(d.Auswahl().bWeiter);
    EXPECT_TRUE(d.Auswahl().bGfbEndwertNetto);
    EXPECT_EQ(d.AnzahlDokumente(), 2);
    EXPECT_FALSE(d.Auswahl().bGfbExtra1) << "a preset runs no click rule";
    EXPECT_FALSE(d.IsEnabled(VR_EXTRA1));
  }
  // Without a row the dialog starts empty; the order dialog takes no presets.
  Exec(db_, "DELETE FROM KVRRKOBE");
  c_KXDRU02 leer(nullptr, {az}, nullptr, nullptr);
  EXPECT_EQ(leer.AnzahlDokumente(), 0);
  EXPECT_EQ(leer.Auswahl().nKopien, 1);
}

TEST_F(ContractDialog, CopiesOutsideOneToNinetyNineAreRefusedAndPrintNothing) {
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(1, az);
  c_KXDRU02 d(nullptr, {az}, tree, nullptr);
  Copies(d, "3");
  EXPECT_EQ(d.Auswahl().nKopien, 3);
  for (const char* bad : {"0", "", "100", "-1", "x"}) {
    Copies(d, bad);
    EXPECT_EQ(d.Auswahl().nKopien, 3) << "'" << bad << "'";
  }
  ASSERT_EQ(KX_VertragslayoutsEinrichten(KX_SOURCE_DIR "/resources/layouts"), RC_OK);
  Click(d, VR_ANKAUF);
  d.SetPdfOrdner(dir_.string());
  d.Controls().FindControl(d.Id(VR_KOPIEN))->SetText(String("0"));
  (void)d.DruckenHdl(d.Controls().FindControl(d.Id(VR_PDF)));
  EXPECT_FALSE(std::filesystem::exists(dir_ / (Dru_PdfDateiname(az) + ".pdf")));
  EXPECT_TRUE(d.IsChecked(VR_ANKAUF)) << "the choice stays for a corrected print";
}

// Cancel in both dialogs: the case and the user's defaults stay as they were.
TEST_F(ContractDialog, CancelLeavesCaseAndUserDefaultsUnchanged) {
  StoreUserDefaults('J', 'N', 'J', 'N', 'B', 2);
  const std::string defaults = UserDefaults();
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(2, az);
  const std::string before = TreeBytes(tree);
  auto cancel = [](c_KXDRU_Vertrag& d) {
    Window* w = d.Controls().FindControl(d.Id(VR_GFB));
    static_cast<CheckBox*>(w)->Check(true);
    static_cast<Button*>(w)->Click();
    static_cast<Button*>(d.Controls().FindControl(d.Id(VR_ABBRUCH)))->Click();
  };
  {
    c_KXDRU02 d(nullptr, {az}, tree, nullptr);
    kxt_WhileOpen<c_KXDRU_Vertrag> steps(&d, cancel);
    EXPECT_EQ(d.Run(), RC_OK);
    EXPECT_TRUE(steps.ran);
  }
  {
    c_KXDRU03 d(nullptr, {az}, tree, nullptr);
    kxt_WhileOpen<c_KXDRU_Vertrag> steps(&d, cancel);
    EXPECT_EQ(d.Run(), RC_OK);
    EXPECT_TRUE(steps.ran);
  }
  EXPECT_EQ(FirstChangedList(before, tree), "");
  EXPECT_EQ(UserDefaults(), defaults);
}

TEST_F(ContractDialog, TheLayoutListLeavesOutTheContractLayouts) {
  ASSERT_EQ(KX_VertragslayoutsEinrichten(KX_SOURCE_DIR "/resources/layouts"), RC_OK);
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(1, az);
  {
    c_KXDRU02 d(nullptr, {az}, tree, nullptr);
    auto* list = static_cast<utc_ComboBox*>(d.Controls().FindControl(d.Id(VR_LAYOUTLISTE)));
    EXPECT_EQ(list->GetEntryCount(), 0) << "only contract layouts: nothing for the layout print";
    EXPECT_EQ(d.Auswahl().sLayout, "");
  }
  Exec(db_, "INSERT INTO KVRRKDAL SELECT KDAL_ABFRAGE, 'Kaufvertrag frei', KDAL_ZRECHT, KDAL_DRUCKER, KDAL_BESCHR, "
            "KDAL_ZP_LAE, KDAL_LKZ, KDAL_SPR, KDAL_ZP_ERST, KDAL_BENU_ERST, KDAL_KB_KUE_ERS, KDAL_BENU_LAE, "
            "KDAL_KB_KUE_LAE, KDAL_DATEN, KDAL_KZ_BEARB, KDAL_LNR_AL_UPD FROM KVRRKDAL WHERE KDAL_LAYOUT = 'Bestellung'");
  c_KXDRU03 d(nullptr, {az}, tree, nullptr);
  auto* list = static_cast<utc_ComboBox*>(d.Controls().FindControl(d.Id(VR_LAYOUTLISTE)));
  ASSERT_EQ(list->GetEntryCount(), 1);
  EXPECT_EQ(list->GetEntry(0).Std(), "Kaufvertrag frei");
  EXPECT_EQ(d.Auswahl().sLayout, "Kaufvertrag frei");
}

// The main window's PDF batch: the documents its caller set, without the
// dialog, into the case's PDF file.
TEST_F(ContractDialog, ThePdfBatchPrintsThePresetDocumentsWithoutTheDialog) {
  StoreTemplate(" PGFB", druck_test::ReadTemplate("pgfb.tv"));
  char az[13];
  demo_CaseNumber(2, az);
  c_KXDRU02 d(nullptr, {az}, nullptr, nullptr);
  d.Auswahl().bDok9 = true;
  d.Auswahl().bWeiter = true;
  d.SetPdfOrdner(dir_.string());
  EXPECT_EQ(d.Drucken(), RC_OK);
  const std::filesystem::path pdf = dir_ / (Dru_PdfDateiname(az) + ".pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(pdf_check::PdfText(pdf.string()).find(std::string("Bewertungsprotokoll ") + az), std::string::npos);
}

// The two contracts of a demo case to PDF: the case number, the vehicle, the
// two parties and the price are in the file; the choice is cleared after the
// run and the case stays as it was.
TEST_F(ContractDialog, ADemoCasesContractsArePrintedIntoPdf) {
  // The program's contract layouts reach the layout store with the first
  // print, from beside the resource library.
  const String resDll = cv2_sResDll;
  cv2_sResDll = String(KX_SOURCE_DIR "/resources/kx_de");
  EXPECT_EQ(KX_Layoutordner(), std::filesystem::weakly_canonical(KX_SOURCE_DIR "/resources/layouts").string());
  char az[13];
  demo_CaseNumber(3, az);
  const std::string where = std::string(" WHERE KAVE_AZ = '") + az + "'";
  Exec(db_, "UPDATE KVRRKAVE SET KAVE_EK = 12345.67, KAVE_VK = 15990, KAVE_FILIALE = 'Autohaus Nord'" + where);
  t_KVRRKAHA kunde;
  ASSERT_EQ(sql_KVRRKAHA_Init(&kunde), RC_OK);
  KXT_SET(kunde.KAHA_AZ, az);
  KXT_SET(kunde.KAHA_ST, "3");
  KXT_SET(kunde.KAHA_NAME, "Kundermann");
  kunde.KAHA_NAME_ind = 0;
  KXT_SET(kunde.KAHA_ORT, "Beispielstadt");
  kunde.KAHA_ORT_ind = 0;
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_KVRRKAHA_Insert(db_, &kunde), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  const std::string vin = Text(db_, std::string("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = '") + az + "'");
  const std::string halter = Text(db_, std::string("SELECT TRIM(KAHA_VORNAME) || ' ' || TRIM(KAHA_NAME) FROM KVRRKAHA "
                                                   "WHERE KAHA_ST = '2' AND KAHA_AZ = '") + az + "'");
  t_NdKVRRKAKT* tree = Read(az);
  const std::string before = TreeBytes(tree);
  struct Case {
    int box;
    const char* title;
    const char* seller;
    const char* buyer;
    const char* price;
  } const cases[] = {
      {VR_ANKAUF, "Ankaufvertrag", halter.c_str(), "Autohaus Nord", "Kaufpreis: 12.345,67 EUR"},
      {VR_BESTELL, "Bestellung", "Autohaus Nord", "Kundermann", "Kaufpreis: 15.990,00 EUR"},
  };
  for (const Case& c : cases) {
    c_KXDRU02 d(nullptr, {az}, tree, nullptr);
    Click(d, c.box);
    d.SetPdfOrdner(dir_.string());
    (void)d.DruckenHdl(d.Controls().FindControl(d.Id(VR_PDF)));
    const std::filesystem::path pdf = dir_ / (Dru_PdfDateiname(az) + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << c.title;
    const std::string text = pdf_check::PdfText(pdf.string());
    std::filesystem::remove(pdf);
    EXPECT_NE(text.find(std::string(c.title) + " " + az), std::string::npos) << text;
    EXPECT_NE(text.find("FIN: " + vin), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("Verkaeufer: ") + c.seller), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("Kaeufer: ") + c.buyer), std::string::npos) << text;
    EXPECT_NE(text.find(c.price), std::string::npos) << text;
    EXPECT_NE(text.find("wie besichtigt"), std::string::npos) << "the contract option is on by default";
    EXPECT_FALSE(d.IsChecked(c.box)) << c.title;
    EXPECT_EQ(d.AnzahlDokumente(), 0);
    EXPECT_EQ(Buttons(d), "---");
  }
  // Both contracts in one run: one file of the case with both, in order.
  c_KXDRU02 d(nullptr, {az}, tree, nullptr);
  Click(d, VR_ANKAUF);
  Click(d, VR_BESTELL);
  d.SetPdfOrdner(dir_.string());
  (void)d.DruckenHdl(d.Controls().FindControl(d.Id(VR_PDF)));
  const std::string text = pdf_check::PdfText((dir_ / (Dru_PdfDateiname(az) + ".pdf")).string());
  const std::size_t ankauf = text.find(std::string("Ankaufvertrag ") + az);
  ASSERT_NE(ankauf, std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Bestellung ") + az, ankauf), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(dir_ / (Dru_PdfDateiname(az) + ".teil.pdf")));
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
  cv2_sResDll = resDll;
}

}  // namespace
