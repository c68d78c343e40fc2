// The warranty certificate of a sold vehicle: printed through the print
// layer, and marked printed (KAVE_KZ_GAR_DR) only when it was printed, so
// that the warranty's duration and programme stay changeable after a print
// that did not happen.
#pragma once

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Prints the certificate of the case: 0 when it was printed.
using Kx_ZertifikatDruckFn = RC (*)(const t_NdKVRRKAKT* tree);
void Kx_SetZertifikatDruck(Kx_ZertifikatDruckFn fn);
// Prints and, on 0, sets the printed mark. The print's result; RC_NOTWIRED
// while the print layer's certificate is not wired (mark unchanged).
RC Kx_GarantieZertifikatDrucken(t_NdKVRRKAKT* tree);
// Whether the certificate was printed.
bool Kx_GarantieZertifikatGedruckt(const t_NdKVRRKAKT* tree);
