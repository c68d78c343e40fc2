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
  // Series of the small catalogue per kind (cars, vans, motorcycles, in
  // the order of kKinds); the large one adds more.
  const char* series[3][3];
};
const t_MakeDef kMakes[] = {
    {101, "Aurelia", "KXA", "7101", {{"Linea", "Vento"}, {}, {}}},
    {102, "Borvik", "KXB", "7102", {{"Tundra", "Fjord"}, {"Lastro"}, {}}},
    {103, "Calista", "KXC", "7103", {{"Sol", "Luna"}, {}, {}}},
    {104, "Dorana", "KXD", "7104", {{"Mira"}, {"Cargo"}, {}}},
    {105, "Elvaro", "KXE", "7105", {{"Primo"}, {}, {"Strada"}}},
    {106, "Fennmark", "KXF", "7106", {{"Nordo", "Vika"}, {}, {}}},
};

struct t_Engine {
  const char* name;
  const char* fuel;
  double kilowatt;
  std::int32_t ccm;
};
const t_Engine kEngines1[] = {
    {"1.2", "B ", 55, 1199},        {"1.6 d", "D ", 85, 1560}, {"1.6", "B ", 85, 1598},
    {"2.0 d", "D ", 110, 1968},     {"2.0", "B ", 125, 1998},  {"Elektro 50 kWh", "E ", 100, 0},
    {"1.8 Hybrid", "H ", 90, 1798},
};
const t_Engine kEngines2[] = {{"2.0 d", "D ", 90, 1968}, {"2.3 d", "D ", 120, 2287}, {"Elektro 75 kWh", "E ", 100, 0}};
const t_Engine kEngines3[] = {{"500", "B ", 35, 471}, {"900", "B ", 70, 890}, {"1200", "B ", 95, 1170}};

struct t_EngineList {
  std::int8_t kind;
  std::int32_t firstEngine;  // equipment code of the first engine
  const t_Engine* engines;
  std::size_t count;
  const char* const* trims;
  std::size_t trimCount;
  const char* const* bodies;  // one per trim (vans, motorcycles) or per series (cars)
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
// The kinds in the order the plan makes them; engines have codes of their
// own per kind: 2101 upwards for cars, 2201 for vans, 2301 for motorcycles.
const t_EngineList kKinds[3] = {
    {kCatKindCar, 2101, kEngines1, 7, kTrims1, 4, kBodies1, 4, 9000, 120},
    {kCatKindVan, 2201, kEngines2, 3, kTrims2, 2, kBodies2, 2, 17000, 110},
    {kCatKindMotorcycle, 2301, kEngines3, 3, kTrims3, 2, kBodies3, 2, 3500, 95},
};

// Equipment codes other than engines, with the kinds that offer them.
const t_CatEquipment kEquipment[] = {
    {1001, "Klimaanlage", 20, 900, "56"},
    {1002, "Klimaautomatik", 20, 1500, "5"},
    {1003, "Navigationssystem", 20, 1900, "56"},
    {1004, "Schiebedach", 20, 950, "5"},
    {1005, "Leichtmetallfelgen", 20, 700, "564"},
    {1006, "Anh\xE4ngerkupplung", 20, 650, "56"},
    {1007, "Sitzheizung vorn", 20, 400, "56"},
    {1008, "Einparkhilfe hinten", 20, 450, "56"},
    {1009, "Metallic-Lackierung", 20, 600, "564"},
    {1010, "LED-Scheinwerfer", 20, 1100, "5"},
    {1012, "Leichtmetallfelgen 18 Zoll", 20, 1300, "5"},
    {1011, "Heizgriffe", 20, 250, "4"},
    {3001, "Schaltgetriebe", 11, 0, "564"},
    {3002, "Automatikgetriebe", 11, 1800, "56"},
};

// The rims that rim pictures show.
constexpr std::int32_t kRimCode = 1005;
constexpr std::int32_t kSpecialRimCode = 1012;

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

const char* const kSyllables[] = {"Ar",  "Bel", "Cor", "Dal", "Es",  "Fal", "Gor", "Hal",  "Ist",
                                  "Jor", "Kel", "Lum", "Mor", "Nex", "Or",  "Pal", "Quen", "Ros",
                                  "Sil", "Tar", "Ul",  "Ver", "Wen", "Xan", "Yl",  "Zor"};
const char* const kEndings[] = {"a", "o", "is", "en", "ar", "ix"};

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

// Logic links between equipment codes; a sub-type carries a link when it
// offers both codes in its first build period.
struct t_LinkRule {
  std::int32_t code;
  std::int8_t logic;
  std::int32_t condition;
};
const t_LinkRule kLinkRules[] = {
    {1001, 1, 1002},  // air conditioning is left out beside climate control
    {1007, 2, 1002},  // seat heating only with climate control
    {1003, 3, 1008},  // navigation brings the parking aid
    {1010, 4, 1005},  // LED headlights come with alloy rims
};

void PlanLinks(t_CatSubType& sub) {
  const std::int16_t first = sub.variants.front().periodFrom;
  const auto offered = [&](std::int32_t code) {
    for (const t_CatFitment& f : sub.fitments)
      if (f.code == code && f.periodFrom == first) return f.kind != 'V';
    return false;
  };
  for (const t_LinkRule& rule : kLinkRules)
    if (offered(rule.code) && offered(rule.condition))
      sub.links.push_back({rule.code, first, rule.logic, rule.condition});
}

// The tyre catalogue: numbers 500 upwards for cars, 600 for vans, 700 for
// motorcycles; one car tyre is also offered for vans.
const t_CatTyre kTyres[] = {
    {501, "195/65 R15", 91, "H", 85, "5"},    {502, "205/55 R16", 91, "V", 105, "56"},
    {503, "225/45 R17", 94, "W", 140, "5"},   {601, "215/65 R16C", 109, "T", 150, "6"},
    {701, "120/70 ZR17", 58, "W", 130, "4"},
};

std::int32_t TyreOf(int kind, double kilowatt) {
  if (kind == kCatKindVan) return 601;
  if (kind == kCatKindMotorcycle) return 701;
  return kilowatt < 80 ? 501 : kilowatt < 110 ? 502 : 503;
}

void PlanVariants(t_CatSubType& sub) {
  char text[32];
  const auto eCode = [&](std::int16_t variant) {
    std::snprintf(text, sizeof text, "%02d%03d%03d%03d%04d", sub.kind, sub.make, sub.mainType, sub.subType, variant);
    return std::string(text);
  };
  if (sub.lastYear - sub.firstYear < 4) {
    sub.variants.push_back({1, demo_CatPeriod(sub.firstYear, 1, 1), demo_CatPeriod(sub.lastYear, 12, 31), sub.firstYear,
                            sub.lastYear, eCode(1)});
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

// Rows at the edges of the selection, one of each: the first main type of
// the second make is also listed among the vans (as number 90 + its own); the
// last sub-type of the first main type of the last make has no build years;
// the last build year of the first sub-type of the fifth make is not offered.
void MarkEdgeRows(t_CatDescription& cat) {
  const std::int16_t second = cat.makes[1].number, last = cat.makes.back().number, fifth = cat.makes[4].number;
  for (t_CatMainType& main : cat.mainTypes)
    if (main.make == second && main.number == 1) {
      main.secondKind = kCatKindVan;
      main.secondNumber = static_cast<std::int16_t>(90 + main.number);
    }
  t_CatSubType* unlisted = nullptr;
  for (t_CatSubType& sub : cat.subTypes) {
    if (sub.make == last && sub.mainType == 1) unlisted = &sub;
    if (sub.make == fifth && sub.mainType == 1 && sub.subType == 1) sub.hiddenYear = sub.lastYear;
  }
  unlisted->listed = false;
}

t_CatDescription Plan(CatSize size) {
  const bool large = size == CatSize::Large;
  t_CatDescription cat;
  cat.size = size;
  cat.releaseYear = kReleaseYear;
  cat.releaseMonth = kReleaseMonth;
  cat.valuationBases = 0;
  for (const t_CatEquipment& item : kEquipment) cat.equipment.push_back(item);
  for (const t_CatTyre& tyre : kTyres) cat.tyres.push_back(tyre);
  // Rim pictures: per make and picture table the two rims; the special rim
  // of the third make in the second table is malformed.
  for (const t_MakeDef& def : kMakes)
    for (const char* table : {"XGRH", "XGRC"})
      for (const std::int32_t code : {kRimCode, kSpecialRimCode})
        cat.rimPictures.push_back({def.number, table, code == kRimCode ? 1 : 2, code,
                                   !(def.number == 103 && table[3] == 'C' && code == kSpecialRimCode)});
  for (const t_EngineList& list : kKinds)
    for (std::size_t e = 0; e < list.count; ++e) {
      const t_Engine& engine = list.engines[e];
      char name[64];
      std::snprintf(name, sizeof name, "Motor %s %.0f kW", engine.name, engine.kilowatt);
      cat.equipment.push_back({list.firstEngine + static_cast<std::int32_t>(e), name, 1, 0,
                               std::string(1, static_cast<char>('0' + list.kind))});
    }
  demo_Mixer mix{large ? 20261118u : 20261117u};
  int kbaCounter = 0;
  for (const t_MakeDef& def : kMakes) {
    t_CatMake make{def.number, def.name, def.wmi, def.kba, {}};
    std::int16_t mainNumber = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const t_EngineList& list = kKinds[k];
      const std::int8_t kind = list.kind;
      std::vector<std::string> series;
      for (const char* name : def.series[k])
        if (name != nullptr) series.emplace_back(name);
      if (series.empty()) continue;
      make.kinds.push_back(kind);
      if (large)
        for (int s = 0; series.size() < 8; ++s)
          series.push_back(std::string(kSyllables[(def.number * 5 + s * 11 + static_cast<int>(k) + 1) % 26]) +
                           kEndings[s % 6]);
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
          t_CatMainType main{kind,
                             def.number,
                             ++mainNumber,
                             std::string(def.name) + " " + series[s] + (generations.size() > 1 ? kRoman[g] : ""),
                             generations[g].from,
                             generations[g].to,
                             series[s]};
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
            sub.body = kind == kCatKindCar ? list.bodies[s % list.bodyCount] : list.bodies[trim];
            sub.drive = kind == kCatKindMotorcycle ? "KETTE" : (s % 3 == 2 ? "ALLRAD" : "FRONT");
            sub.engineCode = list.firstEngine + static_cast<std::int32_t>(&engine - list.engines);
            sub.gearboxCode = 3001;
            sub.newPrice =
                Round(list.basePrice + engine.kilowatt * list.pricePerKw + 1800.0 * static_cast<double>(trim) +
                          1500.0 * static_cast<double>(g) + 10.0 * mix.Next(50),
                      10);
            if (sub.fuel == "E ") {
              sub.consumption = Round(14.0 + engine.kilowatt / 20.0, 0.1);
              sub.co2 = 0;
            } else {
              const bool diesel = sub.fuel == "D ";
              sub.consumption = Round((diesel ? 3.4 : 3.9) + engine.kilowatt / (diesel ? 50.0 : 40.0) +
                                          (kind == kCatKindVan ? 2.0 : 0.0) - (kind == kCatKindMotorcycle ? 1.0 : 0.0),
                                      0.1);
              sub.co2 = Round(sub.consumption * (diesel ? 26.5 : 23.6), 0.1);
            }
            PlanVariants(sub);
            PlanFitments(sub, mix);
            PlanLinks(sub);
            sub.tyre = TyreOf(kind, engine.kilowatt);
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
  MarkEdgeRows(cat);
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
  return {sub.kind,           sub.make,           sub.mainType,  sub.subType,  sub.makeName.c_str(),
          sub.mainName.c_str(), sub.subName.c_str(), sub.newPrice,  sub.firstYear, sub.lastYear,
          sub.kbaMaker.c_str(), sub.kbaType.c_str()};
}

bool demo_CatOffered(const t_CatEquipment& item, int kind) {
  return item.kinds.find(static_cast<char>('0' + kind)) != std::string::npos;
}

double demo_CatEquipmentPrice(const t_CatMainType& main, const t_CatEquipment& item) {
  return Round(item.price * (1.0 + 0.1 * (main.number % 5)), 10);
}

const char* demo_CatValuationClass(int kind) { return kind == kCatKindVan ? "B" : "A"; }

const char* demo_CatArchiveFlag(const t_CatMainType& main) { return main.number % 2 == 0 ? "J" : "N"; }

const char* demo_CatPictureTable(const t_CatMainType& main) { return main.number % 2 == 0 ? "XGRH" : "XGRC"; }
