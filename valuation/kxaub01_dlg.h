// The equipment value dialog: the grid lines of the chosen equipment with
// their cells (description, installation date, new price, age, class,
// reference value, percent, user value), the sums below, a reset to the
// reference values; OK writes the equipment into the case (not when the
// dialog only shows the case's equipment), Back ends with 2 and writes
// nothing. The values and the write-back are c_DLG_KXAUB01's.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ui_dialog.h"
#include "valuation/kxaub01.h"

class Control;
class FixedText;
class ListBox;
class PushButton;

class c_KXAUB01_Dlg : public ModalDialog {
 public:
  static constexpr std::uint16_t ID_GRID = 160;
  static constexpr std::uint16_t ID_KVRWERT = 140;
  static constexpr std::uint16_t ID_OK = 21;
  static constexpr std::uint16_t ID_ZURUECK = 141;

  // `mode` 1: the case's equipment is only shown.
  c_KXAUB01_Dlg(Window* parent, t_NdKVRRKAKT* tree, const t_AvZeiger& elements, int mode);
  ~c_KXAUB01_Dlg() override;

  c_DLG_KXAUB01& Werte() { return m_werte; }
  // The grid line's text as shown: the eight cells separated by " | ".
  std::string Zeile(const t_AvElement& line) const;
  PushButton* Button(std::uint16_t id) const;
  ListBox* Liste() const { return m_pGrid.get(); }
  // A double click on a line moves it to its next devaluation class (with
  // right 8020; without it the no-right box) and values it again.
  void KlasseWechseln(std::uint16_t row);
  // The write-back's result after OK.
  RC GetResult() const { return m_nRc; }

 private:
  void FuelleMaske();
  std::int32_t PbOkClickHdl(Control*);
  std::int32_t PbZurueckClickHdl(Control*);
  std::int32_t PbKvrWertClickHdl(Control*);
  std::int32_t GridDoppelklickHdl(Control*);

  t_NdKVRRKAKT* m_pTree;
  int m_mode;
  c_DLG_KXAUB01 m_werte;
  std::unique_ptr<FixedText> m_pTitel, m_pNp, m_pSonder, m_pFussnote, m_pGesamt;
  std::unique_ptr<ListBox> m_pGrid;
  std::unique_ptr<PushButton> m_pKvrWert, m_pOk, m_pZurueck;
  RC m_nRc = RC_OK;
};
