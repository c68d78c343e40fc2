#include "mainwindow/kxfil01.h"

#include <algorithm>

#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "mainwindow/kxfparse.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"

namespace {

// Control ids of the dialog resource.
enum : std::uint16_t {
  ID_NAME_LABEL = 40, ID_NAME = 39, ID_PROTECTED = 41, ID_DESCR_LABEL = 42, ID_DESCR = 43, ID_LINES = 44,
  ID_REMOVE = 45, ID_SAVE = 46, ID_TAKE = 49, ID_EXTENDED = 54, ID_NEW = 92, ID_DELETE = 93,
  ID_INSERT = 111, ID_REPLACE = 112, ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23,
  ID_TAB_RESTRICT = 70, ID_TAB_SORT = 76, ID_TAB_CONNECT = 94,
  ID_FIELD_LABEL = 72, ID_FIELDS = 73, ID_OPERATOR = 74, ID_LEVEL = 221, ID_VALUES = 75, ID_TO_LABEL = 83,
  ID_DATE_FROM = 85, ID_DATE_TO = 82, ID_NUM_FROM = 86, ID_NUM_TO = 87, ID_TEXT_FROM = 220, ID_TEXT_TO = 222,
  ID_YEAR_FROM = 88, ID_YEAR_TO = 89, ID_EX_FROM = 90, ID_EX_TO = 91,
  ID_SORT_LABEL = 80, ID_SORT_FIELDS = 81, ID_ASC = 78, ID_DESC = 79,
  ID_CONNECT_LABEL1 = 96, ID_CONNECT_LABEL2 = 99, ID_AND = 97, ID_OR = 98, ID_OPEN = 100, ID_CLOSE = 110,
};

constexpr std::uint16_t kButtons[] = {ID_INSERT, ID_REPLACE, ID_TAKE, ID_REMOVE, ID_EXTENDED, ID_NEW,
                                      ID_SAVE,   ID_DELETE,  ID_OK,   ID_CANCEL, ID_TAB_RESTRICT,
                                      ID_TAB_SORT, ID_TAB_CONNECT};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasValues(std::uint16_t op) { return op != KXF_IS_NULL && op != KXF_IS_NOT_NULL; }
bool HasRange(std::uint16_t op) { return op == KXF_BETWEEN || op == KXF_NOT_BETWEEN; }

std::int16_t Ask(std::uint16_t style, BoxKind kind, const std::string& text) {
  return ui_ShowBox(kind, style, "", text);
}

std::string ResText(std::uint16_t list, std::uint16_t item, const std::string& arg) {
  utc_String s;
  (void)s.PrintfRes(list, item, arg.c_str());
  return s.Std();
}

// The display lines of one entry: one per value; a range in one line.
std::vector<std::string> Ausgabe(const t_Einschraenkung& e) {
  const std::uint16_t op = e.usOperatorNr;
  if (op == KXF_OPEN || op == KXF_CLOSE || op == KXF_AND || op == KXF_OR) return {e.sAuswahl};
  if (op == KXF_SORT)
    return {KXF_OperatorText(KXF_SORT) + " " + e.sAuswahl + " " + (e.Werte.empty() ? "" : e.Werte[0])};
  const std::string head = e.sAuswahl + " " + KXF_OperatorText(op);
  if (!HasValues(op)) return {head};
  if (HasRange(op) && e.Werte.size() == 2) {
    std::string line = head + " " + e.Werte[0];
    if (e.bExklusivVon) line += " " + res_String(4419, 128);
    line += " " + res_String(4419, 17) + " " + e.Werte[1];
    if (e.bExklusivBis) line += " " + res_String(4419, 128);
    return {line};
  }
  std::vector<std::string> lines;
  for (const std::string& v : e.Werte) lines.push_back(head + " " + v);
  return lines;
}

}  // namespace

template <class T>
T* c_KXFIL01::Add(T* control, std::uint16_t id, std::int32_t kind) {
  m_controls.Insert(new utc_CtrlHook(control, id, kind));
  return control;
}

c_KXFIL01::c_KXFIL01(Window* parent, const c_KxfKatalog& felder, const std::string& abfrage,
                     std::string* nameOut, const std::string& startName, bool sortByLevel)
    : ModalDialog(parent, ResId(DLG_KXFIL01)),
      m_katalog(felder),
      m_liste(abfrage, cv2_szKdbCountry, cv2_szKdbLanguage),
      m_nameOut(nameOut),
      m_sortByLevel(sortByLevel) {
  auto text = [this](std::uint16_t id) { return Add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT); };
  auto edit = [this](std::uint16_t id) { return Add(new Edit(this, ResId(id)), id, KIND_EDIT); };
  auto check = [this](std::uint16_t id) { return Add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX); };
  text(ID_NAME_LABEL);
  m_name = Add(new utc_ComboBox(this, ResId(ID_NAME)), ID_NAME, KIND_COMBOBOX);
  m_hinweis = text(ID_PROTECTED);
  text(ID_DESCR_LABEL);
  m_beschr = Add(new MultiLineEdit(this, ResId(ID_DESCR)), ID_DESCR, KIND_MULTILINE);
  m_zeilen = Add(new MultiListBox(this, ResId(ID_LINES)), ID_LINES, KIND_MULTILISTBOX);
  for (std::uint16_t id : kButtons) {
    PushButton* b = Add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
    b->SetClickHdl(tl_MakeLink<&c_KXFIL01::Click>(this));
    m_buttons.push_back(b);
  }
  Add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_PUSHBUTTON);
  // The restrictions card.
  m_card[1] = {text(ID_FIELD_LABEL)};
  m_felder = Add(new ListBox(this, ResId(ID_FIELDS)), ID_FIELDS, KIND_LISTBOX);
  m_operator = Add(new utc_ComboBox(this, ResId(ID_OPERATOR)), ID_OPERATOR, KIND_COMBOBOX);
  m_ebene = text(ID_LEVEL);
  m_werte = Add(new MultiListBox(this, ResId(ID_VALUES)), ID_VALUES, KIND_MULTILISTBOX);
  m_datumVon = edit(ID_DATE_FROM);
  m_datumBis = edit(ID_DATE_TO);
  m_zahlVon = edit(ID_NUM_FROM);
  m_zahlBis = edit(ID_NUM_TO);
  m_textVon = edit(ID_TEXT_FROM);
  m_textBis = edit(ID_TEXT_TO);
  m_jahrVon = edit(ID_YEAR_FROM);
  m_jahrBis = edit(ID_YEAR_TO);
  m_exVon = check(ID_EX_FROM);
  m_exBis = check(ID_EX_TO);
  m_bisLabel = text(ID_TO_LABEL);
  m_card[1].push_back(m_felder);
  // The sort card.
  m_card[2] = {text(ID_SORT_LABEL)};
  m_sortFelder = Add(new ListBox(this, ResId(ID_SORT_FIELDS)), ID_SORT_FIELDS, KIND_LISTBOX);
  m_ab = check(ID_DESC);
  m_auf = check(ID_ASC);
  m_card[2].insert(m_card[2].end(), {m_sortFelder, m_ab, m_auf});
  // The connectives card.
  m_card[3] = {text(ID_CONNECT_LABEL1), text(ID_CONNECT_LABEL2)};
  m_und = check(ID_AND);
  m_oder = check(ID_OR);
  m_auf_klammer = check(ID_OPEN);
  m_zu_klammer = check(ID_CLOSE);
  m_card[3].insert(m_card[3].end(), {m_und, m_oder, m_auf_klammer, m_zu_klammer});
  for (CheckBox* c : {m_ab, m_auf, m_und, m_oder, m_auf_klammer, m_zu_klammer})
    c->SetClickHdl(tl_MakeLink<&c_KXFIL01::Click>(this));
  m_name->Init(&m_controls, Link());
  m_operator->Init(&m_controls, Link());
  m_controls.Complete(ID_NAME, nullptr, 1, this);

  m_felder->SetSelectHdl(tl_MakeLink<&c_KXFIL01::Select>(this));
  m_sortFelder->SetSelectHdl(tl_MakeLink<&c_KXFIL01::Select>(this));
  m_zeilen->SetSelectHdl(tl_MakeLink<&c_KXFIL01::Select>(this));
  m_name->SetCloseUpHdl(tl_MakeLink<&c_KXFIL01::CloseUp>(this));
  m_operator->SetCloseUpHdl(tl_MakeLink<&c_KXFIL01::CloseUp>(this));
  m_name->SetModifyHdl(tl_MakeLink<&c_KXFIL01::Modify>(this));
  m_beschr->SetModifyHdl(tl_MakeLink<&c_KXFIL01::Modify>(this));
  Kxg_PositioniereFenster(this);

  // The fields that take restrictions, and those that sort.
  for (const t_KxfAuswahl& a : m_katalog.Alle()) {
    if ((a.ulOperatorMaske & 0x0FFF) != 0) (void)m_felder->InsertEntry(String(a.szName));
    if ((a.ulOperatorMaske & KXF_MASK_SORT) != 0) (void)m_sortFelder->InsertEntry(String(a.szName));
  }
  if (m_felder->GetEntryCount() == 0) Button(ID_TAB_RESTRICT).Hide();
  if (m_sortFelder->GetEntryCount() == 0) Button(ID_TAB_SORT).Hide();

  (void)m_liste.SqlRead(cv2_lDbIdDisk);
  for (const std::string& n : m_liste.Names()) (void)m_name->InsertEntry(String(n));
  m_name->SetMaxTextLen(static_cast<std::uint16_t>(KTAF_NAME_LEN));
  m_beschr->SetMaxTextLen(static_cast<std::uint16_t>(sizeof(t_KVRRKTAF::KTAF_BESCHR) - 1));
  SetStartMode();
  Button(ID_DELETE).Disable();
  Button(ID_NEW).Disable();
  m_hinweis->Hide();
  m_ebene->Hide();  // shown only for a field whose one operator is its level
  m_constructing = false;
  if (!Trim(startName).empty()) {
    m_name->SetText(String(Trim(startName)));
    LadeFilter();
  }
}

c_KXFIL01::~c_KXFIL01() = default;

PushButton& c_KXFIL01::Button(std::uint16_t id) {
  return *static_cast<PushButton*>(m_controls.FindControl(id));
}

CheckBox& c_KXFIL01::Verknuepfung(std::uint16_t op) {
  switch (op) {
    case KXF_AND: return *m_und;
    case KXF_OR: return *m_oder;
    case KXF_OPEN: return *m_auf_klammer;
    default: return *m_zu_klammer;
  }
}

Edit* c_KXFIL01::Von() {
  const t_KxfAuswahl* a = Feld(m_feld);
  if (a == nullptr) return nullptr;
  switch (a->ulDatenTyp) {
    case KXF_DATE: return m_datumVon;
    case KXF_NUMBER:
    case KXF_WHOLE: return m_zahlVon;
    case KXF_BUILD_YEAR: return m_jahrVon;
    case KXF_TEXT: return m_textVon;
    default: return nullptr;
  }
}

Edit* c_KXFIL01::Bis() {
  Edit* von = Von();
  if (von == m_datumVon) return m_datumBis;
  if (von == m_zahlVon) return m_zahlBis;
  if (von == m_jahrVon) return m_jahrBis;
  if (von == m_textVon) return m_textBis;
  return nullptr;
}

const t_KxfAuswahl* c_KXFIL01::Feld(const std::string& name) const {
  return name.empty() ? nullptr : m_katalog.SucheName(name);
}

std::int32_t c_KXFIL01::Click(void* control) {
  if (control == m_ab || control == m_auf) {
    CheckBox* other = control == m_ab ? m_auf : m_ab;
    other->Check(false);
    static_cast<CheckBox*>(control)->Check(true);
    return 0;
  }
  for (CheckBox* c : {m_und, m_oder, m_auf_klammer, m_zu_klammer})
    if (control == c) {
      for (CheckBox* o : {m_und, m_oder, m_auf_klammer, m_zu_klammer}) o->Check(o == c);
      return 0;
    }
  switch (m_controls.GetId(static_cast<Window*>(control))) {
    case ID_TAKE: UebernehmenHdl(); break;
    case ID_INSERT: EinfuegenHdl(); break;
    case ID_REPLACE: ErsetzenHdl(); break;
    case ID_REMOVE: EntfernenHdl(); break;
    case ID_SAVE: SpeichernHdl(); break;
    case ID_NEW: NeuHdl(); break;
    case ID_DELETE: LoeschenHdl(); break;
    case ID_EXTENDED: ErweitertHdl(); break;
    case ID_OK: (void)BeendenHdl(true); break;
    case ID_CANCEL: (void)BeendenHdl(false); break;
    case ID_TAB_RESTRICT: ZeigeKarte(KXF_CARD_RESTRICT); break;
    case ID_TAB_SORT: ZeigeKarte(KXF_CARD_SORT); break;
    case ID_TAB_CONNECT: ZeigeKarte(KXF_CARD_CONNECT); break;
    default: break;
  }
  return 0;
}

std::int32_t c_KXFIL01::Select(void* list) {
  if (list == m_felder) LbAuswahlHdl();
  else if (list == m_sortFelder) LbSortierungHdl();
  else if (list == m_zeilen) MLbEinschraenkungTextHdl();
  return 0;
}

std::int32_t c_KXFIL01::CloseUp(void* combo) {
  if (combo == m_operator) {
    CloseUpHdlOperator();
  } else if (combo == m_name && !Trim(m_name->GetText().Std()).empty()) {
    // Another filter is chosen: the changes of the shown one are kept on request.
    if (m_modified && Ask(BOX_YES_NO, BoxKind::Query, res_String(4419, 132)) == BOXRET_YES) {
      const std::string chosen = m_name->GetText().Std();
      m_name->SetText(String(m_geladen));
      SpeichernHdl();
      m_name->SetText(String(chosen));
    }
    LadeFilter();
  }
  return 0;
}

std::int32_t c_KXFIL01::Modify(void*) {
  if (!m_constructing) m_modified = true;
  return 0;
}

void c_KXFIL01::Meldung(std::uint16_t item) {
  if (Window* caption = Kxg_GetHptTitelFenster()) caption->SetText(String(res_String(4419, item)));
  if (Application* app = ui_GetApplication()) app->Beep();
  m_blocked = true;
}

void c_KXFIL01::ZeigeKarte(std::int16_t karte) {
  if (karte == KXF_CARD_CONNECT && !m_erweitert) karte = KXF_CARD_RESTRICT;
  m_karte = karte;
  for (std::int16_t c = 1; c <= 3; ++c)
    for (Window* w : m_card[c]) w->Show(c == karte);
  m_operator->ShowAll(karte == KXF_CARD_RESTRICT);
  WertFelder(false);
  Button(ID_TAB_CONNECT).Show(m_erweitert);
}

void c_KXFIL01::ShowKeines() {
  for (Window* w : std::initializer_list<Window*>{m_werte, m_datumVon, m_datumBis, m_bisLabel, m_textVon, m_textBis,
                                                  m_zahlVon, m_zahlBis, m_jahrVon, m_jahrBis, m_exVon, m_exBis}) {
    w->Disable();
    w->Hide();
  }
}

void c_KXFIL01::WertFelder(bool leeren) {
  ShowKeines();
  if (m_karte != KXF_CARD_RESTRICT) return;
  const t_KxfAuswahl* a = Feld(m_feld);
  const std::uint16_t op = KXF_OperatorNr(m_operator->GetText().Std());
  if (a == nullptr || op == KXF_NONE) return;
  if (a->ulDatenTyp == KXF_LIST) {
    m_werte->Enable();
    m_werte->Show();
    return;
  }
  if (!HasValues(op)) return;
  std::vector<Window*> show{Von()};
  if (HasRange(op)) show.insert(show.end(), {Bis(), m_bisLabel, m_exVon, m_exBis});
  for (Window* w : show) {
    w->Enable();
    w->Show();
  }
  if (leeren) {
    Von()->SetText(String());
    if (Bis() != nullptr) Bis()->SetText(String());
    m_exVon->Check(false);
    m_exBis->Check(false);
  }
}

void c_KXFIL01::SetStandard() {
  Button(ID_EXTENDED).Enable();
  for (std::uint16_t id : {ID_INSERT, ID_REPLACE}) {
    Button(id).Hide();
    Button(id).Disable();
  }
  Button(ID_TAKE).SetText(String(res_String(4419, 137)));
  m_erweitert = false;
  m_einschr.clear();
  m_sort.clear();
  if (m_karte == KXF_CARD_CONNECT) m_karte = KXF_CARD_RESTRICT;
  ZeigeKarte(m_karte);
}

void c_KXFIL01::SetErweitert() {
  Button(ID_EXTENDED).Disable();
  for (std::uint16_t id : {ID_INSERT, ID_REPLACE}) {
    Button(id).Show();
    Button(id).Enable();
  }
  Button(ID_TAKE).SetText(String(res_String(4419, 136)));
  m_erweitert = true;
  m_einschr.clear();
  m_sort.clear();
  m_zeile = 0;
  ZeigeKarte(m_karte);
}

void c_KXFIL01::SetStartMode() {
  m_felder->SetNoSelection();
  m_sortFelder->SetNoSelection();
  m_feld.clear();
  m_sortFeld.clear();
  m_operator->ClearEntries();
  m_operator->SetText(String());
  m_werte->Clear();
  for (CheckBox* c : {m_ab, m_auf, m_und, m_oder, m_auf_klammer, m_zu_klammer}) c->Check(false);
  m_name->SetText(String());
  m_zeilen->Clear();
  m_zeilenEintrag.clear();
  ShowKeines();
  m_modified = false;
  SetStandard();
}

void c_KXFIL01::LbAuswahlHdl() {
  ShowKeines();
  m_feld = m_felder->GetSelectEntryCount() > 0 ? m_felder->GetSelectEntry(0).Std() : std::string();
  m_vorherigeAuswahl = m_feld;
  m_operator->ClearEntries();
  m_operator->SetText(String());
  m_werte->Clear();
  const t_KxfAuswahl* a = Feld(m_feld);
  if (a == nullptr) return;
  if (m_karte != KXF_CARD_RESTRICT) ZeigeKarte(KXF_CARD_RESTRICT);
  for (std::uint16_t op = 1; op <= KXF_IS_NOT_NULL; ++op)
    if ((a->ulOperatorMaske & (1u << (op - 1))) != 0) (void)m_operator->InsertEntry(String(KXF_OperatorText(op)));
  for (const t_KxfEntry& w : a->werte) (void)m_werte->InsertEntry(String(w.text));
  if (m_erweitert) return;
  for (const t_Einschraenkung& e : m_einschr)
    if (e.sAuswahl == a->szName) {
      m_operator->SetTextAndSelect(String(KXF_OperatorText(e.usOperatorNr)));
      CloseUpHdlOperator();
      MarkiereEinschraenkung(e);
    }
}

void c_KXFIL01::CloseUpHdlOperator() {
  if (m_operator->GetText().Std().empty() || Feld(m_feld) == nullptr) return;
  WertFelder(true);
}

void c_KXFIL01::MarkiereEinschraenkung(const t_Einschraenkung& e) {
  const t_KxfAuswahl* a = Feld(e.sAuswahl);
  if (a == nullptr) return;
  if (a->ulDatenTyp == KXF_LIST) {
    m_werte->SetNoSelection();
    for (const std::string& v : e.Werte) m_werte->SelectEntry(String(v));
    return;
  }
  if (Von() != nullptr && !e.Werte.empty()) Von()->SetText(String(e.Werte[0]));
  if (HasRange(e.usOperatorNr) && Bis() != nullptr && e.Werte.size() > 1) {
    Bis()->SetText(String(e.Werte[1]));
    m_exVon->Check(e.bExklusivVon);
    m_exBis->Check(e.bExklusivBis);
  }
}

void c_KXFIL01::LbSortierungHdl() {
  m_sortFeld = m_sortFelder->GetSelectEntryCount() > 0 ? m_sortFelder->GetSelectEntry(0).Std() : std::string();
  if (m_karte != KXF_CARD_SORT && !m_sortFeld.empty()) ZeigeKarte(KXF_CARD_SORT);
  m_ab->Check(false);
  m_auf->Check(false);
  for (const t_Einschraenkung& e : m_sort)
    if (e.sAuswahl == m_sortFeld && !e.Werte.empty()) {
      const bool desc = e.Werte[0] == res_String(4419, 122);
      m_ab->Check(desc);
      m_auf->Check(!desc);
    }
}

RC c_KXFIL01::LeseEinschraenkungAusFeldern(t_Einschraenkung* e) {
  const t_KxfAuswahl* a = Feld(m_feld);
  if (a == nullptr) return RC_PARAM;
  *e = t_Einschraenkung();
  e->sAuswahl = a->szName;
  e->usOperatorNr = KXF_OperatorNr(m_operator->GetText().Std());
  const std::uint16_t op = e->usOperatorNr;
  if (!HasValues(op)) return RC_OK;
  if (a->ulDatenTyp == KXF_LIST) {
    if (op == KXF_EQ) e->usVerknuepfung = a->ulListenStil == KXF_STYLE_AND ? KXF_AND : KXF_OR;
    else if (op == KXF_NE) e->usVerknuepfung = KXF_AND;
    for (std::uint16_t i = 0; i < m_werte->GetSelectEntryCount(); ++i) {
      const std::uint16_t pos = m_werte->GetSelectEntryPos(i);
      if (pos >= a->werte.size()) continue;
      e->Werte.push_back(a->werte[pos].text);
      e->WerteSchluessel.push_back(a->werte[pos].key);
      if (m_erweitert) break;  // one value per list restriction in the extended form
    }
    if (e->Werte.size() < 2) e->usVerknuepfung = 0;
    return RC_OK;
  }
  e->Werte.push_back(Trim(Von()->GetText().Std()));
  if (HasRange(op)) {
    e->Werte.push_back(Trim(Bis()->GetText().Std()));
    e->bExklusivVon = m_exVon->IsChecked();
    e->bExklusivBis = m_exBis->IsChecked();
  }
  return RC_OK;
}

bool c_KXFIL01::CheckGueltig() {
  switch (m_karte) {
    case KXF_CARD_RESTRICT: {
      const std::uint16_t op = KXF_OperatorNr(m_operator->GetText().Std());
      const t_KxfAuswahl* a = Feld(m_feld);
      if (a == nullptr || op == KXF_NONE) {
        Meldung(130);
        if (a != nullptr) m_operator->GrabFocus();
        else m_felder->GrabFocus();
        return false;
      }
      if (!HasValues(op)) return true;
      if (a->ulDatenTyp == KXF_LIST && m_werte->GetSelectEntryCount() == 0) {
        Meldung(129);
        m_werte->GrabFocus();
        return false;
      }
      // A value must fit its field: the clause builder decides, as it does
      // for every text that reaches the query.
      t_Einschraenkung e;
      std::string clause;
      if (LeseEinschraenkungAusFeldern(&e) != RC_OK || KXF_BuildClause(m_katalog, e, &clause) != RC_OK) {
        Meldung(150);
        if (Von() != nullptr) Von()->GrabFocus();
        return false;
      }
      return true;
    }
    case KXF_CARD_SORT:
      if (m_sortFeld.empty() || (!m_ab->IsChecked() && !m_auf->IsChecked())) {
        Meldung(131);
        m_sortFelder->GrabFocus();
        return false;
      }
      return true;
    default:
      return m_und->IsChecked() || m_oder->IsChecked() || m_auf_klammer->IsChecked() || m_zu_klammer->IsChecked();
  }
}

bool c_KXFIL01::MacheEintrag(t_Einschraenkung* e, bool* isSort) {
  *isSort = false;
  if (m_karte == KXF_CARD_RESTRICT) return LeseEinschraenkungAusFeldern(e) == RC_OK;
  *e = t_Einschraenkung();
  if (m_karte == KXF_CARD_SORT) {
    *isSort = true;
    e->sAuswahl = m_sortFeld;
    e->usOperatorNr = KXF_SORT;
    e->Werte = {res_String(4419, m_ab->IsChecked() ? 122 : 123)};
    return true;
  }
  for (std::uint16_t op : {KXF_AND, KXF_OR, KXF_OPEN, KXF_CLOSE})
    if (Verknuepfung(op).IsChecked()) {
      e->sAuswahl = KXF_OperatorText(op);
      e->usOperatorNr = op;
    }
  return true;
}

void c_KXFIL01::UebernehmenHdl() {
  if (!CheckGueltig()) return;
  m_modified = true;
  if (m_erweitert) {
    if (m_zeilen->GetEntryCount() > 0) ++m_zeile;
    EinfuegenHdl();
    return;
  }
  t_Einschraenkung e;
  bool isSort = false;
  if (!MacheEintrag(&e, &isSort) || m_karte == KXF_CARD_CONNECT) return;
  t_EinschraenkungList& list = isSort ? m_sort : m_einschr;
  auto it = std::find_if(list.begin(), list.end(), [&](const t_Einschraenkung& x) { return x.sAuswahl == e.sAuswahl; });
  if (it != list.end()) *it = e;
  else list.push_back(e);
  ShowEinschraenkungen();
}

void c_KXFIL01::EinfuegenHdl() {
  if (!m_erweitert || !CheckGueltig()) return;
  m_modified = true;
  const std::int32_t n = static_cast<std::int32_t>(m_einschr.size());
  const std::int32_t total = n + static_cast<std::int32_t>(m_sort.size());
  m_zeile = std::clamp(m_zeile, 0, total);
  t_Einschraenkung e;
  bool isSort = false;
  if (!MacheEintrag(&e, &isSort)) return;
  if (isSort) {
    const std::int32_t pos = std::clamp(m_zeile - n, 0, static_cast<std::int32_t>(m_sort.size()));
    m_sort.insert(m_sort.begin() + pos, e);
    m_zeile = n + pos;
  } else {
    const std::int32_t pos = std::min(m_zeile, n);
    m_einschr.insert(m_einschr.begin() + pos, e);
    m_zeile = pos;
  }
  ShowEinschraenkungen();
  if (m_zeile < m_zeilen->GetEntryCount()) m_zeilen->SelectEntryPos(static_cast<std::uint16_t>(m_zeile));
}

void c_KXFIL01::ErsetzenHdl() {
  if (!m_erweitert || !CheckGueltig()) return;
  const std::int32_t line = m_zeile;
  EntfernenHdl();
  m_zeile = std::min<std::int32_t>(line, m_zeilen->GetEntryCount());
  EinfuegenHdl();
}

void c_KXFIL01::EntfernenHdl() {
  if (m_erweitert) {
    if (m_zeilen->GetEntryCount() == 0) return;
    m_modified = true;
    const std::int32_t n = static_cast<std::int32_t>(m_einschr.size());
    if (m_zeile < n) m_einschr.erase(m_einschr.begin() + m_zeile);
    else if (m_zeile - n < static_cast<std::int32_t>(m_sort.size())) m_sort.erase(m_sort.begin() + (m_zeile - n));
    ShowEinschraenkungen();
    const std::int32_t count = m_zeilen->GetEntryCount();
    if (count > 0) {
      m_zeile = std::min(m_zeile, count - 1);
      m_zeilen->SelectEntryPos(static_cast<std::uint16_t>(m_zeile));
    }
    return;
  }
  if (m_karte == KXF_CARD_RESTRICT && !m_feld.empty()) {
    std::erase_if(m_einschr, [&](const t_Einschraenkung& e) { return e.sAuswahl == m_feld; });
    m_modified = true;
    LbAuswahlHdl();
  } else if (m_karte == KXF_CARD_SORT && !m_sortFeld.empty()) {
    std::erase_if(m_sort, [&](const t_Einschraenkung& e) { return e.sAuswahl == m_sortFeld; });
    m_modified = true;
    LbSortierungHdl();
  }
  ShowEinschraenkungen();
}

void c_KXFIL01::ShowEinschraenkungen() {
  m_zeilen->Clear();
  m_zeilenEintrag.clear();
  const std::string lead = m_erweitert ? "" : " ";
  auto add = [&](const std::string& line, int kind, std::size_t index) {
    (void)m_zeilen->InsertEntry(String(line));
    m_zeilenEintrag.emplace_back(kind, index);
  };
  for (std::size_t i = 0; i < m_einschr.size(); ++i) {
    const t_Einschraenkung& e = m_einschr[i];
    if (!m_erweitert && i > 0) add(KXF_OperatorText(KXF_AND), -1, i);
    const std::vector<std::string> lines = Ausgabe(e);
    for (std::size_t v = 0; v < lines.size(); ++v) {
      if (v > 0) add(lead + KXF_OperatorText(e.usVerknuepfung == KXF_AND ? KXF_AND : KXF_OR), -1, i);
      add(lead + lines[v], 0, i);
    }
  }
  for (std::size_t i = 0; i < m_sort.size(); ++i) add(lead + Ausgabe(m_sort[i])[0], 1, i);
}

void c_KXFIL01::MLbEinschraenkungTextHdl() {
  if (m_zeilen->GetSelectEntryCount() == 0) return;
  const std::uint16_t line = m_zeilen->GetSelectEntryPos(0);
  if (line >= m_zeilenEintrag.size()) return;
  if (m_erweitert) m_zeile = line;
  const auto [kind, index] = m_zeilenEintrag[line];
  if (kind == 1) {
    ZeigeKarte(KXF_CARD_SORT);
    m_sortFelder->SetNoSelection();
    m_sortFelder->SelectEntry(String(m_sort[index].sAuswahl));
    LbSortierungHdl();
    return;
  }
  if (kind != 0) return;
  const t_Einschraenkung& e = m_einschr[index];
  if (Feld(e.sAuswahl) == nullptr) return;  // a bracket or connective
  ZeigeKarte(KXF_CARD_RESTRICT);
  m_felder->SetNoSelection();
  m_felder->SelectEntry(String(e.sAuswahl));
  if (m_erweitert || e.sAuswahl != m_feld) LbAuswahlHdl();
  if (m_erweitert) {
    m_operator->SetTextAndSelect(String(KXF_OperatorText(e.usOperatorNr)));
    CloseUpHdlOperator();
    MarkiereEinschraenkung(e);
  }
}

RC c_KXFIL01::BaueFilterText(std::string* text) {
  std::string where;
  std::string order;
  if (KXF_BuildWhere(m_katalog, m_einschr, m_erweitert, &where) != RC_OK ||
      KXF_BuildOrder(m_katalog, m_sort, &order) != RC_OK)
    return RC_FAIL;
  std::string built = where;
  if (!order.empty()) built += (built.empty() ? "" : " ") + order;
  // What is stored must read back: the reader is the gate of every stored text.
  t_EinschraenkungList f;
  t_EinschraenkungList s;
  if (!built.empty() && KXF_Parse(m_katalog, built, m_erweitert, &f, &s, nullptr) != 0) return RC_FAIL;
  *text = built;
  return RC_OK;
}

void c_KXFIL01::SortiereNachEbene() {
  if (m_sort.size() >= 2) {
    for (const t_Einschraenkung& e : m_sort) {
      const t_KxfAuswahl* a = Feld(e.sAuswahl);
      const t_KxfAuswahl* b = Feld(m_sort[0].sAuswahl);
      if (a != nullptr && b != nullptr &&
          (a->usSortiergruppe != b->usSortiergruppe || a->usSortierlevel != b->usSortierlevel))
        m_sortByLevel = true;
    }
  }
  if (!m_sortByLevel || m_blocked) return;
  auto key = [this](const t_Einschraenkung& e) {
    const t_KxfAuswahl* a = Feld(e.sAuswahl);
    return a == nullptr ? std::pair<int, int>(0, 0) : std::pair<int, int>(a->usSortiergruppe, a->usSortierlevel);
  };
  t_EinschraenkungList sorted = m_sort;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const t_Einschraenkung& x, const t_Einschraenkung& y) { return key(x) < key(y); });
  if (sorted == m_sort) return;
  m_sort = sorted;
  (void)Ask(BOX_OK, BoxKind::Warning, res_String(4419, 138));
  ShowEinschraenkungen();
  if (m_erweitert && m_zeilen->GetEntryCount() > 0) m_zeilen->SelectEntryPos(0);
}

void c_KXFIL01::SpeichernHdl() {
  if (!m_modified) return;
  const std::string name = Trim(m_name->GetText().Std());
  m_name->SetText(String(name));
  m_blocked = false;
  if (name.empty()) {
    (void)Ask(BOX_OK, BoxKind::Warning, res_String(4419, 133));
    m_blocked = true;
    return;
  }
  SortiereNachEbene();
  std::string text;
  if (BaueFilterText(&text) != RC_OK) {
    (void)Ask(BOX_OK, BoxKind::Error, "Fehler im Filter");
    m_blocked = true;
    return;
  }
  // The stored text must hold the whole filter: a longer one is refused.
  if (text.size() > KTAF_SQL_LEN) {
    (void)Ask(BOX_OK, BoxKind::Warning, res_String(4419, 149));
    m_blocked = true;
    return;
  }
  const std::int32_t pos = m_liste.Find(name);
  const bool protectedRow = pos >= 0 && m_liste.At(static_cast<std::size_t>(pos)).KTAF_KZ_AE == 1;
  if (protectedRow) {
    (void)Ask(BOX_OK, BoxKind::Info, res_String(4419, 146));
    m_blocked = true;
    return;
  }
  const bool other = Trim(m_geladen) != name;
  if (other && pos >= 0 && Ask(BOX_YES_NO, BoxKind::Query, res_String(4419, 139)) != BOXRET_YES) {
    m_blocked = true;
    return;
  }
  if (m_liste.Save(name, text, m_erweitert, m_beschr->GetText().Std()) != RC_OK) {
    (void)Ask(BOX_OK, BoxKind::Warning, res_String(4419, 149));
    m_blocked = true;
    return;
  }
  if (pos < 0) (void)m_name->InsertEntry(String(name));
  m_geladen = name;
  m_filterText = text;
  m_modified = false;
  Button(ID_DELETE).Enable();
  Button(ID_NEW).Enable();
}

void c_KXFIL01::LadeFilter() {
  const std::string name = Trim(m_name->GetText().Std());
  const std::int32_t pos = m_liste.Find(name);
  if (pos < 0) {
    m_modified = false;
    NeuHdl();
    m_name->SetText(String(name));
    return;
  }
  const t_KVRRKTAF& row = m_liste.At(static_cast<std::size_t>(pos));
  const bool extended = row.KTAF_KZ_SYNTAX != 0;
  if (extended) SetErweitert();
  else SetStandard();
  std::size_t errorAt = 0;
  std::string text = row.KTAF_SQL;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (KXF_Parse(m_katalog, text, extended, &m_einschr, &m_sort, &errorAt) != 0) {
    (void)Ask(BOX_OK, BoxKind::Warning, ResText(4419, extended ? 145 : 144, name));
    m_einschr.clear();
    m_sort.clear();
  }
  // The filter text handed on is the one rebuilt from what was read, so a
  // stored text never reaches the list as it stands.
  m_filterText.clear();
  (void)BaueFilterText(&m_filterText);
  m_feld.clear();
  m_sortFeld.clear();
  m_felder->SetNoSelection();
  m_sortFelder->SetNoSelection();
  m_operator->ClearEntries();
  m_operator->SetText(String());
  m_werte->Clear();
  m_ab->Check(false);
  m_auf->Check(false);
  ShowKeines();
  ShowEinschraenkungen();
  m_beschr->SetText(String(row.KTAF_BESCHR_ind == 0 ? Trim(row.KTAF_BESCHR) : std::string()));
  m_geladen = name;
  m_name->SetText(String(name));
  for (std::uint16_t id : {ID_DELETE, ID_NEW, ID_SAVE}) Button(id).Enable();
  m_modified = false;
  if (row.KTAF_KZ_AE == 1) {
    Button(ID_SAVE).Disable();
    Button(ID_DELETE).Disable();
    m_hinweis->Show();
  } else {
    m_hinweis->Hide();
  }
}

void c_KXFIL01::NeuHdl() {
  if (m_modified && Ask(BOX_YES_NO, BoxKind::Query, res_String(4419, 134)) != BOXRET_YES) return;
  m_geladen.clear();
  m_beschr->SetText(String());
  SetStartMode();
  m_filterText.clear();
  Button(ID_DELETE).Disable();
  Button(ID_NEW).Disable();
  Button(ID_SAVE).Enable();
  m_hinweis->Hide();
}

void c_KXFIL01::LoeschenHdl() {
  const std::string name = Trim(m_name->GetText().Std());
  if (name.empty()) {
    (void)Ask(BOX_OK, BoxKind::Error, res_String(4419, 133));
    return;
  }
  if (Ask(BOX_YES_NO, BoxKind::Query, res_String(4400, 22)) != BOXRET_YES) return;
  const std::string target = m_geladen.empty() ? name : m_geladen;
  if (m_liste.Remove(target) != RC_OK) return;
  const std::uint16_t at = m_name->GetEntryPos(String(target));
  if (at != LISTBOX_ENTRY_NOTFOUND && m_name->GetList() != nullptr) m_name->GetList()->RemoveEntry(at);
  m_modified = false;
  NeuHdl();
  m_name->GrabFocus();
}

void c_KXFIL01::ErweitertHdl() {
  if (m_modified && Ask(BOX_YES_NO, BoxKind::Query, res_String(4419, 134)) != BOXRET_YES) return;
  const std::string name = m_name->GetText().Std();
  SetStartMode();
  m_name->SetText(String(name));
  SetErweitert();
}

bool c_KXFIL01::BeendenHdl(bool ok) {
  if (!ok) {
    if ((m_modified || m_liste.Changed()) && Ask(BOX_YES_NO, BoxKind::Query, res_String(4400, 22)) != BOXRET_YES)
      return false;
    EndDialog(2);
    return true;
  }
  if (m_modified) {
    SpeichernHdl();
    // A filter that could not be saved is not lost by closing: the dialog stays.
    if (m_blocked) return false;
  }
  RC rc = RC_OK;
  if (m_liste.Changed()) {
    rc = m_liste.Write(cv2_lDbIdDisk);
    if (rc != RC_OK) (void)Ask(BOX_OK, BoxKind::Info, res_String(4419, 147));
  }
  if (m_nameOut != nullptr) *m_nameOut = Trim(m_name->GetText().Std());
  EndDialog(static_cast<std::int16_t>(rc));
  return true;
}
