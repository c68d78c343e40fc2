#include "casestore/ut_fza.h"

#include <memory>

#include "base/sb_sql.h"
#include "tables/kvrrmsfa.h"

namespace {

std::unique_ptr<std::vector<t_FzaBit>> g_table;

std::string TrimRight(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void ut_FzaTabelleSetzen(const std::vector<t_FzaBit>& kinds) {
  auto table = std::make_unique<std::vector<t_FzaBit>>();
  for (const t_FzaBit& k : kinds) {
    if (table->size() == 16) break;
    table->push_back({k.sSchluessel, k.sName, static_cast<std::uint16_t>(1u << table->size())});
  }
  g_table = std::move(table);
}

RC ut_FzaTabelleAufbauen(std::int32_t referenceDb) {
  ut_FzaTabelleFreigeben();
  RC rc = sql_UseDb(referenceDb);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  std::vector<t_FzaBit> kinds;
  t_KVRRMSFA row;
  (void)sql_KVRRMSFA_Init(&row);
  rc = sql_KVRRMSFA_CRead(referenceDb, "where MSFA_KZ_FZA_TYP in ('S', 'F') order by MSFA_FZA_MA", &row);
  while (rc == RC_OK) {
    kinds.push_back({row.MSFA_FZA_MA, TrimRight(row.MSFA_BENN), 0});
    (void)sql_KVRRMSFA_Init(&row);
    rc = sql_KVRRMSFA_CRead(referenceDb, nullptr, &row);
  }
  (void)sql_KVRRMSFA_CRead(referenceDb, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (rc != RC_NOROW) return rc;
  ut_FzaTabelleSetzen(kinds);
  return RC_OK;
}

void ut_FzaTabelleFreigeben() { g_table.reset(); }

const std::vector<t_FzaBit>* ut_FzaTabelle() { return g_table.get(); }

RC ut_FzaSchluesselZuBit(std::int16_t schluessel, std::uint16_t* bit) {
  *bit = 0;
  if (!g_table) return RC_OK;
  for (const t_FzaBit& k : *g_table)
    if (k.sSchluessel == schluessel) {
      *bit = k.usBit;
      return RC_OK;
    }
  return RC_FAIL;
}

RC ut_FzaBitZuSchluessel(std::uint16_t bit, std::int16_t* schluessel) {
  *schluessel = -1;
  if (!g_table) return RC_OK;
  for (const t_FzaBit& k : *g_table)
    if (k.usBit == bit) {
      *schluessel = k.sSchluessel;
      return RC_OK;
    }
  return RC_FAIL;
}

RC ut_FzaSchluesselAnPos(std::int32_t pos, std::int16_t* schluessel) {
  *schluessel = -1;
  if (!g_table) return RC_OK;
  if (pos < 0 || static_cast<std::size_t>(pos) >= g_table->size()) return RC_PARAM;
  *schluessel = (*g_table)[static_cast<std::size_t>(pos)].sSchluessel;
  return RC_OK;
}

RC ut_FzaPosVonSchluessel(std::int16_t schluessel, std::int32_t* pos) {
  if (!g_table) {
    *pos = -1;
    return RC_FAIL;
  }
  for (std::size_t i = 0; i < g_table->size(); ++i)
    if ((*g_table)[i].sSchluessel == schluessel) {
      *pos = static_cast<std::int32_t>(i);
      return RC_OK;
    }
  return RC_FAIL;
}
