#include "print/kx_meldung.h"

#include "platform/tools/resstr.h"

std::string Kx_ResFormat(std::uint16_t list, std::uint16_t item, const std::string& a, const std::string& b) {
  const std::string format = res_String(list, item);
  std::string out;
  std::size_t arg = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += arg++ == 0 ? a : b;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
