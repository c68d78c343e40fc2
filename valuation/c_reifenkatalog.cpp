#include "valuation/c_reifenkatalog.h"

#include <cctype>
#include <string>

#include "base/utc_string.h"

namespace {

// Upper case as the program compares texts (its locale's rule).
std::string Upper(const std::string& text) {
  utc_String upper{String(text)};
  return upper.ToUpper().Std();
}

std::string TrimRight(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Whether the typed text (upper case) names the tyre: it begins the size,
// or it continues the size with an optional load and speed index and then
// begins with the tyre's kind.
bool Fits(const t_KVRRMREI& tyre, const std::string& typed) {
  const std::string size = Upper(TrimRight(tyre.MREI_GROESSE));
  if (StartsWith(size, typed)) return true;
  if (!StartsWith(typed, size)) return false;
  std::size_t i = size.size();
  while (i < typed.size() && typed[i] == ' ') ++i;
  if (i < typed.size() && IsDigit(typed[i])) {
    while (i < typed.size() && IsDigit(typed[i])) {
      ++i;
      while (i < typed.size() && IsDigit(typed[i])) ++i;
      if (i < typed.size() && IsLetter(typed[i])) ++i;
    }
    while (i < typed.size() && typed[i] == ' ') ++i;
  }
  const std::string kind = tyre.MREI_ART_ind == 0 ? Upper(TrimRight(tyre.MREI_ART)) : std::string();
  return StartsWith(typed.substr(i), kind);
}

}  // namespace

RC c_ReifenKatalog::Kx_Laden() {
  if (m_root == nullptr) return RC_PARAM;
  if (m_list) return RC_OK;
  m_list = std::make_unique<c_KVRRMREI_LIST>(m_root);
  return m_list->GetState() == RC_OK ? RC_OK : RC_NOMEM;
}

t_KVRRMREI* c_ReifenKatalog::Kx_SucheGroesse(const String& text) {
  if (!m_list) (void)Kx_Laden();
  if (!m_list) return nullptr;
  const std::string typed = Upper(text.Std());
  for (std::uint32_t i = 0; i < m_list->Count(); ++i) {
    t_KVRRMREI* tyre = m_list->Row(i);
    if (tyre != nullptr && Fits(*tyre, typed)) return tyre;
  }
  return nullptr;
}

t_KVRRMREI* c_ReifenKatalog::Kx_GetReifen(std::int32_t index) const {
  return m_list && index >= 0 ? m_list->Row(static_cast<std::uint32_t>(index)) : nullptr;
}

t_KVRRMREI* c_ReifenKatalog::Kx_FindeEintrag(std::int32_t number) const {
  if (!m_list) return nullptr;
  for (std::uint32_t i = 0; i < m_list->Count(); ++i) {
    t_KVRRMREI* tyre = m_list->Row(i);
    if (tyre != nullptr && tyre->MREI_LNR == number) return tyre;
  }
  return nullptr;
}

std::int32_t c_ReifenKatalog::Kx_Anzahl() const { return m_list ? static_cast<std::int32_t>(m_list->Count()) : 0; }

std::int32_t c_ReifenKatalog::Kx_Index(const t_KVRRMREI* tyre) const {
  if (!m_list || tyre == nullptr) return -1;
  for (std::uint32_t i = 0; i < m_list->Count(); ++i)
    if (m_list->Row(i) == tyre) return static_cast<std::int32_t>(i);
  return -1;
}

String Kx_ReifenText(const t_KVRRMREI* tyre) {
  if (tyre == nullptr) return String();
  std::string text = TrimRight(tyre->MREI_GROESSE);
  // A load index of -1 is a missing one: shown as nothing, not as 65535.
  if (tyre->MREI_ART_ind == 0)
    text += " " + TrimRight(tyre->MREI_ART) + " " +
            (tyre->MREI_TRAGFAEHIG >= 0 ? std::to_string(tyre->MREI_TRAGFAEHIG) : std::string()) +
            TrimRight(tyre->MREI_GESCHW);
  return String(text);
}
