#include "valuation/kxhal_dlg.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_async.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "base/utc_string.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "valuation/c_kunde.h"
#include "valuation/kxhal.h"
#include "valuation/kxhal02_dlg.h"
#include "valuation/kxkus01_dlg.h"

namespace {

constexpr std::uint16_t DLG_KXHAL = 4366;
constexpr std::uint16_t ACC_KXHAL = 4866;
constexpr std::uint16_t MSG = 4462;
constexpr std::int32_t KIND_RADIO = 34;
constexpr std::int32_t KIND_HELP = 36;
constexpr std::int32_t KIND_CANCEL = 37;
constexpr std::int32_t KIND_BUTTON = 33;

constexpr std::uint16_t kKarten[] = {c_KXHAL::ID_KARTE1, c_KXHAL::ID_KARTE2, c_KXHAL::ID_KARTE3};
constexpr char kArten[] = {'2', '1', '3'};
constexpr std::uint16_t kLabels[] = {100, 101, 102, 120, 122, 124, 126, 128, 130, 132,
                                     135, 138, 140, 142, 144, 146, 148, 150, 152, 154, 157};
// The page's text fields and their maximum lengths.
constexpr struct {
  std::uint16_t id, len;
} kTexte[] = {{c_KXHAL::ID_KUN_NR, 30},    {c_KXHAL::ID_NAME, 40},       {c_KXHAL::ID_VORNAME, 40},
              {c_KXHAL::ID_FIRMA, 40},     {c_KXHAL::ID_STRASSE, 40},    {c_KXHAL::ID_PLZ, 10},
              {c_KXHAL::ID_ORT, 40},       {c_KXHAL::ID_PLZ_POSTF, 10},  {c_KXHAL::ID_POSTFACH, 40},
              {c_KXHAL::ID_LAND, 3},       {c_KXHAL::ID_SPRACHE, 3},     {c_KXHAL::ID_TEL_PRIVAT, 20},
              {c_KXHAL::ID_TEL_MOBIL, 20}, {c_KXHAL::ID_TEL_GESCH, 20},  {c_KXHAL::ID_TEL_FAX, 20},
              {c_KXHAL::ID_E_MAIL, 100},   {c_KXHAL::ID_STEU_ID, 30}};
constexpr utc_FocusRow kKnopfFolge[] = {{75, 23, 22, 23, 22}, {22, 75, 23, 75, 23}, {23, 22, 75, 22, 75}, {0, 0, 0, 0, 0}};

int Index(char kind) { return kind == '1' ? 1 : kind == '3' ? 2 : 0; }

std::string Trim(const char* column, std::int16_t ind) { return ind == 0 ? Kxg_StrTrim(column) : std::string(); }

}  // namespace

c_KXHAL::c_KXHAL(Window* parent, t_NdKVRRKAKT* tree)
    : ModalDialog(parent, ResId(DLG_KXHAL)), m_pTree(tree), m_pBenutzer(std::make_unique<c_kxgKVRRKBKB_List>()),
      m_pKundenarten(std::make_unique<c_kxgKVRRKFKA_List>()), m_pSuche(std::make_unique<c_kxKunde>()) {
  ut_LinkAsynchron(this);
  m_pAccel = std::make_unique<Accelerator>(ResId(ACC_KXHAL));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXHAL::AccelHandler>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  BaueMaske();
  Kx_InitMaske();
}

c_KXHAL::~c_KXHAL() {
  ut_UnLinkAsynchron(this);
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

utc_ComboBox* c_KXHAL::Combo(std::uint16_t id) const { return dynamic_cast<utc_ComboBox*>(Feld(id)); }

String c_KXHAL::Text(std::uint16_t id) const {
  const Window* w = Feld(id);
  return w != nullptr ? String(Kxg_StrTrim(w->GetText().Std())) : String();
}

void c_KXHAL::Setze(std::uint16_t id, const char* column, std::int16_t ind) { Feld(id)->SetText(String(Trim(column, ind))); }

std::uint16_t c_KXHAL::AktuelleKarte() const { return kKarten[m_nKarte]; }

void c_KXHAL::BaueMaske() {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new FixedText(this, ResId(ID_INFO)), ID_INFO, KIND_FIXEDTEXT);
  for (std::uint16_t id : kLabels) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (std::uint16_t id : kKarten) add(new RadioButton(this, ResId(id)), id, KIND_RADIO);
  for (std::uint16_t id : {ID_RES_FUER, ID_RES_VON, ID_ANREDE, ID_KUNDENART})
    add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
  add(new utc_DateField(this, ResId(ID_RES_BIS), DATETYPE_DAY), ID_RES_BIS, KIND_DATEFIELD);
  add(new utc_DateField(this, ResId(ID_GEBURT), DATETYPE_DAY), ID_GEBURT, KIND_DATEFIELD);
  for (const auto& t : kTexte) add(new utc_Edit(this, ResId(t.id)), t.id, KIND_EDIT);
  add(new CheckBox(this, ResId(ID_UST)), ID_UST, KIND_CHECKBOX);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, 39);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCEL);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELP);
  for (std::uint16_t id : {ID_SUCHEN, ID_LEEREN}) add(new PushButton(this, ResId(id)), id, KIND_BUTTON);
  add(new PushButton(this, ResId(ID_DSE)), ID_DSE, KIND_PUSHBUTTON);
  for (std::uint16_t id : {ID_RES_FUER, ID_RES_VON, ID_ANREDE, ID_KUNDENART}) Combo(id)->Init(&m_controls, Link());
  m_controls.Complete(ID_OK, m_pAccel.get(), 1, this);
  Kxg_PositioniereFenster(this);
  m_aFocusAlt = m_controls.SetFocusHdl(tl_MakeLink<&c_KXHAL::CommonFocusHandler>(this));
  for (std::uint16_t id : {ID_OK, ID_CANCEL, ID_SUCHEN, ID_LEEREN, ID_DSE, ID_KARTE1, ID_KARTE2, ID_KARTE3})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_KXHAL::CommonClickHdl>(this));
  for (const auto& t : kTexte) static_cast<Edit*>(Feld(t.id))->SetMaxTextLen(t.len);
  static_cast<Edit*>(Feld(ID_ANREDE))->SetMaxTextLen(40);
  static_cast<Edit*>(Feld(ID_KUNDENART))->SetMaxTextLen(30);
  if (std::memcmp(cv2_szKdbLanguage, "I  ", 3) == 0) {
    m_controls.Enable(false, ID_UST, 0);
    Feld(ID_UST)->Hide();
  }
}

void c_KXHAL::Kx_InitMaske() {
  std::string info;
  Kxg_AzInfoZeile(info, m_pTree);
  Feld(ID_INFO)->SetText(String(info));
  m_pBenutzer->SetWhereArt();
  (void)m_pBenutzer->Load(true);
  const String keine(res_String(4400, 49));
  for (std::uint16_t id : {ID_RES_FUER, ID_RES_VON}) {
    String key, text;
    void* extra = nullptr;
    for (bool first = true; m_pBenutzer->GetNextText(&text, &extra, first); first = false)
      Combo(id)->InsertEntry(String(Kxg_StrTrim(text.Std())));
    Combo(id)->InsertEntry(keine);
  }
  String key, text;
  void* extra = nullptr;
  for (bool first = true; m_pKundenarten->GetNextStrings(&key, &text, &extra, first); first = false)
    Combo(ID_KUNDENART)->InsertEntry(String(Kxg_StrTrim(text.Std())));
  Combo(ID_KUNDENART)->InsertEntry(keine);
  for (std::uint16_t item = 25; item <= 32; ++item) Combo(ID_ANREDE)->InsertEntry(String(res_String(4485, item)));
  for (char kind : {'2', '1', '3'}) Kx_LadeAdresse(kind);
  Kx_ReservierungInMaske();
  static_cast<RadioButton*>(Feld(ID_KARTE1))->Check();
  m_nKarte = 0;
  Kx_AdresseInMaske(&m_aAdresse[0]);
  m_sKundenNr = Feld(ID_KUN_NR)->GetText();
}

std::int16_t c_KXHAL::Execute() {
  if (m_pBenutzer->GetState() != RC_OK) return static_cast<std::int16_t>(m_pBenutzer->GetState());
  if (m_pKundenarten->GetState() != RC_OK) return static_cast<std::int16_t>(m_pKundenarten->GetState());
  Feld(ID_KUN_NR)->GrabFocus();
  return ModalDialog::Execute();
}

// The tree's row of the kind into its buffer; a missing country and
// language become the installation's.
void c_KXHAL::Kx_LadeAdresse(char kind) {
  t_KVRRKAHA& buffer = m_aAdresse[Index(kind)];
  (void)sql_KVRRKAHA_Init(&buffer);
  const char key[2] = {kind, '\0'};
  if (const t_KVRRKAHA* row = Kxg_GetAdresse(m_pTree, key)) buffer = *row;
  if (buffer.KAHA_ADR_LKZ_ind != 0) {
    std::snprintf(buffer.KAHA_ADR_LKZ, sizeof buffer.KAHA_ADR_LKZ, "%s", cv2_szKdbCountry);
    buffer.KAHA_ADR_LKZ_ind = 0;
  }
  if (buffer.KAHA_ISO_SPR_ind != 0) {
    const String iso = c_Kunde::IsoSprache(String(Kxg_StrTrim(cv2_szKdbLanguage)));
    std::snprintf(buffer.KAHA_ISO_SPR, sizeof buffer.KAHA_ISO_SPR, "%s", iso.GetStr());
    buffer.KAHA_ISO_SPR_ind = 0;
  }
}

// The row into the page; without a row the page is emptied to the
// installation's country and language.
void c_KXHAL::Kx_AdresseInMaske(const t_KVRRKAHA* r) {
  if (r == nullptr) {
    Leeren();
    Feld(ID_LAND)->SetText(String(Kxg_StrTrim(cv2_szKdbCountry)));
    Feld(ID_SPRACHE)->SetText(c_Kunde::IsoSprache(String(Kxg_StrTrim(cv2_szKdbLanguage))));
    return;
  }
  std::string art = Trim(r->KAHA_KFKA_BENN, r->KAHA_KFKA_BENN_ind);
  if (art.empty() && r->KAHA_KA_KUERZEL_ind == 0) art = Kxg_StrTrim(m_pKundenarten->GetText(r->KAHA_KA_KUERZEL).Std());
  Combo(ID_KUNDENART)->SetTextAndSelect(String(art));
  Setze(ID_KUN_NR, r->KAHA_KUN_NR, r->KAHA_KUN_NR_ind);
  Combo(ID_ANREDE)->SetTextAndSelect(String(Trim(r->KAHA_ANREDE, r->KAHA_ANREDE_ind)));
  Setze(ID_NAME, r->KAHA_NAME, r->KAHA_NAME_ind);
  Setze(ID_VORNAME, r->KAHA_VORNAME, r->KAHA_VORNAME_ind);
  Setze(ID_FIRMA, r->KAHA_FIRMA, r->KAHA_FIRMA_ind);
  Setze(ID_STRASSE, r->KAHA_STRASSE, r->KAHA_STRASSE_ind);
  Setze(ID_PLZ, r->KAHA_PLZ_STR, r->KAHA_PLZ_STR_ind);
  Setze(ID_ORT, r->KAHA_ORT, r->KAHA_ORT_ind);
  Setze(ID_PLZ_POSTF, r->KAHA_PLZ_POSTF, r->KAHA_PLZ_POSTF_ind);
  Setze(ID_POSTFACH, r->KAHA_POSTFACH, r->KAHA_POSTFACH_ind);
  Setze(ID_LAND, r->KAHA_ADR_LKZ, r->KAHA_ADR_LKZ_ind);
  Setze(ID_SPRACHE, r->KAHA_ISO_SPR, r->KAHA_ISO_SPR_ind);
  Setze(ID_TEL_PRIVAT, r->KAHA_TEL_PRIVAT, r->KAHA_TEL_PRIVAT_ind);
  Setze(ID_TEL_MOBIL, r->KAHA_TEL_MOBIL, r->KAHA_TEL_MOBIL_ind);
  Setze(ID_TEL_GESCH, r->KAHA_TEL_GESCH, r->KAHA_TEL_GESCH_ind);
  Setze(ID_TEL_FAX, r->KAHA_TEL_FAX, r->KAHA_TEL_FAX_ind);
  Setze(ID_E_MAIL, r->KAHA_E_MAIL, r->KAHA_E_MAIL_ind);
  Setze(ID_STEU_ID, r->KAHA_STEU_ID, r->KAHA_STEU_ID_ind);
  Kxg_SetzeDatumFeld(static_cast<utc_DateField*>(Feld(ID_GEBURT)), r->KAHA_GEBURT, r->KAHA_GEBURT_ind, false);
  static_cast<CheckBox*>(Feld(ID_UST))->Check(r->KAHA_KZ_UST == 1);
}

void c_KXHAL::Leeren() {
  for (const auto& t : kTexte) Feld(t.id)->SetText(String());
  for (std::uint16_t id : {ID_KUNDENART, ID_ANREDE, ID_GEBURT}) Feld(id)->SetText(String());
  static_cast<CheckBox*>(Feld(ID_UST))->Check(false);
}

void c_KXHAL::Kx_MaskeInAdresse(int index) {
  t_KVRRKAHA& r = m_aAdresse[index];
  const auto text = [this](std::uint16_t id, char* column, std::size_t size, std::int16_t* ind) {
    *ind = -1;
    Kxg_TextInFeld(column, size, ind, Text(id).Std());
  };
  const String art = Text(ID_KUNDENART);
  r.KAHA_KA_KUERZEL_ind = -1;
  if (!art.IsEmpty()) {
    const String key = m_pKundenarten->GetKey(art.GetStr());
    Kxg_TextInFeld(r.KAHA_KA_KUERZEL, sizeof r.KAHA_KA_KUERZEL, &r.KAHA_KA_KUERZEL_ind, Kxg_StrTrim(key.Std()));
  }
  text(ID_KUNDENART, r.KAHA_KFKA_BENN, sizeof r.KAHA_KFKA_BENN, &r.KAHA_KFKA_BENN_ind);
  text(ID_KUN_NR, r.KAHA_KUN_NR, sizeof r.KAHA_KUN_NR, &r.KAHA_KUN_NR_ind);
  text(ID_ANREDE, r.KAHA_ANREDE, sizeof r.KAHA_ANREDE, &r.KAHA_ANREDE_ind);
  text(ID_NAME, r.KAHA_NAME, sizeof r.KAHA_NAME, &r.KAHA_NAME_ind);
  text(ID_VORNAME, r.KAHA_VORNAME, sizeof r.KAHA_VORNAME, &r.KAHA_VORNAME_ind);
  text(ID_FIRMA, r.KAHA_FIRMA, sizeof r.KAHA_FIRMA, &r.KAHA_FIRMA_ind);
  text(ID_PLZ, r.KAHA_PLZ_STR, sizeof r.KAHA_PLZ_STR, &r.KAHA_PLZ_STR_ind);
  text(ID_STRASSE, r.KAHA_STRASSE, sizeof r.KAHA_STRASSE, &r.KAHA_STRASSE_ind);
  text(ID_PLZ_POSTF, r.KAHA_PLZ_POSTF, sizeof r.KAHA_PLZ_POSTF, &r.KAHA_PLZ_POSTF_ind);
  text(ID_POSTFACH, r.KAHA_POSTFACH, sizeof r.KAHA_POSTFACH, &r.KAHA_POSTFACH_ind);
  text(ID_ORT, r.KAHA_ORT, sizeof r.KAHA_ORT, &r.KAHA_ORT_ind);
  text(ID_LAND, r.KAHA_ADR_LKZ, sizeof r.KAHA_ADR_LKZ, &r.KAHA_ADR_LKZ_ind);
  text(ID_SPRACHE, r.KAHA_ISO_SPR, sizeof r.KAHA_ISO_SPR, &r.KAHA_ISO_SPR_ind);
  text(ID_TEL_PRIVAT, r.KAHA_TEL_PRIVAT, sizeof r.KAHA_TEL_PRIVAT, &r.KAHA_TEL_PRIVAT_ind);
  text(ID_TEL_MOBIL, r.KAHA_TEL_MOBIL, sizeof r.KAHA_TEL_MOBIL, &r.KAHA_TEL_MOBIL_ind);
  text(ID_TEL_GESCH, r.KAHA_TEL_GESCH, sizeof r.KAHA_TEL_GESCH, &r.KAHA_TEL_GESCH_ind);
  text(ID_TEL_FAX, r.KAHA_TEL_FAX, sizeof r.KAHA_TEL_FAX, &r.KAHA_TEL_FAX_ind);
  text(ID_E_MAIL, r.KAHA_E_MAIL, sizeof r.KAHA_E_MAIL, &r.KAHA_E_MAIL_ind);
  text(ID_STEU_ID, r.KAHA_STEU_ID, sizeof r.KAHA_STEU_ID, &r.KAHA_STEU_ID_ind);
  Kxg_LeseDatumFeld(static_cast<utc_DateField*>(Feld(ID_GEBURT)), &r.KAHA_GEBURT, &r.KAHA_GEBURT_ind);
  // A hidden VAT box (Italian installations) keeps the row's flag.
  if (Feld(ID_UST)->IsEnabled()) r.KAHA_KZ_UST = static_cast<CheckBox*>(Feld(ID_UST))->IsChecked() ? 1 : 2;
  else r.KAHA_KZ_UST = r.KAHA_KZ_UST == 1 ? 1 : 2;
}

void c_KXHAL::Kx_WechsleKarte(std::uint16_t card) {
  int neu = 0;
  for (int i = 0; i < 3; ++i)
    if (kKarten[i] == card) neu = i;
  for (int i = 0; i < 3; ++i) static_cast<RadioButton*>(Feld(kKarten[i]))->Check(i == neu);
  if (neu == m_nKarte) return;
  Kx_MaskeInAdresse(m_nKarte);
  m_nKarte = neu;
  Kx_AdresseInMaske(&m_aAdresse[neu]);
  m_sKundenNr = Feld(ID_KUN_NR)->GetText();
}

// The buffer over the tree's row of the kind, keeping the consent columns
// the consent dialog wrote into the tree row.
void c_KXHAL::Kx_AdresseInAz(t_KVRRKAHA* row, char kind) const {
  t_KVRRKAHA buffer = m_aAdresse[Index(kind)];
  if (row->KAHA_DATUM_DSE_ind == 0) {
    buffer.KAHA_DATUM_DSE = row->KAHA_DATUM_DSE;
    buffer.KAHA_ZP_DSE = row->KAHA_ZP_DSE;
    buffer.KAHA_ZP_DSE_ind = row->KAHA_ZP_DSE_ind;
    buffer.KAHA_BENU_DSE = row->KAHA_BENU_DSE;
    buffer.KAHA_BENU_DSE_ind = row->KAHA_BENU_DSE_ind;
    std::memcpy(buffer.KAHA_KB_KUE_DSE, row->KAHA_KB_KUE_DSE, sizeof buffer.KAHA_KB_KUE_DSE);
    buffer.KAHA_KB_KUE_DSE_ind = row->KAHA_KB_KUE_DSE_ind;
    std::memcpy(buffer.KAHA_KB_NA_DSE, row->KAHA_KB_NA_DSE, sizeof buffer.KAHA_KB_NA_DSE);
    buffer.KAHA_KB_NA_DSE_ind = row->KAHA_KB_NA_DSE_ind;
    std::memcpy(buffer.KAHA_KZ_DSE_N_1, row->KAHA_KZ_DSE_N_1, 2);
    buffer.KAHA_KZ_DSE_N_1_ind = row->KAHA_KZ_DSE_N_1_ind;
    std::memcpy(buffer.KAHA_KZ_DSE_N_2, row->KAHA_KZ_DSE_N_2, 2);
    buffer.KAHA_KZ_DSE_N_2_ind = row->KAHA_KZ_DSE_N_2_ind;
    std::memcpy(buffer.KAHA_KZ_DSE_N_4, row->KAHA_KZ_DSE_N_4, 2);
    buffer.KAHA_KZ_DSE_N_4_ind = row->KAHA_KZ_DSE_N_4_ind;
    std::memcpy(buffer.KAHA_KZ_DSE_N_5, row->KAHA_KZ_DSE_N_5, 2);
    buffer.KAHA_KZ_DSE_N_5_ind = row->KAHA_KZ_DSE_N_5_ind;
    buffer.KAHA_DATUM_DSE_ind = 0;
  } else {
    buffer.KAHA_DATUM_DSE_ind = buffer.KAHA_ZP_DSE_ind = buffer.KAHA_BENU_DSE_ind = -1;
    buffer.KAHA_KB_KUE_DSE_ind = buffer.KAHA_KB_NA_DSE_ind = -1;
    buffer.KAHA_KZ_DSE_N_1_ind = buffer.KAHA_KZ_DSE_N_2_ind = -1;
    buffer.KAHA_KZ_DSE_N_4_ind = buffer.KAHA_KZ_DSE_N_5_ind = -1;
  }
  *row = buffer;
  std::snprintf(row->KAHA_AZ, sizeof row->KAHA_AZ, "%s", m_pTree->pData->KAKT_AZ);
  row->KAHA_ST[0] = kind;
  row->KAHA_ST[1] = '\0';
}

void c_KXHAL::Kx_ReservierungInMaske() {
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  if (ib == nullptr) return;
  const auto benutzer = [this](std::uint16_t id, std::int16_t nr, std::int16_t ind) {
    const char* text = ind == 0 ? m_pBenutzer->GetTextPtr(nr) : nullptr;
    Combo(id)->SetTextAndSelect(String(text != nullptr ? Kxg_StrTrim(text) : std::string()));
  };
  benutzer(ID_RES_FUER, ib->KAIB_RES_FUER, ib->KAIB_RES_FUER_ind);
  benutzer(ID_RES_VON, ib->KAIB_RES_VON, ib->KAIB_RES_VON_ind);
  Kxg_SetzeDatumFeld(static_cast<utc_DateField*>(Feld(ID_RES_BIS)), ib->KAIB_RES_BIS, ib->KAIB_RES_BIS_ind, false);
}

void c_KXHAL::Kx_MaskeInReservierung(t_NdKVRRKAKT* tree) {
  auto* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  if (ib == nullptr) return;
  // The user row of the login identifier in the box; false for an empty
  // box or one that names no user. The list keeps its rows unaligned: the
  // row is copied out.
  const auto benutzer = [this](std::uint16_t id, t_KVRRKBKB* user) {
    const String text = Text(id);
    String entry;
    void* extra = nullptr;
    for (bool first = true; !text.IsEmpty() && m_pBenutzer->GetNextText(&entry, &extra, first); first = false)
      if (Kxg_StrTrim(entry.Std()) == text.Std() && extra != nullptr) {
        std::memcpy(user, extra, sizeof *user);
        return true;
      }
    return false;
  };
  t_KVRRKBKB user;
  if (benutzer(ID_RES_FUER, &user)) {
    ib->KAIB_RES_FUER = user.KBKB_BENU;
    ib->KAIB_RES_FUER_ind = 0;
    Kxg_TextInFeld(ib->KAIB_KB_KUE_REF, sizeof ib->KAIB_KB_KUE_REF, &ib->KAIB_KB_KUE_REF_ind, Kxg_StrTrim(user.KBKB_KB_KUERZEL));
  } else {
    ib->KAIB_RES_FUER_ind = ib->KAIB_KB_KUE_REF_ind = -1;
  }
  if (benutzer(ID_RES_VON, &user)) {
    ib->KAIB_RES_VON = user.KBKB_BENU;
    ib->KAIB_RES_VON_ind = 0;
    Kxg_TextInFeld(ib->KAIB_KB_KUE_REV, sizeof ib->KAIB_KB_KUE_REV, &ib->KAIB_KB_KUE_REV_ind, Kxg_StrTrim(user.KBKB_KB_KUERZEL));
  } else {
    ib->KAIB_RES_VON_ind = ib->KAIB_KB_KUE_REV_ind = -1;
  }
  Kxg_LeseDatumFeld(static_cast<utc_DateField*>(Feld(ID_RES_BIS)), &ib->KAIB_RES_BIS, &ib->KAIB_RES_BIS_ind);
}

RC c_KXHAL::Kx_CheckMskInhalt() {
  auto* bis = static_cast<utc_DateField*>(Feld(ID_RES_BIS));
  if (!Text(ID_RES_BIS).IsEmpty()) {
    bis->Reformat();
    if (!bis->IsValid()) {
      if (Application* app = ui_GetApplication()) app->Beep();
      (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(MSG, 59));
      bis->GrabFocus();
      return rc_From(10);
    }
  }
  if (!m_bKundenNrGeprueft && !Text(ID_KUN_NR).IsEmpty() && Text(ID_NAME).IsEmpty()) Kx_PruefeKundenNr();
  return RC_OK;
}

void c_KXHAL::Kx_Ok() {
  if (m_bPruefungOffen || Kx_CheckMskInhalt() != RC_OK) return;
  Kx_MaskeInAdresse(m_nKarte);
  // Every kind gets its row first; when one cannot be added, the rows added
  // here are removed again and the tree stays as it was. Only then are the
  // rows written, which cannot fail.
  std::array<t_KVRRKAHA*, 3> rows{};
  std::vector<t_NdKVRRTab*> added;
  for (int i = 0; i < 3; ++i) {
    const char key[2] = {kArten[i], '\0'};
    rows[i] = Kxg_GetAdresse(m_pTree, key);
    if (rows[i] != nullptr) continue;
    t_NdKVRRTab* node = sql_AZAddNode(&m_pTree->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
    if (node == nullptr) {
      for (t_NdKVRRTab* n : added) (void)gz_DelNode(&m_pTree->pHeads[GZ_KVRRKAHA], &n);
      EndDialog(static_cast<std::int16_t>(rc_From(9)));
      return;
    }
    added.push_back(node);
    rows[i] = gz_Row<t_KVRRKAHA>(node);
    (void)sql_KVRRKAHA_Init(rows[i]);
  }
  for (int i : {0, 2, 1}) Kx_AdresseInAz(rows[i], kArten[i]);
  Kx_MaskeInReservierung(m_pTree);
  EndDialog(0);
}

void c_KXHAL::Kx_KundeInMaske(const c_Kunde& k) {
  Feld(ID_KUN_NR)->SetText(k.kundenNr);
  Combo(ID_ANREDE)->SetTextAndSelect(String(Kxg_StrTrim(k.anrede.Std())));
  const struct {
    std::uint16_t id;
    const String& value;
  } felder[] = {{ID_NAME, k.name},       {ID_VORNAME, k.vorname},     {ID_STRASSE, k.strasse},
                {ID_PLZ, k.plz},         {ID_ORT, k.ort},             {ID_TEL_PRIVAT, k.telPrivat},
                {ID_TEL_GESCH, k.telGesch}, {ID_TEL_FAX, k.telFax},   {ID_TEL_MOBIL, k.telMobil},
                {ID_E_MAIL, k.eMail},    {ID_LAND, k.land},           {ID_SPRACHE, k.sprache},
                {ID_PLZ_POSTF, k.plzPostfach}, {ID_POSTFACH, k.postfach}, {ID_FIRMA, k.firma}};
  for (const auto& f : felder) Feld(f.id)->SetText(String(Kxg_StrTrim(f.value.Std())));
  if (k.geburt.IsValid()) static_cast<utc_DateField*>(Feld(ID_GEBURT))->SetDate(k.geburt);
  static_cast<CheckBox*>(Feld(ID_UST))->Check(k.kzUst.Std() == std::string(1, '\x01'));
  std::string art;
  if (!k.kundenart.IsEmpty()) {
    art = Kxg_StrTrim(m_pKundenarten->GetText(k.kundenart.GetStr()).Std());
    if (art.empty()) art = Kxg_StrTrim(k.kundenart.Std());
  }
  Combo(ID_KUNDENART)->SetTextAndSelect(String(art));
}

void c_KXHAL::Kx_KundeSuchen() {
  m_controls.PushState(nullptr);
  c_Kunde kriterien;
  kriterien.kundenNr = Feld(ID_KUN_NR)->GetText();
  kriterien.name = Feld(ID_NAME)->GetText();
  kriterien.vorname = Feld(ID_VORNAME)->GetText();
  kriterien.strasse = Feld(ID_STRASSE)->GetText();
  kriterien.plz = Feld(ID_PLZ)->GetText();
  kriterien.ort = Feld(ID_ORT)->GetText();
  if (!Text(ID_KUNDENART).IsEmpty()) {
    kriterien.kundenartBenennung = Feld(ID_KUNDENART)->GetText();
    kriterien.kundenart = m_pKundenarten->GetKey(Text(ID_KUNDENART).GetStr());
  }
  kriterien.land = Feld(ID_LAND)->GetText();
  m_pSuche->SetKunde(kriterien);
  {
    c_KXKUS01 liste(this, m_pSuche.get());
    if (liste.AnzahlKunden() == 0) (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(MSG, 86));
    else if (liste.Execute() == 0) Kx_KundeInMaske(m_pSuche->GetKunde());
  }
  m_controls.PopState();
}

// Another case's address with the customer number is offered for take-over:
// one such case fills the page with its address, several open the customer
// list filtered by the number.
void c_KXHAL::Kx_PruefeKundenNr() {
  const String nummer = Text(ID_KUN_NR);
  m_bKundenNrGeprueft = true;
  if (nummer.IsEmpty()) {
    if (ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, std::string(), res_String(MSG, 85)) == BOXRET_YES)
      Kx_AdresseInMaske(nullptr);
    m_sKundenNr = nummer;
    return;
  }
  t_KVRRKAHA found;
  const std::int32_t n = Kx_ZaehleKundenNr(nummer.GetStr(), m_pTree->pData->KAKT_AZ, &found);
  if (n == 0) {
    m_sKundenNr = nummer;
    return;
  }
  utc_String warnung;
  warnung.PrintfRes(MSG, 83, nummer.GetStr(), Trim(found.KAHA_VORNAME, found.KAHA_VORNAME_ind).c_str(),
                    Trim(found.KAHA_NAME, found.KAHA_NAME_ind).c_str(), Trim(found.KAHA_STRASSE, found.KAHA_STRASSE_ind).c_str(),
                    Trim(found.KAHA_PLZ_STR, found.KAHA_PLZ_STR_ind).c_str(), Trim(found.KAHA_ORT, found.KAHA_ORT_ind).c_str());
  (void)ui_ShowBox(this, BoxKind::Warning, BOX_OK, std::string(), warnung.Std());
  utc_String frage;
  frage.PrintfRes(MSG, 84, nummer.GetStr());
  if (ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, std::string(), frage.Std()) != BOXRET_YES) {
    Feld(ID_KUN_NR)->SetText(m_sKundenNr);
    return;
  }
  if (n == 1) {
    Kx_AdresseInMaske(&found);
  } else {
    c_Kunde kriterien;
    kriterien.kundenNr = nummer;
    m_pSuche->SetKunde(kriterien);
    c_KXKUS01 liste(this, m_pSuche.get());
    if (liste.AnzahlKunden() == 0) (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(MSG, 86));
    else if (liste.Execute() == 0) Kx_KundeInMaske(m_pSuche->GetKunde());
  }
  m_sKundenNr = Feld(ID_KUN_NR)->GetText();
}

std::int32_t c_KXHAL::PruefeKundenNrHdl(void*) {
  m_controls.PopState();
  Kx_PruefeKundenNr();
  m_bPruefungOffen = false;
  return 0;
}

// The place of a typed postcode when the place is still empty.
void c_KXHAL::Kx_OrtZuPlz() {
  if (Text(ID_PLZ).IsEmpty() || !Text(ID_ORT).IsEmpty()) return;
  if (!m_pPlz) m_pPlz = std::make_unique<c_kxgKVRRXLPO_List>();
  const String ort = m_pPlz->SucheOrtZuPlz(Text(ID_PLZ));
  if (!ort.IsEmpty()) Feld(ID_ORT)->SetText(String(Kxg_StrTrim(ort.Std())));
}

void c_KXHAL::Kx_Zustimmung() {
  m_controls.PushState(nullptr);
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
  {
    c_KXHAL02_Dlg dse(this, m_pTree, kArten[m_nKarte]);
    (void)dse.Execute();
  }
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  m_controls.PopState();
  Feld(ID_DSE)->GrabFocus();
}

std::int32_t c_KXHAL::CommonClickHdl(Button* button) {
  const std::uint16_t id = m_controls.GetId(button);
  switch (id) {
    case ID_CANCEL: EndDialog(2); break;
    case ID_OK: Kx_Ok(); break;
    case ID_SUCHEN: Kx_KundeSuchen(); break;
    case ID_LEEREN: Leeren(); break;
    case ID_DSE: Kx_Zustimmung(); break;
    case ID_KARTE1:
    case ID_KARTE2:
    case ID_KARTE3:
      if (m_bPruefungOffen) static_cast<RadioButton*>(Feld(AktuelleKarte()))->Check();
      else Kx_WechsleKarte(id);
      break;
    default: break;
  }
  return 1;
}

std::int32_t c_KXHAL::CommonFocusHandler(utc_ControlList* list) {
  const std::uint16_t lost = list->GetLostFocusId();
  if (lost != list->GetFocusId()) {
    if (!m_bPruefungOffen) Kxg_ZeigeTitel(list->GetFocusControl());
    if (list->GetFocusId() == ID_KUN_NR) m_sKundenNr = Feld(ID_KUN_NR)->GetText();
    if ((lost == ID_RES_BIS || lost == ID_GEBURT) && !Text(lost).IsEmpty()) {
      auto* field = static_cast<utc_DateField*>(Feld(lost));
      field->Reformat();
      const bool zukunft = lost == ID_GEBURT && field->IsValid() && field->GetDate().GetDate() > Date::Today().GetDate();
      m_bPruefungOffen = !field->IsValid() || zukunft;
      if (m_bPruefungOffen) field->ShowRangeError(Kxg_GetHptTitelFenster());
    } else if (lost == ID_KUN_NR && list->GetFocusId() != ID_CANCEL &&
               ut_StrCompareIntl(Feld(ID_KUN_NR)->GetText(), m_sKundenNr) != 0) {
      // The check runs once the focus change is done, with the dialog locked.
      m_controls.PushState(nullptr);
      m_bPruefungOffen = true;
      m_bKundenNrGeprueft = true;
      (void)ut_PostAsyncCall(tl_MakeLink<&c_KXHAL::PruefeKundenNrHdl>(this), nullptr);
    } else if (lost == ID_PLZ) {
      Kx_OrtZuPlz();
    }
  }
  m_aFocusAlt.Call(list);
  return 0;
}

std::int32_t c_KXHAL::AccelHandler(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  if (item >= 1 && item <= 4) {
    m_controls.SwitchFocus(key, kKnopfFolge);
    return 1;
  }
  if (item == 40) {
    Feld(ID_KUN_NR)->GrabFocus();
    return 1;
  }
  if (item == 41) {
    static_cast<Button*>(Feld(ID_DSE))->Click();
    return 1;
  }
  return 0;
}
