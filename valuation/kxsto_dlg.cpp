#include "valuation/kxsto_dlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "toolkit/utc_date.h"
#include "valuation/kxsto01.h"
#include "valuation/kxver_daten.h"

// What differs between the two reversal windows.
struct t_KxStornoDef {
  std::uint16_t resource, accel;
  std::uint16_t lastText;  // texts and labels run from 70 to here
  std::uint16_t datum, bemerkung, bemerkungLabel;
  std::uint16_t adresseA, adresseB;  // address check boxes (0: none)
  std::uint16_t betrag, kunNr, name;
  std::vector<std::pair<std::uint16_t, int>> texte;  // field, record text number
  std::vector<utc_FocusRow> felder;
};

namespace {

const t_KxStornoDef kBestand = {4331, 4831, 99, 100, 103, 102, 101, 0, 88, 96, 98,
                                {{72, 1}, {74, 2}, {94, 4}, {86, 7}, {90, 10}, {84, 6}, {82, 5}, {80, 3}},
                                {{100, 23, 101, 0, 0}, {101, 100, 103, 0, 0}, {103, 101, 21, 0, 0},
                                 {21, 103, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 100, 0, 0}, {0, 0, 0, 0, 0}}};
const t_KxStornoDef kVerkauf = {4333, 4833, 101, 102, 106, 105, 103, 104, 90, 98, 100,
                                {{72, 1}, {74, 2}, {96, 11}, {86, 7}, {88, 12}, {93, 15}, {84, 6}, {82, 5}, {80, 3}},
                                {{102, 23, 103, 0, 0}, {103, 102, 104, 0, 0}, {104, 103, 106, 0, 0},
                                 {106, 104, 21, 0, 0}, {21, 106, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 102, 0, 0},
                                 {0, 0, 0, 0, 0}}};
constexpr utc_FocusRow kKnoepfe[] = {{21, 23, 22, 23, 22}, {22, 21, 23, 21, 23}, {23, 22, 21, 22, 21}, {0, 0, 0, 0, 0}};

}  // namespace

c_KXSTO_Dlg::c_KXSTO_Dlg(Window* parent, t_NdKVRRKAKT* tree, t_KxVerDaten* daten, bool sale)
    : ModalDialog(parent, ResId((sale ? kVerkauf : kBestand).resource)), m_rDef(sale ? kVerkauf : kBestand),
      m_pTree(tree), m_pDaten(daten) {
  const auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  for (std::uint16_t id = 70; id <= m_rDef.lastText; ++id) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new utc_DateField(this, ResId(m_rDef.datum), DATETYPE_DAY), m_rDef.datum, KIND_DATEFIELD);
  for (std::uint16_t id : {m_rDef.adresseA, m_rDef.adresseB})
    if (id != 0) add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
  add(new FixedText(this, ResId(m_rDef.bemerkungLabel)), m_rDef.bemerkungLabel, KIND_FIXEDTEXT);
  add(new MultiLineEdit(this, ResId(m_rDef.bemerkung)), m_rDef.bemerkung, KIND_MULTILINE);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, 39);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, 37);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, 36);
  m_pAccel = std::make_unique<Accelerator>(ResId(m_rDef.accel));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXSTO_Dlg::AccelHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  m_controls.Complete(m_rDef.datum, m_pAccel.get(), 1, this);
  Kxg_PositioniereFenster(this);
  m_aFocusAlt = m_controls.SetFocusHdl(tl_MakeLink<&c_KXSTO_Dlg::FocusHdl>(this));
  for (std::uint16_t id : {ID_OK, ID_CANCEL})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_KXSTO_Dlg::ClickHdl>(this));
  static_cast<CheckBox*>(Feld(m_rDef.adresseA))->Check(true);
  if (m_rDef.adresseB != 0) static_cast<CheckBox*>(Feld(m_rDef.adresseB))->Check(false);
  static_cast<Edit*>(Feld(m_rDef.bemerkung))->SetMaxTextLen(1000);
  Kx_FillMaske();
}

c_KXSTO_Dlg::~c_KXSTO_Dlg() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

std::uint16_t c_KXSTO_Dlg::DatumId() const { return m_rDef.datum; }
std::uint16_t c_KXSTO_Dlg::BemerkungId() const { return m_rDef.bemerkung; }

bool c_KXSTO_Dlg::Checked(std::uint16_t id) const {
  const auto* box = dynamic_cast<const CheckBox*>(Feld(id));
  return box != nullptr && box->IsChecked();
}

void c_KXSTO_Dlg::Kx_FillMaske() {
  std::string info;
  Kxg_AzInfoZeile(info, m_pTree);
  Feld(70)->SetText(String(info));
  if (m_pDaten != nullptr) {
    for (const auto& [id, text] : m_rDef.texte) Feld(id)->SetText(m_pDaten->text[text]);
    Feld(m_rDef.bemerkung)->SetText(m_pDaten->text[16]);
  }
  static_cast<utc_DateField*>(Feld(m_rDef.datum))->SetDate(Date::Today());
  c_kxgKVRRKBKB_List users;
  (void)users.Load(true);
  const char* login = users.GetTextPtr(cv2_nCurrentUser);
  Feld(76)->SetText(String(login != nullptr ? Kxg_StrTrim(login) : std::string()));
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  std::string status;
  if (ib != nullptr) Kxg_GetArtText(status, ib->KAIB_STATUS_KX);
  Feld(78)->SetText(String(status));
  const t_KVRRKAHA* adresse = Kxg_GetAdresse(m_pTree, "1");
  Feld(m_rDef.kunNr)->SetText(String(adresse != nullptr && adresse->KAHA_KUN_NR_ind == 0 ? Kxg_StrTrim(adresse->KAHA_KUN_NR) : ""));
  Feld(m_rDef.name)->SetText(String(adresse != nullptr && adresse->KAHA_NAME_ind == 0 ? Kxg_StrTrim(adresse->KAHA_NAME) : ""));
  const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]);
  if (fz != nullptr) {
    const bool sale = &m_rDef == &kVerkauf;
    Kxg_SetzeBetragText(Feld(m_rDef.betrag), sale ? fz->KAFZ_VWE_END_LB : fz->KAFZ_EWE_END_LB,
                        sale ? fz->KAFZ_VWE_END_LB_ind : fz->KAFZ_EWE_END_LB_ind, Kxg_GetNachkommastellenAkt(), true);
  }
}

void c_KXSTO_Dlg::Kx_Ok() {
  if (m_bFeldFehler) return;
  auto* datum = static_cast<utc_DateField*>(Feld(m_rDef.datum));
  t_KxStorno mask;
  if (!Kxg_StrTrim(datum->GetText().Std()).empty()) {
    const Date d = datum->GetDate();
    if (!datum->IsValid()) {
      datum->ShowRangeError(nullptr);
      return;
    }
    mask.hasDatum = true;
    mask.datum = d;
  }
  const String bemerkung = Feld(m_rDef.bemerkung)->GetText();
  mask.bemerkung = Kxg_StrTrim(bemerkung.Std());
  if (&m_rDef == &kBestand) {
    c_KXSTO01(m_pTree).Kx_Buchen(mask, Checked(m_rDef.adresseA));
  } else {
    const bool adresse12 = Checked(m_rDef.adresseB) &&
                           ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, std::string(), res_String(4433, 40)) == BOXRET_YES;
    const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
    const std::int32_t programme =
        ve != nullptr && ve->KAVE_GARANT_BEN_ind == 0 ? Kx_GarantieProgramm(ve->KAVE_GARANT_BEN) : -1;
    c_KXSTO02(m_pTree).Kx_Buchen(mask, Checked(m_rDef.adresseA), adresse12, programme);
  }
  if (m_pDaten != nullptr) m_pDaten->text[16] = bemerkung;
  EndDialog(0);
}

std::int32_t c_KXSTO_Dlg::ClickHdl(Button* button) {
  if (m_controls.GetId(button) == ID_CANCEL) EndDialog(2);
  else Kx_Ok();
  return 1;
}

std::int32_t c_KXSTO_Dlg::FocusHdl(utc_ControlList* list) {
  const std::uint16_t lost = list->GetLostFocusId();
  if (lost != list->GetFocusId()) {
    if (!m_bFeldFehler) Kxg_ZeigeTitel(list->GetFocusControl());
    if (lost == m_rDef.datum) {
      auto* datum = static_cast<utc_DateField*>(Feld(lost));
      m_bFeldFehler = false;
      if (!Kxg_StrTrim(datum->GetText().Std()).empty()) {
        datum->Reformat();
        m_bFeldFehler = !datum->IsValid();
        if (m_bFeldFehler) datum->ShowRangeError(Kxg_GetHptTitelFenster());
      }
    }
  }
  m_aFocusAlt.Call(list);
  return 0;
}

std::int32_t c_KXSTO_Dlg::AccelHdl(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  if (item >= 1 && item <= 4) {
    m_controls.SwitchFocus(key, kKnoepfe);
    return 1;
  }
  if (item == 10 || item == 11) {
    m_controls.SwitchFocus(key, m_rDef.felder.data());
    return 1;
  }
  return 0;
}
