#include "vehicle/c_dlg_kxschad.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_async.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmska.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_edit.h"
#include "users/bv_ta.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_schadstoff.h"

namespace {

constexpr std::uint16_t kDialog = 4354;
constexpr std::uint16_t kIdentTexts = 4480;
constexpr std::uint16_t kTextCodeLength = 88;
constexpr std::uint16_t kFuelTexts = 4958;
constexpr std::uint16_t kTextPetrol = 75;
// Control-list kinds of the dialog's buttons.
constexpr std::int32_t KIND_HELPBUTTON = 36, KIND_CANCELBUTTON = 37, KIND_OKBUTTON = 39;

t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

void SetField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  text.copy(field, size - 1);
}

}  // namespace

String c_dlg_kxschad::StickerText(std::int16_t sticker) {
  switch (sticker) {
    case 2: return String("2 - Rot             ");
    case 3: return String("3 - Gelb            ");
    case 4: return String("4 - Gr\xFCn            ");
    default: return String("0 - Kein/Undefiniert");
  }
}

c_dlg_kxschad::c_dlg_kxschad(Window* parent, t_NdKVRRKAKT* tree, std::int16_t)
    : ModalDialog(parent, ResId(kDialog)), m_pTree(tree), m_pKey(std::make_unique<c_SchadStoff>(tree)) {
  ut_LinkAsynchron(this);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new GroupBox(this, ResId(1)), 1, KIND_GROUPBOX);
  for (const std::uint16_t id : {11, 13, 15, 17, 19}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  auto* code = static_cast<utc_Edit*>(add(new utc_Edit(this, ResId(ID_CODE)), ID_CODE, KIND_UTCEDIT));
  for (const std::uint16_t id : {ID_KEY, ID_FUEL, ID_KIND, ID_STICKER})
    add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
  add(new PushButton(this, ResId(ID_HELP_STICKER)), ID_HELP_STICKER, KIND_PUSHBUTTON);
  auto* baseModel = static_cast<CheckBox*>(add(new CheckBox(this, ResId(ID_BASE_MODEL)), ID_BASE_MODEL, KIND_CHECKBOX));
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  for (const std::uint16_t id : {ID_KEY, ID_FUEL, ID_KIND, ID_STICKER})
    static_cast<utc_ComboBox*>(m_controls.FindControl(id))->Init(&m_controls, Link());
  for (const std::uint16_t id : {ID_KEY, ID_STICKER})
    static_cast<utc_ComboBox*>(m_controls.FindControl(id))->SetCloseUpHdl(tl_MakeLink<&c_dlg_kxschad::OnCloseUp>(this));
  for (const std::uint16_t id : {ID_CANCEL, ID_OK, ID_BASE_MODEL, ID_HELP_STICKER})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_dlg_kxschad::OnClick>(this));
  code->SetLoseFocusHdl(tl_MakeLink<&c_dlg_kxschad::OnLoseFocus>(this));
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh != nullptr && (kafh->KAFH_FZA_MA == 5 || kafh->KAFH_FZA_MA == 8)) baseModel->Enable(false);
  m_controls.Complete(ID_CANCEL, nullptr, 1, this);
}

c_dlg_kxschad::~c_dlg_kxschad() { ut_UnLinkAsynchron(this); }

std::int16_t c_dlg_kxschad::Execute() {
  if (const t_KVRRKAFH* kafh = Kafh(m_pTree)) {
    m_savedCode = kafh->KAFH_BAUART;
    m_savedCodeInd = kafh->KAFH_BAUART_ind;
    m_savedKeyText = kafh->KAFH_AA_FH_ALT;
    m_savedKeyTextInd = kafh->KAFH_AA_FH_ALT_ind;
  }
  FillFromCase();
  DetermineFromCase();
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh != nullptr && kafh->KAFH_SKL_ALT[0] != ' ' && kafh->KAFH_SKL_ALT[0] != '\0')
    static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STICKER))->SetTextAndSelect(StickerText(m_nSticker));
  const std::int16_t result = ModalDialog::Execute();
  if (result != 0) {
    // Cancel: what the dialog took while it ran goes back.
    if (t_KVRRKAFH* row = Kafh(m_pTree)) {
      SetField(row->KAFH_BAUART, sizeof row->KAFH_BAUART, m_savedCode);
      row->KAFH_BAUART_ind = m_savedCodeInd;
      SetField(row->KAFH_AA_FH_ALT, sizeof row->KAFH_AA_FH_ALT, m_savedKeyText);
      row->KAFH_AA_FH_ALT_ind = m_savedKeyTextInd;
    }
  }
  return result;
}

bool c_dlg_kxschad::BaseModel() const {
  return static_cast<CheckBox*>(m_controls.FindControl(ID_BASE_MODEL))->IsChecked();
}

void c_dlg_kxschad::FillFromCase() {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  const t_KVRRKAF2* kaf2 = gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]);
  static_cast<CheckBox*>(m_controls.FindControl(ID_BASE_MODEL))
      ->Check(kaf2 != nullptr && kaf2->KAF2_GRUNDMOD_ind == 0 && kaf2->KAF2_GRUNDMOD == 1);
  String code = kafh->KAFH_BAUART_ind == 0 ? String(kafh->KAFH_BAUART) : String();
  code.EraseLeadingChars(' ');
  code.EraseTrailingChars(' ');
  m_controls.FindControl(ID_CODE)->SetText(code);

  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  auto* kind = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_KIND));
  if (ta.Started() == RC_OK && kafh->KAFH_FZA_MA > 0) {
    t_KVRRMSFA row;
    (void)sql_KVRRMSFA_Init(&row);
    row.MSFA_FZA_MA = kafh->KAFH_FZA_MA;
    if (sql_KVRRMSFA_Read(cv2_lDbIdCd1, &row) == RC_OK) {
      kind->InsertEntry(String(row.MSFA_BENN));
      kind->SetTextAndSelect(String(row.MSFA_BENN));
    }
  }
  kind->DisableAll();
  auto* fuel = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_FUEL));
  m_fuels.clear();
  if (ta.Started() == RC_OK) {
    t_KVRRMSKA row;
    (void)sql_KVRRMSKA_Init(&row);
    const char* clause = " where MSKA_KZ_KVR_KBA <> 'K' order by MSKA_KSTOFF_TYP, MSKA_BENN ";
    for (RC rc = sql_KVRRMSKA_CRead(cv2_lDbIdCd1, clause, &row); rc == RC_OK;
         rc = sql_KVRRMSKA_CRead(cv2_lDbIdCd1, nullptr, &row)) {
      if (!m_fuels.empty() && m_fuels.back().first == row.MSKA_KSTOFF_TYP) continue;
      const String text = row.MSKA_KSTOFF_TYP[0] == 'B' ? utc_String(kFuelTexts, kTextPetrol) : String(row.MSKA_BENN);
      m_fuels.emplace_back(row.MSKA_KSTOFF_TYP, text);
      fuel->InsertEntry(text);
    }
    (void)sql_KVRRMSKA_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  }
  if (kafh->KAFH_KSTOFF_TYP_ind != -1) {
    String text = kafh->KAFH_KSTOFF_TYP[0] == 'B' ? utc_String(kFuelTexts, kTextPetrol) : String();
    for (const auto& [type, name] : m_fuels)
      if (type == kafh->KAFH_KSTOFF_TYP && text.IsEmpty()) text = name;
    fuel->SetTextAndSelect(text);
    fuel->DisableAll();
  }
  FillKeyCombo();
}

void c_dlg_kxschad::FillKeyCombo() {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr || kafh->KAFH_FZA_MA <= 0) return;
  const std::int8_t kind = kafh->KAFH_FZA_MA == 5 || BaseModel() ? 5 : kafh->KAFH_FZA_MA;
  if (m_pKey->GetList().empty()) (void)m_pKey->SetKind(kind);
  m_pKey->FillComboBox(static_cast<utc_ComboBox*>(m_controls.FindControl(ID_KEY)));
}

std::string c_dlg_kxschad::AllowedStickers(std::int32_t key) const {
  const c_SchadStoff::t_Entry* entry = m_pKey->FindEntry(key);
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (entry == nullptr || kafh == nullptr) return std::string();
  if (kafh->KAFH_KSTOFF_TYP[0] == 'B') return entry->row.XSKS_HINW_FN_4;
  return std::string(entry->row.XSKS_HINW_FN_3) + entry->row.XSKS_HINW_FN_1;
}

void c_dlg_kxschad::DetermineFromCase() {
  m_pKey->DetermineKey();
  m_lKey = m_pKey->GetKey();
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  if (kafh->KAFH_SKL_ALT[0] != ' ' && kafh->KAFH_SKL_ALT[0] != '\0')
    m_nSticker = static_cast<std::int16_t>(String(kafh->KAFH_SKL_ALT).ToInt32());
  if (kafh->KAFH_FZA_MA <= 0 || kafh->KAFH_KSTOFF_TYP_ind == -1 || kafh->KAFH_KSTOFF_TYP[0] == ' ') return;
  auto* combo = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_KEY));
  if (m_lKey == c_SchadStoff::NO_KEY) {
    combo->SetTextAndSelect(utc_String(4400, 50));
    return;
  }
  const c_SchadStoff::t_Entry* entry = m_pKey->FindEntry(m_lKey);
  String text = entry != nullptr ? entry->text : String();
  text.EraseTrailingChars(' ');
  combo->SetTextAndSelect(text);
  if (entry != nullptr) FillStickerCombo(AllowedStickers(m_lKey));
}

void c_dlg_kxschad::FillStickerCombo(const std::string& allowed) {
  auto* combo = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STICKER));
  combo->ClearEntries();
  combo->InsertEntry(StickerText(0));
  for (const std::int16_t sticker : {2, 3, 4})
    if (allowed.find(static_cast<char>('0' + sticker)) != std::string::npos) combo->InsertEntry(StickerText(sticker));
}

void c_dlg_kxschad::CheckEmissionCode() {
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (kafh == nullptr) return;
  Window* edit = m_controls.FindControl(ID_CODE);
  String typed = edit->GetText();
  typed.Upper();
  edit->SetText(typed);
  String code = typed;
  code.EraseAllChars(' ');
  if (code.IsEmpty()) return;
  const std::string before = kafh->KAFH_BAUART;
  if (code.Len() == 4 || code.Len() == 6) {
    SetField(kafh->KAFH_BAUART, sizeof kafh->KAFH_BAUART, code.Std());
    kafh->KAFH_BAUART_ind = 0;
  } else {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(kIdentTexts, kTextCodeLength));
  }
  if (before != kafh->KAFH_BAUART) {
    m_nSticker = 0;
    m_lKey = c_SchadStoff::NO_KEY;
    m_pKey->ClearKeyText();
    static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STICKER))->SetTextAndSelect(StickerText(0));
  }
  DetermineFromCase();
}

std::int32_t c_dlg_kxschad::OnLoseFocus(void*) {
  CheckEmissionCode();
  return 0;
}

std::int32_t c_dlg_kxschad::OnCloseUp(utc_ComboBox* combo) {
  auto* sticker = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STICKER));
  if (combo == m_controls.FindControl(ID_KEY)) {
    String chosen = combo->GetText();
    const c_SchadStoff::t_Entry* found = nullptr;
    for (const c_SchadStoff::t_Entry& entry : m_pKey->GetList()) {
      String text = entry.text;
      text.EraseTrailingChars(' ');
      if (text == chosen) {
        found = &entry;
        break;
      }
    }
    m_lKey = found != nullptr ? found->key : c_SchadStoff::NO_KEY;
    if (found == nullptr) combo->SetText(String());
    m_nSticker = 0;
    sticker->SetTextAndSelect(StickerText(0));
    FillStickerCombo(found != nullptr ? AllowedStickers(found->key) : std::string());
  } else if (combo == sticker) {
    for (const std::int16_t number : {0, 2, 3, 4})
      if (StickerText(number) == combo->GetText()) m_nSticker = number;
  }
  return 0;
}

std::int32_t c_dlg_kxschad::OnClick(Button* button) {
  const std::uint16_t id = m_controls.GetId(button);
  t_KVRRKAFH* kafh = Kafh(m_pTree);
  switch (id) {
    case ID_HELP_STICKER: {
      const bool commercial = kafh != nullptr && (kafh->KAFH_FZA_MA == 2 || kafh->KAFH_FZA_MA == 6) && !BaseModel();
      (void)az_CallShowHelpFile(commercial ? "Nutzfzg_Feinstaub.hlp" : "PKW_Feinstaub.hlp");
      break;
    }
    case ID_BASE_MODEL:
      static_cast<utc_ComboBox*>(m_controls.FindControl(ID_KEY))->SetText(String(" "));
      static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STICKER))->SetTextAndSelect(StickerText(0));
      m_nSticker = 0;
      m_lKey = c_SchadStoff::NO_KEY;
      FillKeyCombo();
      CheckEmissionCode();
      break;
    case ID_OK:
      m_pKey->SetKey(m_lKey);
      m_pKey->WriteKey();
      if (kafh != nullptr) SetField(kafh->KAFH_SKL_ALT, sizeof kafh->KAFH_SKL_ALT, std::to_string(m_nSticker));
      if (t_KVRRKAF2* kaf2 = m_pTree != nullptr ? gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]) : nullptr) {
        kaf2->KAF2_GRUNDMOD = BaseModel() ? 1 : 0;
        kaf2->KAF2_GRUNDMOD_ind = 0;
      }
      EndDialog(0);
      break;
    case ID_CANCEL: EndDialog(2); break;
    default: break;
  }
  return 0;
}
