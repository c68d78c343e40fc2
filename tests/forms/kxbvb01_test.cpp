#include "print/c_kxbvb01.h"

#include "platform/ui/ui_box.h"
#include "platform/ui/ui_listbox.h"
#include "print/kxbvb01_dlg.h"
#include "tests/forms/forms_testutil.h"
#include "tests/kxt_app.h"

namespace {

class FieldDescriptions : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Exec(db_, "INSERT INTO KVRRKTLV VALUES ('Marke', 'alt', 1)");
    Exec(db_, "INSERT INTO KVRRKTLV VALUES ('O''Neil', 'Zitat', 1)");
    Exec(db_, "INSERT INTO KVRRKTLV VALUES ('Andere', 'Typ 2', 2)");
    for (const char* query : {"AKTE", "LISTE"}) {
      Exec(db_, std::string("INSERT INTO KVRRKDAA VALUES ('") + query +
                    "', 'Marke', NULL, 'D  ', 'D  ', 'V', 'T', ' ', 'x')");
    }
    Exec(db_, "INSERT INTO KVRRKDAA VALUES ('AKTE', 'O''Neil', 'alt', 'D  ', 'D  ', 'V', 'T', ' ', 'x')");
    Exec(db_, "INSERT INTO KVRRKDAA VALUES ('AKTE', 'Modell', 'bleibt', 'D  ', 'D  ', 'V', 'T', ' ', 'x')");
  }
};

TEST_F(FieldDescriptions, ADescriptionReachesEveryQueryFieldOfItsName) {
  c_KXBVB01 editor;
  ASSERT_EQ(editor.Load_KVRRKTLV(), RC_OK);
  editor.SortBildvariablenListe(c_KXBVB01::COL_FELD, false);
  ASSERT_EQ(editor.Eintraege().size(), 2u) << "type 1 only";
  EXPECT_EQ(editor.Eintraege()[0].feld, "Marke");
  EXPECT_EQ(editor.Eintraege()[1].feld, "O'Neil");
  editor.SortBildvariablenListe(c_KXBVB01::COL_FELD, true);
  EXPECT_EQ(editor.Eintraege()[0].feld, "O'Neil");
  editor.BeschreibungAendern(0, "Name mit 'Zitat'");
  editor.BeschreibungAendern(1, "Hersteller");
  ASSERT_EQ(editor.Speichern(), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAA WHERE KDAA_BESCHR = 'Hersteller'"), 2);
  EXPECT_EQ(Text(db_, "SELECT KDAA_BESCHR FROM KVRRKDAA WHERE KDAA_AFELD = 'O''Neil'"), "Name mit 'Zitat'");
  EXPECT_EQ(Text(db_, "SELECT KDAA_BESCHR FROM KVRRKDAA WHERE KDAA_AFELD = 'Modell'"), "bleibt");
  EXPECT_EQ(Text(db_, "SELECT KTLV_BESCHR FROM KVRRKTLV WHERE KTLV_LFELD = 'Marke'"), "Hersteller");
}

TEST_F(FieldDescriptions, AFailedEntryLeavesEveryEntryAsItWas) {
  c_KXBVB01 editor;
  ASSERT_EQ(editor.Load_KVRRKTLV(), RC_OK);
  editor.SortBildvariablenListe(c_KXBVB01::COL_FELD, false);
  editor.BeschreibungAendern(0, "neu");
  editor.BeschreibungAendern(1, "auch neu");
  // The second entry's text row is gone meanwhile: its save fails, and the
  // first entry's change is not kept either.
  Exec(db_, "DELETE FROM KVRRKTLV WHERE KTLV_LFELD = 'O''Neil'");
  EXPECT_NE(editor.Speichern(), RC_OK);
  EXPECT_EQ(Text(db_, "SELECT KTLV_BESCHR FROM KVRRKTLV WHERE KTLV_LFELD = 'Marke'"), "alt");
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAA WHERE KDAA_BESCHR IS NULL"), 2);
}

TEST_F(FieldDescriptions, NoRowsNoEntries) {
  Exec(db_, "DELETE FROM KVRRKTLV");
  c_KXBVB01 editor;
  EXPECT_EQ(editor.Load_KVRRKTLV(), RC_NOROW);
}

// The windows offscreen: a description changed in the edit dialog shows in
// the list and is stored by the list's confirmation only.
class FieldDescriptionWindow : public FieldDescriptions {
 public:
  static void SetUpTestSuite() { kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de"); }
  static void TearDownTestSuite() { kxt_EndApp(); }
};

TEST_F(FieldDescriptionWindow, AnEditedDescriptionIsStoredOnConfirmationOnly) {
  {
    c_KXBVB01_Dlg d(nullptr);
    ASSERT_EQ(d.Liste().GetEntryCount(), 2u);
    EXPECT_EQ(d.Liste().GetEntry(0).Std(), std::string("Marke") + std::string(18, ' ') + "alt" + std::string(63, ' '));
    EXPECT_FALSE(d.Controls().FindControl(21)->IsEnabled()) << "nothing changed yet";
    d.Uebernehmen(0, "Hersteller");
    EXPECT_TRUE(d.Controls().FindControl(21)->IsEnabled());
    EXPECT_EQ(d.Liste().GetEntry(0).Std().substr(23, 10), "Hersteller");
  }
  EXPECT_EQ(Text(db_, "SELECT KTLV_BESCHR FROM KVRRKTLV WHERE KTLV_LFELD = 'Marke'"), "alt") << "closed unconfirmed";
  c_KXBVB01_Dlg d(nullptr);
  d.Uebernehmen(0, "Hersteller");
  (void)d.PbOKClickHdl(nullptr);
  EXPECT_EQ(Text(db_, "SELECT KTLV_BESCHR FROM KVRRKTLV WHERE KTLV_LFELD = 'Marke'"), "Hersteller");
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAA WHERE KDAA_BESCHR = 'Hersteller'"), 2);
}

TEST_F(FieldDescriptionWindow, TheEditDialogGivesTheTypedTextOnlyOnOk) {
  for (const bool ok : {true, false}) {
    t_BvbEintrag entry{"Marke", "alt", false};
    c_KXBVB02 dialog(nullptr, &entry);
    EXPECT_EQ(dialog.Controls().FindControl(41)->GetText().Std(), "alt");
    kxt_WhileOpen<c_KXBVB02> steps(&dialog, [ok](c_KXBVB02& d) {
      d.Controls().FindControl(41)->SetText(String("Hersteller"));
      (void)(ok ? d.PbOKClickHdl(nullptr) : d.PbCancelClickHdl(nullptr));
    });
    EXPECT_EQ(dialog.Execute(), ok ? 0 : 2);
    EXPECT_EQ(dialog.Beschreibung(), ok ? "Hersteller" : "alt");
  }
}

TEST_F(FieldDescriptionWindow, WithoutRowsTheListIsEmptyAndCannotBeEdited) {
  Exec(db_, "DELETE FROM KVRRKTLV");
  ui_ScriptBoxAnswer(BOXRET_OK);
  c_KXBVB01_Dlg d(nullptr);
  ui_ClearBoxScript();
  EXPECT_EQ(d.Liste().GetEntryCount(), 0u);
  EXPECT_FALSE(d.Controls().FindControl(24)->IsEnabled());
}

}  // namespace
