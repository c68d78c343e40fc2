#include "exchange/qef_avmark.h"

#include <cctype>
#include <cstdio>

#include "exchange/qef_mig_base.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"

namespace {

struct Range {
  std::int32_t from, to;
};
constexpr Range kCarRanges[] = {{44405, 50001}, {50010, 50099}, {50110, 50199}, {50210, 50210}, {50220, 50299},
                                {50301, 50302}, {50310, 50350}, {50450, 50499}, {50520, 50599}};
constexpr Range kVanRanges[] = {{44700, 45599}};

}  // namespace

bool qef_IsCaseAfterOct2008(const t_KVRRKAIB* kaib) {
  return kaib == nullptr || kaib->KAIB_JAHR_CD > 2008 || (kaib->KAIB_JAHR_CD == 2008 && kaib->KAIB_MONAT_CD > 10);
}

bool qef_IsMarkedEquipmentCode(std::int32_t code, std::int32_t kind) {
  auto in = [code](const auto& ranges) {
    for (const Range& r : ranges)
      if (code >= r.from && code <= r.to) return true;
    return false;
  };
  if (kind == 1) return in(kCarRanges);
  if (kind == 2) return in(kVanRanges);
  return false;
}

bool qef_IsMarkedEquipmentPair(std::int16_t first, std::int16_t second) { return first == 603 && second == 604; }

void qef_MarkEquipmentRow(t_KVRRKAAV* row, std::int32_t kind, bool newRule) {
  if (row == nullptr || std::toupper(static_cast<unsigned char>(row->KAAV_KZ_AV_ART[0])) != 'S' ||
      row->KAAV_KZ_AV_ART[1] != '\0')
    return;
  const bool marked = newRule ? qef_IsMarkedEquipmentPair(row->KAAV_KZ_EINO_1, row->KAAV_KZ_EINO_2)
                              : qef_IsMarkedEquipmentCode(row->KAAV_AV, kind);
  if (marked) std::snprintf(row->KAAV_AV_BENN, sizeof row->KAAV_AV_BENN, "%s", res_String(21555, 1).c_str());
}

void qef_MarkSpecialEquipment(t_NdKVRRKAKT* tree, const t_QefToken* table) {
  if (tree == nullptr || table != qefTokCase()) return;
  for (; tree; tree = reinterpret_cast<t_NdKVRRKAKT*>(tree->pNext)) {
    const auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
    const std::int32_t kind = kafh ? kafh->KAFH_FZA : 1;
    const bool newRule = qef_IsCaseAfterOct2008(qef_MigRow<t_KVRRKAIB>(tree, GZ_KVRRKAIB));
    qef_MigRows<t_KVRRKAAV>(tree, GZ_KVRRKAAV, [&](t_KVRRKAAV& row) { qef_MarkEquipmentRow(&row, kind, newRule); });
  }
}
