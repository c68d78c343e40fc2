// The case journal's lines (stock cases per active export target) and
// their order. Prices sort as numbers, the ready-for-sale date as a date;
// a line without a date sorts after every dated line in either direction,
// so the order never depends on the sort's partitioning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Column ids of the journal.
enum : std::uint16_t {
  BJO_ZIEL = 70, BJO_AZ = 71, BJO_HALTER = 72, BJO_FAHRZEUG = 73, BJO_PREIS = 74, BJO_MINDEST = 75,
  BJO_BEREIT = 76, BJO_RESERVIERT = 77, BJO_MELDUNG = 78, BJO_MELDUNG_SONDER = 79, BJO_OK_BEREIT = 80,
  BJO_OK_FREI = 81, BJO_OK_BESTAND = 82,
};

struct Ut_BJO_Struktur {
  std::array<std::string, 13> text;  // by column id - 70
  const std::string& Get(std::uint16_t column) const { return text.at(column - BJO_ZIEL); }
};

// -1, 0 or 1 for the order of two lines by a column, ascending.
int Kx_BjoVergleich(const Ut_BJO_Struktur& a, const Ut_BJO_Struktur& b, std::uint16_t column);
// Sorts by the column, descending when asked; equal lines keep their order.
void Kx_BjoSortieren(std::vector<Ut_BJO_Struktur>& lines, std::uint16_t column, bool descending);
