#include "residual/nvx_matrix.h"

#include "residual/nvx_exception.h"
#include "residual/nvx_round.h"

namespace nvx {

namespace {
void CheckIndex(int i) {
  if (i < 0 || i >= 10) throw CNvxException("Exception Illegal Index!", 12);
}
}  // namespace

void CNvxErgebnis::SetKm(std::int32_t totalKm) {
  km = totalKm;
  tkm = static_cast<std::int32_t>(Runde(totalKm / 1000.0, 0));
}

CNvxErgebnis& CNvxLaufleistungen::Zelle(int row) {
  CheckIndex(row);
  return cells_[row];
}

const CNvxErgebnis& CNvxLaufleistungen::Zelle(int row) const {
  CheckIndex(row);
  return cells_[row];
}

void CNvxLaufleistungen::Loesche() {
  for (auto& c : cells_) c.Loesche();
}

void CNvxLaufleistungen::SetVorgabeLl(double km) {
  km_ = km;
  tkm_ = Runde(km / 1000.0, 0);
}

CNvxLaufleistungen& CNvxMatrix::Spalte(int column) {
  CheckIndex(column);
  return columns_[column];
}

const CNvxLaufleistungen& CNvxMatrix::Spalte(int column) const {
  CheckIndex(column);
  return columns_[column];
}

void CNvxMatrix::SetWertDm(double x, int row, int column) {
  CNvxErgebnis& c = Zelle(row, column);
  c.dm = x;
  c.euro = DmInEuro(x);
}

void CNvxMatrix::SetWertEuro(double x, int row, int column) {
  CNvxErgebnis& c = Zelle(row, column);
  c.euro = x;
  c.dm = EuroInDm(x);
}

void CNvxMatrix::SetSpanneDm(double x, int row, int column) {
  CNvxErgebnis& c = Zelle(row, column);
  c.spanneDm = x;
  c.spanneEuro = DmInEuro(x);
}

void CNvxMatrix::SetSpanneEuro(double x, int row, int column) {
  CNvxErgebnis& c = Zelle(row, column);
  c.spanneEuro = x;
  c.spanneDm = EuroInDm(x);
}

void CNvxMatrix::LoescheSpalte(int column) { Spalte(column).Loesche(); }

void CNvxMatrix::LoescheZeile(int row) {
  for (auto& column : columns_) column.Zelle(row).Loesche();
}

}  // namespace nvx
