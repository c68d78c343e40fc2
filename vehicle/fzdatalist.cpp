#include "vehicle/fzdatalist.h"

#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrhtuv.h"
#include "vehicle/fzavrestrict.h"
#include "vehicle/fzdatareader.h"
#include "vehicle/fzmarestrict.h"
#include "vehicle/kxg_co2.h"

namespace {

bool g_autoRefresh = true;

// Keeps the rows the reader gave; a single row becomes current.
template <class List, class Rows>
void Take(List* list, Rows* rows, const Rows& read) {
  *rows = read;
  if (rows->size() == 1) list->SelectAt(0);
}

}  // namespace

bool ut_GetAutoRefresh() { return g_autoRefresh; }
void ut_SetAutoRefresh(bool on) { g_autoRefresh = on; }

void c_HHFAList::Load() {
  m_rows.clear();
  m_current = -1;
  if (m_reader == nullptr) return;
  std::deque<Ut_FZA_Struktur> read;
  (void)m_reader->local_sql_KVRRHHFA_Liste(&read);
  Take(this, &m_rows, read);
}

void c_HHHFList::Load() {
  m_rows.clear();
  m_current = -1;
  const std::int8_t kind = m_kinds.GetKey();
  if (kind <= 0 || m_reader == nullptr) return;
  std::deque<Ut_HST_Struktur> read;
  (void)m_reader->local_sql_KVRRHHHF_Liste(&read, kind);
  Take(this, &m_rows, read);
}

void c_HHHFList::SetFZA(std::int8_t kind) {
  if (kind != m_kinds.GetKey()) {
    // The kinds are selected as they are; a kind not among them leaves no
    // makers.
    ut_SetAutoRefresh(false);
    (void)m_kinds.Select(kind);
    if (kind > 0 && !m_kinds.HasCurrentRow()) Clear();
    ut_SetAutoRefresh(true);
  }
  if (m_rows.empty() && m_kinds.HasCurrentRow()) Load();
}

void c_HTHTList::Load() {
  m_rows.clear();
  m_current = -1;
  const std::int16_t maker = m_makers.GetKey();
  if (maker <= 0 || m_reader == nullptr) return;
  std::deque<Ut_HT_Struktur> read;
  (void)m_reader->local_sql_KVRRHTHT_Liste(&read, m_makers.Kinds().GetKey(), maker);
  Take(this, &m_rows, read);
}

void c_HTHTList::SetFZA(std::int8_t kind) {
  if (kind == m_makers.Kinds().GetKey()) return;
  Clear();
  m_makers.SetFZA(kind);
}

void c_HTHTList::SetHST(std::int16_t maker) {
  if (maker != m_makers.GetKey()) {
    Clear();
    (void)m_makers.Select(maker);
  }
  if (m_rows.empty() && m_makers.HasCurrentRow()) Load();
}

void c_HTUTList::Load() {
  m_rows.clear();
  m_current = -1;
  const std::int16_t mainType = m_mainTypes.GetKey();
  if (mainType <= 0 || m_reader == nullptr) return;
  c_HHHFList& makers = m_mainTypes.Makers();
  std::deque<Ut_UT_Struktur> read;
  (void)m_reader->local_sql_KVRRHTUT_Liste(&read, makers.Kinds().GetKey(), makers.GetKey(), mainType);
  Take(this, &m_rows, read);
}

void c_HTUTList::SetFZA(std::int8_t kind) {
  if (kind == m_mainTypes.Makers().Kinds().GetKey()) return;
  Clear();
  m_mainTypes.SetFZA(kind);
}

void c_HTUTList::SetHST(std::int16_t maker) {
  if (maker == m_mainTypes.Makers().GetKey()) return;
  Clear();
  m_mainTypes.SetHST(maker);
}

void c_HTUTList::SetHT(std::int16_t mainType) {
  if (mainType != m_mainTypes.GetKey()) {
    Clear();
    (void)m_mainTypes.Select(mainType);
  }
  if (m_rows.empty() && m_mainTypes.HasCurrentRow()) Load();
}

void c_HTUVList::Load() {
  m_rows.clear();
  m_current = -1;
  const std::int16_t subType = m_subTypes.GetKey();
  if (subType <= 0 || m_reader == nullptr) return;
  c_HTHTList& mainTypes = m_subTypes.MainTypes();
  c_HHHFList& makers = mainTypes.Makers();
  std::deque<Ut_UTV_Struktur> read;
  (void)m_reader->sql_KVRRHTUV_Liste(&read, makers.Kinds().GetKey(), makers.GetKey(), mainTypes.GetKey(), subType,
                                     true);
  Take(this, &m_rows, read);
}

void c_HTUVList::SetFZA(std::int8_t kind) {
  if (kind == m_subTypes.MainTypes().Makers().Kinds().GetKey()) return;
  Clear();
  m_subTypes.SetFZA(kind);
}

void c_HTUVList::SetHST(std::int16_t maker) {
  if (maker == m_subTypes.MainTypes().Makers().GetKey()) return;
  Clear();
  m_subTypes.SetHST(maker);
}

void c_HTUVList::SetHT(std::int16_t mainType) {
  if (mainType == m_subTypes.MainTypes().GetKey()) return;
  Clear();
  m_subTypes.SetHT(mainType);
}

void c_HTUVList::SetUT(std::int16_t subType) {
  if (subType != m_subTypes.GetKey()) {
    Clear();
    (void)m_subTypes.Select(subType);
  }
  if (m_rows.empty() && m_subTypes.HasCurrentRow()) Load();
}

c_MDUVList::c_MDUVList(c_DataReader* reader) : m_reader(reader), m_variants(reader) {}

void c_MDUVList::SetAVRestriction(const std::vector<std::int32_t>& codes) {
  if (m_reader == nullptr) return;
  c_AVRestriction* restriction = m_reader->Restrictions().Get<c_AVRestriction>();
  restriction->setAVList(codes);
  restriction->SetActive(true);
  if (ut_GetAutoRefresh()) m_variants.Reload();
}

void c_MDUVList::SetMAKey(const char* key) {
  if (m_reader == nullptr) return;
  c_MARestriction* restriction = m_reader->Restrictions().Get<c_MARestriction>();
  restriction->setMAKEY(key);
  restriction->SetActive(true);
}

void c_MDUVList::ResetLevels() {
  c_HTUTList& subTypes = m_variants.SubTypes();
  c_HTHTList& mainTypes = subTypes.MainTypes();
  c_HHHFList& makers = mainTypes.Makers();
  makers.Kinds().Reload();
  makers.Reload();
  mainTypes.Reload();
  subTypes.Reload();
  m_variants.Reload();
}

namespace {

// The variant row the chain came to; RC_NOROW when it names no single one.
RC ReadVariant(c_MDUVList& list, t_KVRRHTUV* row) {
  list.ResetLevels();
  if (list.GetFza() <= 0 || list.GetHst() <= 0 || list.GetHt() <= 0 || list.GetUt() <= 0 || list.GetUtv() <= 0)
    return RC_NOROW;
  return Kxg_ReadHtuv(list.GetFza(), list.GetHst(), list.GetHt(), list.GetUt(), list.GetUtv(), row);
}

}  // namespace

RC Kxg_FindHtuvOfAz(const t_NdKVRRKAKT* tree, t_KVRRHTUV* row) {
  const t_KVRRKAFH* kafh =
      tree != nullptr && tree->pHeads[GZ_KVRRKAFH] != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (kafh == nullptr || row == nullptr) return RC_PARAM;
  // A reader of its own: the interactive selection's restrictions stay.
  c_DataReader reader;
  reader.ResetRestrictions();
  c_MDUVList list(&reader);
  list.SetFZA(static_cast<std::int8_t>(kafh->KAFH_FZA));
  list.SetHST(kafh->KAFH_HST);
  list.SetHT(kafh->KAFH_HT);
  list.SetUT(kafh->KAFH_UT);
  std::vector<std::int32_t> codes;
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    const std::int32_t code = gz_Row<t_KVRRKAAV>(node)->KAAV_AV;
    if (code > 0) codes.push_back(code);
  }
  list.SetAVRestriction(codes);
  return ReadVariant(list, row);
}

RC Kxg_FindHtuvOfKey(const char* key, t_KVRRHTUV* row) {
  if (key == nullptr || row == nullptr) return RC_PARAM;
  c_DataReader reader;
  reader.ResetRestrictions();
  c_MDUVList list(&reader);
  list.SetMAKey(key);
  return ReadVariant(list, row);
}
