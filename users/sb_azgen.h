// Case-number generator: proposes the next free case number of the current
// user, made of the user's short name (6 characters, "_"-padded), the
// installation's client number in the branch network (two base-36 digits)
// and a per-user counter of four characters "0".."9"/"A".."Z".
//
// The counter is the text parameter "AL  "/"AZGen"/<user number> of the
// user; a leading "[!] " switches the generator off for that user.
//
// Invariant: counter read, candidate tests and counter write run in one
// level-3 transaction with the parameter table locked exclusively, so two
// workstations that generate at the same moment draw different numbers; a
// failing test of a candidate ends the generation without a proposal and
// without moving the counter.
#pragma once

#include <cstdint>
#include <string>

class utc_ApplParameter;

// The proposed case number, or empty (generator off or absent, counter
// exhausted or unreadable, a database failure, an old branch system).
std::string& SbGenAzn(std::string& result);

bool SbIsAzGenOn(std::int16_t userNo);
// Switches the user's generator on or off; true when the last read or write
// succeeded.
bool SbSetAzGenOn(std::int16_t userNo, bool on);
// Reads / writes the generator parameter of the user; without a parameter
// object through one of their own (whose transaction ends with it).
bool SbReadAzGen(std::int16_t userNo, std::string* value, utc_ApplParameter* parameter);
bool SbWriteAzGen(std::int16_t userNo, const std::string& value, utc_ApplParameter* parameter);

// Advances a counter of "0".."9"/"A".."Z" by one, with carry; "ZZZZ" stays.
void sb_IncAlnumCounter(std::string& counter);

// The two base-36 characters of a client number ("00" for 0, "11" for 37).
std::string sb_ClientDigits(std::int16_t client);
