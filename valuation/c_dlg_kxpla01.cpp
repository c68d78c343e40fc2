#include "valuation/c_dlg_kxpla01.h"

#include <cstring>

#include "base/ut_async.h"
#include "base/ut_tools.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_date.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_num.h"
#include "vehicle/kxiden01_util.h"

namespace {

constexpr std::uint16_t kDialog = 4324;
constexpr std::uint16_t kTexte = 4427;
constexpr std::int32_t kDatumsformat = 3;
constexpr std::int32_t KIND_OKBUTTON = 39, KIND_CANCELBUTTON = 37, KIND_HELPBUTTON = 36;
// The date fields in their natural order.
constexpr std::uint16_t kReihenfolge[] = {c_DLG_KXPLA01::ID_EK_P, c_DLG_KXPLA01::ID_AUFA, c_DLG_KXPLA01::ID_AUFE,
                                         c_DLG_KXPLA01::ID_BERV, c_DLG_KXPLA01::ID_VK_P};

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

bool IstDatumsfeld(std::uint16_t id) {
  for (const std::uint16_t f : kReihenfolge)
    if (f == id) return true;
  return id == c_DLG_KXPLA01::ID_RES_BIS;
}

// A text read as a date of the dialog's format; no date when it is none.
Date LiesDatum(const String& text) {
  String trimmed = text;
  trimmed.EraseLeadingChars(' ');
  trimmed.EraseTrailingChars(' ');
  Date d;
  return !trimmed.IsEmpty() && ut_ReformatDate(trimmed, utc_FieldLocale(), kDatumsformat, &d) && d.IsValid() ? d
                                                                                                          : Date();
}

Date DatumVon(const t_DateTime& dt, std::int16_t ind) {
  if (ind == -1 || !sqlt_DtValid(dt)) return Date();
  const Date d(static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_DD)), static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_MO)),
               static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_YY)));
  return d.IsValid() ? d : Date();
}

}  // namespace

c_DLG_KXPLA01::c_DLG_KXPLA01(Window* parent, t_NdKVRRKAKT* tree, const t_PlaVerkaufsDaten* verkauf)
    : ModalDialog(parent, ResId(kDialog)), m_pTree(tree), m_pVerkauf(verkauf) {
  ut_LinkAsynchron(this);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  for (std::uint16_t id = 40; id <= 75; ++id) {
    if (id == 40 || id == 42 || id == 64 || id == 71) {
      add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
    } else if (IstDatumsfeld(id)) {
      add(new utc_DateField(this, ResId(id), kDatumsformat), id, KIND_DATEFIELD);
    } else if (id == ID_RES_FUER) {
      add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
    } else {
      add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
    }
  }
  add(new OKButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  auto* combo = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_RES_FUER));
  combo->Init(&m_controls, Link());
  m_controls.Complete(ID_EK_P, nullptr, 1, this);
  m_prevFocus = m_controls.SetFocusHdl(tl_MakeLink<&c_DLG_KXPLA01::OnFocus>(this));
  const Link click = tl_MakeLink<&c_DLG_KXPLA01::OnClick>(this);
  for (const std::uint16_t id : {ID_OK, ID_CANCEL}) static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(click);
  Kxg_PositioniereFenster(this);
  m_pUser = std::make_unique<c_kxgKVRRKBKB_List>();
  m_pUser->SetWhereArt();
  if (m_pUser->Load(true) == RC_OK) {
    combo->InsertEntry(utc_String(kTexte, 21));
    for (std::uint32_t i = 0; i < m_pUser->Count(); ++i) {
      void* key = nullptr;
      char* text = nullptr;
      void* extra = nullptr;
      if (m_pUser->GetEntryParts(m_pUser->GetAt(i), &key, &text, &extra) == RC_OK)
        combo->InsertEntry(c_KeyVoid_Text::Trimmed(text));
    }
  }
  ZeigeDaten();
}

c_DLG_KXPLA01::~c_DLG_KXPLA01() { ut_UnLinkAsynchron(this); }

String c_DLG_KXPLA01::LabelText(std::uint16_t id) const {
  const Window* w = m_controls.FindControl(id);
  return w ? w->GetText() : String();
}

utc_DateField* c_DLG_KXPLA01::Datum(std::uint16_t id) const {
  return static_cast<utc_DateField*>(m_controls.FindControl(id));
}

void c_DLG_KXPLA01::ZeigeDaten() {
  std::string caption;
  Kxg_AzInfoZeile(caption, m_pTree);
  m_controls.FindControl(41)->SetText(String(caption));
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  if (kave) {
    Kxg_SetzeDatumFeld(Datum(ID_EK_P), kave->KAVE_DATUM_EK_P, kave->KAVE_DATUM_EK_P_ind, false);
    Kxg_SetzeDatumFeld(Datum(ID_VK_P), kave->KAVE_DATUM_VK_P, kave->KAVE_DATUM_VK_P_ind, false);
    if (m_pVerkauf) {
      m_controls.FindControl(ID_EK)->SetText(String(m_pVerkauf->datumEk));
      m_controls.FindControl(ID_VK)->SetText(String(m_pVerkauf->datumVk));
      m_herein = LiesDatum(String(m_pVerkauf->datumHer)).GetDate();
    } else {
      Kxg_SetzeDatumText(m_controls.FindControl(ID_EK), kave->KAVE_DATUM_EK, kave->KAVE_DATUM_EK_ind, 3, false);
      Kxg_SetzeDatumText(m_controls.FindControl(ID_VK), kave->KAVE_DATUM_VK, kave->KAVE_DATUM_VK_ind, 3, false);
      m_herein = DatumVon(kave->KAVE_DATUM_HER, kave->KAVE_DATUM_HER_ind).GetDate();
    }
    Kxg_SetzeDatumFeld(Datum(ID_AUFA), kave->KAVE_DATUM_AUFA, kave->KAVE_DATUM_AUFA_ind, false);
    Kxg_SetzeDatumFeld(Datum(ID_AUFE), kave->KAVE_DATUM_AUFE, kave->KAVE_DATUM_AUFE_ind, false);
    Kxg_SetzeDatumFeld(Datum(ID_BERV), kave->KAVE_DATUM_BERV, kave->KAVE_DATUM_BERV_ind, false);
  }
  if (kaib) {
    Kxg_SetzeDatumFeld(Datum(ID_RES_BIS), kaib->KAIB_RES_BIS, kaib->KAIB_RES_BIS_ind, false);
    auto* combo = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_RES_FUER));
    if (kaib->KAIB_RES_FUER_ind == -1) combo->SetTextAndSelect(utc_String(kTexte, 21));
    else if (m_pUser->HasKey(kaib->KAIB_RES_FUER)) combo->SetTextAndSelect(m_pUser->GetText(kaib->KAIB_RES_FUER));
    m_controls.FindControl(66)->SetText(String(std::to_string(kaib->KAIB_ANZ_BEW)));
    Kxg_SetzeDatumText(m_controls.FindControl(68), kaib->KAIB_ZP_EBEW, kaib->KAIB_ZP_EBEW_ind, 6, false);
    Kxg_SetzeDatumText(m_controls.FindControl(70), kaib->KAIB_ZP_LBEW, kaib->KAIB_ZP_LBEW_ind, 6, false);
  }
  ZeigeTage(true);
}

void c_DLG_KXPLA01::SetzeTageText(std::uint16_t id, const Date& from, const Date& to) {
  const std::int32_t n = to - from;
  m_controls.FindControl(id)->SetText(
      String(std::to_string(n) + utc_String(kTexte, n == 1 || n == -1 ? 23 : 22).Std()));
}

void c_DLG_KXPLA01::ZeigeTage(bool first) {
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  if (!kave) return;
  const Date ekP = Datum(ID_EK_P)->GetDate();
  const Date ek = LiesDatum(LabelText(ID_EK));
  if (Datum(ID_EK_P)->IsValid() && ekP.IsValid() && kave->KAVE_DATUM_EK_ind != -1 && ek.IsValid())
    SetzeTageText(ID_TAGE_EK, ekP, ek);
  else
    m_controls.FindControl(ID_TAGE_EK)->SetText(String());
  const Date aufa = Datum(ID_AUFA)->GetDate();
  const bool aufaOk = Datum(ID_AUFA)->IsValid() && aufa.IsValid();
  const Date aufe = Datum(ID_AUFE)->GetDate();
  const bool aufeOk = Datum(ID_AUFE)->IsValid() && aufe.IsValid();
  if (aufaOk && aufeOk) {
    if (!(aufe < aufa)) SetzeTageText(ID_TAGE_AUF, aufa, aufe);
  } else {
    m_controls.FindControl(ID_TAGE_AUF)->SetText(String());
  }
  if (first && kave->KAVE_DATUM_VK_P_ind == -1) {
    const std::int16_t t = kafz ? kafz->KAFZ_TAGE_VER : 0;
    const Date berv = Datum(ID_BERV)->GetDate();
    if (kave->KAVE_DATUM_BERV_ind != -1 && berv.IsValid()) Datum(ID_VK_P)->SetDate(berv + t);
    else if (m_herein != 0) Datum(ID_VK_P)->SetDate(Date(m_herein) + t);
    else Datum(ID_VK_P)->SetText(String());
  }
  const Date vkP = Datum(ID_VK_P)->GetDate();
  if (Datum(ID_VK_P)->IsValid() && vkP.IsValid()) {
    const Date vk = LiesDatum(LabelText(ID_VK));
    if (kave->KAVE_DATUM_VK_ind != -1 && vk.IsValid()) SetzeTageText(ID_TAGE_VK, vkP, vk);
    else m_controls.FindControl(ID_TAGE_VK)->SetText(String());
  } else {
    Datum(ID_VK_P)->SetText(String());
    m_controls.FindControl(ID_TAGE_VK)->SetText(String());
  }
}

String c_DLG_KXPLA01::Beschriftung(std::uint16_t field) const {
  std::string text = LabelText(static_cast<std::uint16_t>(field - 1)).Std();
  std::string out;
  for (const char c : text)
    if (c != '~') out += c;
  if (!out.empty() && out.back() == ':') out.pop_back();
  return String(out);
}

std::int16_t c_DLG_KXPLA01::PruefeReihenfolge(std::uint16_t left) {
  if (m_bPruefung) return 0;
  m_bPruefung = true;
  std::uint16_t frueher = 0, spaeter = 0;
  Date letztes;
  std::uint16_t letztesFeld = 0;
  for (const std::uint16_t id : kReihenfolge) {
    const Date d = Datum(id)->GetDate();
    if (!Datum(id)->IsValid() || !d.IsValid()) continue;
    if (letztesFeld != 0 && d < letztes) {
      frueher = letztesFeld;
      spaeter = id;
      break;
    }
    letztes = d;
    letztesFeld = id;
  }
  std::int16_t rc = 0;
  if (frueher != 0 && (left == frueher || left == spaeter)) {
    const std::uint16_t andere = left == frueher ? spaeter : frueher;
    m_sMeldung = String(Beschriftung(left).Std() + " " + utc_String(kTexte, left == frueher ? 24 : 25).Std() + " " +
                        Datum(andere)->GetText().Std() + " (" + Beschriftung(andere).Std() + ").");
    kx_StatusText(m_sMeldung.Std());
    Datum(left)->GrabFocus();
    rc = 3;
  }
  m_bPruefung = false;
  return rc;
}

std::int32_t c_DLG_KXPLA01::OnFocus(utc_ControlList* list) {
  const std::uint16_t left = list ? list->GetLostFocusId() : 0;
  if (IstDatumsfeld(left)) {
    if (Kxg_CheckDatumFeld(Datum(left)) == RC_OK && PruefeReihenfolge(left) == 0) ZeigeTage(false);
  }
  if (m_prevFocus.IsSet()) (void)m_prevFocus.Call(list);
  return 0;
}

bool c_DLG_KXPLA01::PruefeDaten() {
  for (const std::uint16_t id : {ID_EK_P, ID_VK_P, ID_AUFA, ID_AUFE, ID_BERV, ID_RES_BIS})
    if (Kxg_CheckDatumFeld(Datum(id)) != RC_OK) return false;
  return true;
}

void c_DLG_KXPLA01::Speichere() {
  t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  if (kave) {
    Kxg_LeseDatumFeld(Datum(ID_EK_P), &kave->KAVE_DATUM_EK_P, &kave->KAVE_DATUM_EK_P_ind);
    Kxg_LeseDatumFeld(Datum(ID_VK_P), &kave->KAVE_DATUM_VK_P, &kave->KAVE_DATUM_VK_P_ind);
    Kxg_LeseDatumFeld(Datum(ID_AUFA), &kave->KAVE_DATUM_AUFA, &kave->KAVE_DATUM_AUFA_ind);
    Kxg_LeseDatumFeld(Datum(ID_AUFE), &kave->KAVE_DATUM_AUFE, &kave->KAVE_DATUM_AUFE_ind);
    Kxg_LeseDatumFeld(Datum(ID_BERV), &kave->KAVE_DATUM_BERV, &kave->KAVE_DATUM_BERV_ind);
  }
  if (!kaib) return;
  Kxg_LeseDatumFeld(Datum(ID_RES_BIS), &kaib->KAIB_RES_BIS, &kaib->KAIB_RES_BIS_ind);
  const String name = m_controls.FindControl(ID_RES_FUER)->GetText();
  const std::int16_t* user = name.IsEmpty() ? nullptr : m_pUser->FindKey(name.GetStr());
  const auto* row = user ? static_cast<const t_KVRRKBKB*>(m_pUser->FindExtra(user, 0)) : nullptr;
  if (user && row) {
    kaib->KAIB_RES_FUER = *user;
    kaib->KAIB_RES_FUER_ind = 0;
    Kxg_TextInFeld(kaib->KAIB_KB_KUE_REF, sizeof kaib->KAIB_KB_KUE_REF, &kaib->KAIB_KB_KUE_REF_ind,
                   Kxg_StrTrim(row->KBKB_KB_KUERZEL));
  } else {
    kaib->KAIB_RES_FUER_ind = -1;
    kaib->KAIB_KB_KUE_REF_ind = -1;
  }
}

std::int32_t c_DLG_KXPLA01::OnClick(Button* button) {
  if (m_controls.GetId(button) == ID_CANCEL) {
    EndDialog(2);
    return 0;
  }
  if (!PruefeDaten()) return 0;
  Speichere();
  EndDialog(0);
  return 0;
}
