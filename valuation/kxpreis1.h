// The price dialog: the list new price of the case's vehicle, the new-price
// discount in percent and the new price after it (field 47 shows the basic
// value with the series part). A discount gives the price; a typed price
// drops the discount; an emptied discount gets the proposal back. OK checks
// the figures first and writes them into the valuation row only when they
// pass; Cancel leaves the valuation row as it was. For a vehicle entered by
// hand the value-factor button stores the figures and opens the value
// factors.
#pragma once

#include <memory>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"

class Control;
class FixedText;
class PushButton;
class utc_NumericField;
class utc_NumEuroField;
struct t_NdKVRRKAKT;
struct t_KVRRKAFZ;

// price less percent of it.
double Kx_PreisNachAbschlag(double price, double percent);

class c_DLG_KXPREIS1 : public ModalDialog {
 public:
  static constexpr std::uint16_t ID_LNP = 41;
  static constexpr std::uint16_t ID_ABSCHLAG = 44;
  static constexpr std::uint16_t ID_NP = 47;
  static constexpr std::uint16_t ID_WERTFAKTOREN = 24;
  static constexpr std::uint16_t ID_OK = 21;
  static constexpr std::uint16_t ID_CANCEL = 22;

  // `automatic`: opened by the valuation (a discount is proposed);
  // `listPriceGiven`: the reference data supply the list price.
  c_DLG_KXPREIS1(Window* parent, t_NdKVRRKAKT* tree, bool automatic, bool readOnly, bool listPriceGiven);
  ~c_DLG_KXPREIS1() override;

  // 0 after OK, 2 after Cancel.
  std::int16_t Execute();

  utc_NumericField* Feld(std::uint16_t id) const;
  PushButton* Button(std::uint16_t id) const;
  // The reaction to a changed field (41 or 44: the price; 47: the
  // discount dropped); and to the discount field left empty.
  void Kx_ModifyPreis(std::uint16_t id);
  void AbschlagVerlassen();
  // The discount the dialog proposes (the case's total new-price deduction).
  double Vorschlag() const;

 private:
  bool HandErfasst() const;
  double Wert(utc_NumericField* field) const;
  void Setze(utc_NumericField* field, double value);
  // 0, or 3 after the warning with the focus on the field to fill.
  std::int16_t Kx_CheckMskInhalt();
  void Schreiben();
  std::int32_t ModifyHdl(void* field);
  std::int32_t Kx_ClickButton(Control* button);
  RC Kx_ClickWertfaktoren();

  t_NdKVRRKAKT* m_pTree;
  bool m_automatic, m_readOnly, m_listPriceGiven;
  bool m_wertfaktorenGelaufen = false;
  std::unique_ptr<t_KVRRKAFZ> m_vorher;
  std::unique_ptr<FixedText> m_pLabelLnp, m_pHinweis;
  std::unique_ptr<utc_NumEuroField> m_pLnp, m_pNp;
  std::unique_ptr<utc_NumericField> m_pAbschlag;
  std::unique_ptr<PushButton> m_pWertfaktoren, m_pOk, m_pCancel;
};
