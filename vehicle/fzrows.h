// Fixed-layout selection rows of the step-by-step identification, cleared
// to zero before they are filled; texts are zero-terminated.
#pragma once

#include <cstdint>

struct Ut_FZA_Struktur {
  std::int16_t fza;
  char benn[31];
};

struct Ut_HST_Struktur {
  std::int16_t hst;
  char benn[31];
};

struct Ut_HT_Struktur {
  std::int16_t hst;
  std::int16_t ht;
  char benn[61];
};

struct Ut_UT_Struktur {
  std::int16_t ut;
  char benn[61];
};

struct Ut_UTV_Struktur {
  std::int16_t utv;
  char benn[701];
};
