#include "print/prndop02.h"

#include "base/c_international.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "tests/kxt_app.h"
#include "tests/store/store_testutil.h"
#include "toolkit/utc_num.h"

namespace {

class PrintOpt : public StoreDbTest {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
  void SetUp() override {
    StoreDbTest::SetUp();
    // The margin fields read and write numbers in the program's locale.
    intl = std::make_unique<c_International>(International(LANGUAGE_GERMAN));
    cv2_pInternational = intl.get();
    // Both job kinds start with the PDF printer stored, so that no kind falls
    // back on a default printer this machine may lack.
    for (const char* key : {"FORM", "LISTE"}) {
      c_PrintOptStore store(&parent, 5, String("DRUCK"));
      ASSERT_TRUE(store.GetPrintHandler().ChangePrinter(String(UI_PDF_PRINTER)));
      ASSERT_TRUE(store.SaveSettings(String(key)));
    }
    dlg = std::make_unique<c_PrintOpt>(&parent, &parent, 5, String("DRUCK"), nullptr, Link(), false);
    ASSERT_EQ(dlg->AddEntry(String("Formular"), String("FORM"), true), RC_OK);
    ASSERT_EQ(dlg->AddEntry(String("Liste"), String("LISTE"), false), RC_OK);
  }
  void TearDown() override {
    dlg.reset();
    cv2_pInternational = nullptr;
    StoreDbTest::TearDown();
  }
  utc_NumericField* Field(std::uint16_t id) { return static_cast<utc_NumericField*>(dlg->GetControls().FindControl(id)); }
  void Press(std::uint16_t id) { dlg->ButtonHdl(dlg->GetControls().FindControl(id)); }
  // The margins a fresh store loads for the job kind.
  std::vector<double> Stored(const char* key) {
    c_PrintOptStore store(&parent, 5, String("DRUCK"));
    (void)store.LoadPrinter(String(key));
    return {store.GetLeft(), store.GetRight(), store.GetTop(), store.GetBottom()};
  }
  Window parent{nullptr};
  std::unique_ptr<c_International> intl;
  std::unique_ptr<c_PrintOpt> dlg;
};

TEST_F(PrintOpt, SelectingAJobKindLoadsItAndGreysDisabledMargins) {
  EXPECT_EQ(dlg->SelectEntry(String("gibt es nicht")), RC_NOROW);
  EXPECT_EQ(dlg->SelectEntry(String("Liste")), RC_OK);
  for (const std::uint16_t id : {21, 22, 23, 24, 26, 27, 28, 29, 33, 34, 35, 36})
    EXPECT_FALSE(dlg->GetControls().FindControl(id)->IsEnabled()) << id;
  EXPECT_EQ(dlg->SelectEntry(String("Formular")), RC_OK);
  EXPECT_TRUE(dlg->GetControls().FindControl(35)->IsEnabled());
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_EQ(dlg->GetControls().FindControl(31)->GetText(), String(UI_PDF_PRINTER));
  EXPECT_TRUE(ui_BoxLog().empty());

  c_PrintOpt empty(&parent, &parent, 5, String("DRUCK"), nullptr, Link(), true);
  EXPECT_EQ(empty.Execute(), RC_NOROW);
}

TEST_F(PrintOpt, SaveWritesTheMarginsOfTheCurrentJobKind) {
  ASSERT_EQ(dlg->SelectEntry(String("Formular")), RC_OK);
  Field(35)->SetValue(1.5);
  Field(36)->SetValue(1);
  Field(33)->SetValue(0.5);
  Field(34)->SetValue(2);
  Press(38);
  EXPECT_TRUE(ui_BoxLog().empty());
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_EQ(Stored("FORM"), (std::vector<double>{1.5, 1, 0.5, 2}));
  EXPECT_EQ(Stored("LISTE"), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(PrintOpt, MarginsWithoutPrintableWidthWarnAndWriteNothing) {
  ASSERT_EQ(dlg->SelectEntry(String("Formular")), RC_OK);
  Field(35)->SetValue(11);
  Field(36)->SetValue(10);
  ui_ScriptBoxAnswer(BOXRET_OK);
  ui_ScriptBoxAnswer(BOXRET_OK);
  Press(38);
  ASSERT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(19410, 23));
  EXPECT_EQ(ui_BoxLog()[1].text, res_String(19410, 24));
  EXPECT_EQ(Stored("FORM"), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(PrintOpt, ClosingWithAnUnsavedChangeAsksFirst) {
  ASSERT_EQ(dlg->SelectEntry(String("Formular")), RC_OK);
  Field(35)->SetValue(2);
  ui_ScriptBoxAnswer(BOXRET_NO);
  Press(2);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(19410, 21));
  EXPECT_EQ(Stored("FORM")[0], 0);

  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_YES);
  Press(2);
  EXPECT_EQ(Stored("FORM")[0], 2);
}

}  // namespace
