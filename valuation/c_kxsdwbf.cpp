#include "valuation/c_kxsdwbf.h"

#include "casestore/kxg_modes.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrmbwf.h"

namespace {

constexpr std::uint16_t kTexte = 4492;

std::string Tokl(const std::string& tokl) { return tokl.empty() ? std::string(" ") : tokl.substr(0, 1); }

}  // namespace

c_KXSDWBF::c_KXSDWBF() : m_nNachkommastellen(Kxg_GetNachkommastellenAkt()) {}

c_KXSDWBF::Faktorkennzeichen c_KXSDWBF::LeseFaktorkennzeichen() {
  // Depreciation is listed before the warranty costs.
  static constexpr std::pair<std::int8_t, std::uint16_t> kKinds[] = {
      {WBF_KOSTEN, 33}, {WBF_GEWINN, 34}, {WBF_PROVISION, 35}, {WBF_WERTVERLUST, 37}, {WBF_GARANTIE, 36}};
  Faktorkennzeichen list;
  for (const auto& [key, item] : kKinds) list.emplace_back(key, res_String(kTexte, item));
  return list;
}

std::uint8_t c_KXSDWBF::GetFaktorEbene(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse) {
  if (kind == 0) return 1;
  if (klasse != 0) return 4;
  return Tokl(tokl) == " " ? 2 : 3;
}

std::string c_KXSDWBF::WhereMBWF(std::uint8_t kind, const std::string& tokl) {
  std::string where = "WHERE (MBWF_KZ_FKT_ART<>99) AND ((MBWF_FZA_MA=0)";
  where += kind != 0 ? " OR (MBWF_FZA_MA=" + std::to_string(kind) + "))" : ")";
  return where + " AND MBWF_TOKL=" + sql_Quote(Tokl(tokl));
}

std::string c_KXSDWBF::WhereKFWF(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse) const {
  const std::string k = std::to_string(kind);
  const std::string t = Tokl(tokl);
  const std::string c = std::to_string(klasse);
  std::string where = "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0)";
  if (kind != 0) where += " OR (KFWF_FZA_MA=" + k + " AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0)";
  if (t != " ") where += " OR (KFWF_FZA_MA=" + k + " AND KFWF_TOKL=" + sql_Quote(t) + " AND KFWF_LNR_FKL=0)";
  if (kind != 0 && t != " " && klasse != 0)
    where += " OR (KFWF_FZA_MA=" + k + " AND KFWF_TOKL=" + sql_Quote(t) + " AND KFWF_LNR_FKL=" + c + ")";
  if (kind != 0 && t == " " && klasse != 0)
    where += " OR (KFWF_FZA_MA=" + k + " AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=" + c + ")";
  return where + ") AND KFWF_KZ_FKT_GRP=" + std::to_string(m_nFaktorGruppe);
}

void c_KXSDWBF::UmrechnenMBWF(t_KVRRMBWF* row) {
  const std::int32_t from = Kxg_GetCdUrsprWaehrung(nullptr);
  const std::int32_t to = Kxg_GetWaehrungModus();
  // The row is packed: each amount goes through a local.
  auto convert = [&](double value) {
    double out = value;
    (void)Kxg_UmrechnenWaehrung(value, &out, from, to);
    return out;
  };
  if (row->MBWF_WERT_FIX_ind == 0) row->MBWF_WERT_FIX = convert(row->MBWF_WERT_FIX);
  if (row->MBWF_WERT_PR_MI_ind == 0) row->MBWF_WERT_PR_MI = convert(row->MBWF_WERT_PR_MI);
  if (row->MBWF_WERT_PR_MA_ind == 0) row->MBWF_WERT_PR_MA = convert(row->MBWF_WERT_PR_MA);
}
