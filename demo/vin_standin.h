// The stand-in of the VIN service for tests and the demo installation: a
// loopback HTTP server that answers the VIN client's requests from the
// made-up catalogue. A VIN that fits a sub-type's VIN pattern resolves to
// that sub-type (its variant by the model year of the VIN), its series
// equipment and colours; "KXFAULT" followed by ten digits gives the fault of
// that error code (1001 to 1029); another well-formed VIN is not found.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "demo/cat_generator.h"
#include "platform/net/net_loopserver.h"
#include "platform/net/net_vinclient.h"

struct t_CatSubType;

// The VIN that makes the stand-in answer with the fault of the error code.
std::string demo_VinStandInFaultVin(std::int32_t code);
// A VIN that the stand-in answers with every sub type of the sub type's
// make and main type (several vehicles): its sub-type and body characters
// are "000".
std::string demo_VinStandInSeveralVin(const t_CatSubType& sub);

// The stand-in's answer for a VIN: true with the answer, false with the
// fault.
bool demo_VinStandInAnswer(CatSize size, const std::string& vin, NetVinAnswer* answer, NetVinFault* fault);

class VinStandIn {
 public:
  explicit VinStandIn(CatSize size = CatSize::Small) : m_size(size) {}
  // Serves on the loopback port (0: a free one). 0 or the errno of the failure.
  int Start(int port = 0);
  void Stop() { m_server.Stop(); }
  // The address for "Vinaddress".
  std::string Url() const { return m_server.BaseUrl() + "/vin"; }
  // The last request's body, as received.
  std::string LastRequest() const;
  int Requests() const;

 private:
  NetServedAnswer Serve(const NetServedRequest& request);

  CatSize m_size;
  mutable std::mutex m_mutex;
  std::string m_last;
  int m_requests = 0;
  NetLoopServer m_server;  // last: stops before the members it serves from go
};
