// Rounding and the fixed DM/EUR conversion of the residual-value library:
// every money figure of the library passes through these, so every EUR
// figure derived from DM (and every DM figure taken over from EUR) is rounded
// the same way.
#pragma once

namespace nvx {

constexpr double kDmPerEuro = 1.95583;

// x rounded half away from zero to n decimals.
double Runde(double x, int n);
// Runde((1 / 1.95583) * x, 2): multiplied by the reciprocal, not divided.
double DmInEuro(double x);
// Runde(x * 1.95583, 2).
double EuroInDm(double x);

}  // namespace nvx
