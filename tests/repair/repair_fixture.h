// Test fixture of the repair kernel: a database with the customer and the
// reference schema filled by the catalogue generator (both connections of
// the program point at it), the busy-number file of the delta-update lock,
// the resource library, and an order builder that makes the case tree the
// repair list hands to the kernel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "casestore/gz_casetree.h"
#include "demo/cat_repair.h"
#include "tables/kvrrkoas.h"

struct t_KVRRKADK;

// One position of an order: catalogue position (0: a free position), repair
// code, entered price and time (-1: none), free position's code.
struct t_TestPos {
  std::int32_t dvn;
  char rc;
  double price = -1;
  double time = -1;
  const char* code = nullptr;
  double quantity = 0;
  double percent = -1;  // deduction or discount percentage of a part (-1: none)
};

// The database is made once for the test suite: the kernel only reads it.
class RepairDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A case tree with the rows the kernel needs and one KVRRKADV row per
  // position; the vehicle is the first repair type with sub-type 1. The
  // rates: mechanics 80, body 90, electrics 100, paint 120 per hour.
  t_NdKVRRKAKT* Order(const std::vector<t_TestPos>& positions);
  // Frees a tree made by Order (with what the kernel appended).
  static void Free(t_NdKVRRKAKT* tree);
  // The print rows of the tree, and the value of a block-99 variable.
  static std::vector<const t_KVRRKADK*> Rows(const t_NdKVRRKAKT* tree, int block);
  static std::string Variable(const t_NdKVRRKAKT* tree, const char* name);
  // The text of the tree's text block of that name; empty when none.
  static std::string TextBlock(const t_NdKVRRKAKT* tree, const char* name);

  static std::filesystem::path dir_;
  static std::string location_;
  static std::int32_t db_;
  static std::vector<t_DemoRepairType> types_;
  t_KVRRKOAS options_{};
};
