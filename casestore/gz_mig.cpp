// Case migration in memory: case number, user references, currency.
#include "casestore/gz_mig.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <initializer_list>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_seams.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkvhe.h"
#include "tables/tab_module.h"
#include "users/bv_logon.h"
#include "users/sb_basedb.h"

namespace {

char* At(void* row, std::uint32_t offset) { return static_cast<char*>(row) + offset; }

std::string Trim(const char* text) {
  std::string s(text ? text : "");
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The case-number column of each list, found once.
const tab_Column* AzColumn(std::uint16_t head) {
  static const tab_Column* columns[GZ_HEADS];
  static bool looked[GZ_HEADS];
  if (head >= GZ_HEADS) return nullptr;
  if (!looked[head]) {
    const gz_HeadInfo& info = gz_HeadOf(head);
    columns[head] = info.azColumn ? gz_Column(*info.module->table, info.azColumn) : nullptr;
    looked[head] = true;
  }
  return columns[head];
}

void SetChain(std::uint16_t head, t_NdKVRRTab* first, const char* az) {
  for (t_NdKVRRTab* n = first; n; n = n->pNext)
    if (n->pData) gz_SetRowAz(head, n->pData, az);
}

// One user reference: number column and short-name column.
struct Pair {
  const char* number;
  const char* shortName;
};
struct PairSet {
  std::uint16_t head;  // GZ_HEADS: the case header
  std::initializer_list<Pair> pairs;
};

const PairSet kHeaderPairs = {GZ_HEADS, {{"KAKT_BENU_ERST", "KAKT_KB_KUE_ERS"}, {"KAKT_BENU_LAE", "KAKT_KB_KUE_LAE"}}};
const PairSet kListPairs[] = {
    {GZ_KVRRKAAB, {{"KAAB_SACHVERST", "KAAB_KB_KUE_SV"}}},
    {GZ_KVRRKAAU, {{"KAAU_BENU_ERST", "KAAU_KB_KUE_ERS"}, {"KAAU_BENU_LAE", "KAAU_KB_KUE_LAE"}}},
    {GZ_KVRRKAIB,
     {{"KAIB_SACHBEARB", "KAIB_KB_KUE_SB"},
      {"KAIB_BENU_ERST", "KAIB_KB_KUE_ERS"},
      {"KAIB_BENU_LAE", "KAIB_KB_KUE_LAE"},
      {"KAIB_RES_VON", "KAIB_KB_KUE_REV"},
      {"KAIB_RES_FUER", "KAIB_KB_KUE_REF"},
      {"KAIB_SACHVERST", "KAIB_KB_KUE_SV"},
      {"KAIB_BENU_LBEW", "KAIB_KB_KUE_LBE"}}},
    {GZ_KVRRKAIS,
     {{"KAIS_BENU_ERST", "KAIS_KB_KUE_ERS"}, {"KAIS_BENU_LAE", "KAIS_KB_KUE_LAE"}, {"KAIS_BENU_LKALK", "KAIS_KB_KUE_LKA"}}},
    {GZ_KVRRKAVE, {{"KAVE_EINK", "KAVE_KB_KUE_EIN"}, {"KAVE_VERK", "KAVE_KB_KUE_VER"}}},
    {GZ_KVRRKAVP, {{"KAVP_VERK", "KAVP_KB_KUE_VER"}}},
    {GZ_KVRRKAWH, {{"KAWH_SACHBEARB", "KAWH_KB_KUE_SB"}}},
    {GZ_KVRRKTBA, {{"KTBA_BENU_ERST", "KTBA_KB_KUE_ERS"}}},
    {GZ_KVRRKTVI, {{"KTVI_BENU_ERST", "KTVI_KB_KUE_ERS"}}},
};

void ResolveRow(const gz_UserList& users, const tab_Table& table, std::initializer_list<Pair> pairs, void* row,
                const char* master, bool inCallerTa) {
  for (const Pair& p : pairs) {
    const tab_Column* num = gz_Column(table, p.number);
    const tab_Column* sn = gz_Column(table, p.shortName);
    if (!num || !sn) continue;
    auto* number = reinterpret_cast<std::int16_t*>(At(row, num->offset));
    auto* numberInd = num->indOffset >= 0 ? reinterpret_cast<std::int16_t*>(At(row, num->indOffset)) : nullptr;
    auto* shortInd = sn->indOffset >= 0 ? reinterpret_cast<std::int16_t*>(At(row, sn->indOffset)) : nullptr;
    (void)MigrateBvId(users, number, numberInd, At(row, sn->offset), shortInd, master, inCallerTa);
  }
}

}  // namespace

void gz_SetRowAz(std::uint16_t head, void* row, const char* az) {
  const tab_Column* c = AzColumn(head);
  if (!c || !row || !az) return;
  char* p = At(row, c->offset);
  std::memset(p, 0, c->width + 1u);
  std::memcpy(p, az, std::min<std::size_t>(std::strlen(az), c->width));
  // A case number behind a NULL indicator would be written as NULL and the
  // row would lose its case.
  if (c->indOffset >= 0) *reinterpret_cast<std::int16_t*>(At(row, c->indOffset)) = 0;
}

RC sql_AZMigrate(t_NdKVRRKAKT* root, const char* newAz) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_AZMigrate Entry");
  if (root && root->pData) {
    t_KVRRKAKT& kakt = *root->pData;
    if (newAz) {
      std::memset(kakt.KAKT_AZ, 0, sizeof kakt.KAKT_AZ);
      std::strncpy(kakt.KAKT_AZ, newAz, 12);
    }
    const std::string az = Trim(kakt.KAKT_AZ);
    std::memset(kakt.KAKT_AZ, 0, sizeof kakt.KAKT_AZ);
    std::memcpy(kakt.KAKT_AZ, az.c_str(), std::min<std::size_t>(az.size(), 12));
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
      // Lists of master data that travel with a case keep their own keys.
      if (h == GZ_KVRRKFHA) continue;
      SetChain(h, root->pHeads[h], kakt.KAKT_AZ);
    }
    for (t_NdKVRRTab* b = root->pHeads[GZ_KVRRKAAB]; b; b = b->pNext)
      if (b->nHeads > 0) SetChain(GZ_KVRRKAAA, b->pHeads[0], kakt.KAKT_AZ);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_AZMigrate Exit, nRC = 0");
  return RC_OK;
}

std::int16_t AZ_IsOwnMasterNumber(const char* masterNumber, bool inCallerTa) {
  std::int16_t businesses = 0;
  if (gz_CallBusinesses(&businesses) != RC_OK) return -1;
  if (businesses <= 1) return 1;
  std::int32_t ta = -1;
  if (!inCallerTa) {
    if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return -1;
  }
  std::string clause = "where KVHE_KVR_STAMM=";
  sql_AppendQuoted(clause, masterNumber ? masterNumber : "");
  t_KVRRKVHE row{};
  const RC rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (!inCallerTa) (void)sql_TaAbort(ta);
  if (rc == RC_OK) return 1;
  return rc == RC_NOROW ? 0 : -1;
}

RC MigrateBvId(const gz_UserList& users, std::int16_t* number, std::int16_t* numberInd, char* shortName,
               std::int16_t* shortInd, const char* masterNumber, bool inCallerTa) {
  if (!number || !shortName) return RC_PARAM;
  if (numberInd && shortInd && *numberInd == -1 && *shortInd == -1) return RC_OK;
  auto setNull = [&](bool clearName) {
    *number = 0;
    if (numberInd) *numberInd = -1;
    if (clearName) {
      shortName[0] = 0;
      if (shortInd) *shortInd = -1;
    }
  };
  // Unknown (the test could not run): the pair is resolved, never wiped.
  if (AZ_IsOwnMasterNumber(masterNumber, inCallerTa) == 0) {
    setNull(true);
  } else if (const std::string name = Trim(shortName); !name.empty()) {
    setNull(false);
    for (const auto& u : users) {
      if (Trim(u->KBKB_KB_KUERZEL) == name) {
        *number = u->KBKB_BENU;
        if (numberInd) *numberInd = 0;
        break;
      }
    }
  } else if (*number > 0) {
    const std::int16_t wanted = *number;
    setNull(true);
    for (const auto& u : users) {
      if (u->KBKB_BENU == wanted) {
        std::memset(shortName, 0, 7);
        std::memcpy(shortName, u->KBKB_KB_KUERZEL, strnlen(u->KBKB_KB_KUERZEL, 6));
        *number = wanted;
        if (numberInd) *numberInd = 0;
        if (shortInd) *shortInd = 0;
        break;
      }
    }
  }
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "MigrateBvId Exit  ID=%d, Kurz=%s", *number, shortName);
  return RC_OK;
}

RC gz_MigrateHeaderUsers(t_NdKVRRKAKT* root, const gz_UserList& users) {
  if (!root || !root->pData) return RC_PARAM;
  ResolveRow(users, *tab_KVRRKAKT.table, kHeaderPairs.pairs, root->pData, root->pData->KAKT_KVR_STAMM, true);
  return RC_OK;
}

RC AZ_MigrateBvID(t_NdKVRRKAKT* root) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "AZ_MigrateBvID Entry");
  RC rc = RC_OK;
  if (root && root->pData) {
    gz_UserList users;
    const std::int16_t ownTa = 1;
    rc = BV_GetUserList(&users, &ownTa, "KBKB_KB_KUERZEL");
    if (rc == RC_OK) {
      const char* master = root->pData->KAKT_KVR_STAMM;
      ResolveRow(users, *tab_KVRRKAKT.table, kHeaderPairs.pairs, root->pData, master, false);
      for (const PairSet& set : kListPairs) {
        const tab_Table& table = *gz_HeadOf(set.head).module->table;
        for (t_NdKVRRTab* n = root->pHeads[set.head]; n; n = n->pNext)
          if (n->pData) ResolveRow(users, table, set.pairs, n->pData, master, false);
      }
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "AZ_MigrateBvID Exit RC=%d", static_cast<int>(rc));
  return rc;
}

// ---------------------------------------------------------------------------
// Currency conversion of the repair-calculation amounts

namespace {

// One amount changed, to be put back when a later conversion fails.
struct Undo {
  char* at;
  double old;
};

}  // namespace

// Converts the money columns of one table's rows between "L" and "E".
class c_MigEuroAttrib {
 public:
  virtual RC Convert(t_NdKVRRTab* node) = 0;
  virtual void* GetRow(t_NdKVRRTab* node) = 0;
  virtual t_NdKVRRTab* GetNext(t_NdKVRRTab* node) = 0;

  void SetDirection(std::int32_t direction) {
    std::strcpy(m_szFrom, direction == 1 ? "L" : "E");
    std::strcpy(m_szTo, direction == 1 ? "E" : "L");
  }
  // 0 a value changed, 23 none changed, 10 no row; a conversion's failure.
  RC ConvertList(t_NdKVRRTab* first) {
    bool visited = false, changed = false;
    for (t_NdKVRRTab* n = first; n; n = GetNext(n)) {
      if (!GetRow(n)) continue;
      visited = true;
      const RC rc = Convert(n);
      if (rc == RC_OK) changed = true;
      else if (rc != RC_UNCHANGED) return rc;
    }
    if (!visited) return RC_PARAM;
    return changed ? RC_OK : RC_UNCHANGED;
  }

 protected:
  c_MigEuroAttrib(std::uint16_t head, std::initializer_list<const char*> columns, std::vector<Undo>* undo)
      : m_nHead(head), m_columns(columns), m_pUndo(undo) {}
  ~c_MigEuroAttrib() = default;

  // The listed columns of the node's row, NULL ones passed over.
  RC ConvertColumns(t_NdKVRRTab* node) {
    const tab_Table& t = *gz_HeadOf(m_nHead).module->table;
    bool changed = false;
    for (const char* name : m_columns) {
      const tab_Column* c = gz_Column(t, name);
      if (!c) continue;
      char* row = static_cast<char*>(node->pData);
      if (c->indOffset >= 0 && *reinterpret_cast<std::int16_t*>(row + c->indOffset) == -1) continue;
      double value, converted = 0;
      std::memcpy(&value, row + c->offset, sizeof value);
      const RC rc = IN_ConvertCurrency(value, &converted, m_szFrom, m_szTo, nullptr);
      if (rc != RC_OK) return rc;
      if (converted != value) {
        m_pUndo->push_back({row + c->offset, value});
        std::memcpy(row + c->offset, &converted, sizeof converted);
        changed = true;
      }
    }
    return changed ? RC_OK : RC_UNCHANGED;
  }

  char m_szFrom[2] = {};
  char m_szTo[2] = {};

 private:
  std::uint16_t m_nHead;
  std::vector<const char*> m_columns;
  std::vector<Undo>* m_pUndo;
};

namespace {

// The four tables differ only in their columns.
template <std::uint16_t Head>
class c_MEA final : public c_MigEuroAttrib {
 public:
  c_MEA(std::int32_t direction, std::initializer_list<const char*> columns, std::vector<Undo>* undo)
      : c_MigEuroAttrib(Head, columns, undo) {
    SetDirection(direction);
  }
  RC Convert(t_NdKVRRTab* node) override { return ConvertColumns(node); }
  void* GetRow(t_NdKVRRTab* node) override { return node ? node->pData : nullptr; }
  t_NdKVRRTab* GetNext(t_NdKVRRTab* node) override { return node ? node->pNext : nullptr; }
};

}  // namespace

RC mem_AZMigrateEuro_FI(t_NdKVRRKAKT* root, std::int32_t direction, std::int16_t* changed) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "mem_AZMigrateEuro_FI Entry Convert=%ld", static_cast<long>(direction));
  std::int16_t anyChange = 0;
  RC rc = root ? RC_OK : RC_PARAM;
  const char* target = direction == 1 ? "E" : "L";
  t_NdKVRRTab* kaisNode = root ? root->pHeads[GZ_KVRRKAIS] : nullptr;
  auto* kais = kaisNode ? static_cast<t_KVRRKAIS*>(kaisNode->pData) : nullptr;
  // Amounts already in the target currency are not converted a second time.
  if (rc == RC_OK && !(kais && std::strcmp(kais->KAIS_KZ_WAE, target) == 0)) {
    std::vector<Undo> undo;
    c_MEA<GZ_KVRRKADV> kadv(direction, {"KADV_ET_PREIS"}, &undo);
    c_MEA<GZ_KVRRKAFE> kafe(direction,
                            {"KAFE_MIETE_RWI", "KAFE_BESCH_RWI", "KAFE_BESCH_ET", "KAFE_BESCH_ROH", "KAFE_KLT_MAX",
                             "KAFE_WV_ET_AL", "KAFE_WV_ROH_AL", "KAFE_ENTSORGUNG"},
                            &undo);
    c_MEA<GZ_KVRRKAFL> kafl(
        direction,
        {"KAFL_LOHN_STU", "KAFL_LOHN_AW", "KAFL_LOHN_TEI", "KAFL_LOHN_ROH", "KAFL_MAT_KONS_E", "KAFL_MAT_KONS_A",
         "KAFL_MAT_UNI", "KAFL_MAT_MET", "KAFL_MAT_TEI", "KAFL_MAT_ROH", "KAFL_LM_TEI", "KAFL_LM_ROH", "KAFL_LMW_TEI",
         "KAFL_LMW_ROH", "KAFL_LM_EINHEIT", "KAFL_LM_STUNDE", "KAFL_MAT_OBERFL", "KAFL_MAT_INTEI", "KAFL_MAT_NEUTEI",
         "KAFL_MS_II", "KAFL_MS_III", "KAFL_MS_I_M", "KAFL_MS_I_E", "KAFL_MS_I_J", "KAFL_MAT_PUNKT"},
        &undo);
    c_MEA<GZ_KVRRKAFA> kafa(direction, {"KAFA_ALO_EINH", "KAFA_ALO_STU"}, &undo);
    const std::pair<c_MigEuroAttrib*, std::uint16_t> lists[] = {
        {&kadv, GZ_KVRRKADV}, {&kafe, GZ_KVRRKAFE}, {&kafl, GZ_KVRRKAFL}, {&kafa, GZ_KVRRKAFA}};
    for (const auto& [converter, head] : lists) {
      if (rc != RC_OK) break;
      if (!root->pHeads[head]) continue;
      const RC list = converter->ConvertList(root->pHeads[head]);
      if (list == RC_OK) anyChange = 1;
      else if (list != RC_UNCHANGED && list != RC_PARAM) rc = list;
    }
    if (rc != RC_OK) {
      // A failure leaves every amount as it was, not half converted.
      for (auto it = undo.rbegin(); it != undo.rend(); ++it) std::memcpy(it->at, &it->old, sizeof it->old);
      anyChange = 0;
    } else if (kais) {
      std::strcpy(kais->KAIS_KZ_WAE, target);
    }
  }
  if (changed) *changed = anyChange;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "mem_AZMigrateEuro_FI Exit  RC=%d", static_cast<int>(rc));
  return rc;
}
