// Writing a case tree as a new case, and the list writers that the update
// shares. Nothing here opens or ends a transaction: the caller writes the
// whole case in one transaction and commits only on 0.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Writes the rows of a chain (nodes without a row are passed over) into the
// table of list `head`: small rows many to one "TABLE (" statement within
// 49,999 characters, row by row for the single-row tables, KVRRKAAL,
// KVRRKTAV and every table with a blob (so that the blob is written), for a
// chain of one row, and for a row whose tuple does not fit the
// 5,001-character tuple buffer. 0 or the first failure.
RC gz_WriteList(std::int32_t connection, std::uint16_t head, const t_NdKVRRTab* first);
// The list writers by table: sql_KVRRKAAN_TableInsert (connection, tree)
// and the rest write that table's list with gz_WriteList.
#define GZ_TABLE_INSERT_TABLES(X) X(KAAN) X(KAAV) X(KAHA) X(KANA) X(KAWH) X(KABE) X(KARE) X(KADA) X(KADK) X(KADV) X(KAFA) X(KALZ) X(KAAA) X(KAAB) X(KAAI) X(KAIL) X(KAAS) X(KAEX) X(KAII) X(KAWF) X(KAVP) X(KASV) X(KASO) X(KAPH) X(KAIA) X(KAIE) X(KALI) X(KFFF) X(KFAA) X(KFAD) X(KFAR) X(KFRV) X(KFHA) X(KARI) X(KAAU) X(KAPB) X(KAPD) X(KAPG) X(KAPM) X(KAPU) X(KAPE)
#define GZ_ROWS_INSERT_TABLES(X) X(KAFH) X(KAF2) X(KAVE) X(KAAL) X(KAFZ) X(KAIB) X(KAIV) X(KARP) X(KARW) X(KAFE) X(KAFL) X(KAIS) X(KTBA) X(KTAV)
#define GZ_DECLARE_TABLE_INSERT(T) RC sql_KVRR##T##_TableInsert(std::int32_t connection, t_NdKVRRKAKT* root);
#define GZ_DECLARE_ROWS_INSERT(T) RC sql_KVRR##T##_RowsInsert(std::int32_t connection, t_NdKVRRKAKT* root);
GZ_TABLE_INSERT_TABLES(GZ_DECLARE_TABLE_INSERT)
GZ_ROWS_INSERT_TABLES(GZ_DECLARE_ROWS_INSERT)
#undef GZ_DECLARE_TABLE_INSERT
#undef GZ_DECLARE_ROWS_INSERT

// Whether list `head` is written row by row.
bool gz_IsRowsList(std::uint16_t head);

// 10 no tree or header; 14 bad case number; 9851 no database version; or the
// code of the failed step.
RC sql_AZInsert(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root);
RC sql_AZInsertAllgem(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_AZInsertKX(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_AZInsertFI(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_AZInsertFU(std::int32_t connection, t_NdKVRRKAKT* root);
// The core insert on the customer database as the current user, then the
// print lines, customer rows, text blocks (on `blobConnection`) and
// pictures: the first failure of all of them.
RC sql_AZInsertExtended(t_NdKVRRKAKT* root, std::int32_t blobConnection);
RC sql_AZInsertExtendedLists(std::int32_t connection, t_NdKVRRKAKT* root);
// Picture rows: a row that exists already (103) stays as stored; the first
// other failure ends the walk and is the result.
RC sql_KVRRKTVI_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKTVV_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKTVL_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root);
// The first customer-identity row: inserted, or, when it exists with an
// earlier KBKI_ZP_LAE, written over it. 0 or the failure.
RC gz_InsertKBKI(std::int32_t connection, t_NdKVRRKAKT* root);
// The first customer row: inserted; one that exists stays (0).
RC gz_InsertKBKU(std::int32_t connection, t_NdKVRRKAKT* root);
