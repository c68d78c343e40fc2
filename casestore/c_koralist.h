// Two small readers for the case cleaner: the residual-value option rules of
// KVRRKORA that apply to a case's vehicle (kind and make, 0 = every), and
// two values of the general options row with fixed defaults.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_list.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrkora.h"

struct t_NdKVRRKAKT;

class c_KORAList {
 public:
  c_KORAList() = default;
  ~c_KORAList();
  c_KORAList(const c_KORAList&) = delete;
  c_KORAList& operator=(const c_KORAList&) = delete;
  // Attaches the case and loads its rules.
  RC SetAz(const t_NdKVRRKAKT* tree);
  // RC_OK, or RC_RULESREAD on a database error (the rows read before it stay).
  RC Load();
  const t_KVRRKORA* First();
  const t_KVRRKORA* Next();
  std::uint32_t Count() const { return m_rows.Count(); }

 private:
  void FreeRows();
  List m_rows{1024, 16, 16};
  const t_NdKVRRKAKT* m_pTree = nullptr;
};

class c_KoalOptionen {
 public:
  c_KoalOptionen() = default;
  // Reads the row numbered 1 (in a level-1 transaction of its own when asked).
  c_KoalOptionen& Load(bool ownTransaction);
  // KOAL_INSTAND_PR, or 100 when the row was not read.
  std::int16_t InstandPr() const { return m_nRead == RC_OK ? m_row.KOAL_INSTAND_PR : 100; }
  // KOAL_KZ_INST_HS, or "N" when the row was not read.
  const char* KzInstHs() const { return m_nRead == RC_OK ? m_row.KOAL_KZ_INST_HS : "N"; }

 private:
  t_KVRRKOAL m_row{};
  RC m_nRead = RC_FAIL;
};
