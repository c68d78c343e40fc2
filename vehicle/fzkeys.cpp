#include "vehicle/fzkeys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
