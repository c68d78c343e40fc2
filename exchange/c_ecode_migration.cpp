#include "exchange/c_ecode_migration.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "tables/kvrrhtuc.h"

namespace {

struct Parts {
  int kind = 0, make = 0, mainType = 0, subType = 0, variant = 0;
};

// A part of the text by position; missing or not numeric reads as 0.
int Field(const std::string& text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return 0;
  const std::string piece = text.substr(from, length);
  for (char c : piece)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::atoi(piece.c_str());
}

Parts Split(const std::string& eCode) {
  return {Field(eCode, 0, 2), Field(eCode, 2, 3), Field(eCode, 5, 3), Field(eCode, 8, 3), Field(eCode, 11, 4)};
}

void SetOld(t_KVRRXSTU* key, const Parts& p) {
  key->XSTU_FZA_ALT = static_cast<std::int8_t>(p.kind);
  key->XSTU_HST_ALT = static_cast<std::int16_t>(p.make);
  key->XSTU_HT_ALT = static_cast<std::int16_t>(p.mainType);
  key->XSTU_UT_ALT = static_cast<std::int16_t>(p.subType);
  key->XSTU_UTV_ALT = static_cast<std::int16_t>(p.variant);
}

std::string Trimmed(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A container number always has three digits.
std::string Pad3(std::string number) {
  number = Trimmed(number.c_str());
  if (number.size() == 1) return "00" + number;
  if (number.size() == 2) return "0" + number;
  return number;
}

// The container number of a container text: characters 2-4 of a
// five-character text, else its first three.
std::string ContainerNumber(const std::string& container) {
  return Pad3(container.size() == 5 ? container.substr(2, 3) : container.substr(0, 3));
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// One row of kind `kind` for the copy of the key; true when found.
bool ReadRow(char kind, const t_KVRRXSTU& copy, bool withVariant, t_KVRRXSTU* row) {
  (void)sql_KVRRXSTU_Init(row);
  row->XSTU_SCHL_ART_A[0] = kind;
  row->XSTU_SCHL_ART_A[1] = '\0';
  row->XSTU_FZA_ALT = copy.XSTU_FZA_ALT;
  row->XSTU_HST_ALT = copy.XSTU_HST_ALT;
  row->XSTU_HT_ALT = copy.XSTU_HT_ALT;
  row->XSTU_UT_ALT = copy.XSTU_UT_ALT;
  row->XSTU_UTV_ALT = withVariant ? copy.XSTU_UTV_ALT : 0;
  std::snprintf(row->XSTU_ASCHL_ALT, sizeof row->XSTU_ASCHL_ALT, "%s", copy.XSTU_ASCHL_ALT);
  return sql_KVRRXSTU_Read(cv2_lDbIdCd1, row) == RC_OK;
}

void TakeNew(const t_KVRRXSTU& row, t_KVRRXSTU* key, bool variant) {
  key->XSTU_FZA_ALT = row.XSTU_FZA_NEU;
  key->XSTU_HST_ALT = row.XSTU_HST_NEU;
  key->XSTU_HT_ALT = row.XSTU_HT_NEU;
  key->XSTU_UT_ALT = row.XSTU_UT_NEU;
  if (variant) key->XSTU_UTV_ALT = row.XSTU_UTV_NEU;
}

}  // namespace

c_ECODE_Migration& c_ECODE_Migration_Instance() {
  static c_ECODE_Migration instance;
  return instance;
}

std::string c_ECODE_Migration::MakeECode(int kind, int make, int mainType, int subType, int variant) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d%03d%03d%03d%04d", kind, make, mainType, subType, variant);
  return text;
}

RC c_ECODE_Migration::EnsureLoaded() { return m_bLoaded ? RC_OK : LoadData(); }

void c_ECODE_Migration::ReleaseData() {
  m_rows.clear();
  m_rows.shrink_to_fit();
  m_bLoaded = false;
}

RC c_ECODE_Migration::LoadData() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::LoadData Entry");
  static const char kWhere[] =
      " where XSTU_SCHL_ART_A = 'G'  Order By XSTU_JAHR_CD, XSTU_MONAT_CD, XSTU_FZA_ALT, XSTU_HST_ALT, XSTU_HT_ALT, "
      "XSTU_UT_ALT , XSTU_UTV_ALT";
  m_rows.clear();
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    t_KVRRXSTU row;
    (void)sql_KVRRXSTU_Init(&row);
    for (rc = sql_KVRRXSTU_CRead(cv2_lDbIdCd1, kWhere, &row); rc == RC_OK;
         rc = sql_KVRRXSTU_CRead(cv2_lDbIdCd1, nullptr, &row)) {
      if (m_rows.size() == m_rows.capacity()) m_rows.reserve(m_rows.size() + 2000);
      m_rows.push_back(row);
      (void)sql_KVRRXSTU_Init(&row);
    }
    if (rc != RC_NOROW) (void)sql_KVRRXSTU_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    rc = rc_NoRowIsOk(rc);
    (void)sql_TaAbort(ta);
  }
  // Only a whole table counts as loaded.
  m_bLoaded = rc == RC_OK;
  if (!m_bLoaded) m_rows.clear();
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::LoadData Exit RC: %d, rows %zu", static_cast<int>(rc),
                   m_rows.size());
  return rc;
}

int c_ECODE_Migration::CompareRow(const t_KVRRXSTU& key, const t_KVRRXSTU& row) const {
  if (key.XSTU_JAHR_CD != row.XSTU_JAHR_CD) return key.XSTU_JAHR_CD < row.XSTU_JAHR_CD ? -1 : 1;
  if (key.XSTU_MONAT_CD != row.XSTU_MONAT_CD) return key.XSTU_MONAT_CD < row.XSTU_MONAT_CD ? -1 : 1;
  const bool same = key.XSTU_FZA_ALT == row.XSTU_FZA_ALT && key.XSTU_HST_ALT == row.XSTU_HST_ALT &&
                    key.XSTU_HT_ALT == row.XSTU_HT_ALT && key.XSTU_UT_ALT == row.XSTU_UT_ALT &&
                    key.XSTU_UTV_ALT == row.XSTU_UTV_ALT;
  return same ? 0 : 6;
}

void c_ECODE_Migration::ListSearch(t_KVRRXSTU* key) const {
  // Rows in edition order: every conversion whose old key equals the key as
  // converted so far applies, so a code renumbered in several editions
  // follows the whole chain, and none of an edition before the one in which
  // the key arrived at its old value.
  for (std::size_t i = 0; i < m_rows.size();) {
    const t_KVRRXSTU& row = m_rows[i];
    const int r = CompareRow(*key, row);
    if (r == -1) {
      key->XSTU_JAHR_CD = row.XSTU_JAHR_CD;
      key->XSTU_MONAT_CD = row.XSTU_MONAT_CD;
      continue;
    }
    if (r == 0) {
      TakeNew(row, key, true);
      key->XSTU_JAHR_CD = row.XSTU_JAHR_CD;
      key->XSTU_MONAT_CD = row.XSTU_MONAT_CD;
    }
    ++i;
  }
}

RC c_ECODE_Migration::MigrateECode(std::string* eCode) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::MigrateECode Entry %s", eCode->c_str());
  const RC rc = EnsureLoaded();
  if (rc != RC_OK || eCode->empty() || m_rows.empty()) return rc;
  t_KVRRXSTU key;
  (void)sql_KVRRXSTU_Init(&key);
  SetOld(&key, Split(*eCode));
  key.XSTU_JAHR_CD = m_rows[0].XSTU_JAHR_CD;
  key.XSTU_MONAT_CD = m_rows[0].XSTU_MONAT_CD;
  ListSearch(&key);
  *eCode = MakeECode(key.XSTU_FZA_ALT, key.XSTU_HST_ALT, key.XSTU_HT_ALT, key.XSTU_UT_ALT, key.XSTU_UTV_ALT);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::MigrateECode Exit %s", eCode->c_str());
  return RC_OK;
}

bool c_ECODE_Migration::ListSearchPairNew(t_KVRRXSTU* key) {
  bool c = true, e = true, g = true, known = true;
  for (int pass = 1; (c || e || g) && pass <= 51; ++pass) {
    // Every look-up of a pass is keyed with the key as the pass began.
    const t_KVRRXSTU copy = *key;
    t_KVRRXSTU row;
    if (c) {
      if (ReadRow('C', copy, false, &row)) {
        TakeNew(row, key, false);
        std::snprintf(key->XSTU_ASCHL_ALT, sizeof key->XSTU_ASCHL_ALT, "%s", row.XSTU_ASCHL_NEU);
        known = false;
      } else {
        c = false;
      }
    }
    if (e) {
      const bool hit = ReadRow('E', copy, true, &row) &&
                       SameNoCase(Trimmed(row.XSTU_ASCHL_NEU), Trimmed(key->XSTU_ASCHL_ALT)) &&
                       row.XSTU_FZA_NEU == key->XSTU_FZA_ALT && row.XSTU_HST_NEU == key->XSTU_HST_ALT &&
                       row.XSTU_HT_NEU == key->XSTU_HT_ALT && row.XSTU_UT_NEU == key->XSTU_UT_ALT;
      if (hit) {
        key->XSTU_UTV_ALT = row.XSTU_UTV_NEU;
        known = true;
        g = false;
      } else {
        e = false;
      }
    }
    if (g) {
      if (ReadRow('G', copy, true, &row)) {
        TakeNew(row, key, true);
        known = false;
      } else {
        g = false;
      }
    }
    if (!e && (c || g)) {
      t_KVRRHTUC htuc;
      (void)sql_KVRRHTUC_Init(&htuc);
      htuc.HTUC_FZA = key->XSTU_FZA_ALT;
      htuc.HTUC_HST = key->XSTU_HST_ALT;
      htuc.HTUC_HT = key->XSTU_HT_ALT;
      htuc.HTUC_UT = key->XSTU_UT_ALT;
      htuc.HTUC_UTV = key->XSTU_UTV_ALT;
      std::snprintf(htuc.HTUC_UTV_CNR, sizeof htuc.HTUC_UTV_CNR, "%.3s", key->XSTU_ASCHL_ALT);
      known = sql_KVRRHTUC_Read(cv2_lDbIdCd1, &htuc) == RC_OK;
      e = known;
    }
  }
  if (!known) key->XSTU_UTV_ALT = 0;
  return known;
}

RC c_ECODE_Migration::MigrateECodeCON(std::string* eCode, std::string* container) {
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::MigrateECodeCON Entry %s %s", eCode->c_str(),
                   container->c_str());
  if (eCode->empty()) return RC_OK;
  t_KVRRXSTU key;
  (void)sql_KVRRXSTU_Init(&key);
  SetOld(&key, Split(*eCode));
  std::snprintf(key.XSTU_ASCHL_ALT, sizeof key.XSTU_ASCHL_ALT, "%s", ContainerNumber(*container).c_str());
  const std::int16_t quiet = ut_QuietFlag;
  std::int32_t ta = -1;
  const RC rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    (void)ListSearchPairNew(&key);
    (void)sql_TaAbort(ta);
    *eCode = MakeECode(key.XSTU_FZA_ALT, key.XSTU_HST_ALT, key.XSTU_HT_ALT, key.XSTU_UT_ALT, key.XSTU_UTV_ALT);
    const std::string number = Pad3(key.XSTU_ASCHL_ALT);
    *container = container->size() == 5 ? container->substr(0, 2) + number : number;
  }
  ut_QuietFlag = quiet;
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "c_ECODE_Migration::MigrateECodeCON Exit %s %s", eCode->c_str(),
                   container->c_str());
  return rc;
}
