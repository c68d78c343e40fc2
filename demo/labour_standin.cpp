#include "demo/labour_standin.h"

#include <pugixml.hpp>
#include <sstream>

#include "platform/net/net_loopserver.h"

std::string demo_LabourAnswer(const std::string& request, LabourStandinFault fault) {
  if (fault == LabourStandinFault::NotXml) return "Service nicht bereit";
  pugi::xml_document in;
  pugi::xml_document out;
  pugi::xml_node root = out.append_child("CalculateResponse");
  if (fault == LabourStandinFault::Exception || !in.load_string(request.c_str())) {
    root.append_child("EXCEPTION").text().set("Fahrzeug unbekannt");
  } else {
    int last = 0;
    for (pugi::xml_node item : in.document_element().children("ORDER_ITEM")) {
      const int oiid = item.attribute("OIID").as_int();
      last = oiid > last ? oiid : last;
      const std::string id = item.child("APOS2_LO").child_value("APOS2_ID");
      pugi::xml_node answer = root.append_child("ORDER_ITEM");
      answer.append_attribute("OIID") = oiid;
      pugi::xml_node lo = answer.append_child("APOS2_LO");
      lo.append_child("APOS2_ID").text().set(id.c_str());
      lo.append_child("BOOKING_ID").text().set(oiid + 100);
      lo.append_child("WSC").text().set(7);
      lo.append_child("CODE").text().set(1);
      pugi::xml_node units = lo.append_child("TIMEUNITS");
      units.append_attribute("BILLING_FACTOR") = 0;
      units.text().set(static_cast<int>(10 * id.size()));
    }
    if (fault == LabourStandinFault::ExtraItem) {
      pugi::xml_node extra = root.append_child("ORDER_ITEM");
      extra.append_attribute("OIID") = last + 1;
      extra.append_child("APOS2_LO").append_child("WSC").text().set(1);
    }
  }
  std::ostringstream text;
  out.save(text, "", pugi::format_raw);
  return text.str();
}

int demo_StartLabourStandin(NetLoopServer& server, LabourStandinFault fault) {
  return server.Start([fault](const NetServedRequest& request) {
    NetServedAnswer answer;
    if (request.method != "POST") {
      answer.status = 405;
      return answer;
    }
    answer.body = demo_LabourAnswer(request.body, fault);
    return answer;
  });
}
