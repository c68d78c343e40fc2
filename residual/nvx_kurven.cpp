#include "residual/nvx_kurven.h"

#include <cmath>
#include <limits>

#include "residual/nvx_kmdifferenz.h"
#include "residual/nvx_log.h"

namespace nvx {

double CRestWertKoeffizienten::Wert(int months) const { return std::exp(months * b) * a; }

double CRestWertKoeffizienten::WertMitKmKorrektur(int months, std::int32_t referenzKm) {
  const std::int64_t total = static_cast<std::int64_t>(months) * jahresLl / 12;
  const std::int64_t diff = total - referenzKm;
  const std::int32_t absDiff =
      static_cast<std::int32_t>(std::min<std::int64_t>(diff < 0 ? -diff : diff, 999999998));
  std::int16_t lowerRow = -1, upperRow = -1;
  std::int32_t lower = 0, upper = 0;
  CKvrKmDifferenz::Instance().SucheStufen(absDiff, &lowerRow, &upperRow, &lower, &upper);
  const CKorrekturwertListe& werte = CKorrekturwertListe::Instance();
  const CKorrekturwert* kw = upperRow >= 0 ? werte.Finde(upperRow) : nullptr;
  if (!kw && lowerRow >= 0) kw = werte.Finde(lowerRow);
  double factor = 1;
  if (kw && diff > 0) factor = (100 - kw->prozent) / 100;
  if (kw && diff < 0) factor = (kw->prozent * kw->faktorMinder + 100) / 100;
  korrektur = factor;
  return Wert(months) * factor;
}

CRWKoeffizientenFactory::CRWKoeffizientenFactory(double a, double b, double obergrenze, double untergrenze)
    : untergrenze_(untergrenze), obergrenze_(obergrenze) {
  basis_.buchstabe = "A";
  basis_.a = a;
  basis_.b = b;
}

bool CRWKoeffizientenFactory::Get(const std::string& buchstabe, CRestWertKoeffizienten* k) const {
  *k = basis_;
  k->jahresLl = 0;
  k->buchstabe = buchstabe;
  const char c = buchstabe.empty() ? ' ' : buchstabe[0];
  if (c == 'A') return true;
  if (c == 'B' || c == 'C') {
    const double a72 = k->Wert(72);
    if (a72 == 0 || k->a == 0) return false;
    double ziel;
    if (c == 'B') {
      ziel = a72 - (4 - a72 / 25);
      if (untergrenze_ >= ziel) ziel = untergrenze_;
    } else {
      const double cap = untergrenze_ < obergrenze_ ? obergrenze_ : k->a;
      ziel = a72 + (4 - a72 / 25);
      if (cap <= ziel) ziel = cap;
    }
    // A bound at or below 0 (or of the other sign than A) has no logarithm:
    // no curve rather than an infinite exponent.
    if (!(ziel / k->a > 0)) return false;
    k->b = std::log(ziel / k->a) / 72;
    return std::isfinite(k->b);
  }
  k->b = 0;
  k->a = basis_.a;
  k->jahresLl = 0;
  k->buchstabe = " ";
  return false;
}

double CKfzFunktionKurve::Wert(int months) {
  const std::int32_t km = 1000 * CKvrVorgabeStuetzstellenListe::Instance().Wert(months);
  return k_.WertMitKmKorrektur(months, km);
}

CMapSaStuetzStellenKurven::CMapSaStuetzStellenKurven(const CMapSOAStuetzstellenListe& quelle) {
  for (const auto& [klasse, liste] : quelle.Listen()) {
    if (!liste) continue;
    kurven_[klasse] = std::make_unique<CSaStuetzStellenKurve>(*liste);
    ++SpeicherKontrollZaehler;
    LogCounter("CSaStuetzStellenKurve angelegt");
  }
}

CMapSaStuetzStellenKurven::~CMapSaStuetzStellenKurven() {
  SpeicherKontrollZaehler -= static_cast<int>(kurven_.size());
}

const CSaStuetzStellenKurve* CMapSaStuetzStellenKurven::FindeKurve(const std::string& klasse) const {
  const auto it = kurven_.find(klasse);
  return it == kurven_.end() ? nullptr : it->second.get();
}

c_KmKorrekturErweitert& c_KmKorrekturErweitert::Instance() {
  static c_KmKorrekturErweitert record;
  return record;
}

void c_KmKorrekturErweitert::Reset() { *this = c_KmKorrekturErweitert(); }

void c_KmKorrekturErweitert::Setze(double rate, std::int16_t rateInd, double start, std::int16_t startInd,
                                   double maximum, std::int16_t maxInd) {
  Reset();
  rate_ = rate;
  start_ = start;
  maximum_ = maximum;
  complete_ = rateInd == 0 && startInd == 0 && maxInd == 0;
  if (complete_) {
    upper_ = rate_ != 0 ? maximum_ / rate_ * 100000 + start_ : std::numeric_limits<double>::max();
    if (!std::isfinite(upper_)) upper_ = std::numeric_limits<double>::max();
  }
}

double c_KmKorrekturErweitert::Faktor(double km) const {
  if (!complete_ || km <= start_) return 1;
  if (km <= upper_) return 1 - rate_ / 100 * (km - start_) / 100000;
  return 1 - maximum_ / 100;
}

}  // namespace nvx
