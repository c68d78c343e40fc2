#include "print/c_ll_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/print/ll_testutil.h"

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
