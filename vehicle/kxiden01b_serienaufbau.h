// The series body of a truck case (a chassis with cab whose catalogue
// price includes a body): the body row of the case marked "S" in
// KAAB_KZ_STAND. Its vehicle kind comes from the body assignment of the
// sub type's body kind; the dialog keeps the row automatic ("A") or manual
// ("M") in KAAB_KZ_MANUELL.
#pragma once

#include <cstdint>

struct t_NdKVRRKAKT;
struct t_KVRRKAAB;
struct t_KVRRMSUT;

class c_KxSerienaufbau {
 public:
  // The series body's vehicle kind for the sub type and vehicle kind
  // (MSAA_FZA_MA_AA of the body assignment), 0 when none; read in a read
  // transaction of its own.
  static std::uint8_t GetAufbauFza(const t_KVRRMSUT* subType, std::uint8_t kind);
};

// The series-body row of the case, or null.
t_KVRRKAAB* Kx_SerienaufbauZeile(const t_NdKVRRKAKT* tree);
// Flag 1: a manual row ("M") becomes automatic ("A"); flag 0: a row not
// manual becomes manual. Nothing without a series-body row.
void Kx_SerienaufbauManuell(t_NdKVRRKAKT* tree, std::uint8_t flag);
// The residual value of the series-body row (0 when NULL); false without
// a series-body row.
bool Kx_SerienaufbauRestwert(const t_NdKVRRKAKT* tree, double* amount);
