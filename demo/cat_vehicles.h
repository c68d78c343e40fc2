// The vehicle catalogue of the made-up reference data: vehicle kinds, body
// types, fuel and drive kinds, makes with their repair settings and levels,
// main types (with their groups) and sub-types over several build periods,
// valuation bases per build year, type-approval keys, variants with their
// E-codes, VIN prefixes and patterns, equipment codes by build period with
// prices per main type, colours, refrigeration units and the data release.
// The plan also holds what the other areas write from it: tyres, logic
// links and rim pictures.
//
// The catalogue is planned in memory first (demo_CatalogueDescription) and
// then written (demo_FillVehicles); the plan is a pure function of the size,
// so tests read the description to find known rows without naming them.
// Keys: a valuation kind and the repair kind of the same number are one kind;
// a main type's number is unique within its make (over all kinds) and is the
// same on the valuation side (HT_MA) and in the repair type tree (HT); so is
// a sub-type's (UT_REF_TX and UT).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "demo/cat_generator.h"

// The vehicle kinds of the catalogue, coded as the valuation rules code them
// (the rules treat kind 2 as a truck, 5 as a car, 6 as a van, 4 as a
// motorcycle); the catalogue has no trucks.
constexpr std::int8_t kCatKindMotorcycle = 4;
constexpr std::int8_t kCatKindCar = 5;
constexpr std::int8_t kCatKindVan = 6;
constexpr std::int8_t kCatKindTrailer = 9;  // listed only, without types

// One variant of a sub-type in the repair type tree (a facelift starts a
// new one), valid over a range of build periods.
struct t_CatVariant {
  std::int16_t number;      // HTUV_UTV
  std::int16_t periodFrom;  // build-period code of its first day
  std::int16_t periodTo;    // build-period code of its last day
  int firstYear;
  int lastYear;
  std::string eCode;  // 15 digits: kind, make, main type, sub-type, variant
};

// An equipment code of a sub-type from a build period on: 'S' series, 'X'
// optional, 'V' not available.
struct t_CatFitment {
  std::int32_t code;
  std::int16_t periodFrom;
  char kind;
};

// A logic link of an equipment code's row (the fitment of that code and
// build period): 1 exclusion, 2 requirement, 3 scope, 4 scope with a mark.
struct t_CatLink {
  std::int32_t code;
  std::int16_t periodFrom;
  std::int8_t logic;
  std::int32_t condition;
};

// A tyre of the catalogue (its number is what valuation bases and axles name).
struct t_CatTyre {
  std::int32_t number;
  std::string size;
  std::int16_t loadIndex;
  std::string speed;
  double price;
  std::string kinds;  // the kinds it is offered for, as digits ("56")
};

struct t_CatSubType {
  std::int8_t kind;  // vehicle kind (valuation and repair)
  std::int16_t make;
  std::int16_t mainType;
  std::int16_t subType;
  std::string makeName;
  std::string mainName;
  std::string subName;
  int firstYear;  // first and last build year
  int lastYear;
  double newPrice;    // net list new price of the first build year
  std::string fuel;   // MSKA_KSTOFF_ART
  std::string body;   // MSAA_AUFBAUA
  std::string drive;  // MSAT_ANTRIEB
  std::int32_t engineCode;
  std::int32_t gearboxCode;
  double kilowatt;
  std::int32_t ccm;
  double consumption;  // litres (kWh for electric) per 100 km, combined
  double co2;          // g/km, combined
  std::vector<t_CatVariant> variants;
  std::vector<t_CatFitment> fitments;
  std::vector<t_CatLink> links;
  std::int32_t tyre;  // standard tyre (t_CatTyre::number)
  // Rows that the selection lists leave out: a sub-type without build years
  // (listed false), and a build year whose valuation base is not offered
  // (hiddenYear, 0 when none).
  bool listed = true;
  int hiddenYear = 0;
  std::string kbaMaker;    // type-approval manufacturer key
  std::string kbaType;     // type-approval type key (extension 1)
  std::string vinPattern;  // 17 characters; '?' stands for any character
  std::string sampleVin;   // a valid VIN of the first build year
};

struct t_CatMainType {
  std::int8_t kind;
  std::int16_t make;
  std::int16_t number;
  std::string name;
  int firstYear;
  int lastYear;
  std::string series;  // the model series (main-type group) it belongs to
  // A second listing under another kind and number (0 when none).
  std::int8_t secondKind = 0;
  std::int16_t secondNumber = 0;
};

struct t_CatMake {
  std::int16_t number;
  std::string name;
  std::string wmi;       // VIN manufacturer prefix (3 characters)
  std::string kbaMaker;  // type-approval manufacturer key
  std::vector<std::int8_t> kinds;
};

// An equipment code as every make offers it under the kinds named.
struct t_CatEquipment {
  std::int32_t code;
  std::string name;
  std::int16_t klass;  // HHAV_AV_KLF: 1 engine, 11 gearbox, 20 other
  double price;        // base price; a main type's price: demo_CatEquipmentPrice
  std::string kinds;   // the kinds as digits, "56": kinds 5 and 6
};

// A rim picture: the picture bytes of a make's picture number in one of the
// picture tables (by the main type's archive flag: "XGRH" or "XGRC"). One
// picture is deliberately malformed (valid false): a reader must refuse it.
struct t_CatRimPicture {
  std::int16_t make;
  std::string table;
  std::int32_t number;
  std::int32_t code;  // the rim's equipment code
  bool valid;
};

struct t_CatDescription {
  CatSize size;
  int releaseYear;  // year and month the data belong to
  int releaseMonth;
  std::vector<t_CatMake> makes;
  std::vector<t_CatMainType> mainTypes;
  std::vector<t_CatSubType> subTypes;
  std::vector<t_CatEquipment> equipment;
  std::vector<t_CatTyre> tyres;
  std::vector<t_CatRimPicture> rimPictures;
  std::size_t valuationBases;  // rows of the valuation base (one per sub-type and build year)
};

// The plan of the catalogue of that size (built once, then shared).
const t_CatDescription& demo_CatalogueDescription(CatSize size);

// Net list new price of a sub-type built in `year` (rises with later years).
double demo_CatNewPrice(const t_CatSubType& type, int year);
// Basic value (net sale price) in the release year of a vehicle built in
// `year`: falls with age.
double demo_CatBaseValue(const t_CatSubType& type, int year, int releaseYear);
// The picture archive flag of a main type ("J" or "N") and its table.
const char* demo_CatArchiveFlag(const t_CatMainType& main);
const char* demo_CatPictureTable(const t_CatMainType& main);
// Whether the code is offered under the kind.
bool demo_CatOffered(const t_CatEquipment& item, int kind);
// Price of an equipment code on a main type: the base price raised by 0 to
// 40 per cent, by main type.
double demo_CatEquipmentPrice(const t_CatMainType& main, const t_CatEquipment& item);
// The mileage-correction class and mileage-difference scale of the
// valuation bases of a kind ("A" cars and motorcycles, "B" vans).
const char* demo_CatValuationClass(int kind);
// Build-period code of a day: ((year - 1970) * 12 + month) * 10 + step, the
// step counting three-day steps in the month (days 28 to 31 give 9).
std::int16_t demo_CatPeriod(int year, int month, int day);
// The VIN check digit (position 9) of a 17-character VIN, '0' to '9' or 'X';
// '?' for a character that a VIN cannot hold.
char demo_CatVinCheckDigit(const std::string& vin);

// Writes the vehicle catalogue of that size into the reference database `db`
// (the caller's transaction); the first failure's result.
RC demo_FillVehicles(std::int32_t db, CatSize size);

// The sub-types of the small catalogue as the demo cases name them.
struct t_DemoTypeRef {
  std::int8_t kind;
  std::int16_t make;
  std::int16_t mainType;
  std::int16_t subType;
  const char* makeName;
  const char* mainName;
  const char* subName;
  double price;
  int firstYear;
  int lastYear;
  const char* kbaMaker;  // type-approval keys of the sub type
  const char* kbaType;
};
std::size_t demo_TypeCount();
// Type i of the catalogue (taken modulo the count).
t_DemoTypeRef demo_Type(std::size_t i);
