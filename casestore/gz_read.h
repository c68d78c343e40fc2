// Reading a stored case, or one of its parts, into a case tree; and the side
// lists (text blocks, picture links, pictures, picture data, picture list
// fields, customer identities, customers). Nothing here opens or ends a
// transaction: the caller reads in its own and aborts it afterwards. Values
// reach the statements through sql_AppendQuoted.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Replaces list `head` with the case's rows of its table (blob rows with
// their blobs). 0 also when the case has no row.
RC gz_ReadList(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head);
// The print lines of the calculation (KVRRKADK), read on request.
RC gz_ReadKADK(std::int32_t connection, t_NdKVRRKAKT* root);

// Part readers: (connection, user number, ticket, tree, lock test 1 = the
// ticket must hold the case). 10 without tree or required single rows; 100
// when the case header is missing; 123/124 from the lock test.
RC sql_AZReadAllgem(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                    std::uint8_t checkLock);
RC sql_AZReadKX(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock);
RC sql_AZReadFI(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock);
RC sql_AZReadFU(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock);
// The general part and every part the case registers.
RC sql_AZRead(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
              std::uint8_t checkLock);

// List reads. Text blocks of one type (and application, when given); type
// "G" replaces the list, other types add to it.
RC sql_KVRRKTBA_ListRead(std::int32_t connection, t_NdKVRRKAKT* root, const char* type, const char* app);
RC sql_KVRRKTAV_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKTVI_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKTVV_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKTVL_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKBKI_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
RC sql_KVRRKBKU_ListRead(std::int32_t connection, t_NdKVRRKAKT* root);
// The picture keys of the tree's picture links: "''" followed by
// ",'<master number><picture number>'" per link, each quoted.
std::string gz_KTAVKeyList(const t_NdKVRRKAKT* root);
