#include "valuation/c_calcprov.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrkfvp.h"
#include "valuation/c_calcwbf.h"
#include "vehicle/c_netpricerule.h"

namespace {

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

double Nullable(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

}  // namespace

char c_CalcProv::cGetFzgArt(const char* az) {
  t_KVRRKAFH row;
  (void)sql_KVRRKAFH_Init(&row);
  std::snprintf(row.KAFH_AZ, sizeof row.KAFH_AZ, "%s", az ? az : "");
  const RC rc = InTransaction(cv2_lDbIdDisk, [&] { return sql_KVRRKAFH_Read(cv2_lDbIdDisk, &row); });
  const char art = rc == RC_OK ? static_cast<char>(row.KAFH_FZA_MA_2) : 0;
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "cFzgArt = %d", art);
  return art;
}

bool c_CalcProv::bGetKfvpViaVerkArtKlasse(std::int16_t verk, char art, char klasse, t_KVRRKFVP* rule) {
  (void)sql_KVRRKFVP_Init(rule);
  rule->KFVP_VERK = verk;
  rule->KFVP_FZA_MA = static_cast<std::int8_t>(art);
  rule->KFVP_LNR_FKL = static_cast<std::int8_t>(klasse);
  return InTransaction(cv2_lDbIdDisk, [&] { return sql_KVRRKFVP_Read(cv2_lDbIdDisk, rule); }) == RC_OK;
}

char GetFahrzeugklasse(c_kxgKVRRKFFZ_List& classes, double price, char art) {
  const char* tokl = art == 6 ? "a" : " ";
  char klasse = 0;
  t_KVRRKFFZ row;
  for (bool first = true; classes.FindByKindAndText(nullptr, static_cast<std::int8_t>(art), tokl, &row, first);
       first = false)
    if (row.KFFZ_UNT_LIMIT <= price && price <= row.KFFZ_OBE_LIMIT) klasse = static_cast<char>(row.KFFZ_LNR_FKL);
  return klasse;
}

bool GetKfvp(c_kxgKVRRKFFZ_List& classes, const char* az, double price, std::int16_t verk, t_KVRRKFVP* rule) {
  const char k = c_CalcProv::cGetFzgArt(az);
  const char c = GetFahrzeugklasse(classes, price, k);
  bool found = c_CalcProv::bGetKfvpViaVerkArtKlasse(verk, k, c, rule);
  if (!found && verk != 0 && k != 0) found = c_CalcProv::bGetKfvpViaVerkArtKlasse(verk, k, 0, rule);
  if (!found && verk != 0) found = c_CalcProv::bGetKfvpViaVerkArtKlasse(verk, 0, 0, rule);
  if (!found) found = c_CalcProv::bGetKfvpViaVerkArtKlasse(0, 0, 0, rule);
  if (!found) (void)sql_KVRRKFVP_Init(rule);
  return found;
}

void ErmittleProvisionsBasen(t_NdKVRRKAKT* tree, t_ProvisionsBasen* basen) {
  *basen = t_ProvisionsBasen();
  const t_KVRRKAVE* kave = tree ? gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]) : nullptr;
  const t_KVRRKAFZ* kafz = tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  if (!kave || !kafz) return;
  const double ek = Nullable(kave->KAVE_EK, kave->KAVE_EK_ind);
  const double vk = Nullable(kave->KAVE_VK, kave->KAVE_VK_ind);
  const double ew = Nullable(kafz->KAFZ_EWE_END_LB, kafz->KAFZ_EWE_END_LB_ind);
  const double i = kafz->KAFZ_INS_WE_I;
  const c_CalcWbf calc(tree);
  const double k1 = calc.SummeFaktoren(1, 1, vk, 0, 0);
  const double kw = calc.SummeFaktoren(1, 0, vk, c_CalcWbf::ErmittleIstStandtage(tree), 0);
  basen->vk = vk;
  basen->b1 = vk - ek - k1 - i;
  basen->b2 = vk - ew - k1 - i;
  basen->b3 = vk - ek - k1 - i - kw;
  if (c_NetPriceRule(tree)) {
    const double p = kafz->KAFZ_MWST_SATZ;
    basen->vk = kafz->KAFZ_KZ_STEU[0] != 'D' ? Kxg_MinusProzent(basen->vk, p)
                                              : vk - Kxg_EnthaltenerProzentanteil(vk - ek, p);
    basen->b1 = Kxg_MinusProzent(basen->b1, p);
    basen->b2 = Kxg_MinusProzent(basen->b2, p);
    basen->b3 = Kxg_MinusProzent(basen->b3, p);
  }
}

double ProzentVon(double a, double p, bool notBelowZero) {
  const double v = a * p / 100;
  return notBelowZero && v < 0 ? 0 : v;
}

double ProzentAnteil(double whole, double part) { return std::fabs(whole) < 0.000001 ? 0 : part * 100 / whole; }

double BerechneProvision(const t_ProvisionsBasen& basen, const t_KVRRKFVP& rule, t_KVRRKAVP* row) {
  const std::int8_t flags[4] = {rule.KFVP_KZ_VK_PR, rule.KFVP_KZ_B1_PR, rule.KFVP_KZ_B2_PR, rule.KFVP_KZ_B3_PR};
  const double bases[4] = {basen.vk, basen.b1, basen.b2, basen.b3};
  const double pcts[4] = {rule.KFVP_PROV_VK_PR, rule.KFVP_PROV_B1_PR, rule.KFVP_PROV_B2_PR, rule.KFVP_PROV_B3_PR};
  double b[4] = {}, amount[4] = {};
  bool used[4] = {};
  double total = 0;
  for (int i = 0; i < 4; ++i) {
    if (flags[i] != 1) continue;
    used[i] = true;
    b[i] = bases[i] > 0 ? bases[i] : 0;
    amount[i] = ProzentVon(b[i], pcts[i], true);
    total += amount[i];
  }
  double base = rule.KFVP_MI_PROV;
  double pct = 100;
  if (rule.KFVP_KZ_MI_PROV == 1) {
    const int which = rule.KFVP_KZ_MI_PR_A;
    base = which >= 0 && which <= 3 ? bases[which] : 0;
    pct = rule.KFVP_MI_PROV_PR;
  }
  const double m = ProzentVon(base, pct, true);
  if (row) {
    // The record is packed: its doubles are written by name, never through a pointer.
    if (used[0]) { row->KAVP_PROV_VK_BA = b[0]; row->KAVP_PROV_VK_PR = pcts[0]; row->KAVP_PROV_VK = amount[0]; }
    if (used[1]) { row->KAVP_PROV_B1_BA = b[1]; row->KAVP_PROV_B1_PR = pcts[1]; row->KAVP_PROV_B1 = amount[1]; }
    if (used[2]) { row->KAVP_PROV_B2_BA = b[2]; row->KAVP_PROV_B2_PR = pcts[2]; row->KAVP_PROV_B2 = amount[2]; }
    if (used[3]) { row->KAVP_PROV_B3_BA = b[3]; row->KAVP_PROV_B3_PR = pcts[3]; row->KAVP_PROV_B3 = amount[3]; }
    row->KAVP_MI_PROV_BA = base;
    row->KAVP_MI_PROV_PR = pct;
    row->KAVP_MI_PROV = m;
  }
  return m > total ? m : total;
}

double BetragKAVP(const t_KVRRKAVP& row) {
  const double sum = row.KAVP_PROV_VK + row.KAVP_PROV_B1 + row.KAVP_PROV_B2 + row.KAVP_PROV_B3 + row.KAVP_PROV_Z1 +
                     row.KAVP_PROV_Z2 + row.KAVP_PROV_Z3;
  return row.KAVP_MI_PROV > sum ? row.KAVP_MI_PROV : sum;
}

double SummeKAVP(const t_NdKVRRKAKT* tree) {
  double sum = 0;
  for (const t_NdKVRRTab* node = tree ? tree->pHeads[GZ_KVRRKAVP] : nullptr; node; node = node->pNext)
    if (node->pData) sum += BetragKAVP(*static_cast<const t_KVRRKAVP*>(node->pData));
  return sum;
}
