#include "valuation/kx_zuk02.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"

namespace {

t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) { return tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr; }
t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) { return tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr; }
t_KVRRKAIB* Kaib(const t_NdKVRRKAKT* tree) { return tree ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr; }

// A DATETIME column as a packed date; 0 for NULL.
std::int32_t Datum(const t_DateTime& dt, std::int16_t indicator) {
  if (indicator == -1) return 0;
  return sqlt_DtGet(dt, DT_YY) * 10000 + sqlt_DtGet(dt, DT_MO) * 100 + sqlt_DtGet(dt, DT_DD);
}

std::int32_t Heute() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

std::int32_t Jahr(std::int32_t date) { return date / 10000; }
std::int32_t Monat(std::int32_t date) { return date / 100 % 100; }
std::int32_t MonatsZahl(std::int32_t date) { return Jahr(date) * 12 + Monat(date); }

double Runde(double amount) { return Kxg_RundeBetragAktWaehrung(amount, 1); }

void SetFlag(char (&column)[2], char letter) {
  column[0] = letter;
  column[1] = '\0';
}

}  // namespace

c_KXZUK02::c_KXZUK02(t_NdKVRRKAKT* tree) : tree_(tree), reader_(tree) { Kx_Start(); }

c_KXZUK02::c_KXZUK02(t_NdKVRRKAKT* tree, c_KXZUK03 reader) : tree_(tree), reader_(std::move(reader)) { Kx_Start(); }

void c_KXZUK02::Kx_Start() {
  Kx_InitBaseFields();
  if (Jahr(stichtag_) == 0) {
    stichtag_ = letzteBewertung_;
    Kx_SetDefaults();
  }
  Kx_BerechneMonate();
  Kx_BerechneKm();
  Kx_BerechneBetraege();
}

void c_KXZUK02::Kx_InitBaseFields() {
  const t_KVRRKAFZ* kafz = Kafz(tree_);
  const t_KVRRKAFH* kafh = Kafh(tree_);
  const t_KVRRKAIB* kaib = Kaib(tree_);
  if (kafz) {
    bestaetigt_ = kafz->KAFZ_KZ_STICH_A[0] == 'A';
    kmProg_ = kafz->KAFZ_KM_PROG;
    defaultRate_ = kafz->KAFZ_AB_MO_D_PR / 100;
    if (kafz->KAFZ_AB_MO_D_PR < 0.01 && kafz->KAFZ_VERLUST_NP_ind != -1) defaultRate_ = kafz->KAFZ_VERLUST_NP / 100;
    monatsRate_ = kafz->KAFZ_AB_MON_PR / 100;
    abschlag_ = kafz->KAFZ_ABSCH_PROG;
    abschlagFest_ = kafz->KAFZ_KZ_AB_P_M[0] == 'M';
    vkProg_ = kafz->KAFZ_VK_PROG;
    basis_ = kafz->KAFZ_VWE_END_LB_ind == -1 ? 0 : kafz->KAFZ_VWE_END_LB;
    basisProg_ = kafz->KAFZ_VWE_B_PROG_ind == -1 ? basis_ : kafz->KAFZ_VWE_B_PROG;
    vkFest_ = kafz->KAFZ_KZ_VK_P_M[0] == 'M';
    stichtag_ = Datum(kafz->KAFZ_STICH_BEW, kafz->KAFZ_STICH_BEW_ind);
  }
  if (kafh) kmAktuell_ = kafh->KAFH_KM_GESCH_ind == -1 ? 0 : kafh->KAFH_KM_GESCH;
  letzteBewertung_ = kaib ? Datum(kaib->KAIB_ZP_LBEW, kaib->KAIB_ZP_LBEW_ind) : 0;
  if (letzteBewertung_ == 0) letzteBewertung_ = Heute();
  kmFest_ = true;
}

void c_KXZUK02::Kx_BerechneMonate() {
  monate_ = MonatsZahl(stichtag_) - MonatsZahl(letzteBewertung_);
  jahre_ = Jahr(stichtag_) - Jahr(letzteBewertung_);
  const t_KVRRKAFH* kafh = Kafh(tree_);
  const std::int32_t erstzulassung = kafh ? Datum(kafh->KAFH_ERSTZUL, kafh->KAFH_ERSTZUL_ind) : 0;
  alter_ = erstzulassung == 0 ? 0 : MonatsZahl(letzteBewertung_) - MonatsZahl(erstzulassung);
}

void c_KXZUK02::Kx_BerechneKm() {
  if (kmProg_ < kmAktuell_ || !kmFest_) {
    kmProg_ = (alter_ < 1 ? 0 : kmAktuell_ / alter_) * monate_ + kmAktuell_;
    kmFest_ = false;
  }
  const t_KVRRKAFZ* kafz = Kafz(tree_);
  kmNormal_ = (kafz ? kafz->KAFZ_BEZ_FAHR : 0) * 1000 + reader_.GetMinKmd() * monate_;
  kmZusatz_ = kmProg_ - kmAktuell_;
  kmUeber_ = false;
  if (kmZusatz_ < 1) {
    kmRate_ = 0;
    kmBetrag_ = 0;
    return;
  }
  double rate = reader_.GetKwPr(kmZusatz_);
  if (rate < 0) {
    kmUeber_ = true;
    rate = reader_.GetMaxKmd() > 0 ? reader_.GetKwPr(reader_.GetMaxKmd()) : 0;
  }
  kmRate_ = rate / 100;
  kmBetrag_ = Runde(basis_ * kmRate_);
}

void c_KXZUK02::Kx_BerechneBetraege() {
  monatsBetrag_ = Runde(basis_ * monatsRate_);
  if (!abschlagFest_) abschlag_ = Runde((monate_ + jahre_) * monatsBetrag_);
  abzug_ = Runde(abschlag_ + kmBetrag_);
  if (!vkFest_) Kx_NeuerVk();
}

void c_KXZUK02::Kx_NeuerVk() {
  geaendert_ = true;
  vkProg_ = basis_ - abzug_;
  vkFest_ = false;
  basisProg_ = basis_;
}

void c_KXZUK02::Kx_SetStichtag(std::int32_t date) {
  geaendert_ = true;
  stichtag_ = date;
  kmFest_ = abschlagFest_ = vkFest_ = false;
  Kx_BerechneMonate();
  Kx_BerechneKm();
  Kx_BerechneBetraege();
}

void c_KXZUK02::Kx_SetKmProg(std::int32_t km) {
  geaendert_ = true;
  kmProg_ = km;
  kmFest_ = true;
  vkFest_ = false;
  Kx_BerechneKm();
  Kx_BerechneBetraege();
}

void c_KXZUK02::Kx_SetKmZusatz(std::int32_t km) { Kx_SetKmProg(kmAktuell_ + km); }

void c_KXZUK02::Kx_SetAbwProzent(double percent) {
  geaendert_ = true;
  monatsRate_ = std::max(percent, 0.0) / 100;
  abschlagFest_ = vkFest_ = false;
  Kx_BerechneBetraege();
}

void c_KXZUK02::Kx_SetAbwBetrag(double amount) {
  // Without a base value no amount is a rate: the rate becomes 0.
  Kx_SetAbwProzent(basis_ > 0 ? std::max(amount, 0.0) / basis_ * 100 : 0);
}

void c_KXZUK02::Kx_SetAbschlag(double amount) {
  geaendert_ = true;
  abschlag_ = amount;
  abschlagFest_ = true;
  vkFest_ = false;
  Kx_BerechneBetraege();
}

void c_KXZUK02::Kx_SetVkProg(double amount) {
  geaendert_ = true;
  vkProg_ = amount;
  vkFest_ = true;
}

void c_KXZUK02::Kx_SetDefaults() {
  Kx_BerechneMonate();
  Kx_BerechneKm();
  Kx_BerechneBetraege();
  Kx_SetKmProg(0);
  Kx_SetAbwProzent(defaultRate_ * 100);
}

bool c_KXZUK02::Kx_IsBasisGeaendert() const {
  return basisProg_ < std::floor(basis_ - 0.5) || basisProg_ > std::ceil(basis_ + 0.5);
}

void c_KXZUK02::Kx_SichereDaten() {
  t_KVRRKAFZ* kafz = Kafz(tree_);
  if (!kafz) return;
  sqlt_DtInit(kafz->KAFZ_STICH_BEW, DT_RANGE_YYDD);
  sqlt_DtSet(kafz->KAFZ_STICH_BEW, DT_YY, static_cast<std::int16_t>(Jahr(stichtag_)));
  sqlt_DtSet(kafz->KAFZ_STICH_BEW, DT_MO, static_cast<std::int16_t>(Monat(stichtag_)));
  sqlt_DtSet(kafz->KAFZ_STICH_BEW, DT_DD, static_cast<std::int16_t>(stichtag_ % 100));
  kafz->KAFZ_STICH_BEW_ind = sqlt_DtValid(kafz->KAFZ_STICH_BEW) ? 0 : -1;
  SetFlag(kafz->KAFZ_KZ_STICH_A, 'A');
  vkFest_ = true;
  kafz->KAFZ_KM_PROG = kmProg_;
  kafz->KAFZ_AB_MON_PR = monatsRate_ * 100;
  kafz->KAFZ_ABSCH_PROG = abschlag_;
  SetFlag(kafz->KAFZ_KZ_AB_P_M, abschlagFest_ ? 'M' : 'A');
  kafz->KAFZ_VK_PROG = vkProg_;
  kafz->KAFZ_VWE_B_PROG = basisProg_;
  kafz->KAFZ_VWE_B_PROG_ind = 0;
  SetFlag(kafz->KAFZ_KZ_VK_P_M, 'M');
  geaendert_ = false;
}

void c_KXZUK02::Kx_ResetAZ(t_NdKVRRKAKT* tree) {
  t_KVRRKAFZ* kafz = Kafz(tree);
  if (!kafz) return;
  SetFlag(kafz->KAFZ_KZ_AB_P_M, 'A');
  kafz->KAFZ_STICH_BEW_ind = -1;
  kafz->KAFZ_KM_PROG = 0;
  SetFlag(kafz->KAFZ_KZ_VK_P_M, 'A');
}

RC c_KXZUK02::Kx_ZustandHeute() {
  static bool reported = false;
  return ut_NotWired("c_ZustandBewertung (Zustand heute)", &reported);
}

RC c_KXZUK02::Kx_ZustandStichtag() {
  static bool reported = false;
  return ut_NotWired("c_ZustandBewertung (Zustand am Stichtag)", &reported);
}
