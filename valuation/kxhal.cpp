#include "valuation/kxhal.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkakt.h"
#include "valuation/c_kunde.h"

namespace {

template <std::size_t N>
void Put(char (&column)[N], std::int16_t* ind, const String& value) {
  *ind = -1;
  Kxg_TextInFeld(column, N, ind, value.Std());
}

}  // namespace

std::int32_t Kx_ZaehleKundenNr(const char* number, const char* caseNo, t_KVRRKAHA* last) {
  char num[31] = {}, az[13] = {};
  std::strncpy(num, number != nullptr ? number : "", 30);
  std::strncpy(az, caseNo != nullptr ? caseNo : "", 12);
  const t_HostVar in[] = {{num, HT_CHAR, -30, 0, nullptr}, {az, HT_CHAR, -12, 0, nullptr}};
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return 0;
  static std::int32_t cursor = 0;
  constexpr const char* kName = "KXHALKUN";
  std::int32_t count = 0;
  std::int32_t rc = sqlc_OpenCursor(&cursor, kName,
                                    "SELECT KAHA_AZ , KAHA_ST FROM KVRRKAHA WHERE KAHA_KUN_NR = %s AND KAHA_AZ <> %s "
                                    "ORDER BY KAHA_AZ , KAHA_ST ",
                                    2, in);
  std::string lastAz, lastSt;
  while (rc == 0) {
    char rowAz[13] = {}, rowSt[2] = {};
    const t_HostVar out[] = {{rowAz, HT_CHAR, -12, 0, nullptr}, {rowSt, HT_CHAR, -1, 0, nullptr}};
    rc = sqlc_Fetch(cursor, kName, 2, out);
    if (rc != 0) break;
    ++count;
    lastAz = rowAz;
    lastSt = rowSt;
  }
  (void)sqlc_CloseCursor(&cursor, kName);
  if (last != nullptr && count > 0) {
    // The last row whole, through the table module's read by its key.
    (void)sql_KVRRKAHA_Init(last);
    std::strncpy(last->KAHA_AZ, lastAz.c_str(), sizeof last->KAHA_AZ - 1);
    std::strncpy(last->KAHA_ST, lastSt.c_str(), sizeof last->KAHA_ST - 1);
    (void)sql_KVRRKAHA_Read(cv2_lDbIdDisk, last);
  }
  (void)sql_TaAbort(ta);
  return count;
}

RC Kx_KundeUebernehmen(t_NdKVRRKAKT* tree, char kind, const c_Kunde& k) {
  const char key[2] = {kind, '\0'};
  t_KVRRKAHA* r = Kxg_GetAdresse(tree, key);
  if (r == nullptr) {
    t_NdKVRRTab* node = sql_AZAddNode(&tree->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
    if (node == nullptr) return RC_NOMEM;
    r = gz_Row<t_KVRRKAHA>(node);
    (void)sql_KVRRKAHA_Init(r);
    std::memcpy(r->KAHA_AZ, tree->pData->KAKT_AZ, sizeof r->KAHA_AZ);
    r->KAHA_ST[0] = kind;
    r->KAHA_ST[1] = '\0';
  }
  Put(r->KAHA_KUN_NR, &r->KAHA_KUN_NR_ind, k.kundenNr);
  Put(r->KAHA_ANREDE, &r->KAHA_ANREDE_ind, k.anrede);
  Put(r->KAHA_NAME, &r->KAHA_NAME_ind, k.name);
  Put(r->KAHA_VORNAME, &r->KAHA_VORNAME_ind, k.vorname);
  Put(r->KAHA_STRASSE, &r->KAHA_STRASSE_ind, k.strasse);
  Put(r->KAHA_PLZ_STR, &r->KAHA_PLZ_STR_ind, k.plz);
  Put(r->KAHA_ORT, &r->KAHA_ORT_ind, k.ort);
  Put(r->KAHA_TEL_PRIVAT, &r->KAHA_TEL_PRIVAT_ind, k.telPrivat);
  Put(r->KAHA_TEL_GESCH, &r->KAHA_TEL_GESCH_ind, k.telGesch);
  Put(r->KAHA_TEL_FAX, &r->KAHA_TEL_FAX_ind, k.telFax);
  Put(r->KAHA_TEL_MOBIL, &r->KAHA_TEL_MOBIL_ind, k.telMobil);
  Put(r->KAHA_E_MAIL, &r->KAHA_E_MAIL_ind, k.eMail);
  Put(r->KAHA_ADR_LKZ, &r->KAHA_ADR_LKZ_ind, k.land);
  Put(r->KAHA_ISO_SPR, &r->KAHA_ISO_SPR_ind, k.sprache);
  if (k.geburt.IsValid()) Kxg_DatumInFeld(&r->KAHA_GEBURT, &r->KAHA_GEBURT_ind, k.geburt);
  Put(r->KAHA_PLZ_POSTF, &r->KAHA_PLZ_POSTF_ind, k.plzPostfach);
  Put(r->KAHA_POSTFACH, &r->KAHA_POSTFACH_ind, k.postfach);
  Put(r->KAHA_FIRMA, &r->KAHA_FIRMA_ind, k.firma);
  // The VAT flag travels as the character of its byte value.
  r->KAHA_KZ_UST = k.kzUst.IsEmpty() ? 0 : static_cast<std::int8_t>(k.kzUst.Std()[0]);
  Put(r->KAHA_BERUF, &r->KAHA_BERUF_ind, k.beruf);
  Put(r->KAHA_ORT_GEB, &r->KAHA_ORT_GEB_ind, k.ortGeb);
  Put(r->KAHA_NAME_GEB, &r->KAHA_NAME_GEB_ind, k.nameGeb);
  Put(r->KAHA_KA_KUERZEL, &r->KAHA_KA_KUERZEL_ind, k.kundenart);
  Put(r->KAHA_KFKA_BENN, &r->KAHA_KFKA_BENN_ind, k.kundenartBenennung);
  Put(r->KAHA_STEU_ID, &r->KAHA_STEU_ID_ind, k.steuerId);
  return RC_OK;
}
