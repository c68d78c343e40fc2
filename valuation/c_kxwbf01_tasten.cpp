// The value-factor dialog's keyboard: the focus and arrow-key tables of the
// dialog and its three cards, and the accelerator items that move by them.
#include <cstdint>

#include "valuation/c_kxwbf01.h"

namespace {

using Zeile = std::uint16_t[5];

// The card set lies between 153 and 120 in the focus order: 86 is the
// border before it, 87 the border after it; 65534 the combo box's list.
constexpr std::uint16_t kVor = 86;
constexpr std::uint16_t kNach = 87;

// Focus tables: (control, predecessor, successor, 0, 0).
constexpr Zeile kFokusDialog[] = {
    {120, 87, 123, 0, 0}, {123, 120, 124, 0, 0}, {124, 123, 126, 0, 0}, {126, 124, 129, 0, 0},
    {129, 126, 131, 0, 0}, {131, 129, 136, 0, 0}, {136, 131, 26, 0, 0},  {26, 136, 25, 0, 0},
    {25, 26, 95, 0, 0},    {95, 25, 150, 0, 0},   {150, 95, 151, 0, 0},  {151, 150, 152, 0, 0},
    {152, 151, 153, 0, 0}, {153, 152, 86, 0, 0},  {65534, 131, 26, 0, 0}, {0, 0, 0, 0, 0}};
constexpr Zeile kFokus83[] = {{32, 86, 34, 0, 0}, {34, 32, 35, 0, 0}, {35, 34, 33, 0, 0}, {33, 35, 87, 0, 0}, {0, 0, 0, 0, 0}};
constexpr Zeile kFokus84[] = {{42, 86, 44, 0, 0}, {44, 42, 45, 0, 0}, {45, 44, 43, 0, 0}, {43, 45, 87, 0, 0}, {0, 0, 0, 0, 0}};
constexpr Zeile kFokus85[] = {{52, 86, 55, 0, 0}, {55, 52, 60, 0, 0}, {60, 55, 61, 0, 0}, {61, 60, 66, 0, 0},
                              {66, 61, 62, 0, 0}, {62, 66, 64, 0, 0}, {64, 62, 72, 0, 0}, {72, 64, 75, 0, 0},
                              {75, 72, 74, 0, 0}, {74, 75, 87, 0, 0}, {0, 0, 0, 0, 0}};

// Arrow-key tables: (control, then the target of each of four directions).
constexpr Zeile kPfeilDialog[] = {{120, 120, 120, 124, 124}, {124, 124, 124, 120, 120}, {150, 150, 150, 153, 151},
                                  {151, 151, 151, 150, 152}, {152, 152, 152, 151, 153}, {153, 153, 153, 152, 150},
                                  {25, 25, 25, 26, 26},      {26, 26, 26, 25, 25},      {0, 0, 0, 0, 0}};
constexpr Zeile kPfeil83[] = {{34, 34, 34, 35, 35}, {35, 35, 35, 34, 34}, {0, 0, 0, 0, 0}};
constexpr Zeile kPfeil84[] = {{44, 44, 44, 45, 45}, {45, 45, 45, 44, 44}, {0, 0, 0, 0, 0}};
constexpr Zeile kPfeil85[] = {{60, 60, 60, 61, 61}, {61, 61, 61, 60, 60}, {75, 74, 74, 75, 75}, {74, 75, 75, 74, 74}, {0, 0, 0, 0, 0}};

const Zeile* Finde(const Zeile* table, std::uint16_t id) {
  for (; (*table)[0] != 0; ++table)
    if ((*table)[0] == id) return table;
  return nullptr;
}

}  // namespace

std::uint16_t c_KXWBF01::HandleAccel(std::uint16_t item) {
  const std::uint16_t card = m_nKarte;
  const Zeile* focusCard = kFokus85;
  if (card == WBF_KARTE_EINMAL) focusCard = kFokus83;
  if (card == WBF_KARTE_LAUFEND) focusCard = kFokus84;
  const Zeile* arrowCard = kPfeil85;
  if (card == WBF_KARTE_EINMAL) arrowCard = kPfeil83;
  if (card == WBF_KARTE_LAUFEND) arrowCard = kPfeil84;
  const std::uint16_t from = Maske.Focus();
  auto move = [&](std::uint16_t to) {
    if (to != 0 && to != from) HandleGetFocus(to, from);
  };
  if (item >= 1 && item <= 8) {
    const Zeile* row = Finde(kPfeilDialog, from);
    if (row == nullptr) row = Finde(arrowCard, from);
    if (row != nullptr) move((*row)[1 + (item - 1) % 4]);
    return 1;
  }
  if (item == 240 || item == 241) {
    const bool forward = item == 240;
    const Zeile* row = Finde(focusCard, from);
    if (row == nullptr) row = Finde(kFokusDialog, from);
    if (row == nullptr) return 1;
    std::uint16_t to = forward ? (*row)[2] : (*row)[1];
    // Crossing a border of the card set: into the card's first or last
    // control, or out to the dialog's control on the other side.
    const std::uint16_t first = (*focusCard)[0];
    std::uint16_t last = first;
    for (const Zeile* r = focusCard; (*r)[0] != 0; ++r)
      if ((*r)[2] == kNach) last = (*r)[0];
    if (to == kVor) to = forward ? first : std::uint16_t{WBF_PB_HILFE};
    else if (to == kNach) to = forward ? std::uint16_t{WBF_RB_FIX} : last;
    move(to);
    return 1;
  }
  if (item == 20) {
    if (card == WBF_KARTE_INSTAND) {
      m_bTaste20 = true;
      move(WBF_PB_POS_LOESCHEN);
    }
    return 1;
  }
  if (item == 21) {
    if (card == WBF_KARTE_INSTAND) {
      if (m_bGridEdit) m_bTaste21 = true;
      else if (CheckFields(false) == 0) m_bGeaendert = true;
      move(WBF_PB_POS_NEU);
    }
    return 1;
  }
  return 0;
}
