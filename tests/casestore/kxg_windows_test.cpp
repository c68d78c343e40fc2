// Window placement, closing open combo lists, the columns of a column-header
// bar, decimals of number columns and the stock-day seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/gz_seams.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_layout.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_sbut.h"

namespace {

// The program's application object hands posted calls on like this.
struct PostingApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

class WindowsTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_casestore";
    static char* argv[] = {name, nullptr};
    app = new PostingApplication(1, argv);
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  static inline Application* app = nullptr;
};

TEST_F(WindowsTest, PositionOverMainWindowOrAtParentCorner) {
  ModelessDialog main(nullptr);
  main.SetPosSizePixel(Point{100, 80}, Size{400, 300});
  ui_SetAppWindow(&main);
  ModelessDialog dialog(&main);
  dialog.SetSizePixel(Size{200, 100});
  Kxg_PositioniereFenster(&dialog);
  EXPECT_EQ(dialog.GetPosPixel(), (Point{200, 180}));  // centred over the main window
  ModelessDialog other(nullptr);
  other.SetPosSizePixel(Point{0, 0}, Size{1000, 800});
  Kxg_PositioniereFenster(&dialog, nullptr, &other);
  EXPECT_EQ(dialog.GetPosPixel(), (Point{400, 350}));  // centred over the extra window

  // Over another dialog: bottom-right corners meet.
  dialog.SetPosPixel(Point{200, 180});
  ModelessDialog sub(&dialog);
  sub.SetSizePixel(Size{50, 40});
  Kxg_PositioniereFenster(&sub, &other);  // the second argument is not used
  EXPECT_EQ(sub.GetPosPixel(), (Point{350, 240}));
  sub.SetSizePixel(Size{500, 250});
  Kxg_PositioniereFenster(&sub);
  EXPECT_EQ(sub.GetPosPixel(), (Point{0, 30}));  // x would be -100

  ui_SetAppWindow(nullptr);  // the main window not registered: its dialogs go to its corner too
  Kxg_PositioniereFenster(&dialog);
  EXPECT_EQ(dialog.GetPosPixel(), (Point{300, 280}));
  Kxg_PositioniereFenster(&main);  // no parent: left where it is
  EXPECT_EQ(main.GetPosPixel(), (Point{100, 80}));
}

TEST_F(WindowsTest, ComboSchliessenClosesTheFirstOpenList) {
  ModelessDialog dialog(nullptr);
  dialog.SetSizePixel(Size{500, 300});
  utc_ControlList list;
  auto add = [&](Window* control, std::uint16_t id, std::int32_t kind, Point pos) {
    control->SetPosSizePixel(pos, Size{150, 24});
    list.Insert(new utc_CtrlHook(control, id, kind));
  };
  auto* first = new utc_ComboBox(&dialog, 0);
  auto* second = new utc_ComboBox(&dialog, 0);
  add(first, 10, KIND_COMBOBOX, Point{10, 10});
  add(second, 11, KIND_COMBOBOX, Point{250, 10});
  add(new Edit(&dialog), 12, KIND_UTCEDIT, Point{10, 250});
  first->Init(&list, Link());
  second->Init(&list, Link());
  for (const char* text : {"Benzin", "Diesel"}) first->InsertEntry(text);
  for (const char* text : {"ja", "nein"}) second->InsertEntry(text);
  dialog.Show();
  list.Complete(0, nullptr, 1, &dialog);
  app->Reschedule();

  Kxg_ComboSchliessen(&list, 10, 11, 0);  // nothing open: nothing happens
  EXPECT_TRUE(second->GetText().IsEmpty());
  second->ArrangeList(0);
  app->Reschedule();
  ASSERT_TRUE(second->IsListOpen());
  second->GetList()->SelectEntryPos(1);
  // Unknown ids and controls that are no combo boxes are passed over.
  Kxg_ComboSchliessen(&list, 99, 12, 10, 11, 0);
  EXPECT_FALSE(second->IsListOpen());
  EXPECT_EQ(second->GetText().Std(), "nein");
  EXPECT_TRUE(first->GetText().IsEmpty());
  app->Reschedule();
}

TEST_F(WindowsTest, HeaderColumnsRoundTrip) {
  ModelessDialog dialog(nullptr);
  Ut_AzSpaltenDef defs[] = {
      {41, 4400, 80, 12, 1, 1, 3},
      {42, 4400, 74, 30, 0, 0, 1},
      {43, 4400, 102, 8, 1, 1, 2},
      {0, 0, 0, 0, 0, 0, 0},
  };
  utc_SortButtonBar bar(&dialog, nullptr);
  kxg_InitLbSpalten(&bar, defs);
  struct Col {
    std::uint16_t id;
    std::string caption;
    std::uint16_t width;
    bool up, shown;
  };
  auto columns = [](utc_SortButtonBar& b) {
    std::vector<Col> out;
    for (t_SortBarColumn* c = b.FirstColumn(); c; c = b.NextColumn())
      out.push_back({c->id, c->caption.Std(), c->width, c->up, c->shown});
    return out;
  };
  const std::vector<Col> got = columns(bar);
  ASSERT_EQ(got.size(), 3u);
  const std::uint16_t order[] = {42, 43, 41};  // by position
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(got[i].id, order[i]) << i;
  EXPECT_EQ(got[0].caption, res_String(4400, 74));
  EXPECT_EQ(got[0].width, 30);
  EXPECT_FALSE(got[0].up);
  EXPECT_FALSE(got[0].shown);
  EXPECT_EQ(got[2].caption, res_String(4400, 80));
  EXPECT_TRUE(got[2].up);
  EXPECT_TRUE(got[2].shown);

  // The user widens 41, hides 43 and turns its direction; a column the
  // table does not know now stands first.
  bar.FindColumn(41)->width = 20;
  bar.FindColumn(43)->shown = false;
  bar.FindColumn(43)->up = false;
  auto* extra = ut_New(new t_SortBarColumn, __FILE__, __LINE__);
  extra->id = 99;
  bar.AddColumn(extra, 0);
  Ut_AzSpaltenDef back[] = {
      {41, 4400, 80, 0, 0, 0, 0},
      {43, 4400, 102, 0, 0, 0, 0},
      {44, 4400, 81, 7, 1, 0, 9},  // no column in the bar: unchanged
      {42, 4400, 74, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
  };
  kxg_LeseLbSpalten(&bar, back);
  struct Want {
    std::int16_t id;
    std::uint16_t width;
    std::uint8_t marker, visible;
    std::uint16_t position;
  } want[] = {{41, 20, 1, 1, 4}, {43, 8, 0, 0, 3}, {44, 7, 1, 0, 9}, {42, 30, 0, 0, 2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].nId, want[i].id);
    EXPECT_EQ(back[i].nBreite, want[i].width) << want[i].id;
    EXPECT_EQ(back[i].cMarker, want[i].marker) << want[i].id;
    EXPECT_EQ(back[i].cSichtbar, want[i].visible) << want[i].id;
    EXPECT_EQ(back[i].nPosition, want[i].position) << want[i].id;
  }

  // What was read back builds the same bar again (without the stranger).
  utc_SortButtonBar again(&dialog, nullptr);
  kxg_InitLbSpalten(&again, back);
  std::vector<Col> rebuilt = columns(again);
  std::vector<Col> before = columns(bar);
  before.erase(before.begin());  // the column 99
  ASSERT_EQ(rebuilt.size(), 4u);  // 44 joins at its position 9
  EXPECT_EQ(rebuilt.back().id, 44);
  rebuilt.pop_back();
  ASSERT_EQ(rebuilt.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(rebuilt[i].id, before[i].id) << i;
    EXPECT_EQ(rebuilt[i].width, before[i].width) << i;
    EXPECT_EQ(rebuilt[i].up, before[i].up) << i;
    EXPECT_EQ(rebuilt[i].shown, before[i].shown) << i;
  }
}

TEST(KxgColumns, CurrencyDecimalsInNumberColumns) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  Ut_NkSpalte table[] = {{"Preis", KXG_NK_WAEHRUNG}, {"Menge", 0}, {"Rabatt", 3}, {"Netto", KXG_NK_WAEHRUNG},
                         {"", KXG_NK_WAEHRUNG},      {"hinter dem Ende", KXG_NK_WAEHRUNG}};
  Kxg_SpaltenNachkommastellenAkt(table);
  const auto currency = static_cast<std::uint8_t>(Kxg_GetNachkommastellenAkt());
  const std::uint8_t want[] = {currency, 0, 3, currency, KXG_NK_WAEHRUNG, KXG_NK_WAEHRUNG};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(table[i].cNachkommastellen, want[i]) << i;
  Ut_NkSpalte euro[] = {{"Preis", KXG_NK_WAEHRUNG}, {nullptr, 0}};
  Kxg_SpaltenNachkommastellen(euro, 1);
  EXPECT_EQ(euro[0].cNachkommastellen, Kxg_GetNachkommastellen(1));
}

// The salesman commission's object: the case tree comes first.
struct Provision {
  const t_NdKVRRKAKT* tree;
  int other;
};

TEST(KxgStandtage, FailsUntilWiredThenAsksTheValuation) {
  gz_Wire(gz_Calls{});
  Provision p{reinterpret_cast<const t_NdKVRRKAKT*>(&p), 0};
  std::int32_t days = -7;
  EXPECT_EQ(Kxg_GetIstStandtage(&p, &days), RC_NOTWIRED);
  EXPECT_EQ(days, -7);
  EXPECT_NE(ut_GetLastErrorText().find("ErmittleIstStandtage"), std::string::npos);

  static const t_NdKVRRKAKT* asked = nullptr;
  gz_Calls calls{};
  calls.istStandtage = [](const t_NdKVRRKAKT* tree) -> std::int32_t {
    asked = tree;
    return 42;
  };
  gz_Wire(calls);
  EXPECT_EQ(Kxg_GetIstStandtage(&p, &days), RC_OK);
  EXPECT_EQ(days, 42);
  EXPECT_EQ(asked, p.tree);
  const std::int16_t quiet = ut_QuietFlag;
  ut_QuietFlag = 1;
  EXPECT_EQ(Kxg_GetIstStandtage(nullptr, &days), RC_PARAM);
  ut_QuietFlag = quiet;
  gz_Wire(gz_Calls{});
}

}  // namespace
