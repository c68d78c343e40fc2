// The case list's data: one row per case as the case-list query reads it
// (the case header joined with its vehicle, keeper, report, price and
// administration rows), the column ids of the list and the sort part of the
// list options.
//
// Texts are zero-terminated Windows-1252 arrays of the column's width plus
// one. Indicators are the database's: -1 no value, 0 value. The extended
// part is always there; it holds zeros unless the row was read with the
// extended column set (nErweitert 1).
#pragma once

#include <cstdint>

#include "platform/sql/sql_types.h"

// Column ids of the case list: 40 to 67 the standard set, 100 to 117 the
// extended set.
enum AzlColumn : std::int16_t {
  AZL_COL_LOCK = 40,             // lock mark
  AZL_COL_STATUS = 41,           // case status
  AZL_COL_NAME = 42,             // keeper's (or previous owner's) name and first name
  AZL_COL_TYPE = 43,             // main-type and sub-type text
  AZL_COL_CHANGED = 44,          // time of the last change
  AZL_COL_PLATE = 45,            // plate
  AZL_COL_AZ = 46,               // case number
  AZL_COL_DEALER = 47,           // dealer number
  AZL_COL_CREATED = 48,          // creation time
  AZL_COL_REPORT_STATE = 49,     // report-status change and report status
  AZL_COL_REPORT_TEXT = 50,      // message text of the outside pricing system
  AZL_COL_FILE_REF = 51,         // vehicle file number
  AZL_COL_CERTIFICATE = 52,      // certificate number
  AZL_COL_PRICE = 53,            // marked price, else the final sales value
  AZL_COL_COLOUR = 54,           // colour
  AZL_COL_MAKE = 55,             // make name
  AZL_COL_BUILD_YEAR = 56,       // build year
  AZL_COL_BUYER = 57,            // purchaser's short name
  AZL_COL_SELLER = 58,           // seller's short name
  AZL_COL_APPRAISER = 59,        // appraiser's short name
  AZL_COL_SEAL_0 = 60,           // bit 0 of the seal level
  AZL_COL_SEAL_1 = 61,           // bit 1 of the seal level
  AZL_COL_TEXT_VARS = 62,        // marker for the case's text variables
  AZL_COL_VIN = 63,              // identification number
  AZL_COL_USER_GROUP = 64,       // user group of the user of the last change
  AZL_COL_BRANCH = 65,           // branch
  AZL_COL_VEHICLE_GROUP = 67,    // vehicle group name
  AZL_COL_MILEAGE = 100,         // mileage
  AZL_COL_FIRST_REG = 101,       // first registration
  AZL_COL_FREE_COLOUR = 102,     // free colour text
  AZL_COL_STOCK_DAYS = 103,      // stock days computed
  AZL_COL_REPAIR_VALUE = 104,    // KAFZ_INS_WE_I
  AZL_COL_TAX = 105,             // tax marker
  AZL_COL_PURCHASE_VALUE = 106,  // KAFZ_EWE_END_LB
  AZL_COL_PURCHASE_PRICE = 107,  // KAVE_EK
  AZL_COL_SALES_VALUE = 108,     // KAFZ_VWE_END_LB
  AZL_COL_SALE_PRICE = 109,      // KAVE_VK
  AZL_COL_POWER = 110,           // power in kW
  AZL_COL_CCM = 111,             // cubic capacity
  AZL_COL_FUEL = 112,            // fuel kind
  AZL_COL_RESERVED_UNTIL = 113,  // reserved until
  AZL_COL_STORED_DAYS = 114,     // stock days stored with the valuation
  AZL_COL_LOCATION = 115,        // location
  AZL_COL_RESERVED = 116,        // reserved marker ('J' or 'N')
  AZL_COL_CUSTOMER_NO = 117,     // customer number
};

// The part of a row read only with the extended column set.
struct Ut_AzlZeileErw {
  std::int32_t lKmGesch;  // KAFH_KM_GESCH
  std::int16_t nKmGeschInd;
  t_DateTime dtErstzul;  // KAFH_ERSTZUL
  std::int16_t nErstzulInd;
  char szFarbeFrei[31];        // KAFH_FARBE_FREI
  char szStandort[31];         // KAVE_STANDORT
  std::int16_t nStandtage;     // days in stock, computed
  std::int16_t nStandtageKvr;  // KAFZ_TAGE_KVR
  char cReserviert;            // 'J' when KAIB_RES_BIS or KAIB_RES_FUER holds a value, else 'N'
  char szKundenNr[31];         // customer number of the person of the row's name
  double dInsWeI;              // KAFZ_INS_WE_I
  char cKzSteu;                // KAFZ_KZ_STEU, 0 when NULL
  double dEweEndLb;            // KAFZ_EWE_END_LB
  std::int16_t nEweEndLbInd;
  double dEk;  // KAVE_EK
  std::int16_t nEkInd;
  double dVweEndLb;  // KAFZ_VWE_END_LB
  std::int16_t nVweEndLbInd;
  double dVk;  // KAVE_VK
  std::int16_t nVkInd;
  double dKilowatt;  // KAFH_KILOWATT
  std::int16_t nKilowattInd;
  std::int32_t lCcm;  // KAFH_CCM
  std::int16_t nCcmInd;
  char szKstoffArt[3];  // KAFH_KSTOFF_ART
  t_DateTime dtResBis;  // KAIB_RES_BIS
  std::int16_t nResBisInd;
  std::int16_t nResFuer;  // KAIB_RES_FUER
  std::int16_t nResFuerInd;
};

// One case of the case list.
struct Ut_AzlZeile {
  std::int16_t nErweitert;  // 1 when the extended part was filled
  std::uint8_t cStatus;     // case status 1 to 4 (1 pre-stock, 2 in stock, 3 sold), 0 none
  std::int16_t nSperre;     // lock mark: '*' while a user holds the case, else ' '
  char szAz[13];            // case number (key)
  char szAzAnzeige[13];     // case number (display copy)
  t_DateTime dtErst;        // creation time
  t_DateTime dtLae;         // time of the last change
  char szAmtlKz[31];        // plate (KAFH_AMTL_KZ_VK)
  std::uint8_t cFzArt;      // vehicle kind (KAFH_FZA_MA_2)
  char szHtText[82];        // main-type text
  char szUtText[114];       // sub-type text
  char szName[41];          // keeper's name, or the previous owner's
  char szVorname[41];       // first name of the same person
  char cStMeld;             // report status (KARP_ST_MELD)
  char cStMeldAe;           // report-status change (KAIB_ST_MELD_AE)
  char szMeld[31];          // report text (KARP_MELD)
  char szAkte[31];          // file reference (KAVE_AKTE)
  char szHaendlNr[31];      // dealer number (KAKT_HAENDL_NR)
  char szUrkundenNr[15];    // certificate number
  double dPreis;            // marked price, else KAFZ_VWE_END_LB, else 0
  char szFarbe[4];          // colour key (KAFH_FARBE)
  char szHstBenn[31];       // make name (KAFH_HST_BENN)
  std::int16_t nBaujahr;    // build year, 0 when unknown
  std::uint8_t cSiegelStu;  // seal bits (KAIB_SIEGEL_STU), 0 when NULL
  char szKbKueEin[7];       // purchaser's short name (KAVE_KB_KUE_EIN)
  char szKbKueVer[7];       // seller's short name (KAVE_KB_KUE_VER)
  char szKbKueSv[7];        // appraiser's short name (KAIB_KB_KUE_SV)
  t_DateTime dtDatumBerv;   // report date (KAVE_DATUM_BERV)
  std::int16_t nDatumBervInd;
  std::int16_t nResFuer;  // reserved for (KAIB_RES_FUER)
  std::int16_t nResFuerInd;
  std::int16_t nProgDatenInd;  // 0 when the case has program text variables, -1 when not
  char szFzIdent[22];          // identification number (KAFH_FZ_IDENT)
  char szBenuId[21];           // login id of the user of the last change
  char szBenuGrp[13];          // user group of that user
  char szKvrStamm[11];         // customer master number (KAKT_KVR_STAMM)
  char szFiliale[201];         // branch (KAVE_FILIALE)
  char szFgBenn[31];           // vehicle group name (KFFG_BENN)
  Ut_AzlZeileErw erw;          // extended part
};

// The row as the case-list sort names it.
using t_AzlRow = Ut_AzlZeile;

// The sort part of the case-list options: the column ids of sort levels 0,
// 1 and 2, then their directions (1 ascending, 2 descending).
struct t_AzlSortSettings {
  std::int16_t nKey[3];
  std::int16_t nDir[3];
};
