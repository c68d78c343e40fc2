// The case dialog's identification checks and lookups as it runs them from
// the mask: the identification-number and plate checks of the mask test,
// the vehicle tax, the presets of the residual-value-only mode, the
// plausibility mark and the dealer-management files written at OK, and the
// type-approval key that follows a new selection. The checks themselves
// live in kxiden01b_fzident, the tax in kxiden01b_kfzsteuer.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrmdub.h"
#include "toolkit/sb_qmsg.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kxidn_vinecode.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/fzkba.h"
#include "vehicle/kxiden01b_fzident.h"
#include "vehicle/kxiden01b_kfzsteuer.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

constexpr std::uint16_t kFieldAz = 41;
constexpr std::uint16_t kFieldKbaCombo = 66;
constexpr std::uint16_t kFieldKbaAktiv = 67;
constexpr std::uint16_t kFieldErstzul = 70;
constexpr std::uint16_t kFieldBaujahr = 72;
constexpr std::uint16_t kFieldKm = 75;
constexpr std::uint16_t kFieldHstCode = 81;
constexpr std::uint16_t kFieldFzIdent = 110;
constexpr std::uint16_t kFieldTypisier = 113;
constexpr std::uint16_t kFieldAmtlKz = 120;
constexpr int kLevelRegister = 6;

}  // namespace

Window* kxb_BoxParent(const c_DLG_KXIDEN01& dialog) {
  return dialog.pFenster != nullptr ? dialog.pFenster->AsWindow() : dialog.pParent;
}

std::uint8_t c_DLG_KXIDEN01::Kx_CheckFzIdent() {
  t_KxbFzIdent in;
  in.vin = String(kx_Trim(Maske.Text(kFieldFzIdent)));
  in.makeCode = Maske.Text(kFieldHstCode);
  in.kbaHst = KbaAkt.Keys().GetHst().GetValue();
  in.kbaTyp = KbaAkt.Keys().GetTyp().GetValue();
  in.buildYear = static_cast<std::int16_t>(Maske.Text(kFieldBaujahr).ToInt32());
  in.nvx = IsNvx();
  const std::uint8_t failed = kxb_CheckFzIdent(pNdAz, kxb_BoxParent(*this), in);
  if (failed == 0) Maske.SetModified(kFieldFzIdent, false);
  return failed;
}

RC c_DLG_KXIDEN01::Kx_SucheFzIdentDoppelt(const String& sFzIdent, String& sAndereAz) {
  return kxb_SucheFzIdentDoppelt(pNdAz, sFzIdent, &sAndereAz);
}

RC c_DLG_KXIDEN01::Kx_CheckFzIdentCodes(const String& sFzIdent) {
  t_KxbFzIdent in;
  in.makeCode = Maske.Text(kFieldHstCode);
  in.kbaHst = KbaAkt.Keys().GetHst().GetValue();
  in.kbaTyp = KbaAkt.Keys().GetTyp().GetValue();
  in.buildYear = static_cast<std::int16_t>(Maske.Text(kFieldBaujahr).ToInt32());
  return kxb_CheckFzIdentCodes(in, sFzIdent);
}

std::uint8_t c_DLG_KXIDEN01::Kx_CheckAmtlKz() {
  const std::uint8_t failed = kxb_CheckAmtlKz(pNdAz, kxb_BoxParent(*this), String(kx_Trim(Maske.Text(kFieldAmtlKz))));
  if (failed == 0) Maske.SetModified(kFieldAmtlKz, false);
  return failed;
}

void c_DLG_KXIDEN01::Kx_KfzSteuerIntoAz() { kxb_KfzSteuerIntoAz(pNdAz); }

void c_DLG_KXIDEN01::Kx_NvxVorgaben() {
  if (!IsNvx()) return;
  const Date today = Date::Today();
  const std::int32_t year = Maske.Text(kFieldBaujahr).ToInt32();
  Date first = year > 0 ? Date(1, 5, static_cast<std::uint16_t>(year)) : today;
  if (first.GetDate() > today.GetDate()) first = today;
  char text[32];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u", first.GetDay(), first.GetMonth(), first.GetYear());
  Maske.SetText(kFieldAz, String("$$RESTWRTPRG"));
  Maske.SetText(kFieldErstzul, String(text));
  const t_KVRRMDUB* row = Kx_GetMdubAkt();
  std::int32_t km = row != nullptr ? static_cast<std::int32_t>(row->MDUB_BEZ_FSTR) * 1000 : 0;
  const c_MileageExtension* unit = pNdAz != nullptr ? c_MileageExtension::Instance(pNdAz) : nullptr;
  if (unit != nullptr && unit->IsOwnUnit()) km = c_MileageExtension::FromKm(km);
  Maske.SetText(kFieldKm, String(std::to_string(km)));
}

RC c_DLG_KXIDEN01::Kx_SetzePlausiKz() {
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  if (kaib == nullptr) return RC_FAIL;
  kaib->KAIB_KZ_PLAUSI = 2;
  const RC rc = kxb_CallPlausiPruefung(pNdAz);
  if (rc == RC_OK) kaib->KAIB_KZ_PLAUSI = 1;
  return rc;
}

void c_DLG_KXIDEN01::Kx_SchreibeDmsDateien() {
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  if (!pAz || kaib == nullptr || kaib->KAIB_STATUS_KX == pAz->GetStatusAtLoad()) return;
  (void)kxb_CallDmsDateien(pNdAz);
}

std::uint8_t c_DLG_KXIDEN01::Kx_KbaNachAuswahl() {
  if (Land() == "F  ") {
    (void)TypisierAkt.SetKeys(DecAkt.key.catalogueKind, DecAkt.key.make, DecAkt.key.catalogueMainType,
                              DecAkt.key.subType);
    Maske.SetText(kFieldTypisier, String(TypisierAkt.GetTypisier()));
    return 0;
  }
  if (!Controler) return 0;
  Controler->ResetFromLevel(kLevelRegister);
  (void)Controler->Refresh(false);
  if (!SelectFahrzeug.GetKbaEntries().empty()) {
    (void)kba_SetKeyText(&KbaAkt, Maske.Text(kFieldKbaCombo).Std(), false);
    KbaAkt.SetActive(Maske.IsChecked(kFieldKbaAktiv));
  } else {
    (void)SelectFahrzeug.Reload();
  }
  return 0;
}

RC c_DLG_KXIDEN01::Kx_VinAbfrage(std::uint16_t, std::uint8_t& bError) {
  if (!pVinECode) return RC_FAIL;
  const String az = Maske.Text(kFieldAz);
  const std::string vin = kx_Trim(Maske.Text(kFieldFzIdent));
  // A note stays on the screen while the service is asked.
  std::unique_ptr<QuickMessage> note;
  if (pFenster != nullptr && pFenster->AsWindow() != nullptr && !bBatch) {
    note = std::make_unique<QuickMessage>(pFenster->AsWindow(),
                                          String(res_String(7429, 25) + "\n\n" + res_String(4480, 107)), false);
    note->SetText(String("CVII: UQ - VIN"));
    note->ShowNow();
  }
  const bool answered = pVinECode->CheckVIN(az.GetStr(), vin.c_str(), kxb_BoxParent(*this));
  note.reset();
  if (!answered) {
    // A fault of the service was shown by the query itself; an answer
    // without a usable vehicle is said here. The selection stays.
    if (pVinECode->GetErrorCode() == 0 || bBatch) (void)Kx_Meldung(BoxKind::Info, BOX_OK, 0, pVinECode->GetErrorText());
    bError = 1;
    return RC_FAIL;
  }
  // An answer naming several vehicles offers them; the case takes the one
  // chosen (without a window, the first).
  const std::vector<std::int16_t> offered = pVinECode->OfferedVehicles();
  if (offered.size() > 1 && pFenster != nullptr && !bBatch) {
    std::vector<NetVinVehicle> rows;
    for (const std::int16_t index : offered) {
      const c_VINFzg& v = *pVinECode->GetAnalysis().Vehicles()[static_cast<std::size_t>(index)];
      NetVinVehicle row;
      row.kind = static_cast<std::uint8_t>(v.GetFza());
      row.maker = v.GetHst();
      row.mainType = v.GetHt();
      row.subType = v.GetUt();
      row.variant = v.GetUtv();
      row.bzp = v.bzp;
      rows.push_back(row);
    }
    const std::int32_t row = pFenster->ChooseVinVehicle(rows);
    pVinECode->ChooseOffered(offered[row >= 0 && static_cast<std::size_t>(row) < offered.size() ? row : 0]);
  }
  pVinECode->CopyColourToCase(pNdAz);
  pVinECode->CopyTextsToCase(pNdAz);
  t_SelectKeyParts key;
  std::string eCode;
  const bool selected = pVinECode->GetSelection(&key, &eCode);
  DecAkt.code.SetECode(eCode.size() == 15 ? eCode : std::string());
  DecAkt.code.SetValid(eCode.size() == 15);
  Kx_DecToMaske(0);
  Kx_DeleteUngFzAuswahl(KXID_NUM_IDEN01_DEC_5, 0);
  if (selected) {
    DecAkt.key = key;
    DecAkt.takeover = true;
  }
  const RC rc = Kx_RefreshSelection();
  Kx_MaFeldAusDec();
  Maske.Show(KXID_BP_VIN_INHALT, true);
  Maske.Enable(KXID_BP_VIN_INHALT, true);
  return rc;
}
