#include "repair/skl_avbed.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "repair/skl_context.h"

namespace {

// An AV number of digits only (at most nine, as an AV number has).
bool ParseAv(const std::string& digits, std::int32_t* av) {
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
    return false;
  *av = static_cast<std::int32_t>(std::stol(digits));
  return true;
}

std::vector<std::int32_t> Numbers(const std::string& group, char separator) {
  std::vector<std::int32_t> out;
  std::size_t start = 0;
  while (start <= group.size()) {
    const std::size_t end = std::min(group.find(separator, start), group.size());
    std::int32_t av = 0;
    if (ParseAv(group.substr(start, end - start), &av)) out.push_back(av);
    start = end + 1;
  }
  return out;
}

void AddGroup(t_SklAvMinus& m, const std::string& group) {
  if (group.find('&') != std::string::npos) {
    if (auto n = Numbers(group, '&'); !n.empty()) m.allOf.push_back(std::move(n));
  } else if (auto n = Numbers(group, '/'); !n.empty()) {
    m.anyOf.push_back(std::move(n));
  }
}

}  // namespace

t_SklAvMinus skl_AvMinusParse(const char* text) {
  t_SklAvMinus m;
  if (!text) return m;
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') s += *p;
  if (s.find('(') == std::string::npos) {
    AddGroup(m, s);
    return m;
  }
  for (std::size_t open = s.find('('); open != std::string::npos; open = s.find('(', open + 1)) {
    const std::size_t close = s.find(')', open);
    AddGroup(m, s.substr(open + 1, (close == std::string::npos ? s.size() : close) - open - 1));
  }
  return m;
}

bool skl_AVSuchen(std::int32_t av) {
  const t_SklContext* c = g_pSklContext;
  return c && std::find(c->avs.begin(), c->avs.end(), av) != c->avs.end();
}

bool skl_KeineMinusAVs(const t_SklAvMinus& minus) {
  for (const auto& group : minus.anyOf)
    if (std::any_of(group.begin(), group.end(), skl_AVSuchen)) return true;
  for (const auto& group : minus.allOf)
    if (std::all_of(group.begin(), group.end(), skl_AVSuchen)) return true;
  return false;
}

bool skl_AVsOK(std::int32_t av, int anzAv, const char* avKo, const t_SklAvMinus* minus) {
  if (minus && skl_KeineMinusAVs(*minus)) return false;
  if (anzAv <= 0) return true;
  if (!skl_AVSuchen(av)) return false;
  const std::size_t width = g_pSklContext ? static_cast<std::size_t>(g_pSklContext->avLength) : 0;
  const std::size_t length = avKo ? std::strlen(avKo) : 0;
  for (int i = 1; i < anzAv; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1) * width;
    // A condition text shorter than its count names an AV the vehicle
    // cannot have.
    if (width == 0 || at + width > length) return false;
    std::int32_t number = 0;
    if (!ParseAv(std::string(avKo + at, width), &number) || !skl_AVSuchen(number)) return false;
  }
  return true;
}
