// The main window's case and settings actions run through its dispatcher on
// the offscreen display: the batch valuation of the selected or all listed
// cases with its questions, its log and its stop, the valuation of a handed
// tree, the working mode, the trace switch and the reset of stored
// settings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_trace.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_modes.h"
#include "demo/demo_cases.h"
#include "mainwindow/c_kx_azl_druck.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_brutto.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_timer.h"
#include "store/sb_parm.h"
#include "tables/kvrrkakt.h"
#include "tests/mainwindow/mw_gui.h"
#include "tests/platform/ui/pdf_check.h"
#include "toolkit/listdlg.h"
#include "toolkit/sb_help.h"
#include "platform/ui/ui_app.h"

namespace {

// What the stand-in of the case dialog's valuation was asked.
struct Valued {
  std::string az;
  bool withTree;
  std::int16_t neu;
  std::int32_t param2;
};
std::vector<Valued> g_valued;
std::size_t g_stopAfter = 0;  // asks for a stop after that many cases (0 never)
std::string g_failing;        // the case whose valuation fails

RC StandIn(Window*, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu, std::int32_t param2) {
  g_valued.push_back({az, tree != nullptr, neu, param2});
  if (az == g_failing) return RC_FAIL;
  if (g_stopAfter != 0 && g_valued.size() == g_stopAfter) KXHPT::Current()->RequestBatchStop();
  return RC_OK;
}

// Reads the batch log once it waits for the user, then closes it.
struct LogReader {
  explicit LogReader(KXHPT* window) : window(window) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&LogReader::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    cv2_ListDialog* log = window->BatchLog();
    if (log == nullptr || !log->IsInExecute()) {
      timer.Start();
      return 0;
    }
    for (std::uint16_t i = 0; i < log->GetListBox()->GetEntryCount(); ++i)
      lines.push_back(log->GetListBox()->GetEntry(i).Std());
    log->EndDialog(0);
    return 0;
  }
  KXHPT* window;
  Timer timer;
  std::vector<std::string> lines;
};

class MainActions : public kxt_MwGuiTest {
 protected:
  void SetUp() override {
    kxt_MwGuiTest::SetUp();
    cv2_nCurrentUser = 2;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, 6), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    window_ = std::make_unique<KXHPT>(nullptr);
    (void)KXHPT::Dispatcher(window_.get(), KXHPT_ACT_LOAD, 4, nullptr, 0, nullptr);
    ASSERT_EQ(window_->Rows().size(), 6u);
    g_valued.clear();
    g_stopAfter = 0;
    kxhpt_WireBatchBewertung(&StandIn);
  }
  void TearDown() override {
    kxhpt_WireBatchBewertung(nullptr);
    window_.reset();
    kxt_MwGuiTest::TearDown();
  }
  RC Run(std::uint16_t id, std::int16_t mode = 2, void* param1 = nullptr, std::int32_t param2 = 0) {
    return KXHPT::Dispatcher(window_.get(), id, mode, param1, param2, nullptr);
  }
  // The listed cases in list order with their status.
  std::vector<std::string> Listed(bool sold) const {
    std::vector<std::string> cases;
    for (const Ut_AzlZeile& row : window_->Rows())
      if ((row.cStatus == 3) == sold) cases.emplace_back(row.szAz);
    return cases;
  }
  void Select(std::initializer_list<std::uint16_t> positions) {
    window_->CaseList().SetNoSelection();
    for (std::uint16_t pos : positions) window_->CaseList().SelectEntryPos(pos);
  }
  std::unique_ptr<KXHPT> window_;
};

TEST_F(MainActions, BatchValuationAsksValuesLogsAndStops) {
  // Without a selection, the valuation of the selected cases asks nothing
  // and values nothing.
  window_->CaseList().SetNoSelection();
  EXPECT_EQ(Run(61), RC_OK);
  EXPECT_TRUE(ui_BoxLog().empty());
  // The valuation of all cases asks even so; "no" values nothing.
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_EQ(Run(126), RC_OK);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, R(4440, 63));
  EXPECT_TRUE(g_valued.empty());

  // "Yes": every listed case that is not sold is valued, in list order;
  // sold ones are logged and skipped; a failing case is logged with its
  // result and the walk goes on.
  ui_ScriptBoxAnswer(BOXRET_YES);
  g_failing = Listed(false).at(0);
  {
    LogReader reader(window_.get());
    (void)Run(126);
    g_failing.clear();
    const std::vector<std::string> open = Listed(false);
    ASSERT_EQ(g_valued.size(), open.size());
    for (std::size_t i = 0; i < open.size(); ++i) {
      EXPECT_EQ(g_valued[i].az, open[i]);
      EXPECT_FALSE(g_valued[i].withTree);
      EXPECT_EQ(g_valued[i].neu, 0);
    }
    std::string text;
    for (const std::string& line : reader.lines) text += line + "\n";
    for (const std::string& sold : Listed(true)) EXPECT_NE(text.find(sold + " ist verkauft"), std::string::npos) << text;
    EXPECT_NE(text.find(R(4440, 141) + " " + std::to_string(RC_FAIL) + "."), std::string::npos) << text;
    EXPECT_EQ(reader.lines.back(), R(4440, 142));
  }

  // The new valuation of the selected cases stops before the next case once
  // a stop was asked for.
  const std::vector<std::string> open = Listed(false);
  ASSERT_GE(open.size(), 2u);
  window_->CaseList().SetNoSelection();
  for (std::size_t i = 0; i < window_->Rows().size(); ++i)
    if (window_->Rows()[i].cStatus != 3) window_->CaseList().SelectEntryPos(static_cast<std::uint16_t>(i));
  g_valued.clear();
  g_stopAfter = 1;
  ui_ScriptBoxAnswer(BOXRET_YES);
  {
    LogReader reader(window_.get());
    EXPECT_EQ(Run(61), RC_OK);
    ASSERT_EQ(g_valued.size(), 1u);
    EXPECT_EQ(g_valued[0].neu, 1);
    ASSERT_GE(reader.lines.size(), 4u);
    EXPECT_EQ(reader.lines[reader.lines.size() - 3], R(4441, 158));
    EXPECT_EQ(reader.lines.back(), R(4440, 143));
  }
  EXPECT_EQ(window_->BatchLog(), nullptr);

  // A tree handed in by a remote caller is valued as it is; without one
  // nothing happens.
  t_KVRRKAKT head{};
  std::strcpy(head.KAKT_AZ, "R0000001    ");
  t_NdKVRRKAKT tree{};
  tree.pData = &head;
  g_valued.clear();
  EXPECT_EQ(Run(309, 5, &tree, 7), RC_OK);
  EXPECT_EQ(Run(295, 5, nullptr, 0), RC_OK);
  ASSERT_EQ(g_valued.size(), 1u);
  EXPECT_EQ(g_valued[0].az, "R0000001");
  EXPECT_TRUE(g_valued[0].withTree);
  EXPECT_EQ(g_valued[0].neu, 1);
  EXPECT_EQ(g_valued[0].param2, 7);
}

TEST_F(MainActions, WorkingModeTraceSwitchAndStoredSettings) {
  struct Case {
    std::uint16_t id;
    std::int16_t mode;
    std::int16_t expected;
  } modes[] = {{115, 1, 3}, {115, 0, 2}, {145, 0, 1}, {145, 1, 2}};
  for (const Case& c : modes) {
    EXPECT_EQ(Run(c.id, c.mode), RC_OK);
    EXPECT_EQ(Kxg_GetModus(), c.expected) << c.id << "/" << c.mode;
    EXPECT_EQ(window_->Optionen().nArbeitsModus, c.expected);
  }
  Kxg_SetModus(1);

  const std::int16_t savedTrace = ut_TraceWord;
  for (std::int16_t start : {0, 1, 9}) {
    ut_TraceWord = start;
    (void)Run(128);
    EXPECT_EQ(ut_TraceWord, start == 0 ? 1 : 0) << start;
  }
  ut_TraceWord = savedTrace;

  // The reset asks first; "no" keeps the stored folders, "yes" deletes the
  // current user's and leaves the other settings.
  {
    utc_ApplParameter par(db_, 2, ProgInfo.szAnwKurz, 0);
    ASSERT_TRUE(par.Write(String("/daten/export"), "EXPORT", "PFAD"));
    ASSERT_TRUE(par.Write(String("1;2"), "SDFKM1", "SortbuttonsPos"));
  }
  auto stored = [&](const char* group, const char* key) {
    utc_ApplParameter par(db_, 2, ProgInfo.szAnwKurz, 0);
    String value;
    return par.Read(&value, group, key);
  };
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_EQ(Run(305), RC_OK);
  EXPECT_TRUE(stored("EXPORT", "PFAD"));
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(Run(305), RC_OK);
  EXPECT_FALSE(stored("EXPORT", "PFAD"));
  EXPECT_TRUE(stored("SDFKM1", "SortbuttonsPos"));
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(Run(308), RC_OK);
  EXPECT_FALSE(stored("SDFKM1", "SortbuttonsPos"));
}

TEST_F(MainActions, TheListPrintShowsTheVisibleColumnsAndEveryCase) {
  const auto spalten = window_->Spalten().SichtbareSpalten();
  ASSERT_GE(spalten.size(), 3u);
  const std::string pdf = (dir_ / "liste.pdf").string();
  {
    c_KX_Azl_Druck print(window_.get(), "Vorgangsliste", spalten, window_->Rows());
    ASSERT_EQ(print.AlsPdf(pdf), RC_OK);
  }
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_NE(text.find("Vorgangsliste"), std::string::npos) << text;
  for (const auto& s : spalten) {
    // The title up to its first letter beyond ASCII (the PDF holds UTF-8).
    std::string title = R(s.def->nHeaderList, s.def->nHeaderItem);
    for (std::size_t i = 0; i < title.size(); ++i)
      if ((title[i] & 0x80) != 0) title.resize(i);
    if (title.find_first_not_of(' ') != std::string::npos) EXPECT_NE(text.find(title), std::string::npos) << title;
  }
  for (const Ut_AzlZeile& row : window_->Rows()) EXPECT_NE(text.find(row.szAz), std::string::npos) << row.szAz;
  EXPECT_NE(text.find("Anzahl Vorg\xC3\xA4nge: 6"), std::string::npos) << text;

  // An empty list prints its closing line with 0; more than 30 columns
  // print the first 30.
  const std::vector<Ut_AzlZeile> none;
  {
    c_KX_Azl_Druck print(window_.get(), "Leer", spalten, none);
    ASSERT_EQ(print.AlsPdf(pdf), RC_OK);
  }
  EXPECT_NE(pdf_check::PdfText(pdf).find("Anzahl Vorg\xC3\xA4nge: 0"), std::string::npos);
  std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte> many(31, spalten[0]);
  c_KX_Azl_Druck wide(window_.get(), "Breit", many, none);
  EXPECT_NE(wide.Projekt().find("{Spalte30}"), std::string::npos);
  EXPECT_EQ(wide.Projekt().find("{Spalte31}"), std::string::npos);
}

std::vector<std::string> g_opened;
RC OpenStandIn(Window*, std::int32_t mode, const std::string& az) {
  g_opened.push_back(std::to_string(mode) + " " + az);
  return RC_OK;
}

TEST_F(MainActions, TakingOverACaseChecksSelectionLockAndLiftsTheRestriction) {
  kxhpt_WireCaseDialog(&OpenStandIn);
  g_opened.clear();
  // Two selected cases: one is needed.
  Select({0, 1});
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(Run(66), RC_OK);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, R(4441, 30));
  // A case another user holds is not taken over; its holder is shown.
  const std::string locked = window_->Rows()[1].szAz;
  ASSERT_EQ(sql_AZLock(db_, 3, 99, locked.c_str()), RC_OK);
  Select({1});
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(Run(66), RC_FAIL);
  EXPECT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_TRUE(g_opened.empty());
  // A free case opens as a copy in the case dialog, and the list shows
  // every case again.
  window_->Optionen().bFilter = 1;
  window_->Optionen().bEinschraenkung = 1;
  window_->Einschraenkung() = {"X"};
  const std::string free = window_->Rows()[0].szAz;
  Select({0});
  EXPECT_EQ(Run(66), RC_OK);
  EXPECT_EQ(g_opened, (std::vector<std::string>{"2 " + free}));
  EXPECT_EQ(window_->Optionen().bFilter, 0);
  EXPECT_EQ(window_->Optionen().bEinschraenkung, 0);
  EXPECT_TRUE(window_->Einschraenkung().empty());
  kxhpt_WireCaseDialog(nullptr);
}

// HTML help that notes where it was asked to look instead of opening a page.
struct NotedHelp : c_HTMLHelp {
  NotedHelp() : c_HTMLHelp(String("/hilfe/")) {}
  bool Start(std::uint32_t id) override {
    asked.push_back(GetHelpPath().Std() + "#" + std::to_string(id));
    return true;
  }
  std::vector<std::string> asked;
};

TEST_F(MainActions, HelpTopicsOpenInTheirOwnHelpFile) {
  NotedHelp help;
  Help* before = ui_GetApplication()->GetHelp();
  ui_GetApplication()->SetHelp(&help);
  window_->SetHelpId(0);
  for (std::uint16_t id : {70, 69, 68, 192, 285, 190}) EXPECT_EQ(Run(id), RC_OK) << id;
  ui_GetApplication()->SetHelp(before);
  EXPECT_EQ(help.asked, (std::vector<std::string>{"/hilfe/#4294967295", "/hilfe/#4294967294", "/hilfe/#3",
                                                  "/hilfe/zustand/#4294967295", "/hilfe/kxae/#1",
                                                  "/hilfe/bewertung/#4294967295"}));
  EXPECT_EQ(help.GetHelpPath().Std(), "/hilfe/");
}

TEST_F(MainActions, MenuChecksFollowTheToggles) {
  Menu* bar = window_->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Run(KXHPT_ACT_FILTER, 1), RC_OK);
  Menu* list = bar->GetPopupMenu(117);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsItemChecked(KXHPT_ACT_FILTER));
  EXPECT_EQ(Run(KXHPT_ACT_FILTER, 0), RC_OK);
  EXPECT_FALSE(list->IsItemChecked(KXHPT_ACT_FILTER));
  // Server mode takes the popups of the bar out of use.
  window_->Optionen().bServer = 1;
  window_->UpdateButtons(1);
  EXPECT_FALSE(bar->IsItemEnabled(20));
  EXPECT_FALSE(bar->IsItemEnabled(117));
  window_->Optionen().bServer = 0;
  window_->UpdateButtons(1);
  EXPECT_TRUE(bar->IsItemEnabled(20));
}

}  // namespace
