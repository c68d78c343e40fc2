#include "vehicle/c_kvrecode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/c_qefnode.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrmduv.h"
#include "vehicle/fzecodescheme.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/fzconstime.h"
#include "vehicle/fzrestrict.h"

namespace {

std::string Cut(const std::string& code, std::size_t from, std::size_t length) {
  return from < code.size() ? code.substr(from, length) : std::string();
}

// A part as a number when it is digits only; false otherwise.
bool PartNumber(const std::string& text, int* value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::atoi(text.c_str());
  return true;
}

std::string NoBlanks(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  return s;
}

// The first row's result of a read of the variant map, in a read
// transaction of its own (level 3, aborted) when ownTransaction.
RC ReadVariant(bool ownTransaction, const std::string& clause, t_KVRRMDUV* row) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK && ownTransaction) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  (void)sql_KVRRMDUV_Init(row);
  rc = sql_KVRRMDUV_CRead(cv2_lDbIdCd1, clause.c_str(), row);
  (void)sql_KVRRMDUV_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  if (ownTransaction) (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

c_KVRECode::c_KVRECode() : c_Leadable(false, false) { SetLeading(false); }

c_KVRECode::c_KVRECode(const c_KVRECode& other) : c_KVRECode() { (void)Assign(other); }

c_KVRECode& c_KVRECode::operator=(const c_KVRECode& other) {
  if (this != &other) (void)Assign(other);
  return *this;
}

RC c_KVRECode::Assign(const c_KVRECode& other) {
  SetLeading(false);
  m_eCode = other.m_eCode;
  m_repairECode = other.m_repairECode;
  m_fza = other.m_fza;
  m_hst = other.m_hst;
  m_ht = other.m_ht;
  m_ut = other.m_ut;
  m_utv = other.m_utv;
  for (int i = 0; i < 4; ++i) m_further[i] = other.m_further[i];
  SetValid(other.IsValid());
  m_repairCode = other.m_repairCode;
  m_equipment = other.m_equipment;
  m_repairEquipment = other.m_repairEquipment;
  return RC_OK;
}

void c_KVRECode::SetLeading(bool leading) {
  c_Leadable::SetLeading(leading);
  if (IsLeading()) m_hasLed = true;
}

void c_KVRECode::SplitECode(const std::string& code, std::string* kind, std::string* maker, std::string* mainType,
                            std::string* subType, std::string* variant) {
  *kind = Cut(code, 0, 2);
  *maker = Cut(code, 2, 3);
  *mainType = Cut(code, 5, 3);
  *subType = Cut(code, 8, 3);
  *variant = Cut(code, 11, 4);
}

void c_KVRECode::SplitECodeNumbers(const std::string& code, std::uint8_t* kind, std::int16_t* maker,
                                   std::int16_t* mainType, std::int16_t* subType, std::int16_t* variant) {
  std::string k, m, h, u, v;
  SplitECode(code, &k, &m, &h, &u, &v);
  *kind = static_cast<std::uint8_t>(std::atoi(k.c_str()));
  *maker = static_cast<std::int16_t>(std::atoi(m.c_str()));
  *mainType = static_cast<std::int16_t>(std::atoi(h.c_str()));
  *subType = static_cast<std::int16_t>(std::atoi(u.c_str()));
  *variant = static_cast<std::int16_t>(std::atoi(v.c_str()));
}

std::string c_KVRECode::MakeECodeText(int kind, int maker, int mainType, int subType, int variant) {
  return ut_KVRECodeText(kind, maker, mainType, subType, variant).substr(0, 15);
}

std::string c_KVRECode::FormatECode(const std::string& code) {
  return Cut(code, 0, 2) + " " + Cut(code, 2, 3) + " " + Cut(code, 5, 3) + " " + Cut(code, 8, 3) + " " +
         Cut(code, 11, 4);
}

std::string c_KVRECode::GetIsoCountryPrefix(const char* country) {
  static const struct { const char* code; const char* prefix; } kPrefixes[] = {
      {"F  ", "FR"}, {"GR ", "GR"}, {"CH ", "CH"}, {"I  ", "IT"}, {"A  ", "AT"}, {"RUS", "RU"}, {"E  ", "ES"},
      {"H  ", "HU"}, {"PL ", "PL"}, {"RO ", "RO"}, {"TR ", "TR"}, {"CZ ", "CZ"}, {"SK ", "SK"},
  };
  for (const auto& p : kPrefixes)
    if (std::strncmp(country, p.code, 3) == 0) return p.prefix;
  return "DE";
}

void c_KVRECode::SplitContainerKey(const std::string& key, std::string* prefix, std::string* number) {
  *prefix = Cut(key, 0, 2);
  *number = Cut(key, 2, std::string::npos);
}

void c_KVRECode::SetECode(const std::string& code) {
  m_eCode = code;
  SplitECode(code, &m_fza, &m_hst, &m_ht, &m_ut, &m_utv);
}

void c_KVRECode::BuildECode() { m_eCode = m_fza + m_hst + m_ht + m_ut + m_utv; }

void c_KVRECode::SetPart(std::string* part, const std::string& text, std::size_t width) {
  part->clear();
  if (std::atoi(text.c_str()) > 0) *part = std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

void c_KVRECode::SetFza(const std::string& text) { SetPart(&m_fza, text, 2); }
void c_KVRECode::SetHst(const std::string& text) { SetPart(&m_hst, text, 3); }
void c_KVRECode::SetHt(const std::string& text) { SetPart(&m_ht, text, 3); }

void c_KVRECode::SetUt(const std::string& text) {
  SetPart(&m_ut, text, 3);
  BuildECode();
}

void c_KVRECode::SetUtv(const std::string& text) {
  SetPart(&m_utv, text, 4);
  BuildECode();
  if (IsLeading()) m_referenceECode = m_eCode;
}

void c_KVRECode::SetContainerKey(const std::string& key) {
  m_containerKey = key;
  m_containerNumber = Cut(key, 2, std::string::npos);
}

void c_KVRECode::SetRepairECode(const std::string& code, bool repairPart) {
  m_repairECode = code;
  m_repairCode = !code.empty();
  m_repairPart = repairPart;
}

bool c_KVRECode::HasTypeKey() const {
  for (const std::string* p : {&m_fza, &m_hst, &m_ht, &m_ut})
    if (p->empty() || std::atoi(p->c_str()) <= 0) return false;
  return true;
}

bool c_KVRECode::DiffersFromRepairECode() const {
  if (!m_repairPart || m_eCode.empty() || m_repairECode.empty()) return false;
  return m_eCode.substr(0, 15) != m_repairECode.substr(0, 15);
}

RC c_KVRECode::Validate() const {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_KVRECode::Validate Entry %s", m_eCode.c_str());
  int kind = 0, maker = 0, mainType = 0, subType = 0, variant = 0, period = 0;
  // Texts of a case (imports, branch downloads) reach the statement only as
  // numbers or quoted.
  if (!PartNumber(m_fza, &kind) || !PartNumber(m_hst, &maker) || !PartNumber(m_ht, &mainType) ||
      !PartNumber(m_ut, &subType) || !PartNumber(m_utv, &variant) || m_containerKey.empty() ||
      !PartNumber(m_period, &period) || period > 32767)
    return RC_FAIL;
  const std::string number = Cut(m_containerKey, 2, 3);
  const int buildYear = 3000 - (period - 10) / 120 - 1970;
  const std::string base = " where MDUV_HST = " + std::to_string(maker) + " AND MDUV_FZA = " + std::to_string(kind) +
                           " AND MDUV_HT = " + std::to_string(mainType) + " AND MDUV_UT = " +
                           std::to_string(subType) + " AND MDUV_UTV = " + std::to_string(variant);
  const std::string withContainer = base + " AND MDUV_UTV_CNR = " + sql_Quote(number);
  const std::string withYear = withContainer + " AND MDUV_BJ = " + std::to_string(buildYear);
  const struct { const std::string* clause; RC missing; } steps[] = {
      {&base, rc_From(11016)}, {&withContainer, rc_From(11009)}, {&withYear, rc_From(11017)}};
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  for (const auto& step : steps) {
    if (rc != RC_OK) break;
    t_KVRRMDUV row;
    rc = ReadVariant(false, *step.clause, &row);
    if (rc == RC_NOROW) rc = step.missing;
  }
  if (ta >= 0) (void)sql_TaAbort(ta);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_KVRECode::Validate Exit RC=%d", static_cast<int>(rc));
  return rc;
}

std::string c_KVRECode::FindContainerKey(bool ownTransaction, int kind, int mainType, int subType, int variant,
                                         int fzaMa, int hst, int htMa, int bj, int utRefTx) {
  for (int v : {kind, mainType, subType, variant, fzaMa, hst, htMa, bj, utRefTx})
    if (v <= 0) return {};
  char clause[400];
  std::snprintf(clause, sizeof clause,
                " where MDUV_FZA_MA = %i AND MDUV_HST = %i AND MDUV_HT_MA = %i AND MDUV_UT_REF_TX = %i AND MDUV_BJ = "
                "%i AND MDUV_FZA = %i AND MDUV_HT = %i AND MDUV_UT = %i AND MDUV_UTV = %i",
                fzaMa, hst, htMa, utRefTx, bj, kind, mainType, subType, variant);
  t_KVRRMDUV row;
  if (ReadVariant(ownTransaction, clause, &row) != RC_OK) return {};
  return NoBlanks(GetIsoCountryPrefix(cv2_szKdbCountry) + row.MDUV_UTV_CNR);
}

RC c_KVRECode::HasContainerVariant(const std::string& eCode, const std::string& containerKey) {
  std::uint8_t kind = 0;
  std::int16_t maker = 0, mainType = 0, subType = 0, variant = 0;
  SplitECodeNumbers(eCode, &kind, &maker, &mainType, &subType, &variant);
  if (kind < 1 || maker < 1 || mainType < 1 || subType < 1 || variant < 1) return RC_PARAM;
  std::string prefix, number;
  SplitContainerKey(containerKey, &prefix, &number);
  if (number.empty()) return RC_PARAM;
  const std::string clause = " where MDUV_FZA = " + std::to_string(kind) + " AND MDUV_HST = " +
                             std::to_string(maker) + " AND MDUV_HT = " + std::to_string(mainType) +
                             " AND MDUV_UT = " + std::to_string(subType) + " AND MDUV_UTV = " +
                             std::to_string(variant) + " AND MDUV_UTV_CNR = " + sql_Quote(number);
  t_KVRRMDUV row;
  return ReadVariant(true, clause, &row);
}

namespace {

constexpr std::int16_t kLineECode = 3, kLineRepairECode = 4, kLineEquipment = 5, kLineRepairEquipment = 6;

bool HasRepairPart(const t_NdKVRRKAKT* tree) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAN]; n != nullptr; n = n->pNext)
    if (std::strncmp(gz_Row<t_KVRRKAAN>(n)->KAAN_ANW_KURZ, "FI  ", 4) == 0) return true;
  return false;
}

const t_KVRRKABE* Remark(const t_NdKVRRKAKT* tree, std::int16_t line) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKABE]; n != nullptr; n = n->pNext)
    if (gz_Row<t_KVRRKABE>(n)->KABE_LNR == line) return gz_Row<t_KVRRKABE>(n);
  return nullptr;
}

bool CaseECode(const t_NdKVRRKAKT* tree, bool repair, std::string* eCode, std::string* container,
               std::string* period) {
  if (tree == nullptr) return false;
  const t_KVRRKAF2* kaf2 = tree->pHeads[GZ_KVRRKAF2] != nullptr ? gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]) : nullptr;
  const bool hasColumn = kaf2 != nullptr && (repair ? kaf2->KAF2_E_CODE_FI_ind : kaf2->KAF2_E_CODE_UQ_ind) == 0;
  if (!hasColumn) {
    const t_KVRRKABE* remark = Remark(tree, repair ? kLineRepairECode : kLineECode);
    if (remark == nullptr) return false;
    if (eCode != nullptr) *eCode = kx_TrimRight(remark->KABE_BEM);
    return true;
  }
  if (eCode != nullptr) *eCode = kx_TrimRight(repair ? kaf2->KAF2_E_CODE_FI : kaf2->KAF2_E_CODE_UQ);
  const std::int16_t containerInd = repair ? kaf2->KAF2_CONT_FI_ind : kaf2->KAF2_CONT_UQ_ind;
  if (container != nullptr && containerInd == 0)
    *container = kx_TrimRight(repair ? kaf2->KAF2_CONT_FI : kaf2->KAF2_CONT_UQ);
  const std::int16_t periodInd = repair ? kaf2->KAF2_BZ_FI_ind : kaf2->KAF2_BZ_UQ_ind;
  if (period != nullptr && periodInd == 0)
    *period = std::to_string(static_cast<std::uint16_t>(repair ? kaf2->KAF2_BZ_FI : kaf2->KAF2_BZ_UQ));
  return true;
}

}  // namespace

bool c_KVRECode::GetCaseECode(const t_NdKVRRKAKT* tree, std::string* eCode, std::string* container,
                              std::string* period) {
  return CaseECode(tree, false, eCode, container, period);
}

bool c_KVRECode::GetCaseRepairECode(const t_NdKVRRKAKT* tree, std::string* eCode, std::string* container,
                                    std::string* period) {
  return CaseECode(tree, true, eCode, container, period);
}

void c_KVRECode::ReadFromCase(const t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKABE]; n != nullptr; n = n->pNext) {
    const t_KVRRKABE* remark = gz_Row<t_KVRRKABE>(n);
    const std::string text = kx_TrimRight(remark->KABE_BEM);
    if (remark->KABE_LNR == kLineECode) {
      SetValid(true);
      SetECode(text);
      m_loadedECode = m_eCode;
    } else if (remark->KABE_LNR == kLineEquipment) {
      m_equipmentText = text;
    } else if (remark->KABE_LNR == kLineRepairECode) {
      m_repairCode = true;
      m_repairECode = text;
      m_repairPart = HasRepairPart(tree);
    } else if (remark->KABE_LNR == kLineRepairEquipment) {
      m_repairEquipmentText = text;
    }
  }
  const t_KVRRKAF2* kaf2 = tree->pHeads[GZ_KVRRKAF2] != nullptr ? gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]) : nullptr;
  if (kaf2 == nullptr || !qef_IsNewECodeActive(-100)) return;
  const std::string code = kaf2->KAF2_E_CODE_UQ_ind == 0 ? kx_TrimRight(kaf2->KAF2_E_CODE_UQ) : std::string();
  if (code.size() == 15) {
    SetECode(code);
    m_loadedECode = m_eCode;
  }
  const std::string container = kaf2->KAF2_CONT_UQ_ind == 0 ? kx_TrimRight(kaf2->KAF2_CONT_UQ) : std::string();
  if (container.size() == 5) {
    SetContainerKey(container);
    m_loadedContainerKey = m_containerKey;
  }
  if (kaf2->KAF2_BZ_UQ_ind == 0) m_period = std::to_string(static_cast<std::uint16_t>(kaf2->KAF2_BZ_UQ));
}

void c_KVRECode::PutRemark(t_NdKVRRKAKT* tree, std::int16_t line, const std::string& text) const {
  t_NdKVRRTab* found = nullptr;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKABE]; n != nullptr && found == nullptr; n = n->pNext)
    if (gz_Row<t_KVRRKABE>(n)->KABE_LNR == line) found = n;
  if (!IsValid()) {
    if (found != nullptr) (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKABE], found);
    return;
  }
  if (found == nullptr) {
    t_KVRRKABE row;
    (void)sql_KVRRKABE_Init(&row);
    kx_SetText(row.KABE_AZ, sizeof row.KABE_AZ, tree->pData->KAKT_AZ);
    row.KABE_LNR = line;
    found = gz_AZAppend(tree, GZ_KVRRKABE, &row);
    if (found == nullptr) return;
  }
  t_KVRRKABE* row = gz_Row<t_KVRRKABE>(found);
  kx_SetText(row->KABE_BEM, sizeof row->KABE_BEM, text);
}

void c_KVRECode::WriteToCase(t_NdKVRRKAKT* tree) const {
  if (tree == nullptr) return;
  const bool newScheme = qef_IsNewECodeActive(-100);
  t_KVRRKAF2* kaf2 = tree->pHeads[GZ_KVRRKAF2] != nullptr ? gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]) : nullptr;
  const int period = std::atoi(m_period.c_str());
  if (newScheme && kaf2 != nullptr) {
    kx_SetText(kaf2->KAF2_E_CODE_UQ, sizeof kaf2->KAF2_E_CODE_UQ, m_eCode);
    kaf2->KAF2_E_CODE_UQ_ind = m_eCode.empty() ? -1 : 0;
    kaf2->KAF2_BZ_UQ = static_cast<std::int16_t>(period);
    kaf2->KAF2_BZ_UQ_ind = period == 0 ? -1 : 0;
    kx_SetText(kaf2->KAF2_CONT_UQ, sizeof kaf2->KAF2_CONT_UQ, m_containerKey);
    kaf2->KAF2_CONT_UQ_ind = m_containerKey.size() == 5 ? 0 : -1;
  }
  PutRemark(tree, kLineECode, m_eCode);
  PutRemark(tree, kLineEquipment, m_equipmentText);
  if (HasRepairPart(tree)) return;
  PutRemark(tree, kLineRepairECode, m_eCode);
  PutRemark(tree, kLineRepairEquipment, m_equipmentText);
  if (newScheme && kaf2 != nullptr) {
    kx_SetText(kaf2->KAF2_E_CODE_FI, sizeof kaf2->KAF2_E_CODE_FI, m_eCode);
    kaf2->KAF2_E_CODE_FI_ind = m_eCode.empty() ? -1 : 0;
    kaf2->KAF2_BZ_FI = static_cast<std::int16_t>(period);
    kaf2->KAF2_BZ_FI_ind = period == 0 ? -1 : 0;
    const std::string container = GetIsoCountryPrefix(cv2_szCdbCountry) + "000";
    kx_SetText(kaf2->KAF2_CONT_FI, sizeof kaf2->KAF2_CONT_FI, container);
    kaf2->KAF2_CONT_FI_ind = container.size() == 5 ? 0 : -1;
  }
}
