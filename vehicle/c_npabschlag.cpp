#include "vehicle/c_npabschlag.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/sb_tb.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrmdub.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_va32activator.h"

namespace {

constexpr char kDigits36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}
t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

double HalfUp(double value, double scale) { return std::floor(value * scale + 0.5) / scale; }

}  // namespace

String kxg_MarktlageText(double percent) {
  const long tenths = static_cast<long>(std::floor(percent * 10 + 0.5));
  if (tenths >= -99 && tenths <= 999) return String(std::to_string(tenths));
  // -10.0 to -99.9: "-", a letter and a base-36 digit for tenths 100 to 999.
  const long n = std::min(-tenths, 999L) - 100;
  std::string text = "-";
  text += static_cast<char>('A' + n / 36);
  text += kDigits36[n % 36];
  return String(text);
}

double kxg_MarktlageValue(const char* text) {
  if (text[0] == '-' && std::isupper(static_cast<unsigned char>(text[1])) != 0 && text[2] != '\0') {
    const char* digit = std::strchr(kDigits36, text[2]);
    if (digit == nullptr) return 0;
    return -((text[1] - 'A') * 36 + (digit - kDigits36) + 100) * 0.1;
  }
  return std::strtol(text, nullptr, 10) * 0.1;
}

void c_NPAbschlag::SetRabattFromBJ(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr || row == nullptr) return;
  kafz->KAFZ_RABATT_NP = row->MDUB_RABATT_NP;
  kafz->KAFZ_RABATT_NP_ind = 0;
}

void c_NPAbschlag::SetRabSoFromBJ(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr || row == nullptr) return;
  kafz->KAFZ_RAB_SO_NP = row->MDUB_RAB_SO_NP;
  kafz->KAFZ_RAB_SO_NP_ind = 0;
}

void c_NPAbschlag::SetVerlustFromBJ(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr || row == nullptr) return;
  kafz->KAFZ_VERLUST_NP = row->MDUB_VERLUST_NP;
  kafz->KAFZ_VERLUST_NP_ind = 0;
}

void c_NPAbschlag::SetEzVerlustFromBJ(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr || row == nullptr) return;
  kafz->KAFZ_EZ_VERL_NP = row->MDUB_EZ_VERL_NP;
  kafz->KAFZ_EZ_VERL_NP_ind = 0;
}

void c_NPAbschlag::SetMarktlageFromBJ(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr || row == nullptr) return;
  const String text = kxg_MarktlageText(row->MDUB_MARKTLAGE);
  std::memset(kafz->KAFZ_KF_KUERZEL, 0, sizeof kafz->KAFZ_KF_KUERZEL);
  text.Std().copy(kafz->KAFZ_KF_KUERZEL, sizeof kafz->KAFZ_KF_KUERZEL - 1);
  kafz->KAFZ_KF_KUERZEL_ind = 0;
}

double c_NPAbschlag::GetRabatt() const {
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  return kafz != nullptr && kafz->KAFZ_RABATT_NP_ind != -1 ? kafz->KAFZ_RABATT_NP : 0;
}

double c_NPAbschlag::GetVerlust() const {
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  return kafz != nullptr && kafz->KAFZ_VERLUST_NP_ind != -1 ? kafz->KAFZ_VERLUST_NP : 0;
}

double c_NPAbschlag::GetEzVerlust() const {
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  return kafz != nullptr && kafz->KAFZ_EZ_VERL_NP_ind != -1 ? kafz->KAFZ_EZ_VERL_NP : 0;
}

double c_NPAbschlag::GetMarktlage() const {
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  return kafz != nullptr && kafz->KAFZ_KF_KUERZEL_ind != -1 ? kxg_MarktlageValue(kafz->KAFZ_KF_KUERZEL) : 0;
}

RC c_NPAbschlag::GetKmAbschlag(double* percent) const {
  *percent = 0;
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return RC_OK;
  std::int32_t largest = 0;
  RC rc = az_CallKmKorr(m_pTree, kafh->KAFH_KM_GESCH, percent, &largest);
  if (rc == RC_OK && *percent < 0 && kafh->KAFH_KM_GESCH > 0) rc = az_CallKmKorr(m_pTree, largest, percent, &largest);
  return rc;
}

double c_NPAbschlag::GetAlterAbschlag() const {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr || kafh->KAFH_ERSTZUL_ind == -1) return 0;
  const int year = sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY);
  const int month = sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_MO);
  const int months = (cv2_CdRelease.nJahrCd * 12 + cv2_CdRelease.nMonatCd) - (year * 12 + month);
  const int years = cv2_CdRelease.nJahrCd - year;
  return (months + 3 * years) * GetVerlust();
}

RC c_NPAbschlag::ComputeNpAbschlag(double* total) const {
  *total = 0;
  double km = 0;
  RC rc = GetKmAbschlag(&km);
  if (rc != RC_OK) return rc;
  const double p = GetRabatt();
  const double b = km + GetEzVerlust() + GetAlterAbschlag() + GetMarktlage();
  double value = HalfUp(p + b - p * b * 0.01, 10);
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh != nullptr && kxg_VA32Activator().IsActive()) {
    double factor = 1;
    std::int16_t ruleCase = 0;
    rc = az_CallNpKmFaktor(kafh->KAFH_KM_GESCH, &factor, &ruleCase);
    if (rc != RC_OK) return rc;
    if (ruleCase != 1 && ruleCase != 9 && ruleCase != 11) value = 100 - (100 - value) * factor;
  }
  *total = value;
  return RC_OK;
}

RC c_NPAbschlag::StoreNpAbschlag() {
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr) return RC_OK;
  double total = 0;
  const RC rc = ComputeNpAbschlag(&total);
  if (rc != RC_OK) return rc;
  if (total > 99.85) total = 99.9;
  if (total < 0.05) total = 0;
  kafz->KAFZ_NP_AB_D = total;
  return RC_OK;
}
