#include "valuation/kxbjo01.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::string TrimRight(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// "dd.mm.yyyy" as yyyymmdd; none for an empty or malformed date.
std::optional<long> DateKey(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3) return std::nullopt;
  if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1) return std::nullopt;
  return static_cast<long>(y) * 10000 + m * 100 + d;
}

// A whole-number price; none for an empty text.
std::optional<double> Amount(const std::string& text) {
  const std::string t = TrimRight(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return std::nullopt;
  return v;
}

template <class T>
int Order(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a && !b) return 0;
  if (!a) return 1;  // missing values after present ones
  if (!b) return -1;
  return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

}  // namespace

int Kx_BjoVergleich(const Ut_BJO_Struktur& a, const Ut_BJO_Struktur& b, std::uint16_t column) {
  if (column == BJO_PREIS || column == BJO_MINDEST) return Order(Amount(a.Get(column)), Amount(b.Get(column)));
  if (column == BJO_BEREIT) return Order(DateKey(a.Get(column)), DateKey(b.Get(column)));
  const int c = TrimRight(a.Get(column)).compare(TrimRight(b.Get(column)));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void Kx_BjoSortieren(std::vector<Ut_BJO_Struktur>& lines, std::uint16_t column, bool descending) {
  // Whether the line has no value in a column that sorts by value.
  const auto missing = [column](const Ut_BJO_Struktur& l) {
    if (column == BJO_PREIS || column == BJO_MINDEST) return !Amount(l.Get(column)).has_value();
    if (column == BJO_BEREIT) return !DateKey(l.Get(column)).has_value();
    return false;
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const Ut_BJO_Struktur& a, const Ut_BJO_Struktur& b) {
    if (!descending) return Kx_BjoVergleich(a, b, column) < 0;
    const bool ma = missing(a), mb = missing(b);
    if (ma || mb) return !ma && mb;  // missing values stay last
    return Kx_BjoVergleich(b, a, column) < 0;
  });
}
