#include "valuation/c_calcwbf.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrkfwf.h"
#include "tables/kvrrmbmh.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmxbi.h"
#include "tables/kvrrmxsz.h"

namespace {

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

// One read in a transaction of level 1 on a connection, aborted afterwards.
template <typename Read>
RC InTransaction(std::int32_t db, Read read) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = read();
  (void)sql_TaAbort(ta);
  return rc;
}

std::string Text(const char* field) {
  std::string s(field);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

double Nullable(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

// Days since 1970 of a DATETIME, or of today for NULL.
std::int64_t Tag(const t_DateTime& dt, std::int16_t ind) {
  using namespace std::chrono;
  if (ind == -1) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return sys_days{year{t.tm_year + 1900} / (t.tm_mon + 1) / t.tm_mday}.time_since_epoch().count();
  }
  const year_month_day ymd{year{sqlt_DtGet(dt, DT_YY)}, month{static_cast<unsigned>(sqlt_DtGet(dt, DT_MO))},
                           day{static_cast<unsigned>(sqlt_DtGet(dt, DT_DD))}};
  return ymd.ok() ? sys_days{ymd}.time_since_epoch().count() : 0;
}

}  // namespace

void kxg_SetCalcEkVk(const t_NdKVRRKAKT* tree, double* ek, double* vk) {
  *ek = *vk = 0;
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  if (!kaib || !kafz) return;
  const int status = kaib->KAIB_STATUS_KX;
  const double ewe = Nullable(kafz->KAFZ_EWE_END_LB, kafz->KAFZ_EWE_END_LB_ind);
  const double vwe = Nullable(kafz->KAFZ_VWE_END_LB, kafz->KAFZ_VWE_END_LB_ind);
  const double kaveEk = kave ? Nullable(kave->KAVE_EK, kave->KAVE_EK_ind) : 0;
  const double kaveVk = kave ? Nullable(kave->KAVE_VK, kave->KAVE_VK_ind) : 0;
  switch (status) {
    case 1: case 4: *ek = ewe; *vk = vwe; break;
    case 2: *ek = kaveEk; *vk = vwe; break;
    case 3: *ek = kaveEk; *vk = kaveVk; break;
    default: return;
  }
  if (status != 3 && kaib->KAIB_KZ_INST_HS[0] == 'J') {
    *vk -= kafz->KAFZ_PR_INS_WE * kafz->KAFZ_INS_WE_S / 100;
    if (*vk < 0) *vk = 0;
  }
}

c_CalcWbf::c_CalcWbf(t_NdKVRRKAKT* tree) : tree_(tree) {
  LadeListen();
  kxg_SetCalcEkVk(tree_, &dEk_, &dVk_);
  (void)ErmittleSollstandtage(dVk_);
}

void c_CalcWbf::LadeListen() {
  (void)InTransaction(cv2_lDbIdCd1, [&] {
    t_KVRRMXBI row;
    (void)sql_KVRRMXBI_Init(&row);
    RC rc = sql_KVRRMXBI_CRead(cv2_lDbIdCd1, "order by MXBI_DAUER", &row);
    for (; rc == RC_OK; rc = sql_KVRRMXBI_CRead(cv2_lDbIdCd1, nullptr, &row))
      intervalle_.emplace_back(row.MXBI_LNR_INTERV, row.MXBI_DAUER);
    (void)sql_KVRRMXBI_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc;
  });
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree_, GZ_KVRRKAFH);
  const std::string where = " where MXSZ_FZA_MA=" + std::to_string(kafh ? kafh->KAFH_FZA_MA_2 : 0);
  (void)InTransaction(cv2_lDbIdCd1, [&] {
    t_KVRRMXSZ row;
    (void)sql_KVRRMXSZ_Init(&row);
    RC rc = sql_KVRRMXSZ_CRead(cv2_lDbIdCd1, where.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRMXSZ_CRead(cv2_lDbIdCd1, nullptr, &row))
      standzeiten_.emplace_back(row.MXSZ_STZ[0], row.MXSZ_STANDTAGE);
    (void)sql_KVRRMXSZ_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc;
  });
}

void c_CalcWbf::SetzeListen(std::vector<std::pair<int, int>> intervalle,
                            std::vector<std::pair<char, int>> standzeiten) {
  intervalle_ = std::move(intervalle);
  standzeiten_ = std::move(standzeiten);
}

double c_CalcWbf::WertFaktor(const t_KVRRKAWF& row, double price, int days) const {
  double f = 1;
  for (const auto& [number, months] : intervalle_) {
    if (number != row.KAWF_LNR_INTERV) continue;
    if (months != 0) f = days / (months * 30.0);
    break;
  }
  if (row.KAWF_KZ_FKT_BER == 1) return f * Nullable(row.KAWF_WERT_FIX, row.KAWF_WERT_FIX_ind);
  double value = f * (price / 100 * Nullable(row.KAWF_WERT_PR, row.KAWF_WERT_PR_ind));
  if (row.KAWF_WERT_PR_MI_ind != -1 && row.KAWF_WERT_PR_MI > value) value = row.KAWF_WERT_PR_MI;
  if (row.KAWF_WERT_PR_MA_ind != -1 && row.KAWF_WERT_PR_MA < value) value = row.KAWF_WERT_PR_MA;
  return value;
}

double c_CalcWbf::SummeFaktoren(int group, int kind, double price, int days, int costKind) const {
  double sum = 0;
  for (const t_NdKVRRTab* node = tree_ ? tree_->pHeads[GZ_KVRRKAWF] : nullptr; node; node = node->pNext) {
    const auto* row = static_cast<const t_KVRRKAWF*>(node->pData);
    if (!row || row->KAWF_KZ_FKT_ART != kind || row->KAWF_KZ_FKT_GRP != group) continue;
    if (costKind != 99 && row->KAWF_KZ_KOSTEN != costKind) continue;
    sum += WertFaktor(*row, price, days);
  }
  return sum;
}

char c_CalcWbf::ErmittleFahrzeugklasse(int kind, const std::string& tokl, double price, std::int16_t* days) {
  const std::string where =
      "WHERE KFFZ_FZA_MA=" + std::to_string(kind) + " AND KFFZ_TOKL=" + sql_Quote(tokl.empty() ? " " : tokl);
  char klasse = 0;
  (void)InTransaction(cv2_lDbIdDisk, [&] {
    t_KVRRKFFZ row;
    (void)sql_KVRRKFFZ_Init(&row);
    RC rc = sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, where.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      if (row.KFFZ_UNT_LIMIT <= price && price <= row.KFFZ_OBE_LIMIT) {
        klasse = static_cast<char>(row.KFFZ_LNR_FKL);
        if (row.KFFZ_STANDTAGE_ind != -1 && price > 0) *days = row.KFFZ_STANDTAGE;
      }
    }
    (void)sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc;
  });
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "cFahrzeugklasse = %d", klasse);
  return klasse;
}

std::int16_t c_CalcWbf::ErmittleSollstandtage(double price) {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree_, GZ_KVRRKAFH);
  if (!kafz || !kafh) return nSollstandtage_ = 0;
  if (kafz->KAFZ_TAGE_FKL_ind == -1) {
    std::int16_t t = -1;
    if (price > 0) {
      (void)ErmittleFahrzeugklasse(kafh->KAFH_FZA_MA_2, Text(kafh->KAFH_TOKL), price, &t);
      kafz->KAFZ_TAGE_FKL_ind = 0;
    }
    kafz->KAFZ_TAGE_FKL = t;
  }
  if (kafz->KAFZ_TAGE_KVR_ind == -1) {
    kafz->KAFZ_TAGE_KVR = ErmittleKVRSollstandtage();
    kafz->KAFZ_TAGE_KVR_ind = 0;
  }
  if (kafz->KAFZ_TAGE_FKL >= 0 && kafz->KAFZ_TAGE_FKL_ind != -1) nSollstandtage_ = kafz->KAFZ_TAGE_FKL;
  else if (kafz->KAFZ_TAGE_KVR_ind != -1) nSollstandtage_ = kafz->KAFZ_TAGE_KVR;
  else nSollstandtage_ = 0;
  return nSollstandtage_;
}

std::int16_t c_CalcWbf::ErmittleKVRSollstandtage() {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree_, GZ_KVRRKAFH);
  if (!kafz || !kafh) return 0;
  if (kafz->KAFZ_STZ_ind == -1) {
    t_KVRRMDUB dub;
    (void)sql_KVRRMDUB_Init(&dub);
    dub.MDUB_FZA_MA = kafh->KAFH_FZA_MA;
    dub.MDUB_HST = kafh->KAFH_HST;
    dub.MDUB_HT_MA = kafh->KAFH_HT_MA;
    dub.MDUB_UT_REF_TX = kafh->KAFH_UT_REF_TX;
    dub.MDUB_BJ = kafh->KAFH_BJ_BENU;
    const RC rc = InTransaction(cv2_lDbIdCd1, [&] { return sql_KVRRMDUB_Read(cv2_lDbIdCd1, &dub); });
    kafz->KAFZ_STZ[0] = rc == RC_OK && dub.MDUB_STZ_ind != -1 ? dub.MDUB_STZ[0] : 'D';
    kafz->KAFZ_STZ[1] = '\0';
    kafz->KAFZ_STZ_ind = 0;
  }
  std::int16_t days = 0;
  for (const auto& [klasse, tage] : standzeiten_)
    if (klasse == kafz->KAFZ_STZ[0]) {
      days = static_cast<std::int16_t>(tage);
      break;
    }
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "nTempSollstandtage = %d", days);
  return days;
}

std::int16_t c_CalcWbf::ErmittleIstStandtage(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  if (!kaib || !kave || (kaib->KAIB_STATUS_KX != 2 && kaib->KAIB_STATUS_KX != 3)) return 0;
  const std::int64_t start = Tag(kave->KAVE_DATUM_HER, kave->KAVE_DATUM_HER_ind);
  const std::int64_t end = Tag(kave->KAVE_DATUM_VK, kaib->KAIB_STATUS_KX == 3 ? kave->KAVE_DATUM_VK_ind : -1);
  if (end <= start) return 0;
  return static_cast<std::int16_t>(std::min<std::int64_t>(end - start, 32767));
}

std::int16_t c_CalcWbf::GetSollstandtageBewertung() const {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  return kafz && std::toupper(static_cast<unsigned char>(kafz->KAFZ_KZ_TA_BE_M[0])) == 'M' ? kafz->KAFZ_TAGE_BEW
                                                                                          : nSollstandtage_;
}

std::int16_t c_CalcWbf::GetSollstandtageVerkauf() const {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  return kafz && std::toupper(static_cast<unsigned char>(kafz->KAFZ_KZ_TA_VE_M[0])) == 'M' ? kafz->KAFZ_TAGE_VER
                                                                                          : nSollstandtage_;
}

std::int16_t c_CalcWbf::ErmittleTageBisKeinErtrag() const {
  if (GetSollstandtageVerkauf() == 0) return -9999;
  double e = dVk_ - dEk_ - SummeFaktoren(1, 1, dVk_, 0, 99) + SummeFaktoren(1, 1, dVk_, 0, 1);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree_, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  if (kaib && kafz && kaib->KAIB_KZ_INST_HS[0] != 'J' && (kaib->KAIB_STATUS_KX == 2 || kaib->KAIB_STATUS_KX == 3))
    e -= kafz->KAFZ_INS_WE_I * kafz->KAFZ_PR_INS_WE / 100;
  if (e < 0) return 0;
  // Bisection over 0..9999 days: at most 14 steps.
  int lo = 0, hi = 9999, mid = 0;
  while (lo != hi) {
    mid = (lo + hi) / 2;
    const double w = SummeFaktoren(1, 0, dVk_, mid, 99) - SummeFaktoren(1, 0, dVk_, mid, 1);
    if (e > w) {
      if (lo == mid) return static_cast<std::int16_t>(mid + 1);
      lo = mid;
    } else {
      if (hi == mid) break;
      hi = mid;
    }
  }
  return static_cast<std::int16_t>(mid);
}

RC c_CalcWbf::kxg_GetMaxHandelsspanne(double price, double* maximum, bool neu) {
  *maximum = 0;
  RC rc = RC_OK;
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree_, GZ_KVRRKAFH);
  const t_KVRRKAKT* kakt = tree_ ? tree_->pData : nullptr;
  if (!kafz || !kafh) return RC_FAIL;
  if (neu || kafz->KAFZ_HS_PR_MA_ind == -1) {
    t_KVRRMBMH row;
    (void)sql_KVRRMBMH_Init(&row);
    row.MBMH_FZA_MA = kafh->KAFH_FZA_MA_2;
    row.MBMH_STZ[0] = kafz->KAFZ_STZ[0];
    row.MBMH_TOKL[0] = kafh->KAFH_TOKL[0];
    rc = InTransaction(cv2_lDbIdCd1, [&] { return sql_KVRRMBMH_Read(cv2_lDbIdCd1, &row); });
    if (rc == RC_OK) {
      *maximum = price * row.MBMH_HS_PR_MA / 100;
      kafz->KAFZ_HS_PR_MA = row.MBMH_HS_PR_MA;
      kafz->KAFZ_HS_PR_MA_ind = 0;
    } else if (kakt && kakt->KAKT_ERF[0] == 'm') {
      *maximum = price;
      kafz->KAFZ_HS_PR_MA = 100;
      kafz->KAFZ_HS_PR_MA_ind = 0;
      rc = RC_OK;
    }
  } else {
    *maximum = price * kafz->KAFZ_HS_PR_MA / 100;
  }
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "nRC = %d", rc);
  return rc;
}

bool c_CalcWbf::BerechneHandelsspanne(double price, double* out, bool cap, double base) {
  *out = base + SummeFaktoren(0, 1, price - base, 0, 99) +
         SummeFaktoren(0, 0, price - base, GetSollstandtageBewertung(), 99);
  if (!cap || kxg_FreieFaktorenInAz()) return false;
  double maximum = 0;
  if (kxg_GetMaxHandelsspanne(price, &maximum) == RC_OK && *out - base > maximum) {
    *out = base + maximum;
    return true;
  }
  return false;
}

bool c_CalcWbf::GetHandelsspanne(double price, double* out, bool cap, double base) {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  if (kafz && kafz->KAFZ_HS_BERECH_ind != -1 && kafz->KAFZ_HS_ind != -1 && kafz->KAFZ_KZ_HS_M[0] == 'M') {
    *out = kafz->KAFZ_HS;
    return kafz->KAFZ_HS_BERECH > kafz->KAFZ_HS;
  }
  return BerechneHandelsspanne(price, out, cap, base);
}

bool c_CalcWbf::kxg_FreieFaktorenInAz() {
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree_, GZ_KVRRKAFH);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  if (!kafh || !kafz) return false;
  const std::string tokl = Text(kafh->KAFH_TOKL).empty() ? " " : Text(kafh->KAFH_TOKL);
  std::int16_t unused = 0;
  const int c = ErmittleFahrzeugklasse(kafh->KAFH_FZA_MA, tokl,
                                       Nullable(kafz->KAFZ_VWE_END_LB, kafz->KAFZ_VWE_END_LB_ind), &unused);
  const std::string k = std::to_string(kafh->KAFH_FZA_MA_2);
  auto part = [&](const std::string& t, int klasse) {
    return "(KFWF_FZA_MA = " + k + " and KFWF_TOKL = " + sql_Quote(t) + " and KFWF_LNR_FKL = " +
           std::to_string(klasse) + ")";
  };
  std::string where = " where (" + part(tokl, c);
  if (c != 0) where += " or " + part(tokl, 0);
  if (tokl != " ") where += " or " + part(" ", 0);
  where += ")";
  bool found = false;
  (void)InTransaction(cv2_lDbIdDisk, [&] {
    t_KVRRKFWF row;
    (void)sql_KVRRKFWF_Init(&row);
    RC rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, where.c_str(), &row);
    for (; rc == RC_OK && !found; rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const std::string name = Text(row.KFWF_BENN);
      for (const t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKAWF]; node && !found; node = node->pNext) {
        const auto* kawf = static_cast<const t_KVRRKAWF*>(node->pData);
        found = kawf && Text(kawf->KAWF_BENN) == name;
      }
    }
    (void)sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc;
  });
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "bManuell = %d", found ? 1 : 0);
  return found;
}
