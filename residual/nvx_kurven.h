// The value curves of a forecast. The vehicle's curve is the function model
// A x e^(B x months) in percent of the list price, corrected for the
// difference between the row's projected mileage and the supplier's default
// mileage for the duration; the Min and Max curves keep A and move the
// 72-month value. The special-equipment curves give the depreciation percent
// per equipment age, one per depreciation class.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "residual/nvx_stuetzstellen.h"

namespace nvx {

class CRestWertKoeffizienten {
 public:
  std::string buchstabe = " ";
  double a = 1.0;
  double b = 0.0;
  std::int32_t jahresLl = 0;
  double korrektur = 1.0;

  // A x e^(months x B).
  double Wert(int months) const;
  // Wert corrected by the km-difference steps and correction values for the
  // projected mileage against the reference km; keeps the factor.
  double WertMitKmKorrektur(int months, std::int32_t referenzKm);
};

// Derives the supplier's (A), Min (B) and Max (C) curves from the base
// coefficients.
class CRWKoeffizientenFactory {
 public:
  CRWKoeffizientenFactory(double a, double b, double obergrenze, double untergrenze);
  // False for an unknown letter, a base A or 72-month value of 0, or a
  // bound that leaves no finite exponent.
  bool Get(const std::string& buchstabe, CRestWertKoeffizienten* k) const;

 private:
  CRestWertKoeffizienten basis_;
  double untergrenze_;
  double obergrenze_;
};

// The vehicle's value curve: the coefficients against the default mileage.
class CKfzFunktionKurve {
 public:
  explicit CKfzFunktionKurve(const CRestWertKoeffizienten& k) : k_(k) {}
  double Wert(int months);
  const CRestWertKoeffizienten& Koeffizienten() const { return k_; }

 private:
  CRestWertKoeffizienten k_;
};

class CSaStuetzStellenKurve {
 public:
  explicit CSaStuetzStellenKurve(const CStuetzstellenListe<double>& punkte) : punkte_(punkte) {}
  // The percent stored for exactly that age, else 0.
  double Wert(int months) const { return punkte_.Wert(months); }

 private:
  CStuetzstellenListe<double> punkte_;
};

class CMapSOAStuetzstellenListe;

class CMapSaStuetzStellenKurven {
 public:
  explicit CMapSaStuetzStellenKurven(const CMapSOAStuetzstellenListe& quelle);
  ~CMapSaStuetzStellenKurven();
  const CSaStuetzStellenKurve* FindeKurve(const std::string& klasse) const;

 private:
  std::map<std::string, std::unique_ptr<CSaStuetzStellenKurve>> kurven_;
};

// The extended mileage correction of the sub type: a rate per 100,000 km
// above a start mileage, capped at a maximum.
class c_KmKorrekturErweitert {
 public:
  void Reset();
  // From the sub type's rate, start mileage and maximum with their NULL
  // indicators (-1 NULL).
  void Setze(double rate, std::int16_t rateInd, double start, std::int16_t startInd, double maximum,
             std::int16_t maxInd);
  // Factor for a total mileage: 1 at or below the start or without all
  // three parameters; 1 - rate/100 x (km - start)/100000 up to the upper
  // bound; 1 - maximum/100 above it.
  double Faktor(double km) const;
  static c_KmKorrekturErweitert& Instance();

 private:
  double rate_ = 0, maximum_ = 0, start_ = 0, upper_ = 0;
  bool complete_ = false;
};

}  // namespace nvx
