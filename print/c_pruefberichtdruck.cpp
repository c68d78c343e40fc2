#include "print/c_pruefberichtdruck.h"

#include <algorithm>
#include <string>

#include "base/in_errorbox.h"
#include "casestore/gz_casetree.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkasv.h"

namespace {

constexpr std::uint16_t kNames = 4475;

String Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return String(s);
}

}  // namespace

c_PruefberichtDruck::c_PruefberichtDruck(Window* parent, const t_NdKVRRKAKT* tree)
    : c_KXFORM01(parent, String(), nullptr, tree), m_pTree(tree) {}

std::vector<const t_KVRRKASV*> c_PruefberichtDruck::GetSortedAggList() const {
  std::vector<const t_KVRRKASV*> out;
  if (m_pTree == nullptr) return out;
  for (const t_NdKVRRTab* n = m_pTree->pHeads[GZ_KVRRKASV]; n; n = n->pNext) {
    const auto* r = gz_Row<t_KVRRKASV>(n);
    if (r && (r->KASV_AGG_BEM_ind != -1 || r->KASV_LNR <= 16)) out.push_back(r);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const t_KVRRKASV* a, const t_KVRRKASV* b) { return a->KASV_LNR < b->KASV_LNR; });
  return out;
}

bool c_PruefberichtDruck::PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies,
                                        const String& exportPath) {
  if (m_pTree == nullptr || m_pTree->pData == nullptr) {
    IN_ErrorBox(0, Kx_ResFormat(4486, 20));
    return false;
  }
  m_pAchsen = std::make_unique<c_DruckAchsen>(m_pTree, true);
  m_agg = GetSortedAggList();
  m_nAgg = 0;
  std::uint32_t records = static_cast<std::uint32_t>(m_agg.size());
  std::int32_t box = 0;
  return c_KX_ListLabel::StartPrint(target, GetQueryName(), layout, records, box, 0, copies, nullptr, true,
                                    exportPath);
}

std::int32_t c_PruefberichtDruck::GetVarSet() {
  if (const auto* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB])) {
    (void)DefineDateTimeOrNull(kNames, 569, ib->KAIB_DATUM_BESI, ib->KAIB_DATUM_BESI_ind);
    (void)DefineTextOrNull(kNames, 728, Trimmed(ib->KAIB_ORT_BESI), ib->KAIB_ORT_BESI_ind);
  }
  const auto* iv = gz_Row<t_KVRRKAIV>(m_pTree->pHeads[GZ_KVRRKAIV]);
  (void)DefineBoolOrNull(kNames, 600, iv != nullptr && iv->KAIV_KZ_SERVICE[0] == 'J', 0);
  return c_KXFORM01::GetVarSet();
}

std::int32_t c_PruefberichtDruck::GetFieldSet(const String& table) {
  const std::string name = table.Std();
  if (name == "LLStaticTable") return GetRecordNumber() == 1 ? 0 : 1;
  if (name == "Achse") return m_pAchsen && m_pAchsen->NaechsteZeile(*this) ? 0 : 1;
  if (name != "Pr\xFC" "fgutachten" || m_nAgg >= m_agg.size()) return 1;
  const t_KVRRKASV& r = *m_agg[m_nAgg++];
  const char* bereich = r.KASV_LNR <= 4 ? "allgemein" : r.KASV_LNR < 17 ? "Technik" : "Karosserie";
  (void)DefineTextOrNull(kNames, 590, String(bereich), 0);
  (void)DefineIntOrNull(kNames, 588, r.KASV_LNR, 0);
  (void)DefineTextOrNull(kNames, 589, Trimmed(r.KASV_AGG_BENN), 0);
  (void)DefineTextOrNull(kNames, 591, Trimmed(r.KASV_AGG_BEM), r.KASV_AGG_BEM_ind);
  (void)DefineTextOrNull(kNames, 727, Trimmed(r.KASV_BPB_BENN), r.KASV_BPB_BENN_ind);
  return 0;
}
