// The 10 x 10 result matrix of one forecast call: ten duration columns, each
// with the supplier's default total mileage for its duration and ten cells,
// one per annual-mileage row. Indexes outside 0..9 throw CNvxException
// ("Exception Illegal Index!", reason 12).
#pragma once

#include <cstdint>

namespace nvx {

struct CNvxErgebnis {
  double dm = 0;
  double euro = 0;
  double prozent = 0;
  double spanneDm = 0;
  double spanneEuro = 0;
  char fuellzeichen = ' ';
  std::int32_t km = 0;
  std::int32_t tkm = 0;

  void Loesche() { *this = CNvxErgebnis(); }
  // Total km and Runde(km / 1000, 0) as an integer.
  void SetKm(std::int32_t totalKm);
};

class CNvxLaufleistungen {
 public:
  CNvxErgebnis& Zelle(int row);
  const CNvxErgebnis& Zelle(int row) const;
  void Loesche();
  // Default total km and Runde(km / 1000, 0).
  void SetVorgabeLl(double km);
  double Km() const { return km_; }
  double Tkm() const { return tkm_; }

 private:
  double km_ = 0;
  double tkm_ = 0;
  CNvxErgebnis cells_[10];
};

class CNvxMatrix {
 public:
  CNvxErgebnis& Zelle(int row, int column) { return Spalte(column).Zelle(row); }
  const CNvxErgebnis& Zelle(int row, int column) const { return Spalte(column).Zelle(row); }
  CNvxLaufleistungen& Spalte(int column);
  const CNvxLaufleistungen& Spalte(int column) const;
  // Store the amount and its conversion into the other currency.
  void SetWertDm(double x, int row, int column);
  void SetWertEuro(double x, int row, int column);
  void SetSpanneDm(double x, int row, int column);
  void SetSpanneEuro(double x, int row, int column);
  void LoescheSpalte(int column);
  void LoescheZeile(int row);

 private:
  CNvxLaufleistungen columns_[10];
};

}  // namespace nvx
