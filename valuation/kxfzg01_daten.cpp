// The vehicle data dialog's data transfer: the case tree into the mask when
// it opens, the checks of OK, and the mask back into the vehicle,
// consumption, price-and-dates and repair-information rows on OK.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_num.h"
#include "valuation/kxfzg01.h"
#include "valuation/kxfzg_nutzung.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_mileageextension.h"

namespace {

constexpr std::uint16_t MSG = 4416;
// Build years are kept as 3000 minus the year.
constexpr std::int16_t kJahrBasis = 3000;

const t_KVRRKAFH* Fh(const t_NdKVRRKAKT* tree) { return gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]); }

bool GleichOhneFall(const String& a, const String& b) {
  if (a.Len() != b.Len()) return false;
  for (xub_StrLen i = 0; i < a.Len(); ++i)
    if (std::toupper(static_cast<unsigned char>(a.GetStr()[i])) != std::toupper(static_cast<unsigned char>(b.GetStr()[i])))
      return false;
  return true;
}

std::string LeerWahl() { return res_String(4400, 49); }

// Year and month of a date column as one number (yyyymm).
std::int32_t Monat(const t_DateTime& dt) { return sqlt_DtGet(dt, DT_YY) * 100 + sqlt_DtGet(dt, DT_MO); }

// The usage kinds: code and text (texts 4416/172 to 174).
struct t_Nutzung {
  char code;
  std::uint16_t item;
};
constexpr t_Nutzung kNutzungen[] = {{'u', 172}, {'g', 173}, {'p', 174}};

// The row records are packed: a number column is read through a local,
// never through a pointer of its own type into the record.
template <class T>
void Lese(void (*read)(utc_NumericField*, T*, std::int16_t*), utc_NumericField* field, void* column,
          std::int16_t* ind) {
  T value;
  std::memcpy(&value, column, sizeof value);
  read(field, &value, ind);
  std::memcpy(column, &value, sizeof value);
}

}  // namespace

void c_KXFZG::Kx_AzInMaske() {
  const t_KVRRKAFH* fh = Fh(m_pTree);
  const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  std::string info;
  Kxg_AzInfoZeile(info, m_pTree);
  Feld(ID_INFO)->SetText(String(info));

  utc_ComboBox* farbe = Combo(ID_FARBE);
  String text;
  for (bool first = true; m_pFarben->GetNextText(&text, first) && !text.IsEmpty(); first = false)
    farbe->InsertEntry(String(Kxg_StrTrim(text.Std())));
  farbe->InsertEntry(String(LeerWahl()));
  const auto fuelle = [](utc_ComboBox* combo, c_KeyText_Text& list) {
    String key, entry;
    void* extra = nullptr;
    for (bool first = true; list.GetNextStrings(&key, &entry, &extra, first); first = false)
      combo->InsertEntry(String(Kxg_StrTrim(entry.Std())));
  };
  fuelle(Combo(ID_POLSTER), *m_pPolster);
  Combo(ID_POLSTER)->InsertEntry(String(LeerWahl()));
  fuelle(Combo(ID_POLSTERART), *m_pPolsterArten);
  Combo(ID_POLSTERART)->InsertEntry(String(LeerWahl()));
  if (fh != nullptr && fh->KAFH_POLSTER_ind == 0)
    Combo(ID_POLSTER)->SetText(String(Kxg_StrTrim(m_pPolster->GetText(fh->KAFH_POLSTER).Std())));
  if (ve != nullptr) {
    Kxg_SetzeFeldText(static_cast<utc_Edit*>(Feld(ID_POLSTER_TEXT)), ve->KAVE_VV_UNF_BEM, ve->KAVE_VV_UNF_BEM_ind);
    if (ve->KAVE_UT_BENNZ_F_ind == 0)
      Combo(ID_POLSTERART)->SetText(String(Kxg_StrTrim(m_pPolsterArten->GetText(ve->KAVE_UT_BENNZ_F).Std())));
    Kxg_SetzeFeldText(static_cast<utc_Edit*>(Feld(ID_POLSTERART_TEXT)), ve->KAVE_UT_BENN_F, ve->KAVE_UT_BENN_F_ind);
  }
  Combo(ID_KSTOFF)->InsertEntry(String(LeerWahl()));
  fuelle(Combo(ID_KSTOFF), *m_pKstoffe);

  std::int16_t ind = -1;
  const std::int32_t km = m_pMileage != nullptr ? m_pMileage->GetMileage(&ind) : 0;
  if (ind == 0) {
    std::string grouped;
    Kxg_FormatiereZahl(grouped, km, false);
    Feld(ID_KM_TEXT)->SetText(String(grouped));
  }
  Kx_FahrzeugInMaske();
  if (fh != nullptr) {
    if (fh->KAFH_BJ_ind == 0) Feld(ID_BJ_KAT)->SetText(String(std::to_string(kJahrBasis - fh->KAFH_BJ)));
    const std::int16_t bj = fh->KAFH_BJ_BENU_ind == 0 ? fh->KAFH_BJ_BENU : fh->KAFH_BJ_ind == 0 ? fh->KAFH_BJ : 0;
    if (fh->KAFH_BJ_BENU_ind == 0 || fh->KAFH_BJ_ind == 0)
      Feld(ID_BJ)->SetText(String(std::to_string(kJahrBasis - bj)));
    Kxg_SetzeDatumText(Feld(ID_ERSTZUL), fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind, 3, false);
    Kxg_SetzeFeldText(Num(ID_TYP_VOLL), fh->KAFH_TYP_VOLL, fh->KAFH_TYP_VOLL_ind);
    Kxg_SetzeFeldText(Num(ID_TYP_TEIL), fh->KAFH_TYP_TEIL, fh->KAFH_TYP_TEIL_ind);
    Kxg_SetzeFeldText(Num(ID_TYP_HAFT), fh->KAFH_TYP_HAFT, fh->KAFH_TYP_HAFT_ind);
    for (std::uint16_t id : {ID_TYP_VOLL, ID_TYP_TEIL, ID_TYP_HAFT}) (void)Kxg_CheckNumFeld(Num(id));
  }
  Check(ID_SCHECKHEFT, ve != nullptr && ve->KAVE_KUN_DIENST_ind == 0 && ve->KAVE_KUN_DIENST[0] == '1');
  const t_KVRRKAF2* f2 = gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]);
  Check(ID_PKW, f2 != nullptr && f2->KAF2_GRUNDMOD_ind == 0 && f2->KAF2_GRUNDMOD == 1);

  utc_ComboBox* nutzung = Combo(ID_NUTZUNG);
  for (const t_Nutzung& n : kNutzungen) nutzung->InsertEntry(String(res_String(MSG, n.item)));
  const char code = Kx_LeseNutzungsart(m_pTree);
  for (const t_Nutzung& n : kNutzungen)
    if (n.code == code) nutzung->SetTextAndSelect(String(res_String(MSG, n.item)));
  Kx_SichtbarkeitFzgArt();
}

void c_KXFZG::Kx_FahrzeugInMaske() {
  const t_KVRRKAFH* fh = Fh(m_pTree);
  const t_KVRRKAF2* f2 = gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]);
  const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  const t_KVRRKAIV* iv = gz_Row<t_KVRRKAIV>(m_pTree->pHeads[GZ_KVRRKAIV]);
  if (fh == nullptr) return;
  Feld(ID_KENNZ)->SetText(c_IdenAzAccess(m_pTree, this).GetText30());
  Kxg_SetzeFeldText(static_cast<utc_Edit*>(Feld(ID_MOTOR)), fh->KAFH_MOT_SCHL, fh->KAFH_MOT_SCHL_ind);
  Kxg_SetzeDatumFeld(Datum(ID_HU), fh->KAFH_DATUM_HU, fh->KAFH_DATUM_HU_ind, false);
  Kxg_SetzeDatumFeld(Datum(ID_AU), fh->KAFH_DATUM_AU, fh->KAFH_DATUM_AU_ind, false);
  Kxg_SetzeDatumFeld(Datum(ID_BSU), fh->KAFH_DATUM_BSU, fh->KAFH_DATUM_BSU_ind, false);
  // Consumption values of 0 are shown as empty fields.
  const auto verbrauch = [this](std::uint16_t id, double value) {
    Kxg_SetzeDoubleFeld(Num(id), value, value != 0 ? 0 : -1);
  };
  if (f2 != nullptr) {
    verbrauch(ID_VERBR_ST, f2->KAF2_VERBR_ST_B);
    verbrauch(ID_VERBR_AO, f2->KAF2_VERBR_AO_B);
    verbrauch(ID_CO2, f2->KAF2_CO2);
  }
  verbrauch(ID_VERBR, fh->KAFH_DIN_VERBR);
  std::int16_t ind = -1;
  const std::int32_t km = m_pMileage != nullptr ? m_pMileage->GetMileageForMask(&ind) : 0;
  Kxg_SetzeShortText(Num(ID_KM), km, ind);
  Kxg_SetzeDoubleFeld(Num(ID_KW), fh->KAFH_KILOWATT, fh->KAFH_KILOWATT_ind);
  Kxg_SetzeDoubleFeld(Num(ID_PS), fh->KAFH_PS, fh->KAFH_PS_ind);
  Kxg_SetzeShortFeld(Num(ID_CCM), fh->KAFH_CCM, fh->KAFH_CCM_ind);

  // The service interval follows whichever of dates and mileages the case has more of.
  const int d = (ve != nullptr && ve->KAVE_DATUM_LKUN_ind == 0) + (ve != nullptr && ve->KAVE_DATUM_NKUN_ind == 0);
  const int k = (iv != nullptr && iv->KAIV_KM_LINS_ind == 0) + (ve != nullptr && ve->KAVE_KM_NKUN_ind == 0);
  Check(ID_INSP_KM, d < k);
  Check(ID_INSP_DATUM, d >= k);
  Inspektion(d < k);
  if (ve != nullptr) {
    Kxg_SetzeDatumFeld(Datum(ID_INSP_LETZT), ve->KAVE_DATUM_LKUN, ve->KAVE_DATUM_LKUN_ind, false);
    Kxg_SetzeDatumFeld(Datum(ID_INSP_NAECHST), ve->KAVE_DATUM_NKUN, ve->KAVE_DATUM_NKUN_ind, false);
    Kxg_SetzeShortText(Num(ID_KM_NAECHST), ve->KAVE_KM_NKUN, ve->KAVE_KM_NKUN_ind);
  }
  if (iv != nullptr) Kxg_SetzeShortText(Num(ID_KM_LETZT), iv->KAIV_KM_LINS, iv->KAIV_KM_LINS_ind);

  if (fh->KAFH_AUSF_BEN_M_ind == 0) {
    Feld(ID_TEXT)->SetText(String(Kxg_StrTrim(fh->KAFH_AUSF_BEN_M)));
  } else {
    std::string text;
    Kxg_FahrzeugText(text, m_pTree);
    Feld(ID_TEXT)->SetText(String(text));
  }
  Check(ID_LAD_VOL, fh->KAFH_KZ_LAD_SV[0] == 'V');
  Check(ID_LAD_MASS, fh->KAFH_KZ_LAD_SV[0] != 'V');
  const auto ganz = [this](std::uint16_t id, std::int32_t value) { Kxg_SetzeShortFeld(Num(id), value, value < 1 ? -1 : 0); };
  ganz(ID_LAD_V, fh->KAFH_LAD_V_SV);
  ganz(ID_LAD_L, fh->KAFH_LAD_L_SV);
  ganz(ID_LAD_B, fh->KAFH_LAD_B_SV);
  ganz(ID_LAD_H, fh->KAFH_LAD_H_SV);
  Laderaum();
  if (fh->KAFH_ANZ_SITZ_ind == 0) (void)SetSpinValue(ID_SITZE, fh->KAFH_ANZ_SITZ);
  if (fh->KAFH_ANZ_TUE_SI_ind == 0) (void)SetSpinValue(ID_TUEREN, fh->KAFH_ANZ_TUE_SI);
  if (fh->KAFH_ANZ_ZYL_ind == 0) (void)SetSpinValue(ID_ZYL, fh->KAFH_ANZ_ZYL);
  if (fh->KAFH_ANZ_ACHS_ind == 0) Feld(ID_ACHSEN)->SetText(String(std::to_string(fh->KAFH_ANZ_ACHS)));
  ganz(ID_GES_GEW, fh->KAFH_GES_GEW);
  ganz(ID_LEER_GEW, fh->KAFH_LEER_GEW);
  ganz(ID_ZULADUNG, fh->KAFH_ZULADUNG);
  ganz(ID_RADSTAND, fh->KAFH_RADSTAND);
  ganz(ID_RADSTAND2, fh->KAFH_RADST_ALT);
  if (fh->KAFH_KSTOFF_ART_ind == 0)
    Combo(ID_KSTOFF)->SetTextAndSelect(String(Kxg_StrTrim(m_pKstoffe->GetText(fh->KAFH_KSTOFF_ART).Std())));
  if (fh->KAFH_FARBE_ind == 0) {
    m_sLetzteFarbe = String(Kxg_StrTrim(m_pFarben->GetText(fh->KAFH_FARBE).Std()));
    Combo(ID_FARBE)->SetTextAndSelect(m_sLetzteFarbe);
    Kx_FarbeInMaske(fh->KAFH_FARBE, fh->KAFH_LA_TYP_KX_ind == 0 ? fh->KAFH_LA_TYP_KX : nullptr,
                    fh->KAFH_KZ_FARBE_A_ind == 0 ? fh->KAFH_KZ_FARBE_A : nullptr);
  } else {
    Kx_FarbeInMaske(nullptr, nullptr, nullptr);
  }
  Kxg_SetzeWindowText(Feld(ID_FARBE_FREI), fh->KAFH_FARBE_FREI, fh->KAFH_FARBE_FREI_ind);
  Kxg_SetzeWindowText(Feld(ID_BRIEF), fh->KAFH_BRIEF_NR, fh->KAFH_BRIEF_NR_ind);
  const bool vorStichtag = fh->KAFH_ERSTZUL_ind == 0 && Monat(fh->KAFH_ERSTZUL) * 100 + sqlt_DtGet(fh->KAFH_ERSTZUL, DT_DD) < 20090701;
  if (vorStichtag) {
    const std::int16_t decimals = Kxg_GetNachkommastellenAkt();
    Kxg_SetzeBetragText(Feld(ID_STEU_SATZ), fh->KAFH_STEU_SATZ, fh->KAFH_STEU_SATZ_ind, decimals, true);
    Kxg_SetzeBetragText(Feld(ID_STEU_BETR), fh->KAFH_STEU_BETR, fh->KAFH_STEU_BETR_ind, decimals, true);
  }
}

// The colour's paint and shade choices: metallic and special paint as the
// colour allows them, the shade box with "normal" and the colour's own
// shades.
void c_KXFZG::Kx_FarbeInMaske(const char* farbe, const char* lackTyp, const char* farbton) {
  utc_ComboBox* ton = Combo(ID_FARBTON);
  ton->ClearEntries();
  ton->SetText(String());
  m_bMetallicMoeglich = farbe != nullptr && m_pFarben->IsKzM(farbe);
  m_bImmerMetallic = farbe != nullptr && m_pFarben->IsKzI(farbe);
  m_bSonderlack = farbe != nullptr && m_pFarben->IsKzS(farbe);
  const char typ = lackTyp != nullptr ? lackTyp[0] : 0;
  Check(ID_METALLIC, m_bImmerMetallic || typ == 'M');
  Controls().Enable(m_bMetallicMoeglich, ID_METALLIC, 0);
  Check(ID_SONDER, m_bSonderlack && typ == 'S');
  Controls().Enable(m_bSonderlack, ID_SONDER, 0);
  const String name = farbe != nullptr ? String(Kxg_StrTrim(m_pFarben->GetText(farbe).Std())) : String();
  if (farbe != nullptr && !name.IsEmpty() && !GleichOhneFall(name, String(LeerWahl()))) {
    m_bFarbton = true;
    ton->EnableAll(true);
    const String normal(res_String(4400, 39));
    ton->InsertEntry(normal);
    ton->SetTextAndSelect(normal);
    const String shade = farbton != nullptr ? String(std::string(1, farbton[0])) : String();
    const struct {
      bool has;
      const char* code;
      std::uint16_t item;
    } toene[] = {{m_pFarben->IsKzH(farbe), "H", 37}, {m_pFarben->IsKzD(farbe), "D", 38}};
    for (const auto& t : toene) {
      if (!t.has) continue;
      ton->InsertEntry(String(res_String(4400, t.item)));
      if (GleichOhneFall(shade, String(t.code))) ton->SetTextAndSelect(String(res_String(4400, t.item)));
    }
  } else {
    m_bFarbton = false;
    ton->EnableAll(false);
  }
}

RC c_KXFZG::Kx_CheckMaske(int field) {
  const bool alle = field == -1;
  const auto pruefe = [&](int id) { return alle || field == id; };
  const t_KVRRKAFH* fh = Fh(m_pTree);
  m_nLetzteMeldung = 0;
  Controls().PushState(nullptr);
  RC rc = RC_OK;
  const auto fehler = [&](std::uint16_t item, std::uint16_t id) {
    Fehler(item, id);
    rc = rc_From(10);
  };
  const auto datumFehler = [&](std::uint16_t id, bool pflicht, std::uint16_t leer, std::uint16_t ungueltig) {
    if (Text(id).IsEmpty()) {
      if (pflicht) fehler(leer, id);
      return;
    }
    Datum(id)->Reformat();
    if (!Datum(id)->IsValid()) fehler(ungueltig, id);
  };
  // Dates of inspections that lie before the first registration.
  const auto vorErstzulassung = [&](std::uint16_t id) {
    if (fh == nullptr || fh->KAFH_ERSTZUL_ind != 0 || Text(id).IsEmpty()) return false;
    const Date d = Datum(id)->GetDate();
    return Datum(id)->IsValid() && d.GetYear() * 100 + d.GetMonth() < Monat(fh->KAFH_ERSTZUL);
  };
  if (pruefe(ID_HU)) datumFehler(ID_HU, !Land("I  "), 54, 42);
  if (rc == RC_OK && pruefe(ID_AU)) datumFehler(ID_AU, !Land("I  ") && !Land("D  "), 55, 43);
  if (rc == RC_OK && alle && vorErstzulassung(ID_HU)) fehler(40, ID_HU);
  if (rc == RC_OK && alle && vorErstzulassung(ID_AU)) fehler(41, ID_AU);
  if (rc == RC_OK && pruefe(ID_KW) && Text(ID_KW).IsEmpty()) fehler(53, ID_KW);
  if (rc == RC_OK && alle && Checked(ID_LAD_MASS) && Wert(ID_LAD_L) + Wert(ID_LAD_B) + Wert(ID_LAD_H) > 0) {
    for (std::uint16_t id : {ID_LAD_L, ID_LAD_B, ID_LAD_H})
      if (rc == RC_OK && Wert(id) == 0) fehler(49, id);
  }
  if (rc == RC_OK && pruefe(ID_LEER_GEW) && Wert(ID_LEER_GEW) > 0 && Wert(ID_GES_GEW) > 0 &&
      Wert(ID_LEER_GEW) >= Wert(ID_GES_GEW))
    fehler(50, ID_LEER_GEW);
  if (rc == RC_OK && pruefe(ID_KENNZ)) {
    auto* kennz = static_cast<Edit*>(Feld(ID_KENNZ));
    if (kennz->IsModified()) {
      if (c_IdenAzAccess(m_pTree, this).CheckPlateDuplicate(Text(ID_KENNZ)) != RC_OK) {
        rc = rc_From(10);
        kennz->GrabFocus();
      } else {
        kennz->ClearModifyFlag();
      }
    }
  }
  if (rc == RC_OK && pruefe(ID_SITZE) && GetSpinValue(ID_SITZE) < 1) fehler(56, ID_SITZE);
  if (rc == RC_OK && pruefe(ID_FARBE) && Combo(ID_FARBE)->GetEntryCount() > 0 &&
      (Text(ID_FARBE).IsEmpty() || GleichOhneFall(Text(ID_FARBE), String(LeerWahl()))))
    fehler(57, ID_FARBE);
  if (rc == RC_OK && pruefe(ID_FARBE_FREI) && Text(ID_FARBE_FREI).IsEmpty()) fehler(57, ID_FARBE_FREI);
  Controls().PopState();
  if (m_nLetzteMeldung != 0) {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(MSG, m_nLetzteMeldung));
    Feld(m_nFehlerFeld)->GrabFocus();
  }
  return rc;
}

void c_KXFZG::Fehler(std::uint16_t item, std::uint16_t field) {
  m_nLetzteMeldung = item;
  m_nFehlerFeld = field;
}

void c_KXFZG::Kx_MaskeInAz() {
  auto* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  auto* f2 = gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]);
  auto* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  auto* iv = gz_Row<t_KVRRKAIV>(m_pTree->pHeads[GZ_KVRRKAIV]);
  if (fh == nullptr) return;
  const auto text = [this](std::uint16_t id, char* column, std::size_t size, std::int16_t* ind) {
    Kxg_TextInFeld(column, size, ind, Text(id).Std());
  };
  text(ID_MOTOR, fh->KAFH_MOT_SCHL, sizeof fh->KAFH_MOT_SCHL, &fh->KAFH_MOT_SCHL_ind);
  Kxg_LeseDatumFeld(Datum(ID_HU), &fh->KAFH_DATUM_HU, &fh->KAFH_DATUM_HU_ind);
  Kxg_LeseDatumFeld(Datum(ID_AU), &fh->KAFH_DATUM_AU, &fh->KAFH_DATUM_AU_ind);
  Kxg_LeseDatumFeld(Datum(ID_BSU), &fh->KAFH_DATUM_BSU, &fh->KAFH_DATUM_BSU_ind);
  c_IdenAzAccess(m_pTree, this).SetText30(Text(ID_KENNZ));
  if (m_pMileage != nullptr) {
    if (!Text(ID_KM).IsEmpty()) (void)m_pMileage->SetMileage(static_cast<std::int32_t>(Wert(ID_KM)), 0);
    else (void)m_pMileage->SetMileage(0, -1);
    m_pMileage->ConvertAzMileages();
  }
  // Power and displacement: the marker says whether the user changed the
  // catalogue's value ("M") or kept it ("A").
  if (!Text(ID_KW).IsEmpty()) {
    char stored[32];
    std::snprintf(stored, sizeof stored, "%.0f", fh->KAFH_KILOWATT);
    const double kw = Wert(ID_KW);
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.0f", kw);
    fh->KAFH_KZ_KW_PS_M[0] = fh->KAFH_KILOWATT_ind != 0 || std::strcmp(stored, typed) != 0 ? 'M' : 'A';
    fh->KAFH_KILOWATT = kw;
    fh->KAFH_KILOWATT_ind = 0;
  } else {
    fh->KAFH_KZ_KW_PS_M[0] = fh->KAFH_KILOWATT_ind != 0 ? 'A' : 'M';
    fh->KAFH_KILOWATT_ind = -1;
  }
  Lese(Kxg_LeseDoubleFeld, Num(ID_PS), &fh->KAFH_PS, &fh->KAFH_PS_ind);
  if (!Text(ID_CCM).IsEmpty()) {
    const auto ccm = static_cast<std::int32_t>(Wert(ID_CCM));
    fh->KAFH_KZ_CCM_M[0] = fh->KAFH_CCM_ind != 0 || fh->KAFH_CCM != ccm ? 'M' : 'A';
    fh->KAFH_CCM = ccm;
    fh->KAFH_CCM_ind = 0;
  } else {
    fh->KAFH_KZ_CCM_M[0] = fh->KAFH_CCM_ind != 0 ? 'A' : 'M';
    fh->KAFH_CCM_ind = -1;
  }
  if (ve != nullptr) {
    Kxg_LeseDatumFeld(Datum(ID_INSP_LETZT), &ve->KAVE_DATUM_LKUN, &ve->KAVE_DATUM_LKUN_ind);
    Kxg_LeseDatumFeld(Datum(ID_INSP_NAECHST), &ve->KAVE_DATUM_NKUN, &ve->KAVE_DATUM_NKUN_ind);
    Lese(Kxg_LeseLongFeld, Num(ID_KM_NAECHST), &ve->KAVE_KM_NKUN, &ve->KAVE_KM_NKUN_ind);
  }
  if (iv != nullptr) Lese(Kxg_LeseLongFeld, Num(ID_KM_LETZT), &iv->KAIV_KM_LINS, &iv->KAIV_KM_LINS_ind);
  fh->KAFH_KZ_LAD_SV[0] = Checked(ID_LAD_VOL) ? 'V' : 'L';
  const auto ganz = [this](std::uint16_t id) { return static_cast<std::int32_t>(Wert(id)); };
  fh->KAFH_LAD_V_SV = ganz(ID_LAD_V);
  fh->KAFH_LAD_L_SV = ganz(ID_LAD_L);
  fh->KAFH_LAD_B_SV = ganz(ID_LAD_B);
  fh->KAFH_LAD_H_SV = ganz(ID_LAD_H);
  text(ID_TEXT, fh->KAFH_AUSF_BEN_M, sizeof fh->KAFH_AUSF_BEN_M, &fh->KAFH_AUSF_BEN_M_ind);
  fh->KAFH_ANZ_SITZ = static_cast<std::int16_t>(GetSpinValue(ID_SITZE));
  fh->KAFH_ANZ_TUE_SI = static_cast<std::int8_t>(GetSpinValue(ID_TUEREN));
  fh->KAFH_ANZ_ZYL = static_cast<std::int8_t>(GetSpinValue(ID_ZYL));
  fh->KAFH_ANZ_SITZ_ind = fh->KAFH_ANZ_TUE_SI_ind = fh->KAFH_ANZ_ZYL_ind = 0;
  fh->KAFH_GES_GEW = ganz(ID_GES_GEW);
  fh->KAFH_LEER_GEW = ganz(ID_LEER_GEW);
  fh->KAFH_ZULADUNG = ganz(ID_ZULADUNG);
  fh->KAFH_RADSTAND = ganz(ID_RADSTAND);
  fh->KAFH_RADST_ALT = ganz(ID_RADSTAND2);

  // Fuel: key, short name and fuel type of the chosen entry. A typed text
  // that is not in the list stores no fuel, as an empty field does.
  fh->KAFH_KSTOFF_ART_ind = fh->KAFH_KA_KUERZEL_ind = fh->KAFH_KSTOFF_TYP_ind = -1;
  const String kstoff = Text(ID_KSTOFF);
  String key, entry;
  void* extra = nullptr;
  for (bool first = true; !kstoff.IsEmpty() && m_pKstoffe->GetNextStrings(&key, &entry, &extra, first); first = false) {
    if (Kxg_StrTrim(entry.Std()) != kstoff.Std()) continue;
    const auto* e = static_cast<const char*>(extra);
    Kxg_TextInFeld(fh->KAFH_KSTOFF_ART, sizeof fh->KAFH_KSTOFF_ART, &fh->KAFH_KSTOFF_ART_ind, key.Std());
    Kxg_TextInFeld(fh->KAFH_KA_KUERZEL, sizeof fh->KAFH_KA_KUERZEL, &fh->KAFH_KA_KUERZEL_ind, std::string(e, strnlen(e, 3)));
    Kxg_TextInFeld(fh->KAFH_KSTOFF_TYP, sizeof fh->KAFH_KSTOFF_TYP, &fh->KAFH_KSTOFF_TYP_ind,
                   std::string(e + 3, strnlen(e + 3, 2)));
    break;
  }
  if (f2 != nullptr) {
    Lese(Kxg_LeseDoubleFeld, Num(ID_VERBR_ST), &f2->KAF2_VERBR_ST_B, &f2->KAF2_VERBR_ST_B_ind);
    Lese(Kxg_LeseDoubleFeld, Num(ID_VERBR_AO), &f2->KAF2_VERBR_AO_B, &f2->KAF2_VERBR_AO_B_ind);
    // An emptied CO2 field keeps the stored value.
    if (!Text(ID_CO2).IsEmpty()) f2->KAF2_CO2 = Wert(ID_CO2);
    f2->KAF2_CO2_ind = 0;
    f2->KAF2_GRUNDMOD = Checked(ID_PKW) ? 1 : 0;
    f2->KAF2_GRUNDMOD_ind = 0;
  }
  fh->KAFH_DIN_VERBR = Wert(ID_VERBR);
  text(ID_TYP_VOLL, fh->KAFH_TYP_VOLL, sizeof fh->KAFH_TYP_VOLL, &fh->KAFH_TYP_VOLL_ind);
  text(ID_TYP_TEIL, fh->KAFH_TYP_TEIL, sizeof fh->KAFH_TYP_TEIL, &fh->KAFH_TYP_TEIL_ind);
  text(ID_TYP_HAFT, fh->KAFH_TYP_HAFT, sizeof fh->KAFH_TYP_HAFT, &fh->KAFH_TYP_HAFT_ind);
  if (!Text(ID_BJ).IsEmpty() && Datum(ID_BJ)->GetDate().GetYear() > 0 && Datum(ID_BJ)->IsValid()) {
    fh->KAFH_BJ_BENU = static_cast<std::int16_t>(kJahrBasis - Datum(ID_BJ)->GetDate().GetYear());
    fh->KAFH_BJ_BENU_ind = 0;
  } else {
    fh->KAFH_BJ_BENU_ind = -1;
  }
  Kx_MaskeInFarbe();
  text(ID_FARBE_FREI, fh->KAFH_FARBE_FREI, sizeof fh->KAFH_FARBE_FREI, &fh->KAFH_FARBE_FREI_ind);
  text(ID_BRIEF, fh->KAFH_BRIEF_NR, sizeof fh->KAFH_BRIEF_NR, &fh->KAFH_BRIEF_NR_ind);
  Kx_MaskeInPolster();
  if (ve != nullptr) Kxg_TextInFeld(ve->KAVE_KUN_DIENST, sizeof ve->KAVE_KUN_DIENST, &ve->KAVE_KUN_DIENST_ind,
                                    Checked(ID_SCHECKHEFT) ? "1" : "0");
  char code = 'u';
  for (const t_Nutzung& n : kNutzungen)
    if (Text(ID_NUTZUNG).Std() == res_String(MSG, n.item)) code = n.code;
  (void)Kx_SchreibeNutzungsart(m_pTree, code);
}

void c_KXFZG::Kx_MaskeInFarbe() {
  auto* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  const String farbe = Text(ID_FARBE);
  fh->KAFH_FARBE_ind = fh->KAFH_FB_KUERZEL_ind = -1;
  if (!farbe.IsEmpty()) {
    // A text not in the list stores an empty key, marked present.
    const String key = m_pFarben->GetFarbeByText(farbe.GetStr());
    std::snprintf(fh->KAFH_FARBE, sizeof fh->KAFH_FARBE, "%s", key.GetStr());
    std::snprintf(fh->KAFH_FB_KUERZEL, sizeof fh->KAFH_FB_KUERZEL, "%s",
                  key.IsEmpty() ? "" : m_pFarben->GetKuerzel(key.GetStr()).GetStr());
    fh->KAFH_FARBE_ind = fh->KAFH_FB_KUERZEL_ind = 0;
  }
  fh->KAFH_LA_TYP_KX_ind = m_bMetallicMoeglich || m_bImmerMetallic || m_bSonderlack ? 0 : -1;
  fh->KAFH_LA_TYP_KX[0] = Checked(ID_METALLIC) ? 'M' : Checked(ID_SONDER) ? 'S' : 'U';
  fh->KAFH_LA_TYP_KX[1] = 0;
  if (m_bFarbton) {
    const String ton = Text(ID_FARBTON);
    fh->KAFH_KZ_FARBE_A[0] = GleichOhneFall(ton, String(res_String(4400, 39)))   ? 'N'
                             : GleichOhneFall(ton, String(res_String(4400, 37))) ? 'H'
                                                                                  : 'D';
    fh->KAFH_KZ_FARBE_A[1] = 0;
    fh->KAFH_KZ_FARBE_A_ind = 0;
  } else {
    fh->KAFH_KZ_FARBE_A_ind = -1;
  }
}

// Upholstery keys longer than their columns are cut to the column.
void c_KXFZG::Kx_MaskeInPolster() {
  auto* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  auto* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  // An empty box (or the empty choice) stores NULL; a text that is not in
  // the list an empty key, marked present.
  const auto schluessel = [this](std::uint16_t id, c_KeyText_Text& list, char* column, std::size_t size,
                                 std::int16_t* ind) {
    const String text = Text(id);
    *ind = -1;
    if (text.IsEmpty() || GleichOhneFall(text, String(LeerWahl()))) return;
    std::string found;
    String key, entry;
    void* extra = nullptr;
    for (bool first = true; list.GetNextStrings(&key, &entry, &extra, first); first = false)
      if (Kxg_StrTrim(entry.Std()) == text.Std()) {
        found = Kxg_StrTrim(key.Std());
        break;
      }
    std::snprintf(column, size, "%s", found.c_str());
    *ind = 0;
  };
  schluessel(ID_POLSTER, *m_pPolster, fh->KAFH_POLSTER, sizeof fh->KAFH_POLSTER, &fh->KAFH_POLSTER_ind);
  if (ve == nullptr) return;
  Kxg_TextInFeld(ve->KAVE_VV_UNF_BEM, sizeof ve->KAVE_VV_UNF_BEM, &ve->KAVE_VV_UNF_BEM_ind, Text(ID_POLSTER_TEXT).Std());
  schluessel(ID_POLSTERART, *m_pPolsterArten, ve->KAVE_UT_BENNZ_F, sizeof ve->KAVE_UT_BENNZ_F, &ve->KAVE_UT_BENNZ_F_ind);
  Kxg_TextInFeld(ve->KAVE_UT_BENN_F, sizeof ve->KAVE_UT_BENN_F, &ve->KAVE_UT_BENN_F_ind, Text(ID_POLSTERART_TEXT).Std());
}
