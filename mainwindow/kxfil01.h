// The list filter dialog: a user composes a filter for a list from the
// list's selectable fields (restrictions with operator and values, sort
// entries, and in the extended form brackets and connectives), names it,
// describes it, and keeps it among the list's saved filters.
//
// The dialog does not know the list it serves: the caller hands in the
// selection catalogue and the query key the filters are stored under. After
// Execute gave 0 the caller reads the filter text (the where part, a blank
// and the order part); it is always text built by the clause builder from
// restrictions, never a stored text taken as it is.
//
// The three cards (restrictions, sort, connectives) share one area of the
// dialog; the tab buttons bring a card to the front. The choices of a
// card (direction, connective) are check boxes of which the dialog keeps
// one checked, so that the dialog can also clear them all. The saved
// filters are written only by OK, and then only the filters saved or
// deleted here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"
#include "mainwindow/c_kxgkvrrktaf_list.h"
#include "mainwindow/kxfilter.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"

// Resource number of the dialog.
constexpr std::uint16_t DLG_KXFIL01 = 4319;

// The cards of the dialog.
enum KxfKarte : std::int16_t { KXF_CARD_RESTRICT = 1, KXF_CARD_SORT = 2, KXF_CARD_CONNECT = 3 };

class c_KXFIL01 : public ModalDialog {
 public:
  // `felder` is the caller's selection catalogue (copied); `abfrage` the
  // query key of the list's saved filters; `nameOut` receives the filter
  // name on OK; `startName` is loaded at once when not empty; with
  // `sortByLevel` sort entries are ordered by group and level on saving.
  c_KXFIL01(Window* parent, const c_KxfKatalog& felder, const std::string& abfrage, std::string* nameOut,
            const std::string& startName, bool sortByLevel);
  ~c_KXFIL01() override;

  // After Execute gave 0: the filter text and whether it is the extended form.
  const std::string& GetFilterText() const { return m_filterText; }
  bool IsErweitert() const { return m_erweitert; }

  // The handlers, public so that tests drive the dialog as a user does.
  void LbAuswahlHdl();          // a field was selected in list 73
  void CloseUpHdlOperator();    // an operator was chosen in combo 74
  void LbSortierungHdl();       // a field was selected in list 81
  void MLbEinschraenkungTextHdl();  // a line of list 44 was selected
  void UebernehmenHdl();        // 49 take over
  void EinfuegenHdl();          // 111 insert (extended form)
  void ErsetzenHdl();           // 112 replace (extended form)
  void EntfernenHdl();          // 45 remove
  void SpeichernHdl();          // 46 save into the list of saved filters
  void NeuHdl();                // 92 new filter
  void LoeschenHdl();           // 93 delete the saved filter
  void ErweitertHdl();          // 54 switch to the extended form
  void LadeFilter();            // load the filter named in combo 39
  // 21 OK (true) or 22 cancel: false when the dialog stays open.
  bool BeendenHdl(bool ok);
  // Closing the window (Escape, the title bar) is cancel.
  bool Close() override { return BeendenHdl(false); }
  // Brings a card to the front.
  void ZeigeKarte(std::int16_t karte);

  utc_ComboBox& FilterName() { return *m_name; }
  MultiLineEdit& Beschreibung() { return *m_beschr; }
  MultiListBox& Zeilen() { return *m_zeilen; }
  ListBox& Felder() { return *m_felder; }
  utc_ComboBox& Operator() { return *m_operator; }
  MultiListBox& Werte() { return *m_werte; }
  // The from and to value control of the current field's kind (null for
  // list fields).
  Edit* Von();
  Edit* Bis();
  ListBox& SortFelder() { return *m_sortFelder; }
  CheckBox& Absteigend() { return *m_ab; }
  CheckBox& Aufsteigend() { return *m_auf; }
  CheckBox& Verknuepfung(std::uint16_t op);
  PushButton& Button(std::uint16_t id);
  FixedText& SchreibschutzHinweis() { return *m_hinweis; }
  const c_kxgKVRRKTAF_List& Gespeicherte() const { return m_liste; }
  bool Modified() const { return m_modified; }
  std::int16_t Karte() const { return m_karte; }
  const t_EinschraenkungList& Einschraenkungen() const { return m_einschr; }
  const t_EinschraenkungList& Sortierungen() const { return m_sort; }

 private:
  template <class T>
  T* Add(T* control, std::uint16_t id, std::int32_t kind);
  std::int32_t Click(void* button);
  std::int32_t Select(void* list);
  std::int32_t CloseUp(void* combo);
  std::int32_t Modify(void*);

  const t_KxfAuswahl* Feld(const std::string& name) const;
  void WertFelder(bool leeren);
  void SetStandard();
  void SetErweitert();
  void SetStartMode();
  void ShowKeines();
  void ShowEinschraenkungen();
  void MarkiereEinschraenkung(const t_Einschraenkung& e);
  // Is the input of the card in front complete? Reports what is missing.
  bool CheckGueltig();
  // The restriction of the current field read from the value controls.
  RC LeseEinschraenkungAusFeldern(t_Einschraenkung* e);
  // The entry of the card in front, made from the controls.
  bool MacheEintrag(t_Einschraenkung* e, bool* isSort);
  void Meldung(std::uint16_t item);
  // The filter text of the shown entries; RC_FAIL when it cannot be built.
  RC BaueFilterText(std::string* text);
  void SortiereNachEbene();
  void Sperre(bool block) { m_blocked = block; }

  c_KxfKatalog m_katalog;
  c_kxgKVRRKTAF_List m_liste;
  utc_ControlList m_controls;
  std::string* m_nameOut;
  bool m_sortByLevel;
  std::string m_filterText;
  std::string m_geladen;  // name of the filter shown; empty for a new one
  std::string m_feld;     // current field
  std::string m_sortFeld; // current sort field
  std::string m_vorherigeAuswahl;
  t_EinschraenkungList m_einschr;
  t_EinschraenkungList m_sort;
  // Each line of list 44: 0 a restriction, 1 a sort entry, -1 a joining
  // line; and the entry's index in its list.
  std::vector<std::pair<int, std::size_t>> m_zeilenEintrag;
  std::int32_t m_zeile = 0;  // selected line (extended form)
  std::int16_t m_karte = KXF_CARD_RESTRICT;
  bool m_modified = false;
  bool m_blocked = false;
  bool m_erweitert = false;
  bool m_constructing = true;

  utc_ComboBox* m_name = nullptr;
  FixedText* m_hinweis = nullptr;
  MultiLineEdit* m_beschr = nullptr;
  MultiListBox* m_zeilen = nullptr;
  std::vector<PushButton*> m_buttons;
  ListBox* m_felder = nullptr;
  utc_ComboBox* m_operator = nullptr;
  FixedText* m_ebene = nullptr;
  MultiListBox* m_werte = nullptr;
  Edit* m_datumVon = nullptr;
  Edit* m_datumBis = nullptr;
  Edit* m_zahlVon = nullptr;
  Edit* m_zahlBis = nullptr;
  Edit* m_textVon = nullptr;
  Edit* m_textBis = nullptr;
  Edit* m_jahrVon = nullptr;
  Edit* m_jahrBis = nullptr;
  CheckBox* m_exVon = nullptr;
  CheckBox* m_exBis = nullptr;
  FixedText* m_bisLabel = nullptr;
  ListBox* m_sortFelder = nullptr;
  CheckBox* m_ab = nullptr;
  CheckBox* m_auf = nullptr;
  CheckBox* m_und = nullptr;
  CheckBox* m_oder = nullptr;
  CheckBox* m_auf_klammer = nullptr;
  CheckBox* m_zu_klammer = nullptr;
  std::vector<Window*> m_card[4];
};
