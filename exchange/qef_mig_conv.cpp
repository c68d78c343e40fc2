#include "exchange/qef_mig_conv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkali.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkave.h"

namespace {

std::string Formatted(const char* format, int year, int month) {
  char text[400];
  std::snprintf(text, sizeof text, format, year, month);
  return text;
}

// Release (year, month) of a step of the market-type conversion, and
// whether it searches with and takes over the build year.
struct MarketStep {
  std::int16_t step, year, month;
  bool searchYear, takeYear;
};
constexpr MarketStep kMarketSteps[] = {
    {4204, 2005, 3, true, false},  {4310, 2007, 10, false, false}, {4328, 2008, 6, true, true},
    {4330, 2008, 11, false, false}, {4404, 2010, 3, true, true},   {4406, 2010, 11, true, true},
    {4408, 2011, 3, true, false},  {4409, 2011, 4, true, false},   {4410, 2011, 5, true, false},
    {4411, 2011, 6, true, false},  {4412, 2011, 7, true, false},   {4413, 2011, 9, true, false},
};

struct TypeStep {
  std::int16_t step, year, month;
};
constexpr TypeStep kTypeSteps[] = {{4102, 2002, 8}, {4104, 2003, 1}, {4128, 2004, 3}, {4129, 2004, 4}, {4203, 2005, 3}};

// The 18-byte element of the market-type and type conversions: new kind,
// make, main type, sub type (or reference) at 0 to 6, the old ones at 7 to 13.
void PackTypes(const t_KVRRXSTU& row, std::int16_t newSub, std::int16_t oldSub, std::uint8_t* e) {
  e[0] = static_cast<std::uint8_t>(row.XSTU_FZA_NEU);
  qef_mig_base::Put16(e + 1, row.XSTU_HST_NEU);
  qef_mig_base::Put16(e + 3, row.XSTU_HT_NEU);
  qef_mig_base::Put16(e + 5, newSub);
  e[7] = static_cast<std::uint8_t>(row.XSTU_FZA_ALT);
  qef_mig_base::Put16(e + 8, row.XSTU_HST_ALT);
  qef_mig_base::Put16(e + 10, row.XSTU_HT_ALT);
  qef_mig_base::Put16(e + 12, oldSub);
}

// Kind, make, main type and sub type of the old key at 7 to 13.
int CompareOldTypes(const std::uint8_t* k, const std::uint8_t* e) {
  if (int r = qef_MigCmp(static_cast<std::int8_t>(k[7]), static_cast<std::int8_t>(e[7]))) return r;
  for (int at : {8, 10, 12})
    if (int r = qef_MigCmp(qef_mig_base::Get16(k + at), qef_mig_base::Get16(e + at))) return r;
  return 0;
}

void KeyOfTypes(std::int32_t kind, std::int32_t make, std::int32_t mainType, std::int32_t sub, std::uint8_t* key) {
  std::memset(key, 0, 18);
  key[7] = static_cast<std::uint8_t>(kind);
  qef_mig_base::Put16(key + 8, make);
  qef_mig_base::Put16(key + 10, mainType);
  qef_mig_base::Put16(key + 12, sub);
}

}  // namespace

// ---------------------------------------------------------------------------
// Market types.

qef_mig_htut_fza_ma::qef_mig_htut_fza_ma(std::int16_t step) : qef_mig_base(step, kSize) {
  for (const MarketStep& s : kMarketSteps)
    if (s.step == step) {
      m_nYear = s.year;
      m_nMonth = s.month;
      m_bSearchYear = s.searchYear;
      m_bTakeYear = s.takeYear;
    }
}

std::string qef_mig_htut_fza_ma::Clause() const {
  return Formatted(
      " where XSTU_SCHL_ART_A = 'M'  AND XSTU_JAHR_CD = %d AND XSTU_MONAT_CD = %d Order By XSTU_FZA_ALT, "
      "XSTU_HST_ALT, XSTU_HT_ALT, XSTU_UT_REF_TXA, XSTU_AV_1",
      m_nYear, m_nMonth);
}

void qef_mig_htut_fza_ma::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  PackTypes(row, row.XSTU_UT_REF_TXN, row.XSTU_UT_REF_TXA, e);
  Put16(e + 14, row.XSTU_AV_NEU);
  Put16(e + 16, row.XSTU_AV_1);
}

int qef_mig_htut_fza_ma::Compare(const std::uint8_t* k, const std::uint8_t* e) const {
  if (int r = CompareOldTypes(k, e)) return r;
  return qef_MigCmp(Get16(k + 16), Get16(e + 16));
}

bool qef_mig_htut_fza_ma::FindWithYear(std::uint8_t* key, bool withYear, std::int32_t* index) const {
  if (withYear && Find(key, index)) return true;
  Put16(key + 16, 0);
  return Find(key, index);
}

bool qef_mig_htut_fza_ma::FindKey(const std::uint8_t** key) {
  if (Load() != RC_OK) return false;
  std::uint8_t copy[kSize];
  std::memcpy(copy, *key, kSize);
  std::int32_t i = 0;
  if (!FindWithYear(copy, m_bSearchYear, &i)) return false;
  *key = Element(i);
  return true;
}

RC qef_mig_htut_fza_ma::Migrate(t_NdKVRRKAKT* tree) {
  const RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  std::uint8_t key[kSize];
  std::int32_t i = 0;
  auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) {
    KeyOfTypes(kafh->KAFH_FZA_MA, kafh->KAFH_HST, kafh->KAFH_HT_MA, kafh->KAFH_UT_REF_TX, key);
    Put16(key + 16, kafh->KAFH_BJ);
    if (FindWithYear(key, m_bSearchYear, &i)) {
      const std::uint8_t* e = Element(i);
      kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(e[0]);
      kafh->KAFH_HT_MA = kafh->KAFH_HT_MA_2 = Get16(e + 3);
      kafh->KAFH_UT_REF_TX = Get16(e + 5);
      if (m_bTakeYear) kafh->KAFH_BJ = Get16(e + 14);
    }
    qef_MigRows<t_KVRRKAHA>(tree, GZ_KVRRKAHA, [&](t_KVRRKAHA& kaha) {
      if (kaha.KAHA_FZA_MA_2_ind >= 0) kaha.KAHA_FZA_MA_2 = kafh->KAFH_FZA_MA_2;
    });
    if (kave && kave->KAVE_FZA_MA_2_ind >= 0) kave->KAVE_FZA_MA_2 = kafh->KAFH_FZA_MA_2;
  }
  if (kave) {
    // The financed vehicle is searched with its build year first, whatever
    // the step says.
    KeyOfTypes(kave->KAVE_FZA_MA_2_F, kave->KAVE_HST_F, kave->KAVE_HT_MA_2_F, kave->KAVE_UT_REFTX_F, key);
    Put16(key + 16, kave->KAVE_BJ_F);
    if (FindWithYear(key, true, &i)) {
      const std::uint8_t* e = Element(i);
      kave->KAVE_FZA_MA_2_F = static_cast<std::int8_t>(e[0]);
      kave->KAVE_HT_MA_2_F = Get16(e + 3);
      kave->KAVE_UT_REFTX_F = Get16(e + 5);
      if (m_bTakeYear) kave->KAVE_BJ_F = Get16(e + 14);
    }
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Market types of 4330.

RC qef_mig_htut_fza_ma2::AfterLoad() {
  // The name of vehicle kind 6, which the conversion writes into the case.
  t_KVRRMSFA msfa;
  (void)sql_KVRRMSFA_Init(&msfa);
  RC rc = RC_OK;
  for (rc = sql_KVRRMSFA_CRead(cv2_lDbIdCd1, " where MSFA_FZA_MA = 6 ", &msfa); rc == RC_OK;
       rc = sql_KVRRMSFA_CRead(cv2_lDbIdCd1, nullptr, &msfa))
    m_sKindName = msfa.MSFA_BENN;
  if (rc != RC_NOROW) (void)sql_KVRRMSFA_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  return rc_NoRowIsOk(rc);
}

RC qef_mig_htut_fza_ma2::Migrate(t_NdKVRRKAKT* tree) {
  RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  std::uint8_t key[kSize];
  std::int32_t i = 0;
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafh) KeyOfTypes(kafh->KAFH_FZA_MA, kafh->KAFH_HST, kafh->KAFH_HT_MA, kafh->KAFH_UT_REF_TX, key);
  if (kafh && Find(key, &i)) {
    const std::uint8_t* e = Element(i);
    const auto newKind = static_cast<std::int8_t>(e[0]), oldKind = static_cast<std::int8_t>(e[7]);
    kafh->KAFH_FZA_MA = newKind;
    kafh->KAFH_HT_MA = Get16(e + 3);
    kafh->KAFH_UT_REF_TX = Get16(e + 5);
    if (newKind == 6 && oldKind == 2)
      if (auto* kaib = qef_MigRow<t_KVRRKAIB>(tree, GZ_KVRRKAIB)) std::strcpy(kaib->KAIB_KZ_WF_INI, "M");
    if (!(oldKind == 6 && newKind == 6 && kafh->KAFH_FZA_MA_2 == 2)) {
      kafh->KAFH_FZA_MA_2 = kafh->KAFH_FZA_MA;
      kafh->KAFH_HT_MA_2 = kafh->KAFH_HT_MA;
    } else if (Get16(e + 10) != Get16(e + 3)) {
      // The second market type of the new main type, from its master row.
      char where[200];
      std::snprintf(where, sizeof where, " where MSHT_FZA_MA = %d and MSHT_HST = %d and MSHT_HT_MA = %d ", newKind,
                    Get16(e + 1), Get16(e + 3));
      std::int32_t ta = -1;
      if ((rc = sql_TaStartLevel(&ta, 1)) != RC_OK) return rc;
      t_KVRRMSHT msht;
      (void)sql_KVRRMSHT_Init(&msht);
      const RC read = sql_KVRRMSHT_CRead(cv2_lDbIdCd1, where, &msht);
      (void)sql_KVRRMSHT_CRead(cv2_lDbIdCd1, nullptr, nullptr);
      (void)sql_TaAbort(ta);
      if (read != RC_OK && read != RC_NOROW) return read;
      if (read == RC_OK && msht.MSHT_FZA_MA_2_ind >= 0 && msht.MSHT_HT_MA_2_ind >= 0) {
        kafh->KAFH_FZA_MA_2 = msht.MSHT_FZA_MA_2;
        kafh->KAFH_HT_MA_2 = msht.MSHT_HT_MA_2;
      }
    }
    std::snprintf(kafh->KAFH_FZA_MA_BEN, sizeof kafh->KAFH_FZA_MA_BEN, "%.30s", m_sKindName.c_str());
    kafh->KAFH_FZA_MA_BEN_ind = 0;
    qef_MigRows<t_KVRRKAHA>(tree, GZ_KVRRKAHA, [&](t_KVRRKAHA& kaha) {
      if (kaha.KAHA_FZA_MA_2_ind >= 0) kaha.KAHA_FZA_MA_2 = kafh->KAFH_FZA_MA_2;
    });
  }
  if (auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
      kave && kave->KAVE_FZA_MA_2_F_ind >= 0 && kave->KAVE_HST_F_ind >= 0 && kave->KAVE_HT_MA_2_F_ind >= 0 &&
      kave->KAVE_UT_REFTX_F_ind >= 0) {
    KeyOfTypes(kave->KAVE_FZA_MA_2_F, kave->KAVE_HST_F, kave->KAVE_HT_MA_2_F, kave->KAVE_UT_REFTX_F, key);
    if (Find(key, &i)) {
      const std::uint8_t* e = Element(i);
      kave->KAVE_FZA_MA_2_F = static_cast<std::int8_t>(e[0]);
      kave->KAVE_HT_MA_2_F = Get16(e + 3);
      kave->KAVE_UT_REFTX_F = Get16(e + 5);
    }
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Market types of 4310 and the renumbered make.

RC qef_mig_P39B_Step1::Migrate(t_NdKVRRKAKT* tree) {
  if (!m_bNameRead) {
    std::int32_t ta = -1;
    RC rc = sql_TaStartLevel(&ta, 1);
    if (rc != RC_OK) return rc;
    t_KVRRHHST hhst;
    (void)sql_KVRRHHST_Init(&hhst);
    rc = sql_KVRRHHST_CRead(cv2_lDbIdCd1, " where HHST_HST = 344 ", &hhst);
    (void)sql_KVRRHHST_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    (void)sql_TaAbort(ta);
    if (rc != RC_OK && rc != RC_NOROW) return rc;
    if (rc == RC_OK) m_sMakeName = hhst.HHST_BENN;
    m_bNameRead = true;
  }
  const RC rc = qef_mig_htut_fza_ma::Migrate(tree);
  if (rc != RC_OK) return rc;
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH); kafh && kafh->KAFH_FZA_MA == 4 && kafh->KAFH_HST == 345) {
    kafh->KAFH_HST = 344;
    std::snprintf(kafh->KAFH_HST_BENN, sizeof kafh->KAFH_HST_BENN, "%.30s", m_sMakeName.c_str());
  }
  if (auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
      kave && kave->KAVE_FZA_MA_2 == 4 && kave->KAVE_HST_F == 345) {
    kave->KAVE_HST_F = 344;
    std::snprintf(kave->KAVE_HST_BENN_F, sizeof kave->KAVE_HST_BENN_F, "%.30s", m_sMakeName.c_str());
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Main and sub types.

qef_mig_htut::qef_mig_htut(std::int16_t step) : qef_mig_base(step, 18) {
  for (const TypeStep& s : kTypeSteps)
    if (s.step == step) {
      m_nYear = s.year;
      m_nMonth = s.month;
    }
}

std::string qef_mig_htut::Clause() const {
  return Formatted(
      "where XSTU_SCHL_ART_A = 'K'  AND XSTU_JAHR_CD = %d AND XSTU_MONAT_CD = %d Order By XSTU_FZA_ALT, "
      "XSTU_HST_ALT, XSTU_HT_ALT, XSTU_UT_ALT",
      m_nYear, m_nMonth);
}

void qef_mig_htut::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  PackTypes(row, row.XSTU_UT_NEU, row.XSTU_UT_ALT, e);
}

int qef_mig_htut::Compare(const std::uint8_t* k, const std::uint8_t* e) const { return CompareOldTypes(k, e); }

RC qef_mig_htut::Migrate(t_NdKVRRKAKT* tree) {
  const RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  std::uint8_t key[18];
  std::int32_t i = 0;
  // Kind and make stay; main and sub type take the new values.
  auto convert = [&](std::int32_t kind, std::int32_t make, std::int16_t* mainType, std::int16_t* subType) {
    KeyOfTypes(kind, make, *mainType, *subType, key);
    if (!Find(key, &i)) return false;
    *mainType = Get16(Element(i) + 3);
    *subType = Get16(Element(i) + 5);
    return true;
  };
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) {
    const std::int16_t oldMain = kafh->KAFH_HT, oldSub = kafh->KAFH_UT;
    const bool found = convert(kafh->KAFH_FZA, kafh->KAFH_HST, &kafh->KAFH_HT, &kafh->KAFH_UT);
    if (kafh->KAFH_HT_LOGIK > 0 && kafh->KAFH_UT_LOGIK > 0) {
      if (found && kafh->KAFH_HT_LOGIK == oldMain && kafh->KAFH_UT_LOGIK == oldSub) {
        kafh->KAFH_HT_LOGIK = kafh->KAFH_HT;
        kafh->KAFH_UT_LOGIK = kafh->KAFH_UT;
      } else {
        (void)convert(kafh->KAFH_FZA, kafh->KAFH_HST, &kafh->KAFH_HT_LOGIK, &kafh->KAFH_UT_LOGIK);
      }
    }
  }
  qef_MigRows<t_KVRRKALI>(tree, GZ_KVRRKALI,
                          [&](t_KVRRKALI& kali) { (void)convert(kali.KALI_FZA, kali.KALI_HST, &kali.KALI_HT, &kali.KALI_UT); });
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Sub-type references.

std::string qef_mig_ms_ht::Clause() const {
  return "where XSTU_SCHL_ART_A = 'M' AND XSTU_JAHR_CD = 2004 AND XSTU_MONAT_CD = 4 Order By XSTU_FZA_ALT, "
         "XSTU_HST_ALT, XSTU_HT_ALT, XSTU_UT_ALT";
}

void qef_mig_ms_ht::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  Put16(e + 3, row.XSTU_HT_ALT);
  Put16(e + 5, row.XSTU_UT_NEU);
  e[7] = static_cast<std::uint8_t>(row.XSTU_FZA_ALT);
  Put16(e + 8, row.XSTU_HST_ALT);
  Put16(e + 10, row.XSTU_HT_ALT);
  Put16(e + 12, row.XSTU_UT_ALT);
}

int qef_mig_ms_ht::Compare(const std::uint8_t* k, const std::uint8_t* e) const { return CompareOldTypes(k, e); }

RC qef_mig_ms_ht::Migrate(t_NdKVRRKAKT* tree) {
  const RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  std::uint8_t key[18];
  std::int32_t i = 0;
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) {
    KeyOfTypes(kafh->KAFH_FZA_MA, kafh->KAFH_HST, kafh->KAFH_HT_MA, kafh->KAFH_UT_REF_TX, key);
    if (Find(key, &i)) kafh->KAFH_UT_REF_TX = Get16(Element(i) + 5);
  }
  if (auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE)) {
    KeyOfTypes(kave->KAVE_FZA_MA_2_F, kave->KAVE_HST_F, kave->KAVE_HT_MA_2_F, kave->KAVE_UT_REFTX_F, key);
    if (Find(key, &i)) kave->KAVE_UT_REFTX_F = Get16(Element(i) + 5);
  }
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Model ranges.

std::string qef_mig_zwitav::Clause() const {
  return " where XSTU_SCHL_ART_A = 'Y'  AND  XSTU_JAHR_CD = 2003 AND XSTU_MONAT_CD = 12  Order By XSTU_FZA_ALT, "
         "XSTU_HST_ALT, XSTU_HT_ALT, XSTU_UT_REF_TXA, XSTU_AV_1, XSTU_SCHL_ART_A desc ";
}

void qef_mig_zwitav::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  e[0] = static_cast<std::uint8_t>(row.XSTU_FZA_ALT);
  Put16(e + 1, row.XSTU_HST_ALT);
  Put16(e + 3, row.XSTU_HT_ALT);
  Put32(e + 5, row.XSTU_AV_1);
  Put32(e + 9, row.XSTU_AV_2);
}

int qef_mig_zwitav::Compare(const std::uint8_t* k, const std::uint8_t* e) const {
  if (int r = qef_MigCmp(static_cast<std::int8_t>(k[0]), static_cast<std::int8_t>(e[0]))) return r;
  if (int r = qef_MigCmp(Get16(k + 1), Get16(e + 1))) return r;
  if (int r = qef_MigCmp(Get16(k + 3), Get16(e + 3))) return r;
  return qef_MigCmp(Get32(k + 5), Get32(e + 5));
}

std::int32_t qef_mig_zwitav::Convert(std::int32_t kind, std::int32_t make, std::int32_t mainType,
                                     std::int32_t code) const {
  std::uint8_t key[15] = {};
  key[0] = static_cast<std::uint8_t>(kind);
  Put16(key + 1, make);
  Put16(key + 3, mainType);
  Put32(key + 5, code);
  std::int32_t i = 0;
  return Find(key, &i) ? Get32(Element(i) + 9) : code;
}

std::string qef_mig_zwit::Clause() const {
  return "where XSTU_SCHL_ART_A = 'X'  Order By XSTU_FZA_ALT, XSTU_HST_ALT, XSTU_HT_ALT, XSTU_SCHL_ART_A desc ";
}

void qef_mig_zwit::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  e[0] = static_cast<std::uint8_t>(row.XSTU_FZA_ALT);
  Put16(e + 1, row.XSTU_HST_ALT);
  Put16(e + 3, row.XSTU_HT_ALT);
}

int qef_mig_zwit::Compare(const std::uint8_t* k, const std::uint8_t* e) const {
  if (int r = qef_MigCmp(static_cast<std::int8_t>(k[0]), static_cast<std::int8_t>(e[0]))) return r;
  if (int r = qef_MigCmp(Get16(k + 1), Get16(e + 1))) return r;
  return qef_MigCmp(Get16(k + 3), Get16(e + 3));
}

RC qef_mig_zwit::Migrate(t_NdKVRRKAKT* tree) {
  RC rc = Load();
  if (rc != RC_OK) return rc;
  if (!m_av) m_av = std::make_unique<qef_mig_zwitav>();
  if ((rc = m_av->Load()) != RC_OK) return rc;
  MarkVersion(tree);
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (!kafh) return RC_OK;
  // The market type, else the second market type, names the model range.
  std::int32_t kind = kafh->KAFH_FZA_MA, make = kafh->KAFH_HST, mainType = kafh->KAFH_HT_MA;
  std::uint8_t key[7] = {};
  std::int32_t i = 0;
  auto search = [&] {
    key[0] = static_cast<std::uint8_t>(kind);
    Put16(key + 1, make);
    Put16(key + 3, mainType);
    return Find(key, &i);
  };
  if (!search()) {
    kind = kafh->KAFH_FZA_MA_2;
    mainType = kafh->KAFH_HT_MA_2;
    if (!search()) return RC_OK;
  }
  char where[200];
  std::snprintf(where, sizeof where,
                "where MSUT_FZA_MA = %i AND MSUT_HST = %i AND MSUT_HT_MA = %i AND MSUT_UT_REF_TX = %i ", kind, make,
                mainType, kafh->KAFH_UT_REF_TX);
  std::int32_t ta = -1;
  if ((rc = sql_TaStartLevel(&ta, 1)) != RC_OK) return rc;
  t_KVRRMSUT msut;
  (void)sql_KVRRMSUT_Init(&msut);
  const RC read = sql_KVRRMSUT_CRead(cv2_lDbIdCd1, where, &msut);
  (void)sql_KVRRMSUT_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (read != RC_OK && read != RC_NOROW) return read;
  if (read == RC_OK) {
    kafh->KAFH_FZA = msut.MSUT_FZA;
    kafh->KAFH_HT = msut.MSUT_HT;
    kafh->KAFH_UT = msut.MSUT_UT;
    kafh->KAFH_HT_LOGIK = msut.MSUT_HT_LOGIK;
    kafh->KAFH_UT_LOGIK = msut.MSUT_UT_LOGIK;
  }
  kafh->KAFH_AV_SOMO = m_av->Convert(kind, make, mainType, kafh->KAFH_AV_SOMO);
  kafh->KAFH_AV_MOTOR = m_av->Convert(kind, make, mainType, kafh->KAFH_AV_MOTOR);
  qef_MigRows<t_KVRRKAAV>(tree, GZ_KVRRKAAV, [&](t_KVRRKAAV& r) { r.KAAV_AV = m_av->Convert(kind, make, mainType, r.KAAV_AV); });
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Tyre codes.

std::string qef_mig_reif::Clause() const {
  return " where  XSTU_FZA_ALT = 0 AND XSTU_HST_ALT = 0 AND XSTU_HT_ALT = 0 AND  XSTU_UT_ALT = 0 AND "
         "XSTU_SCHL_ART_A = 'R'  AND XSTU_JAHR_CD = 2003 AND XSTU_MONAT_CD = 3 Order By XSTU_AV_1";
}

void qef_mig_reif::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  Put32(e, row.XSTU_AV_1);
  Put32(e + 4, row.XSTU_AV_2);
}

int qef_mig_reif::Compare(const std::uint8_t* k, const std::uint8_t* e) const { return qef_MigCmp(Get32(k), Get32(e)); }

RC qef_mig_reif::Migrate(t_NdKVRRKAKT* tree) {
  const RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  qef_MigRows<t_KVRRKARE>(tree, GZ_KVRRKARE, [&](t_KVRRKARE& kare) {
    if (std::strcmp(kare.KARE_KZ_REI_M, "M") == 0) return;
    std::uint8_t key[8] = {};
    Put32(key, kare.KARE_MREI_LNR);
    std::int32_t i = 0;
    if (Find(key, &i)) kare.KARE_MREI_LNR = Get32(Element(i) + 4);
  });
  return RC_OK;
}

// ---------------------------------------------------------------------------
// Equipment codes.

std::string qef_mig_av::Clause() const {
  return "where XSTU_UT_ALT = 0 AND XSTU_UT_REF_TXA = 0  AND XSTU_SCHL_ART_A = 'A'  Order By XSTU_FZA_ALT, "
         "XSTU_HST_ALT, XSTU_HT_ALT, XSTU_SCHL_ART_A desc , XSTU_AV_1";
}

void qef_mig_av::StoreRow(const t_KVRRXSTU& row, std::uint8_t* e) const {
  e[0] = static_cast<std::uint8_t>(row.XSTU_FZA_ALT);
  Put16(e + 1, row.XSTU_HST_ALT);
  Put16(e + 3, row.XSTU_HT_ALT);
  Put32(e + 5, row.XSTU_AV_1);
  Put32(e + 9, row.XSTU_AV_2);
}

int qef_mig_av::Compare(const std::uint8_t* k, const std::uint8_t* e) const {
  if (int r = qef_MigCmp(static_cast<std::int8_t>(k[0]), static_cast<std::int8_t>(e[0]))) return r;
  if (int r = qef_MigCmp(Get16(k + 1), Get16(e + 1))) return r;
  if (int r = qef_MigCmp(Get16(k + 3), Get16(e + 3))) return r;
  return qef_MigCmp(Get32(k + 5), Get32(e + 5));
}

std::int32_t qef_mig_av::Convert(std::int32_t kind, std::int32_t make, std::int32_t mainType,
                                 std::int32_t code) const {
  std::uint8_t key[13] = {};
  key[0] = static_cast<std::uint8_t>(kind);
  Put16(key + 1, make);
  Put16(key + 3, mainType);
  Put32(key + 5, code);
  std::int32_t i = 0;
  bool found = Find(key, &i);
  if (!found) {
    Put16(key + 3, 0);
    found = Find(key, &i);
  }
  const std::int32_t fresh = found ? Get32(Element(i) + 9) : 0;
  return fresh > 0 ? fresh : code;
}

RC qef_mig_av::Migrate(t_NdKVRRKAKT* tree) {
  const RC rc = Load();
  if (rc != RC_OK) return rc;
  MarkVersion(tree);
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (!kafh) return RC_OK;
  const std::int32_t kind = kafh->KAFH_FZA, make = kafh->KAFH_HST;
  const std::int32_t mainType = kafh->KAFH_HT_LOGIK != 0 ? kafh->KAFH_HT_LOGIK : kafh->KAFH_HT;
  std::vector<std::int32_t> seen;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAV]; n;) {
    auto* kaav = static_cast<t_KVRRKAAV*>(n->pData);
    if (kaav && kaav->KAAV_AV > 0) kaav->KAAV_AV = Convert(kind, make, mainType, kaav->KAAV_AV);
    if (kaav && kaav->KAAV_AV != 0) {
      if (std::find(seen.begin(), seen.end(), kaav->KAAV_AV) != seen.end()) {
        // The row that follows takes the walk on.
        (void)gz_DelNode(&tree->pHeads[GZ_KVRRKAAV], &n);
        continue;
      }
      seen.push_back(kaav->KAAV_AV);
    }
    n = n->pNext;
  }
  if (kafh->KAFH_AV_MOTOR > 0) kafh->KAFH_AV_MOTOR = Convert(kind, make, mainType, kafh->KAFH_AV_MOTOR);
  if (kafh->KAFH_AV_SOMO > 0) kafh->KAFH_AV_SOMO = Convert(kind, make, mainType, kafh->KAFH_AV_SOMO);
  return RC_OK;
}
