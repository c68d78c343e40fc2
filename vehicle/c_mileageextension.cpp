#include "vehicle/c_mileageextension.h"

#include "casestore/gz_casetree.h"
#include "tables/kvrrkaas.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkave.h"
#include "base/utc_string.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_num.h"
#include "vehicle/c_va32activator.h"

namespace {

constexpr std::int16_t kUnitValue = 16;
constexpr std::int16_t kEnteredFlag = 57;
constexpr std::int16_t kTotal = 58;
constexpr std::int16_t kOdometer = 59;
constexpr std::int16_t kForecast = 60;
constexpr std::int16_t kSecondFlag = 65;
// Unit names of the unit box: kilometres, miles.
constexpr std::uint16_t kUnitTexts = 4480;
constexpr std::uint16_t kKmText = 122;
constexpr std::uint16_t kMilesText = 123;

std::unique_ptr<c_MileageExtension> g_instance;

t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}
t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------

c_MileageValue::c_MileageValue(std::int32_t* field, std::int16_t* indicator, t_NdKVRRKAKT* tree, std::int16_t number)
    : m_mirror(tree, number, NO_VALUE), m_pField(field), m_pIndicator(indicator) {
  Refresh();
  if (!m_mirror.IsLoaded()) SetExtended(m_lCaseValue, m_nCaseIndicator);
  else if (!m_mirror.IsSet()) (void)m_mirror.Remove();
}

void c_MileageValue::Refresh() {
  m_mirror.Load();
  m_lCaseValue = *m_pField;
  m_nCaseIndicator = *m_pIndicator;
}

void c_MileageValue::GetExtended(std::int32_t* value, std::int16_t* indicator) const {
  *value = m_mirror.Get();
  *indicator = m_mirror.IsSet() ? 0 : -1;
}

void c_MileageValue::GetCase(std::int32_t* value, std::int16_t* indicator) const {
  *value = m_lCaseValue;
  *indicator = m_nCaseIndicator;
}

void c_MileageValue::GetPreferred(std::int32_t* value, std::int16_t* indicator) const {
  if (m_mirror.IsSet()) GetExtended(value, indicator);
  else GetCase(value, indicator);
}

void c_MileageValue::SetExtended(std::int32_t value, std::int16_t indicator) {
  if (indicator != 0) (void)m_mirror.Remove();
  else m_mirror.Set(value);
}

void c_MileageValue::SetCase(std::int32_t value, std::int16_t indicator) {
  m_lCaseValue = value;
  m_nCaseIndicator = indicator;
}

void c_MileageValue::Swap() {
  std::int32_t extended = 0, own = 0;
  std::int16_t extendedInd = 0, ownInd = 0;
  GetExtended(&extended, &extendedInd);
  GetCase(&own, &ownInd);
  SetExtended(own, ownInd);
  SetCase(extended, extendedInd);
}

void c_MileageValue::Store() {
  (void)m_mirror.Store();
  *m_pField = m_lCaseValue;
  *m_pIndicator = m_nCaseIndicator;
}

// ---------------------------------------------------------------------------

c_MileageExtension::c_MileageExtension(t_NdKVRRKAKT* tree, const c_Activator& activator)
    : m_activator(activator),
      m_flag57(tree, kEnteredFlag, false),
      m_flag65(tree, kSecondFlag, false),
      m_values{{Kafh(tree) ? &Kafh(tree)->KAFH_KM_GESCH : &m_lMissing[0],
                Kafh(tree) ? &Kafh(tree)->KAFH_KM_GESCH_ind : &m_nMissing[0], tree, kTotal},
               {Kafh(tree) ? &Kafh(tree)->KAFH_KM_TACHO : &m_lMissing[1],
                Kafh(tree) ? &Kafh(tree)->KAFH_KM_TACHO_ind : &m_nMissing[1], tree, kOdometer},
               {Kafz(tree) ? &Kafz(tree)->KAFZ_KM_PROG : &m_lMissing[2], &m_nForecastIndicator, tree, kForecast}},
      m_unit(tree, kUnitValue, String()),
      m_pTree(tree) {
  m_bFlag57AtStart = m_flag57.Get() ? 1 : 0;
  m_bFlag65AtStart = m_flag65.Get() ? 1 : 0;
  std::int32_t total = 0, odometer = 0;
  std::int16_t totalInd = 0, odometerInd = 0;
  if (IsActive()) {
    Total().GetPreferred(&total, &totalInd);
    Odometer().GetPreferred(&odometer, &odometerInd);
    m_bConsistent = totalInd == odometerInd && (total == odometer || totalInd == -1) ? 1 : 0;
    if (!m_unit.IsLoaded()) m_unit.Set(String("KM"));
    if (!m_flag57.IsLoaded()) m_flag57.Set(true);
    if (!m_flag65.IsLoaded()) m_flag65.Set(true);
  } else {
    Total().GetCase(&total, &totalInd);
    Odometer().GetCase(&odometer, &odometerInd);
    m_bConsistent = total == odometer && totalInd == odometerInd ? 1 : 0;
  }
  m_bUnitState = IsOwnUnit() ? 1 : 0;
}

c_MileageExtension* c_MileageExtension::Instance(t_NdKVRRKAKT* tree) {
  if (!g_instance || g_instance->GetTree() != tree)
    g_instance = std::make_unique<c_MileageExtension>(tree, kxg_VA32Activator());
  return g_instance.get();
}

void c_MileageExtension::FreeInstance() { g_instance.reset(); }

void c_MileageExtension::ApplyFromAz(t_NdKVRRKAKT* tree) {
  if (!kxg_VA32Activator().IsActive()) return;
  FreeInstance();
  c_MileageExtension* extension = Instance(tree);
  if (extension->IsActive()) {
    extension->ToWorkingForm();
    extension->ConvertAzMileages();
  }
  FreeInstance();
}

void c_MileageExtension::ApplyToAz(t_NdKVRRKAKT* tree) {
  if (!kxg_VA32Activator().IsActive()) return;
  FreeInstance();
  c_MileageExtension* extension = Instance(tree);
  if (extension->IsActive()) {
    extension->ToStoredForm();
    extension->ConvertAzMileages();
  }
  FreeInstance();
}

bool c_MileageExtension::IsActive() const { return m_activator.IsActive(); }

bool c_MileageExtension::IsOwnUnit() const {
  if (!IsActive()) return false;
  String unit(m_unit.Get());
  unit.Upper();
  return unit == "MI";
}

bool c_MileageExtension::UsesEnteredMileage() const { return !IsActive() || m_flag57.Get(); }

std::int32_t c_MileageExtension::ToKm(std::int32_t value) {
  return static_cast<std::int32_t>(value * KM_PER_MILE + 0.5);
}

std::int32_t c_MileageExtension::FromKm(std::int32_t value) {
  return static_cast<std::int32_t>(value / KM_PER_MILE + 0.5);
}

std::int32_t c_MileageExtension::Convert(const void* slot, std::int32_t value, bool toOwn) {
  const auto last = m_conversions.find(slot);
  std::int32_t result = 0;
  if (last != m_conversions.end() && last->second.toOwn != toOwn && last->second.to == value) result = last->second.from;
  else result = toOwn ? FromKm(value) : ToKm(value);
  m_conversions[slot] = t_Conversion{value, result, toOwn};
  return result;
}

std::int32_t c_MileageExtension::GetMileage(std::int16_t* indicator) const {
  std::int32_t value = 0;
  if (!IsActive()) m_values[0].GetCase(&value, indicator);
  else if (UsesEnteredMileage()) m_values[0].GetPreferred(&value, indicator);
  else m_values[0].GetExtended(&value, indicator);
  return value;
}

std::int32_t c_MileageExtension::GetMileage() const {
  std::int16_t indicator = 0;
  return GetMileage(&indicator);
}

std::int32_t c_MileageExtension::GetMileageForMask(std::int16_t* indicator) const {
  return IsActive() ? GetMileage(indicator) : GetColumnMileage(indicator);
}

std::int32_t c_MileageExtension::GetColumnMileage(std::int16_t* indicator) const {
  std::int32_t value = 0;
  m_values[0].GetCase(&value, indicator);
  return value;
}

std::int32_t c_MileageExtension::SetMileage(std::int32_t value, std::int16_t indicator) {
  if (!IsActive()) {
    Total().SetCase(value, indicator);
    return value;
  }
  Total().SetExtended(value, indicator);
  std::int32_t km = IsOwnUnit() ? ToKm(value) : value;
  std::int16_t kmIndicator = indicator;
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (!UsesEnteredMileage() && kafz != nullptr) {
    // Valued with the build year's reference mileage.
    km = kafz->KAFZ_BEZ_FAHR * 1000;
    kmIndicator = 0;
  }
  Total().SetCase(km, kmIndicator);
  return km;
}

RC c_MileageExtension::SetMileageFromField(utc_NumericField& field) {
  (void)SetMileage(static_cast<std::int32_t>(field.GetValue()), 0);
  return RC_FAIL;
}

void c_MileageExtension::FillUnitCombo(utc_ComboBox& combo) const {
  combo.ClearEntries();
  (void)combo.InsertEntry(utc_String(kUnitTexts, kKmText));
  std::uint16_t pos = 0;
  if (IsActive()) {
    (void)combo.InsertEntry(utc_String(kUnitTexts, kMilesText));
    pos = IsOwnUnit() ? 1 : 0;
  }
  combo.SelectEntryPos(pos);
}

RC c_MileageExtension::OnUnitSelected(utc_ComboBox& combo) {
  const std::uint16_t pos = combo.GetList() != nullptr ? combo.GetList()->GetSelectEntryPos(0) : LISTBOX_ENTRY_NOTFOUND;
  if (IsActive() && (pos == 0 || pos == 1)) {
    (void)SwitchUnit(pos == 1);
    return RC_OK;
  }
  (void)SwitchUnit(false);
  return RC_FAIL;
}

std::int32_t c_MileageExtension::SwitchUnit(bool toOwn) {
  if (!IsActive() || toOwn == IsOwnUnit()) return 0;
  for (c_MileageValue* value : {&Odometer(), &Forecast()}) {
    std::int32_t entered = 0;
    std::int16_t indicator = 0;
    value->GetExtended(&entered, &indicator);
    value->SetExtended(indicator == 0 ? Convert(value, entered, toOwn) : entered, indicator);
  }
  m_unit.Set(String(toOwn ? "MI" : "KM"));
  std::int32_t entered = 0;
  std::int16_t indicator = 0;
  Total().GetExtended(&entered, &indicator);
  if (indicator != 0) return SetMileage(entered, indicator);
  const std::int32_t converted = Convert(&Total(), entered, toOwn);
  std::int32_t km = SetMileage(converted, 0);
  if (UsesEnteredMileage()) {
    // The exact kilometres: those before the switch to miles, those
    // restored by the switch back.
    km = toOwn ? entered : converted;
    Total().SetCase(km, 0);
  }
  return km;
}

void c_MileageExtension::SyncTachoKm() {
  if (IsActive()) {
    std::int32_t odometer = 0;
    std::int16_t odometerInd = 0;
    Odometer().GetExtended(&odometer, &odometerInd);
    if (odometerInd != 0 || IsConsistent()) {
      std::int32_t total = 0;
      std::int16_t totalInd = 0;
      Total().GetExtended(&total, &totalInd);
      Odometer().SetExtended(total, totalInd);
    }
    return;
  }
  std::int32_t odometer = 0;
  std::int16_t odometerInd = 0;
  Odometer().GetCase(&odometer, &odometerInd);
  if (odometerInd == -1 || IsConsistent()) {
    std::int32_t total = 0;
    std::int16_t totalInd = 0;
    Total().GetCase(&total, &totalInd);
    Odometer().SetCase(total, totalInd);
  }
}

void c_MileageExtension::SetCaseMileage(std::int32_t value, std::int16_t indicator) {
  Total().SetCase(value, indicator);
}

void c_MileageExtension::ToWorkingForm() {
  if (!IsActive()) return;
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (IsOwnUnit()) {
    Total().Swap();
    Odometer().Swap();
    for (c_MileageValue* value : {&Total(), &Odometer()}) {
      std::int32_t extended = 0, own = 0;
      std::int16_t extendedInd = 0, ownInd = 0;
      value->GetExtended(&extended, &extendedInd);
      value->GetCase(&own, &ownInd);
      if (extended == own && extendedInd == ownInd) value->SetCase(ToKm(own), ownInd);
    }
    if (kafh != nullptr && kafh->KAFH_KM_BENU_ind == 0) kafh->KAFH_KM_BENU = ToKm(kafh->KAFH_KM_BENU);
    if (kafz != nullptr) {
      kafz->KAFZ_KM_PROG = ToKm(kafz->KAFZ_KM_PROG);
      kafz->KAFZ_KMD_B = ToKm(kafz->KAFZ_KMD_B);
      // The forecast was converted in the row: its copy follows, so that
      // storing it does not write the old value back.
      m_values[2].SetCase(kafz->KAFZ_KM_PROG, 0);
      if (!UsesEnteredMileage()) SetCaseMileage(kafz->KAFZ_BEZ_FAHR * 1000, 0);
    }
  } else {
    for (c_MileageValue* value : {&Total(), &Odometer()}) {
      std::int32_t extended = 0, own = 0;
      std::int16_t extendedInd = 0, ownInd = 0;
      value->GetExtended(&extended, &extendedInd);
      value->GetCase(&own, &ownInd);
      if (extended == own && extendedInd == ownInd) value->SetExtended(own, ownInd);
    }
    if (!UsesEnteredMileage() && kafz != nullptr) {
      Total().Swap();
      SetCaseMileage(kafz->KAFZ_BEZ_FAHR * 1000, 0);
    }
  }
}

void c_MileageExtension::ToStoredForm() {
  if (!IsActive()) return;
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (IsOwnUnit()) {
    Total().Swap();
    Odometer().Swap();
    if (kafh != nullptr && kafh->KAFH_KM_BENU_ind == 0) kafh->KAFH_KM_BENU = FromKm(kafh->KAFH_KM_BENU);
    if (kafz != nullptr) {
      kafz->KAFZ_KM_PROG = FromKm(kafz->KAFZ_KM_PROG);
      kafz->KAFZ_KMD_B = FromKm(kafz->KAFZ_KMD_B);
      m_values[2].SetCase(kafz->KAFZ_KM_PROG, 0);
    }
  } else if (!UsesEnteredMileage()) {
    Total().Swap();
  }
}

void c_MileageExtension::ConvertAzMileages() {
  (void)m_flag57.Store();
  (void)m_flag65.Store();
  for (c_MileageValue& value : m_values) value.Store();
  (void)m_unit.Store();
  const bool own = IsOwnUnit();
  if ((own ? 1 : 0) == m_bUnitState || m_pTree == nullptr) return;
  m_bUnitState = own ? 1 : 0;
  auto convert = [this, own](std::int32_t& value, std::int16_t indicator) {
    if (indicator != -1) value = Convert(&value, value, own);
  };
  if (t_KVRRKAIV* kaiv = gz_Row<t_KVRRKAIV>(m_pTree->pHeads[GZ_KVRRKAIV])) convert(kaiv->KAIV_KM_LINS, kaiv->KAIV_KM_LINS_ind);
  if (t_KVRRKAVE* kave = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE])) convert(kave->KAVE_KM_NKUN, kave->KAVE_KM_NKUN_ind);
  for (t_NdKVRRTab* node = m_pTree->pHeads[GZ_KVRRKAAS]; node != nullptr; node = node->pNext)
    if (t_KVRRKAAS* kaas = gz_Row<t_KVRRKAAS>(node)) convert(kaas->KAAS_KM, kaas->KAAS_KM_ind);
}
