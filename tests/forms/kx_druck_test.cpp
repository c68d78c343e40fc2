// The printout object on cases of the made-up catalogue: a valuation
// protocol printed from its stored template into a PDF, the document kinds,
// a missing template, and the case checks before a print run.
#include "print/c_kx_druck.h"

#include "print/c_bewdruckjob.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkfha.h"

#include "platform/ui/ui_printer.h"
#include "tests/forms/druck_fixture.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

using Printout = druck_test::DruckTest;
using druck_test::Betrag;
using druck_test::ReadTemplate;

TEST_F(Printout, TheValuationProtocolOfADemoCasePrintsItsStoredFiguresIntoAPdf) {
  StoreTemplate(" PGFB", ReadTemplate("pgfb.tv"));
  char az[13];
  demo_CaseNumber(2, az);
  t_NdKVRRKAKT* tree = Read(az);
  const std::string before = TreeBytes(tree);
  const std::string where = std::string(" FROM KVRRKAFZ WHERE KAFZ_AZ = '") + az + "'";
  const std::string vk = Text(db_, "SELECT KAFZ_VWE_END_LB" + where);
  const std::string vin = Text(db_, std::string("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = '") + az + "'");
  ASSERT_FALSE(vk.empty());

  std::vector<std::string> messages;
  c_KX_Druck druck(nullptr, &messages, tree);
  druck.SetEinkaufswert(true);  // the stored sales value unrounded
  Printer pdf{String(UI_PDF_PRINTER)};
  const std::string file = (dir_ / "protokoll.pdf").string();
  pdf.SetPrintFile(file);
  druck.SetPrinter(&pdf);
  druck.SetKopien(1);
  ASSERT_EQ(druck.PrintDocument(9, az), RC_OK) << (messages.empty() ? "" : messages.front());
  EXPECT_TRUE(messages.empty());
  const std::string text = pdf_check::PdfText(file);
  EXPECT_NE(text.find(std::string("Bewertungsprotokoll ") + az), std::string::npos) << text;
  EXPECT_NE(text.find("FIN: " + vin), std::string::npos) << text;
  EXPECT_NE(text.find("Verkaufswert: " + Betrag(std::stod(vk))), std::string::npos) << text;
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
  EXPECT_FALSE(druck.IsPreviewMode());
}

TEST_F(Printout, KindsWithoutTemplateOrWithoutStoredTemplateAreRefused) {
  char az[13];
  demo_CaseNumber(1, az);
  t_NdKVRRKAKT* tree = Read(az);
  std::vector<std::string> messages;
  c_KX_Druck druck(nullptr, &messages, tree);
  for (std::int16_t kind : {18, 19, 22, 42, 49, 56, 57}) {
    druck.SetPreviewMode();
    EXPECT_EQ(druck.PrintDocument(kind, az), RC_FAIL) << kind;
    EXPECT_FALSE(druck.IsPreviewMode()) << "direct print comes back after kind " << kind;
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(druck.PrintDocument(54, az), RC_NOROW);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("ANKAUFVERTRAG"), std::string::npos) << messages[0];
}

TEST_F(Printout, DocumentRowsFollowModeAndValueStatement) {
  struct Case {
    std::int16_t kind, modus;
    std::int32_t art;
    const char* vorlage;
    std::uint16_t titel;
    char buchstabe;
  } cases[] = {
      {9, 2, 0, " PGFB", 3, ' '},          {9, 0, 0, " PGFB", 10, ' '},
      {14, 2, 0, " SONDERAUSSTATTUNG", 4, ' '}, {14, 1, 0, " SONDERAUSSTATTUNG", 11, ' '},
      {40, 0, 2, " PRUEFGUTACHTEN", 5, 'M'},    {41, 0, 0, " PRUEFGUTACHTEN_S2", 6, 'O'},
      {33, 0, 0, " SCHAETZUNGSURKUNDE", 1, 'S'}, {58, 0, 0, " PROVISIONIERUNG", 62, ' '},
  };
  for (const Case& c : cases) {
    t_DruckDokument d{};
    ASSERT_TRUE(KX_Druck_Dokument(c.kind, c.modus, c.art, &d)) << c.kind;
    EXPECT_STREQ(d.vorlage, c.vorlage) << c.kind;
    EXPECT_EQ(d.titel, c.titel) << c.kind << "/" << c.modus;
    EXPECT_EQ(d.buchstabe, c.buchstabe) << c.kind;
  }
}

TEST_F(Printout, TheInterpretersFailuresBecomeMessages) {
  std::vector<std::string> messages;
  c_KX_Druck druck(nullptr, &messages, nullptr);
  EXPECT_EQ(druck.ErrorTestTvProcessText(RC_OK), RC_OK);
  EXPECT_EQ(druck.ErrorTestTvProcessText(RC_NOMEM), RC_NOMEM);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(druck.ErrorTestTvProcessText(RC_NOROW), RC_NOROW);
  EXPECT_EQ(druck.ErrorTestTvProcessText(RC_TV_COMMAND), RC_TV_COMMAND);
  EXPECT_EQ(druck.ErrorTestTvProcessText(RC_DRU_LIMIT), RC_DRU_LIMIT);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], res_String(4401, 7));
  EXPECT_EQ(messages[1], res_String(4401, 6));
  EXPECT_EQ(messages[2], res_String(4401, 8));
}

TEST_F(Printout, CasesNotReadyForPrintAreLeftOutWithAMessage) {
  char a1[13], a2[13], a3[13];
  demo_CaseNumber(1, a1);
  demo_CaseNumber(2, a2);
  demo_CaseNumber(3, a3);
  Exec(db_, std::string("UPDATE KVRRKAIB SET KAIB_STATUS_KX = 2, KAIB_KZ_WF_INI = 'J'"));
  Exec(db_, std::string("UPDATE KVRRKAIB SET KAIB_STATUS_KX = 0 WHERE KAIB_AZ = '") + a2 + "'");
  Exec(db_, std::string("UPDATE KVRRKAKT SET KAKT_ERF = 'o' WHERE KAKT_AZ = '") + a3 + "'");
  std::vector<std::string> cases = {a1, a2, a3};
  std::vector<std::string> messages;
  std::vector<std::string> refused;
  c_KX_Druck druck(nullptr, &messages, nullptr);
  EXPECT_EQ(druck.EntferneAzFuerKxUngueltig(&cases, &refused), RC_OK);
  EXPECT_EQ(cases, (std::vector<std::string>{a1, a3}));
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(refused[0].find(a2), std::string::npos) << refused[0];
  EXPECT_EQ(refused[1], res_String(4461, 89));
  EXPECT_FALSE(druck.IsFormDruckErlaubt()) << "a case taken over from outside forbids the form print";
  // No case is left locked by the check.
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL <> -1"), 0);
}

}  // namespace

namespace {

using PrintJob = druck_test::DruckTest;

TEST_F(PrintJob, OneCasePrintsThroughItsTemplateAndAJobWithoutSetUpRefuses) {
  c_BewDruckJob none;
  EXPECT_EQ(none.Run(), RC_PARAM);

  StoreTemplate(" PGFB", ReadTemplate("pgfb.tv"));
  char az[13];
  demo_CaseNumber(1, az);
  t_NdKVRRKAKT* tree = Read(az);
  c_BewDruckJob job;
  ASSERT_EQ(job.InitForCase(nullptr, tree, 9, true, 1, true, false, false, 0), RC_OK);
  Printer pdf{String(UI_PDF_PRINTER)};
  const std::string file = (dir_ / "job.pdf").string();
  pdf.SetPrintFile(file);
  job.SetPrinter(&pdf);
  EXPECT_EQ(job.Run(), RC_OK);
  EXPECT_NE(pdf_check::PdfText(file).find(std::string("Bewertungsprotokoll ") + az), std::string::npos);
}

TEST_F(PrintJob, AListWithoutFormLayoutPrintsTheTextList) {
  const std::vector<std::string> lines = {"eins", "zwei"};
  for (std::int16_t kind : {18, 19, 15}) {
    c_BewDruckJob job;
    ASSERT_EQ(job.InitForList(nullptr, &lines, true, 1, false, false, kind, nullptr), RC_OK);
    EXPECT_EQ(job.GetKind(), 15) << kind;
  }
}

}  // namespace

namespace {

using Certificate = druck_test::DruckTest;

RC FeeConfirmed(Window*, t_NdKVRRKAKT*, const std::string&) { return RC_OK; }

// A certificate printed with its number stores its fee rows after the print:
// all of them in one transaction, or none.
TEST_F(Certificate, FeeRowsAreStoredAllOrNothing) {
  StoreTemplate(" SCHAETZUNGSURKUNDE", "Urkunde [!aktenzeichen]");
  t_DruckSeams seams;
  seams.fallAktualisieren = &druck_test::NoUpdate;
  seams.honorarDialog = &FeeConfirmed;
  KX_Druck_SetSeams(seams);
  struct Case {
    const char* name;
    std::vector<std::int16_t> numbers;  // certificate numbers of the fee rows
    bool stored;
    int rows;
  } cases[] = {
      {"two rows", {1, 2}, true, 2},
      {"the second row clashes with the first", {3, 3}, false, 0},
      {"no fee row", {}, false, 0},
  };
  char az[13];
  demo_CaseNumber(1, az);
  for (const Case& c : cases) {
    if (Count(db_, "SELECT COUNT(*) FROM KVRRKFHA") > 0) Exec(db_, "DELETE FROM KVRRKFHA");
    t_NdKVRRKAKT* tree = Read(az);
    for (std::int16_t n : c.numbers) {
      t_KVRRKFHA fee{};
      ASSERT_EQ(sql_KVRRKFHA_Init(&fee), RC_OK);
      std::snprintf(fee.KFHA_STELLE_LKZ, sizeof fee.KFHA_STELLE_LKZ, "D  ");
      fee.KFHA_LNR_URK = n;
      std::snprintf(fee.KFHA_AZ, sizeof fee.KFHA_AZ, "%s", az);
      fee.KFHA_AZ_ind = 0;
      ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKFHA, &fee), nullptr);
    }
    std::vector<std::string> messages;
    c_KX_Druck druck(nullptr, &messages, tree);
    druck.SetOhneUrkundenNr(false);
    Printer pdf{String(UI_PDF_PRINTER)};
    pdf.SetPrintFile((dir_ / "urkunde.pdf").string());
    druck.SetPrinter(&pdf);
    ASSERT_EQ(druck.PrintDocument(30, az), RC_OK) << c.name;
    EXPECT_EQ(druck.AzUnlock(az) == RC_OK, c.stored) << c.name;
    EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKFHA"), c.rows) << c.name;
    gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
  }
}

TEST_F(Certificate, ARepeatPrintStoresNothingAndAskesForNoFee) {
  StoreTemplate(" SCHAETZUNGSURKUNDE", "Urkunde [!aktenzeichen]");
  char az[13];
  demo_CaseNumber(1, az);
  t_NdKVRRKAKT* tree = Read(az);
  std::vector<std::string> messages;
  c_KX_Druck druck(nullptr, &messages, tree);
  druck.SetOhneUrkundenNr(false);
  druck.SetWiederholung(true);  // the fee dialog is unwired: asking it would fail
  Printer pdf{String(UI_PDF_PRINTER)};
  pdf.SetPrintFile((dir_ / "wiederholung.pdf").string());
  druck.SetPrinter(&pdf);
  EXPECT_EQ(druck.PrintDocument(30, az), RC_OK);
  EXPECT_EQ(druck.AzUnlock(az), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKFHA"), 0);
}

}  // namespace
