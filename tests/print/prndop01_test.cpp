#include "print/prndop01.h"

#include <cstring>

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_window.h"
#include "tables/kvrrktpa.h"
#include "tests/kxt_app.h"
#include "tests/store/store_testutil.h"

namespace {

class PrintOptStore : public StoreDbTest {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
  // Saves the PDF printer with the margins for user and key; the save's result.
  bool Save(std::uint16_t user, const char* key, double left, double right, double top, double bottom) {
    c_PrintOptStore store(&parent, user, String("DRUCK"));
    EXPECT_TRUE(store.GetPrintHandler().ChangePrinter(String(UI_PDF_PRINTER)));
    store.GetPrintHandler().GetPrinter()->SetCopyCount(2, false);
    store.SetLeft(left);
    store.SetRight(right);
    store.SetTop(top);
    store.SetBottom(bottom);
    return store.SaveSettings(String(key));
  }
  std::string StoredText(std::int16_t user, const char* key, char type) {
    t_KVRRKTPA r;
    std::memset(&r, 0, sizeof r);
    r.KTPA_BENU = user;
    std::strcpy(r.KTPA_ANW_KURZ, "UQ  ");
    std::strcpy(r.KTPA_GRUPPE, "DRUCK");
    std::snprintf(r.KTPA_SCHLUESSEL, sizeof r.KTPA_SCHLUESSEL, "%s", key);
    r.KTPA_TYP[0] = type;
    return sql_KVRRKTPA_Read(db_, &r) == RC_OK ? std::string(r.KTPA_DATEN) : std::string("<none>");
  }
  Window parent{nullptr};
};

TEST_F(PrintOptStore, PrinterAndMarginsRoundTripPerUserAndJobKind) {
  ASSERT_TRUE(Save(5, "FORMULAR", 1.5, 1, 0.5, 2));
  EXPECT_NE(StoredText(5, "FORMULAR", 'S').find("1.5 1 2 0.5"), std::string::npos) << StoredText(5, "FORMULAR", 'S');

  c_PrintOptStore loaded(&parent, 5, String("DRUCK"));
  EXPECT_EQ(loaded.LoadPrinter(String("FORMULAR")), RC_OK);
  EXPECT_EQ(loaded.GetPrinterOk(), 1);
  EXPECT_EQ(loaded.GetPrintHandler().GetPrinter()->GetName(), String(UI_PDF_PRINTER));
  EXPECT_EQ(loaded.GetPrintHandler().GetPrinter()->GetCopyCount(), 2);
  EXPECT_DOUBLE_EQ(loaded.GetLeft(), 1.5);
  EXPECT_DOUBLE_EQ(loaded.GetRight(), 1);
  EXPECT_DOUBLE_EQ(loaded.GetTop(), 0.5);
  EXPECT_DOUBLE_EQ(loaded.GetBottom(), 2);

  // Another job kind and another user have nothing stored: default printer, no margins.
  struct Case {
    std::uint16_t user;
    const char* key;
  };
  for (const Case& c : {Case{5, "LISTE"}, Case{7, "FORMULAR"}}) {
    c_PrintOptStore other(&parent, c.user, String("DRUCK"));
    EXPECT_EQ(other.LoadPrinter(String(c.key)), RC_OK);
    EXPECT_EQ(other.GetPrintHandler().GetPrinter()->GetName(), Printer::GetDefaultPrinterName()) << c.key;
    EXPECT_EQ(other.GetLeft(), 0) << c.key;
  }
}

TEST_F(PrintOptStore, TheRowOfUser0ServesEveryUserWithoutOwnRow) {
  ASSERT_TRUE(Save(0, "VERTRAG", 2, 2, 1, 1));
  c_PrintOptStore loaded(&parent, 9, String("DRUCK"));
  EXPECT_EQ(loaded.LoadPrinter(String("VERTRAG")), RC_OK);
  EXPECT_EQ(loaded.GetPrintHandler().GetPrinter()->GetName(), String(UI_PDF_PRINTER));
  EXPECT_DOUBLE_EQ(loaded.GetLeft(), 2);
}

TEST_F(PrintOptStore, WithoutStoredMarginsTheDefaultPrinterIsUsed) {
  {
    Printer pdf{String(UI_PDF_PRINTER)};
    utc_ApplParameter parm(db_, 5, "UQ  ");
    ASSERT_TRUE(parm.Write(c_ApplPrinter(&pdf), "DRUCK", "NURDRUCKER"));
  }
  c_PrintOptStore loaded(&parent, 5, String("DRUCK"));
  EXPECT_EQ(loaded.LoadPrinter(String("NURDRUCKER")), RC_OK);
  EXPECT_EQ(loaded.GetPrintHandler().GetPrinter()->GetName(), Printer::GetDefaultPrinterName());
}

TEST_F(PrintOptStore, MarginsMustLeaveAPrintableArea) {
  c_PrintOptStore store(&parent, 5, String("DRUCK"));
  ASSERT_TRUE(store.GetPrintHandler().ChangePrinter(String(UI_PDF_PRINTER)));  // A4: 21 x 29.7 cm
  struct Case {
    double left, right, top, bottom;
    bool fits;
  };
  const Case cases[] = {{1, 1, 1, 1, true}, {11, 10, 1, 1, false}, {-2, 1, 1, 1, false},
                        {1, 1, 15, 14.7, false}, {0, 0, 0, 0, true}};
  for (const Case& c : cases) {
    store.SetLeft(c.left);
    store.SetRight(c.right);
    store.SetTop(c.top);
    store.SetBottom(c.bottom);
    EXPECT_EQ(store.CheckMargins(), c.fits) << c.left << " " << c.right << " " << c.top << " " << c.bottom;
  }
}

TEST_F(PrintOptStore, AStoredPrinterThatIsGoneGivesWayToTheDefaultPrinter) {
  {
    Printer pdf{String(UI_PDF_PRINTER)};
    std::vector<std::uint8_t> block = pdf.GetJobSetup();
    std::memcpy(block.data() + 4, "Verschwunden", 13);
    std::memcpy(block.data() + 804, "Verschwunden", 13);
    struct Raw : public ApplPrinter {
      std::vector<std::uint8_t> b;
      std::vector<std::uint8_t> GetJobSetup() const override { return b; }
      bool SetJobSetup(const std::vector<std::uint8_t>&) override { return false; }
    } raw;
    raw.b = block;
    utc_ApplParameter parm(db_, 5, "UQ  ");
    ASSERT_TRUE(parm.Write(raw, "DRUCK", "WEG"));
    ASSERT_TRUE(parm.Write(String("1 1 1 1"), "DRUCK", "WEG"));
  }
  c_PrintOptStore loaded(&parent, 5, String("DRUCK"));
  EXPECT_EQ(loaded.LoadPrinter(String("WEG")), RC_OK);
  EXPECT_DOUBLE_EQ(loaded.GetLeft(), 1);
  // Without a system printer the default is the program's PDF printer.
  EXPECT_EQ(loaded.GetPrinterOk(), 1);
  EXPECT_EQ(loaded.GetPrintHandler().GetPrinter()->GetName(), Printer::GetDefaultPrinterName());
  loaded.WarnIfPrinterMissing(&parent);
  EXPECT_TRUE(ui_BoxLog().empty());
}

}  // namespace
