#include "vehicle/fzkeys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

void c_KeyMa::Set(std::uint8_t fzaMaIn, std::int16_t hstIn, std::int16_t htMaIn, std::int16_t utRefTxIn,
                  std::int16_t bjIn) {
  fzaMa = fzaMaIn;
  hst = hstIn;
  htMa = htMaIn;
  utRefTx = utRefTxIn;
  bj = bjIn;
}

std::string c_KeyMa::ToText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d/%d/%d", fzaMa, hst, htMa, bj % 100, utRefTx);
  return text;
}

void c_KeyKVRECode::Set(std::int8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType,
                        std::int16_t variant) {
  m_kind = kind;
  m_maker = maker;
  m_mainType = mainType;
  m_subType = subType;
  m_variant = variant;
}

void c_KeyKVRECode::SetFromText(const char* text) {
  if (!text || std::strlen(text) != 15) return;
  const auto part = [text](int from, int length) {
    const std::string digits(text + from, static_cast<std::size_t>(length));
    return std::atoi(digits.c_str());
  };
  Set(static_cast<std::int8_t>(part(0, 2)), static_cast<std::int16_t>(part(2, 3)),
      static_cast<std::int16_t>(part(5, 3)), static_cast<std::int16_t>(part(8, 3)),
      static_cast<std::int16_t>(part(11, 4)));
}

std::string c_KeyKVRECode::ToText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%02d %04d %04d %04d %04d", m_kind, m_maker, m_mainType, m_subType, m_variant);
  return text;
}

void c_VINFzg::Set(std::int8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType,
                   std::int16_t variant, std::int16_t bzIn, std::int16_t kzIn, std::int16_t bzpIn) {
  c_KeyKVRECode::Set(kind, maker, mainType, subType, variant);
  bz = bzIn;
  kz = kzIn;
  bzp = bzpIn;
  x = 0;
}

void c_VINFzg::AddKeyMa(std::uint8_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx,
                        std::int16_t weight) {
  auto key = std::make_unique<c_WeightedKeyMa>();
  key->Set(fzaMa, hst, htMa, utRefTx, 0);
  key->SetWeight(weight);
  m_keys.push_back(std::move(key));
}

std::string c_VINFzg::ToText() const {
  char text[160];
  // The last number is the count of MA keys.
  std::snprintf(text, sizeof text, "ecode: %s bz: %5d kz: %2d bzp: %5d  X: %2d - %4d \n",
                c_KeyKVRECode::ToText().c_str(), bz, kz, bzp, x, static_cast<int>(m_keys.size()));
  std::string out = text;
  for (const auto& k : m_keys) out += "\n" + k->ToText();
  return out;
}

c_AVKeyList::c_AVKeyList(std::initializer_list<std::int32_t> keys) {
  for (std::int32_t key : keys) {
    if (key == 0) break;
    AddUnique(key);
  }
}

bool c_AVKeyList::Contains(std::int32_t key) const {
  return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

void c_AVKeyList::AddUnique(std::int32_t key) {
  if (!Contains(key)) m_keys.push_back(key);
}

std::int16_t c_AVKeyList::First() const {
  return m_keys.empty() ? 0 : static_cast<std::int16_t>(m_keys.front() & 0xFFFF);
}

std::string c_AVKeyList::ToText() const {
  std::string text;
  for (std::int32_t key : m_keys) text += (text.empty() ? "" : ",") + std::to_string(key);
  return text;
}

bool c_ShortKeyList::Contains(std::int16_t code) const {
  return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

std::int16_t Kx_HstSonderGruppe(std::int16_t make) {
  if (c_ShortKeyList{720, 194}.Contains(make)) return 1072;
  if (c_ShortKeyList{550}.Contains(make)) return 1073;
  return 0;
}

bool Kx_IstHstSonderGruppe(std::int16_t make) { return Kx_HstSonderGruppe(make) != 0; }
