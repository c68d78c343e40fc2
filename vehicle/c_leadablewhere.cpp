#include "vehicle/c_leadablewhere.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/kxg_mwst.h"
#include "toolkit/utc_date.h"
#include "vehicle/fzkba.h"
#include "toolkit/utc_list.h"
#include "vehicle/c_kvrecode.h"
#include "vehicle/c_sqlwhere.h"

namespace {

// A main type listed under the kind: under its own kind or, with a second
// number, under its second kind.
constexpr const char* kHTUnderKind =
    "(MSHT_FZA_MA = %s or (MSHT_FZA_MA_2 = %s and MSHT_HT_MA_2 is not null))";

// The build years that may be valued and administered, with the second
// kind's administration flag when the main type is listed under it.
void AddAvailableBuildYears(c_SQLWhere& where, std::int16_t catalogueKind, std::int16_t shownKind) {
  const bool second = shownKind != 0 && catalogueKind != shownKind;
  const std::string column = second ? "MDUB_KZ_VERWA_2" : "MDUB_KZ_VERWALT";
  where.AddCondition("(" + column + " = ' ' or " + column + " = 'S' or " + column + " = 'B')");
  where.AddCondition("MDUB_KZ_BEWERT <> 'N'");
  where.AddCondition("(MDUB_FZA_MA_NG is null or MDUB_FZA_MA_NG = %s)");
  where.BindShort(second ? shownKind : catalogueKind);
}

}  // namespace

RC c_AvailableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition("MSFA_FZA_MA_NB is null");
  if (IsFreeSelection()) {
    where.AddCondition("MSFA_KZ_FZA_TYP in ('S', 'F')");
  } else {
    where.AddCondition("MSFA_KZ_FZA_TYP = 'S'");
    where.AddCondition(
        "exists (select 1 from KVRRMSHT where (MSHT_FZA_MA = MSFA_FZA_MA or (MSHT_FZA_MA_2 = MSFA_FZA_MA and "
        "MSHT_HT_MA_2 is not null)) and MSHT_FZA_MA_NB is null)");
  }
  where.SetOrder("order by MSFA_FZA_MA");
  return SEL_WHERE_ADD;
}

RC c_AvailableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition(std::string("exists (select 1 from KVRRMSHT where MSHT_HST = HHST_HST and ") + kHTUnderKind +
                     " and MSHT_FZA_MA_NB is null)");
  where.BindShort(key.shownKind);
  where.BindShort(key.shownKind);
  where.SetOrder("order by HHST_SORT, HHST_HST");
  return SEL_WHERE_ADD;
}

RC c_AvailableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition("MSHT_HST = %s");
  where.BindShort(key.make);
  where.AddCondition(kHTUnderKind);
  where.BindShort(key.shownKind);
  where.BindShort(key.shownKind);
  where.AddCondition("MSHT_FZA_MA_NB is null");
  where.SetOrder("order by MSHT_SORT, MSHT_HT_MA");
  return SEL_WHERE_ADD;
}

RC c_AvailableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition("MSUT_FZA_MA = %s and MSUT_HST = %s and MSUT_HT_MA = %s");
  where.BindShort(key.catalogueKind);
  where.BindShort(key.make);
  where.BindShort(key.catalogueMainType);
  where.AddCondition("MSUT_FZA_MA_NB is null");
  where.SetOrder("order by MSUT_SORT, MSUT_UT_REF_TX");
  return SEL_WHERE_ADD;
}

RC c_AvailableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition("MDUB_FZA_MA = %s and MDUB_HST = %s and MDUB_HT_MA = %s and MDUB_UT_REF_TX = %s");
  where.BindShort(key.catalogueKind);
  where.BindShort(key.make);
  where.BindShort(key.catalogueMainType);
  where.BindShort(key.subType);
  AddAvailableBuildYears(where, key.catalogueKind, key.shownKind);
  where.SetOrder("order by MDUB_BJ");
  return SEL_WHERE_ADD;
}

RC c_AvailableWhere::GetMDUBWhereForKind(c_SQLWhere& where, std::int16_t kind) {
  AddAvailableBuildYears(where, 0, kind);
  return SEL_WHERE_ADD;
}

// ---------------------------------------------------------------------------

void c_IDENLeadableWhere::AddCountry(c_SQLWhere& where, const char* prefix, bool always) const {
  if (!always && m_pLeading != nullptr && m_pLeading->IsLeading()) return;
  std::string country;
  Kxg_LkzWhereKlausel(country, false, false, false, {prefix});
  if (!country.empty()) where.AddCondition(country);
}

RC c_IDENLeadableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  const RC code = c_AvailableWhere::GetFZAWhere(where, key);
  AddCountry(where, "MSFA", false);
  return code;
}

RC c_IDENLeadableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  const RC code = c_AvailableWhere::GetHSTWhere(where, key);
  AddCountry(where, "HHST", false);
  return code;
}

RC c_IDENLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  const RC code = c_AvailableWhere::GetHTWhere(where, key);
  AddCountry(where, "MSHT", false);
  return code;
}

RC c_IDENLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  const RC code = c_AvailableWhere::GetUTWhere(where, key);
  AddCountry(where, "MSUT", false);
  return code;
}

RC c_IDENLeadableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  const RC code = c_AvailableWhere::GetBJWhere(where, key);
  AddCountry(where, "MDUB", true);
  return code;
}

// ---------------------------------------------------------------------------

void c_KbaLeadableWhere::BindKeys(c_SQLWhere& where) const {
  where.BindText(m_pKba->Keys().GetHst().GetValue().Std());
  where.BindText(m_pKba->Keys().GetTyp().GetValue().Std());
}

RC c_KbaLeadableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(
      "(MSFA_FZA_MA in (select MDKB_FZA_MA from KVRRMDKB where MDKB_KBA_HST_SC = %s and MDKB_KBA_TYP_SC = %s) or "
      "MSFA_FZA_MA in (select MSHT_FZA_MA_2 from KVRRMSHT, KVRRMDKB where MSHT_FZA_MA = MDKB_FZA_MA and MSHT_HST = "
      "MDKB_HST and MSHT_HT_MA = MDKB_HT_MA and MSHT_HT_MA_2 is not null and MDKB_KBA_HST_SC = %s and "
      "MDKB_KBA_TYP_SC = %s))");
  BindKeys(where);
  BindKeys(where);
  return SEL_WHERE_ADD;
}

RC c_KbaLeadableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(
      "HHST_HST in (select MDKB_HST from KVRRMDKB where MDKB_KBA_HST_SC = %s and MDKB_KBA_TYP_SC = %s)");
  BindKeys(where);
  return SEL_WHERE_ADD;
}

RC c_KbaLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(
      "exists (select 1 from KVRRMDKB where MDKB_FZA_MA = MSHT_FZA_MA and MDKB_HST = MSHT_HST and MDKB_HT_MA = "
      "MSHT_HT_MA and MDKB_KBA_HST_SC = %s and MDKB_KBA_TYP_SC = %s)");
  BindKeys(where);
  return SEL_WHERE_ADD;
}

RC c_KbaLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(
      "exists (select 1 from KVRRMDKB where MDKB_FZA_MA = MSUT_FZA_MA and MDKB_HST = MSUT_HST and MDKB_HT_MA = "
      "MSUT_HT_MA and MDKB_UT_REF_TX = MSUT_UT_REF_TX and MDKB_KBA_HST_SC = %s and MDKB_KBA_TYP_SC = %s)");
  BindKeys(where);
  return SEL_WHERE_ADD;
}

RC c_KbaLeadableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(
      "exists (select 1 from KVRRMDKB where MDKB_FZA_MA = MDUB_FZA_MA and MDKB_HST = MDUB_HST and MDKB_HT_MA = "
      "MDUB_HT_MA and MDKB_UT_REF_TX = MDUB_UT_REF_TX and MDKB_BJ = MDUB_BJ and MDKB_KBA_HST_SC = %s and "
      "MDKB_KBA_TYP_SC = %s)");
  BindKeys(where);
  return SEL_WHERE_ADD;
}

// ---------------------------------------------------------------------------

bool c_TypisierLeadableWhere::IsLeading() const {
  return m_pTypisier != nullptr && m_pTypisier->IsLeading() && std::strncmp(cv2_szKdbCountry, "F  ", 3) == 0;
}

void c_TypisierLeadableWhere::AddDesignation(c_SQLWhere& where, const std::string& subTypeCondition) const {
  std::string condition = "exists (select 1 from KVRRMSUT where " + subTypeCondition + "MSUT_TYPISIER = %s";
  where.BindText(m_pTypisier->GetTypisier());
  const std::pair<const char*, std::int16_t> known[] = {
      {" and MSUT_FZA_MA = %s", m_pTypisier->m_fzaMa}, {" and MSUT_HST = %s", m_pTypisier->m_hst},
      {" and MSUT_HT_MA = %s", m_pTypisier->m_htMa}};
  for (const auto& [text, value] : known) {
    if (value <= 0) continue;
    condition += text;
    where.BindShort(value);
  }
  where.AddCondition(condition + ")");
}

RC c_TypisierLeadableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  AddDesignation(where, "MSUT_FZA_MA = MSFA_FZA_MA and ");
  return SEL_WHERE_ADD;
}

RC c_TypisierLeadableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  AddDesignation(where, "MSUT_HST = HHST_HST and ");
  return SEL_WHERE_ADD;
}

RC c_TypisierLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  AddDesignation(where, "MSUT_FZA_MA = MSHT_FZA_MA and MSUT_HST = MSHT_HST and MSUT_HT_MA = MSHT_HT_MA and ");
  return SEL_WHERE_ADD;
}

RC c_TypisierLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition("MSUT_TYPISIER = %s");
  where.BindText(m_pTypisier->GetTypisier());
  return SEL_WHERE_ADD;
}

RC c_TypisierLeadableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  AddDesignation(where,
                 "MSUT_FZA_MA = MDUB_FZA_MA and MSUT_HST = MDUB_HST and MSUT_HT_MA = MDUB_HT_MA and "
                 "MSUT_UT_REF_TX = MDUB_UT_REF_TX and ");
  return SEL_WHERE_ADD;
}

// ---------------------------------------------------------------------------

bool c_DECLeadableWhere::IsLeading() const { return m_pECode != nullptr && m_pECode->IsLeading(); }

void c_DECLeadableWhere::BindParts(c_SQLWhere& where) const {
  std::uint8_t kind = 0;
  std::int16_t make = 0, mainType = 0, subType = 0, variant = 0;
  c_KVRECode::SplitECodeNumbers(m_pECode->GetECode(), &kind, &make, &mainType, &subType, &variant);
  where.BindShort(kind);
  where.BindShort(make);
  where.BindShort(mainType);
  where.BindShort(subType);
  where.BindShort(variant);
}

namespace {
constexpr const char* kVariant = "MDUV_FZA = %s and MDUV_HST = %s and MDUV_HT = %s and MDUV_UT = %s and MDUV_UTV = %s";
}

RC c_DECLeadableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(std::string("MSFA_FZA_MA in (select MDUV_FZA_MA from KVRRMDUV where ") + kVariant + ")");
  BindParts(where);
  where.SetOrder("order by MSFA_FZA_MA");
  return SEL_WHERE_ONLY;
}

RC c_DECLeadableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition(std::string("HHST_HST in (select MDUV_HST from KVRRMDUV where ") + kVariant + ")");
  BindParts(where);
  where.SetOrder("order by HHST_SORT, HHST_HST");
  return SEL_WHERE_ONLY;
}

RC c_DECLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition(std::string("exists (select 1 from KVRRMDUV where MDUV_FZA_MA = MSHT_FZA_MA and MDUV_HST = "
                                 "MSHT_HST and MDUV_HT_MA = MSHT_HT_MA and ") +
                     kVariant + ")");
  BindParts(where);
  where.AddCondition(kHTUnderKind);
  where.BindShort(key.shownKind);
  where.BindShort(key.shownKind);
  where.SetOrder("order by MSHT_SORT, MSHT_HT_MA");
  return SEL_WHERE_ONLY;
}

RC c_DECLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  where.AddCondition(std::string("exists (select 1 from KVRRMDUV where MDUV_FZA_MA = MSUT_FZA_MA and MDUV_HST = "
                                 "MSUT_HST and MDUV_HT_MA = MSUT_HT_MA and MDUV_UT_REF_TX = MSUT_UT_REF_TX and ") +
                     kVariant + ")");
  BindParts(where);
  where.AddCondition("MSUT_FZA_MA = %s and MSUT_HT_MA = %s");
  where.BindShort(key.catalogueKind);
  where.BindShort(key.catalogueMainType);
  where.SetOrder("order by MSUT_SORT, MSUT_UT_REF_TX");
  return SEL_WHERE_ONLY;
}

RC c_DECLeadableWhere::GetBJWhere(c_SQLWhere&, const t_SelectKeyParts&) { return SEL_WHERE_ADD; }

// ---------------------------------------------------------------------------

RC c_VINLeadableWhere::AddVehicles(c_SQLWhere& where, const char* const* columns, int count, const char* order) {
  if (m_pVehicles == nullptr || m_pVehicles->empty()) return SEL_WHERE_ADD;
  std::string condition;
  for (const c_KeyMa& vehicle : *m_pVehicles) {
    const std::int16_t parts[] = {static_cast<std::int16_t>(vehicle.fzaMa), vehicle.hst, vehicle.htMa, vehicle.utRefTx};
    condition += condition.empty() ? "(" : " or (";
    for (int i = 0; i < count; ++i) {
      condition += std::string(i == 0 ? "" : " and ") + columns[i] + " = %s";
      where.BindShort(parts[i]);
    }
    condition += ")";
  }
  where.AddCondition(condition);
  if (order != nullptr) where.SetOrder(order);
  return SEL_WHERE_ONLY;
}

RC c_VINLeadableWhere::GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  static const char* const columns[] = {"MSFA_FZA_MA"};
  return AddVehicles(where, columns, 1, "order by MSFA_FZA_MA");
}

RC c_VINLeadableWhere::GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  if (m_pVehicles == nullptr || m_pVehicles->empty()) return SEL_WHERE_ADD;
  std::string condition = "HHST_HST in (";
  for (std::size_t i = 0; i < m_pVehicles->size(); ++i) {
    condition += i == 0 ? "%s" : ", %s";
    where.BindShort((*m_pVehicles)[i].hst);
  }
  where.AddCondition(condition + ")");
  // Only makes with a main type under the chosen kind.
  where.AddCondition(std::string("exists (select 1 from KVRRMSHT where MSHT_HST = HHST_HST and ") + kHTUnderKind + ")");
  where.BindShort(key.shownKind);
  where.BindShort(key.shownKind);
  where.SetOrder("order by HHST_SORT, HHST_HST");
  return SEL_WHERE_ONLY;
}

// Below the kind the answer's vehicles count only under the chosen keys.
RC c_VINLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  static const char* const columns[] = {"MSHT_FZA_MA", "MSHT_HST", "MSHT_HT_MA"};
  const RC code = AddVehicles(where, columns, 3, "order by MSHT_SORT, MSHT_HT_MA");
  if (code == SEL_WHERE_ONLY) {
    where.AddCondition(std::string("MSHT_HST = %s and ") + kHTUnderKind);
    where.BindShort(key.make);
    where.BindShort(key.shownKind);
    where.BindShort(key.shownKind);
  }
  return code;
}

RC c_VINLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  static const char* const columns[] = {"MSUT_FZA_MA", "MSUT_HST", "MSUT_HT_MA", "MSUT_UT_REF_TX"};
  const RC code = AddVehicles(where, columns, 4, "order by MSUT_SORT, MSUT_UT_REF_TX");
  if (code == SEL_WHERE_ONLY) {
    where.AddCondition("MSUT_FZA_MA = %s and MSUT_HST = %s and MSUT_HT_MA = %s");
    where.BindShort(key.catalogueKind);
    where.BindShort(key.make);
    where.BindShort(key.catalogueMainType);
  }
  return code;
}

RC c_VINLeadableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) {
  static const char* const columns[] = {"MDUB_FZA_MA", "MDUB_HST", "MDUB_HT_MA", "MDUB_UT_REF_TX"};
  const RC code = AddVehicles(where, columns, 4, nullptr);
  if (code == SEL_WHERE_ONLY) (void)c_AvailableWhere().GetBJWhere(where, key);
  return code;
}

// ---------------------------------------------------------------------------

void c_EZLJahr::Update() {
  std::int16_t year = -1;
  auto* field = m_pControls != nullptr ? dynamic_cast<utc_DateField*>(m_pControls->GetControl(m_nId)) : nullptr;
  if (field != nullptr && !field->GetText().IsEmpty()) {
    const Date date = field->GetDate();
    if (field->IsValid()) year = static_cast<std::int16_t>(date.GetYear());
  }
  SetYear(year);
}

std::int16_t c_EZLJahrLeadableWhere::StoredLatest() const {
  return static_cast<std::int16_t>(3000 - (m_pYear->GetYear() + Tolerance()));
}

std::int16_t c_EZLJahrLeadableWhere::StoredEarliest() const {
  return static_cast<std::int16_t>(3000 - (m_pYear->GetYear() - Tolerance()));
}

// Built from year a (stored 3000 - a) to year b (NULL: still built): the
// production overlaps the window when a is not after its last year and b
// not before its first.
RC c_EZLJahrLeadableWhere::GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition("MSHT_BJ_VON >= %s and (MSHT_BJ_BIS is null or MSHT_BJ_BIS <= %s)");
  where.BindShort(StoredLatest());
  where.BindShort(StoredEarliest());
  return SEL_WHERE_ADD;
}

RC c_EZLJahrLeadableWhere::GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  where.AddCondition("MSUT_BJ_VON >= %s and (MSUT_BJ_BIS is null or MSUT_BJ_BIS <= %s)");
  where.BindShort(StoredLatest());
  where.BindShort(StoredEarliest());
  return SEL_WHERE_ADD;
}

RC c_EZLJahrLeadableWhere::GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts&) {
  if (IsSecondaryList()) return SEL_WHERE_ADD;
  where.AddCondition("MDUB_BJ >= %s and MDUB_BJ <= %s");
  where.BindShort(StoredLatest());
  where.BindShort(StoredEarliest());
  return SEL_WHERE_ADD;
}
