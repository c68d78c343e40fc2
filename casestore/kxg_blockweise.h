// Case lists read block by block: a reader holds the case numbers to visit
// and hands out one read-only case tree after the other. Behind it, a block
// of cases is allocated, locked, filled with a chosen set of tables (one
// query per table over the block's case numbers) and unlocked again; its
// trees stay owned by the block until the next block is read.
//
// Read depth: 0 no table; 1 KAKT, KAFH, KAFZ, KAIB, KAVE, KAWF; 2 the same
// and KAPH; 3 KAKT, KAFH, KAFZ, KAIB, KARP, KAVE, KAAV, KAHA, KAVP, KAWF,
// KAII, KAIV, KAF2; any other depth KAKT only.
//
// Status of a case: 0 locked and read; 124 not locked (nothing read); 9 out
// of memory; other: the tree's allocation result (no tree).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "casestore/c_base_list.h"
#include "platform/tools/tl_list.h"

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;
class c_kxgLese_Az_Blockweise;

// Entries: key a running number, text the case number, extra the tree root
// (owned) and the status.
class c_kxgListe_Az_Basis : public c_KeyShort_Text {
 public:
  struct t_Extra {
    t_NdKVRRKAKT* root;
    std::int16_t status;
  };
  c_kxgListe_Az_Basis() : c_KeyShort_Text(13, static_cast<std::int32_t>(sizeof(t_Extra))) {}
};

class c_kxgListe_Az : public c_kxgListe_Az_Basis {
 public:
  // Reads the block at once (no transaction of the load's own).
  c_kxgListe_Az(c_kxgLese_Az_Blockweise& reader, std::int32_t depth, std::uint32_t first, std::int32_t blockSize);
  ~c_kxgListe_Az() override;

  // First or next entry; the tree's currency marker is adapted first.
  bool GetNext(t_NdKVRRKAKT** root, std::int16_t* status, bool first);
  RC AddAz(const char* caseNo, t_NdKVRRKAKT* root, std::int16_t status);
  // Status of the entry with the key (RC_PARAM and a null root when absent).
  std::int16_t GetBaum(std::int16_t key, t_NdKVRRKAKT** root);
  // Status and tree of the row's case (its first column is the case number).
  std::int16_t GetBaumZuSatz(const void* row, t_NdKVRRKAKT** root);
  void SetStatus(const void* row, std::int16_t status);
  // "''" and ",'<case number>'" for every case of the block, each quoted.
  std::string BildeInListe() const;

 protected:
  // 0, or the result of the first table read that failed.
  RC SqlRead() override;

 private:
  t_Extra* ExtraOfCase(const void* row);
  c_kxgLese_Az_Blockweise& m_reader;
  std::int32_t m_lDepth;
  std::uint32_t m_nFirst;
  std::int32_t m_lBlockSize;
};

// One table read for a whole block.
class c_kxgSel_Tab {
 public:
  virtual ~c_kxgSel_Tab() = default;
  virtual const char* GetTabName() const = 0;
  virtual void* GetRecord() = 0;
  virtual void InitRecord() = 0;
  virtual RC CRead(std::int32_t db, const char* clause) = 0;
  virtual const void* GetCurrentRecord() { return GetRecord(); }
  virtual RC InsertIntoTree(t_NdKVRRKAKT* root) = 0;
  virtual std::size_t GetRecordSize() const = 0;
  // Reads the table for the block's case numbers and files every row.
  RC LeseTabelle(c_kxgListe_Az& list, const std::string& inList);
};

class c_kxgSel_Tab_Single : public c_kxgSel_Tab {
 public:
  // A second row of the same case overwrites the first.
  RC InsertIntoTree(t_NdKVRRKAKT* root) override;
  virtual void* GetTargetRecord(t_NdKVRRKAKT* root) = 0;
};

class c_kxgSel_Tab_List : public c_kxgSel_Tab {
 public:
  // Appends a row node; RC_NOMEM when none could be made.
  RC InsertIntoTree(t_NdKVRRKAKT* root) override;
  virtual t_NdKVRRTab** GetTargetList(t_NdKVRRKAKT* root) = 0;
  virtual std::size_t GetNodeSize() const;
  std::size_t GetNodeRecordSize() const { return GetRecordSize(); }
  void* GetNodeRecord(t_NdKVRRTab* node);
};

// The reader.
class c_kxgLese_Az_Blockweise {
 public:
  c_kxgLese_Az_Blockweise(const std::vector<std::string>& caseNumbers, std::int32_t depth, std::int32_t blockSize);
  // The case numbers that the conditions select (" KAIB_STATUS_KX=2").
  c_kxgLese_Az_Blockweise(const std::string& where, std::int32_t depth, std::int32_t blockSize);
  ~c_kxgLese_Az_Blockweise();
  c_kxgLese_Az_Blockweise(const c_kxgLese_Az_Blockweise&) = delete;
  c_kxgLese_Az_Blockweise& operator=(const c_kxgLese_Az_Blockweise&) = delete;

  // RC_OK when at least one case number was collected, RC_NOCASES when none.
  RC BildeAzNamenslisteAusWhereKlausel(const std::string& where);
  // The next case (the first with `first`): false at the end (status 100)
  // or when a block failed (its result as status). Trees stay the block's.
  bool GetNextAz(t_NdKVRRKAKT** root, std::int16_t* status, bool first);
  void FreeBlock();
  std::uint32_t GetPosition() const { return m_nPosition; }
  std::int32_t GetProzent() const;
  const std::vector<std::string>& Numbers() const { return m_numbers; }

 private:
  std::vector<std::string> m_numbers;
  std::int32_t m_lDepth;
  std::int32_t m_lBlockSize;
  std::uint32_t m_nPosition = 0;
  std::uint32_t m_nPosInBlock = 0;
  c_kxgListe_Az* m_pBlock = nullptr;
};
