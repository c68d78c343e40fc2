#include "demo/vin_standin.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "demo/cat_vehicles.h"
#include "platform/tools/tl_cp1252.h"
#include "vehicle/fzvinreq.h"

namespace {

constexpr const char* kFaultPrefix = "KXFAULT";

// Model-year letters of the tenth VIN character, from 1980 in a 30-year cycle.
constexpr char kYears[] = "ABCDEFGHJKLMNPRSTVWXY123456789";

// Sub-type and body characters of the VIN that names every sub type of a
// main type.
constexpr std::size_t kSeveralAt = 5;
constexpr const char* kSeveral = "000";

bool Fits(const std::string& pattern, const std::string& vin) {
  if (pattern.size() != vin.size()) return false;
  const bool several = vin.compare(kSeveralAt, 3, kSeveral) == 0;
  for (std::size_t i = 0; i < vin.size(); ++i) {
    if (several && i >= kSeveralAt && i < kSeveralAt + 3) continue;
    if (pattern[i] != '?' && pattern[i] != vin[i]) return false;
  }
  return true;
}

// The build year that the model-year character gives within the sub-type's
// years; its first year when none fits.
int BuildYear(const t_CatSubType& sub, char code) {
  for (int i = 0; kYears[i]; ++i) {
    if (kYears[i] != code) continue;
    for (int year = 1980 + i; year <= sub.lastYear; year += 30)
      if (year >= sub.firstYear) return year;
  }
  return sub.firstYear;
}

bool ValidChars(const std::string& vin) {
  for (char c : vin) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!ok || c == 'I' || c == 'O' || c == 'Q') return false;
  }
  return true;
}

NetVinVehicle Vehicle(const t_CatSubType& sub, int year, std::int16_t* period) {
  const t_CatVariant* variant = &sub.variants.front();
  for (const t_CatVariant& v : sub.variants)
    if (year >= v.firstYear && year <= v.lastYear) variant = &v;
  *period = std::max(demo_CatPeriod(year, 6, 15), variant->periodFrom);
  NetVinVehicle v;
  v.kind = static_cast<std::uint8_t>(sub.kind);
  v.maker = sub.make;
  v.mainType = sub.mainType;
  v.subType = sub.subType;
  v.variant = variant->number;
  v.bz = *period;
  v.bzp = *period;
  v.keys.push_back({static_cast<std::uint8_t>(sub.kind), sub.make, sub.mainType, sub.subType, ""});
  return v;
}

}  // namespace

std::string demo_VinStandInFaultVin(std::int32_t code) {
  char text[24];
  std::snprintf(text, sizeof text, "%s%010d", kFaultPrefix, code);
  return text;
}

std::string demo_VinStandInSeveralVin(const t_CatSubType& sub) {
  std::string vin = sub.sampleVin;
  vin.replace(kSeveralAt, 3, kSeveral);
  vin[8] = demo_CatVinCheckDigit(vin);
  return vin;
}

bool demo_VinStandInAnswer(CatSize size, const std::string& vin, NetVinAnswer* answer, NetVinFault* fault) {
  *answer = NetVinAnswer{};
  if (vin.compare(0, 7, kFaultPrefix) == 0) {
    const char* word = vin_ServerErrorWord(std::atoi(vin.c_str() + 7));
    *fault = {word ? word : "SERVER.FAILED.UNKNOWN", "Fehler der Stellvertretung f\xFCr " + vin};
    return false;
  }
  if (vin.size() != 17) {
    *fault = {"SERVER.INVALID.VIN.LENGTH", "VIN length " + std::to_string(vin.size())};
    return false;
  }
  if (!ValidChars(vin)) {
    *fault = {"SERVER.INVALID.VIN.ILLEGALCHARS", "VIN with characters a VIN cannot hold"};
    return false;
  }
  const t_CatDescription& cat = demo_CatalogueDescription(size);
  answer->vin = vin;
  for (const t_CatSubType& sub : cat.subTypes) {
    if (!Fits(sub.vinPattern, vin)) continue;
    std::int16_t period = 0;
    answer->vehicles.push_back(Vehicle(sub, BuildYear(sub, vin[9]), &period));
    if (answer->vehicles.size() > 1) continue;
    for (const t_CatFitment& f : sub.fitments) {
      if (f.kind != 'S' || f.periodFrom > period) continue;
      std::string name;
      for (const t_CatEquipment& e : cat.equipment)
        if (e.code == f.code) name = e.name;
      // Code, the maker's option code, the name; it applies to every vehicle.
      answer->equipment.push_back({std::to_string(f.code), "P" + std::to_string(f.code % 1000), name, 0, 0, 0, "", ""});
    }
    static const char* const kColours[] = {"SCHWARZ", "SILBER METALLIC", "WEISS", "BLAU METALLIC"};
    const char* colour = kColours[static_cast<std::size_t>(sub.subType) % 4];
    answer->colours.push_back({"A", "C" + std::to_string(sub.subType % 4), colour});
    answer->colours.push_back({"I", "T1", "STOFF ANTHRAZIT"});
  }
  if (answer->vehicles.empty()) {
    *answer = NetVinAnswer{};
    *fault = {"SERVER.NOTFOUND.VIN", "Zu dieser VIN gibt es kein Fahrzeug."};
    return false;
  }
  return true;
}

int VinStandIn::Start(int port) {
  return m_server.Start([this](const NetServedRequest& r) { return Serve(r); }, port);
}

std::string VinStandIn::LastRequest() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_last;
}

int VinStandIn::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

NetServedAnswer VinStandIn::Serve(const NetServedRequest& request) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_last = request.body;
    ++m_requests;
  }
  NetServedAnswer a;
  const auto faultAnswer = [&a](const NetVinFault& f) {
    pugi::xml_document doc;
    pugi::xml_node n = doc.append_child("fault");
    n.append_attribute("code") = f.code.c_str();
    n.text() = cp1252_ToUtf8(f.text).c_str();
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    a.status = 500;
    a.body = out.str();
  };
  pugi::xml_document doc;
  if (request.method != "POST" || !doc.load_buffer(request.body.data(), request.body.size()) ||
      !doc.child("vinRequest")) {
    faultAnswer({"SERVER.NOTFOUND.PARAMETER", "not a VIN request"});
    return a;
  }
  const pugi::xml_node root = doc.child("vinRequest");
  const std::string operation = root.attribute("operation").value();
  if (operation == "blocked") {
    a.body = "<blockedAnswer accepted=\"1\"/>";
    return a;
  }
  std::string vin;
  cp1252_FromUtf8(root.child_value("vin"), &vin);
  NetVinAnswer answer;
  NetVinFault fault;
  if (operation != "query") faultAnswer({"SERVER.NOTFOUND.PARAMETER", "unknown operation"});
  else if (demo_VinStandInAnswer(m_size, vin, &answer, &fault)) a.body = net_VinAnswerToXml(answer);
  else faultAnswer(fault);
  return a;
}
