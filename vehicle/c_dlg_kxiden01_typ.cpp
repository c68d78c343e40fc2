// The case dialog: the catalogue data of the chosen vehicle into the case,
// the valuation marks of the case, and the row texts of the level boxes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/kxg_mwst.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrhtso.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrmsaa.h"
#include "tables/kvrrmska.h"
#include "tables/kvrrrfkt.h"
#include "tables/kvrrxkba.h"
#include "tables/kvrrxmhg.h"
#include "users/bv_ta.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/kxiden01_util.h"

namespace {

// A text column of the catalogue into a case column: the value when the
// source is not NULL, and the source's indicator.
void CopyText(char* target, std::size_t size, std::int16_t* targetInd, const char* source, std::int16_t sourceInd) {
  if (sourceInd == 0) kx_SetText(target, size, source);
  if (targetInd != nullptr) *targetInd = sourceInd;
}

// A text column without indicator: the indicator follows the text.
void CopyTextDerived(char* target, std::size_t size, std::int16_t* targetInd, const char* source) {
  kx_SetText(target, size, source);
  *targetInd = kx_Trim(std::string(source)).empty() ? -1 : 0;
}

double Round1(double value) { return std::floor(value + 0.5); }

}  // namespace

RC c_DLG_KXIDEN01::Kx_FillCdDataIntoAz(std::uint8_t bFillCombo, std::uint8_t bFillAzAll) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_FillCdDataIntoAz", __FILE__, __LINE__);
  RC rc = Kx_MSFA_IntoAz(bFillCombo);
  if (rc == RC_OK) rc = Kx_HHST_IntoAz(bFillCombo);
  if (rc == RC_OK) rc = Kx_MSHT_IntoAz(bFillCombo, bFillAzAll);
  if (rc != RC_OK) return rc;
  rc = Kx_MSUT_IntoAz(bFillCombo, bFillAzAll);
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  t_KVRRKAF2* kaf2 = kx_Row<t_KVRRKAF2>(pNdAz, GZ_KVRRKAF2);
  if (kafh != nullptr && kaf2 != nullptr && (bFillAzAll || kaf2->KAF2_CO2 <= 0) && kafh->KAFH_FZA_MA != 2 &&
      kafh->KAFH_FZA_MA != 4) {
    const double factor = kafh->KAFH_KSTOFF_TYP[0] == 'B' ? 23.7 : kafh->KAFH_KSTOFF_TYP[0] == 'D' ? 26.5 : 0.0;
    const double co2 = Round1(kafh->KAFH_DIN_VERBR * factor);
    kaf2->KAF2_CO2 = co2;
    if (co2 > 0) kaf2->KAF2_CO2_ind = 0;
  }
  if (rc == RC_OK) rc = Kx_MDUB_IntoAz(bFillAzAll);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_MSFA_IntoAz(std::uint8_t) {
  const t_KVRRMSFA* row = SelectFahrzeug.GetSelectedFZARow();
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (row == nullptr || kafh == nullptr) return RC_OK;
  CopyTextDerived(kafh->KAFH_FZA_MA_BEN, sizeof kafh->KAFH_FZA_MA_BEN, &kafh->KAFH_FZA_MA_BEN_ind, row->MSFA_BENN);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_HHST_IntoAz(std::uint8_t) {
  const t_KVRRHHST* row = SelectFahrzeug.GetSelectedHSTRow();
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (row == nullptr || kafh == nullptr) return RC_OK;
  CopyTextDerived(kafh->KAFH_HST_BENN, sizeof kafh->KAFH_HST_BENN, &kafh->KAFH_HST_BENN_ind, row->HHST_BENN);
  std::memcpy(kafh->KAFH_HST_BENN_K, kafh->KAFH_HST_BENN, sizeof kafh->KAFH_HST_BENN_K);
  kafh->KAFH_HST_BENN_K_ind = kafh->KAFH_HST_BENN_ind;
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_MSHT_IntoAz(std::uint8_t, std::uint8_t bFillAzAll) {
  const t_KVRRMSHT* row = SelectFahrzeug.GetSelectedHTRow();
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (row == nullptr || kafh == nullptr) return RC_OK;
  CopyText(kafh->KAFH_HT_BE_1_MA, sizeof kafh->KAFH_HT_BE_1_MA, &kafh->KAFH_HT_BE_1_MA_ind, row->MSHT_BENN_1,
           row->MSHT_BENN_1_ind);
  CopyText(kafh->KAFH_HT_BE_2_MA, sizeof kafh->KAFH_HT_BE_2_MA, &kafh->KAFH_HT_BE_2_MA_ind, row->MSHT_BENN_2,
           row->MSHT_BENN_2_ind);
  CopyText(kafh->KAFH_HT_BE_3_MA, sizeof kafh->KAFH_HT_BE_3_MA, &kafh->KAFH_HT_BE_3_MA_ind, row->MSHT_BENN_3,
           row->MSHT_BENN_3_ind);
  CopyText(kafh->KAFH_HT_BEZ_1_M, sizeof kafh->KAFH_HT_BEZ_1_M, &kafh->KAFH_HT_BEZ_1_M_ind, row->MSHT_BENN_ZUS_1,
           row->MSHT_BENN_ZUS_1_ind);
  CopyText(kafh->KAFH_HT_BEZ_2_M, sizeof kafh->KAFH_HT_BEZ_2_M, &kafh->KAFH_HT_BEZ_2_M_ind, row->MSHT_BENN_ZUS_2,
           row->MSHT_BENN_ZUS_2_ind);
  if (!bFillAzAll) return RC_OK;
  CopyText(kafh->KAFH_KSTOFF_ART, sizeof kafh->KAFH_KSTOFF_ART, &kafh->KAFH_KSTOFF_ART_ind, row->MSHT_KSTOFF_ART,
           row->MSHT_KSTOFF_ART_ind);
  return Kx_KraftstoffartIntoAz(row);
}

RC c_DLG_KXIDEN01::Kx_KraftstoffartIntoAz(const t_KVRRMSHT* pKVRRMSHT) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (pKVRRMSHT == nullptr || kafh == nullptr || pKVRRMSHT->MSHT_KSTOFF_ART_ind != 0) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  t_KVRRMSKA row;
  (void)sql_KVRRMSKA_Init(&row);
  if (rc == RC_OK) {
    kx_SetText(row.MSKA_KSTOFF_ART, sizeof row.MSKA_KSTOFF_ART, pKVRRMSHT->MSHT_KSTOFF_ART);
    rc = sql_KVRRMSKA_Read(cv2_lDbIdCd1, &row);
    ta.Abort();
  }
  if (rc == RC_OK) {
    kx_SetText(kafh->KAFH_KA_KUERZEL, sizeof kafh->KAFH_KA_KUERZEL, row.MSKA_KA_KUERZEL);
    kx_SetText(kafh->KAFH_KSTOFF_TYP, sizeof kafh->KAFH_KSTOFF_TYP, row.MSKA_KSTOFF_TYP);
    kafh->KAFH_KA_KUERZEL_ind = 0;
    kafh->KAFH_KSTOFF_TYP_ind = 0;
  } else {
    kafh->KAFH_KA_KUERZEL_ind = -1;
    kafh->KAFH_KSTOFF_TYP_ind = -1;
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_MSUT_IntoAz(std::uint8_t, std::uint8_t bFillAzAll) {
  const t_KVRRMSUT* row = SelectFahrzeug.GetSelectedUTRow();
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (row == nullptr || kafh == nullptr) return RC_OK;
  CopyText(kafh->KAFH_UT_MA_BENN, sizeof kafh->KAFH_UT_MA_BENN, &kafh->KAFH_UT_MA_BENN_ind, row->MSUT_BENN,
           row->MSUT_BENN_ind);
  CopyText(kafh->KAFH_UT_MA_BES, sizeof kafh->KAFH_UT_MA_BES, &kafh->KAFH_UT_MA_BES_ind, row->MSUT_BES,
           row->MSUT_BES_ind);
  CopyText(kafh->KAFH_UT_MA_BE_S, sizeof kafh->KAFH_UT_MA_BE_S, &kafh->KAFH_UT_MA_BE_S_ind, row->MSUT_BENN_SOMO,
           row->MSUT_BENN_SOMO_ind);
  if (row->MSUT_FZA_ind == 0) kafh->KAFH_FZA = row->MSUT_FZA;
  if (pAz->HasUqPart()) {
    if (row->MSUT_HT_ind == 0) kafh->KAFH_HT = row->MSUT_HT;
    if (row->MSUT_UT_ind == 0) kafh->KAFH_UT = row->MSUT_UT;
  }
  if (row->MSUT_AV_SOMO_ind == 0) kafh->KAFH_AV_SOMO = row->MSUT_AV_SOMO;
  if (row->MSUT_UT_ind == 0) kafh->KAFH_UT_LOGIK = row->MSUT_UT;
  if (row->MSUT_HT_ind == 0) kafh->KAFH_HT_LOGIK = row->MSUT_HT;
  if (!bFillAzAll) return RC_OK;
  kafh->KAFH_ANZ_ZYL = row->MSUT_ANZ_ZYL;
  kafh->KAFH_ANZ_ZYL_ind = row->MSUT_ANZ_ZYL_ind;
  CopyText(kafh->KAFH_ZYL_ANORD, sizeof kafh->KAFH_ZYL_ANORD, &kafh->KAFH_ZYL_ANORD_ind, row->MSUT_ZYL_ANORD,
           row->MSUT_ZYL_ANORD_ind);
  kafh->KAFH_CCM = row->MSUT_CCM;
  kafh->KAFH_CCM_ind = row->MSUT_CCM_ind;
  kafh->KAFH_KILOWATT = row->MSUT_KILOWATT;
  kafh->KAFH_KILOWATT_ind = row->MSUT_KILOWATT_ind;
  kafh->KAFH_PS = row->MSUT_PS_HST_ind == 0 ? row->MSUT_PS_HST : 0;
  if (kafh->KAFH_PS == 0 && row->MSUT_PS_ind == 0) kafh->KAFH_PS = row->MSUT_PS;
  kafh->KAFH_ANZ_TUE_SI = row->MSUT_ANZ_TUE_SI;
  kafh->KAFH_ANZ_TUE_SI_ind = row->MSUT_ANZ_TUE_SI == 0 ? -1 : 0;
  RC rc = RC_OK;
  if (row->MSUT_AUFBAUA_ind == 0) kx_SetText(kafh->KAFH_AUFBAUA, sizeof kafh->KAFH_AUFBAUA, row->MSUT_AUFBAUA);
  rc = Kx_AufbauartKuerzelIntoAz(row);
  kafh->KAFH_ANZ_SITZ = row->MSUT_ANZ_SITZ;
  kafh->KAFH_ANZ_SITZ_ind = row->MSUT_ANZ_SITZ == 0 ? -1 : 0;
  if (row->MSUT_SKL_ind == 0) kx_SetText(kafh->KAFH_SKL, sizeof kafh->KAFH_SKL, row->MSUT_SKL);
  CopyText(kafh->KAFH_TYP_KUE, sizeof kafh->KAFH_TYP_KUE, &kafh->KAFH_TYP_KUE_ind, row->MSUT_TYP_KUE,
           row->MSUT_TYP_KUE_ind);
  CopyText(kafh->KAFH_VERK_BE_MA, sizeof kafh->KAFH_VERK_BE_MA, &kafh->KAFH_VERK_BE_MA_ind, row->MSUT_VERK_BEZ,
           row->MSUT_VERK_BEZ_ind);
  String drive;
  if (Controler->GetDriveTypeText(&drive)) {
    kx_SetText(kafh->KAFH_ANTRIEB, sizeof kafh->KAFH_ANTRIEB, drive.Std());
    kafh->KAFH_ANTRIEB_ind = 0;
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_AufbauartKuerzelIntoAz(const t_KVRRMSUT* pKVRRMSUT) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (pKVRRMSUT == nullptr || kafh == nullptr || pKVRRMSUT->MSUT_AUFBAUA_ind != 0) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  t_KVRRMSAA row;
  (void)sql_KVRRMSAA_Init(&row);
  if (rc == RC_OK) {
    row.MSAA_FZA_MA = pKVRRMSUT->MSUT_FZA_MA;
    kx_SetText(row.MSAA_AUFBAUA, sizeof row.MSAA_AUFBAUA, pKVRRMSUT->MSUT_AUFBAUA);
    rc = sql_KVRRMSAA_Read(cv2_lDbIdCd1, &row);
    ta.Abort();
  }
  if (rc == RC_OK) {
    kx_SetText(kafh->KAFH_AA_KUERZEL, sizeof kafh->KAFH_AA_KUERZEL, row.MSAA_AA_KUERZEL);
    kafh->KAFH_AA_KUERZEL_ind = 0;
  } else {
    kx_SetText(kafh->KAFH_AA_KUERZEL, sizeof kafh->KAFH_AA_KUERZEL, "");
    kafh->KAFH_AA_KUERZEL_ind = -1;
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_MDUB_IntoAz(std::uint8_t) {
  const t_KVRRMDUB* selected = SelectFahrzeug.GetSelectedBJRow();
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (selected == nullptr || kafz == nullptr) return RC_OK;
  t_KVRRMDUB row = *selected;
  kafz->KAFZ_EZ_VERL_NP = row.MDUB_EZ_VERL_NP;
  kafz->KAFZ_RABATT_NP = row.MDUB_RABATT_NP;
  kafz->KAFZ_RAB_SO_NP = row.MDUB_RAB_SO_NP;
  kafz->KAFZ_VERLUST_NP = row.MDUB_VERLUST_NP;
  kafz->KAFZ_EZ_VERL_NP_ind = kafz->KAFZ_RABATT_NP_ind = kafz->KAFZ_RAB_SO_NP_ind = kafz->KAFZ_VERLUST_NP_ind = 0;
  Kx_MwstNpKzIntoMdub(&row);
  kx_SetText(kafz->KAFZ_KZ_MWST_NP, sizeof kafz->KAFZ_KZ_MWST_NP, row.MDUB_KZ_MWST_NP);
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_MdubWerteIntoAz(const t_KVRRMDUB* pRow) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (pRow == nullptr || kafh == nullptr || kafz == nullptr) return;
  kx_SetText(kafh->KAFH_TOKL, sizeof kafh->KAFH_TOKL, pRow->MDUB_TOKL);
  kafz->KAFZ_BEZ_FAHR = pRow->MDUB_BEZ_FSTR;
  kafz->KAFZ_STZ_ind = pRow->MDUB_STZ_ind;
  if (pRow->MDUB_STZ_ind == 0) kx_SetText(kafz->KAFZ_STZ, sizeof kafz->KAFZ_STZ, pRow->MDUB_STZ);
}

void c_DLG_KXIDEN01::Kx_FillKmIntoAz() {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return;
  std::int64_t km = 0;
  if (!kx_ParseNumber(kx_Trim(Maske.Text(KXID_NUM_IDEN01_KM)), &km) || km < 0) {
    kafh->KAFH_KM_GESCH_ind = -1;
    return;
  }
  c_MileageExtension* ext = c_MileageExtension::Instance(pNdAz);
  if (ext != nullptr && ext->IsActive()) {
    // The entered unit's value is kept; the case column follows it.
    ext->SetMileage(static_cast<std::int32_t>(km));
    ext->ConvertAzMileages();
    return;
  }
  kafh->KAFH_KM_GESCH = static_cast<std::int32_t>(km);
  kafh->KAFH_KM_GESCH_ind = 0;
  kafh->KAFH_KM_TACHO = kafh->KAFH_KM_GESCH;
  kafh->KAFH_KM_TACHO_ind = 0;
}

std::string c_DLG_KXIDEN01::Kx_CrWhereBaureihe() {
  char text[512];
  std::snprintf(text, sizeof text,
                ", KVRRXMHZ where XMHZ_FZA_MA = %d and XMHZ_HST = %d and XMHZ_HT_MA = %d and "
                "XMHG_HT_GRP_KX = XMHZ_HT_GRP_KX and XMHG_FZA_MA = XMHZ_FZA_MA and XMHG_HST = XMHZ_HST",
                DecAkt.key.shownKind, DecAkt.key.make, DecAkt.key.shownMainType);
  return text;
}

RC c_DLG_KXIDEN01::Kx_BaureiheIntoAz(const std::string& sWhere) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (IsManual() || kafh == nullptr) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRXMHG row;
  (void)sql_KVRRXMHG_Init(&row);
  rc = sql_KVRRXMHG_CRead(cv2_lDbIdCd1, sWhere.c_str(), &row);
  (void)sql_KVRRXMHG_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  ta.Abort();
  if (rc == RC_OK) {
    kx_SetText(kafh->KAFH_HT_GRP_KX, sizeof kafh->KAFH_HT_GRP_KX, row.XMHG_HT_GRP_KX);
    CopyTextDerived(kafh->KAFH_HG_BENN, sizeof kafh->KAFH_HG_BENN, &kafh->KAFH_HG_BENN_ind, row.XMHG_BENN);
  }
  return rc_NoRowIsOk(rc);
}

void c_DLG_KXIDEN01::Kx_MwstIntoAz(std::uint8_t bOverWrite) {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr || (bOverWrite != 1 && kafz->KAFZ_MWST_SATZ != 0)) return;
  kafz->KAFZ_MWST_SATZ = kxg_GetMwstSatz(nullptr, nullptr, false);
}

void c_DLG_KXIDEN01::Kx_WerkPreisIntoAz(std::uint8_t bOverWrite) {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  if (ta.Started() != RC_OK) return;
  t_KVRRKOAL row;
  (void)sql_KVRRKOAL_Init(&row);
  row.KOAL_LNR = 1;
  const RC rc = sql_KVRRKOAL_Read(cv2_lDbIdDisk, &row);
  ta.Abort();
  if (rc != RC_OK || (bOverWrite != 1 && kafz->KAFZ_WERK_PREIS != 0)) return;
  kafz->KAFZ_WERK_PREIS = row.KOAL_WERK_PREIS * (100.0 + kafz->KAFZ_MWST_SATZ) / 100.0;
}

RC c_DLG_KXIDEN01::Kx_SomoTexteIntoAz(std::int16_t) {
  // The case's special-model text rows are not taken over by this program
  // yet: a case with a special model says so loudly.
  if (Kx_HatSomo() == 0) return RC_OK;
  static bool reported = false;
  return ut_NotWired("Kx_SomoTexteIntoAz", &reported);
}

namespace {

// A build period as "MM/YYYY".
std::string PeriodText(std::int16_t period) {
  int month = period % 120 / 10;
  int year = 1970 + period / 120;
  if (month == 0) {
    month = 12;
    --year;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%04d", month, year);
  return text;
}

}  // namespace

RC c_DLG_KXIDEN01::Kx_CheckSomoText(std::int16_t& nBz, std::uint8_t bMeldung) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return RC_OK;
  char where[256];
  std::snprintf(where, sizeof where,
                "where HTSO_FZA = %d and HTSO_HST = %d and HTSO_HT = %d and HTSO_UT = %d and HTSO_AV = %ld "
                "order by HTSO_BZ_VON asc",
                kafh->KAFH_FZA, kafh->KAFH_HST, kafh->KAFH_HT_LOGIK, kafh->KAFH_UT_LOGIK,
                static_cast<long>(kafh->KAFH_AV_SOMO));
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRHTSO row;
  (void)sql_KVRRHTSO_Init(&row);
  rc = sql_KVRRHTSO_CRead(cv2_lDbIdCd1, where, &row);
  (void)sql_KVRRHTSO_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  ta.Abort();
  if (rc != RC_OK) return rc;
  nBz = row.HTSO_BZ_VON;
  if (kafh->KAFH_BEW_BZ_ind == 0 && kafh->KAFH_BEW_BZ < nBz) {
    if (bMeldung == 1) {
      char text[256];
      std::snprintf(text, sizeof text, res_String(4420, 82).c_str(), PeriodText(nBz).c_str());
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 82, text);
    }
    return RC_CANCEL;
  }
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_CheckBwBauzeit(std::int16_t& nCheckBz, std::uint8_t bMeldung) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRHTUT row;
  (void)sql_KVRRHTUT_Init(&row);
  row.HTUT_FZA = kafh->KAFH_FZA;
  row.HTUT_HST = kafh->KAFH_HST;
  row.HTUT_HT = kafh->KAFH_HT;
  row.HTUT_UT = kafh->KAFH_UT;
  rc = sql_KVRRHTUT_Read(cv2_lDbIdCd1, &row);
  ta.Abort();
  if (rc != RC_OK) return rc;
  nCheckBz = row.HTUT_BZ_EWV_1;
  if (kafh->KAFH_BEW_BZ_ind == 0 && kafh->KAFH_BEW_BZ < nCheckBz) {
    if (bMeldung == 1) {
      char text[256];
      std::snprintf(text, sizeof text, res_String(4420, 83).c_str(), PeriodText(nCheckBz).c_str());
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 83, text);
    }
    return RC_CANCEL;
  }
  return RC_OK;
}

std::uint8_t c_DLG_KXIDEN01::Kx_HatSomo() {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  return kafh != nullptr && kafh->KAFH_AV_SOMO != 0 ? 1 : 0;
}

RC c_DLG_KXIDEN01::Kx_TypklassenIntoAz(const std::string& sHstKey, const std::string& sTypKey) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRXKBA row;
  (void)sql_KVRRXKBA_Init(&row);
  kx_SetText(row.XKBA_HST_SCHL, sizeof row.XKBA_HST_SCHL, sHstKey);
  kx_SetText(row.XKBA_TYP_SCHL, sizeof row.XKBA_TYP_SCHL, sTypKey);
  row.XKBA_TYP_SCHL_E = 1;
  rc = sql_KVRRXKBA_Read(cv2_lDbIdCd1, &row);
  ta.Abort();
  if (rc != RC_OK) return rc_NoRowIsOk(rc);
  auto take = [](char* target, std::size_t size, std::int16_t* ind, const char* newer, std::int16_t newerInd,
                 const char* older, std::int16_t olderInd) {
    if (newerInd == 0) {
      kx_SetText(target, size, newer);
      *ind = 0;
    } else if (olderInd == 0) {
      kx_SetText(target, size, older);
      *ind = 0;
    }
  };
  take(kafh->KAFH_TYP_VOLL, sizeof kafh->KAFH_TYP_VOLL, &kafh->KAFH_TYP_VOLL_ind, row.XKBA_TKL_VOLL_N,
       row.XKBA_TKL_VOLL_N_ind, row.XKBA_TKL_VOLL, row.XKBA_TKL_VOLL_ind);
  take(kafh->KAFH_TYP_TEIL, sizeof kafh->KAFH_TYP_TEIL, &kafh->KAFH_TYP_TEIL_ind, row.XKBA_TKL_TEIL_N,
       row.XKBA_TKL_TEIL_N_ind, row.XKBA_TKL_TEIL, row.XKBA_TKL_TEIL_ind);
  take(kafh->KAFH_TYP_HAFT, sizeof kafh->KAFH_TYP_HAFT, &kafh->KAFH_TYP_HAFT_ind, row.XKBA_TKL_HAFT_N,
       row.XKBA_TKL_HAFT_N_ind, row.XKBA_TKL_HAFT, row.XKBA_TKL_HAFT_ind);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_FzTypSchluesselIntoAz(const std::string& sHstKey, const std::string& sTypKey) {
  t_KVRRKARP* karp = kx_Row<t_KVRRKARP>(pNdAz, GZ_KVRRKARP);
  if (karp == nullptr) return RC_OK;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRRFKT row;
  (void)sql_KVRRRFKT_Init(&row);
  row.RFKT_PSYS_SCHL = 1;
  kx_SetText(row.RFKT_KBA_HST_SC, sizeof row.RFKT_KBA_HST_SC, sHstKey);
  kx_SetText(row.RFKT_KBA_TYP_SC, sizeof row.RFKT_KBA_TYP_SC, sTypKey);
  row.RFKT_TYP_SCHL_E = 1;
  rc = sql_KVRRRFKT_Read(cv2_lDbIdCd1, &row);
  ta.Abort();
  if (rc != RC_OK) return rc_NoRowIsOk(rc);
  kx_SetText(karp->KARP_FZ_TYP_SCH, sizeof karp->KARP_FZ_TYP_SCH, row.RFKT_FZ_TYP_SCH);
  karp->KARP_FZ_TYP_SCH_ind = 0;
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_SetKfmDaten() {
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  if (kaib == nullptr) return;
  if (bBewertungGezaehlt == 0) {
    ++kaib->KAIB_ANZ_BEW;
    bBewertungGezaehlt = 1;
  }
  if (kaib->KAIB_ZP_EBEW_ind != 0) {
    sqlt_DtNow(kaib->KAIB_ZP_EBEW, DT_RANGE_YYMS);
    kaib->KAIB_ZP_EBEW_ind = 0;
  }
}

void c_DLG_KXIDEN01::Kx_ResetKfmDaten(std::uint8_t bNeubew) {
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE);
  if (kaib == nullptr) return;
  kaib->KAIB_ANZ_BEW = 0;
  bBewertungGezaehlt = 0;
  kaib->KAIB_ZP_EBEW_ind = -1;
  const int status = kaib->KAIB_STATUS_KX;
  if (status != 1 && status != 2 && status != 4) return;
  if ((status == 1 || status == 4) && kave != nullptr)
    kave->KAVE_EK_ind = kave->KAVE_VK_ind = kave->KAVE_DATUM_EK_ind = kave->KAVE_DATUM_VK_ind = -1;
  if (kafz != nullptr) {
    kafz->KAFZ_EWE_END_EB_ind = -1;
    kafz->KAFZ_VWE_END_EB_ind = -1;
    if (bNeubew == 0) {
      kafz->KAFZ_GRUNDWERT = 0;
      kafz->KAFZ_NP_ABSCHL = 0;
    }
    kafz->KAFZ_TAGE_KVR_ind = -1;
    kafz->KAFZ_TAGE_FKL_ind = -1;
  }
  if (kave != nullptr) kave->KAVE_NP_ind = -1;
}

void c_DLG_KXIDEN01::Kx_ResetPrognoseFelder() {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  kx_SetText(kafz->KAFZ_KZ_STICH_A, sizeof kafz->KAFZ_KZ_STICH_A, "N");
  kafz->KAFZ_AB_MO_D_PR = 0;
  kafz->KAFZ_STICH_BEW_ind = -1;
  kafz->KAFZ_KM_PROG = 0;
  kx_SetText(kafz->KAFZ_KZ_AB_P_M, sizeof kafz->KAFZ_KZ_AB_P_M, "A");
  kx_SetText(kafz->KAFZ_KZ_VK_P_M, sizeof kafz->KAFZ_KZ_VK_P_M, "A");
}

RC c_DLG_KXIDEN01::Kx_CompleteAzAfterBew() {
  t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE);
  const t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kave != nullptr && kafz != nullptr && kave->KAVE_NP_ind != 0) {
    kave->KAVE_NP = Round1(kafz->KAFZ_LNP);
    kave->KAVE_NP_ind = 0;
  }
  return RC_OK;
}

std::uint8_t c_DLG_KXIDEN01::Kx_IsCdStandGeaendert() {
  const t_KVRRKAKT* kakt = pNdAz->pData;
  return kakt->KAKT_LNR_CD == cv2_CdRelease.nLnrCd && kakt->KAKT_LNR_TECH == cv2_CdRelease.nLnrTech &&
                 kakt->KAKT_LNR_DATEN == cv2_CdRelease.nLnrDaten
             ? 0
             : 1;
}

void c_DLG_KXIDEN01::Kx_SetzeCdStand() {
  t_KVRRKAKT* kakt = pNdAz->pData;
  kakt->KAKT_LNR_CD = cv2_CdRelease.nLnrCd;
  kakt->KAKT_LNR_TECH = cv2_CdRelease.nLnrTech;
  kakt->KAKT_LNR_DATEN = cv2_CdRelease.nLnrDaten;
  if (t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB)) {
    // The release's time stamp as a date; a release never read has none.
    const t_DateTime& zp = cv2_CdRelease.zp;
    kaib->KAIB_DATUM_CD_ind = -1;
    if (sqlt_DtValid(zp)) {
      sqlt_DtInit(kaib->KAIB_DATUM_CD, DT_RANGE_YYDD);
      for (int unit : {DT_YY, DT_MO, DT_DD}) sqlt_DtSet(kaib->KAIB_DATUM_CD, unit, sqlt_DtGet(zp, unit));
      kaib->KAIB_DATUM_CD_ind = 0;
    }
    kaib->KAIB_JAHR_CD = cv2_CdRelease.nJahrCd;
    kaib->KAIB_MONAT_CD = cv2_CdRelease.nMonatCd;
    kaib->KAIB_LNR_IM_MON = cv2_CdRelease.nLnrImMon;
  }
}

std::uint8_t c_DLG_KXIDEN01::Kx_IsWfIni() {
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  return kaib != nullptr && (kaib->KAIB_KZ_WF_INI[0] == 'J' || kaib->KAIB_KZ_WF_INI[0] == 'j') ? 1 : 0;
}

void c_DLG_KXIDEN01::Kxg_SetzeWfIni(t_NdKVRRKAKT* tree) {
  if (t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB))
    kx_SetText(kaib->KAIB_KZ_WF_INI, sizeof kaib->KAIB_KZ_WF_INI, "J");
}

void c_DLG_KXIDEN01::Kx_TraceKzBewert() { c_FnTrace trace("c_DLG_KXIDEN01::Kx_TraceKzBewert", __FILE__, __LINE__); }

// ---- row texts of the level boxes ------------------------------------------------------------

String c_DLG_KXIDEN01::Kx_FzaText(String& out, const t_KVRRMSFA* row, std::uint8_t) {
  out = row != nullptr ? String(kx_TrimRight(row->MSFA_BENN)) : String();
  return out;
}

String c_DLG_KXIDEN01::Kx_HstText(String& out, const t_KVRRHHST* row, std::uint8_t) {
  out = row != nullptr ? String(kx_TrimRight(row->HHST_BENN)) : String();
  return out;
}

String c_DLG_KXIDEN01::Kx_HtText(String& out, const t_KVRRMSHT* row, std::uint8_t) {
  out = row != nullptr ? String(kx_TrimRight(row->MSHT_BENN_1)) : String();
  return out;
}

String c_DLG_KXIDEN01::Kx_UtText(String& out, const t_KVRRMSUT* row, std::uint8_t) {
  out = row != nullptr ? String(kx_TrimRight(row->MSUT_BENN)) : String();
  return out;
}

std::uint8_t c_DLG_KXIDEN01::Kx_IsHtZweitesPaar(const t_KVRRMSHT* row) {
  if (row == nullptr) return 0;
  return row->MSHT_FZA_MA_2_ind == 0 && row->MSHT_HT_MA_2_ind == 0 && row->MSHT_FZA_MA_2 == DecAkt.key.shownKind ? 1
                                                                                                                   : 0;
}

std::uint8_t c_DLG_KXIDEN01::Kx_IsFzaAbweichend() {
  return DecAkt.key.catalogueKind != DecAkt.key.shownKind ? 1 : 0;
}
