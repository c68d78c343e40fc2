// Programme data of a case: the seal-stage bits of KAIB_SIEGEL_STU, the
// report number of the manufacturer programme and the seal-number check.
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
// Gives the case its report number: the prefix of its dealer and the
// installation's master number, and the counter "MORAVEKNR-LAST" raised
// past the highest number stored with that prefix (at least 7 digits, cut
// to 30 characters) into KARP_MELD. Works in the caller's transaction when
// taId is given, else in one of its own (level 3) committed at the end.
// 0; 3 when the counter cannot pass the stored numbers; else the failing
// step's code, KARP_MELD then unchanged.
RC Kx_CreateMoravekNummer(t_NdKVRRKAKT* tree, const char* masterNo, std::int32_t* taId);
// Whether another case holds the seal number: 0 free, RC_FAIL taken, or a
// database code. The number goes into the query as a bound value.
RC Kx_CheckSiegelNummer(const char* caseNo, const char* sealNo);
