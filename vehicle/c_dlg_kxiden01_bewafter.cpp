// Keeping the valuation current while the user works: the stages that run
// again after a sub-dialog ended with OK, the case data of the old vehicle
// type deleted before a changed selection is valued, the selection levels
// that become invalid when an identification field changes, the pending
// sub-dialog test, the mask refresh after some sub-dialogs, and the switch
// of the dialog to another case tree.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/c_mrproper.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "toolkit/in_progress.h"
#include "vehicle/kx_previousnvx.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kvr_auszeichnung.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/c_uqproper.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_typevt.h"

namespace {

constexpr std::int32_t kGtsKmGrenze = 150000;
// Kx_AzToMaske's answer for a case without a complete selection key.
constexpr RC kAzToMaskeNeuIdentifizieren = static_cast<RC>(84);
constexpr std::uint16_t kTexts = 4480;
constexpr std::uint16_t kTextPending = 46;
constexpr std::uint16_t kTextGts = 79;

RC Exit(const char* function, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit: RC=%d", function, static_cast<int>(rc));
  return rc;
}

void Set1(char* column, char value) {
  column[0] = value;
  column[1] = '\0';
}

String DateText(const t_DateTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", sqlt_DtGet(date, DT_DD), sqlt_DtGet(date, DT_MO),
                sqlt_DtGet(date, DT_YY));
  return String(text);
}

// A mileage as grouped text ("123.456").
String Grouped(std::int32_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
  return String(value < 0 ? "-" + digits : digits);
}

}  // namespace

// ---- after a sub-dialog ---------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_AfterDialogOk(std::uint16_t usCtrlId) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: usCtrlId=%d", "Kx_AfterDialogOk", usCtrlId);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  RC rc = RC_OK;
  switch (usCtrlId) {
    case KXID_PB_IDEN01_EZK:
    case KXID_PB_IDEN01_KMK:
      rc = Kx_AutoEzlKmKorr();
      if (rc == RC_OK) rc = Kx_AvBewertung(0);
      if (rc == RC_OK) rc = Kx_BewVkEk(0, usCtrlId);
      break;
    case KXID_PB_IDEN01_LKW_AUFB:
    case KXID_PB_IDEN01_ILI:
    case KXID_PB_IDEN01_AUS:
      (void)Kx_BewVkEk(0, usCtrlId);
      break;
    case KXID_PB_IDEN01_PREIS:
      if (kafz != nullptr) {
        kafz->KAFZ_KVR_VK_KOR = Kxg_RundeBetragAktWaehrung(kafz->KAFZ_GRUNDWERT + kafz->KAFZ_RWE_SERIE, 3);
        Set1(kafz->KAFZ_KZ_VK_KO_M, 'M');
      }
      rc = Kx_AvBewertung(0);
      if (rc == RC_OK) rc = Kx_BewVkEk(0, usCtrlId);
      break;
    case KXID_PB_IDEN01_FZG:
      if (Mode() != c_Az::MODE_OPEN3 && Status() != 3 && kafz != nullptr && kafz->KAFZ_KZ_KOR_F_M[0] == 'A') {
        if (kxb_KorrekturFaktor(pNdAz) == RC_OK) (void)Kx_BewVkEk(0, usCtrlId);
      }
      break;
    case KXID_PB_IDEN01_ZUS:
      (void)Kx_BewVkEk(0, usCtrlId);
      Kx_SetKfmDaten();
      break;
    case KXID_PB_IDEN01_VER: {
      std::string status;
      Kxg_GetArtText(status, Status());
      Maske.SetText(KXID_FT_IDEN01_STATUS, String(status));
      const c_MileageExtension* unit = pNdAz != nullptr ? c_MileageExtension::Instance(pNdAz) : nullptr;
      const std::int32_t km = unit != nullptr ? unit->GetMileage() : 0;
      Maske.SetText(KXID_NUM_IDEN01_KM, IsManual() ? String(std::to_string(km)) : Grouped(km));
      Kx_ChangeMskForStatusFm();
      break;
    }
    default:
      break;
  }
  return Exit("Kx_AfterDialogOk", rc);
}

// ---- the type change -----------------------------------------------------------------------

void c_KxTypEvt::DelAzDaten(c_DLG_KXIDEN01& d) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: keine Parameter", "c_KxTypEvt::DelAzDaten");
  t_NdKVRRKAKT* tree = d.pNdAz;
  if (tree == nullptr || d.IsManual() || !d.pAz || !d.pAz->HasUqPart()) return;
  const c_KxTypEvt diff(d.DecAkt, d.DecStart);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafz == nullptr || kafh == nullptr) return;
  if (diff.KindOrMake() || d.DecAkt.changed) {
    gz_AZDelList(tree, GZ_KVRRKAIL, 0);
    kafz->KAFZ_INS_WE_S = 0;
    Set1(kafz->KAFZ_KZ_INS_S_M, 'A');
    if (diff.secondKind) gz_AZDelList(tree, GZ_KVRRKARE, 0);
  }
  if (diff.subType || d.DecAkt.changed) {
    kafh->KAFH_AUSF_BEN_M_ind = -1;
    if (diff.KindOrMake() || sql_AZCheck4App(tree, GZ_APP_REPAIR) != RC_OK || d.DecAkt.changed) {
      gz_AZDelList(tree, GZ_KVRRKAAV, 0);
      kafz->KAFZ_FU_SO_WE = 0;
      Set1(kafz->KAFZ_KZ_FU_SO_M, 'A');
    }
  }
  if (diff.buildYear) {
    kafz->KAFZ_MWST_SA_NP_ind = -1;
    d.Kx_MwstIntoAz(1);
  }
  if (diff.Any()) {
    d.Kx_ResetKfmDaten(0);
    d.Kx_ResetPrognoseFelder();
  }
  gz_AZDelList(tree, GZ_KVRRKAWF, 0);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit: kein RC", "c_KxTypEvt::DelAzDaten");
}

c_KxTypEvt::c_KxTypEvt(const kxiden01_Dec& akt, const kxiden01_Dec& start) {
  const Date a = kxb_Datum(akt.erstzul);
  const Date s = kxb_Datum(start.erstzul);
  kindMark = akt.kindChanged;
  secondKind = akt.key.shownKind != start.key.shownKind;
  make = akt.key.make != start.key.make;
  secondMainType = akt.key.shownMainType != start.key.shownMainType;
  subType = akt.key.subType != start.key.subType;
  buildYear = akt.key.buildYear != start.key.buildYear;
  month = a.GetMonth() != s.GetMonth();
  year = a.GetYear() != s.GetYear();
}

// ---- fields that invalidate the selection below them ------------------------------------------

void c_DLG_KXIDEN01::Kx_DeleteUngFzAuswahl(std::uint16_t usChangedId, std::uint8_t bSelMa) {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: usChangedId=%d  bSelMa=%d", "Kx_DeleteUngFzAuswahl", usChangedId,
                   bSelMa);
  }
  auto resetFrom = [this](int level) {
    if (Controler) Controler->ResetFromLevel(level);
  };
  auto levelField = [this, bSelMa, &resetFrom](int level) {
    resetFrom(level);
    if (bSelMa == 0) Maske.SetText(KXID_EDT_IDEN01_MA, String());
    if (!Maske.IsChecked(KXID_CB_IDEN01_KBA_AKT)) Maske.SetText(KXID_CO_IDEN01_KBA, String());
    Kx_DecToMaske(0);
  };
  switch (usChangedId) {
    case KXID_EDT_IDEN01_MA:
      if (Maske.IsChecked(KXID_CB_IDEN01_KBA_AKT) && Controler) Controler->ClearLevels(0, false);
      KbaAkt.SetActive(false);
      TypisierAkt.SetActive(false);
      break;
    case KXID_CO_IDEN01_KBA:
    case KXID_EDT_IDEN01_TYPISIER:
      resetFrom(0);
      Maske.SetText(KXID_EDT_IDEN01_MA, String());
      break;
    case KXID_CB_IDEN01_KBA_AKT:
      if (Controler) Controler->ClearLevels(0, false);
      break;
    case KXID_CO_IDEN01_BJ:
      resetFrom(6);
      break;
    case KXID_NUM_IDEN01_FZA:
      levelField(2);
      break;
    case KXID_NUM_IDEN01_HST:
      levelField(3);
      break;
    case KXID_NUM_IDEN01_HT:
      levelField(4);
      break;
    case KXID_NUM_IDEN01_UT:
      levelField(5);
      if (pNdAz != nullptr) gz_AZDelList(pNdAz, GZ_KVRRKASO, 0);
      break;
    case KXID_NUM_IDEN01_DEC_5:
      Kx_DeleteUngFzAuswahl(KXID_EDT_IDEN01_MA, 0);
      Kx_DeleteUngFzAuswahl(KXID_CO_IDEN01_KBA, 0);
      break;
    default:
      break;
  }
}

std::uint16_t c_DLG_KXIDEN01::Kx_PruefeOffeneDialoge() {
  std::string captions;
  std::uint16_t first = 0;
  for (const kxiden01_Bestaetigt& entry : BestaetigteDialoge.Entries()) {
    if (entry.required == 0 || entry.confirmed != 0) continue;
    if (first == 0) first = entry.id;
    std::string caption = Maske.Caption(entry.id).Std();
    caption.erase(std::remove(caption.begin(), caption.end(), '~'), caption.end());
    captions += "\n" + caption;
  }
  if (first == 0) return 0;
  utc_String text;
  (void)text.PrintfRes(kTexts, kTextPending, captions.c_str());
  (void)ui_ShowBox(kxb_BoxParent(*this), BoxKind::Error, BOX_OK, std::string(), text.Std());
  return first;
}

void c_DLG_KXIDEN01::Kx_AktualisiereMaske(std::uint16_t usCtrlId) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return;
  if (usCtrlId == KXID_PB_IDEN01_VER || (usCtrlId == KXID_PB_IDEN01_GTS && Kxg_GetModus() == 2)) {
    Maske.SetText(KXID_EDT_IDEN01_VIN, String(kafh->KAFH_FZ_IDENT_ind == 0 ? kafh->KAFH_FZ_IDENT : ""));
    const c_MileageExtension* unit = c_MileageExtension::Instance(pNdAz);
    Maske.SetText(KXID_NUM_IDEN01_KM, Grouped(unit != nullptr ? unit->GetMileage() : 0));
    Maske.SetText(KXID_DAT_IDEN01_EZL, kafh->KAFH_ERSTZUL_ind == 0 ? DateText(kafh->KAFH_ERSTZUL) : String());
  }
  if (usCtrlId == KXID_PB_IDEN01_VER || usCtrlId == KXID_PB_IDEN01_FZG) {
    Maske.SetText(KXID_EDT_IDEN01_AMTL_KZ, c_IdenAzAccess(pNdAz, pParent).GetText30());
  }
  Maske.SetText(KXID_PB_IDEN01_GTS, String(res_String(kTexts, kTextGts)));
  bool enable = true;
  if (Land() == "D  ") {
    std::string km = Maske.Text(KXID_NUM_IDEN01_KM).Std();
    km.erase(std::remove(km.begin(), km.end(), '.'), km.end());
    enable = std::atol(km.c_str()) <= kGtsKmGrenze;
  }
  Maske.Enable(KXID_PB_IDEN01_GTS, enable);
}

void c_DLG_KXIDEN01::Kx_UtCodeGeaendert() {
  const std::int32_t code = Maske.Text(KXID_NUM_IDEN01_UT).ToInt32();
  if (Controler) {
    (void)Controler->SetSubType(static_cast<std::int16_t>(code));
    (void)Controler->Refresh(false);
  }
  const t_KVRRMSUT* row = SelectFahrzeug.GetSelectedUTRow();
  if (row != nullptr) {
    String text;
    (void)Kx_UtText(text, row, 0);
    Maske.SetText(KXID_CO_IDEN01_UT, text);
    DecAkt.key.subType = static_cast<std::int16_t>(code);
  } else {
    Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_HT, 1);
    Maske.SetText(KXID_NUM_IDEN01_UT, String());
    Maske.SetText(KXID_CO_IDEN01_UT, String());
    if (nRcxBewertungsart != 3 && nRcxBewertungsart != 4 && nRcxBewertungsart != 6 && Controler) {
      Maske.SetFocus(Controler->ActivateFirstOpenLevel(true));
    }
  }
  Kx_FreeFzAusw();
}

// ---- another case tree ------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_LadeFrueherePrognose() {
  if (!pPreviousNvx) return RC_OK;
  const std::int32_t position = Maske.Selected(KXID_CO_IDEN01_NVX_PREV);
  const c_NvxAltPrognose* entry = position >= 0 ? pPreviousNvx->Eintrag(static_cast<std::size_t>(position)) : nullptr;
  if (entry == nullptr || entry->tree == nullptr) return RC_OK;
  // The handle works on its own copy of the forecast's case in mode 1 (no
  // copy preparation: the figures stay as forecast); the list keeps its
  // entry's case untouched, and the copy goes with the handle.
  auto handle = std::make_unique<c_Az>(pProgress, c_Az::MODE_NEW, String(), nullptr, 0);
  if (!handle || handle->GetResult() != RC_OK) return RC_NOMEM;
  handle->TakeOverCopy(entry->tree, c_Az::MODE_OPEN);
  pAz = std::move(handle);
  pNdAz = pAz->GetAz();
  RC rc = Kx_NachAzWechsel();
  if (rc != RC_OK) return rc;
  if (const t_KVRRKAF2* kaf2 = kx_Row<t_KVRRKAF2>(pNdAz, GZ_KVRRKAF2); kaf2 != nullptr && kaf2->KAF2_E_CODE_UQ_ind == 0) {
    DecAkt.code.SetECode(kaf2->KAF2_E_CODE_UQ);
  }
  rc = Kx_AzToMaske();
  if (rc == kAzToMaskeNeuIdentifizieren) {
    // The forecast's case holds no complete key: it is identified anew.
    DecAkt.changed = true;
    rc = RC_OK;
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_NachAzWechsel() {
  RC rc = Kx_ZeigeRcMeldung(pAz ? pAz->GetResult() : RC_FAIL);
  if (rc != RC_OK) return rc;
  Kx_DeleteUngFzAuswahl(KXID_CB_IDEN01_KBA_AKT, 0);
  Kx_DeleteUngFzAuswahl(KXID_CO_IDEN01_KBA, 0);
  c_MileageExtension::FreeInstance();
  c_UQProper cleaner(pNdAz, pParent);
  if (Mode() == c_Az::MODE_NEW) (void)cleaner.Init4New();
  if (Mode() == c_Az::MODE_COPY || Mode() == c_Az::MODE_STORE_AS_NEW) (void)cleaner.Init4Copy();
  rc = Kx_InitMaske();
  if (Auszeichnung) Auszeichnung->SetAz(pNdAz);
  else Auszeichnung = std::make_shared<c_KVR_Auszeichnung>(pNdAz);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_UebernimmAzBaum(t_NdKVRRKAKT* tree) {
  if (tree == nullptr || !pAz) return RC_FAIL;
  if (Mode() == c_Az::MODE_OPEN || Mode() == c_Az::MODE_OPEN3) (void)Kx_ZeigeRcMeldung(pAz->UnlockMyAz());
  pAz->TakeOverCopy(tree, c_Az::MODE_COPY);
  pNdAz = pAz->GetAz();
  (void)Kx_NachAzWechsel();
  Maske.Enable(KXID_EDT_IDEN01_AZ, true);
  return RC_OK;
}
