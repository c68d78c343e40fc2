// Support points (a value per month) and the two reference lists made of
// them: the supplier's default mileage per duration (table KVRRMBKF, one
// library-wide list, thousands of km for the months 6, 7, 8, ...) and the
// special-equipment depreciation per class and equipment age (table
// KVRRMBAB, one list per class of the vehicle kind).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nvx {

template <typename T>
struct SStuetzstelle {
  T wert;
  std::int32_t monat;
};

template <typename T>
class CStuetzstellenListe {
 public:
  void Setze(const std::vector<T>& werte, const std::vector<std::int32_t>& monate) {
    punkte_.clear();
    for (std::size_t i = 0; i < werte.size() && i < monate.size(); ++i) punkte_.push_back({werte[i], monate[i]});
  }
  // The value of the last point of that month; 0 when none has it.
  T Wert(std::int32_t monat) const {
    T v{};
    for (const auto& p : punkte_)
      if (p.monat == monat) v = p.wert;
    return v;
  }
  int Anzahl() const { return static_cast<int>(punkte_.size()); }
  const SStuetzstelle<T>& Punkt(int i) const { return punkte_.at(i); }

 protected:
  std::vector<SStuetzstelle<T>> punkte_;
};

class CKvrVorgabeStuetzstellenListe : public CStuetzstellenListe<std::int32_t> {
 public:
  // Reads `count` rows of the mileage class from the key (10, 0) on; 1 when
  // exactly that many were read (the points are replaced), else 0 (the
  // points of an earlier load stay).
  int Load(const std::string& klasse, int count);
  // The library-wide list.
  static CKvrVorgabeStuetzstellenListe& Instance();

 private:
  std::string klasse_;
  int count_ = 0;
};

class CSOAStuetzstellenListe : public CStuetzstellenListe<double> {
 public:
  // Loads the points of the class (ages 6 to 72 months) for the kind.
  CSOAStuetzstellenListe(int fahrzeugart, const std::string& klasse);
  int Load();

 private:
  int fahrzeugart_;
  std::string klasse_;
};

// The depreciation lists of a vehicle kind by class text.
class CMapSOAStuetzstellenListe {
 public:
  ~CMapSOAStuetzstellenListe();
  // 1; the classes are those with a row aged 6 to 12 months.
  int Load(int fahrzeugart);
  const std::map<std::string, std::unique_ptr<CSOAStuetzstellenListe>>& Listen() const { return listen_; }

 private:
  std::map<std::string, std::unique_ptr<CSOAStuetzstellenListe>> listen_;
};

}  // namespace nvx
