// The calculative calculation of one case: prices with their VAT, margin
// and margin after tax, repair, one-off and recurring costs, commission,
// additional expense, and the net surplus with its ratio to the purchase
// price plus fixed costs. The user may change prices, recurring factors,
// additional expense, tax kind and target ratio, recompute, or let the
// dialog find the price for the target ratio. Closing writes only the
// additional expense back into the case tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class ScrollBar;
class utc_NumericField;
class c_KalkulationKalkulatorischAuto;
struct t_NdKVRRKAKT;

// The figures of the calculation for a printout.
struct t_KalDruckwerte {
  double betrag[19] = {};
  std::string provisionen;  // "<n>p" with n commission records, else empty
};

class c_DLG_KXKAL01 : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_REGEL = 32, ID_DIFFERENZ = 33, ID_VK = 45, ID_EK = 49, ID_WH = 93, ID_ZUSATZ = 103, ID_QUOTE = 114,
    ID_BEENDEN = 180, ID_ZIEL = 182, ID_RECHNEN = 183
  };

  c_DLG_KXKAL01(Window* parent, t_NdKVRRKAKT* tree);
  ~c_DLG_KXKAL01() override;

  utc_ControlList& GetControls() { return m_controls; }
  String LabelText(std::uint16_t id) const;
  void GetDruckwerte(t_KalDruckwerte* out) const;

  // The ratio stepped to the next whole number up or down (by ten with
  // `ten`); a value within a thousandth of a whole number counts as whole.
  static double Schritt(double value, bool up, bool ten);
  void SchrittQuote(bool up, bool ten);

  std::int32_t OnClick(Button* button);
  // Page up and down on the ratio's scroll bar step the ratio.
  std::int32_t OnScroll(ScrollBar* bar);

 private:
  void BaueMaske();
  RC LeseWerte();
  void ZeigeWerte();
  RC UebernimmMaske();
  void Warnung(std::uint16_t item);
  void Betrag(std::uint16_t id, double value);
  void Text(std::uint16_t id, const String& text);
  utc_NumericField* Feld(std::uint16_t id) const;

  utc_ControlList m_controls;
  t_NdKVRRKAKT* m_pTree;
  std::unique_ptr<c_KalkulationKalkulatorischAuto> m_pKalk;
  std::int16_t m_nProvisionen = 0;
  bool m_bWhVonHand = false;
  bool m_bNetto = false;
  // The figures as shown.
  double m_dVk = 0, m_dEk = 0, m_dMwstVk = 0, m_dMwstEk = 0, m_dMarge = 0, m_dSteuer = 0, m_dMargeNetto = 0;
  double m_dProvision = 0, m_dIKosten = 0, m_dFixkosten = 0, m_dGarantie = 0, m_dWh = 0, m_dZusatz = 0;
  double m_dUeberschuss = 0, m_dQuote = 0;
  std::int16_t m_nStatus = 0, m_nIst = 0, m_nSoll = 0, m_nMax = 0;
  char m_cSteuerArt = 'R';
};
