// Mileage-difference steps (table KVRRMBMK: difference in km -> correction
// row number, per mileage class) and correction values (table KVRRMBMP:
// percent and lower-mileage factor per row number, per correction class and
// use flag). One library-wide instance of each, reloaded for every request.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nvx {

class CKvrKmDifferenz {
 public:
  // 1 when at least one step was read.
  int Load(const std::string& klasse);
  // The largest difference; -1 without steps.
  std::int32_t GroessteKmDifferenz() const;
  // lower: the largest difference below km (0 when none), upper: the
  // smallest above (999999999 when none), both km when it is a step; the
  // row numbers are set only for a step that qualifies. 1 unless both are 0.
  int SucheStufen(std::int32_t km, std::int16_t* lowerRow, std::int16_t* upperRow, std::int32_t* lower,
                  std::int32_t* upper) const;
  void Setze(std::map<std::int32_t, std::int16_t> stufen) { stufen_ = std::move(stufen); }
  static CKvrKmDifferenz& Instance();

 private:
  std::map<std::int32_t, std::int16_t> stufen_;
};

struct CKorrekturwert {
  std::int16_t lnr = -1;
  double prozent = -1.0;
  double faktorMinder = -1.0;
};

class CKorrekturwertListe {
 public:
  // 1 when at least one value was read.
  int Load(const std::string& klasse, const std::string& verwendung);
  // The first value with that row number, or null.
  const CKorrekturwert* Finde(std::int16_t lnr) const;
  int Anzahl() const { return static_cast<int>(werte_.size()); }
  void Setze(std::vector<CKorrekturwert> werte) { werte_ = std::move(werte); }
  static CKorrekturwertListe& Instance();

 private:
  std::string klasse_, verwendung_;
  std::vector<CKorrekturwert> werte_;
};

}  // namespace nvx
