#include "repair/c_kxilneinliste.h"

#include <cstdio>

std::string t_kxilnEingabe::KernelCode() const {
  char code[16];
  std::snprintf(code, sizeof code, "%02d%05d", static_cast<int>(groupSort), static_cast<int>(posSort % 100000));
  return code;
}
