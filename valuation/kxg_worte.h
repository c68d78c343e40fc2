// Amounts in words, as the contract prints write a price out.
#pragma once

#include <string>

// The whole part of the amount in German words (string list 4901), the
// thousands word followed by `afterThousand`; case mode 1 upper case, 2
// lower case, 3 lower case with a capital first letter. Empty outside
// country "D  ".
void Kxg_BetragInWorten(std::string& out, double amount, const char* afterThousand, int caseMode);
