// The equipment mark on export: equipment rows of kind "S" that the maker
// lists only under a collective name (by code ranges in cases of data
// releases up to October 2008, by two classification values after it) are
// written with the fixed name text 21555/1 instead of their own. The
// equipment dialog and the equipment print texts decide the same mark for
// display with the same tests.
#pragma once

#include <cstdint>

#include "casestore/gz_casetree.h"
#include "exchange/qef_token.h"

struct t_KVRRKAAV;
struct t_KVRRKAIB;

// True without a row, or for a release after October 2008.
bool qef_IsCaseAfterOct2008(const t_KVRRKAIB* kaib);
// Whether the code lies in one of the marked ranges of the vehicle kind.
bool qef_IsMarkedEquipmentCode(std::int32_t code, std::int32_t kind);
// Whether the classification values are the marked pair 603, 604.
bool qef_IsMarkedEquipmentPair(std::int16_t first, std::int16_t second);
// A marked "S" row gets the mark text as its name.
void qef_MarkEquipmentRow(t_KVRRKAAV* row, std::int32_t kind, bool newRule);
// Marks every equipment row of the tree when it is about to be written with
// a token table that carries the case's equipment.
void qef_MarkSpecialEquipment(t_NdKVRRKAKT* tree, const t_QefToken* table);
