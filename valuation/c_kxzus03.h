// The tyre dialog: the tyres of a case axle by axle in a grid (axle,
// designation, size, further designation, the treads of the four wheel
// positions and their retread flags), the tyre values of the set, axles
// inserted, added and deleted, one axle copied onto another, the mounted set
// and a second set, the tread unit and the spare-wheel equipment.
//
// What holds:
// - The dialog works on the tyre model of the case tree it is given (the
//   condition dialog's working copy). Every change goes into the tree's tyre
//   rows at once, whole or not at all, and the tyre values and the condition
//   valuation are computed again at once.
// - OK keeps what was done. Closing the window any other way (Escape, the
//   window's close box) puts the tree's tyre rows, valuation figures and
//   vehicle row back as they were when the dialog was built.
// - The constructor changes nothing, so that the condition dialog can build
//   the dialog only to ask whether the tyres fit its simple layout.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/c_numfield.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_dialog.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrmrei.h"
#include "toolkit/utc_grd.h"
#include "toolkit/utc_list.h"
#include "valuation/c_reifengroessebox.h"

class Button;
class c_KeyVoid_Text;
class c_ReifenKatalog;
class c_Reifenbewertung;
struct t_NdKVRRKAKT;
struct t_ReifenEintrag;

// The tree's tyre rows replaced by the rows of the tyre set, whole or not
// at all (the spare-wheel code with them); RC_NOMEM leaves the rows as
// they were.
RC Kx_SchreibeReifensatz(t_NdKVRRKAKT* tree, c_Reifenbewertung& reifen);

class c_KXZUS03 : public ModalDialog {
 public:
  // Control ids of resource 4314.
  enum : std::uint16_t {
    ID_INFO = 21, ID_GRID = 50, ID_SCROLL = 51, ID_HERSTELLER = 52, ID_GROESSE = 53, ID_PROFIL = 54,
    ID_KOPIE_BEN = 60, ID_KOPIE_GROESSE = 61, ID_KOPIE_SICHER = 62, ID_KOPIE_LA = 63, ID_KOPIE_RA = 70,
    ID_KOPIEREN = 71, ID_EINFUEGEN = 72, ID_NOTRAD_RAHMEN = 75, ID_NOTRAD = 76, ID_MM = 78, ID_PROZENT = 79,
    ID_WERT = 81, ID_WERT_MONTIERT = 84, ID_WERT_ZWEIT = 87, ID_VOR = 91, ID_NACH = 92, ID_LOESCHEN = 93,
    ID_OK = 100, ID_HELP = 101, ID_PANNENSET = 102, ID_MONTIERT = 103, ID_ZWEITSATZ = 104
  };
  // Accelerator items of resource 4814.
  enum : std::uint16_t { KEY_FLAG = 20, KEY_NEXT = 21, KEY_PREV = 22 };
  static constexpr std::int16_t kSpalten = 12;

  // The in-cell editors: the designation, the size (completed from the tyre
  // catalogue) and the tread. Return or Tab ends their edit, Escape cancels it.
  class c_ComboBox : public c_UIOComboBox {
   public:
    c_ComboBox(Window* parent, const ResId& id, utc_Grid* grid) : c_UIOComboBox(parent, id, grid) {}
    void KeyInput(const KeyEvent& event) override;
  };
  class c_ComboBoxRGR : public c_UIOComboBoxReifenGroesse {
   public:
    c_ComboBoxRGR(Window* parent, const ResId& id, utc_Grid* grid) : c_UIOComboBoxReifenGroesse(parent, id, grid) {}
    void KeyInput(const KeyEvent& event) override;
  };
  class c_SpinField : public c_RealPosSpinField {
   public:
    c_SpinField(Window* parent, utc_Grid* grid) : c_RealPosSpinField(parent, 0u, true), m_grid(grid) {}
    void KeyInput(const KeyEvent& event) override;

   private:
    utc_Grid* m_grid;
  };

  // tree: the case tree whose tyres are edited; designations: the tyre makes
  // offered in the designation box (may be null).
  c_KXZUS03(Window* parent, c_ReifenKatalog* katalog, c_KeyVoid_Text* designations, t_NdKVRRKAKT* tree,
            bool readOnly);
  ~c_KXZUS03() override;

  // 0 after OK; 9 when the tyre selection dialog could not be made; 2 (or
  // the result it was ended with) after any other close, the tyres as they
  // were.
  std::int16_t Execute();
  // The tyres do not fit the condition dialog's simple layout.
  bool Kx_IsBereifungEingeschraenkt() const;

  // The text of a grid cell (data coordinates of the shown set).
  String Kx_ZellText(std::int16_t column, std::int16_t row);
  // The tread of the current cell's position: v in the shown unit, ind -1
  // for no value; apply clamps v and shows it in the tread field. Whether a
  // value had to be clamped.
  bool Kx_SetzeProfiltiefe(double v, std::int16_t ind, bool apply);
  // The spin steps of the tread field from its text, each applied.
  double Kx_SpinSchritt(double w, int direction) const;
  // A catalogue tyre (or one typed by hand) for the current axle.
  void Kx_SetzeKatalogreifen(const t_KVRRMREI& tyre, bool manual);
  // The retread flag of a flag column of a row toggled (only where the
  // position has a tread).
  void Kx_ToggleKennzeichen(std::int16_t column, std::int16_t row);
  // Makes the cell current as the grid's start of an edit does: its axle
  // becomes the current axle.
  void Kx_WaehleZelle(std::int16_t column, std::int16_t row);
  // The axle rows of the shown set, as indexes of the tyre set.
  std::vector<int> Kx_Zeilen() const;

  utc_ControlList& GetControls() { return m_controls; }
  utc_Grid* GetGrid() const { return m_grid; }
  c_Reifenbewertung& Reifen() { return *m_reifen; }
  utc_GridCell GetZelle() const { return m_zelle; }

 private:
  std::int32_t Kx_GridGetData(utc_Grid* grid);
  std::int32_t Kx_GridStartEdit(utc_Grid* grid);
  std::int32_t Kx_GridEndEdit(utc_Grid* grid);
  std::int32_t Kx_GridDoubleClick(utc_Grid* grid);
  std::int32_t Kx_SpinUp(SpinField*) { return Spin(1); }
  std::int32_t Kx_SpinDown(SpinField*) { return Spin(-1); }
  std::int32_t Kx_SpinFirst(SpinField*) { return Spin(-2); }
  std::int32_t Kx_SpinLast(SpinField*) { return Spin(2); }
  std::int32_t Kx_SpinModify(void*);
  std::int32_t Kx_HerstellerCloseUp(utc_ComboBox*);
  std::int32_t Kx_SelectReifenGroesse(utc_ComboBox*);
  std::int32_t Kx_ClickButton(Button* button);
  std::int32_t Kx_ClickKopieren(Button*);
  std::int32_t Kx_ClickEinfuegen(Button*);
  std::int32_t Kx_ClickEinheit(Button* button);
  std::int32_t Kx_ClickSatz(Button* button);
  std::int32_t Kx_AccelSelect(Accelerator* accel);
  std::int32_t Kx_GetFocus(utc_ControlList* list);
  std::int32_t Kx_FokusGitter(void*);

  std::int32_t Spin(int direction);
  t_ReifenEintrag* Aktuell();
  // The shown unit: "P" percent, "M" millimetres (also for any other code).
  const char* Einheit() const;
  bool Zweitsatz() const;
  void Kx_PflegeHerstellerListe();
  void Kx_UebernimmHersteller(const String& text);
  // The typed size looked up in the catalogue; false when it has none.
  bool Kx_UebernimmGroesse();
  void Kx_NeueAchse(int position);
  void Kx_LoescheAchse();
  void Kx_ClickNotrad(std::uint16_t clicked);
  void Kx_ZeigeKopie();
  // Writes the tyre set into the tree, values it again and shows the values.
  void Kx_ZeigeReifenwerte();
  void Kx_SetReadOnly();
  void Kx_Platziere(Window* editor, bool combo);
  void Neuzeichnen();
  RC Wiederherstellen();

  Accelerator m_accel;
  utc_ControlList m_controls;
  utc_Grid* m_grid = nullptr;
  c_ComboBox* m_hersteller = nullptr;
  c_ComboBoxRGR* m_groesse = nullptr;
  c_SpinField* m_profil = nullptr;
  Window* m_editor = nullptr;
  utc_GridCell m_zelle{-1, -1};
  bool m_readOnly;
  bool m_gridGruppe = false;
  std::int16_t m_ergebnis = 0;
  bool m_ok = false;
  c_ReifenKatalog* m_katalog;
  t_NdKVRRKAKT* m_tree;
  std::unique_ptr<c_Reifenbewertung> m_reifen;
  Link m_prevGetFocus;
  std::uint16_t m_letzterFokus = 0;
  // The copy area: two axle rows and two catalogue rows.
  t_KVRRKARE m_kopieIst{}, m_kopieVergleich{};
  t_KVRRMREI m_kopieRef{}, m_kopieSerie{};
  // The tree's tyre part as it was when the dialog was built.
  std::vector<t_KVRRKARE> m_altReifen;
  t_KVRRKAFZ m_altKafz{};
  t_KVRRKAFH m_altKafh{};
};
