#include "repair/skl_dblvgl.h"

#include <cmath>

std::int16_t skl_DblVgl(double a, double b) {
  if (std::fabs(a - b) < 0.000001) return 0;
  return a > b ? 1 : 2;
}
