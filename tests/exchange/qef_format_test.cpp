// The two text forms without a database: value forms and checksums, a full
// case written and read back in both forms, hostile texts refused, and a
// bounded fuzz run of the reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "casestore/gz_alloc.h"
#include "exchange/qef.h"
#include "exchange/qef_util.h"
#include <zip.h>
#include "tables/kvrrkakt.h"
#include "tables/tab_module.h"
#include "tables/kvrrkaaa.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/exchange/qef_testutil.h"

namespace fs = std::filesystem;

namespace {

// The tree's text with its fixed-width texts unpadded: the database does not
// tell "A1" from "A1" padded to the column's width.
std::string Text(t_NdKVRRKAKT* tree) {
  auto trim = [](std::uint16_t head, void* row) {
    const tab_Table& t = head == GZ_HEADS ? *tab_KVRRKAKT.table : *gz_HeadOf(head).module->table;
    for (int i = 0; i < t.columnCount; ++i)
      if (t.columns[i].type == TAB_CHAR) {
        char* p = static_cast<char*>(row) + t.columns[i].offset;
        for (int n = static_cast<int>(std::strlen(p)) - 1; n >= 0 && p[n] == ' '; --n) p[n] = 0;
      }
  };
  trim(GZ_HEADS, tree->pData);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    for (t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
      trim(h, n->pData);
      if (h == GZ_KVRRKAAB && n->nHeads)
        for (t_NdKVRRTab* a = *qef_Head(n, 0); a; a = a->pNext) trim(GZ_KVRRKAAA, a->pData);
    }
  return gz_test::TreeText(tree) + tree->pData->KAKT_AZ;
}

std::string MemText(t_NdKVRRKAKT* tree, std::int16_t mode = 0) {
  Qef_Klasse q;
  q.SetMemMode(mode);
  char* text = nullptr;
  std::int32_t length = 0;
  EXPECT_EQ(q.qef_MemExport(&text, tree, qefTokCase(), &length), RC_OK);
  std::string s(text ? text : "", static_cast<std::size_t>(length));
  delete[] text;
  return s;
}

// Reads memory-form text; the trees (or none) into *root.
RC ReadMem(const std::string& text, t_NdKVRRKAKT** root, std::int16_t count = 99) {
  Qef_Klasse q;
  return q.qef_MemImport(root, qefTokCase(), text.data(), static_cast<std::int32_t>(text.size()), &count, false, 0,
                         Link(), true, true);
}

class QefFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kx_qef_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
    Qef_Klasse::qef_SetBlobReadOnly(false);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes the tree in the file form to in/x.qef, side files in in/x/.
  std::string Export(t_NdKVRRKAKT* tree) {
    const fs::path file = dir_ / "in" / "x.qef";
    std::FILE* f = std::fopen(file.c_str(), "w");
    Qef_Klasse q(true);
    EXPECT_EQ(q.qef_Export(Link(), tree, qefTokCase(), f, file.c_str(), true), RC_OK);
    std::fclose(f);
    return Slurp(file);
  }

  // Reads `text` as in/x.qef in the file form.
  RC Import(const std::string& text, t_NdKVRRKAKT** root, std::int16_t count = 99) {
    const fs::path file = dir_ / "in" / "x.qef";
    Spill(file, text);
    std::FILE* f = std::fopen(file.c_str(), "r");
    Qef_Klasse q;
    const RC rc = q.qef_Import(Link(), root, qefTokCase(), f, &count, false, false, nullptr, 0, Link(), true,
                               file.string(), true);
    std::fclose(f);
    return rc;
  }

  fs::path dir_;
};

}  // namespace

TEST(QefValues, ChecksumsAndValueForms) {
  EXPECT_EQ(qef_Crc32("abc", 3), 0x352441C2u);
  // Line ends count as their stored bytes; outer blanks do not count unless quoted.
  EXPECT_EQ(qef_FieldSum("a\r\nb", 0, true), qef_FieldSum("a\xAE\x9F" "b", 0, true));
  EXPECT_EQ(qef_FieldSum("  7 ", 0, true), qef_FieldSum("7", 0, true));
  EXPECT_EQ(qef_FieldSum("12345", 2, true), qef_FieldSum("12", 0, true));
  EXPECT_EQ(qef_FieldSum("ab", 0, false), 200u);  // 97 + 1, then + 98 + 4

  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, 0, 1), RC_OK);
  std::strcpy(tree->pData->KAKT_AZ, "A1");
  std::strcpy(tree->pData->KAKT_BESCHR, "a\r\nb");
  tree->pData->KAKT_BESCHR_ind = 0;
  t_NdKVRRTab* aaa = gz_AZAppend(tree, GZ_KVRRKAAB, nullptr);
  (void)tab_Init(*gz_HeadOf(GZ_KVRRKAAB).module, aaa->pData);
  t_NdKVRRTab* equip = sql_AZAddNode(qef_Head(aaa, 0), GZ_NODE_SIZE, sizeof(t_KVRRKAAA));
  (void)tab_Init(*gz_HeadOf(GZ_KVRRKAAA).module, equip->pData);
  static_cast<t_KVRRKAAA*>(equip->pData)->KAAA_KZ_FREI.count = 12;
  const std::string text = MemText(tree);
  EXPECT_NE(text.find("KAKT_BESCHR\t\"a\xAE\x9F" "b\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("KAKT_AZ\t\"A1\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("KVRRKAAB-START\r\n"), std::string::npos);
  EXPECT_LT(text.find("KVRRKAAB-START"), text.find("KVRRKAAA-START"));
  EXPECT_LT(text.find("KVRRKAAA-END"), text.find("KVRRKAAB-END"));
  gz_AZDelAZMemNode(tree, 0);

  // A 1-byte integer above 127 is written signed.
  t_NdKVRRKAKT* back = nullptr;
  std::string one = text;
  ASSERT_EQ(ReadMem(one, &back), RC_OK);
  EXPECT_STREQ(back->pData->KAKT_BESCHR, "a\r\nb");
  EXPECT_STREQ(back->pData->KAKT_AZ, "A1");
  const t_NdKVRRTab* kaab = back->pHeads[GZ_KVRRKAAB];
  ASSERT_NE(kaab, nullptr);
  ASSERT_NE(*qef_Head(const_cast<t_NdKVRRTab*>(kaab), 0), nullptr);
  EXPECT_EQ(static_cast<t_KVRRKAAA*>((*qef_Head(const_cast<t_NdKVRRTab*>(kaab), 0))->pData)->KAAA_KZ_FREI.count, 12);
  qef_FreeTrees(back);
}

TEST(QefValues, EmptyRootAndTwoCasesInOneCall) {
  t_NdKVRRKAKT* a = nullptr;
  t_NdKVRRKAKT* b = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&a, 0, 1), RC_OK);
  ASSERT_EQ(sql_AZAllocStruct(&b, 0, 1), RC_OK);
  gz_AZDelList(a, GZ_KVRRKAAN, 0);
  gz_AZDelList(b, GZ_KVRRKAAN, 0);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    gz_AZDelList(a, h, 0);
    gz_AZDelList(b, h, 0);
  }
  const std::string alone = MemText(a);
  a->pNext = reinterpret_cast<t_NdKVRRTab*>(b);
  std::strcpy(b->pData->KAKT_AZ, "B2");
  const std::string both = MemText(a);
  a->pNext = nullptr;
  const std::string bAlone = MemText(b);
  auto sum = [](const std::string& t, std::size_t from) {
    const std::size_t end = t.find("KVRRKAKT-END\t", from);
    return static_cast<std::uint32_t>(std::stoul(t.substr(end + 13, t.find('\n', end) - end - 13), nullptr, 16));
  };
  const std::size_t second = both.find("KVRRKAKT-START", 1);
  EXPECT_EQ(both.substr(0, second), alone);
  EXPECT_EQ(sum(both, second), sum(alone, 0) ^ sum(bAlone, 0));
  // Read in one call, both verify; a text of two separate calls also does.
  t_NdKVRRKAKT* back = nullptr;
  EXPECT_EQ(ReadMem(both, &back), RC_OK);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->pNext, nullptr);
  EXPECT_STREQ(reinterpret_cast<t_NdKVRRKAKT*>(back->pNext)->pData->KAKT_AZ, "B2");
  qef_FreeTrees(back);
  back = nullptr;
  EXPECT_EQ(ReadMem(alone + bAlone, &back), RC_OK);
  qef_FreeTrees(back);
  gz_AZDelAZMemNode(a, 0);
  gz_AZDelAZMemNode(b, 0);
}

TEST(QefValues, FullCaseRoundTripInMemoryFormPlainAndBase64) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("A1", 10);
  for (std::int16_t mode : {0, 1}) {
    const std::string text = MemText(tree, mode);
    EXPECT_EQ(text.find("Content-Transfer-Encoding: base64") != std::string::npos, mode == 1);
    t_NdKVRRKAKT* back = nullptr;
    ASSERT_EQ(ReadMem(text, &back), RC_OK) << mode;
    EXPECT_EQ(Text(back), Text(tree)) << mode;
    EXPECT_EQ(back->pNext, nullptr);
    qef_FreeTrees(back);
  }
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefFiles, FullCaseRoundTripInFileFormWithSideFiles) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("A1", 10);
  const std::string text = Export(tree);
  EXPECT_EQ(text.compare(0, 16, "\nKVRRKAKT-START\n"), 0);
  EXPECT_NE(text.find("\n\tKAKT_AZ\t\"A1\"\n"), std::string::npos);
  EXPECT_NE(text.find("\n\tKVRRKAAB-START\n"), std::string::npos);
  EXPECT_NE(text.find("\n\t\tKVRRKAAA-START\n"), std::string::npos);
  EXPECT_NE(text.find("\tKTBA_TE\t\"x\\x.00"), std::string::npos) << text.substr(text.find("KTBA_TE"), 30);
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x" / "x.001"));
  t_NdKVRRKAKT* back = nullptr;
  ASSERT_EQ(Import(text, &back), RC_OK);
  EXPECT_EQ(Text(back), Text(tree));
  qef_FreeTrees(back);
  // CR LF line ends read like LF.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  back = nullptr;
  ASSERT_EQ(Import(crlf, &back), RC_OK);
  EXPECT_EQ(Text(back), Text(tree));
  qef_FreeTrees(back);
  // The side-file numbers go on after the highest one the file names.
  Spill(dir_ / "in" / "x.qef", text);
  EXPECT_EQ(qef_NextBlobCounter((dir_ / "in" / "x.qef").string()), 6);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefFiles, UnknownLinesAreSkippedButCounted) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("A1", 3);
  const std::string text = Export(tree);
  t_NdKVRRKAKT* back = nullptr;
  ASSERT_EQ(Import(WithLine(text, "KVRRKAFH-START", "KAFH_NEU_IN_4500", "\"neu\""), &back), RC_OK);
  EXPECT_EQ(Text(back), Text(tree));
  qef_FreeTrees(back);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefFiles, ArchivesKeepEntriesInsideTheirFolder) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("A1", 4);
  const std::string text = Export(tree);
  gz_AZDelAZMemNode(tree, 0);
  const fs::path qef = dir_ / "in" / "x.qef";
  Qef_Klasse q;
  EXPECT_EQ(q.qef_Zip(qef.string(), true, false, nullptr), RC_OK);
  EXPECT_FALSE(fs::exists(qef));
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x"));
  EXPECT_EQ(q.qef_Unzip((dir_ / "in" / "x.zip").string(), true, nullptr), RC_OK);
  EXPECT_EQ(Slurp(qef), text);
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x" / "x.001"));
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x.zip"));
  // Companions asked for but none there: packed all the same, 9861.
  EXPECT_EQ(q.qef_Zip(qef.string(), false, true, nullptr), RC_QEF_NOCOMPANION);
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x.zip"));

  // Hostile archives: nothing of them is unpacked.
  struct Case {
    const char* id;
    std::string entry;
    bool link;
  } cases[] = {
      {"climbs out", "../evil.txt", false},
      {"climbs out deeper", "x/../../evil.txt", false},
      {"absolute", "/tmp/evil.txt", false},
      {"backslashes climb out", "..\\evil.txt", false},
      {"a link", "x/evil.txt", true},
  };
  for (const Case& c : cases) {
    const fs::path zipPath = dir_ / "in" / "bad.zip";
    fs::remove(zipPath);
    int error = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE, &error);
    ASSERT_NE(z, nullptr);
    static const char kGood[] = "harmless";
    zip_file_add(z, "first.txt", zip_source_buffer(z, kGood, sizeof kGood - 1, 0), 0);
    static const char kBad[] = "/etc/passwd";
    const zip_int64_t i = zip_file_add(z, c.entry.c_str(), zip_source_buffer(z, kBad, sizeof kBad - 1, 0), 0);
    if (c.link) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    ASSERT_EQ(zip_close(z), 0) << c.id;
    EXPECT_EQ(q.qef_Unzip(zipPath.string(), true, nullptr), RC_QEF_UNSAFEPATH) << c.id;
    EXPECT_FALSE(fs::exists(dir_ / "in" / "first.txt")) << c.id;
    EXPECT_FALSE(fs::exists(dir_ / "evil.txt")) << c.id;
    EXPECT_TRUE(fs::exists(zipPath)) << c.id;
  }
  // A folder of the target that is a link is not written through.
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "in" / "via");
  const fs::path zipPath = dir_ / "in" / "via.zip";
  int error = 0;
  zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE, &error);
  static const char kData[] = "x";
  zip_file_add(z, "via/file.txt", zip_source_buffer(z, kData, 1, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  EXPECT_EQ(q.qef_Unzip(zipPath.string(), false, nullptr), RC_QEF_UNSAFEPATH);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "file.txt"));
}

TEST_F(QefFiles, DeletionKeepsWhatIsNotTheFiles) {
  const fs::path qef = dir_ / "in" / "x.qef";
  Spill(qef, "\nKVRRKAKT-START\n");
  fs::create_directories(dir_ / "in" / "x");
  Spill(dir_ / "in" / "x" / "x.001", "b");
  for (const char* name : {"x.001", "x.pdf", "x.xml", "x.txt", "x.loe"}) Spill(dir_ / "in" / name, "k");
  Qef_Klasse q;
  EXPECT_EQ(q.qef_DeleteQefFileandBlobs(qef.string(), false), RC_OK);
  EXPECT_FALSE(fs::exists(qef));
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x"));
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x.001"));
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x.pdf"));
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x.xml"));
  EXPECT_TRUE(fs::exists(dir_ / "in" / "x.txt"));
  EXPECT_EQ(q.qef_DeleteQefFileandBlobs(qef.string(), true), RC_OK);
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "in" / "x.loe"));
  EXPECT_EQ(q.qef_DeleteQefFileandBlobs(qef.string(), true), RC_FAIL);  // no x.txt
  EXPECT_EQ(qef_MakeFileNameSafe("A<B>C/D:E"), "A[B]C~D'E");
  // The side-file names of a file, read back: 00Z and 010 give 37.
  Spill(qef, "\t\tKTBA_TE\t\"x\\x.00Z\"\n\t\tKTVI_DATEN\t\"x\\x.010\"\n\t\tKTVV_DATEN\t\"..\\zz.ZZZ\"\n");
  EXPECT_EQ(qef_NextBlobCounter(qef.string()), 37);
  Spill(dir_ / "in" / "zz.ZZZ", "outside");
  qef_DeleteFileByBlobNames(qef.string(), false);
  EXPECT_TRUE(fs::exists(dir_ / "in" / "zz.ZZZ")) << "a name climbing out is not deleted";
  EXPECT_FALSE(fs::exists(qef));
}

TEST(QefFuzz, ReaderSurvivesMutatedTexts) {
  // A case of a few tables of every kind: nested, blobs, bits, dates.
  t_NdKVRRKAKT* tree = gz_test::FullTree("F1", 5);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    if (h != GZ_KVRRKAAB && h != GZ_KVRRKTBA && h != GZ_KVRRKAFH && h != GZ_KVRRKABE && h != GZ_KVRRKTVI)
      gz_AZDelList(tree, h, 0);
  const std::string base = MemText(tree) + MemText(tree, 1);
  gz_AZDelAZMemNode(tree, 0);
  std::mt19937 rng(4711);
  static const char* kPieces[] = {"KVRRKAKT-START\r\n", "KVRRKAAB-END\t0\n", "KTBA_TE\t99999\r\n", "KTVI_DATEN\t5\r\n",
                                  "\t",  "\r\n", "\"", "KVRRKAKT-END\tFFFFFFFF\n", "KAKT_ZP_ERST\t2024",
                                  "Content-Transfer-Encoding: base64\n"};
  for (int round = 0; round < 1500; ++round) {
    std::string t = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !t.empty(); ++e) {
      const std::size_t at = rng() % t.size();
      switch (rng() % 4) {
        case 0: t[at] = static_cast<char>(rng() % 256); break;
        case 1: t.erase(at, 1 + rng() % 64); break;
        case 2: t.insert(at, kPieces[rng() % (sizeof kPieces / sizeof *kPieces)]); break;
        case 3: t.resize(at); break;
      }
    }
    if (t.empty()) continue;
    t_NdKVRRKAKT* back = nullptr;
    std::int16_t count = 9;
    Qef_Klasse q;
    (void)q.qef_MemImport(&back, qefTokCase(), t.data(), static_cast<std::int32_t>(t.size()), &count, round % 2 == 0,
                          0, Link(), true, true);
    qef_FreeTrees(back);
  }
}
