// The selection key of one vehicle type: kind, maker, main type, sub type
// and build year as the selection chose them, with the two keys (kind and
// main type) under which the valuation tables address the chosen main type,
// and a weight among candidate keys. Its text form is kind, maker, main
// type, two-digit year and sub type joined by one of the key separators.
#pragma once

#include <cstdint>
#include <string>

// The five key separators, in the order they are tried: / - . , and blank.
class c_KeySeparators {
 public:
  static const c_KeySeparators& Instance();
  char GetSep(int position) const { return m_seps[position - 1]; }  // 1 to 5
  char GetSep1() const { return GetSep(1); }
  char GetSep2() const { return GetSep(2); }
  char GetSep3() const { return GetSep(3); }
  char GetSep4() const { return GetSep(4); }
  char GetSep5() const { return GetSep(5); }

 private:
  c_KeySeparators() = default;
  char m_seps[5] = {'/', '-', '.', ',', ' '};
};

class c_Ma {
 public:
  c_Ma() = default;
  c_Ma(const c_Ma& other) { *this = other; }
  // Copies the seven texts; the weight of the target stays.
  c_Ma& operator=(const c_Ma& other);
  // The seven texts equal; the weight is not compared.
  bool operator==(const c_Ma& other) const;
  void Clear();

  // Setters that clear what depends on the part when it changes.
  void SetFzaAll(const std::string& text);
  void SetHst(const std::string& text);
  void SetHtAll(const std::string& text);
  // A two-character year becomes a four-digit calendar year (50-99: 1900s,
  // 00-49: 2000s, anything else the current year); other texts are kept.
  void SetBj(const std::string& text);

  void SetFza(const std::string& text) { m_fza = text; }
  void SetFzaMa(const std::string& text) { m_fzaMa = text; }
  void SetHt(const std::string& text) { m_ht = text; }
  void SetHtMa(const std::string& text) { m_htMa = text; }
  void SetUt(const std::string& text) { m_ut = text; }
  void SetWeight(std::int16_t weight) { m_weight = weight; }

  std::int16_t GetFza() const;
  std::int16_t GetFzaMa() const;
  std::int16_t GetHst() const;
  std::int16_t GetHt() const;
  std::int16_t GetHtMa() const;
  std::int16_t GetUt() const;
  std::int16_t GetWeight() const { return m_weight; }
  // The year text; with twoDigits its last two characters.
  std::string GetBj(bool twoDigits) const;

  // Widths (kind 2, maker 3, main type 4, year 4, sub type 3) and digits only.
  bool Check() const;
  // Kind, maker, main type, year and sub type given and none of them 0.
  bool Exists() const;
  // Parses the text form; an empty text changes nothing and is true.
  bool Set(const std::string& text);
  // The text form, empty unless Exists.
  std::string Get() const;
  std::string GetMsutText() const;

 private:
  std::string m_fzaMa, m_hst, m_htMa, m_ut, m_fza, m_ht, m_bj;
  std::int16_t m_weight = 0;
};

// Order of two keys by weight: 0 equal, -1 a lighter, 1 otherwise.
int __compareMaWeight(const c_Ma& a, const c_Ma& b);
