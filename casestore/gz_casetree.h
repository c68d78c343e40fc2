// The case tree: a case in memory.
//
// A root node holds the case header row (t_KVRRKAKT) and one list head for
// each of the 60 case tables, in the fixed order of gz_Head. Every list is a
// doubly linked chain of row nodes (t_NdKVRRTab) in the order the rows were
// appended (for a read case: the order the database returned them). A row
// node of KVRRKAAB (comparison vehicle) carries one sub-list head: its
// equipment rows of KVRRKAAA; while they hang there, the flat list
// GZ_KVRRKAAA is empty. Every other row node carries no sub-list.
//
// A node owns its row and its sub-lists; the tree owns all its nodes. Nodes
// and rows come from the memory-traced allocation (ut_AddMallocBlock) and go
// back through gz_AZDelTree / gz_AZDelAZMemNode. Blob blocks of KVRRKTBA,
// KVRRKTVI and KVRRKTVV rows belong to the row (see gz_AZDelAZMemNode).
#pragma once

#include <cstddef>
#include <cstdint>

struct t_KVRRKAKT;

// Node state (sState): a node is 1 from creation on; a non-zero state marks a
// row that is to be written (gz_AZListChanged). A copied node keeps it.
constexpr std::int16_t GZ_STATE_CLEAN = 0;
constexpr std::int16_t GZ_STATE_NEW = 1;

// Row node. The head fields are the same in the root, in this order.
struct t_NdKVRRTab {
  void* pData;            // the row record of the list's table; none until attached
  t_NdKVRRTab* pPrev;     // previous node of the list; none for the first
  t_NdKVRRTab* pNext;     // next node of the list; none for the last
  t_NdKVRRTab* pParent;   // owner of the list where the builder sets it (see gz_alloc.h)
  std::int32_t lFilePos;  // exchange-file position of the node's block; 0 otherwise
  std::int16_t sMark;     // 1 for nodes of the exchange-file reader; 0 otherwise
  std::int16_t sState;    // GZ_STATE_NEW on creation; non-zero = to be written
  std::uint16_t nHeads;   // sub-list heads in use: 1 for KVRRKAAB rows, else 0
  t_NdKVRRTab* pHeads[1]; // KVRRKAAB: first KVRRKAAA row of the comparison vehicle
};

// Element sizes passed to sql_AZAllocNode / sql_AZAddNode: a row node
// without sub-list heads, and a KVRRKAAB row node with its one head.
constexpr std::size_t GZ_NODE_SIZE = offsetof(t_NdKVRRTab, pHeads);
constexpr std::size_t GZ_NODE_SIZE_KAAB = sizeof(t_NdKVRRTab);

constexpr std::uint16_t GZ_HEADS = 60;

// Root node: the case header row and the 60 list heads.
struct t_NdKVRRKAKT {
  t_KVRRKAKT* pData;
  t_NdKVRRTab* pPrev;
  t_NdKVRRTab* pNext;
  t_NdKVRRTab* pParent;
  std::int32_t lFilePos;
  std::int16_t sMark;
  std::int16_t sState;
  std::uint16_t nHeads;   // GZ_HEADS
  t_NdKVRRTab* pHeads[GZ_HEADS];
};
using t_pNdKVRRKAKT = t_NdKVRRKAKT*;

// The 60 list heads in their fixed order (index into t_NdKVRRKAKT::pHeads).
enum gz_Head : std::uint16_t {
  GZ_KVRRKAAN = 0,   // parts registered for the case (general)
  GZ_KVRRKAAV = 1,
  GZ_KVRRKAFH = 2,   // single row
  GZ_KVRRKAF2 = 3,   // single row
  GZ_KVRRKAHA = 4,
  GZ_KVRRKANA = 5,
  GZ_KVRRKAWH = 6,
  GZ_KVRRKABE = 7,
  GZ_KVRRKAAL = 8,
  GZ_KVRRKARE = 9,
  GZ_KVRRKADA = 10,  // repair calculation
  GZ_KVRRKADK = 11,  // extended insert
  GZ_KVRRKADV = 12,
  GZ_KVRRKAFA = 13,
  GZ_KVRRKAFE = 14,  // single row
  GZ_KVRRKAFL = 15,  // single row
  GZ_KVRRKAIS = 16,  // single row
  GZ_KVRRKALZ = 17,
  GZ_KVRRKAFZ = 18,  // used vehicle; single row
  GZ_KVRRKAIB = 19,  // single row
  GZ_KVRRKAAA = 20,  // flat list; empty while the rows hang under KVRRKAAB
  GZ_KVRRKAAB = 21,  // one sub-list head per row: its KVRRKAAA rows
  GZ_KVRRKAAI = 22,
  GZ_KVRRKAIL = 23,
  GZ_KVRRKAIV = 24,  // single row
  GZ_KVRRKAAS = 25,
  GZ_KVRRKAEX = 26,  // used vehicle and repair calculation
  GZ_KVRRKAVE = 27,  // general; single row
  GZ_KVRRKAII = 28,
  GZ_KVRRKAWF = 29,
  GZ_KVRRKAVP = 30,
  GZ_KVRRKASV = 31,
  GZ_KVRRKASO = 32,
  GZ_KVRRKAPH = 33,
  GZ_KVRRKARP = 34,  // single row
  GZ_KVRRKAIA = 35,
  GZ_KVRRKAIE = 36,
  GZ_KVRRKALI = 37,
  GZ_KVRRKFFF = 38,
  GZ_KVRRKFAA = 39,
  GZ_KVRRKFAD = 40,  // written by no part
  GZ_KVRRKFAR = 41,  // written by no part
  GZ_KVRRKFRV = 42,  // written by no part
  GZ_KVRRKFHA = 43,  // used vehicle (update only)
  GZ_KVRRKARI = 44,
  GZ_KVRRKARW = 45,  // single row
  GZ_KVRRKAAU = 46,  // exhaust-emission test
  GZ_KVRRKAPB = 47,
  GZ_KVRRKAPD = 48,
  GZ_KVRRKAPG = 49,
  GZ_KVRRKAPM = 50,
  GZ_KVRRKAPU = 51,
  GZ_KVRRKAPE = 52,
  GZ_KVRRKTBA = 53,  // blob rows; extended insert
  GZ_KVRRKBKU = 54,  // extended insert (first row)
  GZ_KVRRKBKI = 55,  // extended insert (first row)
  GZ_KVRRKTAV = 56,  // extended insert
  GZ_KVRRKTVI = 57,  // blob rows; extended insert
  GZ_KVRRKTVV = 58,  // blob rows; extended insert
  GZ_KVRRKTVL = 59,  // extended insert
};

// Application-code numbers of the four parts of a case (ut_AnwKurzTab), also
// the part selectors of sql_AZAllocStruct (1 = all four parts).
constexpr std::int16_t GZ_APP_GENERAL = 0;  // "CM  "
constexpr std::int16_t GZ_APP_REPAIR = 2;   // "FI  "
constexpr std::int16_t GZ_APP_EMISSION = 3; // "AU  "
constexpr std::int16_t GZ_APP_USED = 8;     // "UQ  "
constexpr std::int16_t GZ_PARTS_ALL = 1;
// Migration marks of a case taken over from the first edition that still has
// to be valued here ("MMG ", "MMB ", "MMA ").
constexpr std::int16_t GZ_APP_MMG = 32;
constexpr std::int16_t GZ_APP_MMB = 33;
constexpr std::int16_t GZ_APP_MMA = 34;

// The row of a node as its table's record.
template <class T>
T* gz_Row(const t_NdKVRRTab* node) {
  return node ? static_cast<T*>(node->pData) : nullptr;
}
