// The list filter dialog and its saved filters, driven offscreen over a
// fresh customer database: a composed filter is saved and reads back to the
// same restrictions and text; a stored text that does not read is never
// handed on; saving neither cuts a filter nor drops another workstation's
// filters; write-protected filters stay as they are.
#include "mainwindow/kxfil01.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_res.h"
#include "tests/mainwindow/mw_gui.h"

namespace {

class FilterDialog : public kxt_MwGuiTest {
 protected:
  void SetUp() override {
    kxt_MwGuiTest::SetUp();
    katalog_ = KXF_CaseListCatalogue(1);
  }

  std::unique_ptr<c_KXFIL01> Open(const std::string& start = "") {
    return std::make_unique<c_KXFIL01>(nullptr, katalog_, KXF_QUERY_CASE_LIST, &nameOut_, start, true);
  }
  // Chooses a field and an operator as the user does.
  static void Pick(c_KXFIL01& d, std::uint16_t field, std::uint16_t op) {
    d.ZeigeKarte(KXF_CARD_RESTRICT);
    d.Felder().SetNoSelection();
    d.Felder().SelectEntry(String(R(4862, field)));
    d.LbAuswahlHdl();
    d.Operator().SetTextAndSelect(String(KXF_OperatorText(op)));
    d.CloseUpHdlOperator();
  }
  static void Sort(c_KXFIL01& d, std::uint16_t field, bool descending) {
    d.ZeigeKarte(KXF_CARD_SORT);
    d.SortFelder().SetNoSelection();
    d.SortFelder().SelectEntry(String(R(4862, field)));
    d.LbSortierungHdl();
    (descending ? d.Absteigend() : d.Aufsteigend()).Check(true);
  }
  static std::vector<std::string> Lines(c_KXFIL01& d) {
    std::vector<std::string> lines;
    for (std::uint16_t i = 0; i < d.Zeilen().GetEntryCount(); ++i) lines.push_back(d.Zeilen().GetEntry(i).Std());
    return lines;
  }
  // A stored filter as another program or an older version left it.
  void Store(const std::string& name, const std::string& text, bool extended, bool protectedRow) {
    c_kxgKVRRKTAF_List list(KXF_QUERY_CASE_LIST, "D  ", "D  ");
    ASSERT_EQ(list.SqlRead(db_), RC_OK);
    ASSERT_EQ(list.Save(name, text, extended, ""), RC_OK);
    ASSERT_EQ(list.Write(db_), RC_OK);
    if (protectedRow) {
      std::int32_t ta = -1;
      ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
      ASSERT_EQ(sqlc_ExecImmediate(("UPDATE KVRRKTAF SET KTAF_KZ_AE = 1 WHERE KTAF_NAME = '" + name + "'").c_str()), 0);
      ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    }
  }

  c_KxfKatalog katalog_;
  std::string nameOut_;
};

// A filter composed on the cards is saved by OK and comes back the same
// when it is loaded again: lines, restrictions and filter text.
TEST_F(FilterDialog, ComposedFilterSavesAndReadsBack) {
  std::vector<std::string> lines;
  t_EinschraenkungList restrictions;
  t_EinschraenkungList sorts;
  std::string text;
  {
    auto d = Open();
    Pick(*d, 2, KXF_EQ);  // Status
    d->Werte().SelectEntry(String(R(4400, 40)));
    d->Werte().SelectEntry(String(R(4400, 42)));
    d->UebernehmenHdl();
    Pick(*d, 9, KXF_BETWEEN);  // Km-Fahrzeug
    d->Von()->SetText(String("1000"));
    d->Bis()->SetText(String("50000"));
    d->UebernehmenHdl();
    Pick(*d, 25, KXF_LIKE);  // Halter
    d->Von()->SetText(String("O'N%"));
    d->UebernehmenHdl();
    Sort(*d, 1, true);
    d->UebernehmenHdl();
    d->FilterName().SetText(String("Bestand"));
    EXPECT_TRUE(d->Modified());
    EXPECT_TRUE(d->BeendenHdl(true));
    EXPECT_EQ(nameOut_, "Bestand");
    lines = Lines(*d);
    restrictions = d->Einschraenkungen();
    sorts = d->Sortierungen();
    text = d->GetFilterText();
  }
  const std::vector<std::string> expectedLines = {
      " Status gleich Ankauf", " oder", " Status gleich Bewertung", "und", " Km-Fahrzeug zwischen 1000 und 50000",
      "und", " Halter/Kundenn. wie O'N%", " sortiert Aktenzeichen absteigend"};
  EXPECT_EQ(lines, expectedLines);
  EXPECT_EQ(text,
            "(KAIB_STATUS_KX = 1 or KAIB_STATUS_KX = 2) and (KAFH_KM_GESCH between 1000 and 50000) and "
            "(if (halter.KAHA_NAME is null and halter.KAHA_FIRMA is null) then vorbes.KAHA_NAME else "
            "halter.KAHA_NAME fi like 'O''N%') order by KAKT_AZ desc");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF WHERE KTAF_NAME = 'Bestand' AND KTAF_KZ_SYNTAX = 0 AND "
                  "KTAF_ABFRAGE = 'Hauptmaske UQ' AND KTAF_BESCHR IS NULL"),
            1);
  auto again = Open("Bestand");
  EXPECT_EQ(Lines(*again), expectedLines);
  EXPECT_EQ(again->Einschraenkungen().size(), restrictions.size());
  EXPECT_EQ(again->Sortierungen(), sorts);
  EXPECT_EQ(again->GetFilterText(), text);
  EXPECT_FALSE(again->Modified());
  // Choosing the field again shows its restriction for change; taking it
  // over replaces it instead of adding a second one.
  Pick(*again, 9, KXF_GE);
  again->Von()->SetText(String("abc"));
  again->UebernehmenHdl();  // not a number: refused, nothing taken
  EXPECT_EQ(again->Einschraenkungen().size(), restrictions.size());
  again->Von()->SetText(String("2000"));
  again->UebernehmenHdl();
  EXPECT_EQ(again->Einschraenkungen().size(), restrictions.size());
  EXPECT_EQ(Lines(*again)[4], " Km-Fahrzeug gr\xF6\xDF" "er gleich 2000");
  EXPECT_TRUE(ui_BoxLog().empty());
}

// A stored text that does not read as a filter is refused with a message
// and handed on as nothing, whatever it holds.
TEST_F(FilterDialog, UnreadableStoredTextIsNeverHandedOn) {
  const char* texts[] = {"1=1) or (1=1", "(KAKT_AZ = 'x'); DELETE FROM KVRRKAKT", "(KVRRKBKB_PWD = 'x')"};
  for (const char* stored : texts) {
    SCOPED_TRACE(stored);
    ui_ClearBoxLog();
    Store("Alt", stored, false, false);
    ui_ScriptBoxAnswer(BOXRET_OK);
    auto d = Open("Alt");
    ASSERT_EQ(ui_BoxLog().size(), 1u);
    EXPECT_EQ(ui_BoxLog()[0].text, "Der Filter Alt kann nicht gelesen werden.");
    EXPECT_TRUE(d->Einschraenkungen().empty());
    EXPECT_EQ(d->GetFilterText(), "");
    EXPECT_TRUE(d->BeendenHdl(true));
    EXPECT_EQ(d->GetFilterText(), "");
  }
}

// Saving refuses what it cannot keep whole or may not overwrite, and keeps
// the dialog open so that nothing is lost.
TEST_F(FilterDialog, SavingRefusesLongTextsAndProtectedNames) {
  Store("Geschuetzt", "(KAKT_AZ = 'A1')", false, true);
  auto d = Open("Geschuetzt");
  EXPECT_FALSE(d->Button(46).IsEnabled());
  EXPECT_FALSE(d->Button(93).IsEnabled());
  EXPECT_EQ(d->GetFilterText(), "(KAKT_AZ = 'A1')");
  // Over 2,000 characters: refused with a message, nothing written or cut.
  Pick(*d, 1, KXF_LIKE);
  d->Von()->SetText(String(std::string(1100, 'x')));
  d->UebernehmenHdl();
  Pick(*d, 24, KXF_LIKE);
  d->Von()->SetText(String(std::string(1100, 'y')));
  d->UebernehmenHdl();
  d->FilterName().SetText(String("Lang"));
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_FALSE(d->BeendenHdl(true));
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, R(4419, 149));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF"), 1);
  // The protected name is refused; another name stores a copy.
  d->EntfernenHdl();  // the restriction of the field chosen last
  d->FilterName().SetText(String("Geschuetzt"));
  ui_ScriptBoxAnswer(BOXRET_OK);
  d->SpeichernHdl();
  EXPECT_EQ(ui_BoxLog().back().text, R(4419, 146));
  d->FilterName().SetText(String("Kopie"));
  EXPECT_TRUE(d->BeendenHdl(true));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF WHERE KTAF_NAME = 'Geschuetzt' AND KTAF_SQL = '(KAKT_AZ = ''A1'')'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF WHERE KTAF_NAME = 'Kopie' AND KTAF_KZ_AE = 0"), 1);
}

// Two workstations that save filters of the same list one after the other
// both keep theirs; a deletion removes only its own filter.
TEST_F(FilterDialog, WorkstationsKeepEachOthersFilters) {
  Store("Vorher", "(KAKT_AZ = 'V')", false, false);
  auto first = Open();
  auto second = Open();
  for (auto* d : {first.get(), second.get()}) {
    Pick(*d, 1, KXF_EQ);
    d->Von()->SetText(String(d == first.get() ? "E" : "Z"));
    d->UebernehmenHdl();
    d->FilterName().SetText(String(d == first.get() ? "Erster" : "Zweiter"));
  }
  EXPECT_TRUE(first->BeendenHdl(true));
  EXPECT_TRUE(second->BeendenHdl(true));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF"), 3);
  auto third = Open("Erster");
  ui_ScriptBoxAnswer(BOXRET_YES);
  third->LoeschenHdl();
  EXPECT_TRUE(third->BeendenHdl(true));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF WHERE KTAF_NAME IN ('Vorher', 'Zweiter')"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF"), 2);
}

// The extended form: entries are inserted at the selected line, brackets and
// connectives included, and the text reads back in the extended form.
TEST_F(FilterDialog, ExtendedFormInsertsAtTheSelectedLine) {
  auto d = Open();
  d->ErweitertHdl();
  ASSERT_TRUE(d->IsErweitert());
  auto connect = [&](std::uint16_t op) {
    d->ZeigeKarte(KXF_CARD_CONNECT);
    for (std::uint16_t o : {KXF_AND, KXF_OR, KXF_OPEN, KXF_CLOSE}) d->Verknuepfung(o).Check(o == op);
    d->UebernehmenHdl();
  };
  connect(KXF_OPEN);
  Pick(*d, 2, KXF_EQ);
  d->Werte().SelectEntry(String(R(4400, 40)));
  d->UebernehmenHdl();
  connect(KXF_OR);
  Pick(*d, 2, KXF_EQ);
  d->Werte().SelectEntry(String(R(4400, 42)));
  d->UebernehmenHdl();
  connect(KXF_CLOSE);
  connect(KXF_AND);
  Pick(*d, 1, KXF_IS_NOT_NULL);
  d->UebernehmenHdl();
  const std::vector<std::string> lines = {"(", "Status gleich Ankauf", "oder", "Status gleich Bewertung", ")",
                                          "und", "Aktenzeichen ist nicht leer"};
  EXPECT_EQ(Lines(*d), lines);
  // Replacing the line of the second status keeps its place.
  d->Zeilen().SelectEntryPos(3);
  d->MLbEinschraenkungTextHdl();
  d->Werte().SetNoSelection();
  d->Werte().SelectEntry(String(R(4400, 43)));
  d->ErsetzenHdl();
  EXPECT_EQ(Lines(*d)[3], "Status gleich Kommission");
  EXPECT_EQ(Lines(*d).size(), lines.size());
  d->FilterName().SetText(String("Erweitert"));
  EXPECT_TRUE(d->BeendenHdl(true));
  const std::string text = d->GetFilterText();
  EXPECT_EQ(text, "( (KAIB_STATUS_KX = 1) or (KAIB_STATUS_KX = 3) ) and (KAKT_AZ is not null)");
  auto again = Open("Erweitert");
  EXPECT_TRUE(again->IsErweitert());
  EXPECT_EQ(again->GetFilterText(), text);
}

// Cancelling with changes asks first; sort entries of different levels are
// put in level order when saved, with a message.
TEST_F(FilterDialog, CancelAsksAndSortFollowsLevels) {
  auto d = Open();
  Sort(*d, 8, false);  // Erstzulassung, level 8
  d->UebernehmenHdl();
  Sort(*d, 2, true);  // Status, level 2
  d->UebernehmenHdl();
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_FALSE(d->BeendenHdl(false));
  d->FilterName().SetText(String("Sortiert"));
  ui_ScriptBoxAnswer(BOXRET_OK);
  d->SpeichernHdl();
  ASSERT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_EQ(ui_BoxLog()[1].text, R(4419, 138));
  EXPECT_EQ(d->GetFilterText(), "order by KAIB_STATUS_KX desc,KAFH_ERSTZUL");
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_TRUE(d->BeendenHdl(false));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTAF"), 0);
}

}  // namespace
