// The equipment traces: the list trace's lines (number, lock, price cut to
// a whole number, rule labels), and the case-equipment dump in the program
// trace; an equipment trace that cannot be written is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"
#include "valuation/kxaus01.h"

namespace {

TEST(EquipmentTrace, ListLinesShowNumberLockPriceAndRules) {
  t_AvListe list;
  const auto add = [&](std::int32_t av, bool released, double np, std::int8_t logik, std::int8_t lfd) {
    auto e = std::make_unique<t_AvElement>();
    e->Av = av;
    e->AvBenn = "AV" + std::to_string(av);
    e->KzAvArt = 'X';
    e->BzVon = 300;
    e->LnrBz = 0;
    e->Prio = 'E';
    e->AvNp = np;
    e->AvNp_ind = 0;
    e->KzLogik = logik;
    e->LfdNr = lfd;
    e->BedAv = 600;
    if (released) e->KzFrei[0] = 0x40;
    list.push_back(std::move(e));
  };
  add(1234, true, 1234.99, 1, 0);
  add(1234, true, 1234.99, 1, 1);  // same variant: a second rule row, no label
  add(77, false, 10, -1, -1);
  EXPECT_EQ(Kx_AvListeTraceText(list),
            "\n 1234 AV1234\n  X Bauzeit  300 0, Prio E, NP  1234  , NIWE   600,   600"
            "\n   77(gesperrt) AV77\n  X Bauzeit  300 0, Prio E, NP    10  \n");
}

TEST(EquipmentTrace, CaseDumpAndUnwritableEquipmentTrace) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_avtrace_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string traceFile = (dir / "kx.trc").string();
  const std::int16_t word = ut_TraceWord;
  ut_TraceWord = static_cast<std::int16_t>(word | 1);
  ut_SetTraceFile(traceFile.c_str());
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  Kx_AzAvTrace(tree, "ohne");
  t_KVRRKAAV row;
  (void)sql_KVRRKAAV_Init(&row);
  row.KAAV_AV = 4711;
  std::snprintf(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, "Navigation");
  ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKAAV, &row), nullptr);
  Kx_AzAvTrace(tree, "mit");
  Kx_AvTrace("Zeile\n");
  // The folder is gone: the equipment trace is skipped without harm.
  ut_SetTraceFile((dir / "fehlt" / "kx.trc").string().c_str());
  Kx_AvTrace("nicht geschrieben\n");
  ut_SetTraceFile(nullptr);
  ut_TraceWord = word;
  gz_AZDelAZMemNode(tree, 0);

  std::ifstream in(traceFile);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_EQ(text.find("\tK\t"), text.rfind("\tK\t"));  // one row line, from the second dump
  EXPECT_NE(text.find(" 4711\t"), std::string::npos);
  EXPECT_NE(text.find("ohne:" + Kx_AzAvTraceKopf()), std::string::npos);
  std::ifstream av(dir / "KX_AV.TXT");
  std::string line;
  EXPECT_TRUE(std::getline(av, line));
  EXPECT_EQ(line, "Zeile");
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
  std::filesystem::remove_all(dir);
}

}  // namespace
