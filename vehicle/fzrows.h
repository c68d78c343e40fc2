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

// One hit of the type-approval search: the keys, the container key (ISO
// country and the construction-variant number) and the E-code.
struct Ut_KBA_KVRECODE_Struktur {
  char kbaHst[11];
  char kbaTyp[21];
  char container[6];
  char eCode[16];
};
