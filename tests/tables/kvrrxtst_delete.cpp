// The hand-written Delete of the test table: the pattern's Delete, counted,
// to show that a definition's handwritten operation replaces the generated one.
#include "tables/kvrrxtst.h"

#include "tables/tab_module.h"

int g_xtstDeletes = 0;

RC sql_KVRRXTST_Delete(std::int32_t connection, t_KVRRXTST* record) {
  ++g_xtstDeletes;
  return tab_Delete(tab_KVRRXTST, connection, record);
}
