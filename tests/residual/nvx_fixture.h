// Test fixture of the residual-value library: a reference database made by
// the catalogue generator, plus the rows of one test vehicle (sub type,
// valuation base, country, VAT rate, value factors), and case texts in the
// exchange format's memory form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The test vehicle: a car (kind 5), make 101, main type 1, sub type 1, built 2005
// (stored 995), mileage class 'A', list price 20000 EUR.
struct t_TestCase {
  std::string currency = "E";
  std::string listPrice = "20000.000000";
  std::string kind = "5";
  bool withCurrency = true;
  bool withBuildYear = true;
  // Equipment blocks, each a list of "COLUMN\tvalue" lines.
  std::vector<std::vector<std::string>> equipment;
};
std::string nvxt_CaseText(const t_TestCase& c);

// Writes the test vehicle's reference rows (sub type, valuation base,
// country, VAT rate) in the caller's transaction; false on the first failure.
bool nvxt_FillVehicle(std::int32_t db);

class NvxDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Value factors of class 'K' (the valuation base's class), euro amounts.
  void AddValueFactors();

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

// Coefficients of the test sub type (A in EUR) and its extended mileage
// correction: rate per 100,000 km, start mileage, maximum.
constexpr double kKoeffA = 18000.0;
constexpr double kKoeffB = -0.012;
constexpr double kExtRate = 2.0;
constexpr double kExtStart = 100000.0;
constexpr double kExtMax = 5.0;
constexpr double kVat = 19.0;
