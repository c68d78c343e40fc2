// Comparison of the kernel's double values: values closer than 1e-6 are
// equal, so that amounts and factors read from NUMERIC columns compare as
// they were written.
#pragma once

#include <cstdint>

// 0 when a and b differ by less than 0.000001, 1 when a is greater, 2 when a
// is smaller.
std::int16_t skl_DblVgl(double a, double b);
