// The released selection lists of the step-by-step selection: kinds, makes
// of a kind, main types of a kind (and make) and sub types of a main type
// whose release bit 1 is set (with extraRelease also bit 11), ascending.
// Results as the generic reader's: RC_OK, RC_NOROW, or the failure.
#pragma once

#include <cstdint>
#include <deque>

#include "base/ut_rc.h"
#include "vehicle/fzrows.h"

// A released main type with its release marks: bits 11 and 17 as flags;
// bit 20 marks the name with "* ".
struct t_ReleasedMainType {
  std::int16_t hst;
  std::int16_t ht;
  char benn[61];
  std::uint8_t bit11;
  std::uint8_t bit17;
};

RC sql_KVRRHHFA_Liste(std::deque<Ut_FZA_Struktur>* list);
RC sql_KVRRHHHF_Liste(std::deque<Ut_HST_Struktur>* list, std::int16_t kind);
// make 0: the main types of every make of the kind.
RC sql_KVRRHTHT_Liste(std::deque<t_ReleasedMainType>* list, std::int16_t kind, std::int16_t make, bool extraRelease);
RC sql_KVRRHTUT_Liste(std::deque<Ut_UT_Struktur>* list, std::int16_t kind, std::int16_t make, std::int16_t mainType,
                      bool extraRelease);
