#include "vehicle/c_schadstoff.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "toolkit/utc_comb.h"
#include "users/bv_ta.h"

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint16_t kTexts = 4400;
constexpr std::uint16_t kTextNone = 50;

t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

int Digit36(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper >= 'A' && upper <= 'Z') return upper - 'A' + 10;
  return -1;
}

// The base-36 value of the text (leading blanks and a sign allowed; reading
// stops at the first other character); false without a digit or beyond 32
// bits.
bool FromBase36(const std::string& text, std::int64_t* value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t result = 0;
  bool any = false;
  for (; i < text.size() && Digit36(text[i]) >= 0; ++i) {
    result = result * 36 + Digit36(text[i]);
    if (result > 0x7FFFFFFF) return false;
    any = true;
  }
  *value = negative ? -result : result;
  return any;
}

std::string ToBase36(std::int64_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>(std::tolower(static_cast<unsigned char>(kAlphabet[value % 36]))));
    value /= 36;
  } while (value > 0);
  return digits;
}

std::uint32_t PackedDate(const t_DateTime& dt) {
  return static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_YY)) * 10000 + static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_MO)) * 100 +
         static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_DD));
}

}  // namespace

String c_SchadStoff::KeyText(std::int32_t key) {
  if (key >= 0) return String(std::to_string(key));
  if (key == NO_KEY) return String("_0");
  const std::int64_t m = -static_cast<std::int64_t>(key);
  std::string text;
  if (m / 36 <= 35) {
    text += kAlphabet[m / 36];
    text += kAlphabet[m % 36];
  } else {
    text = "_";
    text += kAlphabet[m % 36];
    text += ToBase36(m);
  }
  return String(text);
}

std::int32_t c_SchadStoff::KeyOfText(const String& source) {
  const std::string text = source.Std();
  if (text.empty()) return NO_KEY;
  if (text.find_first_not_of("0123456789") == std::string::npos) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value <= 0x7FFFFFFF ? static_cast<std::int32_t>(value) : NO_KEY;
  }
  const std::string rest = text[0] == '_' ? (text.size() > 2 ? text.substr(2) : std::string()) : text;
  if (!rest.empty()) {
    std::int64_t value = 0;
    if (!FromBase36(rest, &value)) return NO_KEY;
    return static_cast<std::int32_t>(-value);
  }
  if (text.size() < 2) return NO_KEY;  // "_" alone names no key
  const char c = text[1];
  const int position = Digit36(c);
  if (position < 0) return NO_KEY;
  const int decimal = c >= '0' && c <= '9' ? c - '0' : 0;
  return -(decimal + 36 * position);
}

void c_SchadStoff::DetermineKey() {
  m_lKey = NO_KEY;
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  String source;
  // A NULL key text is no key: WriteKey leaves "_0" behind a NULL indicator
  // for "no key", which must not read back as key 0.
  if (kafh->KAFH_AA_FH_ALT_ind != -1 && kafh->KAFH_AA_FH_ALT[0] != ' ' && kafh->KAFH_AA_FH_ALT[0] != '\0')
    source = String(kafh->KAFH_AA_FH_ALT);
  else if (kafh->KAFH_BAUART_ind == 0) source = String(kafh->KAFH_BAUART);
  m_lKey = KeyOfText(source);
}

std::int32_t c_SchadStoff::GetKey() {
  if (m_lKey == NO_KEY) DetermineKey();
  return m_lKey;
}

void c_SchadStoff::ClearKeyText() {
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  std::memset(kafh->KAFH_AA_FH_ALT, 0, sizeof kafh->KAFH_AA_FH_ALT);
  kafh->KAFH_AA_FH_ALT_ind = -1;
}

void c_SchadStoff::WriteKey() {
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  if (m_lKey == NO_KEY) ClearKeyText();
  const String text = KeyText(m_lKey);
  std::memset(kafh->KAFH_AA_FH_ALT, 0, sizeof kafh->KAFH_AA_FH_ALT);
  text.Std().copy(kafh->KAFH_AA_FH_ALT, sizeof kafh->KAFH_AA_FH_ALT - 1);
  if (m_lKey != NO_KEY) kafh->KAFH_AA_FH_ALT_ind = 0;
}

RC c_SchadStoff::SetKind(std::int8_t kind) {
  m_entries.clear();
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  char clause[80];
  if (kind == 0) std::snprintf(clause, sizeof clause, " order by XSKS_BENN");
  else std::snprintf(clause, sizeof clause, " where XSKS_FZA_MA = %d order by XSKS_BENN ", kind);
  t_KVRRXSKS row;
  (void)sql_KVRRXSKS_Init(&row);
  for (rc = sql_KVRRXSKS_CRead(cv2_lDbIdCd1, clause, &row); rc == RC_OK; rc = sql_KVRRXSKS_CRead(cv2_lDbIdCd1, nullptr, &row))
    m_entries.push_back(t_Entry{static_cast<std::int32_t>(row.XSKS_STEU_EINT), String(row.XSKS_BENN), row});
  (void)sql_KVRRXSKS_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  return rc_NoRowIsOk(rc);
}

const c_SchadStoff::t_Entry* c_SchadStoff::FindEntry(std::int32_t key) const {
  for (const t_Entry& entry : m_entries)
    if (entry.key == key) return &entry;
  return nullptr;
}

std::vector<String> c_SchadStoff::OfferedTexts() {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  const std::uint32_t registered = kafh != nullptr && kafh->KAFH_ERSTZUL_ind == 0 ? PackedDate(kafh->KAFH_ERSTZUL) : 0;
  const std::int32_t key = GetKey();
  std::vector<String> texts{utc_String(kTexts, kTextNone)};
  String last;
  for (const t_Entry& entry : m_entries) {
    const t_KVRRXSKS& row = entry.row;
    const bool valid = registered != 0 && PackedDate(row.XSKS_DATUM_AB) <= registered &&
                       (row.XSKS_DATUM_BIS_ind == -1 || PackedDate(row.XSKS_DATUM_BIS) >= registered);
    if (!valid && entry.key != key) continue;
    String text = entry.text;
    text.EraseTrailingChars(' ');
    if (text == last) continue;
    texts.push_back(text);
    last = text;
  }
  return texts;
}

void c_SchadStoff::FillComboBox(utc_ComboBox* combo) {
  if (combo == nullptr) return;
  combo->ClearEntries();
  for (const String& text : OfferedTexts()) combo->InsertEntry(text);
}
