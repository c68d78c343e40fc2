// A failed run takes back the print rows and text blocks it appended to the
// case; what the case held before stays.
#include "repair/skl_ergebnis.h"

#include <cstdlib>
#include <cstring>

#include "casestore/gz_alloc.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrktba.h"
#include "tests/repair/repair_fixture.h"

namespace {

using RunResult = RepairDb;

std::size_t Count(const t_NdKVRRTab* n) {
  std::size_t k = 0;
  for (; n; n = n->pNext) ++k;
  return k;
}

void AppendBlock(t_NdKVRRKAKT* tree) {
  t_KVRRKTBA row;
  (void)sql_KVRRKTBA_Init(&row);
  t_BlobValue blob{};
  blob.mode = BLOB_MEMORY;
  blob.length = 3;
  blob.pieces = 1;
  blob.buffer = std::malloc(4);
  std::memcpy(blob.buffer, "abc", 4);
  std::memcpy(&row.KTBA_TE, &blob, sizeof blob);
  ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKTBA, &row), nullptr);
}

TEST_F(RunResult, AFailedRunTakesBackWhatItAppended) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const std::size_t rows = Count(tree->pHeads[GZ_KVRRKADK]);
  const std::size_t blocks = Count(tree->pHeads[GZ_KVRRKTBA]);
  ASSERT_GT(rows, 0u);
  // A further run's writes after the mark go again.
  const t_SklErgebnisMarke mark = skl_ErgebnisMarke(tree);
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  for (int i = 0; i < 3; ++i) ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKADK, &row), nullptr);
  AppendBlock(tree);
  AppendBlock(tree);
  skl_ErgebnisZurueck(mark);
  EXPECT_EQ(Count(tree->pHeads[GZ_KVRRKADK]), rows);
  EXPECT_EQ(Count(tree->pHeads[GZ_KVRRKTBA]), blocks);
  Free(tree);
  // On an empty case everything appended goes.
  tree = Order({{10100, 'E'}});
  const t_SklErgebnisMarke empty = skl_ErgebnisMarke(tree);
  ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKADK, &row), nullptr);
  AppendBlock(tree);
  skl_ErgebnisZurueck(empty);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKTBA], nullptr);
  Free(tree);
}

}  // namespace
