#include "valuation/kxkus01.h"

#include <algorithm>
#include <cstdio>

#include "valuation/c_kunde.h"

namespace {

enum class Art { N, D, T };

Art ArtOf(std::uint16_t column) {
  switch (column) {
    case KUS_KUNDEN_NR: case KUS_PLZ: case KUS_TEL_PRIVAT: case KUS_TEL_GESCH: case KUS_TEL_MOBIL:
    case KUS_TEL_FAX: case KUS_PLZ_POSTF: case KUS_POSTFACH: case KUS_STEUER_ID:
      return Art::N;
    case KUS_GEBURT:
      return Art::D;
    default:
      return Art::T;
  }
}

std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The digits of a text that is a whole number (blanks around allowed),
// without leading zeros; false for any other text.
bool Digits(const std::string& text, std::string* digits) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const std::string t = TrimRight(text.substr(a));
  if (!std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  const std::size_t nz = t.find_first_not_of('0');
  *digits = nz == std::string::npos ? "0" : t.substr(nz);
  return true;
}

// Rank of a value: 0 present and of the column's kind, 1 present but not
// (a text in a number column), 2 missing.
int Compare(const std::string& a, const std::string& b, Art art, int* rankA, int* rankB) {
  *rankA = a.empty() ? 2 : 0;
  *rankB = b.empty() ? 2 : 0;
  if (art == Art::N && !a.empty() && !b.empty()) {
    std::string da, db;
    const bool na = Digits(a, &da), nb = Digits(b, &db);
    *rankA = na ? 0 : 1;
    *rankB = nb ? 0 : 1;
    if (na && nb) {
      if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
      const int c = da.compare(db);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }
  if (art == Art::D && !a.empty() && !b.empty()) {
    int d1 = 0, m1 = 0, y1 = 0, d2 = 0, m2 = 0, y2 = 0;
    const long ka = std::sscanf(a.c_str(), "%d.%d.%d", &d1, &m1, &y1) == 3 ? y1 * 10000L + m1 * 100 + d1 : -1;
    const long kb = std::sscanf(b.c_str(), "%d.%d.%d", &d2, &m2, &y2) == 3 ? y2 * 10000L + m2 * 100 + d2 : -1;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::string Kx_KusSpalte(const c_Kunde& k, std::uint16_t column) {
  switch (column) {
    case KUS_KUNDEN_NR: return TrimRight(k.kundenNr.Std());
    case KUS_VORNAME: return TrimRight(k.vorname.Std());
    case KUS_NAME: return TrimRight(k.name.Std());
    case KUS_STRASSE: return TrimRight(k.strasse.Std());
    case KUS_PLZ: return TrimRight(k.plz.Std());
    case KUS_ORT: return TrimRight(k.ort.Std());
    case KUS_TEL_PRIVAT: return TrimRight(k.telPrivat.Std());
    case KUS_TEL_GESCH: return TrimRight(k.telGesch.Std());
    case KUS_TEL_MOBIL: return TrimRight(k.telMobil.Std());
    case KUS_TEL_FAX: return TrimRight(k.telFax.Std());
    case KUS_E_MAIL: return TrimRight(k.eMail.Std());
    case KUS_LAND: return TrimRight(k.land.Std());
    case KUS_KUNDENART: return TrimRight(k.kundenartBenennung.Std());
    case KUS_SPRACHE: return TrimRight(k.sprache.Std());
    case KUS_FIRMA: return TrimRight(k.firma.Std());
    case KUS_GEBURT: {
      if (!k.geburt.IsValid()) return std::string();
      char text[16];
      std::snprintf(text, sizeof text, "%02u.%02u.%04u", k.geburt.GetDay(), k.geburt.GetMonth(), k.geburt.GetYear());
      return text;
    }
    case KUS_ANREDE: return TrimRight(k.anrede.Std());
    case KUS_BERUF: return TrimRight(k.beruf.Std());
    case KUS_PLZ_POSTF: return TrimRight(k.plzPostfach.Std());
    case KUS_POSTFACH: return TrimRight(k.postfach.Std());
    case KUS_STEUER_ID: return TrimRight(k.steuerId.Std());
    case KUS_AZ: return TrimRight(k.az.Std());
    default: return std::string();
  }
}

void Kx_KusSortieren(std::vector<std::unique_ptr<c_Kunde>>& list, std::uint16_t column, bool descending) {
  std::stable_sort(list.begin(), list.end(), [&](const std::unique_ptr<c_Kunde>& a, const std::unique_ptr<c_Kunde>& b) {
    int ra = 0, rb = 0;
    const int c = Compare(Kx_KusSpalte(*a, column), Kx_KusSpalte(*b, column), ArtOf(column), &ra, &rb);
    if (ra != rb) return ra < rb;  // numbers, then other texts, then missing values, in either direction
    return descending ? c > 0 : c < 0;
  });
}
