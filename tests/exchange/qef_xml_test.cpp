// The XML form: a full case through text -> XML -> text reads back equal, in
// memory and as files with side files; broken XML refused; a bounded fuzz
// run of both converters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "casestore/gz_alloc.h"
#include "exchange/qef.h"
#include "exchange/qef_xml.h"
#include "tests/casestore/gz_testdb.h"

namespace fs = std::filesystem;

namespace {

std::string MemText(t_NdKVRRKAKT* tree, std::int16_t mode) {
  Qef_Klasse q;
  q.SetMemMode(mode);
  char* text = nullptr;
  std::int32_t length = 0;
  EXPECT_EQ(q.qef_MemExport(&text, tree, qefTokCase(), &length), RC_OK);
  std::string s(text ? text : "", static_cast<std::size_t>(length));
  delete[] text;
  return s;
}

RC ToXml(const std::string& qef, std::string* xml, bool namespaces = false) {
  c_QefXML x;
  x.EnableHeader();
  if (namespaces) x.EnableNamespaces();
  x.SetQefText(qef);
  RC rc = x.SetTransferMode(13);
  if (rc == RC_OK) rc = x.Transfer();
  *xml = x.GetXmlText();
  return rc;
}

RC ToQef(const std::string& xml, std::string* qef) {
  c_QefXML x;
  x.SetXmlText(xml);
  RC rc = x.SetTransferMode(23);
  if (rc == RC_OK) rc = x.Transfer();
  *qef = x.GetQefText();
  return rc;
}

// The tree read back from memory-form text, as text.
std::string ReadBack(const std::string& text) {
  t_NdKVRRKAKT* back = nullptr;
  std::int16_t count = 9;
  Qef_Klasse q;
  const RC rc = q.qef_MemImport(&back, qefTokCase(), text.data(), static_cast<std::int32_t>(text.size()), &count,
                                false, 0, Link(), true, true);
  EXPECT_EQ(rc, RC_OK);
  const std::string t = back ? gz_test::TreeText(back) : "";
  qef_FreeTrees(back);
  return t;
}

}  // namespace

TEST(QefXml, FullCaseThroughXmlReadsBackEqual) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("X1", 12);
  std::strcpy(tree->pData->KAKT_BESCHR, "Zeile 1\r\nZeile <2> & \"\xFC\"");
  tree->pData->KAKT_BESCHR_ind = 0;
  for (std::int16_t mode : {0, 1}) {
    const std::string text = MemText(tree, mode);
    std::string xml;
    ASSERT_EQ(ToXml(text, &xml, mode == 1), RC_OK);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<QEF ", 0), 0u);
    EXPECT_NE(xml.find(std::string("<KAKT_BESCHR ") + (mode == 1 ? "s:type=\"y:string\"" : "") +
                       ">Zeile 1#xD#xAZeile &lt;2&gt; &amp; &quot;\xC3\xBC&quot;</KAKT_BESCHR>"),
              std::string::npos)
        << mode;
    std::string again;
    ASSERT_EQ(ToQef(xml, &again), RC_OK) << mode;
    EXPECT_EQ(ReadBack(again), ReadBack(text)) << mode;
  }
  gz_AZDelAZMemNode(tree, 0);
}

TEST(QefXml, FilesWithSideFilesConvertBothWays) {
  const fs::path dir = fs::temp_directory_path() / ("kx_qefxml_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  t_NdKVRRKAKT* tree = gz_test::FullTree("X2", 3);
  const fs::path qef = dir / "x.qef";
  std::FILE* f = std::fopen(qef.c_str(), "w");
  Qef_Klasse q(true);
  ASSERT_EQ(q.qef_Export(Link(), tree, qefTokCase(), f, qef.c_str(), true), RC_OK);
  std::fclose(f);
  c_QefXML x;
  x.EnableHeader();
  x.SetQefFile(qef.string());
  x.SetXmlFile((dir / "x.xml").string());
  ASSERT_EQ(x.SetTransferMode(10), RC_OK);
  ASSERT_EQ(x.Transfer(), RC_OK);
  c_QefXML back;
  back.SetXmlFile((dir / "x.xml").string());
  back.SetQefFile((dir / "y.qef").string());
  ASSERT_EQ(back.SetTransferMode(20), RC_OK);
  ASSERT_EQ(back.Transfer(), RC_OK);
  std::ifstream in(dir / "y.qef", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(ReadBack(s.str()), ReadBack(MemText(tree, 0)));
  gz_AZDelAZMemNode(tree, 0);
  fs::remove_all(dir);
}

TEST(QefXml, BrokenXmlIsRefused) {
  struct Case {
    const char* id;
    std::string xml;
    unsigned rc;
  } cases[] = {
      {"not well formed", "<QEF ><KVRRKAKT ><KAKT_AZ >A</KAKT_AZ></QEF>", RC_QEF_XML},
      {"no table", "<QEF ></QEF>", RC_QEF_XML},
      {"an unknown table", "<QEF ><KVRRXXXX ></KVRRXXXX></QEF>", RC_QEF_XML},
      {"an unknown field", "<QEF ><KVRRKAKT ><KAKT_NEU >1</KAKT_NEU></KVRRKAKT></QEF>", RC_QEF_XML},
      {"a character outside the code page", "<QEF ><KVRRKAKT ><KAKT_AZ >\xE2\x82\xAC\xE4\xB8\xAD</KAKT_AZ></KVRRKAKT></QEF>",
       RC_QEF_XML},
      {"a blob that is no Base64", "<QEF ><KVRRKAKT ><KVRRKTBA ><KTBA_TE >***</KTBA_TE></KVRRKTBA></KVRRKAKT></QEF>",
       RC_QEF_XML},
      {"a mode that does not exist", "", RC_FAIL},
  };
  for (const Case& c : cases) {
    c_QefXML x;
    x.SetXmlText(c.xml);
    RC rc = x.SetTransferMode(c.xml.empty() ? 99 : 23);
    if (rc == RC_OK) rc = x.Transfer();
    EXPECT_EQ(rc, c.rc) << c.id;
    EXPECT_TRUE(x.GetQefText().empty()) << c.id;
  }
}

TEST(QefXml, ConvertersSurviveMutatedInput) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("F3", 2);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    if (h != GZ_KVRRKAAB && h != GZ_KVRRKTBA && h != GZ_KVRRKAFH) gz_AZDelList(tree, h, 0);
  const std::string text = MemText(tree, 1);
  gz_AZDelAZMemNode(tree, 0);
  std::string xml;
  ASSERT_EQ(ToXml(text, &xml), RC_OK);
  std::mt19937 rng(815);
  for (int round = 0; round < 400; ++round) {
    const bool toXml = round % 2 == 0;
    std::string t = toXml ? text : xml;
    for (int e = 0; e < 1 + static_cast<int>(rng() % 4); ++e) {
      const std::size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t[at] = static_cast<char>(rng() % 256); break;
        case 1: t.erase(at, 1 + rng() % 40); break;
        case 2: t.insert(at, toXml ? "KTBA_TE\t999\r\n" : "<KVRRKAAB ><KAAB_AZ >&#xd;</KAAB_AZ>"); break;
      }
      if (t.empty()) t = "<";
    }
    std::string out;
    if (toXml) (void)ToXml(t, &out);
    else (void)ToQef(t, &out);
  }
}
