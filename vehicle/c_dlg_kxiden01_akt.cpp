// The case dialog's actions: the dispatcher with its fixed tail, the
// focus, combo and E-code field handlers, leaving the mask, OK and Cancel,
// the field changes, check boxes and selection close-ups, and the buttons.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/c_hbm.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrmdkb.h"
#include "toolkit/kx_action.h"
#include "users/bv_ta.h"
#include "users/sb_basedb.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kxidn_vinecode.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/kxiden01_seams.h"
#include "vehicle/kxiden01b_typevt.h"
#include "vehicle/kxiden01_util.h"

namespace {

// One process-wide byte: a dispatcher call is running.
std::uint8_t g_bInAkt = 0;
// One process-wide byte: the focus handler is running.
std::uint8_t g_bInFocus = 0;

constexpr std::uint16_t kListBox = 4420;
constexpr std::uint16_t kListIden = 4480;

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
    // The Windows-1252 small letters with their capitals 32 below.
    if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 32);
  }
  return out;
}

bool IsEcodeField(std::uint16_t id) { return (id >= 121 && id <= 125) || id == 130; }

}  // namespace

// ---- dispatcher ------------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_DlgAktion(std::uint16_t usCtrlId, std::int32_t nAktion, std::uint8_t bSperren) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_DlgAktion", __FILE__, __LINE__);
  const std::int16_t status = Status();
  const std::uint8_t bReadOnly = Mode() == 3 || status == 3 ? 1 : 0;
  RC rc = RC_OK;
  std::uint8_t bError = 0;
  std::uint16_t usErrFocusId = usCtrlId;
  std::uint8_t neuAuswahl = 0;
  std::uint8_t unveraendert = 0;
  if (g_bInAkt != 0) return RC_OK;
  g_bInAkt = 1;
  if (bKeinStatusText == 0) kx_StatusText(res_String(kListBox, 157));
  if (bSperren) Maske.PushState();
  const bool click = nAktion == 3;
  const bool modified = nAktion == 2;
  const bool closeUp = nAktion == 1;
  const bool dropDown = nAktion == 0;
  bool listed = true;
  switch (usCtrlId) {
    case KXID_PB_IDEN01_OK: if (click) rc = Kx_ClickAktOk(usCtrlId, bError, usErrFocusId); break;
    case KXID_PB_IDEN01_CANCEL: if (click) rc = Kx_ClickAktCancel(usCtrlId, bError, 0); break;
    case KXID_PB_IDEN01_DRUCK: if (click) rc = Kx_ClickAktDruck(usCtrlId, bError, usErrFocusId); break;
    case KXID_EDT_IDEN01_AZ: if (modified) rc = Kx_ChangeAktAz(usCtrlId, bError); break;
    case KXID_CB_IDEN01_AZ_MAN: if (click) rc = Kx_ClickAktAzMan(usCtrlId, bError); break;
    case KXID_EDT_IDEN01_MA: if (modified) rc = Kx_ChangeAktMa(usCtrlId, bError); break;
    case KXID_CO_IDEN01_KBA:
      if (dropDown) {
        rc = Kx_RefreshSelection();
      } else if (closeUp || modified) {
        if (closeUp && KbaComboFlags.CheckSpecial(Maske.Text(usCtrlId), true)) {
          if (Maske.Text(usCtrlId) == kxiden01_KbaComboFlags::GetSpecialText2()) Maske.SetText(usCtrlId, String());
        }
        rc = Kx_ChangeAktKba(usCtrlId, bError, neuAuswahl, unveraendert);
      }
      break;
    case KXID_CB_IDEN01_KBA_AKT: if (click) rc = Kx_ClickAktKbaAkt(usCtrlId, bError); break;
    case KXID_DAT_IDEN01_EZL: if (modified) rc = Kx_ChangeAktEzl(usCtrlId, bError, usErrFocusId); break;
    case KXID_CO_IDEN01_BJ:
      if (dropDown) rc = Kx_RefreshSelection();
      if (closeUp) rc = Kx_CloseUpCoBj(usCtrlId, bError, usErrFocusId);
      if (modified) rc = Kx_ChangeAktBj(usCtrlId, bError);
      break;
    case KXID_PB_IDEN01_EZK: if (click) rc = Kx_ClickAktEzk(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_NUM_IDEN01_KM: Kx_KmEingabe(); break;
    case KXID_PB_IDEN01_KMK: if (click) rc = Kx_ClickAktKmk(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_NUM_IDEN01_FZA:
      if (modified) {
        if (IsManual()) {
          DecStart.kindChanged = true;
        } else {
          std::int64_t kind = 0;
          if (kx_ParseNumber(kx_Trim(Maske.Text(usCtrlId)), &kind) && kind > 0 && kind < 256)
            (void)Controler->SetKind(static_cast<std::uint8_t>(kind));
          rc = Kx_RefreshSelection();
        }
      }
      break;
    case KXID_CO_IDEN01_FZA:
      if (dropDown) rc = Kx_RefreshSelection();
      if (closeUp) {
        rc = Kx_CloseUpCoFza(usCtrlId, bError);
        // The tail leaves the levels alone after these three; the level
        // below the choice becomes usable here.
        Kx_FreeFzAusw();
        if (Land() == "D  ") {
          const bool moto = DecAkt.key.shownKind == 4;
          Maske.Enable(KXID_BP_IDEN01_SCHAD, !moto && !IsNvx());
          Maske.Show(KXID_BP_IDEN01_SCHAD, !moto && !IsNvx());
        }
      }
      break;
    case KXID_NUM_IDEN01_HST:
    case KXID_NUM_IDEN01_HT:
    case KXID_NUM_IDEN01_UT:
      if (modified && !IsManual()) {
        std::int64_t key = 0;
        if (kx_ParseNumber(kx_Trim(Maske.Text(usCtrlId)), &key) && key > 0 && key < 32768) {
          const auto k = static_cast<std::int16_t>(key);
          if (usCtrlId == KXID_NUM_IDEN01_HST) (void)Controler->SetMake(k);
          if (usCtrlId == KXID_NUM_IDEN01_HT) (void)Controler->SetMainType(k);
          if (usCtrlId == KXID_NUM_IDEN01_UT) (void)Controler->SetSubType(k);
        }
        rc = Kx_RefreshSelection();
        if (usCtrlId == KXID_NUM_IDEN01_UT && SelectFahrzeug.GetSelectedUTRow() != nullptr)
          rc = Kx_ChangeAktUt(usCtrlId, bError);
      }
      break;
    case KXID_CO_IDEN01_HST:
      if (dropDown) rc = Kx_RefreshSelection();
      if (closeUp) {
        rc = Kx_CloseUpCoHst(usCtrlId, bError);
        Kx_FreeFzAusw();
      }
      break;
    case KXID_CO_IDEN01_HT:
      if (dropDown) rc = Kx_RefreshSelection();
      if (closeUp) {
        rc = Kx_CloseUpCoHt(usCtrlId, bError);
        Kx_FreeFzAusw();
      }
      break;
    case KXID_CO_IDEN01_UT:
      if (dropDown) rc = Kx_RefreshSelection();
      if (closeUp) rc = Kx_CloseUpCoUt(usCtrlId, bError);
      break;
    case KXID_CB_IDEN01_SERAUFB_AKT: if (click) rc = Kx_ClickAktSerAufb(usCtrlId, bError); break;
    case KXID_PB_IDEN01_INFO: if (click) rc = Kx_SubDialog(usCtrlId, "c_DLG_KXINFO01", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_LKW_AUFB: if (click) rc = Kx_SubDialog(usCtrlId, "c_DLG_KXASEL01", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_NEUBEW: if (click) rc = Kx_ClickAktNeuBew(usCtrlId, bError, usErrFocusId); break;
    case KXID_PB_IDEN01_PREIS: if (click) rc = Kx_ClickAktPreis(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_PB_IDEN01_ILI: if (click) rc = Kx_SubDialog(usCtrlId, "c_dlg_kxilnm01_Eingabe", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_SOMO: if (click) rc = Kx_ClickAktSomo(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_PB_IDEN01_HAL: if (click) rc = Kx_SubDialog(usCtrlId, "c_KXHAL", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_FZG: if (click) rc = Kx_SubDialog(usCtrlId, "c_KXFZG", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_AUS: if (click) rc = Kx_ClickAktAus(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_PB_IDEN01_ZUS: if (click) rc = Kx_SubDialog(usCtrlId, "c_KKXZUS01", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_VER: if (click) rc = Kx_ClickAktVer(usCtrlId, bError, usErrFocusId, bReadOnly); break;
    case KXID_PB_IDEN01_KFM: if (click) rc = Kx_SubDialog(usCtrlId, "c_DLG_KXKFM01", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_KAL: if (click) rc = Kx_SubDialog(usCtrlId, "c_DLG_KXKAL01", bError, usErrFocusId); break;
    case KXID_PB_IDEN01_GTS: if (click) rc = Kx_SubDialog(usCtrlId, "c_Dlg_KXGTS01", bError, usErrFocusId); break;
    case KXID_EDT_IDEN01_BAUART: if (modified) rc = Kx_ChangeAktBauart(usCtrlId, bError); break;
    case KXID_EDT_IDEN01_VIN: {
      const String text = Maske.Text(usCtrlId);
      if (text.Len() != 0) Maske.SetText(usCtrlId, String(Upper(text.Std())));
      break;
    }
    case KXID_PB_IDEN01_PRUEF: if (click) rc = Kx_ClickAktPruefeGesamt(usCtrlId, bError, usErrFocusId); break;
    case KXID_PB_IDEN01_ZUK:
      if (click && !IsManual()) rc = Kx_SubDialog(usCtrlId, "c_Dlg_KXZUK01", bError, usErrFocusId);
      break;
    case KXID_EDT_IDEN01_TYPISIER: if (modified) rc = Kx_ChangeAktTypisier(usCtrlId, bError); break;
    case KXID_CO_IDEN01_NVX_PREV: if (closeUp) rc = Kx_LadeFrueherePrognose(); break;
    case KXID_PB_IDEN01_NVX: if (click) rc = Kx_ClickAktNVX(usCtrlId, bError, usErrFocusId); break;
    case KXID_PB_IDEN01_INFOJW:
      if (click) rc = kx_RunAction(123, 4, nullptr, 0, pFenster != nullptr ? pFenster->AsWindow() : pParent);
      break;
    case KXID_NUM_IDEN01_DEC_1:
    case KXID_NUM_IDEN01_DEC_2:
    case KXID_NUM_IDEN01_DEC_3:
    case KXID_NUM_IDEN01_DEC_4:
    case KXID_NUM_IDEN01_DEC_5:
    case KXID_EDT_IDEN01_DEC_NEU:
      if (modified) Kx_ChangeAktDec(usCtrlId);
      break;
    case KXID_BP_IDEN01_SCHAD: rc = Kx_SubDialog(usCtrlId, "c_dlg_kxschad", bError, usErrFocusId); break;
    case KXID_BP_VIN_ABFRAGE: if (click) rc = Kx_ClickAktVinAbfrage(usCtrlId, bError); break;
    case KXID_BP_VIN_INHALT:
      if (click && pVinECode != nullptr) pVinECode->ShowVINInfo(kxb_BoxParent(*this));
      break;
    case KXID_CO_IDEN01_HIS: {
      std::int64_t month = 0;
      if (kx_ParseNumber(kx_Trim(Maske.Text(usCtrlId)), &month)) Kxg_SetHbmMonat(static_cast<std::int32_t>(month));
      break;
    }
    case KXID_CB_IDEN01_HIS: if (click) rc = Kx_ClickAktHis(usCtrlId, bError); break;
    case KXID_BP_VIN_INFO: rc = az_CallShowHelpFile("VIN_Info.hlp"); break;
    case KXID_BP_STEUER_INFO: rc = az_CallShowHelpFile("FBM.hlp"); break;
    case KXID_BP_IDEN01_DENA:
      // The energy label is booked under the emission button's id.
      rc = Kx_SubDialog(KXID_BP_IDEN01_SCHAD, "c_Dlg_KXENVKV1", bError, usErrFocusId, usCtrlId);
      break;
    case KXID_CO_IDEN01_LLEH: if (closeUp || modified) Kx_LlehGeaendert(); break;
    case KXID_PB_IDEN01_QUELLIO: if (click) rc = Kx_SubDialog(usCtrlId, "c_KXQuellio", bError, usErrFocusId); break;
    default: listed = false; break;
  }
  if (!listed) {
    (void)Kx_Meldung(BoxKind::Error, BOX_OK, 166, res_String(4421, 166));
    rc = RC_OK;
  }
  // The fixed tail.
  (void)Kx_ZeigeKbaAktiv(1);
  if (bSperren) Maske.PopState();
  if (nAktion != 0 && bError == 0 && usCtrlId != KXID_CO_IDEN01_FZA && usCtrlId != KXID_CO_IDEN01_HST &&
      usCtrlId != KXID_CO_IDEN01_HT)
    Kx_FreeFzAusw();
  if (bKeinStatusText != 0) {
    bKeinStatusText = 0;
  } else {
    kx_StatusText({});
  }
  if (bError == 1 || click) {
    if (usCtrlId == KXID_PB_IDEN01_OK) {
      if (usErrFocusId != 0 && bError == 1 && rc != RC_OK) Maske.SetFocus(usErrFocusId);
    } else if (usCtrlId != KXID_PB_IDEN01_CANCEL && usCtrlId != KXID_PB_IDEN01_DRUCK && usErrFocusId != 0) {
      Maske.SetFocus(usErrFocusId);
    }
  }
  if (bError != 1) Kx_NaechsterDialogButton(usCtrlId);
  AutoDialogGezeigt.SetAll(0);
  (void)unveraendert;
  g_bInAkt = 0;
  if (pFenster != nullptr) pFenster->Sync();
  return rc;
}

RC c_DLG_KXIDEN01::Kx_SubDialog(std::uint16_t usCtrlId, const char* sDialog, std::uint8_t& bError,
                                std::uint16_t& usErrFocusId, std::uint16_t dialogId) {
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  if (rc != RC_OK) return rc;
  const kxiden01_SubDialogFn dialog = kxiden01_FindSubDialog(dialogId != 0 ? dialogId : usCtrlId);
  if (dialog == nullptr) {
    static bool reported = false;
    rc = ut_NotWired(sDialog, &reported);
    (void)Kx_Meldung(BoxKind::Error, BOX_OK, 0, std::string(sDialog) + ": " + res_String(4420, 174));
    return rc;
  }
  c_MileageExtension::FreeInstance();
  const std::int16_t status = Status();
  rc = dialog(this, usCtrlId, Mode() == 3 || status == 3 ? 1 : 0);
  if (rc != RC_OK) return rc;
  BestaetigteDialoge.Confirm(usCtrlId);
  return Kx_AfterDialogOk(usCtrlId);
}

// ---- focus, combo and E-code fields -------------------------------------------------------

std::int32_t c_DLG_KXIDEN01::CommonFocusHandler(std::uint16_t curId, std::uint16_t prevId) {
  if (g_bInFocus != 0) return 1;
  g_bInFocus = 1;
  // A new case, or one without this program's part yet, starts with the
  // first selection list open, once the window can show it. (A new case
  // gets the part when it is made, so the mode tells.)
  const bool ohneTeil = pAz != nullptr && (Mode() == AZ_NEU || !pAz->HasUqPart());
  const bool einstieg = ohneTeil && bKbaEinstiegGeoeffnet == 0 && pFenster != nullptr;
  if (einstieg && !pFenster->IsReady()) {
    pFenster->PostFocusHandler(curId, prevId);
    g_bInFocus = 0;
    return 1;
  }
  // The focus is there now; a leave action that refuses the field it left
  // takes it back (its error focus), and the window follows the mask.
  Maske.SetFocus(curId);
  if (einstieg) {
    bKbaEinstiegGeoeffnet = 1;
    Kx_DropDownComboKbaEinstieg();
  }
  const std::int32_t prevKind = Maske.Kind(prevId);
  if (curId != prevId && curId != KXID_PB_IDEN01_CANCEL && prevId != 0) {
    RC check = RC_OK;
    if (prevKind == KXK_NUMFIELD || prevKind == KXK_DATEFIELD) check = Kx_CheckFeldVerlassen(prevKind, prevId);
    if (check == RC_OK) {
      switch (prevId) {
        case KXID_EDT_IDEN01_AZ:
        case KXID_EDT_IDEN01_MA:
        case KXID_CO_IDEN01_BJ:
        case KXID_EDT_IDEN01_BAUART:
        case KXID_EDT_IDEN01_VIN:
          Kx_FocusAktion(prevId, 0, 1);
          break;
        case KXID_DAT_IDEN01_EZL:
        case KXID_NUM_IDEN01_KM:
        case KXID_NUM_IDEN01_FZA:
        case KXID_CO_IDEN01_FZA:
        case KXID_NUM_IDEN01_HST:
        case KXID_CO_IDEN01_HST:
        case KXID_NUM_IDEN01_HT:
        case KXID_CO_IDEN01_HT:
        case KXID_NUM_IDEN01_UT:
        case KXID_CO_IDEN01_UT:
          Kx_FocusAktion(prevId, 1, 1);
          break;
        case KXID_EDT_IDEN01_TYPISIER:
          Kx_FocusAktion(prevId, 0, 0);
          break;
        case KXID_CO_IDEN01_KBA:
          // Going into one of the selection combos only takes the list choice.
          if (curId != KXID_CO_IDEN01_FZA && curId != KXID_CO_IDEN01_HST && curId != KXID_CO_IDEN01_HT &&
              curId != KXID_CO_IDEN01_UT && curId != KXID_CO_IDEN01_BJ)
            (void)Kx_DlgAktion(KXID_CO_IDEN01_KBA, 2, 1);
          break;
        default:
          if (IsEcodeField(prevId)) (void)Kx_DecFelderVerlassen(prevId, curId);
          break;
      }
    }
    if (Land() == "D  " && SelectFahrzeug.GetSelectedBJRow() != nullptr && Kx_IsAuswahlGeaendert() != 0)
      KbaComboFlags.Init(1);
    if (curId == KXID_EDT_IDEN01_BAUART) sBauartAlt = Maske.Text(curId);
    if (curId == KXID_CO_IDEN01_KBA && KbaComboFlags.IsEntered()) {
      std::uint8_t error = 0, neu = 0, same = 0;
      (void)Kx_ChangeAktKba(curId, error, neu, same);
    }
  }
  // The status line tells what the focused control is for (after the leave
  // actions, whose own status texts end with them).
  if (bKeinStatusText == 0) kx_StatusText(Maske.HelpText(Maske.Focus()).Std());
  g_bInFocus = 0;
  return 1;
}

std::int32_t c_DLG_KXIDEN01::CommonCoQueryDropDownHdl(std::uint16_t usComboId) {
  if (IsManual()) return usComboId == KXID_CO_IDEN01_FZA ? 1 : 0;
  const bool sub = Maske.Text(KXID_CO_IDEN01_UT).Len() != 0;
  if (usComboId == KXID_CO_IDEN01_KBA) return sub && Maske.Text(KXID_CO_IDEN01_BJ).Len() != 0 ? 1 : 0;
  if (usComboId == KXID_CO_IDEN01_BJ) return sub ? 1 : 0;
  return 1;
}

void c_DLG_KXIDEN01::CommonCoDropDownHdl(std::uint16_t usAktCtrlId) {
  Maske.SetFocus(usAktCtrlId);
  (void)Kx_DlgAktion(usAktCtrlId, 0, 1);
  // The dispatcher leaves the levels alone for a list that opens; the open
  // build-year list switches kind and make off until its close-up.
  if (usAktCtrlId == KXID_CO_IDEN01_BJ && Maske.IsListOpen(usAktCtrlId)) Kx_FreeFzAusw();
}

void c_DLG_KXIDEN01::CommonCoCloseUpHdl(std::uint16_t usAktCtrlId) {
  (void)Kx_DlgAktion(usAktCtrlId, 1, 1);
  // Kind and make come back with the build-year list closed, also when the
  // choice asks for an entry first (the tail then leaves the levels alone).
  if (usAktCtrlId == KXID_CO_IDEN01_BJ && !Maske.IsListOpen(usAktCtrlId)) Kx_FreeFzAusw();
}

void c_DLG_KXIDEN01::CommonClickHdl(std::uint16_t usCtrlId) { (void)Kx_DlgAktion(usCtrlId, 3, 1); }

void c_DLG_KXIDEN01::Kx_EditModifyHdl(std::uint16_t usCtrlId) {
  std::string text = Upper(Maske.Text(usCtrlId).Std());
  if (usCtrlId == KXID_EDT_IDEN01_VIN && text.find_first_of("IOQ") != std::string::npos) {
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 116, res_String(kListIden, 116));
    std::erase_if(text, [](char c) { return c == 'I' || c == 'O' || c == 'Q'; });
  }
  const bool wasModified = Maske.IsModified(usCtrlId);
  Maske.SetText(usCtrlId, String(text));
  Maske.SetModified(usCtrlId, wasModified);
  if (usCtrlId == KXID_EDT_IDEN01_VIN) {
    const bool query = pVinECode != nullptr && text.size() == 17 && Mode() != 3 && kx_HasRight(8034);
    Maske.Enable(KXID_BP_VIN_ABFRAGE, query && Maske.IsVisible(KXID_BP_VIN_ABFRAGE));
  }
  if (usCtrlId >= KXID_NUM_IDEN01_DEC_1 && usCtrlId <= KXID_NUM_IDEN01_DEC_4)
    Maske.Enable(static_cast<std::uint16_t>(usCtrlId + 1), !text.empty());
}

void c_DLG_KXIDEN01::Kx_FocusAktion(std::uint16_t usCtrlId, std::uint8_t, std::uint8_t bSperren) {
  if (Maske.IsVisible(usCtrlId)) (void)Kx_DlgAktion(usCtrlId, 2, bSperren);
}

RC c_DLG_KXIDEN01::Kx_DecFelderVerlassen(std::uint16_t usLeftId, std::uint16_t usNextId) {
  (void)Kx_DlgAktion(usLeftId, 2, 1);
  if (!IsEcodeField(usNextId)) (void)Kx_CheckDecEingabe();
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_ChangeAktDec(std::uint16_t usCtrlId) {
  const std::string text = kx_Trim(Maske.Text(usCtrlId));
  const std::string before = DecAkt.code.GetECode();
  switch (usCtrlId) {
    case KXID_NUM_IDEN01_DEC_1: DecAkt.code.SetFza(text); break;
    case KXID_NUM_IDEN01_DEC_2: DecAkt.code.SetHst(text); break;
    case KXID_NUM_IDEN01_DEC_3: DecAkt.code.SetHt(text); break;
    case KXID_NUM_IDEN01_DEC_4: DecAkt.code.SetUt(text); break;
    case KXID_NUM_IDEN01_DEC_5: DecAkt.code.SetUtv(text); break;
    default: DecAkt.code.SetECode(text); break;
  }
  if (usCtrlId != KXID_EDT_IDEN01_DEC_NEU) DecAkt.code.BuildECode();
  if (DecAkt.code.GetECode() != before) DecAkt.changed = true;
  Kx_DecToMaske(usCtrlId);
}

void c_DLG_KXIDEN01::Kx_DecToMaske(std::uint16_t usCtrlId) {
  const c_KVRECode& c = DecAkt.code;
  const std::pair<std::uint16_t, std::string> parts[] = {
      {KXID_NUM_IDEN01_DEC_1, c.GetFza()}, {KXID_NUM_IDEN01_DEC_2, c.GetHst()}, {KXID_NUM_IDEN01_DEC_3, c.GetHt()},
      {KXID_NUM_IDEN01_DEC_4, c.GetUt()},  {KXID_NUM_IDEN01_DEC_5, c.GetUtv()}, {KXID_EDT_IDEN01_DEC_NEU, c.GetECode()}};
  for (const auto& [id, value] : parts)
    if (usCtrlId == 0 || usCtrlId == id) Maske.SetText(id, String(value));
}

RC c_DLG_KXIDEN01::Kx_CheckDecEingabe() {
  if (DecAkt.code.GetECode().size() != 15) return RC_OK;
  const RC rc = DecAkt.code.Validate();
  if (rc != RC_OK) {
    DecAkt.changed = false;
    return RC_OK;
  }
  DecAkt.code.SetValid(true);
  Maske.SetText(KXID_EDT_IDEN01_MA, String());
  return Kx_RefreshSelection();
}

void c_DLG_KXIDEN01::Kx_MaFeldAusDec() { Maske.SetText(KXID_EDT_IDEN01_MA, String(DecAkt.KeyText())); }

std::uint8_t c_DLG_KXIDEN01::Kx_IsAuswahlGeaendert() { return DecAkt.KeyDiffers(DecReset) ? 1 : 0; }

// ---- leaving the mask, OK and Cancel ------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_PrepareMskExit(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_PrepareMskExit", __FILE__, __LINE__);
  Kx_NvxVorgaben();
  RC rc = Kx_CheckMskInhalt(bError, usErrFocusId);
  if (rc != RC_OK) return rc;
  if (KbaAkt.IsValid() && kba_GetKeyText(KbaAkt) != kba_GetKeyText(KbaStart)) {
    rc = Kx_TypklassenIntoAz(KbaAkt.Keys().GetHst().GetValue().Std(), KbaAkt.Keys().GetTyp().GetValue().Std());
    if (rc == RC_OK)
      rc = Kx_FzTypSchluesselIntoAz(KbaAkt.Keys().GetHst().GetValue().Std(), KbaAkt.Keys().GetTyp().GetValue().Std());
    KbaStart = KbaAkt;
    if (rc != RC_OK) return rc;
  }
  const t_KVRRKAKT* kakt = pNdAz->pData;
  const bool neverValued = kakt->KAKT_LNR_CD == 0 && kakt->KAKT_LNR_TECH == 0 && kakt->KAKT_LNR_DATEN == 0;
  if (DecAkt.KeyDiffers(DecStart) || DecStart.kindChanged || DecAkt.changed || DecAkt.takeover || neverValued ||
      DecAkt.erstzul != DecStart.erstzul) {
    // The full path: the whole mask into the case and the whole valuation.
    KbaComboFlags.SetEntered(1);
    EzlKmErledigt.SetAll(0);
    c_KxTypEvt::DelAzDaten(*this);
    rc = Kx_MaskeToAzAll();
    if (rc == RC_OK && pVinECode != nullptr && pVinECode->HasAnswerData()) {
      // The equipment the identification-number answer fixes for the chosen
      // vehicle, without what the model's footnotes rule out.
      (void)pVinECode->FillAV(pNdAz, DecAkt.key);
      (void)pVinECode->CheckFussnoten(pNdAz, pVinECode->FootnoteModelOf(DecAkt.key));
    }
    Kx_KfzSteuerIntoAz();
    if (rc == RC_OK && DecAkt.key.shownKind != DecStart.key.shownKind) Kx_WerkPreisIntoAz(1);
    if (rc == RC_OK) {
      rc = Kx_SerienReifen50();
      Kx_AnzAchsenIntoAz();
    }
    if (rc == RC_OK) {
      Kx_InitEzlKmValues();
      rc = Kx_GeneriereSerienaufbau(0);
    }
    if (rc == RC_OK) rc = Kx_AutoEzlKmKorr();
    if (rc == RC_OK) rc = Kx_ManKmKorr();
    if (rc == RC_OK) rc = Kx_ManEzlKorr();
    if (rc == RC_OK) rc = Kx_AutoEzlKmKorr();
    if (rc == RC_OK && !IsManual()) rc = Kx_WbfInit();
    if (rc == RC_OK) rc = Kx_AutoAvSelekt();
    if (rc == RC_OK) rc = Kx_BewVkEk(1, 0);
    if (rc == RC_OK) rc = Kx_BaureiheIntoAz(Kx_CrWhereBaureihe());
    if (rc == RC_OK) rc = Kx_CompleteAzAfterBew();
    if (rc == RC_OK) {
      Kx_SetzeWfIniInAz();
      DecStart = DecAkt;
    }
    rc = Kx_ZeigeRcMeldung(rc);
    DecAkt.takeover = false;
    DecAkt.changed = false;
  } else {
    rc = Kx_MaskeToAz();
    Kx_KfzSteuerIntoAz();
    if (rc == RC_OK) {
      const std::uint32_t mode = Mode();
      const bool ask = (mode == 1 || mode == 2 || mode == 4) && Status() != 3 && usCtrlId != KXID_PB_IDEN01_NEUBEW;
      if (!IsManual() && Kx_IsCdStandGeaendert() != 0) {
        const std::int16_t answer =
            !ask ? BOXRET_NO
                 : (IsNvx() ? BOXRET_YES : Kx_Meldung(BoxKind::Query, BOX_YES_NO, 87, res_String(kListBox, 87)));
        if (ask) rc = answer == BOXRET_YES ? Kx_BewertungAz(0) : static_cast<RC>(32);
      } else if (Kx_IsWfIni() != 0) {
        if (!EzlKmErledigt.IsKm()) {
          rc = Kx_AutoEzlKmKorr();
          if (rc == RC_OK) rc = Kx_ManKmKorr();
          if (rc == RC_OK) rc = Kx_AvBewertung(0);
          if (rc == RC_OK) rc = Kx_BewVkEk(0, 0);
          rc = Kx_ZeigeRcMeldung(rc);
        }
      } else if (ask) {
        rc = Kx_Meldung(BoxKind::Query, BOX_YES_NO, 88, res_String(kListBox, 88)) == BOXRET_YES ? Kx_BewertungAz(0)
                                                                                              : static_cast<RC>(32);
      }
    }
  }
  if (const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
      kafh != nullptr && (kafh->KAFH_GETR_ART[0] == 0 || kafh->KAFH_GETR_ART[0] == ' '))
    Kx_GetriebeArtIntoAz(pNdAz);
  if (rc == RC_OK && pAz->GetListsPending()) pAz->UpdateKtavAfterCopy(-1);
  Kx_DecToMaske(0);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktOk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_ClickAktOk", __FILE__, __LINE__);
  const std::uint16_t pending = Kx_PruefeOffeneDialoge();
  if (pending != 0) {
    usErrFocusId = pending;
    bError = 1;
    return RC_FAIL;
  }
  Kx_MarkiereUebernommen();
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  (void)Kx_SetzePlausiKz();
  if (rc != RC_OK) {
    bError = 1;
    return rc;
  }
  kx_StatusText(res_String(kListBox, 152));
  // A write that fails is reported by the write; the case stays in the dialog.
  if (Kx_SpeichereAz(0) != RC_OK) {
    bError = 1;
    usErrFocusId = 0;
    return RC_FAIL;
  }
  nEndeCode = 0;
  Kx_SchreibeDmsDateien();
  bBeendet = true;
  if (pFenster != nullptr) pFenster->EndDialog(nEndeCode);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ClickAktCancel(std::uint16_t, std::uint8_t&, std::uint8_t bOhneFrage) {
  kx_StatusText({});
  bool confirmed = IsNvx() || bOhneFrage != 0;
  if (!confirmed)
    confirmed = Kx_Meldung(BoxKind::Query, BOX_YES_NO, 155, res_String(kListBox, 155)) == BOXRET_YES;
  if (!confirmed) return RC_OK;
  const std::uint32_t mode = Mode();
  if (mode == 1 || mode == 3) (void)Kx_ZeigeRcMeldung(pAz->UnlockMyAz());
  if (nEndeCode != 39) nEndeCode = 2;
  bBeendet = true;
  if (pFenster != nullptr) pFenster->EndDialog(nEndeCode);
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_CancelLink() {
  std::uint8_t error = 0;
  (void)Kx_ClickAktCancel(KXID_PB_IDEN01_CANCEL, error, 1);
}

// ---- buttons -----------------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_ClickAktEzk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                  std::uint8_t) {
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  if (rc != RC_OK || AutoDialogGezeigt.IsEzl()) return rc;
  return Kx_EzlKorrDialog(0);
}

RC c_DLG_KXIDEN01::Kx_ClickAktKmk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                  std::uint8_t) {
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  if (rc != RC_OK || AutoDialogGezeigt.IsKm() || SelectFahrzeug.GetSelectedBJRow() == nullptr) return rc;
  return Kx_KmKorrDialog(0);
}

RC c_DLG_KXIDEN01::Kx_ClickAktPreis(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                    std::uint8_t) {
  RC rc = Kx_SubDialog(usCtrlId, "c_DLG_KXPREIS1", bError, usErrFocusId);
  Kx_SetzeKzVkKorrektur();
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktSomo(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                   std::uint8_t) {
  return Kx_SubDialog(usCtrlId, "c_DLG_KXSOMO01", bError, usErrFocusId);
}

RC c_DLG_KXIDEN01::Kx_ClickAktVer(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                  std::uint8_t) {
  if (!kx_HasRight(8007)) {
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 98);
    return RC_OK;
  }
  return Kx_SubDialog(usCtrlId, "c_KXVER01", bError, usErrFocusId);
}

RC c_DLG_KXIDEN01::Kx_ClickAktAus(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                                  std::uint8_t) {
  RC rc = Kx_SubDialog(usCtrlId, IsManual() ? "c_DLG_KXAUS02" : "c_DLG_KXAUS01", bError, usErrFocusId);
  Kx_PruefeSiegelStufe();
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  Maske.Check(KXID_CB_IDEN01_SIEGEL, kaib != nullptr && (kaib->KAIB_SIEGEL_STU & 1) != 0);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktDruck(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  RC rc = Kx_ClickAktDruck(usCtrlId, 77, bError, usErrFocusId);
  if (rc != RC_OK) return rc;
  // The print dialogs belong to the printing layer, wired like a sub-dialog.
  const kxiden01_SubDialogFn dialog = kxiden01_FindSubDialog(usCtrlId);
  if (dialog == nullptr) {
    static bool reported = false;
    return ut_NotWired("c_KXDRU02", &reported);
  }
  return dialog(this, usCtrlId, Mode() == 3 || Status() == 3 ? 1 : 0);
}

RC c_DLG_KXIDEN01::Kx_ClickAktDruck(std::uint16_t usCtrlId, std::uint16_t nMeldung, std::uint8_t& bError,
                                    std::uint16_t& usErrFocusId) {
  const std::uint16_t pending = Kx_PruefeOffeneDialoge();
  if (pending != 0) {
    usErrFocusId = pending;
    bError = 1;
    return RC_FAIL;
  }
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  if (rc != RC_OK) return rc;
  const bool silent = pAz->IsBorrowed() && nRcxBewertungsart >= 5 && nRcxBewertungsart <= 7;
  if (silent || nMeldung == 0) return RC_OK;
  if (Kx_Meldung(BoxKind::Warning, BOX_OK_CANCEL, nMeldung, res_String(kListIden, nMeldung)) != BOXRET_OK)
    return RC_CANCEL;
  kx_StatusText(res_String(kListBox, 85));
  rc = Kx_WriteAzIntoDb(0);
  Kx_AktualisiereAzListe();
  (void)pAz->LockAz();
  if (rc == RC_OK) (void)Kx_NachZwischenSpeichern();
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktNeuBew(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  if (rc != RC_OK) return rc;
  const std::uint16_t item = IsManual() ? 81 : 80;
  if (Kx_Meldung(BoxKind::Warning, BOX_YES_NO, item, res_String(kListBox, item)) != BOXRET_YES) return RC_OK;
  rc = Kx_NeuBewertungAz();
  if (rc == RC_OK) Kx_SetzeSerienaufbauCheck();
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktPruefeGesamt(std::uint16_t, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  bError = 0;
  // The multi-branch server is not part of this program yet: without the
  // multi-branch mode the check finds nothing.
  RC rc = RC_OK;
  if (Kxg_IstFsModus() == 1) {
    static bool reported = false;
    rc = ut_NotWired("MehrFilial_IsAzInGesamtClient", &reported);
    (void)Kx_Meldung(BoxKind::Error, BOX_OK, 54, res_String(kListIden, 54));
  } else {
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 52, res_String(kListIden, 52));
  }
  if (usErrFocusId == 0 || usErrFocusId == KXID_PB_IDEN01_PRUEF)
    usErrFocusId = Land() == "F  " ? KXID_EDT_IDEN01_TYPISIER : KXID_CO_IDEN01_KBA;
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktNVX(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  RC rc = Kx_PrepareMskExit(usCtrlId, bError, usErrFocusId);
  Kx_DecToMaske(0);
  if (rc != RC_OK || IsManual() || pPreviousNvx == nullptr) return rc;
  static bool reported = false;
  return ut_NotWired("c_KX_CallNvxDll::Do", &reported);
}

RC c_DLG_KXIDEN01::Kx_ClickAktVinAbfrage(std::uint16_t usCtrlId, std::uint8_t& bError) {
  if (!Maske.IsEnabled(KXID_BP_VIN_ABFRAGE)) return RC_OK;
  Kx_SetzeVinAbfrageButton(0);
  const RC rc = Kx_VinAbfrage(usCtrlId, bError);
  if (rc == RC_OK) DecAkt.takeover = true;
  Kx_SetzeVinAbfrageButton(1);
  return rc;
}

// ---- field changes ---------------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_ChangeAktAz(std::uint16_t usCtrlId, std::uint8_t& bError) {
  String text = Maske.Text(usCtrlId);
  c_Az::FormatAzName(text);
  if (text.Len() > 12) text = text.Copy(0, 12);
  pAz->SetAzName(text);
  Maske.SetText(usCtrlId, text);
  if (text.Len() == 0) return RC_OK;
  if (pAz->CheckAzName() == RC_BADAZ) {
    (void)Kx_Meldung(BoxKind::Error, BOX_OK, 158, res_String(4421, 158));
    bError = 1;
    return RC_OK;
  }
  const std::uint32_t mode = Mode();
  if (mode == 0 || mode == 2 || mode == 4) {
    bool taken = true;
    (void)pAz->IsVergeben(&taken);
    if (taken) {
      (void)Kx_Meldung(BoxKind::Error, BOX_OK, 157, res_String(4421, 157));
      bError = 1;
      return RC_OK;
    }
  }
  Maske.SetModified(usCtrlId, false);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktMa(std::uint16_t usCtrlId, std::uint8_t& bError) {
  const std::string text = kx_Trim(Maske.Text(usCtrlId));
  if (text.empty()) {
    Maske.SetModified(usCtrlId, false);
    return RC_OK;
  }
  kxiden01_Dec parsed = DecAkt;
  if (!parsed.ParseKeyText(text)) {
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 89);
    bError = 1;
    return RC_OK;
  }
  Maske.SetModified(usCtrlId, false);
  DecAkt.key = parsed.key;
  Controler->LoadFromKey(parsed.key);
  RC rc = Kx_RefreshSelection();
  Kx_ErmittleSerienaufbau();
  Kx_MaFeldAusDec();
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktKba(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint8_t& neuAuswahl,
                                   std::uint8_t& unveraendert) {
  const std::string before = kba_GetKeyText(KbaAkt);
  const std::string r = kx_Trim(Upper(Maske.Text(usCtrlId).Std()));
  RC rc = RC_OK;
  neuAuswahl = 0;
  if (!r.empty() && r != before) {
    rc = kba_SetKeyText(&KbaAkt, r, true);
    if (rc == RC_CANCEL) {
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 90);
      bError = 1;
    } else if (rc == RC_NOROW) {
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 91);
      KbaAkt.SetActive(false);
      KbaComboFlags.SetSpecial2(1);
      KbaComboFlags.SetSpecial1(0);
      rc = RC_OK;
    } else if (rc == RC_OK) {
      Maske.SetText(usCtrlId, String(kba_GetKeyText(KbaAkt)));
      if (!IsManual()) {
        (void)Controler->SetKbaKeys(KbaAkt.Keys().GetHst().GetValue(), KbaAkt.Keys().GetTyp().GetValue());
        rc = Kx_KbaIdentifikation();
      }
      KbaComboFlags.SetSpecial2(0);
      KbaComboFlags.SetSpecial1(0);
    }
  } else if (r.empty() && !before.empty()) {
    kba_SetKey(&KbaAkt, "", "");
    KbaComboFlags.SetSpecial2(0);
    (void)Controler->SetKbaKeys(String(), String());
  }
  Maske.SetModified(usCtrlId, false);
  unveraendert = r == before ? 1 : 0;
  return rc;
}

RC c_DLG_KXIDEN01::Kx_KbaIdentifikation() {
  // The vehicles the type-approval register names for the key; one vehicle
  // (kind, make, main type, sub type, build year) is taken whole, several
  // are taken as far as they agree.
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  const std::string clause = "where MDKB_KBA_HST_SC = " + sql_Quote(KbaAkt.Keys().GetHst().GetValue().GetStr()) +
                             " and MDKB_KBA_TYP_SC = " + sql_Quote(KbaAkt.Keys().GetTyp().GetValue().GetStr());
  t_KVRRMDKB row;
  (void)sql_KVRRMDKB_Init(&row);
  t_SelectKeyParts key;
  bool first = true;
  bool sameKind = true, sameMake = true, sameMain = true, sameSub = true, sameYear = true;
  for (RC read = sql_KVRRMDKB_CRead(cv2_lDbIdCd1, clause.c_str(), &row); read == RC_OK;
       read = sql_KVRRMDKB_CRead(cv2_lDbIdCd1, nullptr, &row)) {
    const std::int16_t year = static_cast<std::int16_t>(3000 - row.MDKB_BJ);
    if (first) {
      key.catalogueKind = key.shownKind = row.MDKB_FZA_MA;
      key.make = row.MDKB_HST;
      key.catalogueMainType = key.shownMainType = row.MDKB_HT_MA;
      key.subType = row.MDKB_UT_REF_TX;
      key.buildYear = year;
      first = false;
      continue;
    }
    sameKind = sameKind && key.catalogueKind == row.MDKB_FZA_MA;
    sameMake = sameMake && sameKind && key.make == row.MDKB_HST;
    sameMain = sameMain && sameMake && key.catalogueMainType == row.MDKB_HT_MA;
    sameSub = sameSub && sameMain && key.subType == row.MDKB_UT_REF_TX;
    sameYear = sameYear && sameSub && key.buildYear == year;
  }
  (void)sql_KVRRMDKB_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  ta.Abort();
  if (first) return RC_OK;
  if (!sameKind) return RC_OK;
  if (!sameMake) key.make = 0;
  if (!sameMain) key.catalogueMainType = key.shownMainType = 0;
  if (!sameSub) key.subType = 0;
  if (!sameYear) key.buildYear = 0;
  DecAkt.key = key;
  Controler->LoadFromKey(key);
  const RC refresh = Kx_RefreshSelection();
  if (SelectFahrzeug.GetSelectedBJRow() != nullptr) {
    Maske.SetText(KXID_CO_IDEN01_BJ, String(std::to_string(DecAkt.key.buildYear)));
    Kx_MaFeldAusDec();
    DecAkt.changed = true;
  }
  return refresh;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktTypisier(std::uint16_t usCtrlId, std::uint8_t& bError) {
  const std::string text = kx_Trim(Maske.Text(usCtrlId));
  const std::string held = TypisierAkt.GetTypisier();
  RC rc = RC_OK;
  if (!text.empty() && text != held) {
    rc = TypisierAkt.SetTypisier(text, !IsManual(), true);
    if (rc == RC_NOROW) {
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 101);
      bError = 1;
    } else if (rc != RC_CANCEL && !IsManual()) {
      rc = Kx_RefreshSelection();
    }
  } else if (text.empty() && !held.empty()) {
    TypisierAkt.Reset();
    Maske.Check(KXID_CB_IDEN01_KBA_AKT, false);
  }
  Maske.SetModified(usCtrlId, false);
  return rc == RC_CANCEL ? RC_OK : rc;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktEzl(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  const std::string text = kx_Trim(Maske.Text(usCtrlId));
  if (text.empty()) {
    DecAkt.erstzul = String();
    return RC_OK;
  }
  Date p;
  if (!kx_ParseDate(text, &p)) {
    (void)Kx_Meldung(BoxKind::Warning, BOX_OK, 173);
    bError = 1;
    usErrFocusId = usCtrlId;
    return RC_OK;
  }
  Date reference;
  Kxg_GetAbrechnungsMonat(reference);
  reference = Kxg_HbmAktiv() != 0 ? Date(reference.GetDaysInMonth(), reference.GetMonth(), reference.GetYear())
                                  : Date(1, reference.GetMonth(), reference.GetYear());
  if (p.GetDate() > Date(reference.GetDaysInMonth(), reference.GetMonth(), reference.GetYear()).GetDate() ||
      (Kxg_HbmAktiv() == 0 && p.GetDate() > reference.GetDate() && p.GetMonth() != reference.GetMonth())) {
    (void)Kx_Meldung(BoxKind::Warning, BOX_OK, 171);
    bError = 1;
    usErrFocusId = KXID_DAT_IDEN01_EZL;
    return RC_OK;
  }
  const String shown(kx_DateText(p));
  Maske.SetText(usCtrlId, shown);
  if (shown != DecAkt.erstzul) EzlKmErledigt.SetEzl(0);
  DecAkt.erstzul = shown;
  if (Maske.Text(KXID_CO_IDEN01_BJ).Len() == 0) {
    Maske.SetText(KXID_CO_IDEN01_BJ, String(std::to_string(p.GetYear())));
    const RC rc = Kx_ChangeAktBj(KXID_CO_IDEN01_BJ, bError);
    if (bError != 0) usErrFocusId = KXID_CO_IDEN01_BJ;
    return rc;
  }
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktBj(std::uint16_t usCtrlId, std::uint8_t& bError) {
  std::string text = kx_Trim(Maske.Text(usCtrlId));
  std::int64_t year = 0;
  const bool numeric = kx_ParseNumber(text, &year) && text.find_first_not_of("0123456789") == std::string::npos;
  if (numeric && text.size() == 2) {
    const int now = Date::Today().GetYear();
    year = now / 100 * 100 + year;
    if (year > now) year -= 100;
    text = std::to_string(year);
    Maske.SetText(usCtrlId, String(text));
  }
  if (!numeric || (!IsManual() && (text.size() != 4 || year > Date::Today().GetYear() || year < 1900))) {
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 92);
    bError = 1;
    Maske.SetModified(usCtrlId, false);
    return RC_OK;
  }
  RC rc = RC_OK;
  if (!IsManual()) {
    if (year != DecAkt.key.buildYear) EzlKmErledigt.SetEzl(0);
    (void)Controler->SetBuildYear(static_cast<std::int16_t>(year));
    (void)Kx_RefreshSelection();
    DecAkt.key.buildYear = static_cast<std::int16_t>(year);
    if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
      kafh->KAFH_BJ_BENU = Kx_BaujahrToKafh(static_cast<std::int16_t>(year));
      kafh->KAFH_BJ_BENU_ind = 0;
    }
    Kx_MaFeldAusDec();
    Maske.SetText(usCtrlId, String(text));
    if (Kx_CheckBjAuswahl() != RC_OK) {
      (void)Kx_Meldung(BoxKind::Info, BOX_OK, 93);
      bError = 1;
      rc = RC_FAIL;
    }
  }
  Maske.SetModified(usCtrlId, false);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktUt(std::uint16_t, std::uint8_t&) {
  Kx_ErmittleSerienaufbau();
  RC rc = Kx_RefreshSelection();
  if (SelectFahrzeug.GetSelectedBJRow() != nullptr) {
    Kx_MaFeldAusDec();
  } else {
    Kx_DropDownLevel(5);
  }
  Kx_DecToMaske(0);
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ChangeAktBauart(std::uint16_t usCtrlId, std::uint8_t& bError) {
  std::string text = Upper(Maske.Text(usCtrlId).Std());
  Maske.SetText(usCtrlId, String(text));
  std::erase(text, ' ');
  if (Mode() == 0 && !text.empty() && text.size() != 4 && text.size() != 6) {
    (void)Kx_Meldung(BoxKind::Error, BOX_OK, 88, res_String(kListIden, 88));
    bError = 1;
    return RC_FAIL;
  }
  std::string old = sBauartAlt.Std();
  std::erase(old, ' ');
  if (text != old) {
    if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
      kafh->KAFH_AA_FH_ALT_ind = -1;
      kx_SetText(kafh->KAFH_SKL_ALT, sizeof kafh->KAFH_SKL_ALT, "0");
    }
  }
  return RC_OK;
}

namespace {

// The key of the row chosen in a level's combo, -1 without a choice.
template <class Rows, class KeyOf>
std::int32_t ChosenKey(const Rows& rows, std::int32_t index, KeyOf keyOf) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return -1;
  return keyOf(rows[static_cast<std::size_t>(index)]);
}

}  // namespace

RC c_DLG_KXIDEN01::Kx_CloseUpCoFza(std::uint16_t usCtrlId, std::uint8_t&) {
  const std::int32_t key = ChosenKey(SelectFahrzeug.GetFZARows(), Maske.Selected(usCtrlId),
                                     [](const t_KVRRMSFA& r) { return static_cast<std::int32_t>(r.MSFA_FZA_MA); });
  if (IsManual()) {
    if (key >= 0 && key != DecAkt.key.shownKind) DecStart.kindChanged = true;
    if (key >= 0) Maske.SetText(KXID_NUM_IDEN01_FZA, String(std::to_string(key)));
    Kx_InitControlsForManAz(0);
  } else if (key >= 0 && key != DecAkt.key.shownKind) {
    (void)Controler->SetKind(static_cast<std::uint8_t>(key));
    // The levels below go first, then the selection is read again, so that
    // the lists show the rows of the new kind.
    Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_FZA, 1);
    (void)Kx_RefreshSelection();
    // The make is next; a make taken as the only one leads further down.
    if (DecAkt.key.make <= 0) {
      Kx_DropDownLevel(2);
    } else if (SelectFahrzeug.RowCount(2) < 2) {
      (void)Kx_OpenNextLevel(true);
    }
  }
  if (t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ)) kx_SetText(kafz->KAFZ_KZ_STEU, sizeof kafz->KAFZ_KZ_STEU, "D");
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_OpenAfterChoice(int next, bool nextHasKey) {
  // A level already taken as the only row leads on to the first open one;
  // otherwise the next level offers its rows.
  if (!nextHasKey) {
    Kx_DropDownLevel(next);
  } else if (SelectFahrzeug.RowCount(next) < 2) {
    (void)Kx_OpenNextLevel(true);
  }
}

RC c_DLG_KXIDEN01::Kx_CloseUpCoHst(std::uint16_t usCtrlId, std::uint8_t&) {
  const std::int32_t key = ChosenKey(SelectFahrzeug.GetHSTRows(), Maske.Selected(usCtrlId),
                                     [](const t_KVRRHHST& r) { return static_cast<std::int32_t>(r.HHST_HST); });
  if (key >= 0 && key != DecAkt.key.make) {
    (void)Controler->SetMake(static_cast<std::int16_t>(key));
    Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_HST, 1);
    (void)Kx_RefreshSelection();
  }
  if (key >= 0) Kx_OpenAfterChoice(3, DecAkt.key.shownMainType > 0);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_CloseUpCoHt(std::uint16_t usCtrlId, std::uint8_t&) {
  const c_IDENSelectFahrzeug& s = SelectFahrzeug;
  const std::int32_t key = ChosenKey(s.GetHTRows(), Maske.Selected(usCtrlId), [&s](const t_KVRRMSHT& r) {
    return static_cast<std::int32_t>(s.IsShownUnderSecondKind(r) ? r.MSHT_HT_MA_2 : r.MSHT_HT_MA);
  });
  if (key >= 0 && key != DecAkt.key.shownMainType) {
    (void)Controler->SetMainType(static_cast<std::int16_t>(key));
    Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_UT, 1);
    (void)Kx_RefreshSelection();
  }
  if (key >= 0) Kx_OpenAfterChoice(4, DecAkt.key.subType > 0);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_CloseUpCoUt(std::uint16_t usCtrlId, std::uint8_t& bError) {
  const std::int32_t key = ChosenKey(SelectFahrzeug.GetUTRows(), Maske.Selected(usCtrlId),
                                     [](const t_KVRRMSUT& r) { return static_cast<std::int32_t>(r.MSUT_UT_REF_TX); });
  if (key >= 0 && key != DecAkt.key.subType) {
    (void)Controler->SetSubType(static_cast<std::int16_t>(key));
    Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_UT, 1);
    (void)Kx_RefreshSelection();
  }
  return Kx_ChangeAktUt(usCtrlId, bError);
}

RC c_DLG_KXIDEN01::Kx_CloseUpCoBj(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId) {
  const std::int32_t year = ChosenKey(SelectFahrzeug.GetBJRows(), Maske.Selected(usCtrlId),
                                      [](const t_KVRRMDUB& r) { return static_cast<std::int32_t>(3000 - r.MDUB_BJ); });
  if (year < 0) return RC_OK;
  (void)Controler->SetBuildYear(static_cast<std::int16_t>(year));
  RC rc = Kx_RefreshSelection();
  DecAkt.key.buildYear = static_cast<std::int16_t>(year);
  if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
    kafh->KAFH_BJ_BENU = Kx_BaujahrToKafh(static_cast<std::int16_t>(year));
    kafh->KAFH_BJ_BENU_ind = 0;
  }
  Kx_MaFeldAusDec();
  Kx_DeleteUngFzAuswahl(KXID_CO_IDEN01_BJ, 1);
  rc = Kx_CheckBjAuswahl();
  if (rc == RC_OK && Kx_KbaNachAuswahl() == 0 && Maske.Text(KXID_DAT_IDEN01_EZL).Len() == 0) {
    bError = 1;
    usErrFocusId = KXID_DAT_IDEN01_EZL;
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_ClickAktAzMan(std::uint16_t usCtrlId, std::uint8_t&) {
  if (Maske.IsChecked(usCtrlId) && !IsManual()) {
    Maske.Check(usCtrlId, false);
    if (Kx_Meldung(BoxKind::Query, BOX_YES_NO, 50, res_String(kListBox, 50)) != BOXRET_YES) return RC_OK;
    Maske.Check(usCtrlId, true);
    pAz->SetAzMan(1);
    Kx_InitControlsForManAz(1);
    kba_SetKey(&KbaAkt, "", "");
    TypisierAkt.SetActive(false);
    Kx_InitEzlKmValues();
    if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
      kafh->KAFH_TYP_VOLL_ind = -1;
      kafh->KAFH_TYP_TEIL_ind = -1;
      kafh->KAFH_TYP_HAFT_ind = -1;
    }
    return RC_OK;
  }
  if (!Maske.IsChecked(usCtrlId) && IsManual()) {
    Maske.Check(usCtrlId, true);
    (void)Kx_Meldung(BoxKind::Info, BOX_OK, 51);
  }
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ClickAktKbaAkt(std::uint16_t usCtrlId, std::uint8_t&) {
  if (!DecAkt.IsComplete()) return RC_OK;
  if (Maske.IsChecked(usCtrlId)) {
    KbaAkt.SetLeading(true);
    if (!KbaAkt.IsLeading()) Maske.Check(usCtrlId, false);
  } else if (Kx_LoescheVinErgebnis(115)) {
    KbaAkt.SetLeading(false);
  }
  return Kx_RefreshSelection();
}

RC c_DLG_KXIDEN01::Kx_ClickAktSerAufb(std::uint16_t usCtrlId, std::uint8_t&) {
  if (DecAkt.key.subType <= 0) return RC_OK;
  const bool checked = Maske.IsChecked(usCtrlId);
  for (t_NdKVRRTab* node = pNdAz->pHeads[GZ_KVRRKAAB]; node != nullptr; node = node->pNext) {
    t_KVRRKAAB* row = gz_Row<t_KVRRKAAB>(node);
    if (row == nullptr || row->KAAB_KZ_STAND[0] != 'S') continue;
    kx_SetText(row->KAAB_KZ_MANUELL, sizeof row->KAAB_KZ_MANUELL, checked ? "A" : "M");
    break;
  }
  DecAkt.serienaufbau = checked ? "G" : "A";
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ClickAktHis(std::uint16_t usCtrlId, std::uint8_t&) {
  const bool on = Maske.IsChecked(usCtrlId);
  Maske.Enable(KXID_CO_IDEN01_HIS, on);
  Kxg_SetHbmAktiv(on ? 1 : 0);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_RefreshSelection() {
  const RC rc = Controler->Refresh(false);
  Kx_SelektionToMaske();
  return rc;
}

void c_DLG_KXIDEN01::Kx_KmEingabe() {
  EzlKmErledigt.SetKm(0);
  EzlKmErledigt.SetPreis(0);
  std::int64_t km = 0;
  if (!kx_ParseNumber(kx_Trim(Maske.Text(KXID_NUM_IDEN01_KM)), &km) || km < 0) return;
  if (c_MileageExtension* ext = c_MileageExtension::Instance(pNdAz)) ext->SetMileage(static_cast<std::int32_t>(km));
}

void c_DLG_KXIDEN01::Kx_LlehGeaendert() {
  c_MileageExtension* ext = c_MileageExtension::Instance(pNdAz);
  if (ext == nullptr) return;
  ext->SetUnit(Maske.Text(KXID_CO_IDEN01_LLEH));
  Maske.SetText(KXID_NUM_IDEN01_KM, String(std::to_string(ext->GetMileage())));
  Maske.SetText(KXID_FT_IDEN01_KM, String(res_String(kListIden, ext->IsOwnUnit() ? 121 : 120)));
}

// ---- inline operations ---------------------------------------------------------------------

void c_DLG_KXIDEN01::Kx_SetzeVinAbfrageButton(std::uint8_t bFlag) {
  Maske.Enable(KXID_BP_VIN_ABFRAGE, bFlag != 0 && kx_HasRight(8034) && Maske.IsVisible(KXID_BP_VIN_ABFRAGE));
}

void c_DLG_KXIDEN01::Kx_InitGtsButton() {
  if (bBatch) return;
  Maske.SetText(KXID_PB_IDEN01_GTS, String(res_String(kListIden, 79)));
  Maske.Enable(KXID_PB_IDEN01_GTS, true);
}

RC c_DLG_KXIDEN01::Kx_QuellioLayout() {
  Maske.Show({KXID_FT_IDEN01_ORT_BESI, KXID_EDT_IDEN01_ORT_BESI}, true);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Kx_ZeigeKbaAktiv(std::uint8_t bFlag) {
  const bool leading = Land() == "F  " ? TypisierAkt.IsLeading() : KbaAkt.IsLeading();
  Maske.Check(KXID_CB_IDEN01_KBA_AKT, bFlag != 0 && leading);
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_AktualisiereAzListe() {
  const std::uint32_t mode = Mode();
  (void)kx_RunAction(mode != 0 && mode != 2 ? 55 : 121, 4, nullptr, 0, nullptr);
}

bool c_DLG_KXIDEN01::Kx_LoescheVinErgebnis(std::uint16_t nMeldung) {
  if (pVinECode == nullptr || !pVinECode->HasAnswerData()) return true;
  if (Kx_Meldung(BoxKind::Warning, BOX_YES_NO, nMeldung, res_String(kListIden, nMeldung)) != BOXRET_YES) return false;
  // The next save removes the stored answer.
  pVinECode->SetChanged();
  pVinECode->ResetVINData();
  Maske.Show(KXID_BP_VIN_INHALT, false);
  Maske.Enable(KXID_BP_VIN_INHALT, false);
  return true;
}

bool c_DLG_KXIDEN01::Kx_IstVinText(const String& text) {
  return Maske.IsModified(KXID_EDT_IDEN01_VIN) && Maske.Text(KXID_EDT_IDEN01_VIN) == text;
}

void c_DLG_KXIDEN01::Kx_SetzeWfIniInAz() { Kxg_SetzeWfIni(pNdAz); }

std::int32_t c_DLG_KXIDEN01::Kx_BezugsLaufleistung(const t_KVRRMDUB* row) {
  if (row == nullptr) row = Kx_GetMdubAkt();
  return row != nullptr ? static_cast<std::int32_t>(row->MDUB_BEZ_FSTR) * 1000 : 0;
}

bool Kx_ZaehltAusstattung(const t_KVRRKAAV* row) {
  if (row == nullptr) return true;
  const char kind = row->KAAV_KZ_AV_ART[0];
  if (kind != 'F' && kind != 'P' && kind != 'S') return true;
  return row->KAAV_KZ_SER_FEH[0] != 'J';
}

void Kx_GetriebeArtIntoAz(t_NdKVRRKAKT* tree) {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafh == nullptr) return;
  // Group codes of automatic gearboxes and their letters.
  static constexpr struct {
    const char* code;
    const char* letter;
  } kGroups[] = {{"AG  ", "A"}, {"AG1 ", "A"}, {"AG2 ", "A"}, {"AG3 ", "H"}, {"AG4 ", "H"}};
  const char* letter = "M";
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    const t_KVRRKAAV* row = gz_Row<t_KVRRKAAV>(node);
    for (const auto& g : kGroups)
      if (row != nullptr && std::strcmp(row->KAAV_AV_GRP_KX, g.code) == 0 && Kx_ZaehltAusstattung(row)) letter = g.letter;
  }
  kx_SetText(kafh->KAFH_GETR_ART, sizeof kafh->KAFH_GETR_ART, letter);
}
