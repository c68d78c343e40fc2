#include "casestore/kxg_blockweise.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/gz_sql.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaii.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkawf.h"

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The case number in the first column of every case-table row.
std::string CaseOf(const void* row) {
  char az[13];
  std::memcpy(az, row, sizeof az - 1);
  az[sizeof az - 1] = '\0';
  return TrimRight(az);
}

// What every table reader of a block has: its name, the case-tree head it
// fills, its row record and the table module's Init and cursor read.
template <class Base, class Row>
class SelTab : public Base {
 public:
  SelTab(const char* name, int head, RC (*init)(Row*), RC (*cread)(std::int32_t, const char*, Row*))
      : m_head(head), m_name(name), m_init(init), m_cread(cread) {}
  const char* GetTabName() const override { return m_name; }
  void* GetRecord() override { return &m_row; }
  void InitRecord() override { (void)m_init(&m_row); }
  RC CRead(std::int32_t db, const char* clause) override { return m_cread(db, clause, &m_row); }
  std::size_t GetRecordSize() const override { return sizeof(Row); }

 protected:
  int m_head;

 private:
  const char* m_name;
  RC (*m_init)(Row*);
  RC (*m_cread)(std::int32_t, const char*, Row*);
  Row m_row{};
};

// A table of one row per case: the root's case row (head < 0) or the first
// row of the head's list.
template <class Row>
class SelSingle : public SelTab<c_kxgSel_Tab_Single, Row> {
 public:
  using SelTab<c_kxgSel_Tab_Single, Row>::SelTab;
  void* GetTargetRecord(t_NdKVRRKAKT* root) override {
    if (this->m_head < 0) return root->pData;
    t_NdKVRRTab* first = root->pHeads[this->m_head];
    return first ? first->pData : nullptr;
  }
};

template <class Row>
class SelList : public SelTab<c_kxgSel_Tab_List, Row> {
 public:
  using SelTab<c_kxgSel_Tab_List, Row>::SelTab;
  t_NdKVRRTab** GetTargetList(t_NdKVRRKAKT* root) override { return &root->pHeads[this->m_head]; }
};

// The tables in the fixed reading order with the depths that read them.
enum : unsigned { D1 = 1, D2 = 2, D3 = 4, DANY = 8 };
struct t_TabEntry {
  unsigned depths;
  std::unique_ptr<c_kxgSel_Tab> (*make)();
};

#define KXG_SINGLE(T, HEAD) \
  [] { return std::unique_ptr<c_kxgSel_Tab>(new SelSingle<t_KVRR##T>(#T, HEAD, sql_KVRR##T##_Init, sql_KVRR##T##_CRead)); }
#define KXG_LIST(T)                                                                                       \
  [] {                                                                                                    \
    return std::unique_ptr<c_kxgSel_Tab>(new SelList<t_KVRR##T>(#T, GZ_KVRR##T, sql_KVRR##T##_Init,       \
                                                                 sql_KVRR##T##_CRead));                   \
  }
const t_TabEntry kTables[] = {
    {D1 | D2 | D3 | DANY, KXG_SINGLE(KAKT, -1)},
    {D1 | D2 | D3, KXG_SINGLE(KAFH, GZ_KVRRKAFH)},
    {D1 | D2 | D3, KXG_SINGLE(KAFZ, GZ_KVRRKAFZ)},
    {D1 | D2 | D3, KXG_SINGLE(KAIB, GZ_KVRRKAIB)},
    {D3, KXG_SINGLE(KARP, GZ_KVRRKARP)},
    {D1 | D2 | D3, KXG_SINGLE(KAVE, GZ_KVRRKAVE)},
    {D3, KXG_LIST(KAAV)},
    {D3, KXG_LIST(KAHA)},
    {D3, KXG_LIST(KAVP)},
    {D1 | D2 | D3, KXG_LIST(KAWF)},
    {D3, KXG_LIST(KAII)},
    {D2, KXG_LIST(KAPH)},
    {D3, KXG_SINGLE(KAIV, GZ_KVRRKAIV)},
    {D3, KXG_SINGLE(KAF2, GZ_KVRRKAF2)},
};
#undef KXG_SINGLE
#undef KXG_LIST

unsigned DepthBit(std::int32_t depth) {
  switch (depth) {
    case 0: return 0;
    case 1: return D1;
    case 2: return D2;
    case 3: return D3;
    default: return DANY;
  }
}

}  // namespace

// ---- table reads ------------------------------------------------------------------------------

RC c_kxgSel_Tab::LeseTabelle(c_kxgListe_Az& list, const std::string& inList) {
  const std::string clause = std::string("where ") + GetTabName() + "_AZ in (" + inList + ")";
  InitRecord();
  RC rc = CRead(cv2_lDbIdDisk, clause.c_str());
  while (rc == RC_OK) {
    t_NdKVRRKAKT* root = nullptr;
    if (list.GetBaumZuSatz(GetCurrentRecord(), &root) == RC_OK && root) {
      const RC ins = InsertIntoTree(root);
      if (ins != RC_OK) list.SetStatus(GetCurrentRecord(), static_cast<std::int16_t>(ins));
    }
    InitRecord();
    rc = CRead(cv2_lDbIdDisk, nullptr);
  }
  return rc_NoRowIsOk(rc);
}

RC c_kxgSel_Tab_Single::InsertIntoTree(t_NdKVRRKAKT* root) {
  void* target = GetTargetRecord(root);
  if (!target) return RC_NOMEM;
  std::memcpy(target, GetRecord(), GetRecordSize());
  return RC_OK;
}

std::size_t c_kxgSel_Tab_List::GetNodeSize() const { return GZ_NODE_SIZE; }

void* c_kxgSel_Tab_List::GetNodeRecord(t_NdKVRRTab* node) { return node ? node->pData : nullptr; }

RC c_kxgSel_Tab_List::InsertIntoTree(t_NdKVRRKAKT* root) {
  t_NdKVRRTab* node = sql_AZAddNode(GetTargetList(root), GetNodeSize(), GetNodeRecordSize());
  void* target = GetNodeRecord(node);
  if (!target) return RC_NOMEM;
  std::memcpy(target, GetRecord(), GetRecordSize());
  return RC_OK;
}

// ---- one block ------------------------------------------------------------------------------------

c_kxgListe_Az::c_kxgListe_Az(c_kxgLese_Az_Blockweise& reader, std::int32_t depth, std::uint32_t first,
                             std::int32_t blockSize)
    : m_reader(reader), m_lDepth(depth), m_nFirst(first), m_lBlockSize(blockSize) {
  (void)Load(false);
}

c_kxgListe_Az::~c_kxgListe_Az() {
  for (std::uint32_t i = 0; i < Count(); ++i) {
    auto* x = static_cast<t_Extra*>(ExtraOf(GetAt(i)));
    if (x->root) gz_AZDelAZMemNode(x->root, 0);
    x->root = nullptr;
  }
}

RC c_kxgListe_Az::AddAz(const char* caseNo, t_NdKVRRKAKT* root, std::int16_t status) {
  const t_Extra extra{root, status};
  return Add(static_cast<std::int16_t>(Count()), caseNo, &extra);
}

c_kxgListe_Az::t_Extra* c_kxgListe_Az::ExtraOfCase(const void* row) {
  const std::string az = CaseOf(row);
  for (std::uint32_t i = 0; i < Count(); ++i) {
    void* e = GetAt(i);
    if (TrimRight(TextOf(e)) == az) return static_cast<t_Extra*>(ExtraOf(e));
  }
  return nullptr;
}

std::int16_t c_kxgListe_Az::GetBaum(std::int16_t key, t_NdKVRRKAKT** root) {
  auto* x = static_cast<t_Extra*>(FindExtra(&key, 0));
  if (root) *root = x ? x->root : nullptr;
  return x ? x->status : static_cast<std::int16_t>(RC_PARAM);
}

std::int16_t c_kxgListe_Az::GetBaumZuSatz(const void* row, t_NdKVRRKAKT** root) {
  t_Extra* x = ExtraOfCase(row);
  if (root) *root = x ? x->root : nullptr;
  return x ? x->status : static_cast<std::int16_t>(RC_PARAM);
}

void c_kxgListe_Az::SetStatus(const void* row, std::int16_t status) {
  if (t_Extra* x = ExtraOfCase(row)) x->status = status;
}

std::string c_kxgListe_Az::BildeInListe() const {
  std::string s = "''";
  const auto& numbers = m_reader.Numbers();
  for (std::uint32_t i = m_nFirst; i < m_nFirst + static_cast<std::uint32_t>(m_lBlockSize) && i < numbers.size(); ++i)
    s += "," + sql_Quote(TrimRight(numbers[i]));
  return s;
}

RC c_kxgListe_Az::SqlRead() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_kxgListe_Az::SqlRead Entry");
  const std::string inList = BildeInListe();
  const auto& numbers = m_reader.Numbers();
  // Every case of the block is taken in one transaction; a case another
  // workstation holds is listed as not locked and not read.
  std::vector<std::string> block;
  for (std::uint32_t i = m_nFirst; i < m_nFirst + static_cast<std::uint32_t>(m_lBlockSize) && i < numbers.size(); ++i)
    block.push_back(TrimRight(numbers[i]));
  std::vector<char> taken;
  const RC lockRc = sql_AZLockMany(cv2_lDbIdDisk, cv2_lCurrentTicket, block, &taken);
  for (std::size_t i = 0; i < block.size(); ++i) {
    const std::string& az = block[i];
    t_pNdKVRRKAKT root = nullptr;
    std::int16_t status = static_cast<std::int16_t>(sql_AZAllocStruct(&root, GZ_APP_USED, 1));
    if (status == RC_OK) {
      status = taken[i] ? 0
               : lockRc == RC_NOMEM ? static_cast<std::int16_t>(RC_NOMEM)
                                    : static_cast<std::int16_t>(RC_AZLOCK2);
    }
    if (AddAz(az.c_str(), root, status) != RC_OK) {
      if (root) gz_AZDelAZMemNode(root, 0);
      break;
    }
  }
  // Cases taken but not filed (the list ran out of memory) are released too.
  std::vector<std::string> release;
  for (std::size_t i = 0; i < block.size(); ++i)
    if (taken[i]) release.push_back(block[i]);

  RC rc = RC_OK;
  {
    std::int32_t taId = -1;
    (void)sql_UseDb(cv2_lDbIdDisk);
    rc = sql_TaStartLevel(&taId, 1);
    if (rc == RC_OK) {
      const unsigned bit = DepthBit(m_lDepth);
      for (const t_TabEntry& t : kTables) {
        if (!(t.depths & bit)) continue;
        rc = t.make()->LeseTabelle(*this, inList);
        if (rc != RC_OK) break;  // the block is not complete: reported below
      }
      (void)sql_TaAbort(taId);
    }
  }
  sql_AZUnlockMany(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, release);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_kxgListe_Az::SqlRead Exit, nRC = %d", static_cast<int>(rc));
  return rc;
}

bool c_kxgListe_Az::GetNext(t_NdKVRRKAKT** root, std::int16_t* status, bool first) {
  void* extra = nullptr;
  if (!c_KeyVoid_Text::GetNext(nullptr, nullptr, &extra, first)) return false;
  auto* x = static_cast<t_Extra*>(extra);
  if (x->root) (void)Kxg_AzWaehrungAnpassen(x->root);
  if (root) *root = x->root;
  if (status) *status = x->status;
  return true;
}

// ---- the reader --------------------------------------------------------------------------------------

c_kxgLese_Az_Blockweise::c_kxgLese_Az_Blockweise(const std::vector<std::string>& caseNumbers, std::int32_t depth,
                                                 std::int32_t blockSize)
    : m_numbers(caseNumbers), m_lDepth(depth), m_lBlockSize(blockSize > 0 ? blockSize : 1) {}

c_kxgLese_Az_Blockweise::c_kxgLese_Az_Blockweise(const std::string& where, std::int32_t depth, std::int32_t blockSize)
    : m_lDepth(depth), m_lBlockSize(blockSize > 0 ? blockSize : 1) {
  (void)BildeAzNamenslisteAusWhereKlausel(where);
}

c_kxgLese_Az_Blockweise::~c_kxgLese_Az_Blockweise() { FreeBlock(); }

RC c_kxgLese_Az_Blockweise::BildeAzNamenslisteAusWhereKlausel(const std::string& where) {
  m_numbers.clear();
  const std::string clause =
      " ,KVRRKAFZ,KVRRKAVE,KVRRKAIB where KAFH_AZ=KAIB_AZ    and KAFH_AZ=KAVE_AZ    and KAFH_AZ=KAFZ_AZ    and " + where;
  std::int32_t taId = -1;
  (void)sql_UseDb(cv2_lDbIdDisk);
  if (sql_TaStartLevel(&taId, 2) == RC_OK) {
    t_KVRRKAFH row;
    (void)sql_KVRRKAFH_Init(&row);
    for (RC rc = sql_KVRRKAFH_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
         rc = sql_KVRRKAFH_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const std::string az = row.KAFH_AZ;
      bool known = false;
      for (const std::string& n : m_numbers) known = known || n == az;
      if (!known) m_numbers.push_back(az);
      (void)sql_KVRRKAFH_Init(&row);
    }
    (void)sql_KVRRKAFH_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    (void)sql_TaAbort(taId);
  }
  return m_numbers.empty() ? RC_NOCASES : RC_OK;
}

void c_kxgLese_Az_Blockweise::FreeBlock() {
  if (m_pBlock) {
    ut_RemoveNewBlock(m_pBlock);
    delete m_pBlock;
  }
  m_pBlock = nullptr;
}

std::int32_t c_kxgLese_Az_Blockweise::GetProzent() const {
  return m_numbers.empty() ? 0 : static_cast<std::int32_t>(m_nPosition * 100 / m_numbers.size());
}

bool c_kxgLese_Az_Blockweise::GetNextAz(t_NdKVRRKAKT** root, std::int16_t* status, bool first) {
  if (first) {
    m_nPosition = 0;
    m_nPosInBlock = 0;
    FreeBlock();
  }
  if (m_nPosition >= m_numbers.size()) {
    FreeBlock();
    if (root) *root = nullptr;
    if (status) *status = RC_NOROW;
    return false;
  }
  if (!m_pBlock || m_nPosInBlock >= m_pBlock->Count()) {
    FreeBlock();
    auto* block = ut_OutOfMemory ? nullptr
                                 : new (std::nothrow) c_kxgListe_Az(*this, m_lDepth, m_nPosition, m_lBlockSize);
    const RC valid = block ? block->GetState() : RC_NOMEM;
    if (valid != RC_OK) {
      delete block;
      if (root) *root = nullptr;
      if (status) *status = static_cast<std::int16_t>(valid);
      return false;
    }
    m_pBlock = ut_New(block, __FILE__, __LINE__);
    m_nPosInBlock = 0;
  }
  const bool got = m_pBlock->GetNext(root, status, m_nPosInBlock == 0);
  ++m_nPosition;
  ++m_nPosInBlock;
  return got;
}
