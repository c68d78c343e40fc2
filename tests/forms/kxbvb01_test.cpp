#include "print/c_kxbvb01.h"

#include "tests/forms/forms_testutil.h"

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

}  // namespace
