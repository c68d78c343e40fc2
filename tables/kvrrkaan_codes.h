// Application codes of the case register KVRRKAAN: which application holds
// a part of a case. Four characters padded with blanks, as stored in
// KAAN_ANW_KURZ; a case belongs to an application while it has a row with
// that code.
#pragma once

inline constexpr char kAnwGeneral[] = "CM  ";  // general part: header, vehicle data, equipment, ...
inline constexpr char kAnwUsed[] = "UQ  ";     // used-vehicle part
inline constexpr char kAnwRepair[] = "FI  ";   // repair-calculation part
inline constexpr char kAnwOrder[] = "AU  ";    // order and condition-check part
