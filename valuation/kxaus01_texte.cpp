// Detail texts of an equipment: the "includes" texts of its first variant
// and of the equipment those rows refer to, and the long name.
#include <set>

#include "valuation/kxaus01.h"

namespace {

// Position of the first element of the element's run, or -1.
int ErstesDerNummer(const t_AvElement* element, const t_AvZeiger& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == element) {
      while (i > 0 && list[i - 1]->Av == element->Av) --i;
      return static_cast<int>(i);
    }
  return -1;
}

}  // namespace

std::vector<std::string> Kx_SammleUmfasstTexte(const t_AvElement* element, const t_AvZeiger& list, int depth) {
  std::vector<std::string> texts;
  if (element == nullptr || element->Av <= 0) return texts;
  const int at = ErstesDerNummer(element, list);
  if (at < 0) return texts;
  const t_AvElement& first = *list[static_cast<std::size_t>(at)];
  for (std::size_t k = static_cast<std::size_t>(at); k < list.size(); ++k) {
    const t_AvElement& e = *list[k];
    if (e.Av != first.Av || e.LnrBz != first.LnrBz || e.BzVon != first.BzVon) break;
    if (e.UmfasstTe.empty()) continue;
    texts.push_back(e.UmfasstTe);
    if (depth >= 2 || e.BedAv <= 0) continue;
    for (const t_AvElement* r : list)
      if (r->Av == e.BedAv) {
        for (std::string& t : Kx_SammleUmfasstTexte(r, list, depth + 1)) texts.push_back(std::move(t));
        break;
      }
  }
  return texts;
}

std::string Kx_BildeUmfasstText(const t_AvElement* element, const t_AvZeiger& list, std::size_t limit) {
  if (element == nullptr) return {};
  if (element->Av <= 0) return element->UmfasstTe;
  std::string out;
  std::set<std::string> used;
  for (const std::string& text : Kx_SammleUmfasstTexte(element, list, 0)) {
    if (used.count(text) != 0) continue;
    if (out.size() + text.size() + 5 >= limit) {
      out += "\n...";
      break;
    }
    if (!out.empty()) out += '\n';
    out += text;
    used.insert(text);
  }
  return out;
}

std::string Kx_BildeInfoText(const t_AvElement* element, const t_AvZeiger& list) {
  if (element == nullptr) return {};
  std::string name;
  if (element->AvBennLang_ind == 0) {
    name = element->AvBennLang;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  }
  const std::string includes = Kx_BildeUmfasstText(element, list, 10000);
  if (includes.empty()) return name;
  std::string out = "\n- ";
  for (const char c : includes) {
    if (c == '\n')
      out += "\n- ";
    else
      out += c;
  }
  return out;
}
