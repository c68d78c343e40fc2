#include "vehicle/c_va32activator.h"

#include <cstring>

#include "base/cv2_globals.h"

bool c_VA32Activator::IsActive() const { return std::strcmp(cv2_szKdbCountry, "PL ") == 0; }

const c_VA32Activator& kxg_VA32Activator() {
  static const c_VA32Activator activator;
  return activator;
}
