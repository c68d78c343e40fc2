// The client of the outside labour-time service: manufacturer labour times
// for work items of a vehicle. A Calculate request names the chosen work
// items (ORDER_ITEM with its OIID and the work identifier of the chosen
// result); the answer gives, per item, booking identifier, WSC, code and the
// time units per billing factor.
//
// The service is reached through a transport (HTTP to a configured address
// in the program; a stand-in on a loopback port in tests). An answer is
// checked against the request: an item that was not asked for, an answer
// that is not XML, or an exception element of the service refuses the whole
// answer and leaves the work items as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// One labour-operation result of a work item.
struct t_SklApos2Lo {
  std::string apos2Id;          // the service's work identifier
  std::int16_t bookingId = 0;
  std::int16_t wsc = 0;
  std::int16_t code = 0;
  std::int16_t timeUnits[4] = {0, 0, 0, 0};  // per billing factor 0 to 3
};

// One work item of the order with its candidate results.
struct t_SklApos2Arbeit {
  std::int16_t oiid = 0;        // order-item identifier
  bool calculate = false;       // the item takes part in Calculate
  int selected = -1;            // index of the chosen result; -1 none
  std::int16_t bookingId = 0;
  std::int16_t wsc = 0;
  std::vector<t_SklApos2Lo> results;
};

// The vehicle part of a request.
struct t_SklApos2Fahrzeug {
  std::string language;         // culture name, "de-DE"
  std::string manufacturer;
  std::string modelYear;
  std::string vehicleType;
  std::string engineCode;
  std::string transmissionCode;
};

// Sends a request text and gives the answer text: 0, or the transport's
// failure with a text in *error.
using t_SklLabourTransport = std::function<RC(const std::string& request, std::string* answer, std::string* error)>;

// The transport over HTTP POST to `url` (HTTPS verified; plain HTTP only to
// loopback), with time-outs.
t_SklLabourTransport skl_HttpLabourTransport(const std::string& url);

// The request of the chosen items (those with calculate set and a chosen
// result); empty when an argument is missing.
std::string skl_CalculateRequest(const t_SklApos2Fahrzeug& vehicle, const std::vector<t_SklApos2Arbeit>& items);

// Builds the request, sends it and takes the answer over into the chosen
// results. 0; 10 missing vehicle data or no item; 3 the transport failed or
// the answer was refused (*error says why). With trace bit 8 the request and
// the answer are written to a private folder made for the call (its path in
// *traceFolder when given).
RC skl_Calculate(const t_SklApos2Fahrzeug& vehicle, std::vector<t_SklApos2Arbeit>* items,
                 const t_SklLabourTransport& transport, std::string* error, std::string* traceFolder = nullptr);
