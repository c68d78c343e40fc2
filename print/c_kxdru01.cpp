// The print dialog: its controls and the rules between them.
#include "print/c_kxdru01.h"

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_spin.h"
#include "store/sb_parm.h"
#include "tables/kvrrkakt.h"
#include "toolkit/utc_list.h"

namespace {

constexpr std::uint16_t kCheckBoxes[] = {21, 22, 23, 24, 25, 26, 27, 28, 72, 57, 74, 76, 29, 58, 82,
                                         30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 75, 81, 71, 41};
constexpr std::uint16_t kRadios[] = {53, 54, 55, 56, 60, 61, 78, 79, 80, 49, 50, 51, 52, 69, 70};
constexpr std::uint16_t kLabels[] = {59, 77, 62, 63, 68, 45, 67, 66};
// Boxes that choose no document of their own.
constexpr std::uint16_t kOptionen[] = {22, 25, 28, 33, 35, 37, 39, 41, 57, 58, 71, 72, 74, 76, 82};
// What the dialog disables at start: dependent options and the body boxes.
constexpr std::uint16_t kAbhaengig[] = {23, 26, 22, 25, 72, 57, 74, 76, 58, 28, 60, 61, 78, 79, 80, 33, 35, 37, 39, 82};

bool In(std::uint16_t id, const std::uint16_t* first, const std::uint16_t* last) {
  return std::find(first, last, id) != last;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The per-user parameter that names the case last printed with its
// certificate number (group 4400/21, key 4400/138).
std::string DruckAz() {
  utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
  String value;
  if (!parm.Read(&value, res_String(4400, 21).c_str(), res_String(4400, 138).c_str())) return {};
  return value.Std();
}

void SetDruckAz(const std::string& az) {
  utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
  (void)parm.Write(String(az), res_String(4400, 21).c_str(), res_String(4400, 138).c_str());
}

}  // namespace

void t_DruckOptionen::Init() {
  box.fill(false);
  bPgfb = false;
  nArtWertangabe = 0;
  bOhneUrkundenNr = true;
  box[53] = true;
  bEinkauf = true;
  bWiederbeschaffung = false;
  nKopien = 1;
  box[76] = true;
  nWaehrung = Kxg_GetWaehrungModus();
  box[71] = false;
}

c_KXDRU01::c_KXDRU01(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree)
    : c_SpinFieldHdl(parent, ResId(4361), false), m_pParent(parent), m_pTree(tree) {
  m_opt.Init();
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    Controls().Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
  };
  for (std::uint16_t id : kCheckBoxes) add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
  for (std::uint16_t id : kRadios) add(new RadioButton(this, ResId(id)), id, 34);
  for (std::uint16_t id : kLabels) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new GroupBox(this, ResId(42)), 42, KIND_GROUPBOX);
  add(new GroupBox(this, ResId(43)), 43, KIND_GROUPBOX);
  add(new SpinField(this, ResId(44)), 44, 5);
  for (std::uint16_t id : {47, 64, 65, 73}) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new CancelButton(this, ResId(46)), 46, 37);
  add(new HelpButton(this, ResId(48)), 48, 36);
  static_cast<Control*>(Controls().FindControl(44))
      ->SetLoseFocusHdl(tl_MakeLink<&c_KXDRU01::KopienVerlassen>(this));
  Controls().Complete(47, nullptr, 1, nullptr);

  for (std::uint16_t id : kCheckBoxes)
    static_cast<Button*>(Controls().FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXDRU01::ClickCheckBox>(this));
  for (std::uint16_t id : kRadios)
    static_cast<Button*>(Controls().FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXDRU01::ClickRadioButton>(this));
  for (std::uint16_t id : {47, 64, 73})
    static_cast<Button*>(Controls().FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXDRU01::ClickDrucken>(this));
  static_cast<Button*>(Controls().FindControl(65))->SetClickHdl(tl_MakeLink<&c_KXDRU01::ClickDruckerEinrichten>(this));
  (void)AddSpinField(44, 1, 1, 99, 1);
  static_cast<Edit*>(Controls().FindControl(44))->SetMaxTextLen(2);

  m_opt.nArtWertangabe = 1;
  for (std::uint16_t id : {49, 50, 51, 52}) Check(id, id == 49);
  m_opt.bOhneUrkundenNr = true;
  SetzeEinzelAz();
  if (!m_sEinzelAz.empty() && DruckAz() == m_sEinzelAz) m_opt.bOhneUrkundenNr = false;
  Check(53, m_opt.bOhneUrkundenNr);
  Check(54, !m_opt.bOhneUrkundenNr);
  Check(55, true);
  Check(56, false);
  Check(60, false);
  Check(61, false);
  Check(69, m_opt.nWaehrung == 2);
  Check(70, m_opt.nWaehrung == 1);
  Check(71, false);
  for (std::uint16_t id : {68, 69, 70, 71}) {
    Enable(id, false);
    Controls().FindControl(id)->Hide();
  }
  Check(76, true);
  Check(58, false);
  m_nInitRc = InitAuswahl(cases);
  for (std::uint16_t id : kAbhaengig) Enable(id, false);
  if (std::memcmp(cv2_szKdbCountry, "E  ", 3) == 0) {
    for (std::uint16_t id : {40, 75}) {
      Enable(id, false);
      Controls().FindControl(id)->Hide();
    }
  }
}

c_KXDRU01::~c_KXDRU01() = default;

RC c_KXDRU01::Run() {
  if (m_nInitRc != RC_OK) return m_nInitRc;
  return rc_From(static_cast<std::uint16_t>(Execute()));
}

bool c_KXDRU01::IsChecked(std::uint16_t id) const {
  const auto* button = dynamic_cast<const CheckBox*>(const_cast<c_KXDRU01*>(this)->Controls().FindControl(id));
  if (button != nullptr) return button->IsChecked();
  const auto* radio = dynamic_cast<const RadioButton*>(const_cast<c_KXDRU01*>(this)->Controls().FindControl(id));
  return radio != nullptr && radio->IsChecked();
}

bool c_KXDRU01::IsEnabled(std::uint16_t id) const {
  const Window* w = const_cast<c_KXDRU01*>(this)->Controls().FindControl(id);
  return w != nullptr && w->IsEnabled();
}

void c_KXDRU01::Check(std::uint16_t id, bool on) {
  Window* w = Controls().FindControl(id);
  if (auto* box = dynamic_cast<CheckBox*>(w)) box->Check(on);
  else if (auto* radio = dynamic_cast<RadioButton*>(w)) radio->Check(on);
}

void c_KXDRU01::Enable(std::uint16_t id, bool on) {
  if (Window* w = Controls().FindControl(id)) w->Enable(on);
}

void c_KXDRU01::SetzeEinzelAz() {
  if (m_pTree != nullptr) m_sEinzelAz = Trim(m_pTree->pData->KAKT_AZ);
}

std::int32_t c_KXDRU01::ClickCheckBox(Window* control) {
  const utc_CtrlHook* entry = Controls().FindEntryByWindow(control);
  if (entry == nullptr) return 0;
  const auto id = static_cast<std::uint16_t>(entry->id);
  const bool on = IsChecked(id);
  if (!In(id, std::begin(kOptionen), std::end(kOptionen))) {
    if (on) ++m_nDokumente;
    else if (m_nDokumente > 0) --m_nDokumente;
  }
  m_opt.box[id] = on;
  auto off = [this](std::uint16_t other) {
    Check(other, false);
    m_opt.box[other] = false;
  };
  switch (id) {
    case 21:
      Enable(22, on);
      if (on && IsChecked(56)) {
        Enable(82, true);
      } else {
        if (!on) off(22);
        off(82);
        Enable(82, false);
      }
      break;
    case 24:
      Enable(25, on);
      if (!on) off(25);
      break;
    case 27:
      Enable(28, on);
      Enable(57, on);
      Enable(72, on && m_bRegel);
      if (!on) {
        off(28);
        off(57);
      }
      break;
    case 29:
      m_opt.bPgfb = on && !m_opt.box[58];
      Enable(58, on);
      if (!on) off(58);
      break;
    case 58:
      m_opt.bPgfb = !on && IsChecked(29);
      break;
    default:
      break;
  }
  Enable(33, IsChecked(32) || IsChecked(34));
  Enable(35, IsChecked(34));
  Enable(37, IsChecked(36) || IsChecked(38));
  Enable(39, IsChecked(38));
  Enable(74, IsChecked(32) || IsChecked(34) || IsChecked(36) || IsChecked(38));
  Enable(76, IsChecked(32) || IsChecked(36));
  UpdateButtons();
  UpdateGfbOptionen();
  return 0;
}

std::int32_t c_KXDRU01::ClickRadioButton(Window* control) {
  const utc_CtrlHook* entry = Controls().FindEntryByWindow(control);
  if (entry == nullptr) return 0;
  const auto id = static_cast<std::uint16_t>(entry->id);
  switch (id) {
    case 49: case 50: case 51: case 52:
      m_opt.nArtWertangabe = IsChecked(49) ? 1 : IsChecked(50) ? 2 : IsChecked(51) ? 3 : 0;
      for (std::uint16_t r : {49, 50, 51, 52})
        Check(r, r == (m_opt.nArtWertangabe == 0 ? 52 : 48 + m_opt.nArtWertangabe));
      break;
    case 53: case 54:
      m_opt.bOhneUrkundenNr = IsChecked(53);
      SetDruckAz(m_opt.bOhneUrkundenNr ? std::string() : m_sEinzelAz);
      Check(53, m_opt.bOhneUrkundenNr);
      Check(54, !m_opt.bOhneUrkundenNr);
      break;
    case 55: case 56: case 60: case 61:
      m_opt.bEinkauf = id == 55 || id == 60;
      m_opt.bWiederbeschaffung = id == 60 || id == 61;
      for (std::uint16_t r : {55, 56, 60, 61}) Check(r, r == id);
      if (IsChecked(56) && IsChecked(21)) {
        Enable(82, true);
      } else {
        Check(82, false);
        m_opt.box[82] = false;
        Enable(82, false);
      }
      break;
    case 69: case 70:
      m_opt.nWaehrung = id == 69 ? 2 : 1;
      break;
    case 78: case 79: case 80:
      for (std::uint16_t r : {78, 79, 80}) m_opt.box[r] = IsChecked(r);
      break;
    default:
      break;
  }
  UpdateGfbOptionen();
  return 0;
}

void c_KXDRU01::UpdateGfbOptionen() {
  if (m_opt.box[27]) {
    if (!m_opt.box[78] && !m_opt.box[79] && !m_opt.box[80] && m_opt.bWiederbeschaffung && !m_opt.bEinkauf && m_bDiff)
      m_opt.box[78] = true;
    Check(78, m_opt.box[78]);
  } else {
    if (m_opt.bEinkauf && m_opt.bWiederbeschaffung) {
      Check(60, false);
      Check(55, true);
    } else if (m_opt.bWiederbeschaffung) {
      Check(61, false);
      Check(56, true);
    }
    for (std::uint16_t r : {78, 79, 80}) {
      Check(r, false);
      m_opt.box[r] = false;
    }
    m_opt.bWiederbeschaffung = false;
  }
  Enable(60, m_opt.box[27]);
  Enable(61, m_opt.box[27]);
  const bool diff = m_opt.box[27] && m_opt.bWiederbeschaffung && !m_opt.bEinkauf && m_bDiff;
  for (std::uint16_t r : {78, 79, 80}) Enable(r, diff);
}

void c_KXDRU01::UpdateButtons() {
  Enable(64, m_nDokumente == 1);
  Enable(47, m_nDokumente >= 1);
  Enable(73, m_nDokumente >= 1);
}

std::int32_t c_KXDRU01::KopienVerlassen(Window*) {
  // A refused text keeps the last valid number of copies.
  if (CheckSpinField(44)) m_opt.nKopien = static_cast<std::int16_t>(GetSpinValue(44));
  return 0;
}

std::int32_t c_KXDRU01::ClickDruckerEinrichten(Window*) {
  const bool neu = m_pDrucker == nullptr;
  if (neu) m_pDrucker = std::make_unique<Printer>();
  PrinterSetupDialog setup(this, m_pDrucker.get());
  if (setup.Execute()) {
    Controls().FindControl(66)->SetText(m_pDrucker->GetName());
  } else if (neu) {
    m_pDrucker.reset();
  }
  return 0;
}
