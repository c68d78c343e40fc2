// The valuation run of the case dialog: a fixed chain of stages over the
// case tree, each handing its computation to the part that owns it.
//
// What always holds:
// - Kx_BewertungAz (after the mask was taken into the case) and
//   Kx_NeuBewertungAz (from scratch) run their stages in one fixed order and
//   stop at the first stage whose result is not 0; that result is reported
//   (Kx_ZeigeRcMeldung) and returned. Stages before it stay applied.
// - A stage whose owner is not wired into the program returns RC_NOTWIRED
//   and so stops the run: no figure is ever made up.
// - Only a run that ended with 0 marks the case valued (handle flag and
//   KAIB_KZ_WF_INI "J"); a new valuation of a catalogue case then also
//   takes the selection as the unchanged start (DecStart).
// - Nothing reaches the database here: the run changes the case tree and
//   the dialog's members; the case is written by Kx_WriteAzIntoDb.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_aufruf.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_window.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrmsut.h"
#include "toolkit/in_progress.h"
#include "vehicle/c_az.h"
#include "vehicle/c_bewertungsregistrierung.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kvr_auszeichnung.h"
#include "vehicle/az_seams.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_seams.h"
#include "vehicle/kxiden01b_serienaufbau.h"

namespace {

constexpr std::uint16_t kStatusTexts = 4420;
constexpr std::uint16_t kButtonTexts = 4480;
constexpr std::uint16_t kGtsText = 79;
constexpr std::uint16_t kGtsButton = 106;
constexpr std::uint16_t kLabelLbewZeit = 60;
constexpr std::uint16_t kLabelLbewBenutzer = 62;
constexpr int kTruckKind = 2;
constexpr int kSpareAxle = 50;  // axle numbers from here on are no axle of the vehicle

// The entry line of a stage that takes the valuation kind.
void TraceKind(const char* function, std::int16_t kind) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: KxAktAzBewertung=%d", function, kind);
}
RC TraceExit(const char* function, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit: RC=%d", function, static_cast<int>(rc));
  return rc;
}

// The busy text of a stage in the main window's status line.
void StatusText(std::uint16_t item) { kx_StatusText(res_String(kStatusTexts, item)); }

int SecondKind(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  return kafh != nullptr ? kafh->KAFH_FZA_MA_2 : 0;
}

void SetText1(char* column, char value) {
  column[0] = value;
  column[1] = '\0';
}

}  // namespace

// ---- the two runs -------------------------------------------------------------

void kxb_Fortschritt(c_DLG_KXIDEN01& d, std::int16_t percent) {
  if (d.pProgress != nullptr && percent > 0) d.pProgress->SetValue(percent);
  if (d.pFenster != nullptr) d.pFenster->Sync();
}

void kxb_Bewertet(c_DLG_KXIDEN01& d) {
  if (d.pAz) d.pAz->SetValued(true);
  c_DLG_KXIDEN01::Kxg_SetzeWfIni(d.pNdAz);
}

void kxb_PreisjahrIntoAz(c_DLG_KXIDEN01& d, std::int16_t state) {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(d.pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return;
  SetText1(kafz->KAFZ_KZ_ANGEBRA, state == 0 ? ' ' : state == 1 ? 'V' : 'A');
}

std::int16_t kxb_AvBauzeit(c_DLG_KXIDEN01& d) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(d.pNdAz, GZ_KVRRKAFH);
  std::int16_t period = 0;
  RC check = RC_OK;
  if (kafh != nullptr && kafh->KAFH_AV_SOMO != 0) check = d.Kx_CheckSomoText(period, 0);
  else check = d.Kx_CheckBwBauzeit(period, 0);
  return check == RC_OK ? 0 : period;
}

namespace {

// The special model's texts: of the case's own build period, or of the
// special model's first one when the case's lies before it.
RC Sondermodell(c_DLG_KXIDEN01& d) {
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(d.pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr || kafh->KAFH_AV_SOMO == 0) return RC_OK;
  std::int16_t firstPeriod = 0;
  const RC check = d.Kx_CheckSomoText(firstPeriod, 0);
  return d.Kx_SomoTexteIntoAz(check == RC_OK ? 0 : firstPeriod);
}

// Registers the valuation for the case's valuation log.
void Registrieren(c_DLG_KXIDEN01& d, std::int16_t kind, std::uint16_t usCtrlId) {
  if (!d.pAz) return;
  t_RegIdentity identity;
  identity.keyText = String(d.DecAkt.KeyText());
  identity.kind = d.DecAkt.key.shownKind;
  identity.make = d.DecAkt.key.make;
  identity.mainType = d.DecAkt.key.shownMainType;
  identity.buildYear = static_cast<std::int16_t>(d.DecAkt.key.buildYear % 100);
  identity.subType = d.DecAkt.key.subType;
  identity.eCodeText = String(d.DecAkt.code.GetECodeText());
  identity.firstRegistration = kxb_Datum(d.DecAkt.erstzul);
  c_Bewertungsregistrierung registration(d.pAz.get(), identity, kind, d.nRcxBewertungsart,
                                         static_cast<std::int16_t>(usCtrlId));
  registration.Run();
}

}  // namespace

RC c_DLG_KXIDEN01::Kx_BewertungAz(std::int16_t KxAktAzBewertung) {
  TraceKind("Kx_BewertungAz", KxAktAzBewertung);
  if (KxAktAzBewertung != 0) {
    UT_PARAMETER_ERROR("Kx_BewertungAz");
    return TraceExit("Kx_BewertungAz", RC_OK);
  }
  kxb_Lauf run(this);
  if (IsManual()) {
    run.Step("Kx_CompleteAzGrundwerte", [this] { return Kx_CompleteAzGrundwerte(); });
    run.Step("Kx_MwstIntoAz", [this] { Kx_MwstIntoAz(1); return RC_OK; });
    run.Step("Kx_BewVkEk", [this] { return Kx_BewVkEk(0, 0); });
    if (run.Ok()) {
      kxb_Fortschritt(*this, 0);
      kxb_Bewertet(*this);
      kxb_Fortschritt(*this, 90);
    }
  } else {
    const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
    if (kx_HasApps32To34(pNdAz) && pNdAz->pHeads[GZ_KVRRKARE] == nullptr) {
      run.Step("Kx_SerienReifen50", [this] { return Kx_SerienReifen50(); });
      run.Step("Kx_AnzAchsenIntoAz", [this] { Kx_AnzAchsenIntoAz(); return RC_OK; });
    }
    run.Step("Kx_CompleteAzGrundwerte", [this] { return Kx_CompleteAzGrundwerte(); });
    run.Step("Kx_FillCdDataIntoAz", [this] { return Kx_FillCdDataIntoAz(0, 0); });
    if (kafh != nullptr && kafh->KAFH_KBA_HST_SC_ind == 0 && kafh->KAFH_KBA_TYP_SC_ind == 0) {
      run.Step("Kx_TypklassenIntoAz", [this, kafh] {
        return Kx_TypklassenIntoAz(kafh->KAFH_KBA_HST_SC, kafh->KAFH_KBA_TYP_SC);
      });
    }
    run.Step("Kx_MwstIntoAz", [this] { Kx_MwstIntoAz(1); return RC_OK; });
    run.Step("Kx_GeneriereSerienaufbau", [this] { return Kx_GeneriereSerienaufbau(0); });
    run.Step("Kx_EzlKmBewertung", [this] { return Kx_EzlKmBewertung(0); });
    if (run.Ok()) kxb_Fortschritt(*this, 0);
    run.Step("Kx_AvBewertung", [this] { return Kx_AvBewertung(0); });
    if (run.Ok()) kxb_Fortschritt(*this, 60);
    run.Step("Kx_InstandListeBewertung", [this] { return Kx_InstandListeBewertung(0); });
    if (run.Ok()) kxb_Fortschritt(*this, 90);
    run.Step("Kx_AufbauBewertung", [this] { return Kx_AufbauBewertung(0); });
    run.Step("Kx_BewVkEk", [this] { return Kx_BewVkEk(0, 0); });
    run.Step("Kx_SomoTexteIntoAz", [this] { return Sondermodell(*this); });
    if (run.Ok()) kxb_Bewertet(*this);
  }
  (void)Kx_ZeigeRcMeldung(run.Result());
  return TraceExit("Kx_BewertungAz", run.Result());
}

RC c_DLG_KXIDEN01::Kx_NeuBewertungAz() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Kx_NeuBewertungAz-Entry");
  if (t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ)) kafz->KAFZ_KOR_FAK = 100;
  kxb_Lauf run(this);
  if (IsManual()) {
    run.Step("Kx_CompleteAzGrundwerte", [this] { return Kx_CompleteAzGrundwerte(); });
    run.Step("Kx_ResetKfmDaten", [this] { Kx_ResetKfmDaten(1); return RC_OK; });
    run.Step("Kx_MwstIntoAz", [this] { Kx_MwstIntoAz(1); return RC_OK; });
    run.Step("Kx_WerkPreisIntoAz", [this] { Kx_WerkPreisIntoAz(1); return RC_OK; });
    run.Step("Kx_WbfInit", [this] { return Kx_WbfInit(); });
    if (run.Ok()) kxb_Fortschritt(*this, 0);
    run.Step("Kx_AvBewertung", [this] { return Kx_AvBewertung(1); });
    if (run.Ok()) kxb_Fortschritt(*this, 60);
    run.Step("Kx_InstandListeBewertung", [this] { return Kx_InstandListeBewertung(1); });
    if (run.Ok()) kxb_Fortschritt(*this, 90);
    run.Step("Kx_AufbauBewertung", [this] { return Kx_AufbauBewertung(1); });
    run.Step("Kx_BewVkEk", [this] { return Kx_BewVkEk(1, 0); });
    if (run.Ok()) kxb_Fortschritt(*this, 90);
    run.Step("Kx_CompleteAzAfterBew", [this] { return Kx_CompleteAzAfterBew(); });
    if (run.Ok()) kxb_Bewertet(*this);
  } else {
    const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
    run.Step("Kx_CompleteAzGrundwerte", [this] { return Kx_CompleteAzGrundwerte(); });
    run.Step("Kx_FillCdDataIntoAz", [this] { return Kx_FillCdDataIntoAz(0, 1); });
    if (kafh != nullptr && kafh->KAFH_KBA_HST_SC_ind == 0 && kafh->KAFH_KBA_TYP_SC_ind == 0) {
      run.Step("Kx_TypklassenIntoAz", [this, kafh] {
        return Kx_TypklassenIntoAz(kafh->KAFH_KBA_HST_SC, kafh->KAFH_KBA_TYP_SC);
      });
      run.Step("Kx_FzTypSchluesselIntoAz", [this, kafh] {
        return Kx_FzTypSchluesselIntoAz(kafh->KAFH_KBA_HST_SC, kafh->KAFH_KBA_TYP_SC);
      });
    }
    run.Step("Kx_ResetKfmDaten", [this] { Kx_ResetKfmDaten(1); return RC_OK; });
    run.Step("Kx_MwstIntoAz", [this] { Kx_MwstIntoAz(1); return RC_OK; });
    run.Step("Kx_WerkPreisIntoAz", [this] { Kx_WerkPreisIntoAz(1); return RC_OK; });
    run.Step("Kx_SerienReifen50", [this] { return Kx_SerienReifen50(); });
    run.Step("Kx_AnzAchsenIntoAz", [this] { Kx_AnzAchsenIntoAz(); return RC_OK; });
    if (run.Ok()) kxb_Fortschritt(*this, 0);
    run.Step("Kx_GeneriereSerienaufbau", [this] { return Kx_GeneriereSerienaufbau(1); });
    run.Step("Kx_EzlKmBewertung", [this] { return Kx_EzlKmBewertung(1); });
    if (run.Ok()) kxb_Fortschritt(*this, 0);
    run.Step("Kx_WbfInit", [this] { return Kx_WbfInit(); });
    if (run.Ok()) kxb_Fortschritt(*this, 0);
    run.Step("Kx_AvBewertung", [this] { return Kx_AvBewertung(1); });
    if (run.Ok()) kxb_Fortschritt(*this, 60);
    run.Step("Kx_InstandListeBewertung", [this] { return Kx_InstandListeBewertung(1); });
    if (run.Ok()) kxb_Fortschritt(*this, 90);
    run.Step("Kx_AufbauBewertung", [this] { return Kx_AufbauBewertung(1); });
    run.Step("Kx_BewVkEk", [this] { return Kx_BewVkEk(1, 0); });
    if (run.Ok()) kxb_Fortschritt(*this, 90);
    run.Step("Kx_CompleteAzAfterBew", [this] { return Kx_CompleteAzAfterBew(); });
    run.Step("Kx_SomoTexteIntoAz", [this] { return Sondermodell(*this); });
    if (run.Ok()) {
      kxb_Bewertet(*this);
      DecStart = DecAkt;
    }
  }
  (void)Kx_ZeigeRcMeldung(run.Result());
  return TraceExit("Kx_NeuBewertungAz", run.Result());
}

// ---- tyres, axles and the series body -------------------------------------------

RC c_DLG_KXIDEN01::Kx_SerienReifen50() {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafz == nullptr) return TraceExit("Kx_SerienReifen50", RC_OK);
  SetText1(kafz->KAFZ_KZ_RWE_M, 'A');
  if (IsManual()) {
    kafz->KAFZ_RWE_SERIE = 0;
    return TraceExit("Kx_SerienReifen50", RC_OK);
  }
  if (bNochNichtBewertet != 0 && kxb_CallAchsNormierung(pNdAz) == RC_OK) {
    return TraceExit("Kx_SerienReifen50", kxb_CallZustandBewertung(pNdAz, false));
  }
  if (SecondKind(pNdAz) == kTruckKind) {
    kafz->KAFZ_RWE_SERIE = 0;
    return TraceExit("Kx_SerienReifen50", RC_OK);
  }
  StatusText(63);
  gz_AZDelList(pNdAz, GZ_KVRRKARE, 0);
  SetText1(kafz->KAFZ_KZ_REI_ERW, 'N');
  return TraceExit("Kx_SerienReifen50", kxb_CallSerienReifen(pNdAz));
}

void c_DLG_KXIDEN01::Kx_AnzAchsenIntoAz() {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr || kafh->KAFH_ANZ_ACHS_ind == 0 || pNdAz->pHeads[GZ_KVRRKARE] == nullptr) return;
  int axles = 0;
  for (const t_NdKVRRTab* node = pNdAz->pHeads[GZ_KVRRKARE]; node != nullptr; node = node->pNext) {
    const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(node);
    if (row != nullptr && row->KARE_LNR_ACHSE < kSpareAxle && row->KARE_LNR_ACHSE > axles) axles = row->KARE_LNR_ACHSE;
  }
  kafh->KAFH_ANZ_ACHS = static_cast<std::int8_t>(axles);
  kafh->KAFH_ANZ_ACHS_ind = 0;
}

RC c_DLG_KXIDEN01::Kx_GeneriereSerienaufbau(std::uint8_t bFlag) {
  if (IsManual() || SecondKind(pNdAz) != kTruckKind || DecAkt.key.subType <= 0 || !Controler) {
    return TraceExit("Kx_GeneriereSerienaufbau", RC_OK);
  }
  (void)Controler->Refresh(false);
  const t_KVRRMSUT* subType = SelectFahrzeug.GetSelectedUTRow();
  const t_KVRRMDUB* year = Controler->GetBuildYearRow();
  if (subType == nullptr || year == nullptr) return TraceExit("Kx_GeneriereSerienaufbau", RC_OK);
  const std::uint8_t bodyKind =
      c_KxSerienaufbau::GetAufbauFza(subType, static_cast<std::uint8_t>(DecAkt.key.catalogueKind));
  const t_KVRRMDUB* chosen = MdubAkt.HasRow() ? MdubAkt.GetRow() : year;
  const RC rc = kxb_CallSerienaufbauBewerten(pNdAz, bodyKind, chosen);
  if (rc == RC_OK) {
    if (subType->MSUT_BES_ind == 0 && bFlag == 1) DecAkt.serienaufbau = "G";
    if (DecAkt.serienaufbau == "G") Kx_SerienaufbauManuell(pNdAz, 1);
    else if (DecAkt.serienaufbau == "A") Kx_SerienaufbauManuell(pNdAz, 0);
  }
  return TraceExit("Kx_GeneriereSerienaufbau", rc);
}

// ---- value factors, equipment, repair list, bodies ----------------------------------

RC c_DLG_KXIDEN01::Kx_WbfInit() {
  StatusText(62);
  return TraceExit("Kx_WbfInit", az_CallValueFactors(pNdAz, pParent));
}

RC c_DLG_KXIDEN01::Kx_AutoAvSelekt() {
  if (IsManual()) return TraceExit("Kx_AutoAvSelekt", RC_OK);
  if (pNdAz != nullptr && pNdAz->pHeads[GZ_KVRRKAAV] != nullptr) return Kx_AvBewertung(0);
  StatusText(20);
  return TraceExit("Kx_AutoAvSelekt", kxb_CallAvAutoSelekt(pNdAz, pParent, kxb_AvBauzeit(*this)));
}

RC c_DLG_KXIDEN01::Kx_AvBewertung(std::int16_t KxAktAzBewertung) {
  TraceKind("Kx_AvBewertung", KxAktAzBewertung);
  StatusText(KxAktAzBewertung == 0 ? 71 : 72);
  return TraceExit("Kx_AvBewertung", kxb_CallAvBewertung(pNdAz, pParent, KxAktAzBewertung, kxb_AvBauzeit(*this)));
}

RC c_DLG_KXIDEN01::Kx_InstandListeBewertung(std::int16_t KxAktAzBewertung) {
  TraceKind("Kx_InstandListeBewertung", KxAktAzBewertung);
  StatusText(KxAktAzBewertung == 0 ? 74 : 75);
  return TraceExit("Kx_InstandListeBewertung", kxb_CallInstandListe(pNdAz, pParent, KxAktAzBewertung));
}

RC c_DLG_KXIDEN01::Kx_AufbauBewertung(std::int16_t KxAktAzBewertung) {
  TraceKind("Kx_AufbauBewertung", KxAktAzBewertung);
  if (SecondKind(pNdAz) != kTruckKind) return TraceExit("Kx_AufbauBewertung", RC_OK);
  StatusText(KxAktAzBewertung == 0 ? 77 : 78);
  // The body valuation has no result of its own; only a missing owner stops
  // the run, so that bodies are never left unvalued without notice.
  const RC rc = kxb_CallAufbauten(pNdAz, KxAktAzBewertung);
  return TraceExit("Kx_AufbauBewertung", rc == RC_NOTWIRED ? rc : RC_OK);
}

// ---- condition, buying and selling value ---------------------------------------------

RC c_DLG_KXIDEN01::Kx_BewVkEk(std::int16_t KxAktAzBewertung, std::uint16_t usCtrlId) {
  TraceKind("Kx_BewVkEk", KxAktAzBewertung);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafz == nullptr || kaib == nullptr || kafh == nullptr) return TraceExit("Kx_BewVkEk", RC_FAIL);
  RC rc = RC_OK;
  if (KxAktAzBewertung == 1) {
    rc = kxb_KorrekturFaktor(pNdAz);
    if (rc != RC_OK) return TraceExit("Kx_BewVkEk", rc);
  }
  bool history = false;
  if (Mode() != c_Az::MODE_OPEN3 && kaib->KAIB_STATUS_KX != 3) {
    StatusText(158);
    kafz->KAFZ_TAGE_KVR_ind = -1;
    rc = kxb_CallZustandBewertung(pNdAz, KxAktAzBewertung == 1 && bNochNichtBewertet == 0);
    if (rc != RC_OK) return TraceExit("Kx_BewVkEk", rc);
    if (Auszeichnung) (void)Auszeichnung->Update();
    if (bBatch == 0) {
      t_DateTime now;
      sqlt_DtNow(now, DT_RANGE_YYMS);
      Maske.SetText(kLabelLbewZeit, String(kxb_DatumZeitText(now)));
      Maske.SetText(kLabelLbewBenutzer, String(Kxg_GetBenutzerName()));
    }
    sqlt_DtNow(kaib->KAIB_ZP_LBEW, DT_RANGE_YYMS);
    kaib->KAIB_ZP_LBEW_ind = 0;
    kaib->KAIB_BENU_LBEW = cv2_nCurrentUser;
    kaib->KAIB_BENU_LBEW_ind = 0;
    std::snprintf(kaib->KAIB_KB_KUE_LBE, sizeof kaib->KAIB_KB_KUE_LBE, "%.6s", Kxg_GetBenutzerName().c_str());
    kaib->KAIB_KB_KUE_LBE_ind = 0;
    Kx_SetKfmDaten();
    Kx_SetzeCdStand();
    history = true;
  }
  if (kx_HasApps32To34(pNdAz) && kaib->KAIB_STATUS_KX == 3) history = true;
  if (history && Mode() == c_Az::MODE_OPEN) {
    const t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE);
    rc = Kxg_AddKaphZeile(pNdAz, KxAktAzBewertung == 0 ? "NAB" : "NEB", kafz->KAFZ_VWE_END_LB,
                          kafz->KAFZ_VWE_END_LB_ind, 0, -1, kave != nullptr ? kave->KAVE_AUSZEICH : 0,
                          kave != nullptr ? kave->KAVE_AUSZEICH_ind : -1, kave != nullptr ? kave->KAVE_VK_WIEDER : 0,
                          kave != nullptr ? kave->KAVE_VK_WIEDER_ind : -1);
  }
  Registrieren(*this, KxAktAzBewertung, usCtrlId);
  const String hst = KbaAkt.Keys().GetHst().GetValue();
  const String typ = KbaAkt.Keys().GetTyp().GetValue();
  if (!hst.IsEmpty() && !typ.IsEmpty()) {
    if (rc == RC_OK) rc = rc_NoRowIsOk(Kx_FzTypSchluesselIntoAz(hst.Std(), typ.Std()));
    if (rc == RC_OK) rc = rc_NoRowIsOk(Kx_TypklassenIntoAz(hst.Std(), typ.Std()));
  }
  Kx_SetzeKzVkKorrektur();
  if (bBatch == 0) {
    Maske.SetText(kGtsButton, String(res_String(kButtonTexts, kGtsText)));
    Maske.Enable(kGtsButton, true);
    const RC seal = kxb_CallGtsSiegel(pNdAz);
    if (rc == RC_OK && seal == RC_NOTWIRED) rc = seal;
  }
  return TraceExit("Kx_BewVkEk", rc);
}

void c_DLG_KXIDEN01::Kx_SetzeKzVkKorrektur() { (void)kxb_SetzeKzVkKorrektur(pNdAz); }
