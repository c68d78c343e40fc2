#include "vehicle/c_ma.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/c_international.h"
#include "toolkit/utc_date.h"

namespace {

std::int16_t Number(const std::string& text) { return static_cast<std::int16_t>(std::atoi(text.c_str())); }

bool Digits(const std::string& text, std::size_t width) {
  if (text.size() > width) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void Tidy(std::string* text) {
  std::string s;
  for (char c : *text)
    if (c != ' ') s += c;
  const std::size_t first = s.find_first_not_of('0');
  *text = first == std::string::npos ? std::string() : s.substr(first);
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == sep) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

const c_KeySeparators& c_KeySeparators::Instance() {
  static const c_KeySeparators table;
  return table;
}

c_Ma& c_Ma::operator=(const c_Ma& other) {
  m_fza = other.m_fza;
  m_fzaMa = other.m_fzaMa;
  m_hst = other.m_hst;
  m_ht = other.m_ht;
  m_htMa = other.m_htMa;
  m_bj = other.m_bj;
  m_ut = other.m_ut;
  return *this;
}

bool c_Ma::operator==(const c_Ma& o) const {
  return m_fza == o.m_fza && m_fzaMa == o.m_fzaMa && m_hst == o.m_hst && m_htMa == o.m_htMa && m_ht == o.m_ht &&
         m_bj == o.m_bj && m_ut == o.m_ut;
}

void c_Ma::Clear() {
  m_fzaMa.clear();
  m_hst.clear();
  m_htMa.clear();
  m_ut.clear();
  m_fza.clear();
  m_ht.clear();
  m_bj.clear();
}

void c_Ma::SetFzaAll(const std::string& text) {
  if (text != m_fza) {
    m_ut.clear();
    m_htMa.clear();
    m_ht.clear();
    m_hst.clear();
  }
  m_fzaMa = text;
  m_fza = text;
}

void c_Ma::SetHst(const std::string& text) {
  if (text != m_hst) {
    m_ut.clear();
    m_htMa.clear();
    m_ht.clear();
  }
  m_hst = text;
}

void c_Ma::SetHtAll(const std::string& text) {
  if (text != m_ht) m_ut.clear();
  m_htMa = text;
  m_ht = text;
}

void c_Ma::SetBj(const std::string& text) {
  if (text.size() != 2) {
    m_bj = text;
    return;
  }
  // The date routine's century window; its year is taken even when the
  // text is no year (the current year then stays).
  Date date = Date::Today();
  const International intl = cv2_pInternational ? cv2_pInternational->Settings() : International();
  (void)ut_ReformatDate(String(text), intl, DATETYPE_YEAR, &date);
  m_bj = std::to_string(date.GetYear());
}

std::int16_t c_Ma::GetFza() const { return Number(m_fza); }
std::int16_t c_Ma::GetFzaMa() const { return Number(m_fzaMa); }
std::int16_t c_Ma::GetHst() const { return Number(m_hst); }
std::int16_t c_Ma::GetHt() const { return Number(m_ht); }
std::int16_t c_Ma::GetHtMa() const { return Number(m_htMa); }
std::int16_t c_Ma::GetUt() const { return Number(m_ut); }

std::string c_Ma::GetBj(bool twoDigits) const {
  if (!twoDigits) return m_bj;
  return m_bj.size() > 2 ? m_bj.substr(2) : m_bj;
}

bool c_Ma::Check() const {
  return Digits(m_fza, 2) && Digits(m_hst, 3) && Digits(m_ht, 4) && Digits(m_bj, 4) && Digits(m_ut, 3);
}

bool c_Ma::Exists() const {
  for (const std::string* part : {&m_fza, &m_hst, &m_ht, &m_bj, &m_ut})
    if (part->empty() || std::atoi(part->c_str()) == 0) return false;
  return true;
}

bool c_Ma::Set(const std::string& text) {
  if (text.empty()) return true;
  const c_KeySeparators& seps = c_KeySeparators::Instance();
  std::vector<std::string> parts;
  for (int i = 1; i <= 5 && parts.size() != 5; ++i) parts = Split(text, seps.GetSep(i));
  if (parts.size() != 5) return false;
  m_fza = parts[0];
  m_hst = parts[1];
  m_ht = parts[2];
  SetBj(parts[3]);
  m_ut = parts[4];
  for (std::string* part : {&m_fza, &m_hst, &m_ht, &m_bj, &m_ut}) Tidy(part);
  if (!Check()) {
    Clear();
    return false;
  }
  m_fzaMa = m_fza;
  m_htMa = m_ht;
  return true;
}

std::string c_Ma::Get() const {
  if (!Exists()) return {};
  const char sep = c_KeySeparators::Instance().GetSep1();
  return m_fza + sep + m_hst + sep + m_ht + sep + GetBj(true) + sep + m_ut;
}

std::string c_Ma::GetMsutText() const {
  char text[64];
  std::snprintf(text, sizeof text, "msut: %2d %3d %4d %2d wght: %2d", GetFzaMa(), GetHst(), GetHtMa(), GetUt(),
                m_weight);
  return text;
}

int __compareMaWeight(const c_Ma& a, const c_Ma& b) {
  if (a.GetWeight() == b.GetWeight()) return 0;
  return a.GetWeight() < b.GetWeight() ? -1 : 1;
}
