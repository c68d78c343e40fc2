// Small in-memory corrections of a case tree that the exchange reader
// applies after it read a case and the writer before it writes one, and the
// widening of equipment codes that a release step uses. Each changes only
// the given tree; none creates a row.
#pragma once

#include <cstdint>
#include <string>

#include "casestore/gz_casetree.h"

// After a read.
void qef_DropEmptyVehicleInfo(t_NdKVRRKAKT* tree);
void qef_DropEmptyTextBlocks(t_NdKVRRKAKT* tree);
// Extra-information rows of an outside claims system ("DARVA...").
void qef_DropDarvaKeys(t_NdKVRRKAKT* tree);
// Main types 1900 and 1920 of make 910 (kind 5) split by sub-type reference.
void qef_FixMainTypes(t_NdKVRRKAKT* tree);
// The report flags are reset and only object rows "S" and "K" kept.
void qef_ResetReportFlags(t_NdKVRRKAKT* tree);
// The seal level of a case of another customer master number is cleared.
void qef_ClearForeignSeal(t_NdKVRRKAKT* tree, const std::string& ownMasterNumber);

// Before a write.
void qef_ResetVehicleInfoChanges(t_NdKVRRKAKT* tree);
void qef_LowerDataVersion(t_NdKVRRKAKT* tree);

// The new main type of (kind, make, main type, sub-type reference); 0 when
// the combination is none of the split ones.
std::int16_t qef_MapMainType(std::int32_t kind, std::int32_t make, std::int32_t mainType, std::int32_t reference);
// 4-digit codes from 10 to 9989 get a 0 before their last digit, 9990 to
// 9999 become 99990 to 99999; others stay.
void qef_WidenEquipmentCode(std::int32_t* code);
std::string qef_WidenEquipmentCodeText(const std::string& text);
// The same on the VIN equipment lists of the text blocks of type "V".
void qef_WidenVinEquipmentCodes(t_NdKVRRKAKT* tree);
