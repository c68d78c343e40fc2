// Case values without a column of their own: rows of the case's remarks
// table (KVRRKABE, list 7 of the case tree), one per value number, the value
// as text in KABE_BEM. The containers read and write one such value as text,
// number, character, yes/no flag or one token of a separated text, in the
// case tree only: the rows reach the database when the case is saved.
// Every operation uses the first row with its number and answers 0, or 3
// when there is no row or no value.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

struct t_NdKVRRKAKT;

// The longest value text (KABE_BEM).
constexpr std::uint16_t KABE_TEXT_MAX = 3500;

class c_KABEContainer {
 public:
  explicit c_KABEContainer(std::int16_t number) : m_nNumber(number) {}
  virtual ~c_KABEContainer() = default;

  // KABE_BEM of the first row with the number; 3 (text emptied) without one.
  virtual RC GetText(const t_NdKVRRKAKT* tree, String* text) const;
  // Writes the text (at most 3500 characters) into that row, appending the
  // row (case number of the tree, the value number) when it is missing.
  virtual RC SetText(t_NdKVRRKAKT* tree, const String& text) const;
  // Removes the first row with the number; 3 when one is still there.
  virtual RC Remove(t_NdKVRRKAKT* tree) const;
  std::int16_t GetNumber() const { return m_nNumber; }

 private:
  std::int16_t m_nNumber;
};

// A number with six decimals and a decimal comma ("21,500000"); reading
// takes "1.234,5" as 1234.5.
class c_KABEDoubleContainer : public c_KABEContainer {
 public:
  using c_KABEContainer::c_KABEContainer;
  virtual RC GetDouble(const t_NdKVRRKAKT* tree, double* value) const;
  virtual RC SetDouble(t_NdKVRRKAKT* tree, double value) const;
};

// A whole number in decimal digits; a text without leading digits reads 0.
class c_KABELongContainer : public c_KABEContainer {
 public:
  using c_KABEContainer::c_KABEContainer;
  virtual RC GetLong(const t_NdKVRRKAKT* tree, std::int32_t* value) const;
  virtual RC SetLong(t_NdKVRRKAKT* tree, std::int32_t value) const;
};

// One character; an empty text leaves the value unchanged (3).
class c_KABECharacterContainer : public c_KABEContainer {
 public:
  using c_KABEContainer::c_KABEContainer;
  virtual RC GetChar(const t_NdKVRRKAKT* tree, char* value) const;
  virtual RC SetChar(t_NdKVRRKAKT* tree, char value) const;
};

// A flag as its yes or no character (the first characters of the given
// texts; 'J' and 'N' without them). Any other character reads as no.
class c_KABECharBoolContainer : public c_KABECharacterContainer {
 public:
  c_KABECharBoolContainer(std::int16_t number, const char* yes, const char* no);
  virtual RC GetBool(const t_NdKVRRKAKT* tree, bool* value) const;
  virtual RC SetBool(t_NdKVRRKAKT* tree, bool value) const;

 private:
  char m_cYes;
  char m_cNo;
};

// A flag as "J" or "N".
class c_KABEBoolContainer : public c_KABECharBoolContainer {
 public:
  explicit c_KABEBoolContainer(std::int16_t number) : c_KABECharBoolContainer(number, "J", "N") {}
};

// One token (numbered from 1) of a text separated by one character.
class c_KABETokenInContainer : public c_KABEContainer {
 public:
  c_KABETokenInContainer(std::int16_t number, std::uint16_t token, char separator)
      : c_KABEContainer(number), m_nToken(token), m_cSeparator(separator) {}
  // The token into *value when the text has it (else *value is kept); 0
  // when *value is not empty afterwards, else 3.
  virtual RC GetToken(const t_NdKVRRKAKT* tree, String* value) const;
  // Replaces the token, keeping the others (missing ones become empty).
  virtual RC SetToken(t_NdKVRRKAKT* tree, const String& value) const;

 private:
  std::uint16_t m_nToken;
  char m_cSeparator;
};

// Token 32 of a text separated by "|".
class c_KABEToken32InContainer : public c_KABETokenInContainer {
 public:
  explicit c_KABEToken32InContainer(std::int16_t number) : c_KABETokenInContainer(number, 32, '|') {}
};
