// The dealer's trade margin of a forecast cell: the sum of the value
// factors (table KVRRMBWF) of a vehicle kind and class, each a fixed amount
// or a bounded percentage of the sale value, prorated by the stock days of
// the valuation base's stock-day class (KVRRMXSZ) over the factor's interval
// (KVRRMXBI). The stock-day and interval lists are library-wide and loaded
// on first use; the value factors are reloaded for every request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/nvx/kvrrmbwf.h"
#include "tables/nvx/kvrrmxbi.h"
#include "tables/nvx/kvrrmxsz.h"

namespace nvx {

class c_ListMXSZ {
 public:
  RC Load(int transaction);
  // Days of the first row of the class; 0 when none.
  int FindStandtage(char klasse) const;
  bool Leer() const { return rows_.empty(); }
  void Setze(std::vector<t_KVRRMXSZ> rows) { rows_ = std::move(rows); }

 private:
  std::vector<t_KVRRMXSZ> rows_;
};

class c_ListMXBI {
 public:
  RC Load(int transaction);
  const t_KVRRMXBI* FindInterval(int nummer) const;
  bool Leer() const { return rows_.empty(); }
  void Setze(std::vector<t_KVRRMXBI> rows) { rows_ = std::move(rows); }

 private:
  std::vector<t_KVRRMXBI> rows_;
};

// The library-wide lists, loaded first when they hold no row.
c_ListMXSZ& GetListMXSZ(int transaction);
c_ListMXBI& GetListMXBI(int transaction);

// One value factor over a price and a number of stock days.
double Calc(const t_KVRRMBWF& row, double price, int days);

class c_ListMBWF {
 public:
  // Sets the filter and empties the rows.
  void SetzeFilter(int fahrzeugart, const std::string& klasse);
  // 0 after a complete read, 3 when no transaction began, else the read's code.
  int selectAllFromCd();
  double CalcSum(double price, char klasse) const;
  bool Leer() const { return rows_.empty(); }
  void Setze(std::vector<t_KVRRMBWF> rows) { rows_ = std::move(rows); }

 private:
  std::vector<t_KVRRMBWF> rows_;
  int fahrzeugart_ = 0;
  std::string klasse_ = " ";
};

// The trade-margin calculator; one for the library's whole life.
class CRmbhs {
 public:
  int Lade(int fahrzeugart, const std::string& klasse, const std::string& euroKz);
  // Trade margin in DM of a sale value in DM for the stock-day key; 0
  // without value factors. With euro marker "E" the factors work in EUR.
  double CalcWithVKInDm(double wertDm, const std::string& schluessel) const;
  c_ListMBWF& Liste() { return liste_; }
  void SetEuroKz(const std::string& kz) { euroKz_ = kz; }

 private:
  c_ListMBWF liste_;
  std::string euroKz_;
};

}  // namespace nvx
