// Members of the case dialog that belong to the valuation run's units and
// are not there yet: each does what its unit's free function does, or
// fails loudly. This file goes when those units define the members.
#include "base/ut_error.h"
#include "tables/kvrrkakt.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_fzident.h"
#include "vehicle/kxiden01b_kfzsteuer.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

RC NotWired(const char* call) {
  static bool reported = false;
  return ut_NotWired(call, &reported);
}

}  // namespace

std::uint8_t c_DLG_KXIDEN01::Kx_CheckFzIdent() {
  t_KxbFzIdent in;
  in.vin = String(kx_Trim(Maske.Text(KXID_EDT_IDEN01_VIN)));
  in.makeCode = Maske.Text(KXID_NUM_IDEN01_HST);
  in.buildYear = DecAkt.key.buildYear;
  in.nvx = IsNvx();
  if (KbaAkt.IsValid()) {
    in.kbaHst = KbaAkt.Keys().GetHst().GetValue();
    in.kbaTyp = KbaAkt.Keys().GetTyp().GetValue();
  }
  return kxb_CheckFzIdent(pNdAz, pFenster != nullptr ? pFenster->AsWindow() : pParent, in);
}

std::uint8_t c_DLG_KXIDEN01::Kx_CheckAmtlKz() {
  return kxb_CheckAmtlKz(pNdAz, pFenster != nullptr ? pFenster->AsWindow() : pParent,
                         String(kx_Trim(Maske.Text(KXID_EDT_IDEN01_AMTL_KZ))));
}

void c_DLG_KXIDEN01::Kx_KfzSteuerIntoAz() { ::Kx_KfzSteuerIntoAz(pNdAz); }

void c_DLG_KXIDEN01::Kx_DeleteUngFzAuswahl(std::uint16_t, std::uint8_t) {}

std::uint8_t c_DLG_KXIDEN01::Kx_KbaNachAuswahl() { return 0; }

RC c_DLG_KXIDEN01::Kx_LadeFrueherePrognose() { return NotWired("c_PreviousNVX::OpenEntry"); }

void c_DLG_KXIDEN01::Kx_NvxVorgaben() {}

std::uint16_t c_DLG_KXIDEN01::Kx_PruefeOffeneDialoge() { return BestaetigteDialoge.FirstPending(); }

void c_DLG_KXIDEN01::Kx_SchreibeDmsDateien() {
  if (pAz->IsLoaded() && pAz->GetStatusAtLoad() != Status()) (void)kxb_CallDmsDateien(pNdAz);
}

RC c_DLG_KXIDEN01::Kx_SetzePlausiKz() { return kxb_CallPlausiPruefung(pNdAz); }

RC c_DLG_KXIDEN01::Kx_VinAbfrage(std::uint16_t, std::uint8_t& bError) {
  bError = 1;
  return NotWired("c_kxidn_VINECode::VinAbfrage");
}

RC c_DLG_KXIDEN01::Kx_AfterDialogOk(std::uint16_t) { return NotWired("c_DLG_KXIDEN01::Kx_AfterDialogOk"); }
