// Equipment conditions of the logic-table rows: a row applies only when the
// vehicle has every AV of its condition (the row's AV and the further AVs of
// its condition text), and a spare-part row is not wanted when one of its
// minus groups matches the vehicle (an any-of group when the vehicle has one
// of its AVs, an all-of group when it has all of them).
#pragma once

#include <cstdint>
#include <vector>

// The minus groups of a spare-part row.
struct t_SklAvMinus {
  std::vector<std::vector<std::int32_t>> anyOf;
  std::vector<std::vector<std::int32_t>> allOf;
};

// Parses a condition text (blanks ignored): each parenthesised group, or
// the whole text without parentheses, is one group; AVs joined by '&' form
// an all-of group, AVs separated by '/' an any-of group.
t_SklAvMinus skl_AvMinusParse(const char* text);

// True when the run's vehicle has the AV.
bool skl_AVSuchen(std::int32_t av);

// True when a minus group matches the run's vehicle.
bool skl_KeineMinusAVs(const t_SklAvMinus& minus);

// True when the row's equipment condition holds for the run's vehicle: no
// minus group matches (spare-part rows; null for the others) and the vehicle
// has the row's AV and the anzAv - 1 further AVs of avKo (each as wide as
// the run's equipment-code length). A row without AVs (anzAv 0) applies.
bool skl_AVsOK(std::int32_t av, int anzAv, const char* avKo, const t_SklAvMinus* minus);
