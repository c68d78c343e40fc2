// The print dialog offscreen: the rules between its choices, the copies
// check, the set-up from the user's defaults, and a print run of a demo case
// into a PDF file.
#include "print/c_kxdru01.h"

#include <filesystem>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "tables/kvrrkobe.h"
#include "tests/forms/druck_fixture.h"
#include "tests/platform/ui/pdf_check.h"
#include "toolkit/utc_list.h"

namespace {

using druck_test::ReadTemplate;

class PrintDialog : public druck_test::DruckTest {
 protected:
  // Clicks a check box or radio button as the user does: state, then handler.
  static void Click(c_KXDRU01& d, std::uint16_t id) {
    Window* w = d.Controls().FindControl(id);
    if (auto* box = dynamic_cast<CheckBox*>(w)) box->Check(!box->IsChecked());
    if (auto* radio = dynamic_cast<RadioButton*>(w)) radio->Check(true);
    static_cast<Button*>(w)->Click();
  }
  static void Copies(c_KXDRU01& d, const char* text) {
    d.Controls().FindControl(44)->SetText(String(text));
    (void)d.KopienVerlassen(d.Controls().FindControl(44));
  }
  t_NdKVRRKAKT* DemoCase(int n, char (&az)[13]) {
    demo_CaseNumber(n, az);
    return Read(az);
  }
};

TEST_F(PrintDialog, DocumentBoxesCountAndOptionsFollowTheirDocument) {
  char az[13];
  c_KXDRU01 d(nullptr, {}, DemoCase(1, az));
  auto buttons = [&] {
    return std::string(d.IsEnabled(47) ? "P" : "-") + (d.IsEnabled(64) ? "V" : "-") + (d.IsEnabled(73) ? "M" : "-");
  };
  EXPECT_EQ(buttons(), "---") << "nothing chosen: no output";
  EXPECT_FALSE(d.IsEnabled(22));
  Click(d, 21);
  EXPECT_EQ(d.AnzahlDokumente(), 1);
  EXPECT_EQ(buttons(), "PVM");
  EXPECT_TRUE(d.IsEnabled(22));
  Click(d, 22);
  EXPECT_EQ(d.AnzahlDokumente(), 1) << "a sub-option is no document";
  Click(d, 29);
  EXPECT_EQ(d.AnzahlDokumente(), 2);
  EXPECT_EQ(buttons(), "P-M") << "the preview shows one document only";
  EXPECT_TRUE(d.Optionen().bPgfb);
  Click(d, 58);
  EXPECT_FALSE(d.Optionen().bPgfb) << "the forecast replaces the protocol";
  Click(d, 21);
  EXPECT_FALSE(d.IsChecked(22));
  EXPECT_FALSE(d.IsEnabled(22));
  EXPECT_FALSE(d.Optionen().box[22]);
  Click(d, 29);
  EXPECT_FALSE(d.IsChecked(58));
  EXPECT_FALSE(d.Optionen().box[58]);
  EXPECT_EQ(d.AnzahlDokumente(), 0);
  EXPECT_EQ(buttons(), "---");
  // The replacement value is a GFB choice only; leaving the GFB moves it back.
  EXPECT_FALSE(d.IsEnabled(60));
  Click(d, 27);
  EXPECT_TRUE(d.IsEnabled(60));
  Click(d, 60);
  EXPECT_TRUE(d.Optionen().bWiederbeschaffung);
  Click(d, 27);
  EXPECT_TRUE(d.IsChecked(55));
  EXPECT_FALSE(d.Optionen().bWiederbeschaffung);
}

TEST_F(PrintDialog, CopiesOutsideOneToNinetyNineAreRefusedAndTheLastNumberStays) {
  char az[13];
  c_KXDRU01 d(nullptr, {}, DemoCase(1, az));
  Copies(d, "3");
  EXPECT_EQ(d.Optionen().nKopien, 3);
  for (const char* bad : {"0", "", "100", "-1", "x"}) {
    Copies(d, bad);
    EXPECT_EQ(d.Optionen().nKopien, 3) << "'" << bad << "'";
  }
  // A refused field prints nothing, whatever the button.
  StoreTemplate(" PGFB", ReadTemplate("pgfb.tv"));
  Click(d, 29);
  d.SetPdfOrdner(dir_.string());
  d.Controls().FindControl(44)->SetText(String("0"));
  (void)d.ClickDrucken(d.Controls().FindControl(73));
  EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(az) + ".pdf")));
  EXPECT_TRUE(d.IsChecked(29)) << "the choice stays for a corrected print";
}

TEST_F(PrintDialog, TheUsersDefaultsPreselectDocumentsAndCopies) {
  char a1[13], a2[13];
  demo_CaseNumber(1, a1);
  demo_CaseNumber(2, a2);
  Exec(db_, "UPDATE KVRRKAIB SET KAIB_KZ_URK_SV = ' '");
  Exec(db_, std::string("DELETE FROM KVRRKAIB WHERE KAIB_AZ = '") + a2 + "'");
  struct Case {
    int copies, expected;
  } cases[] = {{0, 1}, {-5, 1}, {7, 7}, {120, 99}};
  for (const Case& c : cases) {
    t_KVRRKOBE obe{};
    ASSERT_EQ(sql_KVRRKOBE_Init(&obe), RC_OK);
    obe.KOBE_BENU = 5;
    obe.KOBE_KZ_BW_DR[0] = 'J';
    obe.KOBE_KZ_PROT_DR[0] = 'J';
    obe.KOBE_KZ_IG_DR_F[0] = 'J';
    obe.KOBE_ANZ_DR_BW = static_cast<std::int8_t>(c.copies);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    (void)sql_KVRRKOBE_Delete(db_, &obe);
    ASSERT_EQ(sql_KVRRKOBE_Insert(db_, &obe), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    c_KXDRU01 d(nullptr, {a1, a2}, nullptr);
    ASSERT_EQ(d.Faelle().size(), 1u) << "the case without report state is left out";
    EXPECT_EQ(d.Faelle()[0].az, a1);
    EXPECT_EQ(d.Optionen().nKopien, c.expected) << c.copies;
    EXPECT_TRUE(d.IsChecked(21));
    EXPECT_TRUE(d.IsChecked(29));
    EXPECT_TRUE(d.Optionen().bPgfb);
    EXPECT_TRUE(d.IsChecked(41));
    EXPECT_EQ(d.AnzahlDokumente(), 2);
    EXPECT_FALSE(d.IsEnabled(22)) << "preselection runs no click rule";
  }
}

TEST_F(PrintDialog, APdfRunPrintsTheChosenDocumentOfTheCaseAndClearsTheChoice) {
  StoreTemplate(" PGFB", ReadTemplate("pgfb.tv"));
  char az[13];
  t_NdKVRRKAKT* tree = DemoCase(3, az);
  const std::string before = TreeBytes(tree);
  c_KXDRU01 d(nullptr, {az}, tree);
  Click(d, 29);
  d.SetPdfOrdner(dir_.string());
  (void)d.ClickDrucken(d.Controls().FindControl(73));
  const std::filesystem::path pdf = dir_ / (Dru_PdfDateiname(az) + ".pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = pdf_check::PdfText(pdf.string());
  EXPECT_NE(text.find(std::string("Bewertungsprotokoll ") + az), std::string::npos) << text;
  EXPECT_FALSE(d.IsChecked(29));
  EXPECT_EQ(d.AnzahlDokumente(), 0);
  EXPECT_FALSE(d.IsEnabled(47));
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
}

TEST(PrintDialogNames, PdfNamesKeepToTheirCharacterSet) {
  struct Case {
    const char* az;
    const char* name;
  } cases[] = {
      {"A1-2024", "A1-2024"},   {"A<1>/2:3", "A[1]~2'3"}, {"../x", "__~x"},
      {"A B  ", "A_B"},         {"a\\b*c", "a_b_c"},      {"", "_"},
  };
  for (const Case& c : cases) EXPECT_EQ(Dru_PdfDateiname(c.az), c.name) << c.az;
}

}  // namespace

#include "app/print_wire.h"
#include "toolkit/kx_action.h"
#include "vehicle/kxiden01_maske.h"
#include "vehicle/kxiden01_seams.h"

namespace {

TEST(PrintWiring, TheCaseDialogsPrintButtonAndTheMarkedCasesPrintAreWired) {
  kxiden01_WireSubDialog(KXID_PB_IDEN01_DRUCK, nullptr);
  print_Wire();
  EXPECT_NE(kxiden01_FindSubDialog(KXID_PB_IDEN01_DRUCK), nullptr);
  EXPECT_NE(kx_FindAction(105), nullptr);
  EXPECT_NE(KX_Druck_Seams().fallAktualisieren, nullptr);
  KX_Druck_SetSeams(t_DruckSeams());
}

}  // namespace
