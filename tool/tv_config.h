// The tool's configuration "TOLVIK.INI": title, allowed country-language
// variants (LAND), version rules (DBSTAND, TECHNR), the offered searches
// (FLAG) and the folders the automatic search walks ([SEARCH] 1, 2 ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TvService;

extern const char* const kTvMainIni;   // marks an installation: "KVRCV2.INI"
extern const char* const kTvToolIni;   // "TOLVIK.INI"
extern const char* const kTvIndexFile; // "INX.DAT"
extern const char* const kTvVersion;   // "V2011.10,B1"

// A version condition: ">x", "<x", "x-y" or "x"; a missing rule is "= 0".
struct TvVersionRule {
  enum Mode : std::int16_t { Equal = 0, Above = 1, Below = 2, Range = 3 };
  Mode mode = Equal;
  std::int32_t x = 0;
  std::int32_t y = 0;

  static TvVersionRule Parse(const std::string& text);
  bool Passes(std::int32_t version) const;
};

// The leading decimal number of text (0 when there is none; stops at the
// first non-digit, saturates instead of overflowing).
std::int32_t tv_LeadingNumber(const std::string& text);

struct TvVariant {
  std::string country;
  std::string language;
  bool operator==(const TvVariant&) const = default;
};

// "D-D,CH-F" to its pairs, upper case; an item without '-' gives an empty
// country and the whole item as language.
std::vector<TvVariant> tv_ParseLand(const std::string& land);

// The country's disk folder name: D__DISK, CH_DISK, RUSDISK.
std::string tv_DiskName(const std::string& country);

// Folders of one variant, relative to the installation root (each starts
// with '/').
struct TvVariantFolders {
  std::string exe, help, bilder, tmp, xfer, dummy, disk, transbas;
};

// Button modes: both searches, automatic only, manual only, no INI.
enum class TvButtonMode : std::int16_t { Both = 0, Automatic = 1, Manual = 2, NoIni = 3 };

struct TvConfig {
  enum Load { Ok, IniMissing, LandMissing };

  std::string title;
  std::string land;
  std::vector<TvVariant> variants;
  TvVersionRule dbstand;
  TvVersionRule technr;
  TvButtonMode buttons = TvButtonMode::Both;
  std::vector<std::string> searchFolders;

  // Reads the tool INI iniFile into a fresh configuration.
  static Load Read(TvService& service, const std::string& iniFile, TvConfig* config);
};
