#include "toolkit/listdlg.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_timer.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/listidlg.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListDlg : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    root = fs::temp_directory_path() / ("kx_listdlg_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ui_ClearBoxLog();
  }
  void TearDown() override {
    fs::remove_all(root);
    ui_ClearBoxScript();
    TkGui::TearDown();
  }
  fs::path root;
};

// Presses the dialog's OK button once its modal loop runs.
struct OkPresser {
  explicit OkPresser(cv2_ListDialog** dialog) : dialog(dialog) {
    timer.SetTimeout(50);
    timer.SetTimeoutHdl(tl_MakeLink<&OkPresser::Press>(this));
    timer.Start();
  }
  std::int32_t Press(Timer*) {
    if (*dialog && (*dialog)->IsInExecute()) {
      lines = (*dialog)->GetListBox()->GetEntryCount();
      static_cast<Button*>((*dialog)->GetControls().FindControl(10))->Click();
    } else {
      timer.Start();
    }
    return 0;
  }
  cv2_ListDialog** dialog;
  Timer timer;
  int lines = -1;
};

TEST_F(ListDlg, FilledByLinesAndClosedWithOk) {
  cv2_ListDialog* dialog = new cv2_ListDialog(nullptr, Link(), "Fahrzeuge", true, "Ausgabe", nullptr, false, false);
  EXPECT_EQ(dialog->GetText().Std(), "Liste Fahrzeuge");
  EXPECT_FALSE(dialog->GetControls().FindControl(18)->IsVisible());  // no e-mail
  EXPECT_EQ(static_cast<PushButton*>(dialog->GetControls().FindControl(15))->GetText().Std(), "Ausgabe");
  dialog->AddItem("erste");
  EXPECT_EQ(dialog->GetListBox()->GetSelectEntryPos(), 0);
  dialog->AddItem("zweite");
  EXPECT_EQ(dialog->GetListBox()->GetSelectEntryPos(), 1);
  OkPresser presser(&dialog);
  EXPECT_EQ(dialog->Execute(), 0);
  EXPECT_EQ(presser.lines, 2);
  delete dialog;
}

TEST_F(ListDlg, LoadFileSplitsLongLinesAndBlanksDotsAndFormFeeds) {
  const fs::path file = root / "liste.txt";
  std::ofstream(file) << ".Punkt\nSeite\f\n" << std::string(2000, 'x') << "\n";
  cv2_ListDialog dialog(nullptr, Link(), "L", false, nullptr, nullptr, false, true);
  EXPECT_EQ(dialog.LoadFile((root / "fehlt.txt").c_str()), 3);
  EXPECT_EQ(dialog.LoadFile(file.c_str()), 0);
  ListBox* list = dialog.GetListBox();
  ASSERT_EQ(list->GetEntryCount(), 4);
  EXPECT_EQ(list->GetEntry(0).Std(), " Punkt");
  EXPECT_EQ(list->GetEntry(1).Std(), "Seite ");
  EXPECT_EQ(list->GetEntry(2).Len(), 1023);
  EXPECT_EQ(list->GetEntry(3).Len(), 977);
}

TEST_F(ListDlg, SaveReplacesTheFile) {
  cv2_ListDialog dialog(nullptr, Link(), "L", false, nullptr, nullptr, false, false);
  dialog.AddItem("A");
  dialog.AddItem("B");
  const fs::path file = root / "gesichert.txt";
  EXPECT_EQ(dialog.GetListPart()->SaveToFile(file.string()), RC_OK);
  EXPECT_EQ(dialog.GetListPart()->SaveToFile(file.string()), RC_OK);
  EXPECT_EQ(ReadAll(file), "A\nB\n");
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(dialog.GetListPart()->SaveToFile((root / "no" / "such.txt").string()), RC_FILEOPEN);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(19403, 34));
}

std::string g_sent;
RC CopySender(const std::string& file) {
  g_sent = ReadAll(file);
  return RC_OK;
}

TEST_F(ListDlg, MailResponseFileKeepsEachValueOnItsLine) {
  cv2_ListDialog dialog(nullptr, Link(), "L", false, nullptr, nullptr, false, true);
  dialog.AddItem("A");
  dialog.AddItem("B");
  g_sent.clear();
  const cv2_MailSender old = cv2_SetMailSender(&CopySender);
  (void)dialog.EmailButtonHandler(nullptr);
  EXPECT_EQ(g_sent, "/BETREFF=\n/TEXT=A\\nB\\n\n");
  // A line with a line break cannot start a key line of its own.
  dialog.AddItem("C\n/BETREFF=x\r\nD");
  (void)dialog.EmailButtonHandler(nullptr);
  EXPECT_EQ(g_sent, "/BETREFF=\n/TEXT=A\\nB\\nC\\n/BETREFF=x\\nD\\n\n");
  cv2_SetMailSender(old);
  // Without a sender the hand-off fails loudly.
  ui_ScriptBoxAnswer(BOXRET_OK);
  (void)dialog.EmailButtonHandler(nullptr);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("nicht angebunden"), std::string::npos);
}

RC InfoReader(const char* anw, std::int16_t number, const std::string& file) {
  if (std::string(anw) != "UQ  " || number != 0) return RC_NOROW;
  std::ofstream(file) << "Zeile 1\nZeile 2\n";
  return RC_OK;
}

// Closes the modal list dialog that has the focus, noting its lines.
struct FocusedListCloser {
  FocusedListCloser() {
    timer.SetTimeout(50);
    timer.SetTimeoutHdl(tl_MakeLink<&FocusedListCloser::Poll>(this));
    timer.Start();
  }
  std::int32_t Poll(Timer*) {
    Window* focus = ui_GetApplication()->GetFocusWindow();
    auto* dialog = focus ? dynamic_cast<cv2_ListDialog*>(focus->GetParent()) : nullptr;
    if (dialog && dialog->IsInExecute()) {
      for (std::uint16_t i = 0; i < dialog->GetListBox()->GetEntryCount(); ++i)
        lines.push_back(dialog->GetListBox()->GetEntry(i).Std());
      title = dialog->GetText().Std();
      static_cast<Button*>(dialog->GetControls().FindControl(10))->Click();
    } else if (++polls < 100) {
      timer.Start();
    }
    return 0;
  }
  Timer timer;
  int polls = 0;
  std::vector<std::string> lines;
  std::string title;
};

TEST_F(ListDlg, AnwInfoFallsBackToNumberZero) {
  const IN_AnwInfoReader old = IN_SetAnwInfoReader(&InfoReader);
  IN_AnwInfoRequest request;
  request.title = "Info";
  request.anwKurz = "UQ  ";
  request.number = 1;
  {
    FocusedListCloser closer;
    EXPECT_EQ(IN_ViewAnwInfo(request), 0);
    EXPECT_EQ(closer.lines, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(closer.title, "Liste Info");
  }
  request.number = 2;  // no row for 2 and no fallback: box 16404/2
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(IN_ViewAnwInfo(request), 100);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(16404, 2));
  IN_SetAnwInfoReader(nullptr);
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(IN_ViewAnwInfo(request), RC_NOTWIRED);
  IN_SetAnwInfoReader(old);
}

}  // namespace
