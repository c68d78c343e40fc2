// The firm's branches (KVRRKBFI) and the dealers (KVRRKVHE), loaded once by
// the program body and kept while it runs; and the company name of the
// logged-on user's dealer, read fresh for each PDF file's author.
#pragma once

#include <vector>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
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

// The company name (KVHE_FIRMA) of the dealer row with number 1, or on an
// installation of several user groups of the row of the logged-on user's
// group, read in a read transaction of its own. 0 with the name (empty when
// the column is NULL); RC_NOROW without such a row; else the database result.
RC kx_ReadDealerCompany(String* name);
