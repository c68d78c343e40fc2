#include "mainwindow/kxazlsql.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"

namespace {

// The 50 base columns; the keeper is the KVRRKAHA row of state '2'
// ("halter"), the previous owner the row of state '1' ("vorbes").
constexpr const char* kSelect =
    "SELECT TRIM(KAKT_AZ), KAKT_ZUG_SCHL, KAKT_ZP_ERST, KAIB_ZP_ERST, KAKT_ZP_LAE, TRIM(KAKT_HAENDL_NR), "
    "KAIB_STATUS_KX, KAIB_KZ_WF_INI, KAFH_FZA_MA_2, TRIM(KAFH_HT_BE_1_MA), TRIM(KAFH_HT_BE_2_MA), "
    "TRIM(KAFH_UT_MA_BENN), TRIM(KAFH_AA_KUERZEL), KAFH_ANZ_TUE_SI, TRIM(KAFH_AMTL_KZ), TRIM(KAFH_AMTL_KZ_VK), "
    "TRIM(halter.KAHA_FIRMA), TRIM(halter.KAHA_NAME), TRIM(halter.KAHA_VORNAME), TRIM(vorbes.KAHA_NAME), "
    "TRIM(vorbes.KAHA_VORNAME), KARP_ST_MELD, KAIB_ST_MELD_AE, KARP_MELD, KAVE_AKTE, KAVE_FILIALE, KFFG_BENN, "
    "KAIB_STELLE_NR, KAIB_VPART_NR, KAIB_ASSIST_NR, KAIB_LNR_URK, KAIB_MONAT_URK, KAIB_JAHR_URK, KAIB_KZ_WAE, "
    "KAVE_AUSZEICH, KAFZ_VWE_END_LB, KAFH_FARBE, KAFH_HST_BENN, KAFH_BJ, KAFH_FZ_IDENT, KAIB_SIEGEL_STU, "
    "KAVE_KB_KUE_EIN, KAVE_KB_KUE_VER, KAIB_KB_KUE_SV, KAVE_DATUM_BERV, KAIB_RES_FUER, "
    "IF exists (select KTAV_AZ from KVRRKTAV where KAKT_AZ = KTAV_AZ and KTAV_ANW_KURZ = 'UQ') THEN '1' ELSE NULL "
    "FI, KAKT_KVR_STAMM, KBKB_BENU_ID, KAIB_BENU_LAE";
// The 20 extended columns.
constexpr const char* kExtended =
    ", KAFH_KM_GESCH, KAFH_ERSTZUL, KAFH_FARBE_FREI, KAVE_STANDORT, KAFZ_TAGE_KVR, KAVE_DATUM_HER, KAVE_DATUM_VK, "
    "KAFZ_INS_WE_I, KAFZ_KZ_STEU, KAFZ_EWE_END_LB, KAVE_EK, KAFZ_VWE_END_LB, KAVE_VK, KAFH_KILOWATT, KAFH_CCM, "
    "KAFH_KSTOFF_ART, KAIB_RES_BIS, KAIB_RES_FUER, TRIM(halter.KAHA_KUN_NR), TRIM(vorbes.KAHA_KUN_NR)";
constexpr const char* kJoins =
    " FROM KVRRKAKT %APP% left join KVRRKAIS on KAKT_AZ SMJOIN KAIS_AZ left join KVRRKAFH on KAKT_AZ SMJOIN "
    "KAFH_AZ left join KVRRKAHA halter on (KAKT_AZ SMJOIN halter.KAHA_AZ and halter.KAHA_ST SMJOIN '2') left join "
    "KVRRKAHA vorbes on (KAKT_AZ SMJOIN vorbes.KAHA_AZ and vorbes.KAHA_ST SMJOIN '1') left join KVRRKAIB on KAKT_AZ "
    "SMJOIN KAIB_AZ left join KVRRKAVE on KAKT_AZ SMJOIN KAVE_AZ left join KVRRKARP on KAKT_AZ SMJOIN KARP_AZ left "
    "join KVRRKAFZ on KAKT_AZ SMJOIN KAFZ_AZ left join KVRRKBKB on (KAIB_BENU_LAE SMJOIN KBKB_BENU) left join "
    "KVRRKFFG on (KAVE_FG_KUERZEL SMJOIN KFFG_FG_KUERZEL)";
constexpr const char* kAppJoin = " inner join KVRRKAAN on (KAKT_AZ SMJOIN KAAN_AZ and KAAN_ANW_KURZ SMJOIN 'UQ  ') ";
// A case counts unless its default marker says it is a template.
constexpr const char* kStatus =
    " (KAIB_STATUS_KX <> 0 or KAIS_KZ_VORGABE IS NULL or KAIS_KZ_VORGABE = ' ' or KAIS_KZ_VORGABE = '0') ";

bool g_mainWindow = false;

// Reads the columns of the current row one after the other.
class ColumnReader {
 public:
  explicit ColumnReader(std::int32_t cursor) : m_cursor(cursor) {}

  // A text column into a field; NULL leaves `nullText`.
  template <std::size_t N>
  bool Text(char (&field)[N], const char* nullText = "-") {
    const int i = m_next++;
    std::snprintf(field, N, "%s", nullText);
    if (sqlc_ColumnIsNull(m_cursor, i)) return false;
    std::int16_t ind = 0;
    const t_HostVar out{field, HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(N - 1)), 0, &ind};
    return Ok(sqlc_GetColumn(m_cursor, i, out)) && ind == 0;
  }
  // A whole number; NULL gives the indicator -1 and leaves the value.
  template <typename T>
  std::int16_t Number(T* value) {
    const int i = m_next++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    std::int32_t v = 0;
    const t_HostVar out{&v, HT_INTEGER, 0, 0, nullptr};
    if (!Ok(sqlc_GetColumn(m_cursor, i, out))) return -1;
    *value = static_cast<T>(v);
    return 0;
  }
  std::int16_t Amount(double* value) {
    const int i = m_next++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    double v = 0;
    const t_HostVar out{&v, HT_DOUBLE, 0, 0, nullptr};
    if (!Ok(sqlc_GetColumn(m_cursor, i, out))) return -1;
    *value = v;
    return 0;
  }
  std::int16_t Date(t_DateTime* value, int lowest) {
    const int i = m_next++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    t_DateTime v;
    sqlt_DtInit(v, sqlt_DtRange(DT_YY, lowest));
    const t_HostVar out{&v, HT_DATETIME, DT_YY, static_cast<std::int16_t>(lowest), nullptr};
    if (!Ok(sqlc_GetColumn(m_cursor, i, out))) return -1;
    *value = v;
    return 0;
  }
  char Char() {
    char text[2] = {0, 0};
    Text(text, "");
    return text[0];
  }
  void Skip(int n = 1) { m_next += n; }
  RC Result() const { return m_rc; }

 private:
  bool Ok(std::int32_t status) {
    if (status != 0 && m_rc == RC_OK) m_rc = sql_CheckError();
    return status == 0;
  }
  std::int32_t m_cursor;
  int m_next = 0;
  RC m_rc = RC_OK;
};

std::int32_t DaysOf(const t_DateTime& dt) {
  using namespace std::chrono;
  const year_month_day ymd{year{sqlt_DtGet(dt, DT_YY)}, month{static_cast<unsigned>(sqlt_DtGet(dt, DT_MO))},
                           day{static_cast<unsigned>(sqlt_DtGet(dt, DT_DD))}};
  return static_cast<std::int32_t>(sys_days{ymd}.time_since_epoch().count());
}

std::int32_t Today() {
  using namespace std::chrono;
  return static_cast<std::int32_t>(floor<days>(system_clock::now()).time_since_epoch().count());
}

// One row of the cursor into `row` by the rules of the list.
RC FetchRow(std::int32_t cursor, bool extended, Ut_AzlZeile& row) {
  std::memset(&row, 0, sizeof row);
  ColumnReader c(cursor);
  c.Text(row.szAz, "");
  std::snprintf(row.szAzAnzeige, sizeof row.szAzAnzeige, "%s", row.szAz);
  std::int32_t ticket = 0;
  (void)c.Number(&ticket);
  row.nSperre = ticket >= 1 ? '*' : ' ';
  (void)c.Date(&row.dtErst, DT_MS);
  t_DateTime created;
  if (c.Date(&created, DT_MS) == 0 && sqlt_DtGet(created, DT_YY) > 1970) row.dtErst = created;
  (void)c.Date(&row.dtLae, DT_MS);
  c.Text(row.szHaendlNr);
  std::int16_t status = 0;
  (void)c.Number(&status);
  row.cStatus = static_cast<std::uint8_t>(status);
  char wfIni[2];
  if (c.Text(wfIni, "") && wfIni[0] != 'J' && wfIni[0] != 'M') row.cStatus = 0;
  (void)c.Number(&row.cFzArt);
  char ht2[41];
  c.Text(row.szHtText);
  if (c.Text(ht2, "") && ht2[0] != 0)
    std::snprintf(row.szHtText + std::strlen(row.szHtText), sizeof row.szHtText - std::strlen(row.szHtText), " %s",
                  ht2);
  std::string ut;
  char part[61];
  if (c.Text(part, "")) ut = part;
  if (c.Text(part, "") && part[0] != 0) ut += std::string(" ") + part;
  std::int16_t doors = 0;
  if (c.Number(&doors) == 0 && doors > 0) ut += " " + std::to_string(doors);
  std::snprintf(row.szUtText, sizeof row.szUtText, "%s", ut.empty() ? "-" : ut.c_str());
  c.Skip();  // KAFH_AMTL_KZ is selected but not kept
  c.Text(row.szAmtlKz);
  char firm[61];
  char name[41];
  char first[41];
  const bool hasFirm = c.Text(firm, "");
  const bool hasName = c.Text(name);
  c.Text(first);
  const bool keeperMissing = !hasFirm && !hasName;
  if (keeperMissing) {
    c.Text(row.szName);
    c.Text(row.szVorname);
  } else {
    std::snprintf(row.szName, sizeof row.szName, "%s", name);
    std::snprintf(row.szVorname, sizeof row.szVorname, "%s", first);
    c.Skip(2);
  }
  row.cStMeld = c.Char();
  row.cStMeldAe = c.Char();
  c.Text(row.szMeld);
  c.Text(row.szAkte);
  c.Text(row.szFiliale);
  c.Text(row.szFgBenn);
  c.Skip(7);  // certificate parts and currency: the certificate number is not shown here
  std::snprintf(row.szUrkundenNr, sizeof row.szUrkundenNr, "-");
  double marked = 0;
  double sales = 0;
  const bool hasMarked = c.Amount(&marked) == 0 && marked >= 1;
  const bool hasSales = c.Amount(&sales) == 0;
  row.dPreis = hasMarked ? marked : hasSales ? sales : 0;
  c.Text(row.szFarbe);
  c.Text(row.szHstBenn);
  std::int16_t bj = 0;
  row.nBaujahr = c.Number(&bj) == 0 ? static_cast<std::int16_t>(3000 - bj) : 0;
  c.Text(row.szFzIdent);
  (void)c.Number(&row.cSiegelStu);
  c.Text(row.szKbKueEin);
  c.Text(row.szKbKueVer);
  c.Text(row.szKbKueSv);
  row.nDatumBervInd = c.Date(&row.dtDatumBerv, DT_DD);
  row.nResFuerInd = c.Number(&row.nResFuer);
  char marker[2];
  row.nProgDatenInd = c.Text(marker, "") ? 0 : -1;
  c.Text(row.szKvrStamm, "");
  c.Text(row.szBenuId, "");
  c.Skip();  // user of the last change: its group is looked up by the user functions
  std::snprintf(row.szBenuGrp, sizeof row.szBenuGrp, "-");
  if (extended) {
    Ut_AzlZeileErw& e = row.erw;
    row.nErweitert = 1;
    e.nKmGeschInd = c.Number(&e.lKmGesch);
    e.nErstzulInd = c.Date(&e.dtErstzul, DT_DD);
    c.Text(e.szFarbeFrei);
    c.Text(e.szStandort);
    std::int16_t storedDays = 0;
    const bool hasStored = c.Number(&storedDays) == 0;
    t_DateTime in;
    t_DateTime out;
    const bool hasIn = c.Date(&in, DT_DD) == 0;
    const bool hasOut = c.Date(&out, DT_DD) == 0;
    if ((row.cStatus == 1 || row.cStatus == 4) && hasStored) e.nStandtageKvr = storedDays;
    if (row.cStatus == 2 || row.cStatus == 3) {
      const std::int32_t start = hasIn ? DaysOf(in) : Today();
      const std::int32_t end = row.cStatus == 3 && hasOut ? DaysOf(out) : Today();
      if (end > start) e.nStandtage = static_cast<std::int16_t>(end - start);
    }
    (void)c.Amount(&e.dInsWeI);
    e.cKzSteu = c.Char();
    e.nEweEndLbInd = c.Amount(&e.dEweEndLb);
    e.nEkInd = c.Amount(&e.dEk);
    e.nVweEndLbInd = c.Amount(&e.dVweEndLb);
    e.nVkInd = c.Amount(&e.dVk);
    e.nKilowattInd = c.Amount(&e.dKilowatt);
    e.nCcmInd = c.Number(&e.lCcm);
    c.Text(e.szKstoffArt);
    e.nResBisInd = c.Date(&e.dtResBis, DT_DD);
    e.nResFuerInd = c.Number(&e.nResFuer);
    e.cReserviert = e.nResBisInd == 0 || e.nResFuerInd == 0 ? 'J' : 'N';
    char keeperNo[31];
    char ownerNo[31];
    c.Text(keeperNo);
    c.Text(ownerNo);
    std::snprintf(e.szKundenNr, sizeof e.szKundenNr, "%s", keeperMissing ? ownerNo : keeperNo);
  }
  return c.Result();
}

std::string DateText(const t_DateTime& dt) {
  if (!sqlt_DtValid(dt)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", sqlt_DtGet(dt, DT_DD), sqlt_DtGet(dt, DT_MO),
                sqlt_DtGet(dt, DT_YY));
  return text;
}

// An amount with no decimals and thousands separators.
std::string AmountText(double value) {
  const long long whole = static_cast<long long>(value < 0 ? value - 0.5 : value + 0.5);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
  return whole < 0 ? "-" + digits : digits;
}

std::string Dash(const char* text) { return text[0] == 0 ? std::string("-") : std::string(text); }

}  // namespace

std::string AZL_BuildStatement(const t_AzlQuery& query) {
  std::string text = kSelect;
  if (query.bErweitert) text += kExtended;
  std::string joins = kJoins;
  joins.replace(joins.find("%APP%"), 5, query.bNurAnwendung ? kAppJoin : "");
  text += joins;
  const bool filtered = query.bFilter && !query.where.empty();
  if (filtered) text += " where (" + query.where + ")";
  if (!query.bNurAnwendung) text += std::string(filtered ? " and" : " where") + kStatus;
  return text;
}

RC AZL_Read_Allgemein(const t_AzlQuery& query, std::vector<Ut_AzlZeile>& list) {
  std::int32_t taId = -1;
  RC rc = sql_TaStartLevel(&taId, 1);
  if (rc != RC_OK) return rc;
  const std::string text = AZL_BuildStatement(query);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "AZL_Read_Allgemein SQL-Befehl: %s", text.c_str());
  std::int32_t cursor = 0;
  std::int32_t status = sqlc_OpenCursor(&cursor, "AZL_LIST", text.c_str());
  Ut_AzlZeile row;
  while (status == 0 && rc == RC_OK) {
    status = sqlc_Fetch(cursor, "AZL_LIST", 0, nullptr);
    if (status != 0) break;
    rc = FetchRow(cursor, query.bErweitert, row);
    if (rc != RC_OK) break;
    bool take = true;
    if (query.bAzAuswahl) {
      take = false;
      for (const std::string& az : query.auswahl)
        if (az == row.szAz) {
          take = true;
          break;
        }
    }
    if (take) list.push_back(row);
  }
  if (rc == RC_OK && status != 0 && status != 100) rc = sql_CheckError();
  (void)sqlc_CloseCursor(&cursor, "AZL_LIST");
  (void)sql_TaAbort(taId);
  return rc;
}

void AZL_SetHauptfensterAktiv() { g_mainWindow = true; }

bool AZL_IsStatusGueltig(std::int16_t status) { return status >= 1 && status <= 4; }

std::string AZL_GetStatusText(std::int16_t status) {
  if (!AZL_IsStatusGueltig(status)) return res_String(4446, 24);
  std::string text;
  Kxg_GetArtText(text, status);
  return text;
}

char AZL_GetStatusKuerzel(std::int16_t status) {
  static constexpr std::uint16_t kItem[] = {23, 21, 25, 22, 26};
  const std::string text = res_String(4446, kItem[AZL_IsStatusGueltig(status) ? status : 0]);
  return text.empty() ? ' ' : text[0];
}

std::string AZL_GetSpaltenText(const Ut_AzlZeile& row, std::int16_t column) {
  if (column >= 100 && row.nErweitert == 0) return "-";
  const Ut_AzlZeileErw& e = row.erw;
  switch (column) {
    case AZL_COL_LOCK: return std::string(1, static_cast<char>(row.nSperre));
    case AZL_COL_STATUS:
      return g_mainWindow ? std::string(1, AZL_GetStatusKuerzel(row.cStatus)) + " " + AZL_GetStatusText(row.cStatus)
                          : " ";
    case AZL_COL_NAME:
      return std::strcmp(row.szVorname, "-") == 0 ? row.szName : std::string(row.szName) + ", " + row.szVorname;
    case AZL_COL_TYPE:
      return row.cFzArt == 4 ? std::string(row.szUtText) + " " + row.szHtText
                             : std::string(row.szHtText) + " " + row.szUtText;
    case AZL_COL_CHANGED: return DateText(row.dtLae);
    case AZL_COL_PLATE: return row.szAmtlKz;
    case AZL_COL_AZ: return row.szAzAnzeige;
    case AZL_COL_DEALER: return row.szHaendlNr;
    case AZL_COL_CREATED: return DateText(row.dtErst);
    case AZL_COL_REPORT_STATE: {
      std::string text(1, row.cStMeldAe == 0 || row.cStMeldAe == ' ' ? '-' : row.cStMeldAe);
      text += row.cStMeld == 0 || row.cStMeld == ' ' ? '-' : row.cStMeld;
      return text;
    }
    case AZL_COL_REPORT_TEXT: return row.szMeld;
    case AZL_COL_FILE_REF: return row.szAkte;
    case AZL_COL_CERTIFICATE: return row.szUrkundenNr;
    case AZL_COL_PRICE: return row.dPreis > 0.1 ? AmountText(row.dPreis) : "-";
    case AZL_COL_COLOUR: return g_mainWindow ? Dash(row.szFarbe) : " ";
    case AZL_COL_MAKE: return row.szHstBenn;
    case AZL_COL_BUILD_YEAR: return row.nBaujahr >= 1 ? std::to_string(row.nBaujahr) : "-";
    case AZL_COL_BUYER: return row.szKbKueEin;
    case AZL_COL_SELLER: return row.szKbKueVer;
    case AZL_COL_APPRAISER: return row.szKbKueSv;
    case AZL_COL_SEAL_0: return (row.cSiegelStu & 1) != 0 ? res_String(4400, 100) : "-";
    case AZL_COL_SEAL_1: return (row.cSiegelStu & 2) != 0 ? res_String(4400, 100) : "-";
    case AZL_COL_TEXT_VARS: {
      if (row.nProgDatenInd == -1) return "-";
      const std::string yes = res_String(4400, 100);
      return yes.empty() ? "-" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(yes[0]))));
    }
    case AZL_COL_VIN: return row.szFzIdent;
    case AZL_COL_USER_GROUP: return row.szBenuGrp;
    case AZL_COL_BRANCH: return row.szFiliale;
    case AZL_COL_VEHICLE_GROUP: return row.szFgBenn;
    case AZL_COL_MILEAGE: return e.nKmGeschInd == 0 ? AmountText(e.lKmGesch) : "-";
    case AZL_COL_FIRST_REG: return e.nErstzulInd == 0 ? DateText(e.dtErstzul) : "-";
    case AZL_COL_FREE_COLOUR: return e.szFarbeFrei;
    case AZL_COL_STOCK_DAYS: return std::to_string(e.nStandtage);
    case AZL_COL_REPAIR_VALUE: return AmountText(e.dInsWeI);
    case AZL_COL_TAX: return g_mainWindow ? std::string(1, e.cKzSteu == 0 ? '-' : e.cKzSteu) : " ";
    case AZL_COL_PURCHASE_VALUE: return e.nEweEndLbInd == 0 ? AmountText(e.dEweEndLb) : "-";
    case AZL_COL_PURCHASE_PRICE: return e.nEkInd == 0 ? AmountText(e.dEk) : "-";
    case AZL_COL_SALES_VALUE: return e.nVweEndLbInd == 0 ? AmountText(e.dVweEndLb) : "-";
    case AZL_COL_SALE_PRICE: return e.nVkInd == 0 ? AmountText(e.dVk) : "-";
    case AZL_COL_POWER: return e.nKilowattInd == 0 ? AmountText(e.dKilowatt) : "-";
    case AZL_COL_CCM: return e.nCcmInd == 0 ? std::to_string(e.lCcm) : "-";
    case AZL_COL_FUEL: return e.szKstoffArt;
    case AZL_COL_RESERVED_UNTIL: return e.nResBisInd == 0 ? DateText(e.dtResBis) : "-";
    case AZL_COL_STORED_DAYS: return std::to_string(e.nStandtageKvr);
    case AZL_COL_LOCATION: return e.szStandort;
    case AZL_COL_RESERVED: return std::string(1, e.cReserviert);
    case AZL_COL_CUSTOMER_NO: return e.szKundenNr;
    default: return "";
  }
}
