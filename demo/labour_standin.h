// Stand-in of the outside labour-time service for tests and the demo
// installation: answers Calculate requests on a loopback port with times
// made up from the request (deterministic), and can act out a faulty peer.
#pragma once

#include <string>

class NetLoopServer;

enum class LabourStandinFault {
  None,
  ExtraItem,   // the answer names an order item that was not asked for
  Exception,   // the answer is an exception of the service
  NotXml,      // the answer is not XML
};

// The answer to a request text: per ORDER_ITEM one APOS2_LO with
// BOOKING_ID = OIID + 100, WSC 7, CODE 1 and TIMEUNITS of billing factor 0 =
// 10 x the length of the work identifier.
std::string demo_LabourAnswer(const std::string& request, LabourStandinFault fault);

// Starts the stand-in on a free loopback port of `server`; 0 or the errno.
int demo_StartLabourStandin(NetLoopServer& server, LabourStandinFault fault = LabourStandinFault::None);
