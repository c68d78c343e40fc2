#include "valuation/c_kxsdwbf.h"

#include "casestore/c_base_list.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrmbwf.h"
#include "vehicle/kxiden01_maske.h"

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

std::uint8_t c_KXSDWBF::GetKeyZuText(c_KeyVoid_Text* list, const std::string& text) {
  if (list == nullptr || list->GetState() != RC_OK) return 0;
  const void* key = list->FindKeyPtr(text.c_str());
  return key != nullptr ? *static_cast<const std::uint8_t*>(key) : 0;
}

std::uint8_t c_KXSDWBF::FuelleArtCombo(kxiden01_Maske& mask, std::uint16_t id, c_KeyVoid_Text* list) {
  std::vector<String> entries;
  String start;
  void* key = nullptr;
  char* text = nullptr;
  void* extra = nullptr;
  for (bool first = true; list != nullptr && list->GetNext(&key, &text, &extra, first); first = false) {
    entries.push_back(c_KeyVoid_Text::Trimmed(text));
    if (*static_cast<const std::uint8_t*>(key) == 5) start = entries.back();
  }
  mask.SetEntries(id, std::move(entries), -1);
  mask.SelectText(id, start);
  return GetKeyZuText(list, start.Std());
}

namespace {

// Keeps the previous choice when it is still offered; a box with no class
// entry is emptied and disabled.
std::string Abschliessen(kxiden01_Maske& mask, std::uint16_t id, std::vector<String> entries, const String& before,
                         bool withEmpty) {
  const std::size_t classes = entries.size() - (withEmpty ? 1 : 0);
  mask.SetEntries(id, std::move(entries), -1);
  if (classes == 0) {
    mask.SetEntries(id, {}, -1);
    mask.SetText(id, String());
    mask.Enable(id, false);
    return "";
  }
  mask.SelectText(id, mask.Entries(id).front());
  for (const String& e : mask.Entries(id))
    if (e == before) mask.SelectText(id, before);
  mask.Enable(id, true);
  return mask.Text(id).Std();
}

}  // namespace

std::string c_KXSDWBF::FuelleToklCombo(kxiden01_Maske& mask, std::uint16_t id, std::uint8_t kind, bool withEmpty) {
  const String before = mask.Text(id);
  std::vector<String> entries;
  if (withEmpty) entries.emplace_back(res_String(4400, 53));
  const std::uint16_t last = kind == 2 ? 70 : kind == 6 ? 66 : 65;
  for (std::uint16_t item = 66; item <= last; ++item) {
    std::string t = res_String(4400, item);
    t.erase(t.find_last_not_of(' ') + 1);
    entries.emplace_back(t);
  }
  return Abschliessen(mask, id, std::move(entries), before, withEmpty);
}

std::string c_KXSDWBF::FuelleComboNachArt(kxiden01_Maske& mask, std::uint16_t id, c_kxgKVRRKFFZ_List* list,
                                          std::uint8_t kind, const std::string& tokl, bool withEmpty) {
  const String before = mask.Text(id);
  std::vector<String> entries;
  if (withEmpty) entries.emplace_back(res_String(4400, 53));
  String text;
  t_KVRRKFFZ row;
  for (bool first = true; list != nullptr && list->FindByKindAndText(&text, static_cast<std::int8_t>(kind),
                                                                     Tokl(tokl).c_str(), &row, first);
       first = false)
    entries.push_back(text);
  return Abschliessen(mask, id, std::move(entries), before, withEmpty);
}

std::string c_KXSDWBF::GetToklAusCombo(const kxiden01_Maske& mask, std::uint16_t id) {
  const std::vector<String>& entries = mask.Entries(id);
  const std::int32_t pos = mask.Selected(id);
  if (entries.empty() || pos < 0) return " ";
  std::string first = res_String(4400, 66);
  first.erase(first.find_last_not_of(' ') + 1);
  const std::int32_t shift = entries.front().Std() == first ? 0 : 1;
  const std::int32_t item = 66 + pos - shift;
  return item >= 66 && item <= 70 ? std::string(1, static_cast<char>('a' + pos - shift)) : std::string(" ");
}

void c_KXSDWBF::MeldeFeld(kxiden01_Maske& mask, std::uint16_t id, std::uint16_t list, std::uint16_t item) {
  m_bPruefungGestartet = false;
  m_bPruefungErfolgt = true;
  m_sMeldung = res_String(list, item);
  if (id != 0) mask.SetFocus(id);
}
