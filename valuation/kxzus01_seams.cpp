#include "valuation/kxzus01_seams.h"

namespace {
kxzus_Calls& Calls() {
  static kxzus_Calls calls;
  return calls;
}
}  // namespace

void kxzus_SetCalls(const kxzus_Calls& calls) { Calls() = calls; }
const kxzus_Calls& kxzus_GetCalls() { return Calls(); }
