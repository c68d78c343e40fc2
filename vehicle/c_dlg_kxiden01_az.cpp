// The case dialog: basic values of a case, case -> mask, mask -> case,
// writing the case and the mask test.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "base/ut_trace.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/c_hbm.h"
#include "casestore/kxg_aufruf.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "store/sb_logfi.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "users/sb_azgen.h"
#include "users/sb_basedb.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_kxidn_vinecode.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/c_va32activator.h"
#include "vehicle/kxiden01_seams.h"
#include "vehicle/kxiden01_util.h"

namespace {

constexpr std::uint16_t kListBox = 4420;
constexpr std::uint16_t kListIden = 4480;

bool Blank(const char* text) {
  for (; *text != 0; ++text)
    if (*text != ' ') return false;
  return true;
}

// The date of a date-time column as a toolkit date (none when NULL).
Date DtDate(const t_DateTime& dt) {
  return Date(static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_DD)), static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_MO)),
              static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_YY)));
}

void DateToDt(const Date& date, t_DateTime* dt, std::uint32_t range) {
  sqlt_DtInit(*dt, range);
  sqlt_DtSet(*dt, DT_YY, static_cast<std::int16_t>(date.GetYear()));
  sqlt_DtSet(*dt, DT_MO, static_cast<std::int16_t>(date.GetMonth()));
  sqlt_DtSet(*dt, DT_DD, static_cast<std::int16_t>(date.GetDay()));
}

std::string DtText(const t_DateTime& dt) {
  if (!sqlt_DtValid(dt)) return {};
  char text[48];  // room for any 16-bit fields
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", sqlt_DtGet(dt, DT_DD), sqlt_DtGet(dt, DT_MO),
                sqlt_DtGet(dt, DT_YY), sqlt_DtGet(dt, DT_HH), sqlt_DtGet(dt, DT_MI));
  return text;
}

// A text field of the mask into a nullable column: cut, trimmed, NULL when empty.
void FieldToColumn(const String& text, char* column, std::size_t size, std::int16_t* ind) {
  const std::string t = kx_Trim(text);
  kx_SetText(column, size, t);
  *ind = t.empty() ? -1 : 0;
}

std::string Fmt1(const std::string& format, const std::string& arg) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format.c_str(), arg.c_str());
  return buffer;
}

// Whether the E-code belongs to the selected vehicle and build year: the
// variant map links its type keys to the selection's valuation keys.
bool ECodeFitsSelection(const c_KVRECode& code, const t_SelectKeyParts& key) {
  std::uint8_t kind = 0;
  std::int16_t maker = 0, mainType = 0, subType = 0, variant = 0;
  c_KVRECode::SplitECodeNumbers(code.GetECode(), &kind, &maker, &mainType, &subType, &variant);
  if (maker != key.make || key.buildYear <= 0) return false;
  return !c_KVRECode::FindContainerKey(true, kind, mainType, subType, variant, key.catalogueKind, key.make,
                                       key.catalogueMainType, 3000 - key.buildYear, key.subType)
              .empty();
}

}  // namespace

bool kxiden01_Dec::IsComplete() const {
  return key.shownKind > 0 && key.make > 0 && key.shownMainType > 0 && key.subType > 0 && key.buildYear > 0;
}

bool kxiden01_Dec::KeyDiffers(const kxiden01_Dec& other) const {
  return key.shownKind != other.key.shownKind || key.catalogueKind != other.key.catalogueKind ||
         key.make != other.key.make || key.shownMainType != other.key.shownMainType ||
         key.catalogueMainType != other.key.catalogueMainType || key.subType != other.key.subType ||
         key.buildYear != other.key.buildYear;
}

std::string kxiden01_Dec::KeyText() const {
  if (key.shownKind <= 0) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d/%02d/%d", key.shownKind, key.make, key.shownMainType,
                key.buildYear > 0 ? key.buildYear % 100 : 0, key.subType);
  return text;
}

bool kxiden01_Dec::ParseKeyText(const std::string& text) {
  int k = 0, m = 0, h = 0, y = 0, u = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d/%d/%d%c", &k, &m, &h, &y, &u, &rest) != 5) return false;
  if (k <= 0 || k > 99 || m <= 0 || m > 999 || h <= 0 || h > 9999 || y < 0 || y > 99 || u <= 0 || u > 9999)
    return false;
  key.shownKind = static_cast<std::int16_t>(k);
  key.catalogueKind = static_cast<std::int16_t>(k);
  key.make = static_cast<std::int16_t>(m);
  key.shownMainType = static_cast<std::int16_t>(h);
  key.catalogueMainType = static_cast<std::int16_t>(h);
  // Two digits of the year: the years up to this one's, else the century before.
  const int now = Date::Today().GetYear();
  int year = now / 100 * 100 + y;
  if (year > now) year -= 100;
  key.buildYear = static_cast<std::int16_t>(year);
  key.subType = static_cast<std::int16_t>(u);
  return true;
}

std::int16_t Kx_BaujahrToKafh(std::int16_t year) { return static_cast<std::int16_t>(3000 - year); }
std::int16_t Kx_BewBzToJahr(std::int16_t bewBz) { return static_cast<std::int16_t>((bewBz - 10) / 120 + 1970); }
std::int16_t Kx_BewBzToKafhBj(std::int16_t bewBz) { return Kx_BaujahrToKafh(Kx_BewBzToJahr(bewBz)); }
bool Kx_LandIstE() { return kx_Land() == "E  "; }

std::int16_t Kx_BewBauzeit(const String& erstzul, std::int16_t buildYear) {
  Date d;
  if (!kx_ParseDate(kx_Trim(erstzul), &d) || buildYear < 1970) return 0;
  int month = d.GetMonth();
  if (d.GetYear() < buildYear) month = 1;
  if (d.GetYear() > buildYear) month = 12;
  return static_cast<std::int16_t>(((buildYear - 1970) * 12 + month) * 10);
}

void Kx_SetzeSiegelBit(std::int16_t bit, t_NdKVRRKAKT* tree, std::uint8_t flag) {
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  if (kaib == nullptr) return;
  const int mask = 1 << bit;
  kaib->KAIB_SIEGEL_STU = static_cast<std::int8_t>(flag ? (kaib->KAIB_SIEGEL_STU | mask) : (kaib->KAIB_SIEGEL_STU & ~mask));
  kaib->KAIB_SIEGEL_STU_ind = 0;
}

// ---- basic values ---------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_CompleteAzGrundwerte() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_CompleteAzGrundwerte", __FILE__, __LINE__);
  if (pNdAz == nullptr) return RC_OK;
  t_KVRRKAKT* kakt = pNdAz->pData;
  if (t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB)) {
    if (kaib->KAIB_STATUS_KX == 0) {
      kaib->KAIB_STATUS_KX = 1;
      bStatusGesetzt = 1;
    }
    if (Blank(kaib->KAIB_KZ_WAE)) kx_SetText(kaib->KAIB_KZ_WAE, sizeof kaib->KAIB_KZ_WAE, Waehrung.nModusAkt == 1 ? "E" : "L");
    for (t_DateTime* dt : {&kaib->KAIB_ZP_ERST, &kaib->KAIB_ZP_LAE}) {
      if (!sqlt_DtValid(*dt) || sqlt_DtGet(*dt, DT_YY) < 1600) sqlt_DtNow(*dt, DT_RANGE_YYMS);
    }
  }
  if (kakt != nullptr) {
    if (Blank(kakt->KAKT_LKZ)) kx_SetText(kakt->KAKT_LKZ, sizeof kakt->KAKT_LKZ, kx_Land());
    if (Blank(kakt->KAKT_SPR)) kx_SetText(kakt->KAKT_SPR, sizeof kakt->KAKT_SPR, cv2_szKdbLanguage);
    if (Blank(kakt->KAKT_HAENDL_NR)) {
      c_BenutzerHaendler dealer;
      dealer.SetBenutzer(cv2_nCurrentUser);
      dealer.read_from_KBKB();
      kx_SetText(kakt->KAKT_HAENDL_NR, sizeof kakt->KAKT_HAENDL_NR, dealer.GetHaendlerNr());
    }
  }
  if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
    if (kafh->KAFH_BEW_BZ_ind != 0 && kafh->KAFH_ERSTZUL_ind == 0 && kafh->KAFH_BJ_ind == 0 && kafh->KAFH_BJ > 0) {
      const std::int16_t bz =
          Kx_BewBauzeit(String(kx_DateText(DtDate(kafh->KAFH_ERSTZUL))), static_cast<std::int16_t>(3000 - kafh->KAFH_BJ));
      kafh->KAFH_BEW_BZ = bz;
      kafh->KAFH_BEW_BZ_ind = bz == 0 ? -1 : 0;
    }
    if (kafh->KAFH_KM_GESCH_ind != 0 && kafh->KAFH_KM_TACHO_ind == 0) {
      kafh->KAFH_KM_GESCH = kafh->KAFH_KM_TACHO;
      kafh->KAFH_KM_GESCH_ind = 0;
    }
  }
  if (t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ)) {
    if (kafz->KAFZ_ANZ_HAL_ind != 0) {
      kafz->KAFZ_ANZ_HAL = 1;
      kafz->KAFZ_ANZ_HAL_ind = 0;
    }
    if (Blank(kafz->KAFZ_KZ_STEU)) {
      const Kxg_Vorgaben* vorgaben = kxg_GetVorgaben();
      kx_SetText(kafz->KAFZ_KZ_STEU, sizeof kafz->KAFZ_KZ_STEU, vorgaben != nullptr ? vorgaben->szBesteuerung : "D");
    }
    if (kafz->KAFZ_KOR_FAK == 0) kafz->KAFZ_KOR_FAK = 100;
    if (Blank(kafz->KAFZ_KZ_UNF)) kx_SetText(kafz->KAFZ_KZ_UNF, sizeof kafz->KAFZ_KZ_UNF, "U");
    if (kafz->KAFZ_MWST_SATZ == 0) Kx_MwstIntoAz(0);
  }
  return RC_OK;
}

// ---- case -> mask -------------------------------------------------------------------------

void c_DLG_KXIDEN01::Kx_BesiDatumToMaske() {
  const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  if (kaib != nullptr && kaib->KAIB_DATUM_BESI_ind == 0) {
    Maske.SetText(KXID_DAT_IDEN01_BESI, String(kx_DateText(DtDate(kaib->KAIB_DATUM_BESI))));
    return;
  }
  for (const t_NdKVRRTab* node = pNdAz != nullptr ? pNdAz->pHeads[GZ_KVRRKABE] : nullptr; node != nullptr;
       node = node->pNext) {
    const t_KVRRKABE* row = gz_Row<t_KVRRKABE>(node);
    if (row == nullptr || row->KABE_LNR != 17) continue;
    // The inspection text is the third part of "a|b|c" (tokens counted from 0).
    const std::string text = row->KABE_BEM;
    const std::size_t a = text.find('|');
    const std::size_t b = a == std::string::npos ? std::string::npos : text.find('|', a + 1);
    if (b == std::string::npos) continue;
    const std::string token = kx_Trim(text.substr(b + 1, text.find('|', b + 1) - b - 1));
    if (!token.empty()) {
      Maske.SetText(KXID_DAT_IDEN01_BESI, String(token));
      return;
    }
  }
  Maske.SetText(KXID_DAT_IDEN01_BESI, bStatusGesetzt ? String(kx_DateText(Date::Today())) : String());
}

RC c_DLG_KXIDEN01::Kx_AzToMaske() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_AzToMaske", __FILE__, __LINE__);
  RC rc = RC_OK;
  t_KVRRKAKT* kakt = pNdAz->pData;
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kaib != nullptr) {
    if (!IsNvx()) Maske.Check(KXID_CB_IDEN01_SIEGEL, (kaib->KAIB_SIEGEL_STU & 1) != 0);
    static constexpr std::uint16_t kStatusText[] = {0, 40, 42, 43, 41};
    if (kaib->KAIB_STATUS_KX >= 1 && kaib->KAIB_STATUS_KX <= 4)
      Maske.SetText(KXID_FT_IDEN01_STATUS, String(res_String(4400, kStatusText[kaib->KAIB_STATUS_KX])));
    Maske.SetText(KXID_FT_IDEN01_ZP_ERST, String(DtText(kaib->KAIB_ZP_ERST)));
    Maske.SetText(KXID_FT_IDEN01_ZP_LAE, String(DtText(kaib->KAIB_ZP_LAE)));
    Maske.SetText(KXID_FT_IDEN01_ZP_LBEW, String(kaib->KAIB_ZP_LBEW_ind == 0 ? DtText(kaib->KAIB_ZP_LBEW) : ""));
    Maske.SetText(KXID_FT_IDEN01_BENU_ERST, BenutzerListe->GetText(kaib->KAIB_BENU_ERST));
    Maske.SetText(KXID_FT_IDEN01_BENU_LAE, BenutzerListe->GetText(kaib->KAIB_BENU_LAE));
    if (kaib->KAIB_BENU_LBEW_ind == 0) Maske.SetText(KXID_FT_IDEN01_BENU_LBEW, BenutzerListe->GetText(kaib->KAIB_BENU_LBEW));
  }
  Maske.SetText(KXID_EDT_IDEN01_AZ, pAz->GetAzName());
  const std::uint32_t mode = Mode();
  if (Maske.Text(KXID_EDT_IDEN01_AZ).Len() == 0 && (mode == 0 || mode == 2)) {
    std::string generated;
    SbGenAzn(generated);
    if (!generated.empty()) {
      Maske.Input(KXID_EDT_IDEN01_AZ, String(generated));
      (void)Kx_DlgAktion(KXID_EDT_IDEN01_AZ, 2, 1);
    }
  }
  if (kafh != nullptr) {
    if (kafh->KAFH_AMTL_KZ_VK_ind != 0) {
      std::memcpy(kafh->KAFH_AMTL_KZ_VK, kafh->KAFH_AMTL_KZ, sizeof kafh->KAFH_AMTL_KZ_VK);
      kafh->KAFH_AMTL_KZ_VK_ind = kafh->KAFH_AMTL_KZ_ind;
    }
    Maske.SetText(KXID_EDT_IDEN01_AMTL_KZ, c_IdenAzAccess(pNdAz, pParent).GetText30());
  }
  // The appraisers: the users of the list, the case's or the current one chosen.
  std::vector<String> users;
  std::int32_t selected = -1;
  std::int16_t key = 0;
  String text;
  const std::int16_t wanted = kaib != nullptr && kaib->KAIB_SACHVERST_ind == 0 ? kaib->KAIB_SACHVERST
                              : (mode == 0 || !c_VA32Activator().IsActive()) ? cv2_nCurrentUser
                                                                             : std::int16_t(-1);
  for (bool first = true; BenutzerListe->GetNextKey(&key, &text, nullptr, first); first = false) {
    if (key == wanted) selected = static_cast<std::int32_t>(users.size());
    users.push_back(String(kx_TrimRight(text.Std())));
  }
  if (c_VA32Activator().IsActive()) users.push_back(String());
  Maske.SetEntries(KXID_CO_IDEN01_SV, std::move(users), selected);
  if (kaib != nullptr) Maske.SetText(KXID_EDT_IDEN01_ORT_BESI, String(kaib->KAIB_ORT_BESI_ind == 0 ? kaib->KAIB_ORT_BESI : ""));
  Kx_BesiDatumToMaske();
  if (kafh != nullptr) {
    // The selection key of the case.
    DecAkt.key.shownKind = kafh->KAFH_FZA_MA_2;
    DecAkt.key.catalogueKind = kafh->KAFH_FZA_MA;
    if (!IsManual()) {
      DecAkt.key.make = kafh->KAFH_HST;
      DecAkt.key.shownMainType = kafh->KAFH_HT_MA_2;
      DecAkt.key.catalogueMainType = kafh->KAFH_HT_MA;
      DecAkt.key.subType = kafh->KAFH_UT_REF_TX;
      if (kafh->KAFH_BJ_ind == 0 && kafh->KAFH_BJ > 0)
        DecAkt.key.buildYear = static_cast<std::int16_t>(3000 - kafh->KAFH_BJ);
      Kx_MaFeldAusDec();
    }
    Maske.SetText(KXID_EDT_IDEN01_BAUART, String(kafh->KAFH_BAUART));
    // The identification number shows 17 characters: padded in front, or cut.
    std::string vin = kafh->KAFH_FZ_IDENT_ind == 0 ? std::string(kafh->KAFH_FZ_IDENT) : std::string();
    if (!vin.empty()) vin = vin.size() < 17 ? std::string(17 - vin.size(), ' ') + vin : vin.substr(0, 17);
    Maske.SetText(KXID_EDT_IDEN01_VIN, String(vin));
    Maske.SetStartText(KXID_EDT_IDEN01_VIN, String(vin));
    if (Land() == "F  ") {
      if (kafh->KAFH_TYPISIER_ind == 0) {
        (void)TypisierAkt.SetTypisier(kafh->KAFH_TYPISIER, false, false);
        Maske.SetText(KXID_EDT_IDEN01_TYPISIER, String(kafh->KAFH_TYPISIER));
      }
      Maske.SetText(KXID_EDT_IDEN01_BAUART_2, String(kafh->KAFH_BAUART));
    } else if (kafh->KAFH_KBA_HST_SC_ind == 0 && kafh->KAFH_KBA_TYP_SC_ind == 0) {
      kba_SetKey(&KbaAkt, kafh->KAFH_KBA_HST_SC, kafh->KAFH_KBA_TYP_SC);
      Maske.SetText(KXID_CO_IDEN01_KBA, String(kba_GetKeyText(KbaAkt)));
    }
    if (kafh->KAFH_ERSTZUL_ind == 0) {
      DecAkt.erstzul = String(kx_DateText(DtDate(kafh->KAFH_ERSTZUL)));
      Maske.SetText(KXID_DAT_IDEN01_EZL, DecAkt.erstzul);
    }
    if (kafh->KAFH_BJ_ind == 0 && kafh->KAFH_BJ > 0)
      Maske.SetText(KXID_CO_IDEN01_BJ, String(std::to_string(3000 - kafh->KAFH_BJ)));
    if (kafh->KAFH_KM_GESCH_ind == 0) {
      c_MileageExtension* ext = c_MileageExtension::Instance(pNdAz);
      const std::int32_t km = ext != nullptr ? ext->GetMileage() : kafh->KAFH_KM_GESCH;
      Maske.SetText(KXID_NUM_IDEN01_KM, String(std::to_string(km)));
    }
  }
  Kx_SetzeSerienaufbauKz();
  Kx_SetzeSerienaufbauCheck();
  if (kafh == nullptr) return rc;
  if (pAz->HasUqPart()) {
    if (IsManual()) {
      Maske.SetText(KXID_NUM_IDEN01_FZA, String(std::to_string(kafh->KAFH_FZA_MA_2)));
      Maske.SetText(KXID_NUM_IDEN01_HST, String(std::to_string(kafh->KAFH_HST)));
      Maske.SetText(KXID_NUM_IDEN01_HT, String(std::to_string(kafh->KAFH_HT_MA_2)));
      Maske.SetText(KXID_NUM_IDEN01_UT, String(std::to_string(kafh->KAFH_UT_REF_TX)));
      Maske.SetText(KXID_CO_IDEN01_FZA, String(kafh->KAFH_FZA_MA_BEN_ind == 0 ? kafh->KAFH_FZA_MA_BEN : ""));
      Maske.SetText(KXID_CO_IDEN01_HST, String(kafh->KAFH_HST_BENN_ind == 0 ? kafh->KAFH_HST_BENN : ""));
      Maske.SetText(KXID_CO_IDEN01_HT, String(kafh->KAFH_HT_BE_1_MA_ind == 0 ? kafh->KAFH_HT_BE_1_MA : ""));
      Maske.SetText(KXID_CO_IDEN01_UT, String(kafh->KAFH_UT_MA_BENN_ind == 0 ? kafh->KAFH_UT_MA_BENN : ""));
    } else if (mode != 0 && DecAkt.IsComplete()) {
      // The selection restored from the case's key; a level the reference
      // data no longer hold is reported and ends the restoring.
      t_SelectKeyParts key = DecAkt.key;
      Controler->LoadFromKey(key);
      (void)SelectFahrzeug.Reload();
      Kx_SelektionToMaske();
      DecAkt.key = key;
      const bool found[4] = {SelectFahrzeug.GetSelectedFZARow() != nullptr,
                             SelectFahrzeug.GetSelectedHSTRow() != nullptr,
                             SelectFahrzeug.GetSelectedHTRow() != nullptr,
                             SelectFahrzeug.GetSelectedUTRow() != nullptr};
      for (int level = 0; level < 4; ++level) {
        if (found[level]) continue;
        (void)Kx_Meldung(BoxKind::Info, BOX_OK, static_cast<std::uint16_t>(94 + level));
        break;
      }
    } else if (mode != 0) {
      // No complete key: the identification starts again from the key field.
      Maske.Check(KXID_CB_IDEN01_KBA_AKT, true);
      (void)Kx_RefreshSelection();
      rc = static_cast<RC>(84);
    }
  } else {
    // A case of another application opened here the first time.
    if (kafh->KAFH_ERSTZUL_ind == 0)
      Maske.SetText(KXID_CO_IDEN01_BJ, String(std::to_string(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY))));
    if (kaib != nullptr) {
      kaib->KAIB_STATUS_KX = 1;
      Maske.SetText(KXID_FT_IDEN01_STATUS, String(res_String(4400, 40)));
    }
  }
  (void)kakt;
  return rc;
}

void c_DLG_KXIDEN01::Kx_SetzeSerienaufbauKz() {
  DecAkt.serienaufbau = "N";
  for (const t_NdKVRRTab* node = pNdAz != nullptr ? pNdAz->pHeads[GZ_KVRRKAAB] : nullptr; node != nullptr;
       node = node->pNext) {
    const t_KVRRKAAB* row = gz_Row<t_KVRRKAAB>(node);
    if (row == nullptr || row->KAAB_KZ_STAND[0] != 'S') continue;
    DecAkt.serienaufbau = row->KAAB_KZ_MANUELL[0] == 'M' ? "A" : "G";
    return;
  }
}

void c_DLG_KXIDEN01::Kx_ErmittleSerienaufbau() {
  DecAkt.serienaufbau = "N";
  const t_KVRRMSUT* row = SelectFahrzeug.GetSelectedUTRow();
  if (row != nullptr && row->MSUT_BES_ind == 0) DecAkt.serienaufbau = "G";
  Kx_SetzeSerienaufbauCheck();
}

void c_DLG_KXIDEN01::Kx_SetzeSerienaufbauCheck() {
  if (DecAkt.serienaufbau == "G") Maske.Check(KXID_CB_IDEN01_SERAUFB_AKT, true);
  if (DecAkt.serienaufbau == "A") Maske.Check(KXID_CB_IDEN01_SERAUFB_AKT, false);
}

void c_DLG_KXIDEN01::Kx_VorjahrVkPreisIntoAz(std::int16_t) {
  if (MdubAkt.GetState() != 1) return;
  const t_KVRRMDUB* row = MdubAkt.GetRow();
  if (row != nullptr && row->MDUB_VKPREIS_ind == 0) (void)Kx_VkPreisIntoAz(row);
}

// ---- mask -> case ---------------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_MaskeToAz() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_MaskeToAz", __FILE__, __LINE__);
  t_KVRRKAKT* kakt = pNdAz->pData;
  t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(pNdAz, GZ_KVRRKAIB);
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kaib != nullptr) {
    kaib->KAIB_BENU_LAE = cv2_nCurrentUser;
    kx_SetText(kaib->KAIB_KB_KUE_LAE, sizeof kaib->KAIB_KB_KUE_LAE, Kxg_GetBenutzerName());
    // The appraiser chosen; none leaves the last short text.
    const String chosen = Maske.Text(KXID_CO_IDEN01_SV);
    std::int16_t* user = chosen.Len() != 0 ? BenutzerListe->FindKey(chosen.GetStr()) : nullptr;
    if (user != nullptr) {
      kaib->KAIB_SACHVERST = *user;
      kaib->KAIB_SACHVERST_ind = 0;
      kx_SetText(kaib->KAIB_KB_KUE_SV, sizeof kaib->KAIB_KB_KUE_SV, chosen.Std());
      kaib->KAIB_KB_KUE_SV_ind = 0;
    } else {
      kaib->KAIB_SACHVERST_ind = -1;
      kaib->KAIB_KB_KUE_SV_ind = 0;
    }
    Date besi;
    if (kx_ParseDate(kx_Trim(Maske.Text(KXID_DAT_IDEN01_BESI)), &besi)) {
      DateToDt(besi, &kaib->KAIB_DATUM_BESI, DT_RANGE_YYDD);
      kaib->KAIB_DATUM_BESI_ind = 0;
    } else {
      kaib->KAIB_DATUM_BESI_ind = -1;
    }
    FieldToColumn(Maske.Text(KXID_EDT_IDEN01_ORT_BESI), kaib->KAIB_ORT_BESI, sizeof kaib->KAIB_ORT_BESI,
                  &kaib->KAIB_ORT_BESI_ind);
  }
  kakt->KAKT_BENU_LAE = cv2_nCurrentUser;
  if (kafh == nullptr) return RC_OK;
  const bool second = Maske.IsVisible(KXID_EDT_IDEN01_BAUART_2) && !Maske.IsVisible(KXID_EDT_IDEN01_BAUART);
  kx_SetText(kafh->KAFH_BAUART, sizeof kafh->KAFH_BAUART,
             Maske.Text(second ? KXID_EDT_IDEN01_BAUART_2 : KXID_EDT_IDEN01_BAUART).Std());
  const std::string vin = kx_Trim(Maske.Text(KXID_EDT_IDEN01_VIN));
  kx_SetText(kafh->KAFH_FZ_IDENT, sizeof kafh->KAFH_FZ_IDENT, vin);
  kafh->KAFH_FZ_IDENT_ind = vin.empty() ? -1 : 0;
  if (KbaAkt.IsValid()) {
    kx_SetText(kafh->KAFH_KBA_HST_SC, sizeof kafh->KAFH_KBA_HST_SC, KbaAkt.Keys().GetHst().GetValue().Std());
    kx_SetText(kafh->KAFH_KBA_TYP_SC, sizeof kafh->KAFH_KBA_TYP_SC, KbaAkt.Keys().GetTyp().GetValue().Std());
    kafh->KAFH_KBA_HST_SC_ind = 0;
    kafh->KAFH_KBA_TYP_SC_ind = 0;
  } else {
    kafh->KAFH_KBA_HST_SC_ind = -1;
    kafh->KAFH_KBA_TYP_SC_ind = -1;
  }
  if (TypisierAkt.HasTypisier()) {
    kx_SetText(kafh->KAFH_TYPISIER, sizeof kafh->KAFH_TYPISIER, TypisierAkt.GetTypisier());
    kafh->KAFH_TYPISIER_ind = 0;
  } else {
    kafh->KAFH_TYPISIER_ind = -1;
  }
  Kx_FillKmIntoAz();
  if (IsManual()) {
    std::int64_t n = 0;
    auto number = [&](std::uint16_t id) -> std::int16_t {
      n = 0;
      (void)kx_ParseNumber(kx_Trim(Maske.Text(id)), &n);
      return static_cast<std::int16_t>(n);
    };
    kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(number(KXID_NUM_IDEN01_FZA));
    kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2;
    kafh->KAFH_HST = number(KXID_NUM_IDEN01_HST);
    kafh->KAFH_HT_MA_2 = number(KXID_NUM_IDEN01_HT);
    kafh->KAFH_HT_MA = kafh->KAFH_HT_MA_2;
    kafh->KAFH_UT_REF_TX = number(KXID_NUM_IDEN01_UT);
    FieldToColumn(Maske.Text(KXID_CO_IDEN01_FZA), kafh->KAFH_FZA_MA_BEN, sizeof kafh->KAFH_FZA_MA_BEN,
                  &kafh->KAFH_FZA_MA_BEN_ind);
    FieldToColumn(Maske.Text(KXID_CO_IDEN01_HST), kafh->KAFH_HST_BENN, sizeof kafh->KAFH_HST_BENN,
                  &kafh->KAFH_HST_BENN_ind);
    FieldToColumn(Maske.Text(KXID_CO_IDEN01_HT), kafh->KAFH_HT_BE_1_MA, sizeof kafh->KAFH_HT_BE_1_MA,
                  &kafh->KAFH_HT_BE_1_MA_ind);
    FieldToColumn(Maske.Text(KXID_CO_IDEN01_UT), kafh->KAFH_UT_MA_BENN, sizeof kafh->KAFH_UT_MA_BENN,
                  &kafh->KAFH_UT_MA_BENN_ind);
    std::memcpy(kafh->KAFH_HST_BENN_K, kafh->KAFH_HST_BENN, sizeof kafh->KAFH_HST_BENN_K);
    kafh->KAFH_HST_BENN_K_ind = kafh->KAFH_HST_BENN_ind;
  }
  Date ezl;
  if (kx_ParseDate(kx_Trim(Maske.Text(KXID_DAT_IDEN01_EZL)), &ezl)) {
    DateToDt(ezl, &kafh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    kafh->KAFH_ERSTZUL_ind = 0;
  } else {
    kafh->KAFH_ERSTZUL_ind = -1;
  }
  std::int64_t year = 0;
  const bool haveYear = kx_ParseNumber(kx_Trim(Maske.Text(KXID_CO_IDEN01_BJ)), &year) && year > 0;
  kafh->KAFH_BJ = haveYear ? Kx_BaujahrToKafh(static_cast<std::int16_t>(year)) : std::int16_t(0);
  kafh->KAFH_BJ_ind = haveYear ? 0 : -1;
  c_IdenAzAccess(pNdAz, pParent).SetText30(Maske.Text(KXID_EDT_IDEN01_AMTL_KZ));
  (void)Kx_SetzeMdubAkt(kafh->KAFH_BJ_ind == 0 ? kafh->KAFH_BJ : std::int16_t(0));
  return RC_OK;
}

void c_DLG_KXIDEN01::Kx_ClearKafhTypdaten() {
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return;
  kafh->KAFH_FZA_MA_2 = 0;
  kafh->KAFH_FZA_MA = 0;
  kafh->KAFH_HST = 0;
  kafh->KAFH_HT_MA_2 = 0;
  kafh->KAFH_HT_MA = 0;
  kafh->KAFH_UT_REF_TX = 0;
  kafh->KAFH_HT_LOGIK = 0;
  kafh->KAFH_UT_LOGIK = 0;
  if (pAz->HasUqPart()) {
    kafh->KAFH_FZA = 0;
    kafh->KAFH_HT = 0;
    kafh->KAFH_UT = 0;
    kafh->KAFH_AV_SOMO = 0;
  }
  for (std::int16_t* ind : {&kafh->KAFH_KBA_HST_SC_ind, &kafh->KAFH_KBA_TYP_SC_ind, &kafh->KAFH_FZA_MA_BEN_ind,
                            &kafh->KAFH_HST_BENN_ind, &kafh->KAFH_HT_BE_1_MA_ind, &kafh->KAFH_HT_BE_2_MA_ind,
                            &kafh->KAFH_HT_BE_3_MA_ind, &kafh->KAFH_UT_MA_BENN_ind, &kafh->KAFH_UT_MA_BES_ind})
    *ind = -1;
}

RC c_DLG_KXIDEN01::Kx_MaskeToAzAll() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_MaskeToAzAll", __FILE__, __LINE__);
  Kx_ClearKafhTypdaten();
  RC rc = Kx_MaskeToAz();
  if (rc != RC_OK) return rc;
  t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafh == nullptr) return RC_OK;
  std::int64_t year = 0;
  (void)kx_ParseNumber(kx_Trim(Maske.Text(KXID_CO_IDEN01_BJ)), &year);
  const std::int16_t bz = Kx_BewBauzeit(Maske.Text(KXID_DAT_IDEN01_EZL), static_cast<std::int16_t>(year));
  kafh->KAFH_BEW_BZ = bz;
  kafh->KAFH_BEW_BZ_ind = bz == 0 ? -1 : 0;
  if (IsManual()) return RC_OK;
  kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(DecAkt.key.shownKind);
  kafh->KAFH_FZA_MA = static_cast<std::int8_t>(DecAkt.key.catalogueKind);
  kafh->KAFH_HST = DecAkt.key.make;
  kafh->KAFH_HT_MA_2 = DecAkt.key.shownMainType;
  kafh->KAFH_HT_MA = DecAkt.key.catalogueMainType;
  kafh->KAFH_UT_REF_TX = DecAkt.key.subType;
  return Kx_FillCdDataIntoAz(1, 1);
}

// ---- writing the case ------------------------------------------------------------------------

void c_DLG_KXIDEN01::Kx_PruefeSiegelStufe() {
  t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH);
  if (kafz == nullptr) return;
  double sum = 0;
  for (const t_NdKVRRTab* node = pNdAz->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    const t_KVRRKAAV* row = gz_Row<t_KVRRKAAV>(node);
    if (row == nullptr || row->KAAV_AV_RW_D_ind != 0) continue;
    const char kind = row->KAAV_KZ_AV_ART[0];
    if (kind == 'F' || kind == 'X' || kind == 'Z') sum += std::floor(row->KAAV_AV_RW_D + 0.5);
  }
  bool flag = sum >= kafz->KAFZ_FU_SO_WE;
  if (flag) {
    std::int16_t factor = 0;
    // Without the correction factors the seal level is not granted.
    flag = kafh != nullptr && az_CallKorrFaktoren(kafh, &factor) == RC_OK && factor >= kafz->KAFZ_KOR_FAK;
  }
  Kx_SetzeSiegelBit(0, pNdAz, flag ? 1 : 0);
}

RC c_DLG_KXIDEN01::Kx_CompleteAzBeforeSave() {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_CompleteAzBeforeSave", __FILE__, __LINE__);
  RC rc = RC_OK;
  // The report status for the vehicle exchanges; its outcome does not stop
  // the save.
  const std::uint32_t azMode = Mode();
  (void)kxiden01_CallReportstat(pNdAz, azMode == 0 || azMode == 2 ? 1 : 2);
  if (!IsNvx()) Kx_PruefeSiegelStufe();
  if (t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ)) {
    if (kafz->KAFZ_VWE_END_EB_ind != 0) {
      kafz->KAFZ_VWE_END_EB = kafz->KAFZ_VWE_END_LB;
      kafz->KAFZ_VWE_END_EB_ind = kafz->KAFZ_VWE_END_LB_ind;
    }
    if (kafz->KAFZ_EWE_END_EB_ind != 0) {
      kafz->KAFZ_EWE_END_EB = kafz->KAFZ_EWE_END_LB;
      kafz->KAFZ_EWE_END_EB_ind = kafz->KAFZ_EWE_END_LB_ind;
    }
  }
  const std::uint32_t mode = Mode();
  if (mode == 0 || mode == 2 || mode == 4) {
    c_BenutzerHaendler dealer;
    dealer.SetBenutzer(cv2_nCurrentUser);
    dealer.read_from_KBKB();
    kx_SetText(pNdAz->pData->KAKT_KVR_STAMM, sizeof pNdAz->pData->KAKT_KVR_STAMM, dealer.GetKvrStamm());
    const t_KVRRKAFZ* kafz = kx_Row<t_KVRRKAFZ>(pNdAz, GZ_KVRRKAFZ);
    const t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE);
    rc = Kxg_AddKaphZeile(pNdAz, "NEB", kafz != nullptr ? kafz->KAFZ_VWE_END_LB : 0,
                          kafz != nullptr ? kafz->KAFZ_VWE_END_LB_ind : std::int16_t(-1), 0, -1,
                          kave != nullptr ? kave->KAVE_AUSZEICH : 0,
                          kave != nullptr ? kave->KAVE_AUSZEICH_ind : std::int16_t(-1),
                          kave != nullptr ? kave->KAVE_VK_WIEDER : 0,
                          kave != nullptr ? kave->KAVE_VK_WIEDER_ind : std::int16_t(-1));
  }
  if (rc == RC_OK && mode == 2) {
    std::int32_t ta = -1;
    rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) {
      const std::string text = res_String(kListIden, 111) + " <" + pAz->GetAzName().Std() + ">";
      (void)IN_WriteLog(text.c_str(), 15, pAz->GetAzName().GetStr(), 0);
      rc = sql_TaCommit(ta, nullptr);
    }
  }
  if (rc == RC_OK && bBatch) {
    if (t_KVRRKAFH* kafh = kx_Row<t_KVRRKAFH>(pNdAz, GZ_KVRRKAFH)) {
      const bool has = KbaAkt.IsValid();
      kx_SetText(kafh->KAFH_KBA_HST_SC, sizeof kafh->KAFH_KBA_HST_SC, has ? KbaAkt.Keys().GetHst().GetValue().Std() : "");
      kx_SetText(kafh->KAFH_KBA_TYP_SC, sizeof kafh->KAFH_KBA_TYP_SC, has ? KbaAkt.Keys().GetTyp().GetValue().Std() : "");
      kafh->KAFH_KBA_HST_SC_ind = has ? 0 : -1;
      kafh->KAFH_KBA_TYP_SC_ind = has ? 0 : -1;
    }
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_WriteAzIntoDb(std::uint8_t bImmerSpeichern) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_WriteAzIntoDb", __FILE__, __LINE__);
  if (pNdAz == nullptr) return Kx_ZeigeRcMeldung(RC_FAIL);
  if (Kxg_HbmAktiv() != 0) {
    if (t_KVRRKAVE* kave = kx_Row<t_KVRRKAVE>(pNdAz, GZ_KVRRKAVE)) {
      kave->KAVE_VV_PR_TEIL = Kxg_GetHbmMonat();
      kave->KAVE_VV_PR_TEIL_ind = 0;
    }
  }
  RC rc = Kx_CompleteAzBeforeSave();
  if (rc == RC_OK) {
    // The E-code of the identification goes with the case; one that no
    // longer belongs to the selected vehicle (the selection changed after
    // it was set) is taken away instead.
    if (DecAkt.code.IsValid() && !ECodeFitsSelection(DecAkt.code, DecAkt.key)) DecAkt.code.SetValid(false);
    DecAkt.code.WriteToCase(pNdAz);
    c_MileageExtension::ApplyToAz(pNdAz);
    rc = pAz->WriteDb(bImmerSpeichern);
    c_MileageExtension::ApplyFromAz(pNdAz);
  }
  // The identification-number answer went with the case's save.
  if (rc == RC_OK && pVinECode != nullptr) pVinECode->SetSaved();
  return Kx_ZeigeRcMeldung(rc);
}

RC c_DLG_KXIDEN01::Kx_SpeichereAz(std::uint8_t bImmerSpeichern) { return Kx_WriteAzIntoDb(bImmerSpeichern); }

RC c_DLG_KXIDEN01::Kx_ZwischenSpeichern(std::uint8_t bImmerSpeichern, std::uint8_t bFragen) {
  if (pAz->IsBorrowed()) return RC_OK;
  if (bFragen && Kx_Meldung(BoxKind::Warning, BOX_OK_CANCEL, 77, res_String(kListIden, 77)) != BOXRET_OK)
    return RC_CANCEL;
  RC rc = Kx_SpeichereAz(bImmerSpeichern);
  if (rc == RC_OK) {
    Kx_AktualisiereAzListe();
    (void)pAz->LockAz();
    (void)Kx_NachZwischenSpeichern();
  }
  return rc;
}

RC c_DLG_KXIDEN01::Kx_NachZwischenSpeichern() {
  const std::uint32_t mode = Mode();
  if (mode != 0 && mode != 2) return static_cast<RC>(mode);
  pAz->SetMode(c_Az::MODE_OPEN);
  pAz->ReadStatusAtLoad();
  Kx_InitControls();
  return RC_OK;
}

// ---- mask test ----------------------------------------------------------------------------

RC c_DLG_KXIDEN01::Kx_CheckBjAuswahl() {
  if (SelectFahrzeug.GetSelectedUTRow() == nullptr) return RC_OK;
  return SelectFahrzeug.GetSelectedBJRow() != nullptr ? RC_OK : RC_FAIL;
}

std::uint8_t c_DLG_KXIDEN01::Kx_IsKbaGueltig() {
  if (Land() == "F  ") return TypisierAkt.HasTypisier() ? 1 : 0;
  return KbaAkt.IsValid() || Mode() == 3 ? 1 : 0;
}

std::uint16_t c_DLG_KXIDEN01::Kx_KbaTextLaenge() {
  const std::uint16_t id = Land() == "F  " ? KXID_EDT_IDEN01_TYPISIER : KXID_CO_IDEN01_KBA;
  return static_cast<std::uint16_t>(kx_Trim(Maske.Text(id)).size());
}

RC c_DLG_KXIDEN01::Kx_CheckMskInhalt(std::uint8_t& bError, std::uint16_t& ErrFocusId) {
  c_FnTrace trace("c_DLG_KXIDEN01::Kx_CheckMskInhalt", __FILE__, __LINE__);
  bError = 0;
  ErrFocusId = 0;
  const bool manual = IsManual();
  const std::string land = Land();
  auto fail = [&](std::uint16_t focus, std::uint16_t item, BoxKind kind, const std::string& text = {}) {
    if (item != 0) (void)Kx_Meldung(kind, BOX_OK, item, text);
    bError = 1;
    ErrFocusId = focus;
    return RC_FAIL;
  };
  auto empty = [&](std::uint16_t id) { return kx_Trim(Maske.Text(id)).empty(); };
  if (empty(KXID_EDT_IDEN01_AZ)) return fail(KXID_EDT_IDEN01_AZ, 52, BoxKind::Warning);
  const std::uint32_t mode = Mode();
  if (mode == 0 || mode == 2 || mode == 4) {
    bool taken = true;
    // A lookup that fails counts as a taken number.
    (void)pAz->IsVergeben(&taken);
    if (taken) return fail(KXID_EDT_IDEN01_AZ, 157, BoxKind::Error, res_String(4421, 157));
  }
  if (!manual) {
    if (DecAkt.key.shownKind <= 0) return fail(KXID_NUM_IDEN01_FZA, 54, BoxKind::Warning);
    if (DecAkt.key.make <= 0) return fail(KXID_NUM_IDEN01_HST, 55, BoxKind::Warning);
    if (DecAkt.key.shownMainType <= 0) return fail(KXID_NUM_IDEN01_HT, 56, BoxKind::Warning);
    if (DecAkt.key.subType <= 0) return fail(KXID_NUM_IDEN01_UT, 57, BoxKind::Warning);
  } else {
    std::int64_t kind = 0;
    if (!kx_ParseNumber(kx_Trim(Maske.Text(KXID_NUM_IDEN01_FZA)), &kind) || kind == 0)
      return fail(KXID_NUM_IDEN01_FZA, 58, BoxKind::Warning);
  }
  if (empty(KXID_DAT_IDEN01_EZL)) return fail(KXID_DAT_IDEN01_EZL, 59, BoxKind::Warning);
  Date ezl;
  // A date the calendar does not have is refused here, before any year test.
  if (!kx_ParseDate(kx_Trim(Maske.Text(KXID_DAT_IDEN01_EZL)), &ezl))
    return fail(KXID_DAT_IDEN01_EZL, 173, BoxKind::Warning);
  if (!manual && empty(KXID_CO_IDEN01_BJ)) return fail(KXID_CO_IDEN01_BJ, 60, BoxKind::Warning);
  if (!manual && empty(KXID_NUM_IDEN01_KM)) return fail(KXID_NUM_IDEN01_KM, 61, BoxKind::Warning);
  std::int64_t km = 0;
  if (!empty(KXID_NUM_IDEN01_KM) && (!kx_ParseNumber(kx_Trim(Maske.Text(KXID_NUM_IDEN01_KM)), &km) || km < 0))
    return fail(KXID_NUM_IDEN01_KM, 172, BoxKind::Warning);
  if (Kx_CheckBjAuswahl() != RC_OK) return fail(KXID_CO_IDEN01_BJ, 93, BoxKind::Info);
  if (!manual && Kx_KbaTextLaenge() != 0 && Kx_IsKbaGueltig() == 0)
    return fail(land == "F  " ? KXID_EDT_IDEN01_TYPISIER : KXID_CO_IDEN01_KBA, 91, BoxKind::Info);
  // The build year against the first registration.
  c_MileageExtension* ext = c_MileageExtension::Instance(pNdAz);
  const int tolerance = ext != nullptr && ext->IsActive() ? 2 : 1;
  Date abrechnung;
  Kxg_GetAbrechnungsMonat(abrechnung);
  if (Kxg_HbmAktiv() != 0) abrechnung = Date(abrechnung.GetDaysInMonth(), abrechnung.GetMonth(), abrechnung.GetYear());
  if (!manual) {
    std::int64_t year = 0;
    if (!kx_ParseNumber(kx_Trim(Maske.Text(KXID_CO_IDEN01_BJ)), &year) || year < 1900 || year > 9999)
      return fail(KXID_CO_IDEN01_BJ, 92, BoxKind::Warning);
    if (std::abs(static_cast<int>(year) - ezl.GetYear()) > tolerance) {
      const std::uint16_t y = static_cast<std::uint16_t>(year);
      Date from(1, 1, static_cast<std::uint16_t>(y - tolerance));
      Date to(31, 12, static_cast<std::uint16_t>(y + tolerance));
      if (land == "F  ") {
        from = Date(1, 7, static_cast<std::uint16_t>(y - 2));
        to = Date(30, 6, static_cast<std::uint16_t>(y + 1));
      }
      if (to.GetDate() > abrechnung.GetDate()) to = abrechnung;
      char text[512];
      const std::string format = res_String(bBatch ? 4421 : kListBox, 49);
      std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(year), kx_DateText(from).c_str(),
                    kx_DateText(to).c_str());
      return fail(KXID_DAT_IDEN01_EZL, 49, BoxKind::Warning, text);
    }
  }
  if (ezl.GetDate() > abrechnung.GetDate()) return fail(KXID_DAT_IDEN01_EZL, 171, BoxKind::Warning);
  if ((Maske.IsVisible(KXID_EDT_IDEN01_VIN) || !IsNvx()) && Kx_CheckFzIdent() != 0)
    return fail(KXID_EDT_IDEN01_VIN, 0, BoxKind::Warning);
  if (Maske.IsVisible(KXID_EDT_IDEN01_AMTL_KZ) && Kx_CheckAmtlKz() != 0)
    return fail(KXID_EDT_IDEN01_AMTL_KZ, 0, BoxKind::Warning);
  if (!manual && empty(KXID_CO_IDEN01_KBA) && Maske.Selected(KXID_CO_IDEN01_KBA) >= 0 && KbaComboFlags.IsEntered() &&
      !KbaComboFlags.IsSpecial1() && Maske.IsVisible(KXID_CO_IDEN01_KBA) && Maske.IsEnabled(KXID_CO_IDEN01_KBA) &&
      land == "D  ")
    return fail(KXID_CO_IDEN01_KBA, 0, BoxKind::Warning);
  for (std::uint16_t id : Maske.RequiredOrder()) {
    if (!empty(id) || !Maske.IsVisible(id)) continue;
    const kxiden01_Feld* f = Maske.Find(id);
    (void)f;
    return fail(id, 139, BoxKind::Warning, Fmt1(res_String(4400, 139), res_String(4383, id)));
  }
  return RC_OK;
}
