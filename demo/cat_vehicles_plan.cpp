// The plan of the made-up vehicle catalogue: which makes, main types,
// sub-types, variants and fitments exist, with their figures. Everything
// follows from the size and one fixed seed.
#include <cmath>
#include <cstdio>

#include "demo/cat_vehicles.h"
#include "demo/demo_util.h"

namespace {

constexpr int kReleaseYear = 2026;
constexpr int kReleaseMonth = 11;

struct t_MakeDef {
  std::int16_t number;
  const char* name;
  const char* wmi;
  const char* kba;
  // Series of the small catalogue per kind; the large one adds more.
  const char* series[4][3];
};
// series[kind][i], kinds 1 to 3 (index 0 unused).
const t_MakeDef kMakes[] = {
    {101, "Aurelia", "KXA", "7101", {{}, {"Linea", "Vento"}, {}, {}}},
    {102, "Borvik", "KXB", "7102", {{}, {"Tundra", "Fjord"}, {"Lastro"}, {}}},
    {103, "Calista", "KXC", "7103", {{}, {"Sol", "Luna"}, {}, {}}},
    {104, "Dorana", "KXD", "7104", {{}, {"Mira"}, {"Cargo"}, {}}},
    {105, "Elvaro", "KXE", "7105", {{}, {"Primo"}, {}, {"Strada"}}},
    {106, "Fennmark", "KXF", "7106", {{}, {"Nordo", "Vika"}, {}, {}}},
};

struct t_Engine {
  const char* name;
  const char* fuel;
  double kilowatt;
  std::int32_t ccm;
};
const t_Engine kEngines1[] = {
    {"1.2", "B ", 55, 1199},   {"1.6 d", "D ", 85, 1560}, {"1.6", "B ", 85, 1598},
    {"2.0 d", "D ", 110, 1968}, {"2.0", "B ", 125, 1998}, {"Elektro 50 kWh", "E ", 100, 0},
    {"1.8 Hybrid", "H ", 90, 1798},
};
const t_Engine kEngines2[] = {{"2.0 d", "D ", 90, 1968}, {"2.3 d", "D ", 120, 2287}, {"Elektro 75 kWh", "E ", 100, 0}};
const t_Engine kEngines3[] = {{"500", "B ", 35, 471}, {"900", "B ", 70, 890}, {"1200", "B ", 95, 1170}};

struct t_EngineList {
  const t_Engine* engines;
  std::size_t count;
  const char* const* trims;
  std::size_t trimCount;
  const char* const* bodies;  // one per trim (kinds 2, 3) or per series (kind 1)
  std::size_t bodyCount;
  double basePrice;
  double pricePerKw;
};
const char* const kTrims1[] = {"Basis", "Komfort", "Sport", "Elegance"};
const char* const kTrims2[] = {"Kasten", "Pritsche"};
const char* const kTrims3[] = {"Standard", "Touring"};
const char* const kBodies1[] = {"LIM", "KOM", "SUV", "CAB"};
const char* const kBodies2[] = {"KAS", "PRI"};
const char* const kBodies3[] = {"NAK", "TOU"};
const t_EngineList kKinds[4] = {
    {},
    {kEngines1, 7, kTrims1, 4, kBodies1, 4, 9000, 120},
    {kEngines2, 3, kTrims2, 2, kBodies2, 2, 17000, 110},
    {kEngines3, 3, kTrims3, 2, kBodies3, 2, 3500, 95},
};

// Equipment codes other than engines, with the kinds that offer them.
const t_CatEquipment kEquipment[] = {
    {1001, "Klimaanlage", 20, 900, "12"},
    {1002, "Klimaautomatik", 20, 1500, "1"},
    {1003, "Navigationssystem", 20, 1900, "12"},
    {1004, "Schiebedach", 20, 950, "1"},
    {1005, "Leichtmetallfelgen", 20, 700, "123"},
    {1006, "Anh\xE4ngerkupplung", 20, 650, "12"},
    {1007, "Sitzheizung vorn", 20, 400, "12"},
    {1008, "Einparkhilfe hinten", 20, 450, "12"},
    {1009, "Metallic-Lackierung", 20, 600, "123"},
    {1010, "LED-Scheinwerfer", 20, 1100, "1"},
    {1011, "Heizgriffe", 20, 250, "3"},
    {3001, "Schaltgetriebe", 11, 0, "123"},
    {3002, "Automatikgetriebe", 11, 1800, "12"},
};

// Letters and digits that a VIN may hold (no I, O, Q), also used for the
// type-approval type keys.
constexpr char kCodeChars[] = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";
constexpr int kCodeBase = 33;

std::string Code(int value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kCodeChars[value % kCodeBase];
    value /= kCodeBase;
  }
  return text;
}

char ModelYearCode(int year) {
  static constexpr char kYears[] = "ABCDEFGHJKLMNPRSTVWXY123456789";
  return kYears[(year - 1980) % 30];
}

double Round(double value, double step) { return std::round(value / step) * step; }

const char* const kSyllables[] = {"Ar",  "Bel", "Cor", "Dal", "Es",   "Fal", "Gor", "Hal", "Ist",
                                  "Jor", "Kel", "Lum", "Mor", "Nex",  "Or",  "Pal", "Quen", "Ros",
                                  "Sil", "Tar", "Ul",  "Ver", "Wen",  "Xan", "Yl",  "Zor"};
const char* const kEndings[] = {"a", "o", "is", "en", "ar", "ix"};

// Engines have codes of their own per kind: 2101 upwards under kind 1,
// 2201 under kind 2 and so on.
std::int32_t EngineCode(int kind, std::size_t index) { return 2001 + 100 * kind + static_cast<std::int32_t>(index); }

// The fitments of a sub-type: engine and manual gearbox in series, the
// others by chance, some changing at the facelift.
void PlanFitments(t_CatSubType& sub, demo_Mixer& mix) {
  const std::int16_t first = sub.variants.front().periodFrom;
  sub.fitments.push_back({sub.engineCode, first, 'S'});
  for (const t_CatEquipment& item : kEquipment) {
    if (!demo_CatOffered(item, sub.kind)) continue;
    char kind;
    if (item.code == 3001)
      kind = 'S';
    else if (item.code == 3002)
      kind = 'X';
    else {
      const std::uint32_t roll = mix.Next(20);
      kind = roll < 5 ? 'S' : roll < 16 ? 'X' : 'V';
    }
    sub.fitments.push_back({item.code, first, kind});
    if (sub.variants.size() < 2) continue;
    const std::uint32_t change = mix.Next(10);
    char later = kind;
    if (kind == 'X' && change < 4) later = 'S';
    if (kind == 'V' && change < 5) later = 'X';
    if (later != kind) sub.fitments.push_back({item.code, sub.variants[1].periodFrom, later});
  }
}

void PlanVariants(t_CatSubType& sub) {
  char text[32];
  const auto eCode = [&](std::int16_t variant) {
    std::snprintf(text, sizeof text, "%02d%03d%03d%03d%04d", sub.kind, sub.make, sub.mainType, sub.subType, variant);
    return std::string(text);
  };
  if (sub.lastYear - sub.firstYear < 4) {
    sub.variants.push_back({1, demo_CatPeriod(sub.firstYear, 1, 1), demo_CatPeriod(sub.lastYear, 12, 31),
                            sub.firstYear, sub.lastYear, eCode(1)});
    return;
  }
  const int facelift = sub.firstYear + (sub.lastYear - sub.firstYear) / 2;
  sub.variants.push_back(
      {1, demo_CatPeriod(sub.firstYear, 1, 1), demo_CatPeriod(facelift, 6, 30), sub.firstYear, facelift, eCode(1)});
  sub.variants.push_back(
      {2, demo_CatPeriod(facelift, 7, 1), demo_CatPeriod(sub.lastYear, 12, 31), facelift, sub.lastYear, eCode(2)});
}

void PlanVin(t_CatSubType& sub, const t_CatMake& make) {
  const std::string vds = Code(sub.mainType, 2) + Code(sub.subType, 2) + sub.body.substr(0, 1);
  sub.vinPattern = make.wmi + vds + std::string(9, '?');
  char serial[8];
  std::snprintf(serial, sizeof serial, "%06d", (sub.mainType * 100 + sub.subType) % 1000000);
  std::string vin = make.wmi + vds + "0" + ModelYearCode(sub.firstYear) + "A" + serial;
  vin[8] = demo_CatVinCheckDigit(vin);
  sub.sampleVin = vin;
}

t_CatDescription Plan(CatSize size) {
  const bool large = size == CatSize::Large;
  t_CatDescription cat;
  cat.size = size;
  cat.releaseYear = kReleaseYear;
  cat.releaseMonth = kReleaseMonth;
  cat.valuationBases = 0;
  for (const t_CatEquipment& item : kEquipment) cat.equipment.push_back(item);
  for (std::int8_t kind = 1; kind <= 3; ++kind)
    for (std::size_t e = 0; e < kKinds[kind].count; ++e) {
      const t_Engine& engine = kKinds[kind].engines[e];
      char name[64];
      std::snprintf(name, sizeof name, "Motor %s %.0f kW", engine.name, engine.kilowatt);
      cat.equipment.push_back({EngineCode(kind, e), name, 1, 0, std::string(1, static_cast<char>('0' + kind))});
    }
  demo_Mixer mix{large ? 20261118u : 20261117u};
  int kbaCounter = 0;
  for (const t_MakeDef& def : kMakes) {
    t_CatMake make{def.number, def.name, def.wmi, def.kba, {}};
    std::int16_t mainNumber = 0;
    for (std::int8_t kind = 1; kind <= 3; ++kind) {
      std::vector<std::string> series;
      for (const char* name : def.series[kind])
        if (name != nullptr) series.emplace_back(name);
      if (series.empty()) continue;
      make.kinds.push_back(kind);
      if (large)
        for (int s = 0; series.size() < 8; ++s)
          series.push_back(std::string(kSyllables[(def.number * 5 + s * 11 + kind) % 26]) + kEndings[s % 6]);
      const t_EngineList& list = kKinds[kind];
      for (std::size_t s = 0; s < series.size(); ++s) {
        // Generations: the first series of the small catalogue and every
        // series of the large one have several.
        struct Span {
          int from, to;
        };
        std::vector<Span> generations;
        if (large)
          generations = {{2006, 2012}, {2012, 2019}, {2019, 2025}};
        else if (s == 0)
          generations = {{2009, 2016}, {2016, 2025}};
        else
          generations = {{2013, 2025}};
        for (std::size_t g = 0; g < generations.size(); ++g) {
          static const char* const kRoman[] = {"", " II", " III"};
          t_CatMainType main{kind, def.number, ++mainNumber,
                             std::string(def.name) + " " + series[s] + (generations.size() > 1 ? kRoman[g] : ""),
                             generations[g].from, generations[g].to};
          const int subCount = large ? 12 : 2;
          for (int i = 0; i < subCount; ++i) {
            const t_Engine& engine = list.engines[(s + g + static_cast<std::size_t>(i)) % list.count];
            const std::size_t trim = static_cast<std::size_t>(i) % list.trimCount;
            t_CatSubType sub;
            sub.kind = kind;
            sub.make = def.number;
            sub.mainType = main.number;
            sub.subType = static_cast<std::int16_t>(i + 1);
            sub.makeName = def.name;
            sub.mainName = main.name;
            sub.subName = series[s] + " " + engine.name + " " + list.trims[trim];
            sub.firstYear = main.firstYear + (i % 3 == 2 ? 1 : 0);
            sub.lastYear = main.lastYear;
            sub.kilowatt = engine.kilowatt;
            sub.ccm = engine.ccm;
            sub.fuel = engine.fuel;
            sub.body = kind == 1 ? list.bodies[s % list.bodyCount] : list.bodies[trim];
            sub.drive = kind == 3 ? "KETTE" : (s % 3 == 2 ? "ALLRAD" : "FRONT");
            sub.engineCode = EngineCode(kind, static_cast<std::size_t>(&engine - list.engines));
            sub.gearboxCode = 3001;
            sub.newPrice = Round(list.basePrice + engine.kilowatt * list.pricePerKw + 1800.0 * static_cast<double>(trim) +
                                     1500.0 * static_cast<double>(g) + 10.0 * mix.Next(50),
                                 10);
            if (sub.fuel == "E ") {
              sub.consumption = Round(14.0 + engine.kilowatt / 20.0, 0.1);
              sub.co2 = 0;
            } else {
              const bool diesel = sub.fuel == "D ";
              sub.consumption = Round((diesel ? 3.4 : 3.9) + engine.kilowatt / (diesel ? 50.0 : 40.0) +
                                          (kind == 2 ? 2.0 : 0.0) - (kind == 3 ? 1.0 : 0.0),
                                      0.1);
              sub.co2 = Round(sub.consumption * (diesel ? 26.5 : 23.6), 0.1);
            }
            PlanVariants(sub);
            PlanFitments(sub, mix);
            sub.kbaMaker = def.kba;
            sub.kbaType = Code(kbaCounter++ % (kCodeBase * kCodeBase * kCodeBase), 3);
            PlanVin(sub, make);
            cat.valuationBases += static_cast<std::size_t>(sub.lastYear - sub.firstYear + 1);
            cat.subTypes.push_back(std::move(sub));
          }
          cat.mainTypes.push_back(std::move(main));
        }
      }
    }
    cat.makes.push_back(std::move(make));
  }
  return cat;
}

}  // namespace

const t_CatDescription& demo_CatalogueDescription(CatSize size) {
  static const t_CatDescription small = Plan(CatSize::Small);
  if (size == CatSize::Small) return small;
  static const t_CatDescription large = Plan(CatSize::Large);
  return large;
}

double demo_CatNewPrice(const t_CatSubType& type, int year) {
  return Round(type.newPrice * (1.0 + 0.015 * (year - type.firstYear)), 10);
}

double demo_CatBaseValue(const t_CatSubType& type, int year, int releaseYear) {
  const int age = releaseYear > year ? releaseYear - year : 0;
  return Round(demo_CatNewPrice(type, year) * 0.9 * std::pow(0.86, age), 1);
}

std::int16_t demo_CatPeriod(int year, int month, int day) {
  const int step = day >= 28 ? 9 : (day - 1) / 3;
  return static_cast<std::int16_t>(((year - 1970) * 12 + month) * 10 + step);
}

char demo_CatVinCheckDigit(const std::string& vin) {
  static constexpr int kWeights[17] = {8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};
  // Values of the letters A to Z; 0 marks the letters a VIN cannot hold.
  static constexpr int kLetters[26] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 0, 7, 0, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  if (vin.size() != 17) return '?';
  int sum = 0;
  for (std::size_t i = 0; i < 17; ++i) {
    const char c = vin[i];
    int value;
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (c >= 'A' && c <= 'Z' && kLetters[c - 'A'] != 0)
      value = kLetters[c - 'A'];
    else
      return '?';
    sum += value * kWeights[i];
  }
  const int rest = sum % 11;
  return rest == 10 ? 'X' : static_cast<char>('0' + rest);
}

std::size_t demo_TypeCount() { return demo_CatalogueDescription(CatSize::Small).subTypes.size(); }

t_DemoTypeRef demo_Type(std::size_t i) {
  const t_CatSubType& sub = demo_CatalogueDescription(CatSize::Small).subTypes[i % demo_TypeCount()];
  return {sub.kind,   sub.make,          sub.makeName.c_str(), sub.mainName.c_str(), sub.subName.c_str(),
          sub.newPrice, sub.firstYear, sub.lastYear};
}

bool demo_CatOffered(const t_CatEquipment& item, int kind) {
  return item.kinds.find(static_cast<char>('0' + kind)) != std::string::npos;
}

double demo_CatEquipmentPrice(const t_CatMainType& main, const t_CatEquipment& item) {
  return Round(item.price * (1.0 + 0.1 * (main.number % 5)), 10);
}
