// Layouts through the exchange file: export and import round trip, the zip
// form, appending, the overwrite question, and a bounded fuzz run of the
// import over mutated files.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/ui/ui_box.h"
#include "print/c_kvrrkdal_export.h"
#include "print/c_kvrrkdal_import.h"
#include "tables/kvrrkdal.h"
#include "tests/print/ll_testutil.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LayoutExchange : public PrintTest {
 protected:
  void TearDown() override {
    ui_ClearBoxScript();
    PrintTest::TearDown();
  }
  void Store(const char* query, const char* layout, const std::string& blob, const char* beschr,
             std::int16_t update) {
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, query);
    std::strcpy(r.KDAL_LAYOUT, layout);
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    std::strcpy(r.KDAL_BESCHR, beschr);
    r.KDAL_BESCHR_ind = 0;
    r.KDAL_ZRECHT = 10002;
    r.KDAL_LNR_AL_UPD = update;
    std::string copy = blob;
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = copy.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  // "description|right|edit mark|blob" of the stored row, "<none>" without one.
  std::string Row(const char* query, const char* layout) {
    t_KVRRKDAL r;
    EXPECT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, query);
    std::strcpy(r.KDAL_LAYOUT, layout);
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    std::int32_t ta = -1;
    EXPECT_EQ(sql_TaStartLevel(&ta, 1), RC_OK);
    const RC rc = sql_KVRRKDAL_Read(db_, &r);
    (void)sql_TaAbort(ta);
    if (rc != RC_OK) return "<none>";
    std::string beschr(r.KDAL_BESCHR);
    while (!beschr.empty() && beschr.back() == ' ') beschr.pop_back();
    const std::string blob(static_cast<const char*>(r.KDAL_DATEN.buffer), static_cast<std::size_t>(r.KDAL_DATEN.length));
    std::free(r.KDAL_DATEN.buffer);
    return beschr + "|" + std::to_string(r.KDAL_ZRECHT) + "|" + std::to_string(r.KDAL_KZ_BEARB) + "|" + blob;
  }
  void Clear() {
    if (Count(db_, "SELECT COUNT(*) FROM KVRRKDAL") > 0) Exec(db_, "DELETE FROM KVRRKDAL");
  }
  const std::string blobA_ = std::string("[Project]\n{\n Type=List\n}\n") + std::string("\0\x01\xff", 3);
  const std::string blobB_ = "[Project]\n{\n Type=Card\n}\n";
};

TEST_F(LayoutExchange, LayoutsTravelWholeThroughAFileAndAZip) {
  Store("AKTE", "Vertrag", blobA_, "Ein Vertrag mit 'Zitat'", 5000);
  Store("LISTE", "Bestand", blobB_, "Bestandsliste", 0);
  const std::string a = Row("AKTE", "Vertrag"), b = Row("LISTE", "Bestand");
  for (const char* name : {"layouts.qef", "layouts.zip"}) {
    const fs::path file = dir_ / name;
    c_KVRRKDAL_Export ex(nullptr, {{"AKTE", "Vertrag"}, {"LISTE", "Bestand"}});
    ASSERT_EQ(ex.ExportNach(file.string()), RC_OK) << name;
    EXPECT_TRUE(fs::exists(file)) << name;
    if (fs::path(name).extension() == ".zip") {
      EXPECT_FALSE(fs::exists(dir_ / "layouts.qef")) << "packed and removed";
      EXPECT_FALSE(fs::exists(dir_ / "layouts")) << "side files packed and removed";
    }
    Clear();
    c_KVRRKDAL_Import im(nullptr);
    ASSERT_EQ(im.ImportFile(file.string()), RC_OK) << name;
    EXPECT_EQ(Row("AKTE", "Vertrag"), a) << name;
    // An old layout comes in editable.
    EXPECT_EQ(Row("LISTE", "Bestand"), "Bestandsliste|10002|1|" + blobB_) << name;
    EXPECT_NE(b, Row("LISTE", "Bestand"));
    fs::remove(file);
  }
}

TEST_F(LayoutExchange, ExportAppendsAndLeavesNoEmptyFile) {
  Store("AKTE", "Vertrag", blobA_, "A", 5000);
  Store("AKTE", "Bestellung", blobB_, "B", 5000);
  const fs::path file = dir_ / "x.qef";
  ASSERT_EQ(c_KVRRKDAL_Export(nullptr, {{"AKTE", "Vertrag"}}).ExportNach(file.string()), RC_OK);
  ASSERT_EQ(c_KVRRKDAL_Export(nullptr, {{"AKTE", "Bestellung"}}).ExportNach(file.string()), RC_OK);
  Clear();
  ASSERT_EQ(c_KVRRKDAL_Import(nullptr).ImportFile(file.string()), RC_OK);
  EXPECT_EQ(Row("AKTE", "Vertrag"), "A|10002|0|" + blobA_);
  EXPECT_EQ(Row("AKTE", "Bestellung"), "B|10002|0|" + blobB_);
  // Nothing readable: the file is not left behind; no pairs: nothing at all.
  const fs::path leer = dir_ / "leer.qef";
  c_KVRRKDAL_Export ex(nullptr, {{"AKTE", "Fehlt"}});
  EXPECT_EQ(ex.ExportNach(leer.string()), RC_OK);
  EXPECT_FALSE(fs::exists(leer));
  EXPECT_EQ(c_KVRRKDAL_Export(nullptr, {}).ExportNach(leer.string()), RC_NOVALUE);
}

TEST_F(LayoutExchange, AnExistingLayoutIsOverwrittenOnlyWhenTheUserSaysSo) {
  Store("AKTE", "Vertrag", blobA_, "aus der Datei", 5000);
  const fs::path file = dir_ / "x.qef";
  ASSERT_EQ(c_KVRRKDAL_Export(nullptr, {{"AKTE", "Vertrag"}}).ExportNach(file.string()), RC_OK);
  Clear();
  Store("AKTE", "Vertrag", blobB_, "gespeichert", 5000);
  const std::string stored = Row("AKTE", "Vertrag");
  struct Case {
    std::int16_t answer;
    RC rc;
    bool overwritten;
  } const cases[] = {{BOXRET_NO, RC_OK, false}, {BOXRET_CANCEL, RC_CANCEL, false}, {BOXRET_YES, RC_OK, true}};
  for (const Case& c : cases) {
    ui_ScriptBoxAnswer(c.answer);
    EXPECT_EQ(c_KVRRKDAL_Import(nullptr).ImportFile(file.string()), c.rc) << c.answer;
    EXPECT_EQ(Row("AKTE", "Vertrag"), c.overwritten ? "aus der Datei|10002|0|" + blobA_ : stored) << c.answer;
    EXPECT_EQ(ui_ScriptedAnswersLeft(), 0u);
  }
}

TEST_F(LayoutExchange, AZipBesideItsUnpackedNamesImportsNothing) {
  Store("AKTE", "Vertrag", blobA_, "A", 5000);
  const fs::path zip = dir_ / "l.zip";
  ASSERT_EQ(c_KVRRKDAL_Export(nullptr, {{"AKTE", "Vertrag"}}).ExportNach(zip.string()), RC_OK);
  Clear();
  std::ofstream(dir_ / "l.qef") << "fremd";
  EXPECT_EQ(c_KVRRKDAL_Import(nullptr).ImportFile(zip.string()), RC_CANCEL);
  EXPECT_EQ(Row("AKTE", "Vertrag"), "<none>");
  EXPECT_EQ(ReadAll(dir_ / "l.qef"), "fremd") << "a file beside the archive stays as it was";
}

// Mutated exchange files: every import ends with a result, never a crash,
// and a file that does not read whole stores nothing.
TEST_F(LayoutExchange, MutatedFilesNeverCrashTheImport) {
  Store("AKTE", "Vertrag", blobA_, "A", 5000);
  Store("LISTE", "Bestand", blobB_, "B", 5000);
  const fs::path file = dir_ / "f.qef";
  ASSERT_EQ(c_KVRRKDAL_Export(nullptr, {{"AKTE", "Vertrag"}, {"LISTE", "Bestand"}}).ExportNach(file.string()), RC_OK);
  const std::string original = ReadAll(file);
  std::mt19937 rng(4711);
  const char kBytes[] = {'\n', '\t', '"', '-', '0', '9', 'Z', '\\', '.', '/', '\0'};
  for (int i = 0; i < 400; ++i) {
    std::string text = original;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = kBytes[rng() % sizeof kBytes]; break;
        case 1: text.erase(at, 1 + rng() % 16); break;
        case 2: text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 32)); break;
        default: text.resize(at); break;
      }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Clear();
    ui_ScriptBoxAnswer(BOXRET_NO);
    const RC rc = c_KVRRKDAL_Import(nullptr).ImportFile(file.string());
    ui_ClearBoxScript();
    if (rc != RC_OK) EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAL"), 0) << i;
  }
}

}  // namespace
