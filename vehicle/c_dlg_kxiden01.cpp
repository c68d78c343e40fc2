// The case dialog: life cycle, building and filling the mask, the control
// states, case <-> mask, writing the case and the mask test.
#include "vehicle/c_dlg_kxiden01.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/c_hbm.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "toolkit/utc_dlg.h"
#include "users/cv2_user.h"
#include "users/sb_basedb.h"
#include "users/sb_azgen.h"
#include "vehicle/c_az.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kxidn_vinecode.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/kxiden01_seams.h"
#include "vehicle/kxiden01_util.h"

namespace {

c_DLG_KXIDEN01* g_aktDialog = nullptr;

constexpr std::uint16_t kListBox = 4420;    // messages in boxes
constexpr std::uint16_t kListBatch = 4421;  // the same messages as protocol lines
constexpr std::uint16_t kListIden = 4480;

// Every control of the mask with its kind, in the order the mask makes them.
struct t_MaskCtrl {
  std::uint16_t id;
  std::int32_t kind;
};
constexpr t_MaskCtrl kControls[] = {
    {119, KXK_FIXEDTEXT}, {120, KXK_EDIT}, {40, KXK_FIXEDTEXT}, {41, KXK_EDIT}, {42, KXK_CHECKBOX},
    {43, KXK_FIXEDTEXT}, {45, KXK_FIXEDTEXT}, {46, KXK_DATEFIELD}, {47, KXK_GROUPBOX}, {48, KXK_FIXEDTEXT},
    {49, KXK_FIXEDTEXT}, {50, KXK_GROUPBOX}, {51, KXK_FIXEDTEXT}, {52, KXK_FIXEDTEXT}, {53, KXK_FIXEDTEXT},
    {54, KXK_FIXEDTEXT}, {55, KXK_FIXEDTEXT}, {56, KXK_FIXEDTEXT}, {57, KXK_FIXEDTEXT}, {58, KXK_FIXEDTEXT},
    {59, KXK_FIXEDTEXT}, {60, KXK_FIXEDTEXT}, {61, KXK_FIXEDTEXT}, {62, KXK_FIXEDTEXT}, {107, KXK_FIXEDTEXT},
    {108, KXK_UTCEDIT}, {139, KXK_UTCEDIT}, {109, KXK_FIXEDTEXT}, {110, KXK_EDIT}, {65, KXK_FIXEDTEXT},
    {67, KXK_CHECKBOX}, {113, KXK_EDIT}, {63, KXK_FIXEDTEXT}, {64, KXK_EDIT}, {69, KXK_FIXEDTEXT},
    {70, KXK_DATEFIELD}, {140, KXK_IMAGEBUTTON}, {71, KXK_FIXEDTEXT}, {73, KXK_PUSHBUTTON}, {74, KXK_FIXEDTEXT},
    {75, KXK_NUMFIELD}, {144, KXK_COMBO}, {76, KXK_PUSHBUTTON}, {77, KXK_FIXEDTEXT}, {78, KXK_NUMFIELD},
    {80, KXK_FIXEDTEXT}, {81, KXK_NUMFIELD}, {83, KXK_FIXEDTEXT}, {84, KXK_NUMFIELD}, {86, KXK_FIXEDTEXT},
    {87, KXK_NUMFIELD}, {89, KXK_CHECKBOX}, {90, KXK_GROUPBOX}, {91, KXK_PUSHBUTTON}, {92, KXK_PUSHBUTTON},
    {93, KXK_PUSHBUTTON}, {112, KXK_PUSHBUTTON}, {94, KXK_PUSHBUTTON}, {96, KXK_PUSHBUTTON}, {95, KXK_PUSHBUTTON},
    {97, KXK_GROUPBOX}, {98, KXK_PUSHBUTTON}, {99, KXK_PUSHBUTTON}, {100, KXK_PUSHBUTTON}, {101, KXK_PUSHBUTTON},
    {102, KXK_GROUPBOX}, {103, KXK_PUSHBUTTON}, {104, KXK_PUSHBUTTON}, {105, KXK_PUSHBUTTON},
    {106, KXK_PUSHBUTTON}, {145, KXK_PUSHBUTTON}, {24, KXK_PUSHBUTTON}, {21, KXK_PUSHBUTTON},
    {22, KXK_CANCELBUTTON}, {23, KXK_HELPBUTTON}, {111, KXK_PUSHBUTTON}, {132, KXK_IMAGEBUTTON},
    {133, KXK_IMAGEBUTTON}, {138, KXK_IMAGEBUTTON}, {131, KXK_IMAGEBUTTON}, {114, KXK_FIXEDTEXT}, {115, KXK_COMBO},
    {116, KXK_PUSHBUTTON}, {117, KXK_PUSHBUTTON}, {44, KXK_COMBO}, {66, KXK_COMBO}, {72, KXK_COMBO},
    {79, KXK_SELCOMBO}, {82, KXK_SELCOMBO}, {85, KXK_SELCOMBO}, {88, KXK_SELCOMBO}, {121, KXK_EDIT},
    {122, KXK_EDIT}, {123, KXK_EDIT}, {124, KXK_EDIT}, {125, KXK_EDIT}, {126, KXK_FIXEDTEXT}, {127, KXK_FIXEDTEXT},
    {128, KXK_EDIT}, {130, KXK_EDIT}, {134, KXK_FIXEDTEXT}, {136, KXK_CHECKBOX}, {135, KXK_COMBO},
    {141, KXK_IMAGEBUTTON}, {142, KXK_FIXEDTEXT}, {143, KXK_UTCEDIT}, {118, KXK_CHECKBOX},
};

std::string Fmt(const std::string& format, const std::string& arg) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format.c_str(), arg.c_str());
  return buffer;
}

}  // namespace

c_DLG_KXIDEN01* Kx_GetAktDialog() { return g_aktDialog; }
void Kx_SetAktDialog(c_DLG_KXIDEN01* dialog) { g_aktDialog = dialog; }

// ---- life cycle ---------------------------------------------------------------------

c_DLG_KXIDEN01::c_DLG_KXIDEN01(Window* parent, std::int32_t AzStatus, String sAzName, std::uint8_t batch,
                               t_NdKVRRKAKT* givenTree, std::int32_t rcxBewertungsart)
    : pParent(parent), bBatch(batch), nRcxBewertungsart(rcxBewertungsart) {
  c_FnTrace trace("c_DLG_KXIDEN01::c_DLG_KXIDEN01", __FILE__, __LINE__);
  Waehrung.nModusAkt = static_cast<std::int16_t>(Kxg_GetWaehrungModus());
  Waehrung.nModusAnders = static_cast<std::int16_t>(Kxg_GetAndereWaehrungModus());
  Waehrung.nDecAkt = Kxg_GetNachkommastellenAkt();
  Waehrung.nDecAnders = Kxg_GetNachkommastellenAndere();
  Controler = std::make_unique<c_IDENSelectFahrzeugControler>(&DecAkt.key, &KbaAkt, &ControlList, &SelectFahrzeug);
  Controler->SetBatch(true);  // the mask model fills the level boxes, the controller works the selection
  BenutzerListe = std::make_unique<c_kxgKVRRKBKB_List>();
  MsaaListe = std::make_unique<c_KVRRMSAA_List>();

  std::int32_t mode = AzStatus;
  if (AzStatus == AZ_BAUM_KOPIE) {
    pAz = std::make_unique<c_Az>(pProgress, c_Az::MODE_NEW, String(), nullptr, 0);
    if (givenTree != nullptr) pAz->TakeOverCopy(givenTree, c_Az::MODE_NEW);
    pAz->SetMode(c_Az::MODE_COPY);
    mode = AZ_KOPIE;
  } else {
    pAz = std::make_unique<c_Az>(pProgress, static_cast<std::uint32_t>(AzStatus), sAzName, givenTree, 0);
  }
  (void)mode;
  pNdAz = pAz->GetAz();
  if (pNdAz != nullptr) c_MileageExtension::ApplyFromAz(pNdAz);

  // The history valuation follows the case.
  if (Kxg_HbmAktiv() != 0 && pNdAz != nullptr) {
    if (const t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE)) {
      if (kave->KAVE_VV_PR_TEIL_ind != 0) {
        Kxg_SetHbmAktiv(0);
      } else {
        Kxg_SetHbmMonat(static_cast<std::int32_t>(kave->KAVE_VV_PR_TEIL));
      }
    }
    if (Kxg_GetModus() == 8) {
      if (const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB)) {
        if (kaib->KAIB_DATUM_BESI_ind != 0) {
          Kxg_SetHbmAktiv(0);
        } else {
          Kxg_SetHbmMonat(sqlt_DtGet(kaib->KAIB_DATUM_BESI, DT_YY) * 100 + sqlt_DtGet(kaib->KAIB_DATUM_BESI, DT_MO));
        }
      }
    }
  }
  if (nRcxBewertungsart == 1 || nRcxBewertungsart == 3 || nRcxBewertungsart == 7) {
    const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
    bNochNichtBewertet = kaib == nullptr || kaib->KAIB_STATUS_KX == 0 || kaib->KAIB_ZP_EBEW_ind != 0 ? 1 : 0;
  }
}

c_DLG_KXIDEN01::~c_DLG_KXIDEN01() {
  c_FnTrace trace("c_DLG_KXIDEN01::~c_DLG_KXIDEN01", __FILE__, __LINE__);
  c_MileageExtension::FreeInstance();
  if (g_aktDialog == this) g_aktDialog = nullptr;
  pVinECode.reset();
  pPreviousNvx.reset();
  pAz.reset();
}

bool c_DLG_KXIDEN01::IsManual() const { return pAz != nullptr && pAz->GetAzMan(); }
std::uint32_t c_DLG_KXIDEN01::Mode() const { return pAz != nullptr ? pAz->GetMode() : 0; }
std::int16_t c_DLG_KXIDEN01::Status() const {
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  return kaib != nullptr ? kaib->KAIB_STATUS_KX : 0;
}
std::string c_DLG_KXIDEN01::Land() { return kx_Land(); }
bool c_DLG_KXIDEN01::IsNvx() const { return Kxg_GetSchalterNvx() != 0; }

RC c_DLG_KXIDEN01::Kx_Vorbereiten() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_Vorbereiten", __FILE__, __LINE__);
  if (nRc != RC_OK) return nRc;
  char where[96];
  std::snprintf(where, sizeof where, "where KBKB_KZ_ART <> %d and KBKB_KZ_AKTIV = '%s' order by KBKB_BENU_ID", 0, "A");
  BenutzerListe->SetWhere(where);
  RC rc = BenutzerListe->Load();
  if (rc != RC_OK) return rc;
  rc = Kx_ZeigeRcMeldung(pAz->GetResult());
  if (rc != RC_OK) return rc;
  {
    // An existing case brings its stored identification-number answer; the
    // answer is stored with the case in the case's own save.
    const std::uint32_t mode = Mode();
    const bool stored = mode == c_Az::MODE_OPEN || mode == c_Az::MODE_OPEN3;
    pVinECode = std::make_unique<c_kxidn_VINECode>(stored ? pAz->GetAzName().GetStr() : "", pNdAz, pParent);
    pVinECode->SetInteractive(!bBatch);
    pAz->SetSaveWith(&vin_SaveWithCase, pVinECode.get());
  }
  rc = Kx_CreateMaske();
  if (rc != RC_OK) return rc;
  rc = Kx_InitMaske();
  if (rc != RC_OK) return rc;
  if (pVinECode != nullptr && !IsManual()) (void)Kx_ZeigeKbaAktiv(1);
  return RC_OK;
}

RC c_DLG_KXIDEN01::Execute() {
  c_FnTrace trace("c_DLG_KXIDEN01::Execute", __FILE__, __LINE__);
  RC rc = Kx_Vorbereiten();
  if (rc != RC_OK) return rc;
  g_aktDialog = this;
  if (pFenster != nullptr) {
    pFenster->Sync();
    rc = static_cast<RC>(pFenster->RunModal());
  } else {
    rc = static_cast<RC>(nEndeCode);
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_InitMaske() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_InitMaske", __FILE__, __LINE__);
  const std::uint32_t mode = Mode();
  if (mode == 0) {
    EzlKmErledigt.SetAll(0);
  } else if (mode <= 4) {
    EzlKmErledigt.SetAll(1);
  } else {
    return Kx_ZeigeRcMeldung(RC_FAIL);
  }
  RC rc = Kx_CompleteAzGrundwerte();
  if (rc == RC_OK) {
    rc = Kx_AzToMaske();
    if (rc == RC_OK || rc == 84) {
      const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
      // The E-code the case was stored with.
      if (mode != 0) DecAkt.code.ReadFromCase(pNdAz);
      if (pAz->HasUqPart() && !IsManual() && mode != 0 && kafh != nullptr) {
        (void)Controler->Refresh(false);
        Kx_SelektionToMaske();
      }
      if (!DecAkt.changed) DecStart = DecAkt;
      DecReset = DecAkt;
      if (rc == 84) {
        DecAkt.changed = true;
        rc = RC_OK;
      }
      KbaStart = KbaAkt;
      TypisierStart = TypisierAkt;
      if (!pAz->HasUqPart() || nRcxBewertungsart == 3) DecAkt.changed = true;
      if (mode == 0) Kx_InitSelektion();
      Kx_InitControls();
      if (Land() == "D  ") {
        if (DecAkt.key.shownKind == 4) {
          Maske.Enable(KXID_BP_IDEN01_SCHAD, false);
          Maske.Show(KXID_BP_IDEN01_SCHAD, false);
        } else if (!IsNvx()) {
          Maske.Enable({KXID_BP_IDEN01_SCHAD, KXID_BP_IDEN01_DENA}, true);
          Maske.Show({KXID_BP_IDEN01_SCHAD, KXID_BP_IDEN01_DENA}, true);
        }
      }
    }
  }
  if (mode == 1 || mode == 4) {
    // A case marked for a new valuation is offered one.
    const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
    if (kaib != nullptr && kaib->KAIB_KZ_WF_INI[0] == 'D') {
      Maske.PushState();
      const std::string az = pAz->GetAzName().Std();
      const std::int16_t answer =
          ui_ShowBox(BoxKind::Error, BOX_YES_NO, res_String(16403, 1), Fmt(res_String(kListIden, 95), az));
      Maske.PopState();
      if (answer == BOXRET_YES) {
        rc = Kx_NeuBewertungAz();
        DecAkt.changed = true;
        EzlKmErledigt.SetAll(0);
        if (rc == RC_OK) Kx_SetzeSerienaufbauCheck();
      } else {
        rc = RC_FAIL;
      }
    }
  }
  return rc;
}

void c_DLG_KXIDEN01::Kx_InitSelektion() {
  // The user's presets name no vehicle kind here: the selection starts at
  // the kind level.
  (void)SelectFahrzeug.Reload();
  Kx_SelektionToMaske();
}

// ---- building the mask ------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_CreateMaske() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_CreateMaske", __FILE__, __LINE__);
  for (const t_MaskCtrl& c : kControls) Maske.Add(c.id, c.kind);
  Kx_LayoutTexte();
  Maske.Show(KXID_BP_VIN_INHALT, false);
  Maske.Enable({KXID_NUM_IDEN01_FZA, KXID_NUM_IDEN01_HST, KXID_NUM_IDEN01_HT, KXID_NUM_IDEN01_UT}, false);
  Maske.Show({KXID_NUM_IDEN01_FZA, KXID_NUM_IDEN01_HST, KXID_NUM_IDEN01_HT, KXID_NUM_IDEN01_UT}, false);
  Maske.Enable({KXID_NUM_IDEN01_DEC_NEU, KXID_EDT_IDEN01_DEC_NEU}, false);
  Maske.Show({KXID_FT_IDEN01_DEC_NEU, KXID_NUM_IDEN01_DEC_NEU, KXID_EDT_IDEN01_DEC_NEU}, false);
  if (Land() != "D  ") Maske.Show({KXID_BP_IDEN01_SCHAD, KXID_BP_IDEN01_DENA}, false);
  // Field limits of the columns the fields go into.
  Maske.SetMaxLen(KXID_EDT_IDEN01_AZ, 12);
  Maske.SetMaxLen(KXID_EDT_IDEN01_VIN, 21);
  Maske.SetMaxLen(KXID_EDT_IDEN01_BAUART, 30);
  Maske.SetMaxLen(KXID_EDT_IDEN01_BAUART_2, 30);
  Maske.SetMaxLen(KXID_EDT_IDEN01_TYPISIER, 30);
  Maske.SetMaxLen(KXID_EDT_IDEN01_ORT_BESI, 40);
  Maske.SetMaxLen(KXID_DAT_IDEN01_EZL, 10);
  Maske.SetMaxLen(KXID_DAT_IDEN01_BESI, 10);
  Maske.SetMaxLen(KXID_NUM_IDEN01_KM, 11);
  Maske.SetMaxLen(KXID_CO_IDEN01_KBA, 31);
  Maske.SetMaxLen(KXID_CO_IDEN01_BJ, 4);
  Maske.LockText(KXID_CO_IDEN01_SV, true);
  Maske.SetFocus(KXID_EDT_IDEN01_AMTL_KZ);
  if (Kxg_GetModus() == 2) Maske.SetText(KXID_PB_IDEN01_DRUCK, String(res_String(kListBox, 160)));
  Kx_SetzeKzMaxLaenge();
  Kx_ChangeMskForSprache();
  Kx_InitButtons();
  Kx_SperrePruefButton();
  (void)Kx_NvxLayout();
  Maske.Check(KXID_CB_IDEN01_HIS, Kxg_HbmAktiv() != 0);
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_LayoutTexte() {
  const ui_DialogRes* layout = ui_FindDialogRes(KXIDEN01_DIALOG_RES);
  if (layout == nullptr) return;
  for (const ui_ControlRes& c : layout->controls) {
    String help, block;
    SplitHelpText(c.help, &help, &block);
    Maske.SetHelpText(c.id, String(kx_Trim(help)));
    Maske.SetCaption(c.id, c.text);
  }
}

void c_DLG_KXIDEN01::Kx_ChangeMskForSprache() {
  Kx_ZeigeKbaFelder(1);
  const std::string land = Land();
  if (land == "I  ") {
    Maske.Show({KXID_FT_IDEN01_MA, KXID_EDT_IDEN01_MA, KXID_FT_IDEN01_KBA}, false);
    Maske.Enable({KXID_FT_IDEN01_MA, KXID_EDT_IDEN01_MA, KXID_FT_IDEN01_KBA}, false);
  } else if (land == "A  ") {
    Maske.Show(KXID_FT_IDEN01_KBA, false);
    Maske.Enable(KXID_FT_IDEN01_KBA, false);
  }
  c_MileageExtension* ext = pNdAz != nullptr ? c_MileageExtension::Instance(pNdAz) : nullptr;
  if (ext != nullptr && ext->IsActive()) {
    Maske.SetEntries(KXID_CO_IDEN01_LLEH, {String("KM"), String("MI")}, ext->IsOwnUnit() ? 1 : 0);
    Maske.SetText(KXID_FT_IDEN01_KM, String(res_String(kListIden, ext->IsOwnUnit() ? 121 : 120)));
  } else {
    Maske.Enable(KXID_CO_IDEN01_LLEH, false);
    Maske.Show(KXID_CO_IDEN01_LLEH, false);
  }
}

void c_DLG_KXIDEN01::Kx_DropDownComboKbaEinstieg() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_DropDownComboKbaEinstieg", __FILE__, __LINE__);
  int level = 0;
  if (DecAkt.key.shownKind <= 0) {
    level = 1;
  } else if (DecAkt.key.make <= 0) {
    level = 2;
  } else if (DecAkt.key.shownMainType <= 0) {
    level = 3;
  } else if (DecAkt.key.subType <= 0) {
    level = 4;
  }
  if (level != 0) Kx_DropDownLevel(level);
}

namespace {

constexpr std::uint16_t kLevelCombo[] = {KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT,
                                         KXID_CO_IDEN01_UT,  KXID_CO_IDEN01_BJ,  KXID_CO_IDEN01_KBA};

}  // namespace

void c_DLG_KXIDEN01::Kx_DropDownLevel(int level) {
  if (level < 1 || level > 6) return;
  const std::uint16_t id = kLevelCombo[level - 1];
  // A list without rows stays closed; whether the box may open its list
  // now is asked when the window opens it, after the levels were enabled.
  if (Maske.Entries(id).empty()) return;
  Maske.SetFocus(id);
  Maske.DropDown(id);
}

std::uint16_t c_DLG_KXIDEN01::Kx_OpenNextLevel(bool withKba) {
  const c_IDENSelectFahrzeug& s = SelectFahrzeug;
  const bool chosen[] = {s.GetSelectedFZARow() != nullptr, s.GetSelectedHSTRow() != nullptr,
                         s.GetSelectedHTRow() != nullptr, s.GetSelectedUTRow() != nullptr,
                         s.GetSelectedBJRow() != nullptr};
  for (int level = 1; level <= 5; ++level) {
    if (chosen[level - 1]) continue;
    Kx_DropDownLevel(level);
    return kLevelCombo[level - 1];
  }
  if (withKba) Kx_DropDownLevel(6);
  return 0;
}

RC c_DLG_KXIDEN01::Kx_CheckFeldVerlassen(std::int32_t kind, std::uint16_t id) {
  const std::string text = kx_Trim(Maske.Text(id));
  if (text.empty()) return RC_OK;
  bool valid = true;
  if (kind == KXK_NUMFIELD) {
    std::int64_t value = 0;
    valid = kx_ParseNumber(text, &value);
  } else if (kind == KXK_DATEFIELD) {
    Date d;
    valid = kx_ParseDate(text, &d);
  } else {
    return RC_OK;
  }
  if (valid) return RC_OK;
  // The text was not valid: it is reset, the user told, and the focus goes
  // back to the field.
  Maske.SetText(id, String());
  (void)Kx_Meldung(BoxKind::Warning, BOX_OK, kind == KXK_NUMFIELD ? 172 : 173);
  Maske.SetFocus(id);
  return RC_FAIL;
}

void c_DLG_KXIDEN01::Kx_NaechsterDialogButton(std::uint16_t id) {
  if (id == KXID_PB_IDEN01_HAL) Maske.SetFocus(KXID_PB_IDEN01_FZG);
  if (id == KXID_PB_IDEN01_FZG) Maske.SetFocus(KXID_PB_IDEN01_AUS);
  if (id == KXID_PB_IDEN01_AUS) Maske.SetFocus(KXID_PB_IDEN01_ZUS);
}

// ---- control states ---------------------------------------------------------------------

void c_DLG_KXIDEN01::Kx_InitControls() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_InitControls", __FILE__, __LINE__);
  if (IsManual()) {
    Kx_InitControlsForManAz(0);
  } else {
    Kx_InitControlsForCdAz();
  }
  std::uint16_t title = 0;
  switch (Mode()) {
    case 0: title = 40; Kx_ChangeMskForStatusFm(); break;
    case 1: title = 41; Maske.Enable(KXID_EDT_IDEN01_AZ, false); Kx_ChangeMskForStatusFm(); break;
    case 2: title = 42; Kx_ChangeMskForStatusFm(); break;
    case 3: title = 43; Kx_InitControlsForVerw(); break;
    case 4: title = 55; Kx_ChangeMskForStatusFm(); break;
    default: (void)Kx_ZeigeRcMeldung(RC_FAIL); break;
  }
  std::string text = title != 0 ? res_String(kListIden, title) : std::string();
  if (IsNvx()) text += res_String(kListIden, 57);
  Kx_FreeFzAusw();
  Maske.SetTitle(String(text));
  Kx_InitBestaetigteDialoge();
}

void c_DLG_KXIDEN01::Kx_InitControlsForManAz(std::uint8_t bUmschalt) {
  Maske.Check(KXID_CB_IDEN01_AZ_MAN, true);
  for (std::uint16_t id : {KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT, KXID_CO_IDEN01_UT})
    Maske.LockText(id, false);
  Maske.Enable({KXID_CO_IDEN01_BJ, 80, KXID_NUM_IDEN01_HST, KXID_CO_IDEN01_HST, 83, KXID_NUM_IDEN01_HT,
                KXID_CO_IDEN01_HT, 86, KXID_NUM_IDEN01_UT, KXID_CO_IDEN01_UT},
               true);
  Maske.Enable({KXID_FT_IDEN01_MA, KXID_EDT_IDEN01_MA, KXID_CB_IDEN01_KBA_AKT, KXID_NUM_IDEN01_DEC_1,
                KXID_NUM_IDEN01_DEC_2, KXID_NUM_IDEN01_DEC_3, KXID_NUM_IDEN01_DEC_4, KXID_NUM_IDEN01_DEC_5},
               false);
  for (std::uint16_t id : {KXID_CO_IDEN01_KBA, KXID_CO_IDEN01_BJ, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT, KXID_CO_IDEN01_UT})
    Maske.EnableCompanion(id, false);
  Maske.Show({KXID_NUM_IDEN01_FZA, KXID_NUM_IDEN01_HST, KXID_NUM_IDEN01_HT, KXID_NUM_IDEN01_UT}, true);
  Maske.Enable(KXID_NUM_IDEN01_FZA, true);
  if (bUmschalt == 1) {
    Maske.SetText(KXID_CO_IDEN01_KBA, String());
    kba_SetKey(&KbaAkt, "", "");
    SelectFahrzeug.SetSwitchOver(true);
    const t_SelectKeyParts keep = DecAkt.key;
    SelectFahrzeug.ClearFrom(0, false);
    (void)SelectFahrzeug.Reload();
    if (keep.catalogueKind > 0) (void)Controler->SetKind(static_cast<std::uint8_t>(keep.shownKind));
    if (keep.make > 0) (void)Controler->SetMake(keep.make);
    if (keep.shownMainType > 0) (void)Controler->SetMainType(keep.shownMainType);
    if (keep.subType > 0) (void)Controler->SetSubType(keep.subType);
    (void)SelectFahrzeug.Reload();
  }
  Maske.SetText(KXID_EDT_IDEN01_MA, String());
  DecAkt.key.make = 0;
  DecAkt.key.catalogueMainType = 0;
  DecAkt.key.shownMainType = 0;
  DecAkt.key.subType = 0;
  for (std::uint16_t id : {KXID_NUM_IDEN01_HST, KXID_NUM_IDEN01_HT, KXID_NUM_IDEN01_UT}) {
    if (bUmschalt == 1) Maske.SetText(id, String());
  }
  Maske.Check(KXID_CB_IDEN01_KBA_AKT, false);
}

void c_DLG_KXIDEN01::Kx_InitControlsForCdAz() {
  Maske.Check(KXID_CB_IDEN01_AZ_MAN, false);
  for (std::uint16_t id : {KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT, KXID_CO_IDEN01_UT})
    Maske.LockText(id, true);
}

void c_DLG_KXIDEN01::Kx_InitControlsForVerw() {
  Maske.Enable({41, 44, 108, 110, 64, 67, 70, 72, 75, 78, 79, 81, 82, 84, 85, 87, 88, 121, 122, 123, 124, 125, 93, 132},
               false);
  if (Kxg_GetModus() == 2) Maske.Enable(KXID_EDT_IDEN01_VIN, true);
  Kx_ZeigeKbaFelder(0);
}

void c_DLG_KXIDEN01::Kx_ChangeMskForStatusFm() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_ChangeMskForStatusFm", __FILE__, __LINE__);
  Maske.Enable(KXID_PB_IDEN01_KAL, true);
  const std::int16_t status = Status();
  const std::string land = Land();
  auto disableIdentification = [&]() {
    if (land == "I  ") {
      Maske.Enable({70, 72, 75, 78, 79, 81, 82, 84, 85, 87, 88, 121, 122, 123, 124, 125, 132, 67}, false);
    } else {
      Maske.Enable({64, 67, 70, 72, 75, 78, 79, 81, 82, 84, 85, 87, 88, 121, 122, 123, 124, 125, 132}, false);
      Kx_ZeigeKbaFelder(0);
    }
  };
  if (status == 1 || status == 4) {
    if (IsManual()) {
      Kx_InitControlsForManAz(0);
    } else {
      if (Mode() != 3) {
        Maske.Enable({KXID_DAT_IDEN01_EZL, KXID_NUM_IDEN01_KM}, true);
        if (land != "I  ") Maske.Enable({KXID_EDT_IDEN01_MA, KXID_CB_IDEN01_KBA_AKT}, true);
        Kx_ZeigeKbaFelder(1);
      }
      Kx_FreeFzAusw();
    }
  } else if (status == 2) {
    disableIdentification();
    Maske.Enable(KXID_NUM_IDEN01_KM, true);
    Kx_FreeEzKorrektur();
    Kx_FreeKmKorrektur();
  } else if (status == 3) {
    disableIdentification();
    if (!IsManual()) Maske.Enable({KXID_PB_IDEN01_EZK, KXID_PB_IDEN01_KMK}, false);
    Maske.Enable(KXID_PB_IDEN01_KAL, false);
    const t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE);
    const bool soldByMe = kave != nullptr && kave->KAVE_KB_KUE_VER_ind == 0 &&
                          kx_TrimRight(kave->KAVE_KB_KUE_VER) == kx_TrimRight(Kxg_GetBenutzerName());
    if (soldByMe || kx_HasRight(8029)) Maske.Enable(KXID_PB_IDEN01_KAL, true);
  }
  Kx_FreeNeuBewertung();
  Kx_SetzePflichtFelder();
}

void c_DLG_KXIDEN01::Kx_FreeFzAusw() {
  const std::int16_t status = Status();
  if (!IsManual() && Mode() != 3 && (status == 1 || status == 4)) {
    Maske.Enable({77, KXID_NUM_IDEN01_FZA, KXID_CO_IDEN01_FZA}, true);
    const bool kind = Maske.Text(KXID_CO_IDEN01_FZA).Len() != 0;
    const bool make = Maske.Text(KXID_CO_IDEN01_HST).Len() != 0;
    const bool main = Maske.Text(KXID_CO_IDEN01_HT).Len() != 0;
    const bool sub = Maske.Text(KXID_CO_IDEN01_UT).Len() != 0;
    Maske.Enable({80, KXID_NUM_IDEN01_HST, KXID_CO_IDEN01_HST}, kind);
    Maske.Enable({83, KXID_NUM_IDEN01_HT, KXID_CO_IDEN01_HT}, make);
    Maske.Enable({86, KXID_NUM_IDEN01_UT, KXID_CO_IDEN01_UT}, main);
    // The build-year box and the type-approval key stay typeable; only their
    // lists wait for the sub type (and the build year).
    if (sub) {
      Maske.Enable(KXID_CO_IDEN01_BJ, true);
    } else {
      Maske.EnableCompanion(KXID_CO_IDEN01_BJ, false);
    }
    if (Maske.IsVisible(KXID_CO_IDEN01_KBA))
      Maske.EnableCompanion(KXID_CO_IDEN01_KBA, sub && Maske.Text(KXID_CO_IDEN01_BJ).Len() != 0);
    // While the build year is being chosen, kind and make stay as they are.
    if (Maske.IsListOpen(KXID_CO_IDEN01_BJ)) {
      Maske.Enable({KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST}, false);
      Maske.EnableCompanion(KXID_CO_IDEN01_FZA, true);
      Maske.EnableCompanion(KXID_CO_IDEN01_HST, true);
    }
  }
  Kx_FreeLkwAufbau();
  Kx_FreeZukunftswert();
  Kx_FreeSomo();
  Kx_FreeEzKorrektur();
  Kx_FreeKmKorrektur();
  Kx_FreeAzManuell();
  Kx_FreeKbaAktiv();
  Kx_FreeSerienaufbau();
  if (Mode() != 3) Kx_SperreUebernommen();
}

void c_DLG_KXIDEN01::Kx_FreeLkwAufbau() {
  Kx_SetzePflichtFelder();
  Maske.Enable(KXID_PB_IDEN01_LKW_AUFB, IsManual() || DecAkt.key.shownKind == 2);
}

void c_DLG_KXIDEN01::Kx_FreeZukunftswert() {
  bool enable = !IsManual();
  c_MileageExtension* ext = pNdAz != nullptr ? c_MileageExtension::Instance(pNdAz) : nullptr;
  if (ext != nullptr && ext->IsActive() && ext->UsesEnteredMileage()) enable = false;
  Maske.Enable(KXID_PB_IDEN01_ZUK, enable);
}

void c_DLG_KXIDEN01::Kx_FreePreisButton() {
  if (IsManual()) {
    Maske.Enable(KXID_PB_IDEN01_PREIS, true);
    return;
  }
  std::int64_t year = 0;
  (void)kx_ParseNumber(kx_Trim(Maske.Text(KXID_CO_IDEN01_BJ)), &year);
  Maske.Enable(KXID_PB_IDEN01_PREIS, false);
  const std::int16_t state = Kx_SetzeMdubAkt(year > 0 ? Kx_BaujahrToKafh(static_cast<std::int16_t>(year)) : 0);
  if (state == 1) Maske.Enable(KXID_PB_IDEN01_EZK, true);
  if (state == 2) Maske.Enable(KXID_PB_IDEN01_PREIS, true);
}

void c_DLG_KXIDEN01::Kx_FreeSomo() {
  bool enable = false;
  if (!IsManual()) {
    const t_KVRRMSUT* row = SelectFahrzeug.GetSelectedUTRow();
    enable = row != nullptr && row->MSUT_AV_SOMO_ind == 0;
  }
  Maske.Enable(KXID_PB_IDEN01_SOMO, enable);
}

void c_DLG_KXIDEN01::Kx_FreeNeuBewertung() {
  const std::int16_t status = Status();
  if (status == 1 || status == 2 || status == 4) Maske.Enable(KXID_PB_IDEN01_NEUBEW, true);
  if (status == 3) Maske.Enable(KXID_PB_IDEN01_NEUBEW, false);
}

void c_DLG_KXIDEN01::Kx_FreeEzKorrektur() {
  bool enable = false;
  if (!IsManual()) {
    Date ezl;
    std::int64_t year = 0;
    const bool haveEzl = kx_ParseDate(kx_Trim(Maske.Text(KXID_DAT_IDEN01_EZL)), &ezl);
    const bool haveYear = kx_ParseNumber(kx_Trim(Maske.Text(KXID_CO_IDEN01_BJ)), &year);
    const t_KVRRMDUB* row = SelectFahrzeug.GetSelectedBJRow();
    if (haveEzl && haveYear && ezl.GetYear() != year && row != nullptr && row->MDUB_VKPREIS_ind == 0) enable = true;
  }
  Maske.Enable(KXID_PB_IDEN01_EZK, enable);
  Kx_FreePreisButton();
}

void c_DLG_KXIDEN01::Kx_FreeKmKorrektur() {
  if (IsManual()) {
    Maske.Enable(KXID_PB_IDEN01_KMK, false);
    return;
  }
  const t_KVRRMDUB* row = SelectFahrzeug.GetSelectedBJRow();
  Maske.Enable(KXID_PB_IDEN01_KMK, !(row != nullptr && row->MDUB_VKPREIS_ind != 0));
}

void c_DLG_KXIDEN01::Kx_FreeAzManuell() {
  const std::int16_t status = Status();
  Maske.Enable(KXID_CB_IDEN01_AZ_MAN, status == 1 || status == 4);
  Kx_SetzePflichtFelder();
}

void c_DLG_KXIDEN01::Kx_FreeKbaAktiv() {
  const std::int16_t status = Status();
  Maske.Enable(KXID_CB_IDEN01_KBA_AKT, (status == 1 || status == 4) && Mode() != 3 && DecAkt.IsComplete());
}

void c_DLG_KXIDEN01::Kx_FreeSerienaufbau() {
  if (DecAkt.key.shownKind == 2 && DecAkt.key.subType > 0) {
    Maske.Show(KXID_CB_IDEN01_SERAUFB_AKT, DecAkt.serienaufbau != "N" && DecAkt.serienaufbau != "n");
    Maske.Enable(KXID_CB_IDEN01_SERAUFB_AKT, Mode() != 3);
    return;
  }
  Maske.Show(KXID_CB_IDEN01_SERAUFB_AKT, false);
  Maske.Enable(KXID_CB_IDEN01_SERAUFB_AKT, false);
}

void c_DLG_KXIDEN01::Kx_SetzePflichtFelder() {
  Maske.ClearRequired();
  if (Mode() == 3) return;
  Maske.SetRequired(KXID_EDT_IDEN01_AZ, true);
  Maske.SetRequired(KXID_DAT_IDEN01_EZL, true);
  if (IsManual()) return;
  for (std::uint16_t id : {KXID_NUM_IDEN01_KM, KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT,
                           KXID_CO_IDEN01_UT, KXID_CO_IDEN01_BJ})
    Maske.SetRequired(id, true);
  if (IsNvx()) return;
  Maske.SetRequired(KXID_EDT_IDEN01_VIN, true);
  if (Maske.IsVisible(KXID_CO_IDEN01_KBA) &&
      (Maske.Text(KXID_CO_IDEN01_KBA).Len() != 0 || !Maske.Entries(KXID_CO_IDEN01_KBA).empty())) {
    Maske.SetRequired(KXID_CO_IDEN01_KBA, true);
  } else if (Maske.IsVisible(KXID_EDT_IDEN01_TYPISIER)) {
    Maske.SetRequired(KXID_EDT_IDEN01_TYPISIER, true);
  }
}

void c_DLG_KXIDEN01::Kx_HideDecFelder() {
  if (sb_IsDecEnabled(false)) return;
  Maske.Show({KXID_FT_IDEN01_DEC, 121, 122, 123, 124, 125}, false);
  Maske.Enable({121, 122, 123, 124, 125}, false);
}

// ---- small mask operations ------------------------------------------------------------------

void c_DLG_KXIDEN01::Kx_SetzeKzMaxLaenge() { Maske.SetMaxLen(KXID_EDT_IDEN01_AMTL_KZ, 30); }

void c_DLG_KXIDEN01::Kx_InitButtons() {
  const std::string land = Land();
  if (!(Kxg_GetModus() == 3 && land == "D  ")) {
    Maske.Enable(KXID_PB_IDEN01_GTS, false);
    Maske.Show(KXID_PB_IDEN01_GTS, false);
  }
  Maske.Enable({107, KXID_EDT_IDEN01_BAUART, KXID_BP_STEUER_INFO}, false);
  Maske.Show({107, KXID_EDT_IDEN01_BAUART, KXID_BP_STEUER_INFO}, false);
  Maske.Enable(KXID_CB_IDEN01_SIEGEL, false);
  if (IsNvx()) Maske.Show(KXID_CB_IDEN01_SIEGEL, false);
  if (land == "F  ") {
    Maske.Enable({107, KXID_EDT_IDEN01_BAUART_2, KXID_BP_STEUER_INFO}, true);
    Maske.Show({107, KXID_EDT_IDEN01_BAUART_2, KXID_BP_STEUER_INFO}, true);
    Maske.Enable({KXID_EDT_IDEN01_BAUART, KXID_BP_IDEN01_SCHAD, KXID_BP_IDEN01_DENA}, false);
    Maske.Show({KXID_EDT_IDEN01_BAUART, KXID_BP_IDEN01_SCHAD, KXID_BP_IDEN01_DENA}, false);
  } else {
    if (land == "D  ") {
      Maske.Enable({107, KXID_EDT_IDEN01_BAUART}, true);
      Maske.Show({107, KXID_EDT_IDEN01_BAUART}, true);
    }
    Maske.Show(KXID_EDT_IDEN01_BAUART_2, false);
  }
  if (IsNvx()) {
    Maske.SetText(KXID_PB_IDEN01_GTS, String(res_String(kListIden, 112)));
  } else if (Kxg_GetModus() == 3 && land == "D  ") {
    Maske.SetText(KXID_PB_IDEN01_GTS, String(res_String(kListIden, 118)));
  }
  Maske.Show({KXID_FT_IDEN01_ORT_BESI, KXID_EDT_IDEN01_ORT_BESI}, false);
  Kx_HideDecFelder();
  // The identification-number query needs its service: without one the
  // button stays hidden; it is enabled once the number is complete. The
  // answer's content can be shown while there is one.
  Maske.Enable(KXID_BP_VIN_ABFRAGE, false);
  Maske.Show(KXID_BP_VIN_ABFRAGE, pVinECode != nullptr && pVinECode->IsVINQueryAllowed());
  const bool answer = pVinECode != nullptr && pVinECode->HasAnswerData();
  Maske.Show(KXID_BP_VIN_INHALT, answer);
  Maske.Enable(KXID_BP_VIN_INHALT, answer);
  Maske.Enable(KXID_CO_IDEN01_HIS, false);
  if (Kxg_HbmVerfuegbar() != 0) {
    std::vector<String> months;
    std::int32_t selected = -1;
    for (std::int32_t m : Kxg_GetHbmMonate()) {
      if (m == Kxg_GetHbmMonat()) selected = static_cast<std::int32_t>(months.size());
      months.push_back(String(std::to_string(m)));
    }
    Maske.SetEntries(KXID_CO_IDEN01_HIS, std::move(months), selected);
    Maske.Enable(KXID_CO_IDEN01_HIS, Kxg_HbmAktiv() != 0);
  } else {
    Maske.Show({KXID_CO_IDEN01_HIS, KXID_CB_IDEN01_HIS, KXID_FT_IDEN01_HIS}, false);
    Maske.Enable(KXID_CB_IDEN01_HIS, false);
  }
}

void c_DLG_KXIDEN01::Kx_SperrePruefButton() {
  if (Kxg_IstFsModus() != 0) return;
  Maske.Enable(KXID_PB_IDEN01_PRUEF, false);
  Maske.Show(KXID_PB_IDEN01_PRUEF, false);
}

std::uint8_t c_DLG_KXIDEN01::Kx_NvxLayout() {
  if (!IsNvx()) {
    Maske.Enable({114, KXID_CO_IDEN01_NVX_PREV, KXID_PB_IDEN01_INFOJW, KXID_PB_IDEN01_NVX}, false);
    Maske.Show({114, KXID_CO_IDEN01_NVX_PREV, KXID_PB_IDEN01_INFOJW, KXID_PB_IDEN01_NVX}, false);
    return 0;
  }
  for (std::uint16_t id : {119, 120, 107, 108, 109, 110, 139, 69, 70, 73, 74, 75, 76, 89, 90, 91, 92, 93, 112, 94, 96,
                           95, 97, 98, 99, 101, 102, 103, 104, 105, 106, 24, 21, 111, 132, 118, 131, 141, 138}) {
    Maske.Enable(id, false);
    Maske.Show(id, false);
  }
  for (std::uint16_t id = 40; id <= 62; ++id) {
    Maske.Enable(id, false);
    Maske.Show(id, false);
  }
  Maske.LockText(KXID_CO_IDEN01_NVX_PREV, true);
  return 1;
}

void c_DLG_KXIDEN01::Kx_InitBestaetigteDialoge() {
  const std::uint32_t mode = Mode();
  BestaetigteDialoge.Init(!((mode == 1 || mode == 3) && pAz->HasUqPart()));
  // A sub-dialog this program does not have cannot be demanded.
  BestaetigteDialoge.KeepRequired([](std::uint16_t id) { return kxiden01_FindSubDialog(id) != nullptr; });
}

bool c_DLG_KXIDEN01::Kx_IstUebernommen() {
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  if (kaib == nullptr || !kx_HasApps32To34(pNdAz)) return false;
  return (kaib->KAIB_KZ_WF_INI[0] != 'J' && kaib->KAIB_KZ_WF_INI[0] != 'j') &&
         (kaib->KAIB_STATUS_KX == 2 || kaib->KAIB_STATUS_KX == 3);
}

void c_DLG_KXIDEN01::Kx_SperreUebernommen() {
  if (!Kx_IstUebernommen()) return;
  Maske.Enable({73, 76, 91, 92, 93, 112, 94, 96, 95, 98, 99, 100, 101, 103, 104, 105, 106, 111, 132}, false);
  Maske.Enable({72, 85, 88}, true);
}

void c_DLG_KXIDEN01::Kx_MarkiereUebernommen() {
  if (!Kx_IstUebernommen()) return;
  t_KVRRKAKT* kakt = pNdAz->pData;
  std::string text = kakt->KAKT_BESCHR_ind == 0 ? std::string(kakt->KAKT_BESCHR) : std::string();
  const std::string mark = res_String(kListIden, 56);
  if (text.find(mark) == std::string::npos) text += mark;
  kx_SetText(kakt->KAKT_BESCHR, sizeof kakt->KAKT_BESCHR, text);
  kakt->KAKT_BESCHR_ind = 0;
}

void c_DLG_KXIDEN01::Kx_ZeigeKbaFelder(std::uint8_t bEnable) {
  bool show66 = false, enable66 = false, show113 = false, enable113 = false;
  const std::string land = Land();
  if (land == "F  ") {
    show113 = true;
    enable113 = bEnable != 0;
  } else if (land == "A  ") {
    enable66 = bEnable != 0;
  } else if (land != "I  ") {
    show66 = true;
    enable66 = bEnable != 0;
  }
  Maske.Enable(KXID_CO_IDEN01_KBA, enable66);
  Maske.Show(KXID_CO_IDEN01_KBA, show66);
  Maske.Enable(KXID_EDT_IDEN01_TYPISIER, enable113);
  Maske.Show(KXID_EDT_IDEN01_TYPISIER, show113);
}

std::int16_t c_DLG_KXIDEN01::Kx_SetzeMdubAkt(std::int16_t nBj) {
  const t_KVRRMDUB* first = nullptr;
  const t_KVRRMDUB* second = nullptr;
  for (const t_KVRRMDUB& row : SelectFahrzeug.GetBJRows()) {
    if (row.MDUB_BJ == nBj) first = &row;
    if (row.MDUB_BJ == nBj + 1) second = &row;
  }
  MdubAkt.Set(first, second);
  return MdubAkt.GetState();
}

std::uint8_t c_DLG_KXIDEN01::Kx_MaFeldPruefen() {
  if (DecAkt.IsComplete()) return 1;
  if (!DecAkt.code.GetECode().empty()) {
    std::uint8_t error = 0;
    Maske.SetText(KXID_EDT_IDEN01_MA, String(DecAkt.KeyText()));
    (void)Kx_ChangeAktMa(KXID_EDT_IDEN01_MA, error);
    DecAkt.changed = true;
  }
  return DecAkt.IsComplete() ? 1 : 0;
}

// ---- the selection into the level boxes -----------------------------------------------------

void c_DLG_KXIDEN01::Kx_SelektionToMaske() {
  const c_IDENSelectFahrzeug& s = SelectFahrzeug;
  // A row's text as the selection lists show it; a row whose display text
  // comes out blank shows its name.
  auto rowText = [this, &s](int level, std::size_t i) {
    String text = Controler->RowText(level, i);
    if (!kx_Trim(text).empty()) return text;
    String name;
    if (level == 1) return Kx_FzaText(name, &s.GetFZARows()[i], 1);
    if (level == 2) return Kx_HstText(name, &s.GetHSTRows()[i], 1);
    if (level == 3) return Kx_HtText(name, &s.GetHTRows()[i], 1);
    if (level == 4) return Kx_UtText(name, &s.GetUTRows()[i], 1);
    return String(std::to_string(3000 - s.GetBJRows()[i].MDUB_BJ));
  };
  auto fill = [this, &rowText](std::uint16_t combo, std::uint16_t num, int level, std::size_t count,
                               std::int32_t selected, std::int32_t key) {
    std::vector<String> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back(rowText(level, i));
    Maske.SetEntries(combo, std::move(entries), selected);
    if (selected < 0) Maske.SetText(combo, String());
    if (num != 0) Maske.SetText(num, selected >= 0 ? String(std::to_string(key)) : String());
  };
  auto index = [](const auto& rows, const auto* row) -> std::int32_t {
    return row != nullptr ? static_cast<std::int32_t>(row - rows.data()) : -1;
  };
  fill(KXID_CO_IDEN01_FZA, KXID_NUM_IDEN01_FZA, 1, s.RowCount(1), index(s.GetFZARows(), s.GetSelectedFZARow()),
       s.GetFZAKey());
  fill(KXID_CO_IDEN01_HST, KXID_NUM_IDEN01_HST, 2, s.RowCount(2), index(s.GetHSTRows(), s.GetSelectedHSTRow()),
       s.GetHSTKey());
  fill(KXID_CO_IDEN01_HT, KXID_NUM_IDEN01_HT, 3, s.RowCount(3), index(s.GetHTRows(), s.GetSelectedHTRow()),
       s.GetHTKey());
  fill(KXID_CO_IDEN01_UT, KXID_NUM_IDEN01_UT, 4, s.RowCount(4), index(s.GetUTRows(), s.GetSelectedUTRow()),
       s.GetUTKey());
  fill(KXID_CO_IDEN01_BJ, 0, 5, s.RowCount(5), index(s.GetBJRows(), s.GetSelectedBJRow()), 0);
  // The type-approval entries of the chosen vehicle.
  std::vector<String> kba;
  for (const t_KVRRMDKB& e : s.GetKbaEntries())
    kba.push_back(String(kx_Trim(String(e.MDKB_KBA_HST_SC)) + "/" + kx_Trim(String(e.MDKB_KBA_TYP_SC))));
  const String current = Maske.Text(KXID_CO_IDEN01_KBA);
  Maske.SetEntries(KXID_CO_IDEN01_KBA, std::move(kba), -1);
  Maske.SelectText(KXID_CO_IDEN01_KBA, current);
  // The selection key follows the selection.
  const t_KVRRMSHT* ht = s.GetSelectedHTRow();
  DecAkt.key.shownKind = s.GetFZAKey() == SEL_NO_KIND ? 0 : s.GetFZAKey();
  DecAkt.key.make = s.GetHSTKey() < 0 ? 0 : s.GetHSTKey();
  DecAkt.key.shownMainType = s.GetHTKey() < 0 ? 0 : s.GetHTKey();
  DecAkt.key.catalogueKind = ht != nullptr ? s.GetHTCatalogueKind() : 0;
  DecAkt.key.catalogueMainType = ht != nullptr ? s.GetHTCatalogueKey() : 0;
  DecAkt.key.subType = s.GetUTKey() < 0 ? 0 : s.GetUTKey();
  DecAkt.key.buildYear = s.GetBJKey() < 0 ? 0 : static_cast<std::int16_t>(3000 - s.GetBJKey());
}

// ---- messages -----------------------------------------------------------------------------

std::int16_t c_DLG_KXIDEN01::Kx_Meldung(BoxKind kind, std::uint16_t style, std::uint16_t item, const std::string& text,
                                        std::uint16_t list) {
  const std::string message = !text.empty() ? text : res_String(list == kListBox && bBatch ? kListBatch : list, item);
  if (bBatch) {
    kx_ProtokollZeile(message);
    return BOXRET_OK;
  }
  Maske.PushState();
  const std::int16_t answer = ui_ShowBox(pFenster != nullptr ? pFenster->AsWindow() : pParent, kind, style,
                                         res_String(16403, 1), message);
  Maske.PopState();
  return answer;
}

RC c_DLG_KXIDEN01::Kx_ZeigeRcMeldung(RC rc) {
  std::uint16_t item = 0;
  switch (static_cast<int>(rc)) {
    case RC_OK: return RC_OK;
    case RC_CANCEL:
    case RC_AZLOCKED: return RC_FAIL;
    case RC_NOMEM: item = 165; break;
    case RC_BADAZ: item = 158; break;
    case RC_TOOLONG: item = 159; break;
    case 16: item = 157; break;
    case RC_NOROW: item = 163; break;
    case RC_DBERR: item = 161; break;
    case RC_DBWARN: item = 162; break;
    case RC_DBCLASS1: item = 160; break;
    case RC_AZLOCK2: item = 167; break;
    case RC_AZREIMPORT: {
      const std::uint32_t mode = Mode();
      if ((mode == 1 || mode == 4) && !bBatch) return RC_OK;
      const std::string text = Fmt(res_String(4400, 140), pAz != nullptr ? pAz->GetAzName().Std() : "");
      (void)Kx_Meldung(BoxKind::Error, BOX_OK, 0, text);
      return RC_FAIL;
    }
    default: item = 164; break;
  }
  (void)Kx_Meldung(BoxKind::Error, BOX_OK, item, res_String(kListBatch, item));
  return RC_FAIL;
}
