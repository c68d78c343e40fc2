// The logon dialog and its loop, and the dialog of the other logged-on users,
// driven offscreen over a fresh customer database.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkbbz.h"
#include "tests/kxt_app.h"
#include "tests/users/users_testutil.h"
#include "toolkit/utc_comb.h"
#include "users/bv_password.h"
#include "users/cv2_user.h"
#include "users/in_logondlg.h"
#include "users/in_userlistdlg.h"

namespace {

class LogonDlg : public UsersDbTest {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  void SetUp() override {
    UsersDbTest::SetUp();
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    cv2_cKDBType = 0;
    std::strcpy(ProgInfo.szAnwKurz, "UQ  ");
    std::strcpy(cv2_szCdbLanguage, "D  ");
  }
  void TearDown() override {
    ui_ClearBoxScript();
    std::strcpy(ProgInfo.szAnwKurz, "UQ  ");
    cv2_cKDBType = 0;
    UsersDbTest::TearDown();
  }
  void SetFavourite(const char* name) {
    ASSERT_TRUE(IN_WritePrivateProfileString("TBCV2", "FAVOURITE", name, cv2_sIniFile.GetStr()));
  }
  std::string Favourite() {
    std::string value;
    (void)IN_GetPrivateProfileString("TBCV2", "FAVOURITE", value, cv2_sIniFile.GetStr());
    return value;
  }
  // Types into the field as a user would (the focus moves there first).
  static void TypeInto(Window* field, const char* text) {
    ui_DriveFocus(field);
    ui_DriveText(String(text), field);
  }
};

// Runs one step per showing of the logon dialog: every few milliseconds it
// looks for the dialog that holds the focus and, once per showing, hands it
// to the next step.
struct Driver {
  std::vector<std::function<void(cv2_LogonDialog&)>> steps;
  std::size_t next = 0;
  cv2_LogonDialog* last = nullptr;
  int showing = 0;
  AutoTimer timer;
  explicit Driver(std::vector<std::function<void(cv2_LogonDialog&)>> s) : steps(std::move(s)) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&Driver::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    Window* focus = ui_GetApplication()->GetFocusWindow();
    cv2_LogonDialog* dialog = nullptr;
    for (Window* w = focus; w != nullptr && dialog == nullptr; w = w->GetParent())
      dialog = dynamic_cast<cv2_LogonDialog*>(w);
    if (dialog == nullptr || !dialog->IsInExecute() || next >= steps.size()) return 0;
    steps[next++](*dialog);
    return 0;
  }
};

void PressOk(cv2_LogonDialog& d) { ui_DriveClick(&d.OkButton()); }

// A good name and password: the user is logged on with its ticket, the
// globals are set, the name is remembered (upper-cased as typed); the
// password was hidden and kept exactly as typed, and the dialog's own result
// was OK.
TEST_F(LogonDlg, GoodPasswordLogsOn) {
  AddUserRow(5, "MAYER", "MY", bv_HashPassword("geHeim").c_str());
  AddUserRow(6, "ZWEI", "ZW", bv_HashPassword("ANDERS").c_str());
  SetFavourite("ZWEI");
  std::string typedPassword;
  Driver driver({[&](cv2_LogonDialog& d) {
    // The favourite is preselected and the focus is on the password.
    EXPECT_EQ(d.GetLoginName().Std(), "ZWEI");
    EXPECT_TRUE(d.PasswordEdit().HasFocus());
    d.NameBox().SetText(String());
    TypeInto(&d.NameBox(), "mayer");
    TypeInto(&d.PasswordEdit(), "geHeim");
    typedPassword = d.GetPassword().Std();
    PressOk(d);
  }});
  cv2_USER user;
  EXPECT_EQ(IN_LogonWithDialog(&user), RC_OK);
  EXPECT_EQ(driver.next, 1u);
  EXPECT_EQ(typedPassword, "geHeim");
  EXPECT_EQ(user.GetUserNo(), 5);
  EXPECT_EQ(user.GetTicket(), 5);
  EXPECT_EQ(ReadUser(5).KBKB_ZUG_SCHL, 5);
  EXPECT_EQ(ReadUser(5).KBKB_ANZ_LOGIN, 1);
  EXPECT_EQ(cv2_nCurrentUser, 5);
  EXPECT_EQ(cv2_lCurrentTicket, 5);
  EXPECT_EQ(cv2_sLogonUser.Std(), "MAYER");
  EXPECT_EQ(Favourite(), "MAYER");
  EXPECT_TRUE(ui_BoxLog().empty());
}

// A wrong password shows the logon's text and the dialog again; nothing of
// the user or its row changes; Cancel then ends the loop with 2.
TEST_F(LogonDlg, BadPasswordShowsTheResultTextAndChangesNothing) {
  AddUserRow(5, "MAYER", "MY", bv_HashPassword("GEHEIM").c_str());
  SetFavourite("MAYER");
  ui_ScriptBoxAnswer(BOXRET_OK);
  Driver driver({[](cv2_LogonDialog& d) {
                   TypeInto(&d.PasswordEdit(), "falsch");
                   PressOk(d);
                 },
                 [](cv2_LogonDialog& d) { ui_DriveClick(&d.CancelButton()); }});
  cv2_USER user;
  EXPECT_EQ(IN_LogonWithDialog(&user), RC_CANCEL);
  EXPECT_EQ(driver.next, 2u);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(22410, 23));
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Error);
  EXPECT_EQ(ui_ScriptedAnswersLeft(), 0u);
  const t_KVRRKBKB row = ReadUser(5);
  EXPECT_EQ(row.KBKB_ZUG_SCHL, -1);
  EXPECT_EQ(row.KBKB_ANZ_LOGIN, 0);
  EXPECT_EQ(user.GetUserNo(), -1);
  EXPECT_EQ(cv2_nCurrentUser, 0);
  EXPECT_EQ(cv2_sLogonUser.Std(), "");
}

// Cancel, the close of the window and the time-out end the loop with 2.
TEST_F(LogonDlg, CancelCloseAndTimeOutGiveUp) {
  AddUserRow(5, "MAYER", "MY", bv_HashPassword("GEHEIM").c_str());
  SetFavourite("MAYER");
  {
    Driver driver({[](cv2_LogonDialog& d) {
      TypeInto(&d.PasswordEdit(), "geheim");
      ui_DriveClick(&d.CancelButton());
    }});
    cv2_USER user;
    EXPECT_EQ(IN_LogonWithDialog(&user), RC_CANCEL);
  }
  {
    Driver driver({[](cv2_LogonDialog& d) { EXPECT_TRUE(d.Close()); }});
    cv2_USER user;
    EXPECT_EQ(IN_LogonWithDialog(&user), RC_CANCEL);
  }
  SetTbwin("LOGON_TIMEOUT", "1");
  {
    cv2_USER user;
    EXPECT_EQ(IN_LogonWithDialog(&user), RC_CANCEL);
  }
  EXPECT_EQ(ReadUser(5).KBKB_ZUG_SCHL, -1);
  EXPECT_EQ(cv2_nCurrentUser, 0);
}

TEST_F(LogonDlg, TimeOutSetting) {
  {
    cv2_LogonDialog d(nullptr);
    EXPECT_EQ(d.GetTimeout(), 30000u);
    EXPECT_TRUE(d.IsTimerRunning());
  }
  SetTbwin("LOGON_TIMEOUT", "0");
  cv2_LogonDialog d(nullptr);
  EXPECT_EQ(d.GetTimeout(), 0u);
  EXPECT_FALSE(d.IsTimerRunning());
}

// The three password fields hide what is typed.
TEST_F(LogonDlg, PasswordFieldsArePasswordEdits) {
  const ui_DialogRes* res = ui_FindDialogRes(22310);
  ASSERT_NE(res, nullptr);
  for (std::uint16_t id : {26, 28, 29}) {
    ASSERT_NE(res->Find(id), nullptr) << id;
    EXPECT_TRUE(res->Find(id)->style & RES_PASSWORD) << id;
  }
  EXPECT_FALSE(res->Find(27)->style & RES_PASSWORD);
}

// Only active, logged-off users are offered; neither built-in users nor
// "ADMIN"; with database kind 30 logged-on users too.
TEST_F(LogonDlg, OfferedUsers) {
  AddUserRow(5, "MAYER", "MY", "x");
  AddUserRow(6, "ALT", "AL", "x", "C");
  AddUserRow(7, "BUSY", "BU", "x", "A", 7);
  AddUserRow(8, "ADMIN", "AD", "x");
  AddUserRow(9, "ROOT", "RO", "x");
  AddUserRow(10, "BERG", "BE", "x");
  auto entries = [](const cv2_LogonDialog& d) {
    std::vector<std::string> names;
    for (std::uint16_t i = 0; i < d.NameBox().GetEntryCount(); ++i) names.push_back(d.NameBox().GetEntry(i).Std());
    return names;
  };
  {
    cv2_LogonDialog d(nullptr);
    EXPECT_EQ(entries(d), (std::vector<std::string>{"BERG", "MAYER"}));
    EXPECT_EQ(d.OfferedUsers().size(), 2u);
  }
  cv2_cKDBType = 30;
  cv2_LogonDialog d(nullptr);
  EXPECT_EQ(entries(d), (std::vector<std::string>{"BERG", "BUSY", "MAYER"}));
}

// Typing shows upper case at once; OK waits for a password; the new
// password and its repetition open one after the other; differing new
// passwords give the box 22410/29 and no end; the favourite is written on
// OK except for "ADMIN" and built-in names.
TEST_F(LogonDlg, EnablingRulesAndFavourite) {
  AddUserRow(5, "MAYER", "MY", "x");
  AddUserRow(6, "BERG", "BE", "x");
  SetFavourite("BERG");
  cv2_LogonDialog d(nullptr);
  d.Show();
  d.NameBox().SetText(String());
  d.ClearPasswords();
  EXPECT_FALSE(d.PasswordEdit().IsEnabled());
  EXPECT_FALSE(d.OkButton().IsEnabled());
  TypeInto(&d.NameBox(), "mayer");
  EXPECT_EQ(d.GetLoginName().Std(), "MAYER");
  EXPECT_TRUE(d.PasswordEdit().IsEnabled());
  EXPECT_FALSE(d.OkButton().IsEnabled());
  EXPECT_FALSE(d.NewPasswordEdit().IsEnabled());
  TypeInto(&d.PasswordEdit(), "a");
  EXPECT_TRUE(d.OkButton().IsEnabled());
  EXPECT_TRUE(d.NewPasswordEdit().IsEnabled());
  EXPECT_FALSE(d.RepeatEdit().IsEnabled());
  TypeInto(&d.NewPasswordEdit(), "neu");
  EXPECT_TRUE(d.RepeatEdit().IsEnabled());
  TypeInto(&d.RepeatEdit(), "nix");
  ui_ScriptBoxAnswer(BOXRET_OK);
  ui_DriveClick(&d.OkButton());
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(22410, 29));
  EXPECT_TRUE(d.IsVisible());
  EXPECT_EQ(Favourite(), "BERG");
  // Emptying the password empties and closes the new-password fields.
  d.PasswordEdit().SetText(String());
  ui_DriveFocus(&d.PasswordEdit());
  EXPECT_EQ(d.GetNewPassword().Std(), "");
  EXPECT_FALSE(d.RepeatEdit().IsEnabled());

  struct Case {
    const char* name;
    const char* favourite;
  };
  for (const Case& c : {Case{"ADMIN", "BERG"}, Case{"root", "BERG"}, Case{"mayer", "MAYER"}}) {
    SetFavourite("BERG");
    cv2_LogonDialog e(nullptr);
    e.Show();
    e.NameBox().SetText(String());
    TypeInto(&e.NameBox(), c.name);
    TypeInto(&e.PasswordEdit(), "pw");
    ui_DriveClick(&e.OkButton());
    EXPECT_EQ(Favourite(), c.favourite) << c.name;
  }
}

// The lock box: only for the installations that may lock; "UPDATE" ticks
// and fixes it; a user without right 11000 cannot tick it.
TEST_F(LogonDlg, LockBoxFollowsTheRight) {
  AddUserRow(5, "MAYER", "MY", "x");
  SetFavourite("MAYER");
  {
    cv2_LogonDialog d(nullptr);
    EXPECT_EQ(d.LockBox(), nullptr);
  }
  cv2_cKDBType = 31;
  std::strcpy(ProgInfo.szAnwKurz, "JW  ");
  cv2_LogonDialog d(nullptr);
  d.Show();
  ASSERT_NE(d.LockBox(), nullptr);
  d.NameBox().SetText(String());
  TypeInto(&d.NameBox(), "update");
  EXPECT_TRUE(d.LockBox()->IsChecked());
  EXPECT_FALSE(d.LockBox()->IsEnabled());
  d.NameBox().SetText(String());
  TypeInto(&d.NameBox(), "mayer");
  EXPECT_FALSE(d.LockBox()->IsChecked());
  EXPECT_FALSE(d.LockBox()->IsEnabled());
  t_KVRRKBBZ right;
  ASSERT_EQ(sql_KVRRKBBZ_Init(&right), RC_OK);
  right.KBBZ_BENU = 5;
  right.KBBZ_ZRECHT = SB_RIGHT_LOCK_LOGON;
  bv_SetText(right.KBBZ_KB_KUERZEL, "MY");
  ASSERT_EQ(sql_KVRRKBBZ_Insert(cv2_lDbIdDisk, &right), RC_OK);
  d.NameBox().SetText(String());
  TypeInto(&d.NameBox(), "mayer");
  EXPECT_TRUE(d.LockBox()->IsEnabled());
}

// Locking the logon while another user is logged on: the lock is written,
// the waiting dialog lists that user, and giving up there gives up the logon.
TEST_F(LogonDlg, LockWaitsForTheOtherUsers) {
  AddUserRow(5, "MAYER", "MY", bv_HashPassword("GEHEIM").c_str());
  AddUserRow(7, "OTTO", "OT", "x", "A", 7);
  t_KVRRKBBZ right;
  ASSERT_EQ(sql_KVRRKBBZ_Init(&right), RC_OK);
  right.KBBZ_BENU = 5;
  right.KBBZ_ZRECHT = SB_RIGHT_LOCK_LOGON;
  bv_SetText(right.KBBZ_KB_KUERZEL, "MY");
  ASSERT_EQ(sql_KVRRKBBZ_Insert(cv2_lDbIdDisk, &right), RC_OK);
  SetFavourite("MAYER");
  cv2_cKDBType = 31;
  std::strcpy(ProgInfo.szAnwKurz, "JW  ");
  std::string listed;
  struct Waiter {
    std::string* listed;
    std::int32_t Tick(Timer*) {
      for (Window* w = ui_GetApplication()->GetFocusWindow(); w != nullptr; w = w->GetParent()) {
        if (auto* waiting = dynamic_cast<cv2_LogginUserDialog*>(w); waiting && waiting->IsInExecute()) {
          *listed = waiting->ListText().GetText().Std();
          ui_DriveClick(&waiting->Button());
        }
      }
      return 0;
    }
  } waiter{&listed};
  AutoTimer timer;
  timer.SetTimeout(20);
  timer.SetTimeoutHdl(tl_MakeLink<&Waiter::Tick>(&waiter));
  timer.Start();
  Driver driver({[](cv2_LogonDialog& d) {
    TypeInto(&d.PasswordEdit(), "geheim");
    ASSERT_NE(d.LockBox(), nullptr);
    ASSERT_TRUE(d.LockBox()->IsEnabled());
    d.LockBox()->Check(true);
    PressOk(d);
  }});
  cv2_USER user;
  EXPECT_EQ(IN_LogonWithDialog(&user), RC_CANCEL);
  timer.Stop();
  EXPECT_NE(listed.find("OTTO (OT)"), std::string::npos) << listed;
  std::string lock;
  (void)IN_GetPrivateProfileString("TBCV2", "LOCK_LOGIN", lock, cv2_sTbwinIni.GetStr());
  EXPECT_EQ(lock, "1");
  EXPECT_EQ(ReadUser(5).KBKB_ZUG_SCHL, -1);
}

// Other logged-on users: one line each, with or without a full name; the
// user itself and logged-off users are left out.
TEST_F(LogonDlg, ListOtherLogons) {
  AddUserRow(3, "CHEF", "CH", "x", "A", 3);
  AddUserRow(5, "ANNA", "AB", "x", "A", 5);
  AddUserRow(6, "FREI", "FR", "x");
  AddUserRow(7, "OTTO", "OT", "x", "A", 7);
  Exec("UPDATE KVRRKBKB SET KBKB_BENN = 'Anna Berg' WHERE KBKB_BENU = 5");
  std::vector<std::string> lines{"alt"};
  ASSERT_EQ(BvlListOtherLogons(&lines, "CHEF"), RC_OK);
  EXPECT_EQ(lines, (std::vector<std::string>{"ANNA - Anna Berg (AB)", "OTTO (OT)"}));
  ASSERT_EQ(BvlListOtherLogons(&lines, "O'NEIL"), RC_OK);
  EXPECT_EQ(lines.size(), 3u);
  Exec("UPDATE KVRRKBKB SET KBKB_ZUG_SCHL = -1");
  ASSERT_EQ(BvlListOtherLogons(&lines, "CHEF"), RC_OK);
  EXPECT_TRUE(lines.empty());
}

// Eleven users: ten lines and "[...]"; once all have logged off the dialog
// says so and its button ends it with 0; while some remain it gives 2.
TEST_F(LogonDlg, WaitingDialogListsAndFinishes) {
  for (std::int16_t no = 10; no < 21; ++no) {
    const std::string name = "USER" + std::to_string(no);
    AddUserRow(no, name.c_str(), "U", "x", "A", no);
  }
  std::vector<std::string> lines;
  ASSERT_EQ(BvlListOtherLogons(&lines, "CHEF"), RC_OK);
  ASSERT_EQ(lines.size(), 11u);
  {
    cv2_LogginUserDialog d(nullptr, lines, "CHEF", false);
    EXPECT_EQ(d.GetLineCount(), 11);
    const std::string text = d.ListText().GetText().Std();
    EXPECT_NE(text.find("USER19 (U)\n[...]"), std::string::npos) << text;
    EXPECT_EQ(text.find("USER20"), std::string::npos);
    EXPECT_NE(d.Heading().GetText().Std().find(res_String(22410, 33)), std::string::npos);
    EXPECT_EQ(d.GetSizePixel().height, 11 * 13 + 40 + 160);
    EXPECT_TRUE(d.IsTimerRunning());
    d.Relist();  // still logged on
    EXPECT_TRUE(d.IsTimerRunning());
    EXPECT_FALSE(d.NobodyLeft());
    Timer press;
    press.SetTimeout(10);
    struct Presser {
      cv2_LogginUserDialog* d;
      std::int32_t Press(Timer*) {
        ui_DriveClick(&d->Button());
        return 0;
      }
    } presser{&d};
    press.SetTimeoutHdl(tl_MakeLink<&Presser::Press>(&presser));
    press.Start();
    EXPECT_EQ(d.Execute(), 2);
  }
  cv2_LogginUserDialog d(nullptr, lines, "CHEF", true);
  EXPECT_NE(d.Heading().GetText().Std().find(res_String(22410, 34)), std::string::npos);
  Exec("UPDATE KVRRKBKB SET KBKB_ZUG_SCHL = -1");
  // The timer lists again after two seconds and finds nobody.
  Timer press;
  press.SetTimeout(2500);
  struct Presser {
    cv2_LogginUserDialog* d;
    std::int32_t Press(Timer*) {
      EXPECT_TRUE(d->NobodyLeft());
      ui_DriveClick(&d->Button());
      return 0;
    }
  } presser{&d};
  press.SetTimeoutHdl(tl_MakeLink<&Presser::Press>(&presser));
  press.Start();
  EXPECT_EQ(d.Execute(), 0);
  EXPECT_EQ(d.Heading().GetText().Std(), res_String(22410, 31));
  EXPECT_EQ(d.Button().GetText().Std(), res_String(22410, 32));
  EXPECT_EQ(d.ListText().GetText().Std(), "");
  EXPECT_FALSE(d.IsTimerRunning());
}

}  // namespace
