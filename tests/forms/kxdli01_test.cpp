// The evaluation-list dialog and the print-list administration offscreen:
// which lists are shown, deleting, a run that prints the chosen and the
// marked lists into a PDF, the filter step, and storing a list.
#include "print/c_kxdli01.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "app/forms_wire.h"
#include "demo/demo_layouts.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "mainwindow/kxfilter.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_listbox.h"
#include "print/c_kxauswabfrage.h"
#include "print/c_kxdpr01.h"
#include "print/kxdop01.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkdab.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrktaf.h"
#include "tests/forms/druck_fixture.h"
#include "tests/platform/ui/pdf_check.h"
#include "toolkit/utc_comb.h"

namespace {

struct t_Schritt {
  std::string query;
  bool show;
};
std::vector<t_Schritt> g_schritte;
RC g_antwort = RC_OK;

RC FakeSchritt(Window*, const std::string& query, const std::string&, bool show, t_DliFilter*) {
  g_schritte.push_back({query, show});
  return show ? g_antwort : RC_OK;
}

RC Kalkulation(const t_NdKVRRKAKT*, t_KalkDruck* out) {
  *out = t_KalkDruck{};
  return RC_OK;
}

std::string Layout(const char* file) {
  std::ifstream in(std::string(KX_SOURCE_DIR "/resources/layouts/") + file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EvaluationDialog : public druck_test::DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    bestand_ = res_String(4977, 68);
    // The layout of the per-case list and the catalogue rows of its names.
    const std::string layout = Layout("bestandsliste.lst");
    std::set<std::string> names;
    const std::regex placeholder("\\{([A-Za-z.]+)\\}");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), placeholder); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
    for (const std::string& n : names) {
      if (n == "Page") continue;
      const bool field = n == "Protokoll.Akte" || n == "Fahrzeug.KmStand" || n == "Bewertung.Verkaufswert";
      Row(bestand_.c_str(), n.c_str(), field ? "F" : "V", "T", field ? "R" : " ", "x", nullptr);
    }
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::snprintf(r.KDAL_ABFRAGE, sizeof r.KDAL_ABFRAGE, "%s", bestand_.c_str());
    std::strcpy(r.KDAL_LAYOUT, "Bestand");
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    std::string copy = layout;
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = copy.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
    t_AuswSeams seams;
    seams.kalkulation = &Kalkulation;
    Ausw_SetSeams(seams);
    DLI_SetFilterStep(&FakeSchritt);
    g_schritte.clear();
    g_antwort = RC_OK;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
  }
  void TearDown() override {
    DLI_SetFilterStep(nullptr);
    Ausw_SetSeams(t_AuswSeams{});
    ui_ClearBoxScript();
    DruckTest::TearDown();
  }
  // A stored list: name, query, layout, filter, the two flags, country.
  void Liste(const std::string& name, const std::string& query, std::int8_t filter, std::int8_t druck,
             const char* lkz = "D  ", const char* filterName = "alle") {
    t_KVRRKDLI row;
    ASSERT_EQ(sql_KVRRKDLI_Init(&row), RC_OK);
    std::snprintf(row.KDLI_LISTE, sizeof row.KDLI_LISTE, "%s", name.c_str());
    std::snprintf(row.KDLI_ABFRAGE, sizeof row.KDLI_ABFRAGE, "%s", query.c_str());
    std::strcpy(row.KDLI_LAYOUT, "Bestand");
    std::snprintf(row.KDLI_KTAF_NAME, sizeof row.KDLI_KTAF_NAME, "%s", filterName);
    row.KDLI_KZ_FILTER = filter;
    row.KDLI_KZ_DRUCK = druck;
    row.KDLI_BENU_ERST = row.KDLI_BENU_LAE = 5;
    std::strcpy(row.KDLI_LKZ, lkz);
    std::strcpy(row.KDLI_SPR, "D  ");
    std::strcpy(row.KDLI_KZ_V_LISTE, " ");
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKDLI_Insert(db_, &row), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static std::vector<std::string> Namen(const c_KXDLI01& d) {
    std::vector<std::string> out;
    for (std::uint16_t i = 0; i < d.Liste().GetEntryCount(); ++i)
      out.push_back(c_KXDLI01::EraseTrail(d.ChangeDprodName(d.Liste().GetEntry(i), false)).Std());
    return out;
  }
  static void Waehle(c_KXDLI01& d, const std::string& name) {
    for (std::uint16_t i = 0; i < d.Liste().GetEntryCount(); ++i)
      d.Liste().SelectEntryPos(i, Namen(d)[i] == name);
  }
  std::vector<std::string> Boxen() const {
    std::vector<std::string> texts;
    for (const ui_BoxRecord& r : ui_BoxLog()) texts.push_back(r.text);
    return texts;
  }

  std::string bestand_;
};

TEST_F(EvaluationDialog, ShowsTheInstallationsListsWithTheirMarkers) {
  Liste("Bestand", bestand_, 0, 1);
  Liste("Vorschau", bestand_, 1, 0);
  Liste("Fremd", bestand_, 0, 0, "A  ");
  c_KXDLI01 d(nullptr);
  EXPECT_EQ(Namen(d), (std::vector<std::string>{"Bestand", "Vorschau"})) << "another country's list is not shown";
  const std::string entry = d.Liste().GetEntry(0).Std();
  EXPECT_EQ(entry, std::string("Bestand") + std::string(25, ' ') + res_String(4484, 11) + res_String(4484, 15));
  EXPECT_EQ(d.Liste().GetEntry(1).Std().substr(32), res_String(4484, 12) + res_String(4484, 13));
  EXPECT_EQ(res_String(4484, 11).size() + res_String(4484, 13).size(), 21u) << "the markers fill 21 characters";
  EXPECT_EQ(res_String(4484, 12).size() + res_String(4484, 15).size(), 21u);
  EXPECT_TRUE(d.SaveImage(KX_BINARY_DIR "/forms_auswertungen.png"));
}

TEST_F(EvaluationDialog, DeletingAListDeletesItInEveryCountry) {
  Liste("Bestand", bestand_, 0, 1);
  Liste("Bestand", bestand_, 0, 1, "A  ");
  Liste("Fremd", bestand_, 0, 0, "A  ");
  Liste("O'Brien", bestand_, 0, 0);
  c_KXDLI01 d(nullptr);
  Waehle(d, "Bestand");
  ui_ScriptBoxAnswer(BOXRET_NO);
  (void)d.PbDeleteClickHdl(nullptr);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDLI WHERE KDLI_LISTE = 'Bestand'"), 2) << "No keeps the lists";
  Waehle(d, "Bestand");
  for (std::uint16_t i = 0; i < d.Liste().GetEntryCount(); ++i)
    if (Namen(d)[i] == "O'Brien") d.Liste().SelectEntryPos(i);
  ui_ScriptBoxAnswer(BOXRET_YES);
  (void)d.PbDeleteClickHdl(nullptr);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDLI WHERE KDLI_LISTE IN ('Bestand', 'O''Brien')"), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDLI WHERE KDLI_LISTE = 'Fremd'"), 1);
  EXPECT_TRUE(Namen(d).empty());
}

TEST_F(EvaluationDialog, ARunPrintsTheChosenAndTheMarkedListsIntoThePdf) {
  Liste("Bestand", bestand_, 0, 1);
  Liste("Unbekannt", res_String(4977, 69), 0, 0);
  Liste("Vorschau", bestand_, 1, 0);
  c_KXDLI01 d(nullptr);
  Waehle(d, "Unbekannt");
  d.Ziel().SetTextAndSelect(ll_GetPrintTargetName(4));
  const std::string pdf = (dir_ / "auswertung.pdf").string();
  d.SetExportPfad(String(pdf));
  for (int i = 0; i < 6; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
  (void)d.PbPrintClickHdl(nullptr);
  EXPECT_EQ(d.Gedruckt(), (std::vector<std::string>{"Bestand"})) << "the marked list runs too";
  ASSERT_EQ(g_schritte.size(), 2u) << "the unselected, unmarked list stays out";
  EXPECT_EQ(g_schritte[0].query, bestand_);
  EXPECT_FALSE(g_schritte[0].show) << "its filter runs without the dialog";
  const std::vector<std::string> boxes = Boxen();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "unbekannte Abfrage") << "the case-list query has no evaluation";
  EXPECT_EQ(boxes[1], res_String(19400, 1));
  const std::string text = pdf_check::PdfText(pdf);
  for (int n = 1; n <= 3; ++n) {
    char az[13];
    demo_CaseNumber(n, az);
    EXPECT_NE(text.find(az), std::string::npos) << az << "\n" << text;
  }
  EXPECT_NE(text.find("Anzahl: 3"), std::string::npos) << text;
  EXPECT_EQ(d.Liste().GetSelectEntryCount(), 0) << "the run ends with nothing chosen";
  std::filesystem::copy_file(pdf, KX_BINARY_DIR "/forms_auswertung.pdf", std::filesystem::copy_options::overwrite_existing);
}

TEST_F(EvaluationDialog, AFilterDialogEndedWithoutOkSkipsItsList) {
  Liste("Vorschau", bestand_, 1, 0);
  c_KXDLI01 d(nullptr);
  Waehle(d, "Vorschau");
  d.Ziel().SetTextAndSelect(ll_GetPrintTargetName(4));
  d.SetExportPfad(String((dir_ / "nichts.pdf").string()));
  g_antwort = RC_CANCEL;
  (void)d.PbPrintClickHdl(nullptr);
  ASSERT_EQ(g_schritte.size(), 1u);
  EXPECT_TRUE(g_schritte[0].show);
  EXPECT_TRUE(d.Gedruckt().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nichts.pdf"));
}

// The program's filter step: a saved filter's salesperson and purchase-date
// end go to the evaluation; the filter itself as the rebuilt clause.
TEST_F(EvaluationDialog, TheProgramsFilterStepReadsTheSavedFilter) {
  forms_Wire();
  const c_KxfKatalog katalog = KXF_CaseListCatalogue(Kxg_GetModus());
  t_Einschraenkung verk;
  verk.sAuswahl = katalog.SucheSpalte("KAVE_VERK")->szName;
  verk.usOperatorNr = KXF_EQ;
  verk.Werte = {"7"};
  verk.WerteSchluessel = {"7"};
  t_Einschraenkung ek;
  ek.sAuswahl = katalog.SucheSpalte("KAVE_DATUM_EK")->szName;
  ek.usOperatorNr = KXF_LE;
  ek.Werte = {"31.12.2030"};
  std::string text;
  ASSERT_EQ(KXF_BuildWhere(katalog, {verk, ek}, false, &text), RC_OK);
  Exec(db_, "INSERT INTO KVRRKTAF VALUES ('" + bestand_ + "', 'Verkauf 7', 0, 'UQ  ', '" + text +
                "', NULL, 0, 'D  ', 'D  ')");
  Liste("Verkauf", bestand_, 0, 0, "D  ", "Verkauf 7");
  c_KXDLI01 d(nullptr);
  Waehle(d, "Verkauf");
  ASSERT_EQ(d.GetDruckproduktDaten(d.Liste().GetSelectEntry(0)), RC_OK);
  ASSERT_EQ(d.PrepareFilter(String(bestand_)), RC_OK);
  EXPECT_EQ(d.Filter().name, "Verkauf 7");
  EXPECT_EQ(d.Filter().user, 7);
  EXPECT_EQ(d.Filter().reference.GetDate(), Date(31, 12, 2030).GetDate());
  EXPECT_FALSE(d.Filter().text.empty());
  DLI_SetFilterStep(nullptr);
  EXPECT_EQ(d.PrepareFilter(String(bestand_)), RC_NOTWIRED) << "unwired, the step fails loudly";
}

TEST(PrintListName, TheNameCheckTestsTheUpperCasedTrimmedName) {
  struct Case {
    const char* name;
    RC rc;
  } const cases[] = {
      {"Bestand", RC_OK},
      {"  bestand nord  ", RC_OK},
      {"Gr\xF6\xDF" "e & Preis (netto) 100%", RC_OK},
      {"", RC_DLI_NAME},
      {"    ", RC_DLI_NAME},
      {"Bestand;Verkauf", RC_DLI_NAME},
      {"Bestand'--", RC_DLI_NAME},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", RC_OK},  // tested on its first 32 characters
  };
  for (const Case& c : cases) EXPECT_EQ(CheckDruckproduktName(c.name), c.rc) << c.name;
}

class PrintListAdministration : public EvaluationDialog {
 protected:
  void SetUp() override {
    EvaluationDialog::SetUp();
    Exec(db_, "INSERT INTO KVRRKDAB VALUES ('" + bestand_ + "', 0, NULL, 'D  ', 'D  ', 'UQ  ')");
    Exec(db_, "INSERT INTO KVRRKTAF VALUES ('" + bestand_ + "', 'alle', 0, 'UQ  ', ' ', NULL, 0, 'D  ', 'D  ')");
    t_KVRRKBKB user;
    (void)sql_KVRRKBKB_Init(&user);
    user.KBKB_BENU = 5;
    std::strcpy(user.KBKB_KB_KUERZEL, "ANNA");
    std::strcpy(user.KBKB_BENU_ID, "ANNA.MUSTERFRAU");
    std::strcpy(user.KBKB_KZ_AKTIV, "A");
    user.KBKB_KZ_ART = 2;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
    ASSERT_EQ(users_.Load(), RC_OK);
  }
  c_kxgKVRRKBKB_List users_;
};

TEST_F(PrintListAdministration, ANewListIsStoredWithTheSavingUser) {
  c_KXDPR01 d(nullptr, String(), 0, &users_);
  EXPECT_EQ(d.Controls().FindControl(DPR_ED_NAME)->GetText().Std(), res_String(4483, 1));
  EXPECT_TRUE(d.Combo(DPR_CO_LAYOUT).GetText().IsEmpty()) << "nothing preselected for a new list";
  d.Combo(DPR_CO_ABFRAGE).SetTextAndSelect(String(bestand_));
  (void)d.CoCloseUpHdl(&d.Combo(DPR_CO_ABFRAGE));
  EXPECT_EQ(d.Combo(DPR_CO_LAYOUT).GetText().Std(), "Bestand") << "the query's first layout";
  EXPECT_EQ(d.Combo(DPR_CO_FILTER).GetText().Std(), "alle");
  d.Controls().FindControl(DPR_ED_NAME)->SetText(String("Mein Bestand"));
  ui_ScriptBoxAnswer(BOXRET_YES);
  (void)d.PbOKClickHdl(nullptr);
  EXPECT_EQ(Text(db_, "SELECT TRIM(KDLI_KB_KUE_ERS) FROM KVRRKDLI WHERE KDLI_LISTE = 'Mein Bestand'"), "ANNA")
      << "the short name fits the six characters";
  EXPECT_EQ(Text(db_, "SELECT TRIM(KDLI_LKZ) FROM KVRRKDLI WHERE KDLI_LISTE = 'Mein Bestand'"), "D");
  EXPECT_EQ(d.Controls().FindControl(DPR_ED_ERST)->GetText().Std(), "ANNA.MUSTERFRAU");
  EXPECT_EQ(Count(db_, "SELECT KDLI_BENU_ERST FROM KVRRKDLI WHERE KDLI_LISTE = 'Mein Bestand'"), 5);
}

TEST_F(PrintListAdministration, AnUnchangedListIsNotStoredAndABadNameStaysInTheDialog) {
  Liste("Bestand", bestand_, 0, 1);
  {
    c_KXDPR01 d(nullptr, String("Bestand"), 1, &users_);
    (void)d.PbOKClickHdl(nullptr);
    EXPECT_TRUE(ui_BoxLog().empty()) << "nothing to ask, nothing stored";
  }
  c_KXDPR01 d(nullptr, String(), 0, &users_);
  d.Combo(DPR_CO_ABFRAGE).SetTextAndSelect(String(bestand_));
  (void)d.CoCloseUpHdl(&d.Combo(DPR_CO_ABFRAGE));
  d.Controls().FindControl(DPR_ED_NAME)->SetText(String("Bestand;Alt"));
  ui_ScriptBoxAnswer(BOXRET_YES);
  ui_ScriptBoxAnswer(BOXRET_OK);
  (void)d.PbOKClickHdl(nullptr);
  EXPECT_EQ(Boxen().back(), res_String(4483, 13));
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDLI"), 1);
}

// The demo installation's lists run through the program's wiring: the
// per-case list and the list by make print the demo cases into the PDF.
TEST_F(EvaluationDialog, TheDemoInstallationsListsPrintThroughTheProgramsWiring) {
  Exec(db_, "DELETE FROM KVRRKDAL");
  Exec(db_, "DELETE FROM KVRRKDAA WHERE KDAA_ABFRAGE = '" + bestand_ + "'");
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  std::string missing;
  ASSERT_EQ(demo_FillEvaluationLists(db_, KX_SOURCE_DIR "/resources/layouts", &missing), RC_OK) << missing;
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  forms_Wire();
  // This database holds no valuation parameters: the calculation stays the
  // stand-in (the lists have no filter to rebuild).
  t_AuswSeams seams;
  seams.kalkulation = &Kalkulation;
  Ausw_SetSeams(seams);
  c_KXDLI01 d(nullptr);
  EXPECT_EQ(d.Liste().GetEntryCount(), 4u);
  {
    c_kxgKVRRKBKB_List users;
    c_KXDPR01 admin(nullptr, String("Nach Herstellern"), 1, &users);
    EXPECT_EQ(admin.Combo(DPR_CO_LAYOUT).GetText().Std(), "Hersteller");
    EXPECT_EQ(admin.Combo(DPR_CO_FILTER).GetText().Std(), "alle") << "the list administration finds its filter";
  }
  d.Ziel().SetTextAndSelect(ll_GetPrintTargetName(4));
  for (const char* liste : {"Bestandsliste", "Nach Herstellern"}) {
    Waehle(d, liste);
    const std::string pdf = (dir_ / (std::string(liste) + ".pdf")).string();
    d.SetExportPfad(String(pdf));
    (void)d.PbPrintClickHdl(nullptr);
    EXPECT_EQ(d.Gedruckt(), (std::vector<std::string>{liste}));
    const std::string text = pdf_check::PdfText(pdf);
    if (std::string(liste) == "Bestandsliste") {
      char az[13];
      demo_CaseNumber(3, az);
      EXPECT_NE(text.find(az), std::string::npos) << text;
      EXPECT_NE(text.find("Anzahl: 3"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(res_String(4486, 22)), std::string::npos) << "the total group " << text;
    }
  }
  for (const std::string& box : Boxen()) ADD_FAILURE() << box;
}

// The print options of the main program offer the printouts of the working
// mode and start with the first of them.
TEST_F(EvaluationDialog, ThePrintOptionsOfferTheWorkingModesPrintouts) {
  const std::int16_t mode = Kxg_GetModus();
  for (const std::int16_t m : {2, 1}) {
    Kxg_SetModus(m);
    for (int i = 0; i < 4; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
    c_KXDOP01 d(nullptr);
    ui_ClearBoxScript();
    const std::vector<std::uint16_t> jobs = c_KXDOP01::JobListe(m, false);
    EXPECT_EQ(jobs.front(), m == 2 ? 1 : 9);
    auto* combo = static_cast<utc_ComboBox*>(d.GetControls().FindControl(30));
    EXPECT_EQ(combo->GetEntryCount(), jobs.size()) << m;
    EXPECT_EQ(combo->GetText().Std(), res_String(4400, jobs.front())) << m;
  }
  EXPECT_EQ(c_KXDOP01::JobListe(2, true), c_KXDOP01::JobListe(2, false)) << "mode 2 whatever the form output";
  Kxg_SetModus(mode);
}

}  // namespace

