#include "residual/nvx_round.h"

#include <cmath>

namespace nvx {

double Runde(double x, int n) {
  const double scale = std::pow(10.0, n);
  double s = scale * 10.0 * x;
  s = x >= 0 ? s + 5 : s - 5;
  s = std::trunc(s / 10.0);
  return s / scale;
}

double DmInEuro(double x) { return Runde((1.0 / kDmPerEuro) * x, 2); }

double EuroInDm(double x) { return Runde(x * kDmPerEuro, 2); }

}  // namespace nvx
