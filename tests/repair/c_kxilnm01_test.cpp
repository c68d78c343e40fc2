// The repair-list input dialog driven through its controls on a case of the
// made-up repair world: positions taken from the catalogue and typed in,
// the calculation through the kernel, OK and Cancel, refused input.
#include "repair/c_dlg_kxilnm01.h"
#include "repair/c_dlg_kxilnm04.h"

#include <cstring>
#include <fstream>
#include <string>

#include "base/sb_sql.h"
#include "base/ut_async.h"
#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_listbox.h"
#include "repair/c_kxilndata.h"
#include "repair/c_kxilndvns.h"
#include "repair/c_kxilnktba.h"
#include "repair/c_kxilnm01_grid.h"
#include "repair/c_kxilnsummen.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkaie.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkoal.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/kxt_app.h"
#include "tests/repair/repair_fixture.h"

namespace {

using Dialog = c_dlg_kxilnm01_Eingabe;

// Posted calls (the grid's edit cycle, the calculation run) reach their
// targets through the application's user event.
class PostingApp : public Application {
 public:
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

void Pump() {
  for (int i = 0; i < 10; ++i) ui_GetApplication()->Reschedule();
}

class RepairListDialog : public RepairDb {
 protected:
  static void SetUpTestSuite() {
    RepairDb::SetUpTestSuite();
    static char name[] = "kx_test";
    static char* argv[] = {name, nullptr};
    if (ui_GetApplication() == nullptr) kxt_app = new PostingApp(1, argv);
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    // The installation's default rates, as the kernel's own test uses them.
    t_KVRRKOAL koal;
    (void)sql_KVRRKOAL_Init(&koal);
    koal.KOAL_STD_AL_ME = 80;
    koal.KOAL_STD_AL_BL = 90;
    koal.KOAL_STD_AL_IN = 100;
    koal.KOAL_STD_LL = 120;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKOAL_Insert(db_, &koal), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
    RepairDb::TearDownTestSuite();
  }
  void SetUp() override {
    RepairDb::SetUp();
    cv2_pInternational = &intl_;
    ui_ClearBoxLog();
    ui_ClearBoxScript();
  }
  void TearDown() override {
    ui_ClearBoxScript();
    cv2_pInternational = nullptr;
  }

  // A used-vehicle case whose vehicle is the first repair type.
  t_NdKVRRKAKT* Case() {
    t_NdKVRRKAKT* root = nullptr;
    EXPECT_EQ(sql_AZAllocStruct(&root, GZ_APP_USED, 1), RC_OK);
    std::strcpy(root->pData->KAKT_AZ, "U0000001");
    std::strcpy(root->pData->KAKT_LKZ, "D  ");
    std::strcpy(root->pData->KAKT_SPR, "D  ");
    if (!root->pHeads[GZ_KVRRKAFH]) {
      EXPECT_TRUE(gz_AZAppend(root, GZ_KVRRKAFH, nullptr));
    }
    auto* fh = gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH]);
    std::strcpy(fh->KAFH_AZ, "U0000001");
    fh->KAFH_FZA = kDemoRepairKind;
    fh->KAFH_HST = types_[0].make;
    fh->KAFH_HT = types_[0].mainType;
    fh->KAFH_UT = 1;
    // The manufacturer's paint method, as the kernel's own test runs it.
    if (!root->pHeads[GZ_KVRRKAIS]) {
      EXPECT_TRUE(gz_AZAppend(root, GZ_KVRRKAIS, nullptr));
    }
    auto* is = gz_Row<t_KVRRKAIS>(root->pHeads[GZ_KVRRKAIS]);
    std::strcpy(is->KAIS_AZ, "U0000001");
    std::strcpy(is->KAIS_KZ_KALK_AR, "H");
    std::strcpy(is->KAIS_KZ_WAE, "E");
    return root;
  }

  c_International intl_{LANGUAGE_GERMAN};

  static Window* Control(Dialog& d, std::uint16_t id) { return d.Controls().FindControl(id); }
  static void Click(Dialog& d, std::uint16_t id) {
    ui_DriveClick(Control(d, id));
    Pump();
  }
  static void SelectGroup(Dialog& d, const std::string& name) {
    auto* list = static_cast<ListBox*>(Control(d, Dialog::ID_GROUPS));
    list->SelectEntry(String(name));
    ASSERT_EQ(list->GetSelectEntry().Std(), name);
    (void)d.GroupSelect(list);
    Pump();
  }
  // The row of a catalogue position in the grid's current view; -1 if none.
  static int RowOf(Dialog& d, std::int32_t dvn, char rc) {
    for (std::size_t i = 0; i < d.RowKeys().size(); ++i) {
      Ut_DVN_Struktur e;
      if (c_kxilnDVNs_Liste::ParseKey(d.RowKeys()[i], &e) && e.dvn == dvn && e.rc == rc) return static_cast<int>(i);
    }
    return -1;
  }
  // A mouse click into a cell.
  static void ClickCell(Dialog& d, utc_GridCell cell) {
    const Rect r = d.Grid()->GetCellRect(cell, false);
    const Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ui_DriveClick(d.Grid(), &p);
    Pump();
  }
  // Types the text into a cell through the cell edit.
  static void TypeIntoCell(Dialog& d, utc_GridCell cell, const std::string& text) {
    d.Grid()->SetCurrentCell(cell, false);
    (void)d.StartEdit(d.Grid());
    Pump();
    ASSERT_TRUE(d.Grid()->IsEditing());
    ui_DriveText(String(text), d.CellEdit());
    d.Grid()->EndEdit();
    Pump();
  }
  // A decimal number as the user types it in the program's locale.
  static std::string Typed(double value) { return utc_String(value, 2, nullptr, false, 0).Std(); }

  // The list of the kernel's own test: bumper replaced and painted, a free
  // polish with parts and time, a free outside invoice with a fixed price.
  void EnterList(Dialog& d) {
    SelectGroup(d, "Karosserie vorn");
    for (const char rc : {'E', 'L'}) {
      const int row = RowOf(d, kDemoBumper, rc);
      ASSERT_GE(row, 0) << rc;
      ClickCell(d, {Dialog::COL_MARK, static_cast<std::int16_t>(row)});
      EXPECT_EQ(d.CellText({Dialog::COL_MARK, static_cast<std::int16_t>(row)}).Std(), "X");
    }
    SelectGroup(d, res_String(4973, 76));
    ASSERT_TRUE(d.RowKeys().empty());
    TypeIntoCell(d, {Dialog::COL_NAME, 0}, "Politur");
    ASSERT_EQ(d.RowKeys().size(), 1u);
    TypeIntoCell(d, {Dialog::COL_TIME, 0}, Typed(1.5));
    TypeIntoCell(d, {Dialog::COL_PARTS, 0}, Typed(50));
    // The repair price completed itself: 1.5 h at the mechanics rate 80 plus 50.
    EXPECT_EQ(d.CellText({Dialog::COL_PRICE, 0}).Std(), Typed(170));
    EXPECT_EQ(d.CellText({Dialog::COL_PRICE_MARK, 0}).Std(), "");
    TypeIntoCell(d, {Dialog::COL_NAME, 1}, "Fremdrechnung");
    TypeIntoCell(d, {Dialog::COL_PRICE, 1}, Typed(300));
    EXPECT_EQ(d.CellText({Dialog::COL_PRICE_MARK, 1}).Std(), "*");
    EXPECT_EQ(d.CellText({Dialog::COL_MARK, 1}).Std(), "*");
  }
};

TEST_F(RepairListDialog, AnEnteredListRunsThroughTheKernelAndOkTakesItIntoTheCase) {
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    EnterList(d);
    EXPECT_FALSE(Control(d, Dialog::ID_OK)->IsEnabled()) << "a changed list must be calculated first";
    ASSERT_TRUE(Control(d, Dialog::ID_CALCULATE)->IsEnabled());
    Click(d, Dialog::ID_CALCULATE);
    EXPECT_TRUE(ui_BoxLog().empty()) << ui_BoxLog().front().text;
    // The figures of the kernel's own run of this list.
    const t_kxilnSummen& s = d.Data()->Settings().sums;
    EXPECT_NEAR(s.parts, 770.75, 1e-9);
    EXPECT_NEAR(s.labour, 507, 1e-9);
    EXPECT_NEAR(s.net, 1277.75, 1e-9);
    EXPECT_NEAR(s.vat, 242.77, 1e-9);
    EXPECT_NEAR(s.gross, 1520.52, 1e-9);
    EXPECT_EQ(d.Data()->Output().size(), 6u);
    EXPECT_EQ(Control(d, Dialog::ID_PARTS)->GetText().Std(), utc_String(770.75, 2, nullptr, true, 0).Std());
    EXPECT_EQ(Control(d, Dialog::ID_TOTAL)->GetText().Std(), utc_String(1520.52, 2, nullptr, true, 0).Std());
    EXPECT_TRUE(Control(d, Dialog::ID_OK)->IsEnabled());
    // The calculation list: the output lines, then the summary texts.
    const std::vector<std::string> lines = d.CalculationListLines();
    const auto has = [&](const std::string& a, const std::string& b) {
      for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(has("Politur", utc_String(135.0, 2, nullptr, true, 0).Std()));
    EXPECT_TRUE(has("Reparaturkosten netto", c_kxilnSummen::AmountText(1277.75)));
    EXPECT_TRUE(has("Reparaturkosten gesamt", c_kxilnSummen::AmountText(1520.52)));
    Click(d, Dialog::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_TRUE(steps.ran);
  const auto* fz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  ASSERT_NE(fz, nullptr);
  EXPECT_NEAR(fz->KAFZ_INS_WE_S, 1520.52, 1e-9);
  EXPECT_STREQ(fz->KAFZ_KZ_INS_S_M, "A") << "the total shown is the calculated one, not one typed in";
  int entries = 0;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAIE]; n; n = n->pNext) {
    EXPECT_EQ(static_cast<const t_KVRRKAIE*>(n->pData)->KAIE_STATUS[0], 'M');
    ++entries;
  }
  EXPECT_EQ(entries, 4);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, CancelLeavesTheCaseByteEqual) {
  t_NdKVRRKAKT* tree = Case();
  const std::string before = gz_test::TreeText(tree);
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    EnterList(d);
    Click(d, Dialog::ID_CALCULATE);
    EXPECT_GT(d.Data()->Settings().sums.gross, 0);
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  EXPECT_EQ(gz_test::TreeText(tree), before);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, AnAmountThatIsNoNumberIsRefusedWithAMessage) {
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    SelectGroup(d, res_String(4973, 76));
    TypeIntoCell(d, {Dialog::COL_NAME, 0}, "Politur");
    for (const char* bad : {"abc", "-5"}) {
      SCOPED_TRACE(bad);
      ui_ClearBoxLog();
      ui_ScriptBoxAnswer(BOXRET_OK);
      TypeIntoCell(d, {Dialog::COL_TIME, 0}, bad);
      ASSERT_EQ(ui_BoxLog().size(), 1u);
      utc_String expected;
      (void)expected.PrintfRes(4952, 30, bad);
      EXPECT_EQ(ui_BoxLog()[0].text, expected.Std());
      EXPECT_EQ(d.Data()->Input().at(0).workTime, 0);
      EXPECT_EQ(d.CellText({Dialog::COL_TIME, 0}).Std(), "");
    }
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  RepairDb::Free(tree);
}

// Mutated typings of amounts: each is taken as a number of 0 or more or
// refused with one message; the entry never holds a negative amount.
TEST_F(RepairListDialog, TypedAmountsFuzz) {
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    SelectGroup(d, res_String(4973, 76));
    TypeIntoCell(d, {Dialog::COL_NAME, 0}, "Politur");
    const std::string seeds[] = {"1,50", "1.234,56", "-3", "1e5", "12,345,6", " 7 ", "0"};
    const char alphabet[] = "0123456789,.-+e x\xFC%";
    unsigned state = 12345;
    const auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (int i = 0; i < 150; ++i) {
      std::string text = seeds[next() % std::size(seeds)];
      for (int n = static_cast<int>(next() % 3); n >= 0; --n) {
        const std::size_t at = text.empty() ? 0 : next() % text.size();
        if (next() % 2 && !text.empty()) text.erase(at, 1);
        else text.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]);
      }
      SCOPED_TRACE(text);
      const auto col = static_cast<std::int16_t>(Dialog::COL_TIME + next() % 3);
      ui_ClearBoxLog();
      ui_ScriptBoxAnswer(BOXRET_OK);
      TypeIntoCell(d, {col, 0}, text);
      ui_ClearBoxScript();
      EXPECT_LE(ui_BoxLog().size(), 1u);
      const t_kxilnEingabe& e = d.Data()->Input().at(0);
      EXPECT_GE(e.workTime, 0);
      EXPECT_GE(e.materialPrice, 0);
      EXPECT_GE(e.total, 0);
    }
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, NoCalculationWhileTheDataUpdateHoldsTheMake) {
  std::ofstream(dir_ / "KVRCV2.INI") << "[DUPD]\nDUPD=" << types_[0].make << "\nKALK=\n";
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    SelectGroup(d, "Karosserie vorn");
    const auto row = static_cast<std::int16_t>(RowOf(d, kDemoBumper, 'E'));
    ASSERT_GE(row, 0);
    ClickCell(d, {Dialog::COL_MARK, row});
    ui_ScriptBoxAnswer(BOXRET_OK);
    Click(d, Dialog::ID_CALCULATE);
    ASSERT_EQ(ui_BoxLog().size(), 1u);
    EXPECT_EQ(ui_BoxLog()[0].text, res_String(4952, 17));
    EXPECT_TRUE(d.Data()->Output().empty());
    EXPECT_TRUE(Control(d, Dialog::ID_CALCULATE)->IsEnabled());
    EXPECT_TRUE(d.IsEnabled());
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  RepairDb::Free(tree);
}

// Rating a list whose case holds an outside calculation shows its PDF in
// the configured viewer; the dialog stays open, also when the viewer cannot
// be started, and nothing is saved.
TEST_F(RepairListDialog, RatingAnOutsideCalculationShowsItsPdf) {
  const std::filesystem::path viewer = dir_ / "viewer.sh";
  const std::filesystem::path seen = dir_ / "seen.txt";
  std::ofstream(viewer) << "#!/bin/sh\nhead -c 5 \"$1\" > " << seen.string() << "\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  const std::filesystem::path ini = dir_ / "viewer.ini";
  const String iniBefore = cv2_sIniFile;
  cv2_sIniFile = String(ini.string());
  for (const std::string& setting : {viewer.string(), std::string()}) {
    SCOPED_TRACE(setting);
    std::ofstream(ini) << "[FI]\nPDFVIEWER=" << setting << "\n";
    std::filesystem::remove(seen);
    t_NdKVRRKAKT* tree = Case();
    const std::filesystem::path pdf = dir_ / "fremd.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4";
    c_kxilnKTBA outside(tree);
    ASSERT_EQ(outside.TakeOverFile(pdf.string()), RC_OK);
    ASSERT_EQ(outside.WriteBack(), RC_OK);
    const std::string before = gz_test::TreeText(tree);
    ui_ClearBoxLog();
    Dialog dialog(nullptr, nullptr, tree, false, 'R');
    kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
      ui_ScriptBoxAnswer(BOXRET_OK);
      Click(d, Dialog::ID_RATE);
      EXPECT_TRUE(d.IsVisible());
      Click(d, Dialog::ID_CANCEL);
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_TRUE(steps.ran);
    if (setting.empty()) {
      ASSERT_EQ(ui_BoxLog().size(), 1u);
      EXPECT_EQ(ui_BoxLog()[0].text, res_String(4973, 84));
    } else {
      EXPECT_TRUE(ui_BoxLog().empty());
      std::string text;
      std::getline(std::ifstream(seen), text);
      EXPECT_EQ(text, "%PDF-");
    }
    EXPECT_EQ(gz_test::TreeText(tree), before);
    RepairDb::Free(tree);
  }
  cv2_sIniFile = iniBefore;
}

// The take-over of the case's final outside calculation: an amount in a
// currency that cannot be converted is refused with a message; a confirmed
// take-over needs the calculation's PDF, which this build cannot make yet:
// it says so, and the case stays as it was.
TEST_F(RepairListDialog, TakingOverTheOutsideCalculation) {
  t_KVRRKAIS final;
  (void)sql_KVRRKAIS_Init(&final);
  std::strcpy(final.KAIS_AZ, "U0000001");
  final.KAIS_STATUS_YQ = 4;
  std::strcpy(final.KAIS_KALK_PLATT, "P");
  std::strcpy(final.KAIS_KZ_KALK_AR, "P");
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_KVRRKAIS_Insert(db_, &final), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  std::string own;
  Kxg_GetWaehrungText(own, c_kxilnKalkDaten{}.currencyMode);
  for (const std::string& currency : {std::string("USD"), own}) {
    SCOPED_TRACE(currency);
    t_NdKVRRKAKT* tree = Case();
    const struct {
      const char* name;
      std::string value;
    } variables[] = {{"REP_KOST_NETTO", "520,50"}, {"WAEHRUNG", currency}};
    for (const auto& v : variables) {
      t_KVRRKADK row;
      (void)sql_KVRRKADK_Init(&row);
      std::strcpy(row.KADK_AZ, "U0000001");
      row.KADK_BLOCK = 99;
      std::strcpy(row.KADK_FELD_3, v.name);
      row.KADK_FELD_3_ind = 0;
      std::strcpy(row.KADK_FELD_4, v.value.c_str());
      row.KADK_FELD_4_ind = 0;
      ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKADK, &row));
    }
    const std::string before = gz_test::TreeText(tree);
    ui_ClearBoxLog();
    Dialog dialog(nullptr, nullptr, tree, false, 'R');
    kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
      ASSERT_TRUE(Control(d, Dialog::ID_TAKE_OVER)->IsEnabled());
      if (currency != own) {
        ui_ScriptBoxAnswer(BOXRET_OK);
      } else {
        ui_ScriptBoxAnswer(BOXRET_YES);
        ui_ScriptBoxAnswer(BOXRET_OK);
      }
      Click(d, Dialog::ID_TAKE_OVER);
      Click(d, Dialog::ID_CANCEL);
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_TRUE(steps.ran);
    if (currency != own) {
      ASSERT_EQ(ui_BoxLog().size(), 1u);
      EXPECT_NE(ui_BoxLog()[0].text.find("USD"), std::string::npos) << ui_BoxLog()[0].text;
    } else {
      ASSERT_EQ(ui_BoxLog().size(), 2u);
      EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Query);
      EXPECT_NE(ui_BoxLog()[1].text.find(res_String(4952, 21)), std::string::npos) << ui_BoxLog()[1].text;
    }
    EXPECT_EQ(gz_test::TreeText(tree), before);
    RepairDb::Free(tree);
  }
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_KVRRKAIS_Delete(db_, &final), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
}

TEST_F(RepairListDialog, AnInstallationInSpainNeitherPrintsNorRates) {
  char country[sizeof cv2_szKdbCountry];
  std::memcpy(country, cv2_szKdbCountry, sizeof country);
  std::strcpy(cv2_szKdbCountry, "E  ");
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    EXPECT_FALSE(Control(d, Dialog::ID_PRINT)->IsEnabled());
    EXPECT_FALSE(Control(d, Dialog::ID_RATE)->IsEnabled());
    SelectGroup(d, "Karosserie vorn");
    const auto row = static_cast<std::int16_t>(RowOf(d, kDemoBumper, 'E'));
    ASSERT_GE(row, 0);
    ClickCell(d, {Dialog::COL_MARK, row});
    Click(d, Dialog::ID_CALCULATE);
    EXPECT_TRUE(Control(d, Dialog::ID_OK)->IsEnabled());
    EXPECT_FALSE(Control(d, Dialog::ID_PRINT)->IsEnabled());
    EXPECT_FALSE(Control(d, Dialog::ID_RATE)->IsEnabled());
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  std::memcpy(cv2_szKdbCountry, country, sizeof country);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, ATotalTypedInIsStoredAsTheManualValue) {
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    SelectGroup(d, "Karosserie vorn");
    const auto row = static_cast<std::int16_t>(RowOf(d, kDemoBumper, 'E'));
    ASSERT_GE(row, 0);
    ClickCell(d, {Dialog::COL_MARK, row});
    Click(d, Dialog::ID_CALCULATE);
    Window* total = Control(d, Dialog::ID_TOTAL);
    total->SetText(String());
    ui_DriveText(String(Typed(900)), total);
    Pump();
    EXPECT_NEAR(d.Data()->Settings().sums.manualTotal, 900, 1e-9);
    EXPECT_TRUE(d.Data()->Settings().sums.manualTotalMark);
    Click(d, Dialog::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_TRUE(steps.ran);
  const auto* fz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  ASSERT_NE(fz, nullptr);
  EXPECT_NEAR(fz->KAFZ_INS_WE_S, 900, 1e-9);
  EXPECT_STREQ(fz->KAFZ_KZ_INS_S_M, "M");
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, AReadOnlyDialogChangesNothing) {
  t_NdKVRRKAKT* tree = Case();
  const std::string before = gz_test::TreeText(tree);
  Dialog dialog(nullptr, nullptr, tree, true, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    for (const std::uint16_t id : {Dialog::ID_CALCULATE, Dialog::ID_DELETE, Dialog::ID_OK, Dialog::ID_PRINT,
                                   Dialog::ID_TAKE_OVER, Dialog::ID_TOTAL})
      EXPECT_FALSE(Control(d, id)->IsEnabled()) << id;
    SelectGroup(d, "Karosserie vorn");
    const auto row = static_cast<std::int16_t>(RowOf(d, kDemoBumper, 'E'));
    ASSERT_GE(row, 0);
    ClickCell(d, {Dialog::COL_MARK, row});
    EXPECT_FALSE(d.Data()->HasInputPositions());
    SelectGroup(d, res_String(4973, 76));
    d.Grid()->SetCurrentCell({Dialog::COL_NAME, 0}, false);
    (void)d.StartEdit(d.Grid());
    Pump();
    EXPECT_FALSE(d.Grid()->IsEditing());
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  EXPECT_EQ(gz_test::TreeText(tree), before);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, TakingTheLastPositionOutClearsTheResult) {
  t_NdKVRRKAKT* tree = Case();
  Dialog dialog(nullptr, nullptr, tree, false, 'R');
  kxt_WhileOpen<Dialog> steps(&dialog, [&](Dialog& d) {
    EXPECT_FALSE(Control(d, Dialog::ID_CALCULATE)->IsEnabled()) << "nothing to calculate yet";
    SelectGroup(d, "Karosserie vorn");
    const auto row = static_cast<std::int16_t>(RowOf(d, kDemoBumper, 'E'));
    ASSERT_GE(row, 0);
    ClickCell(d, {Dialog::COL_MARK, row});
    Click(d, Dialog::ID_CALCULATE);
    EXPECT_NEAR(d.Data()->Settings().sums.parts, 420.75, 1e-9);
    // The calculation showed every position; in the main group's view a
    // second click takes the position out again and the row stays.
    SelectGroup(d, "Karosserie vorn");
    ClickCell(d, {Dialog::COL_MARK, row});
    EXPECT_EQ(d.CellText({Dialog::COL_MARK, row}).Std(), "");
    EXPECT_EQ(RowOf(d, kDemoBumper, 'E'), row);
    EXPECT_FALSE(d.Data()->HasInputPositions());
    EXPECT_TRUE(d.Data()->Output().empty());
    EXPECT_EQ(d.Data()->Settings().sums.gross, 0);
    EXPECT_FALSE(Control(d, Dialog::ID_CALCULATE)->IsEnabled());
    EXPECT_TRUE(Control(d, Dialog::ID_OK)->IsEnabled());
    Click(d, Dialog::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(steps.ran);
  RepairDb::Free(tree);
}

}  // namespace

namespace {

using Hints = c_dlg_kxilnm04_HinweisMaske;

TEST_F(RepairListDialog, TheHintMaskListsTheHintsLineByLine) {
  t_NdKVRRKAKT* tree = Case();
  c_kxilnDATA data(tree, 'R');
  data.Settings().hintText = "Hinweise:\n* 'Scheinwerfer'\tdoppelt\n";
  Hints mask(nullptr, &data, tree, Hints::KIND_HINTS);
  kxt_WhileOpen<Hints> steps(&mask, [&](Hints& m) {
    auto* list = static_cast<ListBox*>(m.Controls().FindControl(Hints::ID_LIST));
    ASSERT_EQ(list->GetEntryCount(), 2);
    EXPECT_EQ(list->GetEntry(0).Std(), "Hinweise:");
    EXPECT_EQ(list->GetEntry(1).Std(), "* 'Scheinwerfer'    doppelt");
    ui_DriveClick(m.Controls().FindControl(Hints::ID_OK));
  });
  EXPECT_EQ(mask.Execute(), 0);
  EXPECT_TRUE(steps.ran);
  RepairDb::Free(tree);
}

TEST_F(RepairListDialog, WithoutRepairVehicleTheMaskOffersAListWithoutVehicleOrCancel) {
  t_NdKVRRKAKT* tree = Case();
  gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])->KAFH_FZA_MA = 1;
  c_kxilnDATA data(tree, 'R');
  const struct {
    std::uint16_t button;
    std::int16_t result;
  } cases[] = {{Hints::ID_OTHER, 10}, {Hints::ID_CANCEL, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Hints mask(nullptr, &data, tree, Hints::KIND_NO_VEHICLE);
    kxt_WhileOpen<Hints> steps(&mask, [&](Hints& m) {
      EXPECT_FALSE(m.Controls().FindControl(Hints::ID_OK)->IsEnabled()) << "not a vehicle kind chosen by hand";
      ui_DriveClick(m.Controls().FindControl(c.button));
    });
    EXPECT_EQ(mask.Execute(), c.result);
    EXPECT_TRUE(steps.ran);
  }
  RepairDb::Free(tree);
}

}  // namespace
