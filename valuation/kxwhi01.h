// The forwarding records (KVRRKAWH) of the cases selected in the case list:
// read with the case numbers bound, shown as column texts and sorted by a
// column. The forwarding time sorts as a date and time, the end value as a
// number with records without one last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkawh.h"

enum : std::uint16_t {
  WHI_AZ = 21, WHI_WEITER = 22, WHI_ANNAHME = 23, WHI_SACHBEARB = 24, WHI_ABG_STO = 25, WHI_WE_END = 26,
  WHI_HAENDLER = 27,
};

// The records of the cases (every record when the list is empty), in case
// order. 0, or the database's result.
RC Kx_LeseWeiterleitungen(const std::vector<std::string>& cases, std::vector<t_KVRRKAWH>* rows);
// The text of a column on screen (the amount and its currency separated by
// a blank); empty for an id outside 21 to 27.
std::string Kx_WhiSpaltenText(const t_KVRRKAWH& row, std::uint16_t column);
// Sorts by the column, descending when asked; equal rows keep their order.
void Kx_WhiSortieren(std::vector<t_KVRRKAWH>& rows, std::uint16_t column, bool descending);
