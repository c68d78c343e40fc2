// The vehicle tax of a case (installations of country "D  "): the tax
// class from the last two characters of the body-type code, the rate per
// started 100 ccm of the class for the case's second vehicle kind (petrol
// or diesel) from the tax table, the amount for the case's cubic capacity.
#pragma once

#include <cstdint>
#include <string>

struct t_NdKVRRKAKT;

// The tax class of a code: a number is its value; otherwise -(36 x the
// position of its first character in "0-9A-Z" + the value of its leading
// digits), so "5A" gives -185 and "AB" -360.
double kxb_SteuerEinteilung(const std::string& code);

// Rate, amount and description of the case's vehicle tax into KAFH; all
// three NULL without body-type code or without a row of the tax table for
// the class.
void kxb_KfzSteuerIntoAz(t_NdKVRRKAKT* tree);
