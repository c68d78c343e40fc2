// The case dialog: one case in which the vehicle is identified, the mask
// filled and tested, the case valued and written; the same object values a
// case without a window (batch valuation).
//
// What always holds:
// - The logic works on the mask model `Maske` (kxiden01_maske.h) and on the
//   case tree of the case handle `pAz`; it never touches a widget. A window
//   (kxiden01_view.h) binds to it through `pFenster`; without one (batch
//   runs, tests) everything but the modal run works the same. Boxes go
//   through ui_ShowBox, which answers by itself without a GUI.
// - Nothing reaches the database before the case is written
//   (Kx_WriteAzIntoDb): one transaction through the handle. A failed write
//   is reported and leaves the case changed, locked and in the dialog.
//   Cancel writes nothing; it releases the lock of a loaded case.
// - The handle holds the case lock from loading (modes 1, 3, 4) until a
//   successful write or Cancel; the destructor of the handle releases a lock
//   still held, so no path leaves the case locked.
// - The dispatcher (Kx_DlgAktion) refuses re-entry through one process-wide
//   busy byte; a refused call does nothing and returns 0.
// - The valuation run's stages are members too; their definitions live in
//   c_dlg_kxiden01_bew*.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/net/net_vinanswer.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_box.h"
#include "toolkit/c_kba.h"
#include "toolkit/utc_list.h"
#include "vehicle/c_idenselectfahrzeug.h"
#include "vehicle/c_kvrecode.h"
#include "vehicle/c_selectfahrzeugcontroler.h"
#include "vehicle/fzkba.h"
#include "vehicle/kxiden01_maske.h"
#include "vehicle/kxiden01_state.h"

class Window;
class IN_ProgressDialog;
class c_Az;
class c_IDENSelectFahrzeugControler;
class c_kxgKVRRKBKB_List;
class c_KVRRMSAA_List;
class c_kxidn_VINECode;
class c_PreviousNVX;
class c_KVR_Auszeichnung;
struct t_NdKVRRKAKT;
struct t_KVRRMSFA;
struct t_KVRRHHST;
struct t_KVRRMSHT;
struct t_KVRRMSUT;
struct t_KVRRMDUB;

// The dialog's window as the logic sees it: the modal run, its end, and the
// mirroring of the mask model after a change.
class kxiden01_Fenster {
 public:
  virtual ~kxiden01_Fenster() = default;
  // Runs the window modally; the code given to EndDialog.
  virtual std::int16_t RunModal() = 0;
  virtual void EndDialog(std::int16_t code) = 0;
  // Mirrors the mask model into the controls.
  virtual void Sync() = 0;
  // Cancel without a question once the current event is done.
  virtual void PostCancel() = 0;
  virtual Window* AsWindow() = 0;
  // Shown and enabled: a list may open in it.
  virtual bool IsReady() const = 0;
  // Runs the focus handler again for the same change once the current
  // event is done.
  virtual void PostFocusHandler(std::uint16_t curId, std::uint16_t prevId) = 0;
  // Offers the vehicles of a VIN answer (their kind, make, main type, sub
  // type, variant and production period) for a choice: the row chosen, -1
  // for none.
  virtual std::int32_t ChooseVinVehicle(const std::vector<NetVinVehicle>& vehicles) = 0;
};

// The selection as the dialog keeps it: the E-code object, the selection
// key, the first registration and the marks the leaving of the mask reads.
struct kxiden01_Dec {
  c_KVRECode code;
  t_SelectKeyParts key;
  String erstzul;                // first registration "DD.MM.YYYY", empty when none
  std::string serienaufbau = "N";  // series body: N none, G generated, A changed by hand
  bool changed = false;          // the user forced a new identification
  bool kindChanged = false;      // the kind combo chose another kind (manual case)
  bool takeover = false;         // set after an identification-number query
  // Kind, make, main type, sub type and build year all set.
  bool IsComplete() const;
  // The key parts the selection compares differ (kind, make, main types,
  // sub type, build year).
  bool KeyDiffers(const kxiden01_Dec& other) const;
  // "kind/make/main type/year mod 100/sub type", empty without a kind.
  std::string KeyText() const;
  // Parses KeyText's form; false (key unchanged) when it does not parse.
  bool ParseKeyText(const std::string& text);
};

class c_DLG_KXIDEN01 {
 public:
  // The modes of AzStatus (5 takes the handed-over tree as a copy).
  enum : std::int32_t { AZ_NEU = 0, AZ_OFFEN = 1, AZ_KOPIE = 2, AZ_VERWALTUNG = 3, AZ_ALS_NEU = 4, AZ_BAUM_KOPIE = 5 };

  // Makes the case handle for the mode; never throws: nRc is 9 when an
  // owned object could not be made.
  c_DLG_KXIDEN01(Window* pParent, std::int32_t AzStatus, String sAzName, std::uint8_t bBatch,
                 t_NdKVRRKAKT* pNdAz, std::int32_t nRcxBewertungsart);
  virtual ~c_DLG_KXIDEN01();
  c_DLG_KXIDEN01(const c_DLG_KXIDEN01&) = delete;
  c_DLG_KXIDEN01& operator=(const c_DLG_KXIDEN01&) = delete;

  // ---- life cycle -----------------------------------------------------------
  // Everything before the modal run: user list, handle result, mask built
  // and filled. 0, or the first error.
  RC Kx_Vorbereiten();
  // Kx_Vorbereiten, then the modal run of the window (without a window the
  // end code as it stands); the result of the preparation or the end code.
  RC Execute();
  RC Kx_InitMaske();
  void Kx_InitSelektion();
  void SetFenster(kxiden01_Fenster* fenster) { pFenster = fenster; }

  // ---- building the mask ----------------------------------------------------
  RC Kx_CreateMaske();
  // The layout's help texts and button captions into the mask.
  void Kx_LayoutTexte();
  void Kx_ChangeMskForSprache();
  void Kx_DropDownComboKbaEinstieg();
  // The selection levels' lists (1 kind, 2 make, 3 main type, 4 sub type,
  // 5 build year, 6 type-approval key): the level's combo box gets the
  // focus and its list opens, when it has entries and may open.
  void Kx_DropDownLevel(int level);
  // Opens the list of the first level without a chosen row, with withKba
  // the type-approval key's list after a complete selection; the combo id
  // of that level, 0 when every level has its row.
  std::uint16_t Kx_OpenNextLevel(bool withKba);
  // After a choice of make or main type: the next level's list, or, when
  // that level was taken as its only row, the first open level's.
  void Kx_OpenAfterChoice(int next, bool nextHasKey);
  RC Kx_CheckFeldVerlassen(std::int32_t kind, std::uint16_t id);
  void Kx_NaechsterDialogButton(std::uint16_t id);

  // ---- control states -------------------------------------------------------
  void Kx_InitControls();
  void Kx_InitControlsForManAz(std::uint8_t bUmschalt);
  void Kx_InitControlsForCdAz();
  void Kx_InitControlsForVerw();
  void Kx_ChangeMskForStatusFm();
  void Kx_FreeFzAusw();
  void Kx_SetzePflichtFelder();
  void Kx_HideDecFelder();
  void Kx_FreeLkwAufbau();
  void Kx_FreeZukunftswert();
  void Kx_FreePreisButton();
  void Kx_FreeSomo();
  void Kx_FreeNeuBewertung();
  void Kx_FreeEzKorrektur();
  void Kx_FreeKmKorrektur();
  void Kx_FreeAzManuell();
  void Kx_FreeKbaAktiv();
  void Kx_FreeSerienaufbau();

  // ---- case <-> mask ---------------------------------------------------------
  RC Kx_CompleteAzGrundwerte();
  RC Kx_AzToMaske();
  RC Kx_MaskeToAz();
  RC Kx_MaskeToAzAll();
  void Kx_ClearKafhTypdaten();
  void Kx_SetzeSerienaufbauKz();
  void Kx_ErmittleSerienaufbau();
  void Kx_SetzeSerienaufbauCheck();
  void Kx_VorjahrVkPreisIntoAz(std::int16_t kind);
  // The selection's rows and texts into the level combos 79, 82, 85, 88, 72.
  void Kx_SelektionToMaske();

  // ---- writing the case ------------------------------------------------------
  RC Kx_WriteAzIntoDb(std::uint8_t bImmerSpeichern);
  RC Kx_CompleteAzBeforeSave();
  void Kx_PruefeSiegelStufe();
  RC Kx_ZeigeRcMeldung(RC rc);
  RC Kx_SpeichereAz(std::uint8_t bImmerSpeichern);
  RC Kx_ZwischenSpeichern(std::uint8_t bImmerSpeichern, std::uint8_t bFragen);
  RC Kx_NachZwischenSpeichern();

  // ---- mask test -------------------------------------------------------------
  RC Kx_CheckMskInhalt(std::uint8_t& bError, std::uint16_t& ErrFocusId);
  RC Kx_CheckBjAuswahl();
  std::uint8_t Kx_IsKbaGueltig();
  std::uint16_t Kx_KbaTextLaenge();

  // ---- focus, combo and E-code fields ------------------------------------------
  // The focus moves from `prevId` to `curId` (the window's focus event).
  std::int32_t CommonFocusHandler(std::uint16_t curId, std::uint16_t prevId);
  std::int32_t CommonCoQueryDropDownHdl(std::uint16_t usComboId);
  void CommonCoDropDownHdl(std::uint16_t usAktCtrlId);
  void CommonCoCloseUpHdl(std::uint16_t usAktCtrlId);
  void CommonClickHdl(std::uint16_t usCtrlId);
  void Kx_EditModifyHdl(std::uint16_t usCtrlId);
  void Kx_FocusAktion(std::uint16_t usCtrlId, std::uint8_t bUpdate, std::uint8_t bSperren);
  RC Kx_DecFelderVerlassen(std::uint16_t usLeftId, std::uint16_t usNextId);
  void Kx_ChangeAktDec(std::uint16_t usCtrlId);
  void Kx_DecToMaske(std::uint16_t usCtrlId);
  RC Kx_CheckDecEingabe();
  void Kx_MaFeldAusDec();
  std::uint8_t Kx_IsAuswahlGeaendert();

  // ---- type data of the selection into the case ----------------------------------
  RC Kx_FillCdDataIntoAz(std::uint8_t bFillCombo, std::uint8_t bFillAzAll);
  RC Kx_MSFA_IntoAz(std::uint8_t bFillCombo);
  RC Kx_HHST_IntoAz(std::uint8_t bFillCombo);
  RC Kx_MSHT_IntoAz(std::uint8_t bFillCombo, std::uint8_t bFillAzAll);
  RC Kx_MSUT_IntoAz(std::uint8_t bFillCombo, std::uint8_t bFillAzAll);
  RC Kx_MDUB_IntoAz(std::uint8_t bFillAzAll);
  RC Kx_KraftstoffartIntoAz(const t_KVRRMSHT* pKVRRMSHT);
  RC Kx_AufbauartKuerzelIntoAz(const t_KVRRMSUT* pKVRRMSUT);
  void Kx_FillKmIntoAz();
  RC Kx_BaureiheIntoAz(const std::string& sWhere);
  std::string Kx_CrWhereBaureihe();
  void Kx_MwstIntoAz(std::uint8_t bOverWrite);
  void Kx_WerkPreisIntoAz(std::uint8_t bOverWrite);
  RC Kx_SomoTexteIntoAz(std::int16_t nBz);
  RC Kx_CheckSomoText(std::int16_t& nBz, std::uint8_t bMeldung);
  RC Kx_CheckBwBauzeit(std::int16_t& nCheckBz, std::uint8_t bMeldung);
  std::uint8_t Kx_HatSomo();
  RC Kx_TypklassenIntoAz(const std::string& sHstKey, const std::string& sTypKey);
  RC Kx_FzTypSchluesselIntoAz(const std::string& sHstKey, const std::string& sTypKey);
  void Kx_MdubWerteIntoAz(const t_KVRRMDUB* pRow);
  void Kx_SetKfmDaten();
  void Kx_ResetKfmDaten(std::uint8_t bNeubew);
  void Kx_ResetPrognoseFelder();
  RC Kx_CompleteAzAfterBew();
  std::uint8_t Kx_IsCdStandGeaendert();
  void Kx_SetzeCdStand();
  std::uint8_t Kx_IsWfIni();
  static void Kxg_SetzeWfIni(t_NdKVRRKAKT* tree);
  void Kx_TraceKzBewert();

  // ---- small mask operations ------------------------------------------------------
  void Kx_SetzeKzMaxLaenge();
  String Kx_FzaText(String& out, const t_KVRRMSFA* row, std::uint8_t bNurText);
  String Kx_HstText(String& out, const t_KVRRHHST* row, std::uint8_t bNurText);
  String Kx_HtText(String& out, const t_KVRRMSHT* row, std::uint8_t bNurText);
  String Kx_UtText(String& out, const t_KVRRMSUT* row, std::uint8_t bNurText);
  std::uint8_t Kx_IsHtZweitesPaar(const t_KVRRMSHT* row);
  std::uint8_t Kx_IsFzaAbweichend();
  void Kx_InitButtons();
  void Kx_SperrePruefButton();
  std::uint8_t Kx_NvxLayout();
  void Kx_InitBestaetigteDialoge();
  void Kx_SperreUebernommen();
  void Kx_MarkiereUebernommen();
  void Kx_ZeigeKbaFelder(std::uint8_t bEnable);
  std::int16_t Kx_SetzeMdubAkt(std::int16_t nBj);
  std::uint8_t Kx_MaFeldPruefen();
  // A taken-over case: application parts 32 to 34, not valued with
  // initialised value factors, in stock or sold.
  bool Kx_IstUebernommen();

  // ---- dispatcher and handlers ---------------------------------------------------
  RC Kx_DlgAktion(std::uint16_t usCtrlId, std::int32_t nAktion, std::uint8_t bSperren);
  RC Kx_PrepareMskExit(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktOk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktCancel(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint8_t bOhneFrage);
  void Kx_CancelLink();
  // The sub-dialog of a button: leaves the mask, opens the dialog wired for
  // `dialogId` (0: for usCtrlId; a dialog not wired fails loudly with
  // RC_NOTWIRED) and, once it is confirmed, books and re-values it under
  // usCtrlId.
  RC Kx_SubDialog(std::uint16_t usCtrlId, const char* sDialog, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                  std::uint16_t dialogId = 0);
  RC Kx_ClickAktEzk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId, std::uint8_t bReadOnly);
  RC Kx_ClickAktKmk(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId, std::uint8_t bReadOnly);
  RC Kx_ClickAktPreis(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId,
                      std::uint8_t bReadOnly);
  RC Kx_ClickAktSomo(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId, std::uint8_t bReadOnly);
  RC Kx_ClickAktVer(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId, std::uint8_t bReadOnly);
  RC Kx_ClickAktAus(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId, std::uint8_t bReadOnly);
  RC Kx_ClickAktDruck(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktDruck(std::uint16_t usCtrlId, std::uint16_t nMeldung, std::uint8_t& bError,
                      std::uint16_t& usErrFocusId);
  RC Kx_ClickAktNeuBew(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ChangeAktAz(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ChangeAktMa(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ChangeAktKba(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint8_t& neuAuswahl,
                     std::uint8_t& unveraendert);
  RC Kx_ChangeAktTypisier(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ChangeAktEzl(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ChangeAktBj(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ChangeAktUt(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ChangeAktBauart(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_CloseUpCoFza(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_CloseUpCoHst(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_CloseUpCoHt(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_CloseUpCoUt(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_CloseUpCoBj(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktAzMan(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ClickAktKbaAkt(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ClickAktSerAufb(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_ClickAktHis(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_RefreshSelection();
  RC Kx_ClickAktPruefeGesamt(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktNVX(std::uint16_t usCtrlId, std::uint8_t& bError, std::uint16_t& usErrFocusId);
  RC Kx_ClickAktVinAbfrage(std::uint16_t usCtrlId, std::uint8_t& bError);
  // A valid type-approval key identifies the vehicles the register names
  // for it, as far as they agree.
  RC Kx_KbaIdentifikation();
  void Kx_KmEingabe();
  void Kx_LlehGeaendert();

  // ---- inline operations -------------------------------------------------------
  void Kx_SetzeVinAbfrageButton(std::uint8_t bFlag);
  void Kx_InitGtsButton();
  void Kx_BesiDatumToMaske();
  RC Kx_QuellioLayout();
  RC Kx_ZeigeKbaAktiv(std::uint8_t bFlag);
  void Kx_AktualisiereAzListe();
  bool Kx_LoescheVinErgebnis(std::uint16_t nMeldung);
  bool Kx_IstVinText(const String& text);
  void Kx_SetzeWfIniInAz();
  std::int32_t Kx_BezugsLaufleistung(const t_KVRRMDUB* row);
  // A message of the dialog: in a batch run list 4421 into the protocol,
  // else a box with list 4420 (or the given list), the same item.
  std::int16_t Kx_Meldung(BoxKind kind, std::uint16_t style, std::uint16_t item, const std::string& text = {},
                          std::uint16_t list = 4420);

  // ---- valuation run (c_dlg_kxiden01_bew*.cpp) --------------------------------------
  RC Kx_BewertungAz(std::int16_t KxAktAzBewertung);
  RC Kx_NeuBewertungAz();
  RC Kx_SerienReifen50();
  void Kx_AnzAchsenIntoAz();
  RC Kx_GeneriereSerienaufbau(std::uint8_t bFlag);
  RC Kx_WbfInit();
  RC Kx_AutoAvSelekt();
  RC Kx_AvBewertung(std::int16_t KxAktAzBewertung);
  RC Kx_InstandListeBewertung(std::int16_t KxAktAzBewertung);
  RC Kx_AufbauBewertung(std::int16_t KxAktAzBewertung);
  RC Kx_BewVkEk(std::int16_t KxAktAzBewertung, std::uint16_t usCtrlId);
  RC Kx_BatchBewertungAz(std::int16_t KxAktAzBewertung);
  String Kx_GetAzNummer();
  RC Kx_AfterDialogOk(std::uint16_t usCtrlId);
  void Kx_DeleteUngFzAuswahl(std::uint16_t usChangedId, std::uint8_t bSelMa);
  std::uint16_t Kx_PruefeOffeneDialoge();
  void Kx_AktualisiereMaske(std::uint16_t usCtrlId);
  void Kx_UtCodeGeaendert();
  RC Kx_LadeFrueherePrognose();
  RC Kx_NachAzWechsel();
  RC Kx_UebernimmAzBaum(t_NdKVRRKAKT* tree);
  RC Kx_EzlKmBewertung(std::int16_t KxAktAzBewertung);
  RC Kx_AutoEzlKmKorr();
  RC Kx_ManEzlKorr();
  RC Kx_ManKmKorr();
  RC Kx_AutoPreisMsk(std::uint8_t bDatLnp);
  void Kx_InitEzlKmValues();
  void Kx_InitKmValues();
  RC Kx_NeupreisIntoAz(const t_KVRRMDUB* pMDUB_Akt);
  RC Kx_VkPreisIntoAz(const t_KVRRMDUB* pMDUB_Akt);
  RC Kx_EzlKorrDialog(std::int16_t nTyp);
  RC Kx_KmKorrDialog(std::int16_t nTyp);
  RC Kx_VorjahrKorrektur(std::uint8_t bBehalten);
  void Kx_MwstNpKzIntoMdub(t_KVRRMDUB* pRow);
  std::uint8_t Kx_CheckFzIdent();
  RC Kx_SucheFzIdentDoppelt(const String& sFzIdent, String& sAndereAz);
  RC Kx_CheckFzIdentCodes(const String& sFzIdent);
  std::uint8_t Kx_CheckAmtlKz();
  void Kx_KfzSteuerIntoAz();
  void Kx_NvxVorgaben();
  RC Kx_VinAbfrage(std::uint16_t usCtrlId, std::uint8_t& bError);
  RC Kx_SetzePlausiKz();
  void Kx_SchreibeDmsDateien();
  std::uint8_t Kx_KbaNachAuswahl();
  const t_KVRRMDUB* Kx_GetMdubAkt();
  void Kx_SetzeKzVkKorrektur();

  // ---- accessors -------------------------------------------------------------------
  c_Az* GetAz() const { return pAz.get(); }
  t_NdKVRRKAKT* GetNdAz() const { return pNdAz; }
  bool IsManual() const;
  std::uint32_t Mode() const;
  // The case status KAIB_STATUS_KX (0 without a KAIB row).
  std::int16_t Status() const;
  // The installation's country code, three characters.
  static std::string Land();
  bool IsNvx() const;

  // ---- members ----------------------------------------------------------------------
  kxiden01_Maske Maske;
  utc_ControlList ControlList;  // the controller's controls: none, it works the selection alone
  kxiden01_Fenster* pFenster = nullptr;
  Window* pParent;
  kxiden01_Waehrung Waehrung;
  RC nRc = RC_OK;
  std::uint8_t bKeinStatusText = 0;
  std::uint8_t bBatch;
  std::uint8_t bStatusGesetzt = 0;
  std::int32_t nRcxBewertungsart;
  std::uint8_t bNochNichtBewertet = 0;
  IN_ProgressDialog* pProgress = nullptr;
  std::uint8_t bBewertungGezaehlt = 0;
  String sBauartAlt;
  std::unique_ptr<c_Az> pAz;
  kxiden01_Dec DecAkt;
  kxiden01_Dec DecStart;
  c_Kba KbaAkt;
  c_Kba KbaStart;
  c_Typisier TypisierAkt{-1, -1, -1, -1};
  c_Typisier TypisierStart{-1, -1, -1, -1};
  kxiden01_DreiFlags EzlKmErledigt;
  kxiden01_DreiFlags AutoDialogGezeigt;
  kxiden01_BestaetigteDialoge BestaetigteDialoge;
  std::shared_ptr<c_PreviousNVX> pPreviousNvx;
  std::uint8_t bKbaEinstiegGeoeffnet = 0;
  std::unique_ptr<c_kxgKVRRKBKB_List> BenutzerListe;
  std::unique_ptr<c_KVRRMSAA_List> MsaaListe;
  kxiden01_MdubAkt MdubAkt;
  t_NdKVRRKAKT* pNdAz = nullptr;
  std::int16_t nEndeCode = 2;
  std::unique_ptr<c_kxidn_VINECode> pVinECode;
  std::shared_ptr<c_KVR_Auszeichnung> Auszeichnung;
  c_IDENSelectFahrzeug SelectFahrzeug;
  std::unique_ptr<c_IDENSelectFahrzeugControler> Controler;
  kxiden01_KbaComboFlags KbaComboFlags;
  kxiden01_Dec DecReset;
  bool bBeendet = false;  // the dialog was ended (OK or Cancel)
};

// The case dialog that is executing, null when none.
c_DLG_KXIDEN01* Kx_GetAktDialog();
void Kx_SetAktDialog(c_DLG_KXIDEN01* dialog);
// Free helpers of the case dialog.
bool Kx_LandIstE();
std::int16_t Kx_BaujahrToKafh(std::int16_t year);
std::int16_t Kx_BewBzToJahr(std::int16_t bewBz);
std::int16_t Kx_BewBzToKafhBj(std::int16_t bewBz);
void Kx_SetzeSiegelBit(std::int16_t bit, t_NdKVRRKAKT* tree, std::uint8_t flag);
struct t_KVRRKAAV;
bool Kx_ZaehltAusstattung(const t_KVRRKAAV* row);
void Kx_GetriebeArtIntoAz(t_NdKVRRKAKT* tree);
// The valuation build period of a first registration (DD.MM.YYYY) in a
// build year: ((year - 1970) * 12 + month) * 10, 0 for a date before 1970.
std::int16_t Kx_BewBauzeit(const String& erstzul, std::int16_t buildYear);
