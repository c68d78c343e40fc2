#include "valuation/kxumbdat.h"

#include <cstring>
#include <string>

#include "casestore/kxg_aufruf.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"

namespace {

template <class T>
T* Row(t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree != nullptr ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

DateTime WithNow(const Date& d) { return DateTime(d, DateTime::Now().GetTimePart()); }

t_KVRRKAHA* FirstAddress(t_NdKVRRKAKT* tree, char kind) {
  const char key[2] = {kind, '\0'};
  return Kxg_GetAdresse(tree, key);
}

}  // namespace

// ---- prices ---------------------------------------------------------------

void c_KXUMBDAT_Prices::SetAz(t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  Load();
}

void c_KXUMBDAT_Prices::Load() {
  const t_KVRRKAVE* ve = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  const t_KVRRKAFZ* fz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  if (ve == nullptr || fz == nullptr) return;
  m_aEk.LoadFromDb(ve->KAVE_EK, ve->KAVE_EK_ind);
  m_aAuszeich.LoadFromDb(ve->KAVE_AUSZEICH, ve->KAVE_AUSZEICH_ind);
  m_aVkWieder.LoadFromDb(ve->KAVE_VK_WIEDER, ve->KAVE_VK_WIEDER_ind);
  m_aVkMin.LoadFromDb(ve->KAVE_VK_MIN, ve->KAVE_VK_MIN_ind);
  m_aEweEndLb.LoadFromDb(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind);
  m_aVweEndLb.LoadFromDb(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind);
  m_aLnp.LoadFromDb(fz->KAFZ_LNP, 0);
  m_aFuSoWeN.LoadFromDb(fz->KAFZ_FU_SO_WE_N, fz->KAFZ_FU_SO_WE_N_ind);
  m_aLnpGesamt.Set(m_aLnp.Get());
  if (m_aFuSoWeN.HasValue()) m_aLnpGesamt.Set(Kxg_RundeBetragAktWaehrung(m_aLnp.Get() + m_aFuSoWeN.Get(), 1));
}

RC c_KXUMBDAT_Prices::Save() const {
  t_KVRRKAVE* ve = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (ve == nullptr) return RC_FAIL;
  m_aEk.StoreToDb(&ve->KAVE_EK, &ve->KAVE_EK_ind);
  m_aAuszeich.StoreToDb(&ve->KAVE_AUSZEICH, &ve->KAVE_AUSZEICH_ind);
  m_aVkWieder.StoreToDb(&ve->KAVE_VK_WIEDER, &ve->KAVE_VK_WIEDER_ind);
  m_aVkMin.StoreToDb(&ve->KAVE_VK_MIN, &ve->KAVE_VK_MIN_ind);
  return RC_OK;
}

void c_KXUMBDAT_Prices::DefaultAuszeich() {
  if (!m_aAuszeich.HasValue()) m_aAuszeich.SetValue(m_aVweEndLb.Get(), m_aVweEndLb.GetIndicator());
}

RC c_KXUMBDAT_Prices::AddPreisHistorie() const {
  if (m_pTree == nullptr) return RC_FAIL;
  const RC rc = Kxg_AddKaphZeile(m_pTree, "MAN", 0.0, -1, 0.0, -1, m_aAuszeich.Get(), m_aAuszeich.GetIndicator(),
                                 m_aVkWieder.Get(), m_aVkWieder.GetIndicator());
  return rc == RC_OK ? RC_OK : RC_FAIL;
}

// ---- dates ----------------------------------------------------------------

void c_KXUMBDAT_Dates::SetAz(t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  Load();
}

void c_KXUMBDAT_Dates::Load() {
  const t_KVRRKAFH* fh = Row<t_KVRRKAFH>(m_pTree, GZ_KVRRKAFH);
  if (fh == nullptr) return;
  m_aErstZul.LoadFromDb(&fh->KAFH_ERSTZUL, &fh->KAFH_ERSTZUL_ind);
  m_aHu.LoadFromDb(&fh->KAFH_DATUM_HU, &fh->KAFH_DATUM_HU_ind);
  m_aAu.LoadFromDb(&fh->KAFH_DATUM_AU, &fh->KAFH_DATUM_AU_ind);
  m_aBsu.LoadFromDb(&fh->KAFH_DATUM_BSU, &fh->KAFH_DATUM_BSU_ind);
}

RC c_KXUMBDAT_Dates::Save() const {
  t_KVRRKAFH* fh = Row<t_KVRRKAFH>(m_pTree, GZ_KVRRKAFH);
  if (fh == nullptr) return RC_FAIL;
  m_aHu.StoreToDb(&fh->KAFH_DATUM_HU, &fh->KAFH_DATUM_HU_ind);
  m_aAu.StoreToDb(&fh->KAFH_DATUM_AU, &fh->KAFH_DATUM_AU_ind);
  m_aBsu.StoreToDb(&fh->KAFH_DATUM_BSU, &fh->KAFH_DATUM_BSU_ind);
  return RC_OK;
}

void c_KXUMBDAT_Dates::SetDatumHu(const Date& date) {
  m_aHu.Set(WithNow(date));
  if (!m_aAu.HasValue()) m_aAu.Set(WithNow(date));
}

void c_KXUMBDAT_Dates::SetDatumAu(const Date& date) {
  m_aAu.Set(WithNow(date));
  if (!m_aHu.HasValue()) m_aHu.Set(WithNow(date));
}

void c_KXUMBDAT_Dates::SetDatumBsu(const Date& date) { m_aBsu.Set(WithNow(date)); }

// ---- the record -----------------------------------------------------------

void c_KXUMBDAT_Data::SetAz(t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  m_aPreise.SetAz(tree);
  m_aPreiseAlt.SetAz(tree);
  m_aTermine.SetAz(tree);
  Load();
}

void c_KXUMBDAT_Data::Load() {
  const t_KVRRKAVE* ve = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  const t_KVRRKAFH* fh = Row<t_KVRRKAFH>(m_pTree, GZ_KVRRKAFH);
  const t_KVRRKARP* rp = Row<t_KVRRKARP>(m_pTree, GZ_KVRRKARP);
  const t_KVRRKAFZ* fz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  if (ve == nullptr || fh == nullptr || rp == nullptr || fz == nullptr) return;
  const std::int16_t has = 0;
  m_aAkte.LoadFromDb(ve->KAVE_AKTE, &ve->KAVE_AKTE_ind);
  m_aEink.LoadFromDb(ve->KAVE_EINK, ve->KAVE_EINK_ind);
  m_aKbKueEin.LoadFromDb(ve->KAVE_KB_KUE_EIN, &ve->KAVE_KB_KUE_EIN_ind);
  m_aFzIdent.LoadFromDb(fh->KAFH_FZ_IDENT, &fh->KAFH_FZ_IDENT_ind);
  m_aDatumEk.LoadFromDb(&ve->KAVE_DATUM_EK, &ve->KAVE_DATUM_EK_ind);
  m_aDatumHer.LoadFromDb(&ve->KAVE_DATUM_HER, &ve->KAVE_DATUM_HER_ind);
  m_aHereinaBe.LoadFromDb(rp->KARP_HEREINA_BE, &rp->KARP_HEREINA_BE_ind);
  m_aHereina.LoadFromDb(rp->KARP_HEREINA, &rp->KARP_HEREINA_ind);
  m_aGaKuerzel.LoadFromDb(ve->KAVE_GA_KUERZEL, &ve->KAVE_GA_KUERZEL_ind);
  m_aAnzSitz.LoadFromDb(fh->KAFH_ANZ_SITZ, fh->KAFH_ANZ_SITZ_ind);
  m_aAnzTueSi.LoadFromDb(fh->KAFH_ANZ_TUE_SI, fh->KAFH_ANZ_TUE_SI_ind);
  m_aAnzAchs.LoadFromDb(fh->KAFH_ANZ_ACHS, fh->KAFH_ANZ_ACHS_ind);
  m_aFiliale.LoadFromDb(ve->KAVE_FILIALE, &ve->KAVE_FILIALE_ind);
  m_aFgKuerzel.LoadFromDb(ve->KAVE_FG_KUERZEL, &ve->KAVE_FG_KUERZEL_ind);
  m_aKzSteu.LoadFromDb(fz->KAFZ_KZ_STEU, &has);
  m_aRGarant.LoadFromDb(ve->KAVE_RGARANT, &ve->KAVE_RGARANT_ind);
  m_aDatumRge.LoadFromDb(&ve->KAVE_DATUM_RGE, &ve->KAVE_DATUM_RGE_ind);
  m_aAmtlKzVk.LoadFromDb(fh->KAFH_AMTL_KZ_VK, &fh->KAFH_AMTL_KZ_VK_ind);
  m_aBj.LoadFromDb(fh->KAFH_BJ, 0);
  m_aVerkBeMa.LoadFromDb(fh->KAFH_VERK_BE_MA, &fh->KAFH_VERK_BE_MA_ind);
  m_aKmGesch.LoadFromDb(fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
  c_DB_DateTime berv(&ve->KAVE_DATUM_BERV, &ve->KAVE_DATUM_BERV_ind);
  m_bBervSetzen = berv.HasValue();
  m_bAdressenTauschen = true;
}

RC c_KXUMBDAT_Data::Save(bool withoutSwap) {
  t_KVRRKAVE* ve = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  t_KVRRKAFH* fh = Row<t_KVRRKAFH>(m_pTree, GZ_KVRRKAFH);
  t_KVRRKARP* rp = Row<t_KVRRKARP>(m_pTree, GZ_KVRRKARP);
  t_KVRRKAFZ* fz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  if (ve == nullptr || fh == nullptr || rp == nullptr || fz == nullptr) return RC_FAIL;
  m_aAkte.StoreToDb(ve->KAVE_AKTE, &ve->KAVE_AKTE_ind, 30);
  m_aEink.StoreToDb(&ve->KAVE_EINK, &ve->KAVE_EINK_ind);
  m_aKbKueEin.StoreToDb(ve->KAVE_KB_KUE_EIN, &ve->KAVE_KB_KUE_EIN_ind, 6);
  m_aFzIdent.StoreToDb(fh->KAFH_FZ_IDENT, &fh->KAFH_FZ_IDENT_ind, 21);
  m_aDatumEk.StoreToDb(&ve->KAVE_DATUM_EK, &ve->KAVE_DATUM_EK_ind);
  m_aDatumHer.StoreToDb(&ve->KAVE_DATUM_HER, &ve->KAVE_DATUM_HER_ind);
  m_aHereinaBe.StoreToDb(rp->KARP_HEREINA_BE, &rp->KARP_HEREINA_BE_ind, 30);
  m_aHereina.StoreToDb(rp->KARP_HEREINA, &rp->KARP_HEREINA_ind, 3);
  m_aGaKuerzel.StoreToDb(ve->KAVE_GA_KUERZEL, &ve->KAVE_GA_KUERZEL_ind, 3);
  m_aAnzSitz.StoreToDb(&fh->KAFH_ANZ_SITZ, &fh->KAFH_ANZ_SITZ_ind);
  m_aAnzTueSi.StoreToDb(&fh->KAFH_ANZ_TUE_SI, &fh->KAFH_ANZ_TUE_SI_ind);
  m_aAnzAchs.StoreToDb(&fh->KAFH_ANZ_ACHS, &fh->KAFH_ANZ_ACHS_ind);
  m_aFiliale.StoreToDb(ve->KAVE_FILIALE, &ve->KAVE_FILIALE_ind, 200);
  m_aFgKuerzel.StoreToDb(ve->KAVE_FG_KUERZEL, &ve->KAVE_FG_KUERZEL_ind, 3);
  // The taxation kind has no indicator: an empty field leaves the column.
  std::int16_t steuInd = 0;
  m_aKzSteu.StoreToDb(fz->KAFZ_KZ_STEU, &steuInd, 1);
  m_aRGarant.StoreToDb(ve->KAVE_RGARANT, &ve->KAVE_RGARANT_ind, 50);
  m_aDatumRge.StoreToDb(&ve->KAVE_DATUM_RGE, &ve->KAVE_DATUM_RGE_ind);
  m_aVerkBeMa.StoreToDb(fh->KAFH_VERK_BE_MA, &fh->KAFH_VERK_BE_MA_ind, 50);
  m_aKmGesch.StoreToDb(&fh->KAFH_KM_GESCH, &fh->KAFH_KM_GESCH_ind);

  // The plate for sale, trimmed; the registration plate follows it while
  // the vehicle is not sold.
  Kxg_TextInFeld(fh->KAFH_AMTL_KZ_VK, sizeof fh->KAFH_AMTL_KZ_VK, &fh->KAFH_AMTL_KZ_VK_ind,
                 Trimmed(m_aAmtlKzVk.GetString().GetStr()));
  if (GetStatus() != 3) {
    std::memcpy(fh->KAFH_AMTL_KZ, fh->KAFH_AMTL_KZ_VK, sizeof fh->KAFH_AMTL_KZ);
    fh->KAFH_AMTL_KZ_ind = fh->KAFH_AMTL_KZ_VK_ind;
  }

  RC rc = m_aPreise.Save();
  if (rc == RC_OK) rc = m_aTermine.Save();

  if (m_bBervSetzen) {
    c_DB_DateTime berv(&ve->KAVE_DATUM_BERV, &ve->KAVE_DATUM_BERV_ind);
    if (!berv.HasValue()) {
      berv.Set(DateTime::Now());
      berv.StoreToDb(&ve->KAVE_DATUM_BERV, &ve->KAVE_DATUM_BERV_ind);
    }
  } else {
    ve->KAVE_DATUM_BERV_ind = -1;
  }
  if (!withoutSwap && m_bAdressenTauschen) SwapAddresses();
  return rc;
}

void c_KXUMBDAT_Data::SetEink(std::int16_t user, const String& shortName) {
  if (user < 0) {
    m_aEink.SetIndicator(-1);
  } else {
    m_aEink.Set(user);
  }
  m_aKbKueEin.Assign(shortName.GetStr());
}

void c_KXUMBDAT_Data::SetDatumEk(const Date& d) { m_aDatumEk.Set(WithNow(d)); }
void c_KXUMBDAT_Data::SetDatumHer(const Date& d) { m_aDatumHer.Set(WithNow(d)); }
void c_KXUMBDAT_Data::SetDatumRge(const Date& d) { m_aDatumRge.Set(WithNow(d)); }

void c_KXUMBDAT_Data::SetHereina(const String& key, const String& name) {
  m_aHereina.Assign(key.GetStr());
  m_aHereinaBe.Assign(name.GetStr());
}

Date c_KXUMBDAT_Data::GetDatumEk() const {
  if (!m_aDatumEk.HasValue()) return Date::Today();
  DateTime d;
  m_aDatumEk.Get(d);
  return d.GetDatePart();
}

Date c_KXUMBDAT_Data::GetDatumHer() const {
  if (!m_aDatumHer.HasValue()) return Date::Today();
  DateTime d;
  m_aDatumHer.Get(d);
  return d.GetDatePart();
}

std::int16_t c_KXUMBDAT_Data::GetBaujahr() const {
  const std::int16_t stored = m_aBj.Get();
  return stored > 0 && stored < 3000 ? static_cast<std::int16_t>(3000 - stored) : 0;
}

std::int8_t c_KXUMBDAT_Data::GetStatus() const {
  const t_KVRRKAIB* ib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  return ib != nullptr ? ib->KAIB_STATUS_KX : 0;
}

bool c_KXUMBDAT_Data::PreiseGeaendert() const {
  return m_aPreise.AuszeichDiffers(m_aPreiseAlt) || m_aPreise.VkWiederDiffers(m_aPreiseAlt);
}

bool c_KXUMBDAT_Data::IsGegengeschaeft() const {
  const std::string key = Trimmed(m_aHereina.GetString().GetStr());
  if (key == "1" || key == "6" || key == "NCS" || key == "UCS") return false;
  const t_KVRRKARP* rp = Row<t_KVRRKARP>(m_pTree, GZ_KVRRKARP);
  return rp != nullptr && rp->KARP_GGESCHA_ind == 0 && Trimmed(rp->KARP_GGESCHA) != "0";
}

bool c_KXUMBDAT_Data::IsHereina1OhneGegengeschaeft() const {
  if (Trimmed(m_aHereina.GetString().GetStr()) != "1") return false;
  const t_KVRRKARP* rp = Row<t_KVRRKARP>(m_pTree, GZ_KVRRKARP);
  return rp == nullptr || rp->KARP_GGESCHA_ind != 0 || Trimmed(rp->KARP_GGESCHA) == "0";
}

void c_KXUMBDAT_Data::ClearGegengeschaeft() {
  t_KVRRKARP* rp = Row<t_KVRRKARP>(m_pTree, GZ_KVRRKARP);
  t_KVRRKAVE* ve = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (rp == nullptr || ve == nullptr) return;
  for (std::int16_t* ind : {&rp->KARP_GGESCHA_ind, &rp->KARP_FZ_TYP_S_G_ind, &rp->KARP_GGESCHA_BE_ind,
                            &ve->KAVE_AZ_F_ind, &ve->KAVE_BJ_F_ind, &ve->KAVE_FZA_MA_B_F_ind,
                            &ve->KAVE_HST_BENN_F_ind, &ve->KAVE_HT_MA_BE_F_ind, &ve->KAVE_UT_MA_BE_F_ind,
                            &ve->KAVE_FZ_IDENT_F_ind, &ve->KAVE_KBA_HST_F_ind, &ve->KAVE_KBA_TYP_F_ind,
                            &ve->KAVE_KBA_TYPE_F_ind, &ve->KAVE_VE_BE_MA_F_ind, &ve->KAVE_FZA_MA_2_F_ind,
                            &ve->KAVE_GA_KUER_F_ind, &ve->KAVE_HT_M_BEZ_F_ind}) {
    *ind = -1;
  }
}

void c_KXUMBDAT_Data::ApplyBookingDefaults() {
  if (t_KVRRKAFZ* fz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ); fz != nullptr && fz->KAFZ_KZ_RAHMEN == 0) {
    fz->KAFZ_KZ_RAHMEN = 2;
  }
  m_aPreise.DefaultAuszeich();
}

void c_KXUMBDAT_Data::SwapAddresses() { Kx_AdresseWeitergeben(m_pTree, '2', '1'); }

// ---- addresses ------------------------------------------------------------

void Kx_AdresseLeeren(t_KVRRKAHA* row) {
  t_KVRRKAHA empty;
  (void)sql_KVRRKAHA_Init(&empty);
  std::memcpy(empty.KAHA_AZ, row->KAHA_AZ, sizeof empty.KAHA_AZ);
  std::memcpy(empty.KAHA_ST, row->KAHA_ST, sizeof empty.KAHA_ST);
  *row = empty;
}

void Kx_AdresseWeitergeben(t_NdKVRRKAKT* tree, char from, char to) {
  t_KVRRKAHA* moving = FirstAddress(tree, from);
  t_KVRRKAHA* former = FirstAddress(tree, to);
  if (former != nullptr) {
    Kx_AdresseLeeren(former);
    if (moving != nullptr) former->KAHA_ST[0] = from;
  }
  if (moving != nullptr) moving->KAHA_ST[0] = to;
}
