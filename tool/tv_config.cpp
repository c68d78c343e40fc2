#include "tool/tv_config.h"

#include <cctype>
#include <limits>

#include "tool/tv_service.h"

const char* const kTvMainIni = "KVRCV2.INI";
const char* const kTvToolIni = "TOLVIK.INI";
const char* const kTvIndexFile = "INX.DAT";
const char* const kTvVersion = "V2011.10,B1";

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::int32_t tv_LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

TvVersionRule TvVersionRule::Parse(const std::string& text) {
  TvVersionRule rule;
  std::size_t at;
  if ((at = text.find('>')) != std::string::npos) {
    rule.mode = Above;
    rule.x = tv_LeadingNumber(text.substr(at + 1));
  } else if ((at = text.find('<')) != std::string::npos) {
    rule.mode = Below;
    rule.x = tv_LeadingNumber(text.substr(at + 1));
  } else if ((at = text.find('-')) != std::string::npos) {
    rule.mode = Range;
    rule.x = tv_LeadingNumber(text.substr(0, at));
    rule.y = tv_LeadingNumber(text.substr(at + 1));
  } else {
    rule.x = tv_LeadingNumber(text);
  }
  return rule;
}

bool TvVersionRule::Passes(std::int32_t version) const {
  switch (mode) {
    case Above: return version > x;
    case Below: return version < x;
    case Range: return x <= version && version <= y;
    case Equal: break;
  }
  return version == x;
}

std::vector<TvVariant> tv_ParseLand(const std::string& land) {
  std::vector<TvVariant> pairs;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = land.find(',', start);
    const std::string item = land.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t dash = item.find('-');
    if (dash == std::string::npos) {
      pairs.push_back({"", Upper(item)});
    } else {
      pairs.push_back({Upper(item.substr(0, dash)), Upper(item.substr(dash + 1))});
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pairs;
}

std::string tv_DiskName(const std::string& country) {
  if (country.size() == 1) return country + "__DISK";
  if (country.size() == 2) return country + "_DISK";
  return country + "DISK";
}

TvConfig::Load TvConfig::Read(TvService& service, const std::string& iniFile, TvConfig* config) {
  *config = TvConfig();
  config->title = "CVII-Servicetool:";
  std::string value;
  if (service.ReadIniValue("EXE", "NAME", &value, iniFile)) config->title += "<" + value + ">";
  config->title += "     ";
  config->title += kTvVersion;
  if (service.ReadIniValue("EXE", "LAND", &config->land, iniFile)) config->title += "     LAND<" + config->land + ">";

  if (service.FileSize(iniFile) == 0) {
    config->buttons = TvButtonMode::NoIni;
    return IniMissing;
  }
  if (config->land.empty()) return LandMissing;
  config->variants = tv_ParseLand(config->land);
  if (service.ReadIniValue("EXE", "DBSTAND", &value, iniFile)) config->dbstand = TvVersionRule::Parse(value);
  if (service.ReadIniValue("EXE", "TECHNR", &value, iniFile)) config->technr = TvVersionRule::Parse(value);
  if (service.ReadIniValue("TOOL", "FLAG", &value, iniFile)) {
    if (Upper(value) == "A") config->buttons = TvButtonMode::Automatic;
    if (Upper(value) == "M") config->buttons = TvButtonMode::Manual;
  }
  for (int n = 1; service.ReadIniValue("SEARCH", std::to_string(n), &value, iniFile); ++n)
    config->searchFolders.push_back(value);
  return Ok;
}
