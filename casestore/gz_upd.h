// Writing an existing case back from a tree, part by part: for each table
// whose list is empty or holds a row to be written, the case's rows are
// deleted and the list's rows inserted, unless an open save session knows
// the stored rows to be the list's already (gz_AZSaveBegin, gz_snap.h).
// Nothing here opens or ends a transaction; the caller commits on 0 and
// aborts otherwise.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Replaces the case's rows of list `head`'s table with the list (skipped
// when gz_AZListChanged says the list is unchanged).
RC gz_ReplaceTable(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head, const char* az);

// A save session over the stored case (gz_snap.h): between the two calls,
// in the caller's transaction, the list writers leave the lists whose stored
// rows are known to equal the tree's. Begin reads the header's stored change
// stamp; End, given the save's result, reads the stamp the save left and
// keeps what the save stored (on a failure: nothing).
void gz_AZSaveBegin(std::int32_t connection, t_NdKVRRKAKT* root);
void gz_AZSaveEnd(std::int32_t connection, t_NdKVRRKAKT* root, RC rc);

// The header and the general part, under the case lock (123/124 when the
// ticket does not hold it); 10 without tree or header; 9851 no version.
RC sql_AZUpdateAllgem(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
RC sql_AZUpdateKX(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
RC sql_AZUpdateFI(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
RC sql_AZUpdateFU(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
// Picture assignments replaced, pictures inserted (existing ones stay).
RC sql_AZUpdateVI(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
// The whole case as the current user; the first failure of every step.
RC sql_AZUpdateExtended(t_NdKVRRKAKT* root, std::int32_t connection);
// Text blocks inserted, or updated where they exist.
RC sql_AZInsUpdAddOn(std::int32_t connection, t_NdKVRRKAKT* root);
