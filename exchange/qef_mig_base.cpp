#include "exchange/qef_mig_base.h"

#include <algorithm>
#include <numeric>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "tables/kvrrkakt.h"

qef_mig_base::qef_mig_base(std::int16_t step, std::uint16_t elementSize) : m_nStep(step), m_nSize(elementSize) {}

void qef_mig_base::Put16(std::uint8_t* at, std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void qef_mig_base::Put32(std::uint8_t* at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::int16_t qef_mig_base::Get16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

std::int32_t qef_mig_base::Get32(const std::uint8_t* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

RC qef_mig_base::Load() {
  if (m_bLoaded) return RC_OK;
  m_elements.clear();
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  const std::string clause = Clause();
  t_KVRRXSTU row;
  (void)sql_KVRRXSTU_Init(&row);
  std::size_t count = 0;
  for (rc = sql_KVRRXSTU_CRead(cv2_lDbIdCd1, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRXSTU_CRead(cv2_lDbIdCd1, nullptr, &row)) {
    ++count;
    if (m_elements.size() < count * m_nSize) m_elements.reserve((count + 250) * m_nSize);
    m_elements.resize(count * m_nSize, 0);
    StoreRow(row, &m_elements[(count - 1) * m_nSize]);
    (void)sql_KVRRXSTU_Init(&row);
  }
  if (rc != RC_NOROW) (void)sql_KVRRXSTU_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  if (rc == RC_NOROW) rc = AfterLoad();
  (void)sql_TaAbort(ta);
  if (rc != RC_OK) {
    m_elements.clear();
    return rc;
  }
  // Ordered by the comparison itself: the search then finds every key, also
  // where the database's order differs from it (collation, columns the
  // comparison leaves out).
  std::vector<std::int32_t> order(static_cast<std::size_t>(Count()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](std::int32_t a, std::int32_t b) { return Compare(Element(a), Element(b)) < 0; });
  std::vector<std::uint8_t> sorted;
  sorted.reserve(m_elements.size());
  for (std::int32_t i : order) sorted.insert(sorted.end(), Element(i), Element(i) + m_nSize);
  m_elements.swap(sorted);
  m_bLoaded = true;
  return RC_OK;
}

bool qef_mig_base::Find(const std::uint8_t* key, std::int32_t* index) const {
  std::int32_t lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const int r = Compare(key, Element(mid));
    if (r == 0) {
      *index = mid;
      return true;
    }
    if (r > 0) lo = mid + 1;
    else hi = mid - 1;
  }
  return false;
}

void qef_mig_base::MarkVersion(t_NdKVRRKAKT* tree) const {
  if (tree && tree->pData) tree->pData->KAKT_LNR_AZ_UPD = m_nStep;
}
