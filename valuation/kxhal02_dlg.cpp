#include "valuation/kxhal02_dlg.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/utc_date.h"

namespace {
constexpr std::uint16_t DLG_HAL02 = 4704;
constexpr std::uint16_t kTexte[] = {23, 24, 25, 27, 31, 35, 39};
constexpr std::int32_t KIND_RADIO = 34;
}  // namespace

c_KXHAL02_Dlg::c_KXHAL02_Dlg(Window* parent, t_NdKVRRKAKT* tree, char kind)
    : ModalDialog(parent, ResId(DLG_HAL02)), m_aDaten(tree, kind), m_pTree(tree), m_cKind(kind),
      m_pBenutzer(std::make_unique<c_kxgKVRRKBKB_List>()) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new CheckBox(this, ResId(ID_FREIGABE)), ID_FREIGABE, KIND_CHECKBOX);
  for (std::uint16_t id : {ID_SPEICHERN, ID_ABBRECHEN}) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  for (std::uint16_t id : kTexte) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new utc_DateField(this, ResId(ID_DATUM), DATETYPE_DAY), ID_DATUM, KIND_DATEFIELD);
  for (std::uint16_t id : {ID_ERFASST, ID_VON}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (const auto& row : kZustimmung)
    for (std::uint16_t id : row) add(new RadioButton(this, ResId(id)), id, KIND_RADIO);
  m_controls.Complete(ID_DATUM, nullptr, 1, this);
  for (std::uint16_t id : {ID_FREIGABE, ID_SPEICHERN, ID_ABBRECHEN})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_KXHAL02_Dlg::PbClickHdl>(this));
  (void)m_pBenutzer->Load(true);
  Kxg_PositioniereFenster(this);
  LadeKaha();
  SchalteFelder(false);
}

c_KXHAL02_Dlg::~c_KXHAL02_Dlg() = default;

void c_KXHAL02_Dlg::SchalteFelder(bool enable) {
  Feld(ID_DATUM)->Enable(enable);
  Feld(ID_SPEICHERN)->Enable(enable);
  for (const auto& row : kZustimmung)
    for (std::uint16_t id : row) Feld(id)->Enable(enable);
}

// The keeper row into the mask; the tree is only read.
void c_KXHAL02_Dlg::LadeKaha() {
  const t_KxDseMaske mask = m_aDaten.Kx_LeseMaske();
  auto* datum = static_cast<utc_DateField*>(Feld(ID_DATUM));
  if (mask.hasDatum) datum->SetDate(mask.datum);
  else datum->SetText(String());
  const char key[2] = {m_cKind, '\0'};
  const t_KVRRKAHA* r = Kxg_GetAdresse(m_pTree, key);
  Feld(ID_ERFASST)->SetText(String());
  Feld(ID_VON)->SetText(String());
  if (mask.hasDatum && r != nullptr) {
    Kxg_SetzeDatumText(Feld(ID_ERFASST), r->KAHA_ZP_DSE, r->KAHA_ZP_DSE_ind, 3, false);
    Kxg_SetzeWindowText(Feld(ID_VON), r->KAHA_KB_NA_DSE, r->KAHA_KB_NA_DSE_ind);
  }
  for (std::size_t i = 0; i < kZustimmung.size(); ++i)
    static_cast<RadioButton*>(Feld(kZustimmung[i][static_cast<int>(mask.zustimmung[i]) == 1   ? 0
                                                 : static_cast<int>(mask.zustimmung[i]) == 2 ? 1
                                                                                              : 2]))
        ->Check();
}

// Records the declaration for the logged-on user; a user the list does not
// know cannot record one.
void c_KXHAL02_Dlg::Speichern() {
  auto* datum = static_cast<utc_DateField*>(Feld(ID_DATUM));
  t_KxDseMaske mask;
  if (!datum->GetText().IsEmpty()) {
    const Date d = datum->GetDate();
    if (!datum->IsValid()) {
      datum->ShowRangeError(nullptr);
      return;
    }
    mask.hasDatum = true;
    mask.datum = d;
  }
  for (std::size_t i = 0; i < kZustimmung.size(); ++i) {
    const auto checked = [&](int k) { return static_cast<RadioButton*>(Feld(kZustimmung[i][k]))->IsChecked(); };
    mask.zustimmung[i] = checked(0) ? t_KxZustimmung::JA : checked(1) ? t_KxZustimmung::NEIN : t_KxZustimmung::NICHT_ANGEGEBEN;
  }
  t_KxDseBenutzer user;
  bool found = false;
  String text;
  void* extra = nullptr;
  for (bool first = true; m_pBenutzer->GetNextText(&text, &extra, first); first = false) {
    if (extra == nullptr) continue;
    t_KVRRKBKB row;  // the list keeps its rows unaligned
    std::memcpy(&row, extra, sizeof row);
    if (row.KBKB_BENU != cv2_nCurrentUser) continue;
    user.nr = row.KBKB_BENU;
    user.kurz = Kxg_StrTrim(row.KBKB_KB_KUERZEL);
    user.name = Kxg_StrTrim(row.KBKB_BENN);
    if (user.name.empty()) user.name = Kxg_StrTrim(row.KBKB_BENU_ID);
    found = true;
    break;
  }
  if (!found) {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(4462, 87));
    return;
  }
  EndDialog(m_aDaten.Kx_SpeichernKaha(mask, user) == RC_OK ? 0 : 9);
}

std::int32_t c_KXHAL02_Dlg::PbClickHdl(Button* button) {
  switch (m_controls.GetId(button)) {
    case ID_FREIGABE:
      if (static_cast<CheckBox*>(Feld(ID_FREIGABE))->IsChecked()) {
        SchalteFelder(true);
        Feld(ID_DATUM)->GrabFocus();
      } else {
        LadeKaha();
        SchalteFelder(false);
      }
      break;
    case ID_SPEICHERN: Speichern(); break;
    case ID_ABBRECHEN: EndDialog(2); break;
    default: break;
  }
  return 1;
}
