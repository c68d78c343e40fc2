// The tyre selection dialog: the tyres of the case's tyre catalogue in a
// grid with a type-ahead search over the sizes, or, with the free-input box
// ticked, seven fields that describe a tyre typed by hand. OK points the
// caller's record pointer at the chosen catalogue tyre (which belongs to the
// catalogue) or fills the caller's own record with the typed tyre (number
// -1, price stored net); Cancel leaves pointer and record untouched.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_dialog.h"
#include "tables/kvrrmrei.h"
#include "toolkit/utc_list.h"

class Button;
class Edit;
class utc_Grid;
class c_ReifenKatalog;
struct t_NdKVRRKAKT;

class c_KXZUS02 : public ModalDialog {
 public:
  // Control ids of resource 4315.
  enum : std::uint16_t {
    ID_GRID = 43, ID_SCROLL = 44, ID_GROESSE = 50, ID_TRAGF = 51, ID_GESCHW = 52, ID_ART = 53, ID_SICHER = 54,
    ID_PROFIL = 55, ID_PREIS = 56, ID_FREI = 57, ID_SUCHE = 58, ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23
  };

  // freieEingabe: the caller's free-input flag, kept equal to the box;
  // record: the caller's pointer to the tyre record it prepared.
  c_KXZUS02(Window* parent, bool* freieEingabe, c_ReifenKatalog* katalog, t_NdKVRRKAKT* root, t_KVRRMREI** record);
  ~c_KXZUS02() override;

  // 0 the choice was taken, 2 cancelled; without catalogue RC_FAIL, a failed
  // catalogue load its result, both without showing the dialog.
  std::int16_t Execute();
  void KeyInput(const KeyEvent& event) override;

  // The text of a grid cell for the catalogue tyre of a row.
  static String Kx_ZellText(const t_KVRRMREI& tyre, std::int16_t row, std::int16_t column, const t_NdKVRRKAKT* root);
  // Takes the choice: RC_OK taken, RC_FAIL not (a message was shown and
  // the named field has the focus).
  RC Kx_Uebernehmen();
  // The free-input fields from a record (nothing for none).
  void Kx_ZeigeReifen(const t_KVRRMREI* tyre);
  // Runs the type-ahead search over the search field's text.
  std::int32_t Kx_SucheModify(void*);

  utc_ControlList& GetControls() { return m_controls; }
  utc_Grid* GetGrid() const { return m_grid; }
  const t_KVRRMREI* GetGewaehlt() const { return m_gewaehlt; }

 private:
  std::int32_t Kx_GridGetData(utc_Grid* grid);
  std::int32_t Kx_GridStartEdit(utc_Grid* grid);
  std::int32_t Kx_GridEndEdit(utc_Grid*) { return 0; }
  std::int32_t Kx_GridClick(utc_Grid* grid);
  std::int32_t Kx_GridDoubleClick(utc_Grid* grid);
  std::int32_t Kx_GridSelect(utc_Grid* grid);
  std::int32_t Kx_ClickButton(Button* button);
  std::int32_t Kx_ClickFreieEingabe(Button* button);
  std::int32_t Kx_AccelSelect(Accelerator* accel);
  std::int32_t Kx_GetFocus(utc_ControlList* list);
  void Kx_VersteckeSuche();
  void Kx_FeldFreigabe();
  // Shows a message of string list 4401 and moves the focus to the control.
  RC Meldung(const String& text, std::uint16_t focus);
  // The price as the dialog shows it (gross unless the list price is net).
  double AnzeigePreis(double net) const;
  void WaehleZeile(std::int16_t row, std::int16_t column);

  Accelerator m_accel;
  utc_ControlList m_controls;
  utc_Grid* m_grid = nullptr;
  Edit* m_suche = nullptr;
  Link m_prevGetFocus;
  bool m_gridFocus = false;
  std::uint16_t m_letzterFokus = 0;
  String m_letzteSuche;
  c_ReifenKatalog* m_katalog;
  t_NdKVRRKAKT* m_root;
  t_KVRRMREI** m_record;
  t_KVRRMREI* m_gewaehlt = nullptr;
  bool* m_frei;
};
