// Fixture of the print-provider tests: the store fixture's customer database,
// the German locale, and a used-vehicle case in memory whose rows a test
// fills; the bytes of a whole tree, to show that printing leaves it alone.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkakt.h"
#include "tests/store/store_testutil.h"

// Every row of every list (and of the body rows' sub-lists), in order.
inline std::string TreeBytes(const t_NdKVRRKAKT* tree) {
  std::string bytes(reinterpret_cast<const char*>(tree->pData), sizeof(t_KVRRKAKT));
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    for (const t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
      bytes.append(reinterpret_cast<const char*>(n->pData), gz_HeadOf(h).recordSize);
      for (std::uint16_t s = 0; s < n->nHeads; ++s) {
        for (const t_NdKVRRTab* sub = n->pHeads[s]; sub; sub = sub->pNext) {
          bytes.append(reinterpret_cast<const char*>(sub->pData), gz_HeadOf(GZ_KVRRKAAA).recordSize);
        }
      }
    }
  }
  return bytes;
}

// The first list whose rows differ between two trees' bytes ("" when none):
// a readable failure instead of two dumps.
inline std::string FirstChangedList(const std::string& before, const t_NdKVRRKAKT* tree) {
  const std::string after = TreeBytes(tree);
  if (after == before) return "";
  std::size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  std::size_t offset = sizeof(t_KVRRKAKT);
  if (at < offset) return "KVRRKAKT at byte " + std::to_string(at);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    for (const t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
      offset += gz_HeadOf(h).recordSize;
      if (at < offset) return std::string(gz_HeadOf(h).table) + " at byte " + std::to_string(at - offset + gz_HeadOf(h).recordSize);
      for (std::uint16_t s = 0; s < n->nHeads; ++s) {
        for (const t_NdKVRRTab* sub = n->pHeads[s]; sub; sub = sub->pNext) offset += gz_HeadOf(GZ_KVRRKAAA).recordSize;
      }
    }
  }
  return "the tree's size";
}

inline void SetText(char* column, std::size_t size, const char* text) {
  std::memset(column, 0, size);
  std::strncpy(column, text, size - 1);
}
#define KXT_SET(column, text) SetText(column, sizeof column, text)

class FormsTest : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    intl_ = std::make_unique<c_International>(LANGUAGE_GERMAN);
    cv2_pInternational = intl_.get();
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
  }
  void TearDown() override {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
    cv2_pInternational = nullptr;
    StoreDbTest::TearDown();
  }
  // A new used-vehicle case with initialised single rows.
  t_NdKVRRKAKT* NewCase(const char* az) {
    EXPECT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    SetText(tree_->pData->KAKT_AZ, sizeof tree_->pData->KAKT_AZ, az);
    return tree_;
  }
  template <class T>
  T* Single(std::uint16_t head) {
    if (!tree_->pHeads[head]) gz_AZAppend(tree_, head, nullptr);
    return static_cast<T*>(tree_->pHeads[head]->pData);
  }

  std::unique_ptr<c_International> intl_;
  t_NdKVRRKAKT* tree_ = nullptr;
};
