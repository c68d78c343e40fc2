// The checks of the identification number and of the registration plate
// that the case dialog's mask test runs: other cases with the same number,
// the plausibility of the number's plant, type and year codes for the one
// make whose codes the reference data hold, and its length. A check that
// fails asks the user, who may accept the number; only a wrong length and
// a database error cannot be accepted: a check that could not run is a
// failure, never a pass.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class Window;
struct t_NdKVRRKAKT;

// What the checks read from the mask besides the case.
struct t_KxbFzIdent {
  String vin;            // the identification-number field
  String makeCode;       // the make's code field
  String kbaHst;         // the type-approval key of the selection: maker
  String kbaTyp;         // and type
  std::int16_t buildYear = 0;  // the build year shown (calendar year; 0 none)
  bool nvx = false;      // residual-value-only mode: no duplicate search
};

// The make whose identification numbers are checked code by code.
inline constexpr const char* KXB_VIN_CODE_MAKE = "285";
inline constexpr std::size_t KXB_VIN_LENGTH = 17;

// The other cases whose vehicle data carry the number: the first trimmed
// case number, then ", " and the next up to the sixth, then ", ..." once.
// 0 (also when there are none) or the database result.
RC kxb_SucheFzIdentDoppelt(const t_NdKVRRKAKT* tree, const String& vin, String* list);

// The plausibility of the codes inside the number: 0 when the make's code
// is not KXB_VIN_CODE_MAKE or every code fits; 3 wrong length or unknown
// plant code, RC_KX_VINTYPE, RC_KX_VINYEAR, or a database result.
RC kxb_CheckFzIdentCodes(const t_KxbFzIdent& in, const String& vin);

// Whether the type-key row of the case's type-approval keys wants the code
// check (its RFKT_KZ_IDENT is not "N"): 0 with *wanted, or the database
// result (*wanted then true).
RC kxb_FzIdentCodesGewuenscht(const t_NdKVRRKAKT* tree, bool* wanted);

// The three checks in order (duplicates, codes, length) with their
// messages: 0 when every check passed or was accepted, 1 otherwise.
std::uint8_t kxb_CheckFzIdent(const t_NdKVRRKAKT* tree, Window* parent, const t_KxbFzIdent& in);

// The plate check: 0 when no other case carries the plate or the user
// accepts it, 1 otherwise (also when the search failed).
std::uint8_t kxb_CheckAmtlKz(t_NdKVRRKAKT* tree, Window* parent, const String& plate);
