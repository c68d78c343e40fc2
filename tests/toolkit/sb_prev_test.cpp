#include "toolkit/sb_prev.h"

#include <vector>

#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_scrollbar.h"
#include "platform/ui/ui_timer.h"
#include "platform/ui/ui_window.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/sb_prn.h"

namespace {

// The caller's drawing: records the pages asked for, draws "Seite n", and
// answers the value given.
struct PageSource {
  std::vector<std::uint16_t> pages;
  std::int32_t answer = 0;
  std::int32_t Draw(PrintPreviewWindow* window) {
    pages.push_back(window->GetCurPage());
    Printer* printer = window->GetPrinter();
    printer->SetFont(Font{}, Size{40, 40});
    String text("Seite ");
    text.AppendNumber(window->GetCurPage());
    printer->DrawText(Point{100, 100}, text);
    return answer;
  }
};

struct Closer {
  utc_PreviewDialog* dlg = nullptr;
  std::int32_t Close(Timer*) {
    if (dlg != nullptr) dlg->EndDialog(99);
    return 0;
  }
};

class SbPrev : public TkGui {
 public:
  std::vector<std::uint8_t> Setup() const { return Printer(String(UI_PDF_PRINTER)).GetJobSetup(); }
  Window parent{nullptr};
  PageSource source;
  Link pageLink = tl_MakeLink<&PageSource::Draw>(&source);
};

TEST_F(SbPrev, ZoomInStepsFromWholePageUpTo16) {
  const std::vector<std::uint8_t> setup = Setup();
  utc_PreviewDialog dlg(&parent, &setup, Link(), nullptr, &pageLink, nullptr, false);
  EXPECT_EQ(dlg.GetZoom(), Fraction(0, 1));
  struct Step {
    int count;  // zoom-ins from whole page
    Fraction zoom;
    bool inEnabled;
  };
  const Step steps[] = {{1, Fraction(128, 243), true}, {5, Fraction(8, 3), true}, {9, Fraction(27, 2), true},
                        {10, Fraction(16, 1), false}, {11, Fraction(16, 1), false}};
  for (const Step& s : steps) {
    dlg.RunCommand(PREV_WHOLE);
    for (int i = 0; i < s.count; ++i) dlg.RunCommand(PREV_ZOOMIN);
    EXPECT_EQ(dlg.GetZoom(), s.zoom) << s.count;
    EXPECT_EQ(dlg.GetToolBox()->IsItemEnabled(PREV_ZOOMIN), s.inEnabled) << s.count;
    EXPECT_TRUE(dlg.GetToolBox()->IsItemEnabled(PREV_ZOOMOUT));
  }
}

TEST_F(SbPrev, ZoomOutStopsAtOneSixteenthAndZoomInEnablesItAgain) {
  const std::vector<std::uint8_t> setup = Setup();
  utc_PreviewDialog dlg(&parent, &setup, Link(), nullptr, &pageLink, nullptr, false);
  dlg.RunCommand(PREV_ZOOMOUT);
  EXPECT_EQ(dlg.GetZoom(), Fraction(128, 243));
  for (int i = 0; i < 5; ++i) dlg.RunCommand(PREV_ZOOMOUT);
  EXPECT_EQ(dlg.GetZoom(), Fraction(128, 243) * Fraction(32, 243));  // (2/3)^5
  EXPECT_TRUE(dlg.GetToolBox()->IsItemEnabled(PREV_ZOOMOUT));
  dlg.RunCommand(PREV_ZOOMOUT);
  EXPECT_EQ(dlg.GetZoom(), Fraction(1, 16));
  EXPECT_FALSE(dlg.GetToolBox()->IsItemEnabled(PREV_ZOOMOUT));
  dlg.RunCommand(PREV_ZOOMIN);
  EXPECT_TRUE(dlg.GetToolBox()->IsItemEnabled(PREV_ZOOMOUT));
  dlg.RunCommand(PREV_ACTUAL);
  EXPECT_EQ(dlg.GetZoom(), Fraction(1, 1));
  dlg.RunCommand(PREV_WHOLE);
  EXPECT_EQ(dlg.GetZoom(), Fraction(0, 1));
  EXPECT_FALSE(dlg.GetHScrollBar()->IsVisible());
  EXPECT_EQ(dlg.GetPageWindow()->GetPageOffset(), (Point{0, 0}));
}

TEST_F(SbPrev, PagesTwoPageViewAndTheCallersDrawing) {
  const std::vector<std::uint8_t> setup = Setup();
  utc_PreviewDialog dlg(&parent, &setup, Link(), nullptr, &pageLink, nullptr, false);
  dlg.RunCommand(PREV_PREVPAGE);
  EXPECT_EQ(dlg.GetCurPage(), 1);
  dlg.RunCommand(PREV_NEXTPAGE);
  EXPECT_EQ(dlg.GetCurPage(), 2);
  dlg.GetPageWindow()->RequestPage();
  EXPECT_EQ(source.pages.back(), 2);
  ASSERT_EQ(dlg.GetPageWindow()->GetDrawnTexts().size(), 1u);
  EXPECT_EQ(dlg.GetPageWindow()->GetDrawnTexts()[0], String("Seite 2"));

  dlg.RunCommand(PREV_TWOPAGES);
  ASSERT_NE(dlg.GetSecondPageWindow(), nullptr);
  EXPECT_EQ(dlg.GetSecondPageWindow()->GetCurPage(), 3);
  dlg.RunCommand(PREV_NEXTPAGE);
  EXPECT_EQ(dlg.GetPageWindow()->GetCurPage(), 3);
  EXPECT_EQ(dlg.GetSecondPageWindow()->GetCurPage(), 4);
  dlg.RunCommand(PREV_ZOOMIN);  // ends the two-page view
  EXPECT_EQ(dlg.GetSecondPageWindow(), nullptr);
}

TEST_F(SbPrev, ToolBoxWithoutCommandLinkHasNoCommandItems) {
  const std::vector<std::uint8_t> setup = Setup();
  utc_PreviewDialog without(&parent, &setup, Link(), nullptr, &pageLink, nullptr, true);
  for (const std::uint16_t id : {PREV_COMMAND1, PREV_COMMAND2, PREV_COMMAND3, PREV_COMMAND4})
    EXPECT_FALSE(without.GetToolBox()->HasItem(id)) << id;
  EXPECT_EQ(without.GetToolBox()->GetLineCount(), 8);

  std::vector<std::intptr_t> commands;
  struct Commands {
    std::vector<std::intptr_t>* seen;
    std::int32_t Run(void* n) {
      seen->push_back(reinterpret_cast<std::intptr_t>(n));
      return 0;
    }
  } cmd{&commands};
  Link commandLink = tl_MakeLink<&Commands::Run>(&cmd);
  utc_PreviewDialog with(&parent, &setup, Link(), nullptr, &pageLink, &commandLink, false);
  EXPECT_TRUE(with.GetToolBox()->HasItem(PREV_COMMAND3));
  EXPECT_FALSE(with.GetToolBox()->HasItem(PREV_COMMAND4));
  EXPECT_EQ(with.GetToolBox()->GetLineCount(), 11);
  with.RunCommand(PREV_NEXTPAGE);
  with.RunCommand(PREV_COMMAND1);
  with.RunCommand(PREV_COMMAND3);
  EXPECT_EQ(commands, (std::vector<std::intptr_t>{1, 3}));
  EXPECT_EQ(with.GetCurPage(), 1);  // command 1 shows the first page again
}

TEST_F(SbPrev, APageLinkAnswerOtherThan0EndsThePreviewThroughTheHandler) {
  source.answer = 3;
  utc_PrintHandler handler(&parent, 0, 0);
  ASSERT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
  Closer closer;  // ends a preview that was never drawn, so that the test cannot hang
  Timer timer;
  timer.SetTimeout(5000);
  timer.SetTimeoutHdl(tl_MakeLink<&Closer::Close>(&closer));
  timer.Start();
  EXPECT_TRUE(handler.ShowPreview(&pageLink, nullptr, Link(), nullptr, false));
  ASSERT_FALSE(source.pages.empty());
  EXPECT_EQ(source.pages[0], 1);
  EXPECT_EQ(PrintJobState, PRINTJOB_RUNNING);

  utc_PrintHandler none(&parent, 0, 0);
  if (!none.GetPrinter()->IsValid()) {
    EXPECT_FALSE(none.ShowPreview(&pageLink, nullptr, Link(), nullptr, false));
  }
}

}  // namespace
