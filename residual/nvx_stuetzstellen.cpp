#include "residual/nvx_stuetzstellen.h"

#include <cstdio>

#include "platform/sql/sql_quote.h"
#include "residual/cv2db_ta.h"
#include "residual/nvx_log.h"
#include "tables/nvx/kvrrmbab.h"
#include "tables/nvx/kvrrmbkf.h"

namespace nvx {

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

CKvrVorgabeStuetzstellenListe& CKvrVorgabeStuetzstellenListe::Instance() {
  static CKvrVorgabeStuetzstellenListe list;
  return list;
}

int CKvrVorgabeStuetzstellenListe::Load(const std::string& klasse, int count) {
  klasse_ = klasse;
  count_ = count;
  std::vector<std::int32_t> werte, monate;
  int n = 0;
  t_KVRRMBKF row;
  (void)sql_KVRRMBKF_Init(&row);
  row.MBKF_ZI = 10;
  row.MBKF_JAHR = 0;
  row.MBKF_KMDST[0] = klasse.empty() ? '\0' : klasse[0];
  row.MBKF_KMDST[1] = '\0';
  std::int32_t monat = 6;
  std::int32_t ta = -1;
  if (nvx_TaStart(&ta, 1) != 0) {
    CNvxLog::Write("%s", "Laden der Vorgabewerte aus KVRRMBKF: Transaktion konnte nicht begonnen werden");
  } else {
    while (sql_KVRRMBKF_Read(nvx_Session(), &row) == RC_OK && n < count) {
      werte.push_back(row.MBKF_FWERT);
      monate.push_back(monat);
      CNvxLog::Write("KvrVorgabewerte f\xFCr Ll %d, %d", n, row.MBKF_FWERT);
      ++n;
      if (row.MBKF_ZI == 12) {
        row.MBKF_ZI = 1;
        ++row.MBKF_JAHR;
      } else {
        ++row.MBKF_ZI;
      }
      ++monat;
    }
    (void)nvx_TaAbort(ta);
  }
  if (n != count) return 0;
  Setze(werte, monate);
  return 1;
}

CSOAStuetzstellenListe::CSOAStuetzstellenListe(int fahrzeugart, const std::string& klasse)
    : fahrzeugart_(fahrzeugart), klasse_(klasse.substr(0, 2)) {
  Load();
}

int CSOAStuetzstellenListe::Load() {
  std::vector<double> werte;
  std::vector<std::int32_t> monate;
  if (fahrzeugart_ >= 0 && fahrzeugart_ <= 99) {
    const std::string where =
        " where MBAB_FZA_MA=" + std::to_string(fahrzeugart_) + " AND MBAB_ABWE_KL_SO=" + sql_Quote(klasse_) +
        " order by MBAB_AST_ALTER";
    std::int32_t ta = -1;
    if (nvx_TaStart(&ta, 1) == 0) {
      t_KVRRMBAB row;
      (void)sql_KVRRMBAB_Init(&row);
      RC rc = sql_KVRRMBAB_CRead(nvx_Session(), where.c_str(), &row);
      while (rc == RC_OK && row.MBAB_AST_ALTER <= 72) {
        if (row.MBAB_AST_ALTER > 5) {
          werte.push_back(double{row.MBAB_PR_ABWE_SO});
          monate.push_back(row.MBAB_AST_ALTER);
        }
        rc = sql_KVRRMBAB_CRead(nvx_Session(), nullptr, &row);
      }
      (void)sql_KVRRMBAB_CRead(nvx_Session(), nullptr, nullptr);
      (void)nvx_TaAbort(ta);
    }
  }
  Setze(werte, monate);
  return 1;
}

CMapSOAStuetzstellenListe::~CMapSOAStuetzstellenListe() {
  SpeicherKontrollZaehler -= static_cast<int>(listen_.size());
}

int CMapSOAStuetzstellenListe::Load(int fahrzeugart) {
  // Ordered by age: the reading stops at the first row older than the
  // window, which only holds for rows in ascending age.
  const std::string where = " where MBAB_FZA_MA=" + std::to_string(fahrzeugart) + " order by MBAB_AST_ALTER";
  std::int32_t ta = -1;
  if (nvx_TaStart(&ta, 1) != 0) return 1;
  std::vector<std::string> klassen;
  t_KVRRMBAB row;
  (void)sql_KVRRMBAB_Init(&row);
  RC rc = sql_KVRRMBAB_CRead(nvx_Session(), where.c_str(), &row);
  while (rc == RC_OK && row.MBAB_AST_ALTER <= 12) {
    if (row.MBAB_AST_ALTER >= 6) {
      const std::string klasse = TrimRight(row.MBAB_ABWE_KL_SO);
      bool seen = false;
      for (const auto& k : klassen) seen = seen || k == klasse;
      if (!seen) klassen.push_back(klasse);
    }
    rc = sql_KVRRMBAB_CRead(nvx_Session(), nullptr, &row);
  }
  (void)sql_KVRRMBAB_CRead(nvx_Session(), nullptr, nullptr);
  (void)nvx_TaAbort(ta);
  for (const std::string& klasse : klassen) {
    listen_[klasse] = std::make_unique<CSOAStuetzstellenListe>(fahrzeugart, klasse);
    ++SpeicherKontrollZaehler;
    LogCounter("CSOAStuetzstellenListe angelegt");
  }
  return 1;
}

}  // namespace nvx
