// Rules the case administration and the bookings share: the sale-price
// tolerance per country, the price ceiling, how a failed check is reported
// (the control to focus and the message), and the questions a booking asks.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_date.h"

// A check that failed: the control that gets the focus, the message (string
// list and item; list 0 when the user has seen the reason already, as the
// answer to a question) and the text to put into it (the tolerance
// amount), if any.
struct t_KxPruefFehler {
  std::uint16_t control = 0;
  std::uint16_t list = 0;
  std::uint16_t item = 0;
  std::string arg;
};

// The message of a field whose text is no valid value.
constexpr std::uint16_t KX_MSG_FELD_LISTE = 4430;
constexpr std::uint16_t KX_MSG_FELD_ITEM = 100;

// Records the failed check in *err (when given); returns 10 (RC_PARAM),
// the result of a failed mask check.
RC Kx_PruefFehler(t_KxPruefFehler* err, std::uint16_t control, std::uint16_t list, std::uint16_t item,
                  std::string arg = std::string());
// Whether a delivery date lies more than 10 days before or after today.
bool Kx_AusserhalbZehnTage(const Date& date);

// Answers the yes/no questions of a booking. A dialog asks the user; a
// remote caller or a test answers as told.
class c_KxFrage {
 public:
  virtual ~c_KxFrage() = default;
  // True for yes.
  virtual bool Ja(std::uint16_t list, std::uint16_t item) = 0;
};

// The sale-price tolerance of an installation country, in the local
// currency: "I  " 5,000,000; "F  " 15,000; "H  " 1,255,000; any other 5,000.
double Kx_GetVkToleranz(const char* country);
// The tolerance of the installation's country in the current currency mode.
double Kx_VkToleranzAkt();
// True when the price does not exceed list price + equipment value +
// tolerance (equal passes).
bool Kx_PreisInGrenze(double price, double listPrice, double equipment, double tolerance);
