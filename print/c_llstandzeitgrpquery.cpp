#include "print/c_llstandzeitgrpquery.h"

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "tables/kvrrkfhr.h"

c_LlStandzeitGrpQuery::c_LlStandzeitGrpQuery(Window* parent) : c_KxAuswAbfrage(parent, 1, utc_String(4977, 67)) {}

std::string c_LlStandzeitGrpQuery::GetAzSelect(const std::string& where, const std::string&) const {
  return GruppenSelect(where, "KAFZ_TAGE_VER");
}

std::vector<std::int32_t> c_LlStandzeitGrpQuery::Grenzen() {
  std::vector<std::int32_t> bounds;
  std::int32_t ta = -1;
  (void)sql_UseDb(cv2_lDbIdDisk);
  if (sql_TaStartLevel(&ta, 1) == RC_OK) {
    t_KVRRKFHR row;
    (void)sql_KVRRKFHR_Init(&row);
    for (RC rc = sql_KVRRKFHR_CRead(cv2_lDbIdDisk, "where KFHR_LNR_HST_RE < 0 order by KFHR_LNR_HST_RE desc", &row);
         rc == RC_OK; rc = sql_KVRRKFHR_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      bounds.push_back(-row.KFHR_LNR_HST_RE);
    }
    (void)sql_KVRRKFHR_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    (void)sql_TaAbort(ta);
  }
  if (bounds.size() < 2) bounds = {60, 120, 180};
  return bounds;
}

void c_LlStandzeitGrpQuery::InitDaten() {
  m_referenz = Date::Today();
  m_gruppen.clear();
  std::int32_t von = 0;
  // Each text on its own: the resource accessor reuses one buffer.
  const std::string from = ut_ResText(4400, 95);
  const std::string days = ut_ResText(4400, 94);
  std::vector<std::int32_t> bounds = Grenzen();
  bounds.push_back(32767);
  for (const std::int32_t bis : bounds) {
    t_StandzeitGruppe g;
    g.von = von;
    g.bis = bis;
    utc_String text;
    if (bis == 32767) {
      (void)text.PrintfText("%s %d %s", from.c_str(), static_cast<int>(von), days.c_str());
    } else {
      (void)text.PrintfText("%d - %d %s", static_cast<int>(von), static_cast<int>(bis), days.c_str());
    }
    g.ds.name = text.Std();
    m_gruppen.push_back(std::move(g));
    von = bis + 1;
  }
  m_ohne = t_LlGruppenDs{};
  m_ohne.name = ut_ResText(4486, 21);
  m_gesamt = t_LlGruppenDs{};
  m_gesamt.name = ut_ResText(4486, 22);
}

bool c_LlStandzeitGrpQuery::AddFall(const t_NdKVRRKAKT* tree) {
  t_LlGruppenDs fall;
  RC rc = RC_OK;
  if (!Ausw_GruppenFall(tree, m_referenz, &fall, &rc)) {
    Fehler(tree, rc);
    Ausw_AddGruppe(fall, &m_ohne);
  } else {
    const auto days = static_cast<std::int32_t>(fall.wert[15]);
    for (t_StandzeitGruppe& g : m_gruppen) {
      if (g.von <= days && days <= g.bis) {
        Ausw_AddGruppe(fall, &g.ds);
        break;
      }
    }
  }
  Ausw_AddGruppe(fall, &m_gesamt);
  return false;
}

void c_LlStandzeitGrpQuery::SchliesseDaten() {
  for (t_StandzeitGruppe& g : m_gruppen) Ausw_Mittelwerte(&g.ds);
  if (m_ohne.anzahl > 0) {
    t_StandzeitGruppe ohne;
    ohne.von = ohne.bis = -1;
    ohne.ds = m_ohne;
    Ausw_Mittelwerte(&ohne.ds);
    m_gruppen.push_back(std::move(ohne));
  }
  t_StandzeitGruppe total;
  total.von = 0;
  total.bis = 32767;
  total.ds = m_gesamt;
  Ausw_Mittelwerte(&total.ds);
  m_gruppen.push_back(std::move(total));
  m_nDruck = 0;
}

std::int32_t c_LlStandzeitGrpQuery::GetFieldSet(const String&) {
  if (m_nDruck >= m_gruppen.size()) return 1;
  Ausw_DefineGruppe(*this, m_gruppen[m_nDruck++].ds, 138);
  return 0;
}
