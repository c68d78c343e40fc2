// The commercial calculation of one case: planned against actual (stock
// days, yields, one-off and recurring costs), the planned sale date and the
// day the maximum stock days are reached, the valuation's values against
// the prices paid and obtained; the user enters the minimum sale price, the
// marked price and the dealer resale price. OK writes those into the case
// tree (with a price-history row when a price changed); the database is
// written by the case dialog when the case is saved.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class Window;
class c_Besteuerung_List;
class utc_NumEuroField;
struct t_NdKVRRKAKT;

// What the calculation calls in another subsystem: the price after the
// stock-age price strategy (RC_OK with a price).
struct t_KfmSeams {
  RC (*preisNachStandzeit)(const t_NdKVRRKAKT* tree, double* price) = nullptr;
};
void Kfm_SetSeams(const t_KfmSeams& seams);

class c_DLG_KXKFM01 : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23, ID_LISTENPREIS = 75, ID_VK_MIN = 77, ID_AUSZEICH = 79,
    ID_WERTFAKTOREN = 102, ID_TERMINE = 103, ID_VK_WIEDER = 105, ID_ANZAHLUNG = 107, ID_PREISHISTORIE = 120
  };

  c_DLG_KXKFM01(Window* parent, t_NdKVRRKAKT* tree, std::int32_t mode);
  ~c_DLG_KXKFM01() override;

  // Builds and fills the mask and runs the dialog: 0 after OK, 2 after Cancel.
  std::int16_t Execute();

  utc_ControlList& GetControls() { return m_controls; }
  String LabelText(std::uint16_t id) const;

  std::int32_t OnClick(Button* button);

 private:
  void BaueMaske();
  void PruefeRechte();
  void Beschriftung();
  void Berechne(bool first);
  void ZeigeInfo();
  void ZeigeKalkulation();
  void ZeigeVergleich();
  void ZeigeRuduVergleich();
  void ZeigeEingaben();
  bool PruefeEingaben();
  void Speichere();
  void SubDialog(std::uint16_t id);

  void Betrag(std::uint16_t id, double value, std::int16_t ind = 0);
  void Prozent(std::uint16_t id, double value);
  void Text(std::uint16_t id, const String& text);
  utc_NumEuroField* Feld(std::uint16_t id) const;

  utc_ControlList m_controls;
  t_NdKVRRKAKT* m_pTree;
  std::int32_t m_nMode;
  std::unique_ptr<c_Besteuerung_List> m_pSteuer;
  double m_dAuszeich = 0;
  std::int16_t m_nAuszeichInd = -1;
  double m_dVkWieder = 0;
  std::int16_t m_nVkWiederInd = -1;
};
