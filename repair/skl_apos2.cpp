#include "repair/skl_apos2.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "base/ut_trace.h"
#include "platform/net/net_http.h"

namespace {

constexpr std::int16_t kTraceBit = 8;

// A number of the answer as the C library reads it, kept to 16 bits.
std::int16_t Number(const char* text) { return static_cast<std::int16_t>(std::atoi(text)); }

bool Chosen(const t_SklApos2Arbeit& item) {
  return item.calculate && !item.results.empty() && item.selected >= 0 &&
         item.selected < static_cast<int>(item.results.size());
}

// A private folder for the request and answer files of one call.
std::string TraceFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kx_apos2_XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void TraceFile(const std::string& folder, const char* name, const std::string& text) {
  if (folder.empty()) return;
  std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << text;
}

// Takes one APOS2_LO node over into a result.
void TakeOver(const pugi::xml_node& lo, t_SklApos2Lo* r) {
  for (pugi::xml_node m : lo.children()) {
    const std::string name = m.name();
    if (name == "BOOKING_ID") r->bookingId = Number(m.text().get());
    else if (name == "WSC") r->wsc = Number(m.text().get());
    else if (name == "CODE") r->code = Number(m.text().get());
    else if (name == "TIMEUNITS") {
      const pugi::xml_attribute f = m.attribute("BILLING_FACTOR");
      const int factor = f ? Number(f.value()) : -1;
      if (factor >= 0 && factor <= 3) r->timeUnits[factor] = Number(m.text().get());
    }
  }
}

}  // namespace

t_SklLabourTransport skl_HttpLabourTransport(const std::string& url) {
  return [url](const std::string& request, std::string* answer, std::string* error) -> RC {
    NetRequest r;
    r.method = "POST";
    r.url = url;
    r.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    r.body = request;
    r.maxAnswerBytes = 1u << 20;
    NetResponse response;
    std::string detail;
    const NetError e = net_Http(r, &response, &detail);
    if (e != NetError::Ok) {
      *error = std::string(net_ErrorText(e)) + ": " + detail;
      return RC_FAIL;
    }
    if (response.status != 200) {
      *error = "HTTP " + std::to_string(response.status);
      return RC_FAIL;
    }
    *answer = response.body;
    return RC_OK;
  };
}

std::string skl_CalculateRequest(const t_SklApos2Fahrzeug& vehicle, const std::vector<t_SklApos2Arbeit>& items) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Calculate");
  root.append_child("LANGUAGE").text().set(vehicle.language.c_str());
  pugi::xml_node v = root.append_child("VEHICLE");
  v.append_child("MANUFACTURER").text().set(vehicle.manufacturer.c_str());
  v.append_child("MY").text().set(vehicle.modelYear.c_str());
  v.append_child("VEHICLE_TYPE").text().set(vehicle.vehicleType.c_str());
  v.append_child("ENGINE").append_child("ENGINE_CODE").text().set(vehicle.engineCode.c_str());
  pugi::xml_node t = v.append_child("TRANSMISSION").append_child("TRANSMISSION_CODE");
  t.append_attribute("TYPE") = "MAIN";
  t.text().set(vehicle.transmissionCode.c_str());
  for (const t_SklApos2Arbeit& item : items) {
    if (!Chosen(item)) continue;
    pugi::xml_node oi = root.append_child("ORDER_ITEM");
    oi.append_attribute("OIID") = item.oiid;
    pugi::xml_node lo = oi.append_child("APOS2_LO");
    lo.append_child("APOS2_ID").text().set(item.results[static_cast<std::size_t>(item.selected)].apos2Id.c_str());
    lo.append_child("BOOKING_ID").text().set(item.bookingId);
    lo.append_child("WSC").text().set(item.wsc);
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

RC skl_Calculate(const t_SklApos2Fahrzeug& vehicle, std::vector<t_SklApos2Arbeit>* items,
                 const t_SklLabourTransport& transport, std::string* error, std::string* traceFolder) {
  std::string ignored;
  std::string& err = error ? *error : ignored;
  if (!items || items->empty() || !transport || vehicle.engineCode.empty() || vehicle.transmissionCode.empty() ||
      vehicle.modelYear.empty() || vehicle.manufacturer.empty() || vehicle.vehicleType.empty() ||
      vehicle.language.empty()) {
    err = "skl_Calculate Eingabeparameter";
    return RC_PARAM;
  }
  const std::string request = skl_CalculateRequest(vehicle, *items);
  const std::string folder = ut_Trace(kTraceBit) ? TraceFolder() : std::string();
  if (traceFolder) *traceFolder = folder;
  TraceFile(folder, "Apos2_Calculate_Anfrage.xml", request);
  std::string answer;
  if (const RC rc = transport(request, &answer, &err); rc != RC_OK) {
    err = "skl_Calculate " + err;
    return RC_FAIL;
  }
  TraceFile(folder, "Apos2_Calculate_Antwort.xml", answer);
  pugi::xml_document doc;
  if (!doc.load_string(answer.c_str()) || !doc.document_element()) {
    err = "skl_Calculate loadXML (Antwort)";
    return RC_FAIL;
  }
  const pugi::xml_node root = doc.document_element();
  if (const pugi::xml_node exception = root.child("EXCEPTION")) {
    err = std::string("skl_Calculate ") + exception.text().get();
    return RC_FAIL;
  }
  // Every item of the answer must be one that was asked for; otherwise the
  // answer is not about this request and nothing of it is taken over.
  std::set<std::int16_t> asked;
  for (const t_SklApos2Arbeit& item : *items)
    if (Chosen(item)) asked.insert(item.oiid);
  for (pugi::xml_node c : root.children()) {
    const pugi::xml_attribute oiid = c.attribute("OIID");
    if (oiid && !asked.count(Number(oiid.value()))) {
      err = std::string("skl_Calculate OIID ") + oiid.value();
      return RC_FAIL;
    }
  }
  for (pugi::xml_node c : root.children()) {
    const pugi::xml_attribute oiid = c.attribute("OIID");
    if (!oiid) continue;
    for (t_SklApos2Arbeit& item : *items) {
      if (item.oiid != Number(oiid.value()) || !Chosen(item)) continue;
      t_SklApos2Lo& r = item.results[static_cast<std::size_t>(item.selected)];
      for (pugi::xml_node lo = c.first_child(); lo && std::string(lo.name()) == "APOS2_LO"; lo = lo.next_sibling())
        TakeOver(lo, &r);
      break;
    }
  }
  return RC_OK;
}
