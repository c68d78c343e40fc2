// Programme data of a case: the seal-stage bits of KAIB_SIEGEL_STU, the
// prefix of the manufacturer programme's report numbers and the seal-number
// check.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Sets or clears bit n of KAIB_SIEGEL_STU; the column gets a value.
void Kxg_SetSiegelStufe(std::int16_t bit, t_NdKVRRKAKT* tree, bool on);
// True when the column has a value and bit n is set.
bool Kxg_HasSiegelStufe(std::int16_t bit, const t_NdKVRRKAKT* tree);

// The 15-character prefix of a report number: the dealer number's first 5
// characters and the customer master number's first 10, each zero-padded
// on the left.
std::string Kx_MeldPrefix(const char* dealerNo, const char* masterNo);
// Whether another case holds the seal number: 0 free, RC_FAIL taken, or a
// database code. The number goes into the query as a bound value.
RC Kx_CheckSiegelNummer(const char* caseNo, const char* sealNo);
