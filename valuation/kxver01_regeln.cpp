#include "valuation/kxver01_regeln.h"

#include <cstring>
#include <utility>

#include "base/cv2_globals.h"
#include "casestore/kxg_modes.h"

double Kx_GetVkToleranz(const char* country) {
  if (country == nullptr) return 5000.0;
  if (std::strcmp(country, "I  ") == 0) return 5000000.0;
  if (std::strcmp(country, "F  ") == 0) return 15000.0;
  if (std::strcmp(country, "H  ") == 0) return 1255000.0;
  return 5000.0;
}

double Kx_VkToleranzAkt() {
  double tolerance = Kx_GetVkToleranz(cv2_szKdbCountry);
  if (Kxg_GetWaehrungModus() == 1) (void)Kxg_UmrechnenWaehrung(tolerance, &tolerance, 0, 1);
  return tolerance;
}

bool Kx_PreisInGrenze(double price, double listPrice, double equipment, double tolerance) {
  // Amounts are compared in hundredths, so that an equal sum is not refused
  // for a rounding remainder.
  const auto cents = [](double v) { return static_cast<long long>(v * 100.0 + (v < 0 ? -0.5 : 0.5)); };
  return cents(price) <= cents(listPrice) + cents(equipment) + cents(tolerance);
}

RC Kx_PruefFehler(t_KxPruefFehler* err, std::uint16_t control, std::uint16_t list, std::uint16_t item,
                  std::string arg) {
  if (err != nullptr) *err = t_KxPruefFehler{control, list, item, std::move(arg)};
  return RC_PARAM;  // 10: a check failed
}

bool Kx_AusserhalbZehnTage(const Date& date) {
  const std::int32_t days = date - Date::Today();
  return days < -10 || days > 10;
}
