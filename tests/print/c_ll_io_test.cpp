#include "print/c_ll_io.h"

#include "platform/report/rpt_designer.h"
#include "platform/report/rpt_print.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <algorithm>

#include "base/ut_error.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer.h"
#include "print/c_logdruck.h"
#include "print/kxdru06.h"
#include "store/sb_parm.h"
#include "tests/kxt_app.h"
#include "tests/platform/ui/pdf_check.h"
#include "tests/print/ll_testutil.h"
#include "toolkit/listidlg.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A zip archive of the entries (name, bytes); symlink entries marked so.
std::string MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::string& symlink = "") {
  int err = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* src = zip_source_buffer(zip, copy, bytes.size(), 1);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << name;
    if (name == symlink)
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  EXPECT_EQ(zip_close(zip), 0);
  return ReadFile(path);
}

class LayoutStore : public PrintTest {
 protected:
  // A row of KVRRKDAL with the bytes as its blob.
  void StoreRow(const char* query, const char* layout, const std::string& blob, const char* country = "D  ",
                std::int16_t right = 7) {
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, query);
    std::strcpy(r.KDAL_LAYOUT, layout);
    std::strcpy(r.KDAL_LKZ, country);
    std::strcpy(r.KDAL_SPR, "D  ");
    std::strcpy(r.KDAL_BESCHR, "Beschreibung");
    r.KDAL_BESCHR_ind = 0;
    r.KDAL_ZRECHT = right;
    std::string copy = blob;
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = copy.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
  }
  // The stored row (RC_NOROW: kzBearb -1).
  t_KVRRKDAL Stored(const char* query, const char* layout, std::string* blob = nullptr) {
    t_KVRRKDAL r;
    EXPECT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, query);
    std::strcpy(r.KDAL_LAYOUT, layout);
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    if (sql_KVRRKDAL_Read(db_, &r) != RC_OK) {
      r.KDAL_KZ_BEARB = -1;
      return r;
    }
    if (blob) *blob = std::string(static_cast<char*>(r.KDAL_DATEN.buffer), static_cast<std::size_t>(r.KDAL_DATEN.length));
    std::free(r.KDAL_DATEN.buffer);
    return r;
  }
  std::string Scratch(const char* name) { return (dir_ / name).string(); }
};

TEST_F(LayoutStore, ADesignedLayoutIsStoredAsAnArchiveAndReadBack) {
  std::string workDir;
  {
    c_LL_IO store(2);
    ASSERT_TRUE(store.IsReady());
    workDir = store.GetWorkDir();
    EXPECT_EQ(fs::status(workDir).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(store.GetMainFilePath().Std()) << "[Project]\n{\nType=List\n}\n";
    std::ofstream(workDir + "/" + store.GetBaseName().Std() + ".LSP") << "Drucker";
    ASSERT_EQ(store.WriteLayoutBlob(String("AKTE"), String("Liste 'A'"), "Neu", nullptr, nullptr), RC_OK);
  }
  EXPECT_FALSE(fs::exists(workDir)) << "the store's folder goes with it";

  std::string blob;
  const t_KVRRKDAL row = Stored("AKTE", "Liste 'A'", &blob);
  EXPECT_EQ(row.KDAL_KZ_BEARB, 1);
  EXPECT_EQ(row.KDAL_BENU_ERST, 5);
  EXPECT_STREQ(row.KDAL_BESCHR, "Neu");
  EXPECT_EQ(row.KDAL_DRUCKER_ind, -1);
  ASSERT_EQ(blob.substr(0, 2), "PK");
  std::ofstream(Scratch("blob.zip"), std::ios::binary) << blob;
  zip_t* zip = zip_open(Scratch("blob.zip").c_str(), ZIP_RDONLY, nullptr);
  ASSERT_NE(zip, nullptr);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) names.emplace_back(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
  zip_discard(zip);
  EXPECT_EQ(names, (std::vector<std::string>{"LAYOUT.LST", "LAYOUT.LSP"}));

  c_LL_IO store(2);
  ASSERT_EQ(store.ReadLayoutBlob(String("AKTE"), String("Liste 'A'"), nullptr, nullptr), RC_OK);
  EXPECT_EQ(ReadFile(store.GetMainFilePath().Std()), "[Project]\n{\nType=List\n}\n");
  EXPECT_EQ(ReadFile(store.GetWorkDir() + "/" + store.GetBaseName().Std() + ".LSP"), "Drucker");
  EXPECT_FALSE(fs::exists(store.GetWorkDir() + "/" + store.GetBaseName().Std() + ".LSV"));
  store.MarkLayoutTime();
  EXPECT_FALSE(store.IsLayoutChanged()) << "unpacked, untouched";
  std::ofstream(store.GetMainFilePath().Std(), std::ios::app) << "A=1\n";
  EXPECT_TRUE(store.IsLayoutChanged());
  // Written again: the creation columns and the edit mark stay.
  ASSERT_EQ(store.WriteLayoutBlob(String("AKTE"), String("Liste 'A'"), nullptr, nullptr, nullptr), RC_OK);
  const t_KVRRKDAL again = Stored("AKTE", "Liste 'A'");
  EXPECT_EQ(again.KDAL_BENU_ERST, 5);
  EXPECT_EQ(again.KDAL_KZ_BEARB, 1);
  EXPECT_EQ(again.KDAL_BESCHR_ind, -1);

  // Removing the layout's rows: every country, the quote in the name doubled.
  StoreRow("AKTE", "Liste 'A'", "x", "A  ");
  ASSERT_EQ(store.Delete(String("AKTE"), String("Liste 'A'")), RC_OK);
  EXPECT_EQ(Stored("AKTE", "Liste 'A'").KDAL_KZ_BEARB, -1);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAL"), 0);
}

TEST_F(LayoutStore, APlainProjectBlobIsReadAndAlwaysCountsAsChanged) {
  StoreRow("AKTE", "Karte", "[Project]\n{\nType=Card\n}\n");
  c_LL_IO store(3);
  ASSERT_EQ(store.ReadLayoutBlob(String("AKTE"), String("Karte"), nullptr, nullptr), RC_OK);
  EXPECT_EQ(store.GetMainFileName().Std(), store.GetBaseName().Std() + ".CRD");
  EXPECT_EQ(ReadFile(store.GetMainFilePath().Std()), "[Project]\n{\nType=Card\n}\n");
  store.MarkLayoutTime();
  EXPECT_TRUE(store.IsLayoutChanged());
  EXPECT_EQ(store.ReadLayoutBlob(String("AKTE"), String("fehlt"), nullptr, nullptr), RC_NOROW);
  EXPECT_EQ(store.ReadLayoutBlob(String(""), String("Karte"), nullptr, nullptr), RC_CANCEL);
}

TEST_F(LayoutStore, HostileArchivesAreRefusedWhole) {
  struct Case {
    const char* id;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string symlink;
  } const cases[] = {
      {"absolute path", {{"LAYOUT.LST", "ok"}, {"/tmp/kx_evil", "x"}}, ""},
      {"parent folder", {{"LAYOUT.LST", "ok"}, {"../LAYOUT.LSP", "x"}}, ""},
      {"folder", {{"sub/LAYOUT.LST", "x"}}, ""},
      {"backslash", {{"..\\x", "x"}, {"LAYOUT.LST", "ok"}}, ""},
      {"symbolic link", {{"LAYOUT.LSP", "/etc/passwd"}, {"LAYOUT.LST", "ok"}}, "LAYOUT.LSP"},
      {"no project file", {{"LAYOUT.LSP", "x"}}, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "L" + std::to_string(++n);
    StoreRow("AKTE", name.c_str(), MakeZip(Scratch("evil.zip"), c.entries, c.symlink));
    c_LL_IO store(2);
    EXPECT_EQ(store.ReadLayoutBlob(String("AKTE"), String(name.c_str()), nullptr, nullptr), RC_CANCEL) << c.id;
    EXPECT_TRUE(fs::is_empty(store.GetWorkDir())) << c.id;
  }
  EXPECT_FALSE(fs::exists("/tmp/kx_evil"));

  // A card layout stored with a list's project name; other flat names are left out.
  StoreRow("AKTE", "K", MakeZip(Scratch("card.zip"), {{"LAYOUT.LST", "karte"}, {"LIESMICH.TXT", "x"}}));
  c_LL_IO card(3);
  ASSERT_EQ(card.ReadLayoutBlob(String("AKTE"), String("K"), nullptr, nullptr), RC_OK);
  EXPECT_EQ(ReadFile(card.GetMainFilePath().Std()), "karte");
  EXPECT_FALSE(fs::exists(card.GetWorkDir() + "/LIESMICH.TXT"));
}

// Bounded fuzz run of the unpacking: damaged archives are read or refused,
// and nothing but the store's own work files ever lands in its folder.
TEST_F(LayoutStore, DamagedArchivesAreReadOrRefused) {
  const std::string seed = MakeZip(Scratch("seed.zip"), {{"LAYOUT.LST", std::string(300, 'p')}, {"LAYOUT.LSP", "druck"}});
  std::mt19937 rng(99);
  for (int i = 0; i < 150; ++i) {
    std::string blob = seed;
    for (int e = 0; e < 1 + static_cast<int>(rng() % 6); ++e) blob[rng() % blob.size()] = static_cast<char>(rng());
    const std::string name = "F" + std::to_string(i);
    StoreRow("AKTE", name.c_str(), blob);
    c_LL_IO store(2);
    const RC rc = store.ReadLayoutBlob(String("AKTE"), String(name.c_str()), nullptr, nullptr);
    ASSERT_TRUE(rc == RC_OK || rc == RC_CANCEL) << i << ": " << rc;
    for (const auto& entry : fs::directory_iterator(store.GetWorkDir())) {
      const std::string file = entry.path().filename().string();
      const std::string base = store.GetBaseName().Std();
      EXPECT_TRUE(file == base + ".LST" || file == base + ".LSP" || file == base + ".LSV") << file;
      EXPECT_TRUE(entry.is_regular_file()) << file;
    }
  }
}

TEST_F(LayoutStore, CopiesKeepTheRowAndFailuresAreReported) {
  StoreRow("AKTE", "Quelle", "[Project]\n{\n}\n");
  c_LL_IO store(2);
  ASSERT_EQ(store.Copy(String("AKTE"), String("Quelle"), String("Kopie")), RC_OK);
  const t_KVRRKDAL copy = Stored("AKTE", "Kopie");
  EXPECT_EQ(copy.KDAL_KZ_BEARB, 1);
  EXPECT_EQ(copy.KDAL_ZRECHT, 7);
  EXPECT_STREQ(copy.KDAL_BESCHR, "Beschreibung");
  EXPECT_EQ(store.Copy(String("AKTE"), String("fehlt"), String("X")), RC_NOROW);
  EXPECT_NE(store.Copy(String("AKTE"), String("Quelle"), String("Kopie")), RC_OK) << "the copy exists already";
  EXPECT_EQ(store.Copy(String("AKTE"), String("Quelle"), String("")), RC_CANCEL);
  // A designer run that never saved: nothing to write, no message.
  c_LL_IO fresh(2);
  EXPECT_EQ(fresh.WriteLayoutBlob(String("AKTE"), String("Neu"), nullptr, nullptr, nullptr), RC_CANCEL);
  EXPECT_EQ(Stored("AKTE", "Neu").KDAL_KZ_BEARB, -1);
}

}  // namespace

namespace {

// A list print: the variables of every page and rows rows of fields.
class TestList : public c_KX_ListLabel {
 public:
  explicit TestList(int rows) : c_KX_ListLabel(nullptr, 2), m_rows(rows) {}
  std::int32_t GetVarSet() override {
    (void)DefineVarField(String("Firma"), String("Autohaus Nord"), 0);
    return m_rows < 0 ? -1 : 0;
  }
  std::int32_t GetFieldSet(const String& table) override {
    if (table == String("Nachsatz")) return m_trailerDone++ == 0 ? 0 : 1;
    if (m_row >= m_rows) return 1;
    ++m_row;
    (void)DefineVarField(String("Nr"), static_cast<long>(m_row));
    (void)DefineVarField(String("Typ"), String(("Typ " + std::to_string(m_row)).c_str()), 0);
    return 0;
  }
  std::uint16_t ProjectHook(String file) override {
    hooked = file.Std();
    return 0;
  }
  std::string hooked;

 private:
  int m_rows;
  int m_row = 0;
  int m_trailerDone = 0;
};

constexpr const char* kListLayout =
    "[Project]\n{\nType=List\n}\n"
    "[PageHeader]\n{\n[Text]\n{\nX=20000\nY=10000\nText={Firma}\n}\n}\n"
    "[PageFooter]\n{\n[Text]\n{\nX=20000\nY=280000\nText=Seite {Seite}\n}\n}\n"
    "[Table]\n{\nX=20000\nY=30000\nWidth=170000\nHeight=240000\n"
    "[Header]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText=Nummer\nWidth=40000\n}\n}\n}\n}\n"
    "[Body]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText={Nr}\nWidth=40000\n}\n[Column]\n{\nText={Typ}\n"
    "Width=100000\n}\n}\n}\n}\n}\n";

class PrintRun : public LayoutStore {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  void SetUp() override {
    LayoutStore::SetUp();
    Row("LISTE", "Firma", "V", "T", " ", "Firma", nullptr);
    Row("LISTE", "Nr", "F", "N", "R", "1", nullptr);
    Row("LISTE", "Typ", "F", "T", "R", "Typ", nullptr);
    StoreRow("LISTE", "Bestand", kListLayout, "D  ", 0);
    ui_ClearBoxLog();
    // Boxes answer at once (OK) instead of waiting for a click.
    for (int i = 0; i < 8; ++i) ui_ScriptBoxAnswer(1);
  }
  void TearDown() override {
    ui_ClearBoxScript();
    LayoutStore::TearDown();
  }
  // A quiet PDF export of the layout; the run's result.
  bool Export(TestList& print, const char* layout, const std::string& pdf) {
    std::uint32_t total = 0;
    std::int32_t box = 0, copies = 1;
    return print.StartExport(4, true, String(pdf.c_str()), String("LISTE"), String(layout), total, box, 0, copies,
                             String(), nullptr, nullptr, nullptr, String(), String(), {});
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const ui_BoxRecord& r : ui_BoxLog()) texts.push_back(r.text);
    return texts;
  }
};

TEST_F(PrintRun, AStoredListLayoutIsPrintedToPdfOverSeveralPages) {
  TestList print(120);
  const std::string pdf = Scratch("bestand.pdf");
  ASSERT_TRUE(Export(print, "Bestand", pdf)) << ::testing::PrintToString(Boxes());
  EXPECT_NE(print.hooked.find(".LST"), std::string::npos) << "the project hook saw the project file";
  EXPECT_FALSE(fs::exists(fs::path(print.hooked).parent_path())) << "the work folder is gone";
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_EQ(pdf_check::CheckProblems(pdf), "");
  const std::size_t pages = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f'));
  ASSERT_GE(pages, 2u);
  EXPECT_NE(text.find("Seite " + std::to_string(pages)), std::string::npos) << "the page variable counts";
  std::size_t at = 0;
  for (int r = 1; r <= 120; ++r) {
    at = text.find("Typ " + std::to_string(r) + "\n", at);
    ASSERT_NE(at, std::string::npos) << "row " << r << " in order";
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintRun, RefusedRunsSayWhy) {
  struct Case {
    const char* id;
    int rows;
    const char* query;
    const char* layout;
    std::vector<std::string> boxes;
  } const cases[] = {
      {"no data", -1, "LISTE", "Bestand", {"Es sind keine Daten zum Drucken vorhanden."}},
      {"no such layout", 3, "LISTE", "Fehlt", {"Das Layout konnte nicht gelesen werden."}},
      {"no names", 3, "", "", {"Es ist keine Abfrage f\xFCr den Druck angegeben.", "Es ist kein Layout f\xFCr den Druck angegeben."}},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    TestList print(c.rows);
    std::uint32_t total = 0;
    std::int32_t box = 0, copies = 1;
    const std::string pdf = Scratch("x.pdf");
    EXPECT_FALSE(print.StartExport(4, true, String(pdf.c_str()), String(c.query), String(c.layout), total, box, 0,
                                   copies, String(), nullptr, nullptr, nullptr, String(), String(), {}))
        << c.id;
    EXPECT_EQ(Boxes(), c.boxes) << c.id;
    EXPECT_FALSE(fs::exists(pdf)) << c.id;
  }
  // Mail is not a target of the export start.
  TestList print(3);
  std::uint32_t total = 0;
  std::int32_t box = 0, copies = 1;
  EXPECT_FALSE(print.StartExport(3, true, String(), String("LISTE"), String("Bestand"), total, box, 0, copies,
                                 String(), nullptr, nullptr, nullptr, String(), String(), {}));
}

TEST_F(PrintRun, LetterheadAndTrailerLayoutsAreLaidIntoTheProject) {
  Row("LISTE", "ErsteTabelle", "V", "T", " ", "True", nullptr);
  StoreRow("LISTE", "Kopf",
           "[Table]\n{\n[Body]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText=Anschrift {Firma}\nWidth=100000\n}\n}\n}\n"
           "[Line]\n{\n[Columns]\n{\n[Column]\n{\nText=Folgeseite\nWidth=100000\n}\n}\n}\n}\n}\n",
           "D  ", 0);
  StoreRow("LISTE", "Ende", "[Table]\n{\n[Body]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText=Ende der Liste\n"
                            "Width=100000\n}\n[Column]\n{\nText=weg\n}\n}\n}\n}\n}\n", "D  ", 0);
  std::string two = std::string(kListLayout) + "[Table]\n{\nName=Platzhalter\nY=30000\n[Body]\n{\n}\n}\n";
  two.insert(two.find("[Table]\n{\n") + 10, "Name=Liste\n");
  StoreRow("LISTE", "Zwei", two, "D  ", 0);
  TestList print(60);
  std::uint32_t total = 0;
  std::int32_t box = 0, copies = 1;
  const std::string pdf = Scratch("kopf.pdf");
  print.SetPrintTarget(4);
  print.SetExportFlag(1);
  print.SetExportPath(String(pdf.c_str()));
  bool preview = false;
  ASSERT_TRUE(print.c_ListLabel::StartPrint(preview, String("LISTE"), String("Bestand"), total, box, 0, copies,
                                            String(), nullptr, nullptr, nullptr, String("LISTE"), String("Kopf"), {},
                                            1, 9999))
      << ::testing::PrintToString(Boxes());
  const std::string text = pdf_check::PdfText(pdf);
  const std::string page1 = text.substr(0, text.find('\f'));
  EXPECT_NE(page1.find("Anschrift Autohaus Nord"), std::string::npos) << text;
  EXPECT_EQ(page1.find("Folgeseite"), std::string::npos);
  EXPECT_NE(text.substr(text.find('\f')).find("Folgeseite"), std::string::npos);

  // The trailer's text takes the place of the table after the named one.
  TestList withTrailer(10);
  const std::string pdf2 = Scratch("nachsatz.pdf");
  withTrailer.SetPrintTarget(4);
  withTrailer.SetExportFlag(1);
  withTrailer.SetExportPath(String(pdf2.c_str()));
  ASSERT_TRUE(withTrailer.c_ListLabel::StartPrint(preview, String("LISTE"), String("Zwei"), total, box, 0, copies,
                                                  String(), nullptr, nullptr, nullptr, String(), String(),
                                                  {t_LLTrailer{String("LISTE"), String("Ende"), String("Liste")}}, 1,
                                                  9999))
      << ::testing::PrintToString(Boxes());
  const std::string text2 = pdf_check::PdfText(pdf2);
  ASSERT_NE(text2.find("Ende der Liste"), std::string::npos) << text2;
  EXPECT_GT(text2.find("Ende der Liste"), text2.find("Typ 10"));
  EXPECT_EQ(text2.find("weg"), std::string::npos);
}

std::string g_response;
bool g_attachmentThere = false;
RC CaptureMail(const std::string& responseFile) {
  g_response = ReadFile(responseFile);
  const auto at = g_response.find("/ANHANG=");
  g_attachmentThere = at != std::string::npos &&
                      fs::exists(g_response.substr(at + 8, g_response.find('\n', at) - at - 8));
  return RC_OK;
}

TEST_F(PrintRun, PdfTargetsWriteTheFileOrHandItToTheMailSender) {
  std::uint32_t total = 0;
  std::int32_t box = 0, copies = 1;
  const std::string pdf = Scratch("ziel.pdf");
  {
    TestList print(5);
    ASSERT_TRUE(print.StartPrint(4, String("LISTE"), String("Bestand"), total, box, 0, copies, nullptr, true,
                                 String(pdf.c_str())));
    EXPECT_NE(pdf_check::PdfText(pdf).find("Typ 5"), std::string::npos);
  }
  {
    TestList print(5);
    const std::string lost = Scratch("fehlt.pdf");
    EXPECT_FALSE(print.StartPrint(4, String("LISTE"), String("Fehlt"), total, box, 0, copies, nullptr, true,
                                  String(lost.c_str())));
    EXPECT_FALSE(fs::exists(lost));
  }
  const cv2_MailSender saved = cv2_SetMailSender(&CaptureMail);
  {
    TestList print(5);
    EXPECT_TRUE(print.StartPrint(3, String("LISTE"), String("Bestand"), total, box, 0, copies, nullptr, true,
                                 String(Scratch("mail.pdf").c_str())));
  }
  (void)cv2_SetMailSender(saved);
  EXPECT_TRUE(g_attachmentThere) << g_response;
  EXPECT_FALSE(fs::exists(Scratch("mail.pdf"))) << "the mailed file is not kept";
  EXPECT_EQ(std::count(g_response.begin(), g_response.end(), '\n'), 6) << g_response;
  EXPECT_EQ(g_response.rfind("/ABSENDER=", 0), 0u);
  EXPECT_NE(g_response.find("\n/BETREFF=\n/ZIEL=\n/TEXT="), std::string::npos);
}

TEST_F(PrintRun, ALayoutChangedInTheDesignerIsStoredAndPrintedSo) {
  {
    TestList print(1);
    c_LL_IO store(2);
    ASSERT_EQ(store.ReadLayoutBlob(String("LISTE"), String("Bestand"), nullptr, nullptr), RC_OK);
    store.MarkLayoutTime();
    rpt_Designer designer(print.GetJob(), RPT_PROJECT_LIST, store.GetMainFilePath().Std());
    std::string error;
    ASSERT_EQ(designer.Load(&error), 0) << error;
    ASSERT_TRUE(designer.Select("Table/Header/Line/Columns/Column"));
    ASSERT_TRUE(designer.SetProperty("Text", "Laufnummer"));
    ASSERT_EQ(designer.Save(&error), 0) << error;
    ASSERT_TRUE(store.IsLayoutChanged());
    ASSERT_EQ(store.WriteLayoutBlob(String("LISTE"), String("Bestand"), nullptr, nullptr, nullptr), RC_OK);
  }
  TestList print(3);
  const std::string pdf = Scratch("geaendert.pdf");
  ASSERT_TRUE(Export(print, "Bestand", pdf));
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_NE(text.find("Laufnummer"), std::string::npos);
  EXPECT_EQ(text.find("Nummer "), std::string::npos);
  // Without a display the designer start says so and stores nothing.
  if (!ui_HasGui()) {
    TestList other(1);
    EXPECT_FALSE(other.StartDesigner(true, String("LISTE"), String("Bestand"), nullptr, nullptr, nullptr));
  }
}

TEST_F(LayoutStore, LayoutChecksAndTheLayoutSignature) {
  StoreRow("AKTE", "Karte 'B'", "x");
  EXPECT_TRUE(ExistiertLayoutInDb(String("Karte 'B'"), String("AKTE")));
  EXPECT_FALSE(ExistiertLayoutInDb(String("Karte 'B'"), String("ANDERE")));
  EXPECT_FALSE(ExistiertLayoutInDb(String("Karte"), String("AKTE")));

  EXPECT_FALSE(IsFormulardruckTV()) << "no parameter row";
  for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{{"TV", true}, {"PDF", false}, {"", false}}) {
    {
      utc_ApplParameter parameters(db_, 0, "UQ  ");
      ASSERT_TRUE(parameters.Write(String(value), "FORMULARDRUCK", "AUSGABE"));
    }
    EXPECT_EQ(IsFormulardruckTV(), expected) << value;
  }

  // The signature: the change date as YYMMDD and the version text.
  t_KVRRKDAL r;
  ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
  std::strcpy(r.KDAL_ABFRAGE, "AKTE");
  std::strcpy(r.KDAL_LAYOUT, "Formular");
  std::strcpy(r.KDAL_LKZ, "D  ");
  std::strcpy(r.KDAL_SPR, "D  ");
  sqlt_DtInit(r.KDAL_ZP_LAE, DT_RANGE_YYMS);
  sqlt_DtSet(r.KDAL_ZP_LAE, DT_YY, 2009);
  sqlt_DtSet(r.KDAL_ZP_LAE, DT_MO, 3);
  sqlt_DtSet(r.KDAL_ZP_LAE, DT_DD, 5);
  char blob[] = "x";
  r.KDAL_DATEN.mode = BLOB_MEMORY;
  r.KDAL_DATEN.buffer = blob;
  r.KDAL_DATEN.length = 1;
  ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
  Row("AKTE", "LayoutSignatur", "V", "T", " ", "", nullptr);
  Row("AKTE", "LayoutBeschreibung", "V", "T", " ", "", nullptr);
  TestForm print;
  print.SetQueryName(String("AKTE"));
  print.SetLayoutName(String("Formular"));
  print.SetVersionSuffix(String("3.1"));
  StartPrinting(print, {"LayoutSignatur", "LayoutBeschreibung"});
  EXPECT_EQ(print.GetKDALData(), RC_OK);
  EXPECT_EQ(Held(print, "LayoutSignatur"), "\xA9" "090305/#3.1");
  EXPECT_EQ(Held(print, "LayoutBeschreibung"), "") << "a NULL description";
  print.SetLayoutName(String("fehlt"));
  EXPECT_EQ(print.GetKDALData(), RC_NOROW);
  EXPECT_EQ(Held(print, "LayoutSignatur"), "");
}

TEST_F(PrintRun, TheLogPrintPrintsTheLinesUnderTheTitle) {
  Row("PROTOKOLL", "Titel", "V", "T", " ", "Titel", nullptr);
  Row("PROTOKOLL", "Zeile", "F", "T", "R", "Zeile", nullptr);
  StoreRow("PROTOKOLL", "Protokoll", ReadFile(std::string(KX_SOURCE_DIR) + "/resources/layouts/protokoll.lst"), "D  ", 0);
  ui_PdfPrinterSettings() = ui_PdfSettings{};
  ui_PdfPrinterSettings().directory = dir_.string();
  for (const auto& lines : {std::vector<String>{String("Satz 1 importiert"), String("Satz 2 abgelehnt")},
                            std::vector<String>{}}) {
    fs::remove(dir_ / "Protokoll.pdf");
    c_LogDruck log(nullptr, nullptr, String("Protokoll"));
    ASSERT_TRUE(log.PrintFormular(String(UI_PDF_PRINTER), lines, String("Protokoll"), String("Import vom 01.12."), 1,
                                  nullptr, nullptr))
        << ::testing::PrintToString(Boxes());
    const std::string text = pdf_check::PdfText((dir_ / "Protokoll.pdf").string());
    EXPECT_NE(text.find("Import vom 01.12."), std::string::npos) << text;
    for (const String& line : lines) EXPECT_NE(text.find(line.Std()), std::string::npos) << line.Std();
  }
}

}  // namespace
