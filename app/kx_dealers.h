// The firm's branches (KVRRKBFI) and the dealers (KVRRKVHE), loaded once by
// the program body and kept while it runs.
#pragma once

#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkbfi.h"
#include "tables/kvrrkvhe.h"

class c_kxgFilialenHaendler {
 public:
  // Loads both lists in a read transaction of its own.
  c_kxgFilialenHaendler();
  virtual ~c_kxgFilialenHaendler();
  c_kxgFilialenHaendler(const c_kxgFilialenHaendler&) = delete;
  c_kxgFilialenHaendler& operator=(const c_kxgFilialenHaendler&) = delete;

  // 0 when both lists were read.
  RC Result() const { return m_rc; }
  const std::vector<t_KVRRKBFI>& Branches() const { return m_branches; }
  const std::vector<t_KVRRKVHE>& Dealers() const { return m_dealers; }

 private:
  RC m_rc = RC_OK;
  std::vector<t_KVRRKBFI> m_branches;
  std::vector<t_KVRRKVHE> m_dealers;
};
