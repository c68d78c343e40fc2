// The first-registration, mileage and basic-price stages of the case
// dialog's valuation: the prices of the selected build year into the case
// (list new price with its VAT, basic value) and their corrections for the
// month of first registration and the mileage, which the correction engine
// computes. Where the catalogue has no price, or the engine needs an entry,
// the correction and price dialogs are opened during the valuation.
//
// What always holds:
// - KAFZ_KVR_VK_KOR = R3(basic value + series tyres) + R1 of the four
//   correction amounts (R3: to 25 by the rest of 50, R1: whole units).
// - In previous-year pricing (only the previous build year has a selling
//   price) KAFH_BJ holds the previous year only while a correction runs and
//   the selected year again afterwards.
// - Each of the first-registration, mileage and price steps runs at most
//   once until the leaving of the mask clears EzlKmErledigt.
#include <cstring>
#include <ctime>

#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_window.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsut.h"
#include "vehicle/c_netpricerule.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_seams.h"
#include "vehicle/kxiden01b_serienaufbau.h"

namespace {

constexpr int kTruckKind = 2;
constexpr std::uint16_t kEzkButton = 73;
constexpr std::uint16_t kKmkButton = 76;

RC Exit(const char* function, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit: RC=%d", function, static_cast<int>(rc));
  return rc;
}
void EntryRow(const char* function, const t_KVRRMDUB* row) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: pMDUB_Akt=%p", function, static_cast<const void*>(row));
}

void StatusText(std::uint16_t item) { kx_StatusText(res_String(4420, item)); }

void Set1(char* column, char value) {
  column[0] = value;
  column[1] = '\0';
}

bool PreviousYearPricing(const c_DLG_KXIDEN01& d) { return d.MdubAkt.GetState() == 1; }

// The build-year row of a calendar year of the selected sub type, and
// those of the years before and after it.
kxb_MdubRows RowsOfYear(const c_DLG_KXIDEN01& d, std::int16_t year) {
  const c_SelectFahrzeug& s = d.SelectFahrzeug;
  auto find = [&s](std::int16_t y) {
    return s.FindBJRow(static_cast<std::int8_t>(s.GetHTCatalogueKind()), s.GetHSTKey(), s.GetHTCatalogueKey(),
                       s.GetUTKey(), ut_BuildYear3000(y));
  };
  kxb_MdubRows rows;
  rows.akt = find(year);
  rows.vor = find(static_cast<std::int16_t>(year - 1));
  rows.nach = find(static_cast<std::int16_t>(year + 1));
  return rows;
}

// The current build-year row of the selection and its neighbours.
kxb_MdubRows CurrentRows(const c_DLG_KXIDEN01& d) {
  const t_KVRRMDUB* current = d.SelectFahrzeug.GetSelectedBJRow();
  if (current == nullptr) return kxb_MdubRows{};
  return RowsOfYear(d, static_cast<std::int16_t>(3000 - current->MDUB_BJ));
}

// The selected build year as stored in KAFH_BJ (3000 minus the year).
std::int16_t SelectedKafhBj(const c_DLG_KXIDEN01& d) {
  if (const t_KVRRMDUB* first = d.MdubAkt.First()) return first->MDUB_BJ;
  return ut_BuildYear3000(d.DecAkt.key.buildYear);
}

bool ReadOnly(const c_DLG_KXIDEN01& d) { return d.Mode() == c_Az::MODE_OPEN3 || d.Status() == 3; }

}  // namespace

// The corrected sales value: rounded basic value plus series tyres and the
// four correction amounts.
RC c_DLG_KXIDEN01::Kx_NeupreisIntoAz(const t_KVRRMDUB* pMDUB_Akt) {
  EntryRow("Kx_NeupreisIntoAz", pMDUB_Akt);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (pMDUB_Akt == nullptr || kafz == nullptr || kafh == nullptr) return Exit("Kx_NeupreisIntoAz", RC_OK);
  t_KVRRMDUB row = *pMDUB_Akt;
  double net = 0;
  if (kafh->KAFH_FZA_MA_2 == kTruckKind) {
    if (DecAkt.serienaufbau != "A" && row.MDUB_NEUPREIS_1_ind == 0) net = row.MDUB_NEUPREIS_1;
    else if (row.MDUB_NEUPREIS_2_ind == 0) net = row.MDUB_NEUPREIS_2;
  } else if (row.MDUB_NEUPREIS_1_ind == 0) {
    net = row.MDUB_NEUPREIS_1;
  }
  kafz->KAFZ_LNP_NET = net;
  Kx_MwstNpKzIntoMdub(&row);
  std::memcpy(kafz->KAFZ_KZ_MWST_NP, row.MDUB_KZ_MWST_NP, sizeof kafz->KAFZ_KZ_MWST_NP);

  Date reference = Date::Today();
  if (DecAkt.key.buildYear > 0 && DecAkt.key.buildYear != reference.GetYear()) {
    reference = Date(31, 12, static_cast<std::uint16_t>(DecAkt.key.buildYear));
  }
  if (kafz->KAFZ_MWST_SA_NP_ind != 0) {
    const double rate = kxg_GetMwstSatz(&reference, kafz->KAFZ_KZ_MWST_NP, false);
    if (rate >= 0) {
      kafz->KAFZ_MWST_SA_NP = rate;
      kafz->KAFZ_MWST_SA_NP_ind = 0;
    }
  }
  if (c_NetPriceRule(pNdAz)) kafz->KAFZ_LNP = kafz->KAFZ_LNP_NET;
  else if (row.MDUB_NEUPR_1_B_ind != 0) kafz->KAFZ_LNP = Kxg_PlusProzent(kafz->KAFZ_LNP_NET, kafz->KAFZ_MWST_SA_NP);
  else kafz->KAFZ_LNP = row.MDUB_NEUPR_1_B;
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "%s : dKAFZ_LNP_NET=%.2f", "Kx_NeupreisIntoAz", kafz->KAFZ_LNP_NET);
    ut_TracePrintf(__FILE__, __LINE__, "%s : dKAFZ_LNP    =%.2f", "Kx_NeupreisIntoAz", kafz->KAFZ_LNP);
  }
  return Exit("Kx_NeupreisIntoAz", RC_OK);
}

void c_DLG_KXIDEN01::Kx_MwstNpKzIntoMdub(t_KVRRMDUB* pRow) {
  if (pRow == nullptr) return;
  std::strcpy(pRow->MDUB_KZ_MWST_NP, "S");
  if (Controler) (void)Controler->Refresh(false);
  const t_KVRRMSUT* subType = SelectFahrzeug.GetSelectedUTRow();
  if (subType == nullptr) {
    Kxg_ZeigeInternenFehler(__FILE__, __LINE__, pParent, "Kein KVRRMSUT Eintrag!", nullptr);
    subType = SelectFahrzeug.FindUTRow(DecAkt.key.subType);
    if (subType == nullptr) Kxg_ZeigeInternenFehler(__FILE__, __LINE__, pParent, "2.Versuch: Kein KVRRMSUT Eintrag!", nullptr);
  }
  if (subType == nullptr || Land() != "E  ") return;
  const Date erstzul = kxb_Datum(DecAkt.erstzul);
  if (erstzul.GetDate() == 0 || erstzul.GetYear() >= 2008) return;
  if (pRow->MDUB_FZA_MA != 5 && pRow->MDUB_FZA_MA != 8) return;
  const bool diesel = subType->MSUT_KSTOFF_ART_ind == 0 && std::strncmp(subType->MSUT_KSTOFF_ART, "D ", 2) == 0;
  const std::int32_t limit = diesel ? 2000 : 1600;
  const std::int32_t ccm = subType->MSUT_CCM_ind == 0 ? subType->MSUT_CCM : 0;
  std::strcpy(pRow->MDUB_KZ_MWST_NP, ccm < limit ? "A" : "2");
}

RC c_DLG_KXIDEN01::Kx_VkPreisIntoAz(const t_KVRRMDUB* pMDUB_Akt) {
  EntryRow("Kx_VkPreisIntoAz", pMDUB_Akt);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (pMDUB_Akt == nullptr || kafz == nullptr) return Exit("Kx_VkPreisIntoAz", RC_OK);
  const double price = pMDUB_Akt->MDUB_VKPREIS_ind == 0 ? pMDUB_Akt->MDUB_VKPREIS : 0;
  if (c_NetPriceRule(pNdAz)) {
    double bodyValue = 0;
    if (DecAkt.serienaufbau == "A") (void)Kx_SerienaufbauRestwert(pNdAz, &bodyValue);
    kafz->KAFZ_GRUNDWERT = price - bodyValue;
  } else {
    kafz->KAFZ_GRUNDWERT = Kxg_PlusProzent(price, kafz->KAFZ_MWST_SATZ);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s : dKAFZ_GRUNDWERT=%.2f", "Kx_VkPreisIntoAz", kafz->KAFZ_GRUNDWERT);
  return Exit("Kx_VkPreisIntoAz", RC_OK);
}

void c_DLG_KXIDEN01::Kx_InitKmValues() {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  Set1(kafz->KAFZ_KZ_AB_KM_M, 'A');
  kafz->KAFZ_AB_KM_PR_D = kafz->KAFZ_AB_KM_BE_D = 0;
  kafz->KAFZ_AB_KM_PR_B = kafz->KAFZ_AB_KM_BE_B = 0;
  kafz->KAFZ_BEZ_FAHR = 0;
}

void c_DLG_KXIDEN01::Kx_InitEzlKmValues() {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  Kx_InitKmValues();
  Set1(kafz->KAFZ_KZ_ANZ_D_M, 'A');
  kafz->KAFZ_EZL_PR_D = kafz->KAFZ_EZL_BE_D = 0;
  kafz->KAFZ_EZL_PR_B = kafz->KAFZ_EZL_BE_B = 0;
  kafz->KAFZ_ANZ_DI_ZUL = 0;
}

RC c_DLG_KXIDEN01::Kx_EzlKmBewertung(std::int16_t KxAktAzBewertung) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: KxAktAzBewertung=%d", "Kx_EzlKmBewertung", KxAktAzBewertung);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return Exit("Kx_EzlKmBewertung", RC_FAIL);
  StatusText(KxAktAzBewertung == 0 ? 65 : 66);
  Set1(kafz->KAFZ_KZ_ANZ_D_M, 'A');
  const kxb_MdubRows rows = CurrentRows(*this);
  if (rows.akt == nullptr) return Exit("Kx_EzlKmBewertung", RC_FAIL);
  const t_KVRRMDUB& row = *rows.akt;
  kxb_PreisjahrIntoAz(*this, IsManual() ? 0 : MdubAkt.GetState());
  Kx_MdubWerteIntoAz(&row);
  const bool hasPrice = row.MDUB_VKPREIS_ind == 0;
  if (hasPrice) {
    (void)Kx_NeupreisIntoAz(&row);
    (void)Kx_VkPreisIntoAz(&row);
  } else if (row.MDUB_NEUPREIS_1_ind == 0 || row.MDUB_NEUPREIS_2_ind == 0) {
    (void)Kx_NeupreisIntoAz(&row);
    (void)Kx_VorjahrKorrektur(0);
    Kx_VorjahrVkPreisIntoAz(KxAktAzBewertung);
  }
  const bool previousYear = PreviousYearPricing(*this);
  RC rc = RC_OK;
  if (hasPrice || previousYear) {
    Set1(kafz->KAFZ_KZ_VK_KO_M, 'A');
    if (KxAktAzBewertung == 1) {
      Kx_InitKmValues();
      rc = kxb_CallEzkNeubewertung(pNdAz, rows);
      if (rc == RC_OK) rc = Kx_EzlKorrDialog(2);
      return Exit("Kx_EzlKmBewertung", rc);
    }
    if (!previousYear) return Exit("Kx_EzlKmBewertung", kxb_CallEzkKorrektur(pNdAz, rows, true));
  }
  kafz->KAFZ_KVR_VK_KOR = Kxg_CorrectedSaleValue(*kafz);
  return Exit("Kx_EzlKmBewertung", rc);
}

RC c_DLG_KXIDEN01::Kx_AutoEzlKmKorr() {
  if (IsManual()) return Exit("Kx_AutoEzlKmKorr", Kx_AutoPreisMsk(0));
  if (Mode() == c_Az::MODE_OPEN3) return Exit("Kx_AutoEzlKmKorr", RC_OK);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  const kxb_MdubRows rows = CurrentRows(*this);
  if (kafz == nullptr || rows.akt == nullptr) return Exit("Kx_AutoEzlKmKorr", RC_FAIL);
  const t_KVRRMDUB& row = *rows.akt;
  Kx_MdubWerteIntoAz(&row);
  Set1(kafz->KAFZ_KZ_ANZ_D_M, 'A');
  bool needsEntry = false;
  RC rc = kxb_CallEzkAutoKm(pNdAz, &row, &needsEntry);
  if (rc != RC_OK) return Exit("Kx_AutoEzlKmKorr", rc);
  if (row.MDUB_VKPREIS_ind != 0) {
    if (row.MDUB_NEUPREIS_1_ind != 0 && row.MDUB_NEUPREIS_2_ind != 0) return Exit("Kx_AutoEzlKmKorr", Kx_AutoPreisMsk(0));
    (void)Kx_NeupreisIntoAz(&row);
    (void)Kx_VorjahrKorrektur(0);
    Kx_VorjahrVkPreisIntoAz(0);
    return Exit("Kx_AutoEzlKmKorr", Kx_AutoPreisMsk(1));
  }
  (void)Kx_NeupreisIntoAz(&row);
  (void)Kx_VkPreisIntoAz(&row);
  StatusText(64);
  rc = kxb_CallEzkKorrektur(pNdAz, rows, true);
  Set1(kafz->KAFZ_KZ_VK_KO_M, 'A');
  return Exit("Kx_AutoEzlKmKorr", rc);
}

RC c_DLG_KXIDEN01::Kx_ManEzlKorr() {
  if (IsManual() || Mode() == c_Az::MODE_OPEN3 || EzlKmErledigt.IsEzl()) return Exit("Kx_ManEzlKorr", RC_OK);
  bool deviation = false;
  RC rc = kxb_CallEzkEzlPruefung(pNdAz, &deviation);
  if (rc == RC_OK && (deviation || PreviousYearPricing(*this)) && !IsNvx()) {
    rc = Kx_EzlKorrDialog(1);
    AutoDialogGezeigt.SetEzl(1);
  }
  EzlKmErledigt.SetEzl(1);
  return Exit("Kx_ManEzlKorr", rc);
}

RC c_DLG_KXIDEN01::Kx_ManKmKorr() {
  if (IsManual() || Mode() == c_Az::MODE_OPEN3 || EzlKmErledigt.IsKm()) return Exit("Kx_ManKmKorr", RC_OK);
  const kxb_MdubRows rows = CurrentRows(*this);
  if (rows.akt == nullptr) return Exit("Kx_ManKmKorr", RC_FAIL);
  bool needsEntry = false;
  const RC rc = kxb_CallEzkAutoKm(pNdAz, rows.akt, &needsEntry);
  if (rc != RC_OK) return Exit("Kx_ManKmKorr", rc);
  if (needsEntry) {
    (void)Kx_KmKorrDialog(1);
    AutoDialogGezeigt.SetKm(1);
  }
  EzlKmErledigt.SetKm(1);
  return Exit("Kx_ManKmKorr", RC_OK);
}

RC c_DLG_KXIDEN01::Kx_AutoPreisMsk(std::uint8_t bDatLnp) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: bDatLnp=%d", "Kx_AutoPreisMsk", bDatLnp);
  if (EzlKmErledigt.IsPreis() || IsNvx()) return Exit("Kx_AutoPreisMsk", RC_OK);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return Exit("Kx_AutoPreisMsk", RC_FAIL);
  RC rc = RC_OK;
  if (PreviousYearPricing(*this)) {
    rc = Kx_ManEzlKorr();
    if (rc == RC_OK) Set1(kafz->KAFZ_KZ_VK_KO_M, 'A');
  } else {
    c_MileageExtension::FreeInstance();
    rc = kxb_CallPreisDialog(pNdAz, pParent, bDatLnp != 0);
    kafz->KAFZ_KVR_VK_KOR = Kxg_RundeBetragAktWaehrung(kafz->KAFZ_GRUNDWERT + kafz->KAFZ_RWE_SERIE, 3);
    Kx_SetzeKzVkKorrektur();
    EzlKmErledigt.SetEzl(1);
    EzlKmErledigt.SetKm(1);
  }
  EzlKmErledigt.SetPreis(1);
  AutoDialogGezeigt.SetPreis(1);
  return Exit("Kx_AutoPreisMsk", rc);
}

RC c_DLG_KXIDEN01::Kx_VorjahrKorrektur(std::uint8_t bBehalten) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return Exit("Kx_VorjahrKorrektur", RC_OK);
  RC rc = RC_OK;
  if (PreviousYearPricing(*this) && MdubAkt.Second() != nullptr) {
    const std::int16_t previous = MdubAkt.Second()->MDUB_BJ;
    kafh->KAFH_BJ = previous;
    kafh->KAFH_BJ_ind = 0;
    rc = kxb_CallEzkKorrektur(pNdAz, RowsOfYear(*this, static_cast<std::int16_t>(3000 - previous)), true);
  }
  if (bBehalten == 0) {
    kafh->KAFH_BJ = SelectedKafhBj(*this);
    kafh->KAFH_BJ_ind = 0;
  }
  return Exit("Kx_VorjahrKorrektur", rc);
}

RC c_DLG_KXIDEN01::Kx_EzlKorrDialog(std::int16_t nTyp) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return Exit("Kx_EzlKorrDialog", RC_FAIL);
  const std::int16_t bj = kafh->KAFH_BJ;
  const std::int16_t bjInd = kafh->KAFH_BJ_ind;
  (void)Kx_VorjahrKorrektur(1);
  RC rc = RC_OK;
  if (nTyp == 0) {
    c_MileageExtension::FreeInstance();
    rc = kxb_CallEzkDialog(pNdAz, pParent, 0, 0);
    if (rc == RC_OK) {
      rc = Kx_AfterDialogOk(kEzkButton);
      BestaetigteDialoge.Confirm(kEzkButton);
    }
  } else if (nTyp == 1) {
    Kx_VorjahrVkPreisIntoAz(1);
    rc = kxb_CallEzkDialog(pNdAz, pParent, 1, 0);
  } else {
    // Computed without a window.
    rc = kxb_CallEzkDialog(pNdAz, nullptr, 1, 0);
  }
  kafh->KAFH_BJ = bj;
  kafh->KAFH_BJ_ind = bjInd;
  return Exit("Kx_EzlKorrDialog", rc);
}

RC c_DLG_KXIDEN01::Kx_KmKorrDialog(std::int16_t nTyp) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return Exit("Kx_KmKorrDialog", RC_FAIL);
  const std::int16_t bj = kafh->KAFH_BJ;
  const std::int16_t bjInd = kafh->KAFH_BJ_ind;
  (void)Kx_VorjahrKorrektur(1);
  RC rc = RC_OK;
  if (nTyp == 0) {
    c_MileageExtension::FreeInstance();
    rc = kxb_CallKmkDialog(pNdAz, pParent, 0, ReadOnly(*this));
    if (rc == RC_OK) {
      rc = Kx_AfterDialogOk(kKmkButton);
      BestaetigteDialoge.Confirm(kKmkButton);
    }
  } else if (nTyp == 1) {
    Kx_VorjahrVkPreisIntoAz(1);
    rc = kxb_CallKmkDialog(pNdAz, pParent, 1, false);
  }
  kafh->KAFH_BJ = bj;
  kafh->KAFH_BJ_ind = bjInd;
  return Exit("Kx_KmKorrDialog", rc);
}

const t_KVRRMDUB* c_DLG_KXIDEN01::Kx_GetMdubAkt() { return SelectFahrzeug.GetSelectedBJRow(); }
