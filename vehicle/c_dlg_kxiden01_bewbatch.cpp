// The batch valuation: a case valued and written without showing the case
// dialog. The selection is rebuilt from the vehicle data of the case (or
// from its E-code when it carries no type keys), then the valuation run of
// the kind runs and the case is written. Messages go to the batch protocol.
//
// What always holds: nothing is valued or written when the dialog was not
// built, the case did not load, the selection finds no build year, a
// remote-call valuation meets a build year without its own selling price,
// or the case's E-code does not validate; a failed stage or write is
// returned as it is.
#include <cstdio>
#include <cstring>

#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "platform/ui/ui_window.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrmdub.h"
#include "toolkit/in_progress.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_serienaufbau.h"

namespace {

constexpr std::uint16_t kTexts = 4420;
constexpr std::uint16_t kTextValuing = 68;
constexpr std::uint16_t kTextNewValuing = 69;
constexpr std::uint16_t kTextValued = 153;

RC Exit(RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit: RC=%d", "Kx_BatchBewertungAz", static_cast<int>(rc));
  return rc;
}

String Formatted(std::uint16_t item, const String& az) {
  utc_String text;
  (void)text.PrintfRes(kTexts, item, az.GetStr());
  return text;
}

// The build year of an E-code's build-time value.
std::int16_t BuildYearOfPeriod(std::int16_t period) { return static_cast<std::int16_t>((period - 10) / 120 + 1970); }

String DateText(const t_DateTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", sqlt_DtGet(date, DT_DD), sqlt_DtGet(date, DT_MO),
                sqlt_DtGet(date, DT_YY));
  return String(text);
}

}  // namespace

String c_DLG_KXIDEN01::Kx_GetAzNummer() {
  if (nRc != RC_OK || !pAz) return String();
  return pAz->GetAzName();
}

RC c_DLG_KXIDEN01::Kx_BatchBewertungAz(std::int16_t KxAktAzBewertung) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: KxAktAzBewertung=%d", "Kx_BatchBewertungAz", KxAktAzBewertung);
  if (nRc != RC_OK) return Exit(nRc);
  if (!pAz) return Exit(RC_FAIL);
  RC rc = Kx_ZeigeRcMeldung(pAz->GetResult());
  if (rc != RC_OK) return Exit(rc);
  pNdAz = pAz->GetAz();
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  if (kafh == nullptr || kafz == nullptr) return Exit(Kx_ZeigeRcMeldung(RC_FAIL));
  if (Controler) {
    Controler->SetLevelControls(0, 0, 0, 0, 0, 0, 0, 0, 0);
    Controler->SetBatch(true);
  }
  const String az = pAz->GetAzName();
  if (pProgress != nullptr) {
    pProgress->SetTextAndValue(Formatted(KxAktAzBewertung == 0 ? kTextValuing : kTextNewValuing, az), 30);
  }
  auto valueAndWrite = [this, KxAktAzBewertung, &az]() {
    RC result = KxAktAzBewertung == 1 ? Kx_NeuBewertungAz() : Kx_BewertungAz(0);
    if (result != RC_OK) return result;
    kx_StatusText(Formatted(kTextValued, az).Std());
    return Kx_WriteAzIntoDb(0);
  };
  if (IsManual()) return Exit(valueAndWrite());

  // The selection key from the vehicle data of the case.
  t_SelectKeyParts& key = DecAkt.key;
  key.shownKind = kafh->KAFH_FZA_MA_2;
  key.catalogueKind = kafh->KAFH_FZA_MA;
  key.make = kafh->KAFH_HST;
  key.shownMainType = kafh->KAFH_HT_MA_2;
  key.catalogueMainType = kafh->KAFH_HT_MA;
  key.subType = kafh->KAFH_UT_REF_TX;
  if (kafh->KAFH_BJ_ind == 0) key.buildYear = static_cast<std::int16_t>(3000 - kafh->KAFH_BJ);
  const bool noTypeKeys = kafh->KAFH_FZA_MA_2 == 0 && kafh->KAFH_FZA_MA == 0 && kafh->KAFH_HST == 0 &&
                          kafh->KAFH_HT_MA_2 == 0 && kafh->KAFH_HT_MA == 0 && kafh->KAFH_UT_REF_TX == 0;

  // The E-code the case keeps.
  const t_KVRRKAF2* kaf2 = kx_Row<t_KVRRKAF2>(pNdAz, GZ_KVRRKAF2);
  if (kaf2 != nullptr && kaf2->KAF2_E_CODE_UQ_ind == 0) DecAkt.code.SetECode(kaf2->KAF2_E_CODE_UQ);
  DecAkt.code.m_changeCause = 1;
  RC valid = RC_OK;
  if (noTypeKeys) {
    const std::int16_t period = kaf2 != nullptr && kaf2->KAF2_BZ_UQ_ind == 0 ? kaf2->KAF2_BZ_UQ : 0;
    if (kafh->KAFH_BJ_ind != 0 && period > 0) {
      kafh->KAFH_BJ = Kx_BaujahrToKafh(BuildYearOfPeriod(period));
      kafh->KAFH_BJ_ind = 0;
    }
    valid = DecAkt.code.Validate();
    if (valid == RC_OK) {
      std::uint8_t kind = 0;
      std::int16_t make = 0, mainType = 0, subType = 0, variant = 0;
      c_KVRECode::SplitECodeNumbers(DecAkt.code.GetECode(), &kind, &make, &mainType, &subType, &variant);
      key.shownKind = key.catalogueKind = kind;
      key.make = make;
      key.shownMainType = key.catalogueMainType = mainType;
      key.subType = subType;
      if (period > 0) key.buildYear = BuildYearOfPeriod(period);
      kafh->KAFH_FZA_MA_2 = kafh->KAFH_FZA_MA = static_cast<std::int8_t>(kind);
      kafh->KAFH_HST = make;
      kafh->KAFH_HT_MA_2 = kafh->KAFH_HT_MA = mainType;
      kafh->KAFH_UT_REF_TX = subType;
    }
  }
  if (Land() != "F  ") {
    if (kafh->KAFH_KBA_HST_SC_ind == 0 && kafh->KAFH_KBA_TYP_SC_ind == 0) {
      KbaAkt.Keys().SetHst(kafh->KAFH_KBA_HST_SC);
      KbaAkt.Keys().SetTyp(kafh->KAFH_KBA_TYP_SC);
    }
  } else if (kafh->KAFH_TYPISIER_ind == 0) {
    (void)TypisierAkt.SetTypisier(kafh->KAFH_TYPISIER, true, false);
  }
  if (kafh->KAFH_BJ_ind == 0 && kafh->KAFH_BJ > 0) key.buildYear = static_cast<std::int16_t>(3000 - kafh->KAFH_BJ);
  if (kafh->KAFH_ERSTZUL_ind == 0) DecAkt.erstzul = DateText(kafh->KAFH_ERSTZUL);
  DecAkt.serienaufbau = "N";
  if (const t_KVRRKAAB* body = Kx_SerienaufbauZeile(pNdAz)) DecAkt.serienaufbau = body->KAAB_KZ_MANUELL[0] == 'M' ? "A" : "G";

  // The selection down to the build year.
  if (Controler) {
    Controler->LoadFromKey(key);
    rc = Controler->Refresh(false);
    if (rc == RC_CANCEL) rc = RC_OK;  // nothing left to change
  }
  if (rc == RC_OK && valid != RC_OK) rc = valid;
  if (rc == RC_OK && SelectFahrzeug.GetBJRows().empty()) rc = RC_FAIL;
  if (rc == RC_OK) {
    kxb_PreisjahrIntoAz(*this, Kx_SetzeMdubAkt(Kx_BaujahrToKafh(key.buildYear)));
    if ((nRcxBewertungsart == 1 || nRcxBewertungsart == 7) && kafz->KAFZ_KZ_ANGEBRA[0] != ' ') {
      rc = RC_KX_NOOWNPRICE;
    } else {
      rc = valueAndWrite();
    }
  }
  return Exit(rc);
}
