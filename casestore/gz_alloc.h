// Allocating, growing and freeing case trees; parts of a case; case numbers.
// Results: 0 success, 3 not found, 9 out of memory, 10 bad argument, 14 bad
// case number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

struct tab_Module;

// What the case store knows of each list head: the table, its module and
// record size, and the element size of its nodes.
struct gz_HeadInfo {
  const char* table;        // "KVRRKAAN"
  tab_Module* module;
  std::size_t recordSize;
  std::size_t nodeSize;     // GZ_NODE_SIZE, or GZ_NODE_SIZE_KAAB for KVRRKAAB
  const char* azColumn;     // the column holding the case number; null when none
};
const gz_HeadInfo& gz_HeadOf(std::uint16_t head);

// Allocates a tree for a set of parts (GZ_PARTS_ALL, GZ_APP_USED,
// GZ_APP_REPAIR, GZ_APP_EMISSION; anything else: the general part alone).
// rowMode 1 allocates and initialises the header row and the single rows.
// 10 when `root` is missing or already holds a tree.
RC sql_AZAllocStruct(t_pNdKVRRKAKT* root, std::int16_t parts, std::int16_t rowMode);
// Pre-allocate a part's single rows (replacing what stands in their slots).
RC IAllocAllgem(t_NdKVRRKAKT* root, std::int16_t rowMode);
RC IAllocKX(t_NdKVRRKAKT* root, std::int16_t rowMode);
RC IAllocFI(t_NdKVRRKAKT* root, std::int16_t rowMode);
RC IAllocFU(t_NdKVRRKAKT* root, std::int16_t rowMode);

// Registers a part (appends a KVRRKAAN row with the code of `app`).
RC sql_AZAddApp(t_NdKVRRKAKT* root, std::int16_t app);
// RC_OK when the part `app` is registered in the tree, else RC_FAIL.
RC sql_AZCheck4App(const t_NdKVRRKAKT* root, std::int16_t app);
// RC_OK when `az` is a valid case number, else RC_BADAZ.
RC sql_AZCheckName(const char* az);
// The application code of number `app` (four characters), or null.
const char* gz_AnwKurz(std::int16_t app);

// One element with a zero-filled row of `rowSize`; RC_PARAM when `node` is
// missing or occupied, RC_NOMEM out of memory.
RC sql_AZAllocNode(t_NdKVRRTab** node, std::size_t nodeSize, std::size_t rowSize);
// Appends a new element to the list at `head`; the node, or none.
t_NdKVRRTab* sql_AZAddNode(t_NdKVRRTab** head, std::size_t nodeSize, std::size_t rowSize);
// Appends a node for list `head` of the root (sizes from gz_HeadOf); with a
// row it copies `row` into the new row. The node, or none.
t_NdKVRRTab* gz_AZAppend(t_NdKVRRKAKT* root, std::uint16_t head, const void* row);

// Frees a chain with its rows and sub-lists (blob blocks are not touched).
void gz_AZDelTree(t_NdKVRRTab* first);
// Removes the cursor's node from the list; the cursor moves to its next node.
bool gz_DelNode(t_NdKVRRTab** head, t_NdKVRRTab** cursor);
// Frees a whole tree with the blob blocks of its KVRRKTBA, KVRRKTVI and
// KVRRKTVV rows: `traced` non-zero when they came from the traced
// allocation (exchange-file trees), zero for trees read from the database.
void gz_AZDelAZMemNode(t_NdKVRRKAKT* root, std::uint8_t traced);
// Frees list `head` of the root with its blob blocks (same flag) and clears
// the head.
void gz_AZDelList(t_NdKVRRKAKT* root, std::uint16_t head, std::uint8_t traced);

struct tab_Column;
struct tab_Table;
// The column of that name in a table description, or null.
const tab_Column* gz_Column(const tab_Table& table, const char* name);
