#include "repair/skl_dvn.h"

#include <cstring>

namespace {

constexpr const char kOrderParts[] = " 012345ABCDEKFGHI/JLMNOPQRSTUVWXYZ";
constexpr const char kOrderOther[] = " 012345ABCDEFGHI/JKLMNOPQRSTUVWXYZ";

int Sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

RC skl_AppendDVN(t_SklDvnArray* array, const t_SklDvn& position) {
  if (!array) return RC_PARAM;
  if (array->items.size() >= SKL_DVN_MAX) return RC_SKL_POSFULL;
  array->items.push_back(position);
  return RC_OK;
}

int skl_RcRank(char rc, char step) {
  if (rc == '\0') return static_cast<int>(sizeof kOrderParts);
  const char* order = step == 'E' ? kOrderParts : kOrderOther;
  const char* at = std::strchr(order, rc);
  return at ? static_cast<int>(at - order) : -1;
}

int skl_VglDVN(const t_SklDvn& a, const t_SklDvn& b, char step) {
  if (a.dvn != b.dvn) return a.dvn < b.dvn ? -1 : 1;
  return Sign(skl_RcRank(a.rc, step) - skl_RcRank(b.rc, step));
}

int skl_VglDVNAbmag(const t_SklDvn& a, const t_SklDvn& b) {
  if (a.dvn != b.dvn) return a.dvn < b.dvn ? -1 : 1;
  if (a.rc == b.rc) return 0;
  if (a.rc == 'E') return -1;
  if (b.rc == 'E') return 1;
  return static_cast<unsigned char>(a.rc) < static_cast<unsigned char>(b.rc) ? -1 : 1;
}

long skl_SucheDVN(const t_SklDvnArray& array, std::int32_t dvn, char rc, bool skipIncluded) {
  for (std::size_t i = array.branchStart; i < array.items.size(); ++i) {
    const t_SklDvn& p = array.items[i];
    if (p.dvn == dvn && p.rc == rc && !(skipIncluded && p.inclusion == '*')) return static_cast<long>(i);
  }
  return -1;
}

long skl_SucheHUA(const t_SklDvnArray& array, std::int32_t hua2) {
  if (hua2 < 0) return -1;
  for (std::size_t i = 0; i < array.items.size(); ++i)
    if (array.items[i].hua2 == hua2) return static_cast<long>(i);
  return -1;
}
