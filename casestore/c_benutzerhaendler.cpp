#include "casestore/c_benutzerhaendler.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "store/sb_parm.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkvhe.h"
#include "users/bv_ta.h"

std::int16_t ut_AnzBenutzergruppen = 0;

namespace {

std::string Col(const char* text, std::int16_t ind) { return ind == 0 && text ? text : ""; }

Kxg_Vorgaben g_vorgaben{{'M', 0}, {'D', 0}, 5};
std::int16_t g_bVorgabenGeladen = 0;

void CopyCut(char* out, std::size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

}  // namespace

bool kxg_CheckAz4App(const char* szAZ, const char* szANW_KURZ) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "kxg_CheckAz4App Entry");
  bool found = false;
  if (szAZ && szANW_KURZ) {
    t_KVRRKAAN row;
    (void)sql_KVRRKAAN_Init(&row);
    CopyCut(row.KAAN_AZ, sizeof row.KAAN_AZ, szAZ);
    CopyCut(row.KAAN_ANW_KURZ, sizeof row.KAAN_ANW_KURZ, szANW_KURZ);
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    found = ta.Started() == RC_OK && sql_KVRRKAAN_Read(cv2_lDbIdDisk, &row) == RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "kxg_CheckAz4App Exit");
  return found;
}

// ---- c_BenutzerHaendler ---------------------------------------------------------------------------

c_BenutzerHaendler::c_BenutzerHaendler() { SetBenutzer(cv2_nCurrentUser); }

void c_BenutzerHaendler::SetBenutzer(std::int16_t user) {
  m_nBenutzer = user;
  read_from_KBKB();
  read_from_KVHE();
}

void c_BenutzerHaendler::read_from_KBKB() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_BenutzerHaendler::read_from_KBKB Entry");
  m_sBenutzer.clear();
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  row.KBKB_BENU = m_nBenutzer;
  {
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    if (ta.Started() != RC_OK || sql_KVRRKBKB_Read(cv2_lDbIdDisk, &row) != RC_OK) return;
  }
  m_nGruppe = row.KBKB_BENU_GRP;
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  if (ta.Started() != RC_OK) return;
  const std::string clause = " where KBKB_BENU_GRP = " + std::to_string(m_nGruppe);
  (void)sql_KVRRKBKB_Init(&row);
  for (RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    if (!m_sBenutzer.empty()) m_sBenutzer += ", ";
    sql_AppendQuoted(m_sBenutzer, row.KBKB_KB_KUERZEL);  // the list goes into SQL texts
    (void)sql_KVRRKBKB_Init(&row);
  }
}

void c_BenutzerHaendler::read_from_KVHE() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_BenutzerHaendler::read_from_KVHE Entry");
  {
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    if (ta.Started() == RC_OK) {
      t_KVRRKVHE r;
      (void)sql_KVRRKVHE_Init(&r);
      const std::string clause = "where KVHE_BENU_GRP = " + std::to_string(m_nGruppe);
      if (sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause.c_str(), &r) == RC_OK) {
        m_text[0] = Col(r.KVHE_STELLE_NR, r.KVHE_STELLE_NR_ind);
        m_text[1] = r.KVHE_HAENDL_NR;
        m_text[2] = Col(r.KVHE_WEB_ADR, r.KVHE_WEB_ADR_ind);
        m_text[3] = Col(r.KVHE_FIRMA, r.KVHE_FIRMA_ind);
        m_text[4] = Col(r.KVHE_STRASSE, r.KVHE_STRASSE_ind);
        m_text[5] = Col(r.KVHE_PLZ_STR, r.KVHE_PLZ_STR_ind);
        m_text[6].clear();
        m_text[7].clear();
        m_text[8] = Col(r.KVHE_ORT, r.KVHE_ORT_ind);
        m_text[9].clear();
        m_text[10] = Col(r.KVHE_TEL_GESCH, r.KVHE_TEL_GESCH_ind);
        m_text[11] = Col(r.KVHE_TEL_FAX, r.KVHE_TEL_FAX_ind);
        m_text[12] = Col(r.KVHE_E_MAIL, r.KVHE_E_MAIL_ind);
        m_text[13] = Col(r.KVHE_STEU_ID, r.KVHE_STEU_ID_ind);
        m_text[14] = Col(r.KVHE_KVR_STAMM, r.KVHE_KVR_STAMM_ind);
        m_text[15] = r.KVHE_HAENDL_NR;
        m_nHaendler = r.KVHE_LNR;
      }
      (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    }
  }
  if (m_text[14].size() < 7 || ut_AnzBenutzergruppen <= 1) m_text[14].clear();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_BenutzerHaendler::read_from_KVHE Exit");
}

// ---- option defaults -------------------------------------------------------------------------------

const Kxg_Vorgaben* kxg_LadeVorgaben() {
  if (!g_bVorgabenGeladen) {
    g_vorgaben = Kxg_Vorgaben{{'M', 0}, {'D', 0}, 5};
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
    const std::string group = res_String(4402, 1);
    std::int32_t value = 0;
    if (par.Read(&value, group.c_str(), res_String(4402, 3).c_str()) && value != 0) g_vorgaben.szProvision[0] = 'P';
    value = 0;
    if (par.Read(&value, group.c_str(), res_String(4402, 2).c_str()) && value != 0) g_vorgaben.szBesteuerung[0] = 'R';
    value = 5;
    if (par.Read(&value, group.c_str(), res_String(4402, 4).c_str()))
      g_vorgaben.nAnzahl = static_cast<std::uint8_t>(value & 0xFF);
    g_bVorgabenGeladen = 1;
  }
  return &g_vorgaben;
}

const Kxg_Vorgaben* kxg_GetVorgaben() { return kxg_LadeVorgaben(); }

void kxg_VorgabenVergessen() { g_bVorgabenGeladen = 0; }

// ---- files ---------------------------------------------------------------------------------------------

RC kxg_DateiZeilen(const char* path, std::int32_t first, std::int32_t last, std::vector<std::string>* lines) {
  if (!path || !lines) return RC_PARAM;
  std::FILE* f = std::fopen(path, "r");
  if (!f) return RC_FAIL;
  char piece[120];
  for (std::int32_t n = 0; std::fgets(piece, sizeof piece, f); ++n) {
    if (n < first || n > last) continue;
    std::string s = piece;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (!s.empty() && s.back() == '\r') s.pop_back();
    std::string out;
    for (char c : s) {
      if (c == '\t') out.append(8 - out.size() % 8, ' ');
      else out += c;
    }
    lines->push_back(out);
  }
  std::fclose(f);
  return RC_OK;
}

void kxg_AnDateiAnhaengen(const char* text, const char* path) {
  if (!text || !path) return;
  std::FILE* f = std::fopen(path, "a");
  if (!f) return;
  std::fputs(text, f);
  std::fclose(f);
}

std::string kxg_GetHaendlerNr(const t_NdKVRRKAKT* root) {
  return root && root->pData ? std::string(root->pData->KAKT_HAENDL_NR) : std::string();
}
