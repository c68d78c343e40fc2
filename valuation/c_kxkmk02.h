// The manual mileage correction of a case whose mileage lies within the
// km-difference step table: a whole percent from -5 to 5 on top of the
// automatic correction, shown with the price, the mileages and the amounts.
// OK writes the manual figures and the corrected value into the case;
// Cancel puts the engine's figures back as they were and writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ui_dialog.h"

class c_EzlKmKorrektur;
class c_NUMFIELD;
class CheckBox;
class Control;
class FixedText;
class GroupBox;
class PushButton;
struct t_NdKVRRKAKT;

class c_KXKMK02 : public ModalDialog {
 public:
  static constexpr std::int32_t MIN_PROZENT = -5;
  static constexpr std::int32_t MAX_PROZENT = 5;

  c_KXKMK02(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, bool readOnly);
  ~c_KXKMK02() override;

  // The text a control of the dialog shows (empty for an unknown id).
  String Anzeige(std::uint16_t id) const;
  c_NUMFIELD& ProzentFeld() { return *m_pProzent; }
  PushButton& OkButton() { return *m_pOk; }
  PushButton& CancelButton() { return *m_pCancel; }
  bool Fehler() const { return m_bFehler != 0; }

 private:
  void Fuelle();
  // Refuses a percent outside the range with the message; true when valid.
  bool PruefeProzent();
  std::int32_t ModifyHdl(Control*);
  std::int32_t ClickHdl(Control*);

  t_NdKVRRKAKT* m_pAz;
  c_EzlKmKorrektur& m_engine;
  std::uint8_t m_bFehler = 0;
  double m_kopieMonatKmPreis;
  double m_kopieProzent;
  double m_kopieBetrag;
  std::vector<std::unique_ptr<FixedText>> m_texte;
  std::vector<std::unique_ptr<GroupBox>> m_rahmen;
  std::unique_ptr<c_NUMFIELD> m_pProzent;
  std::unique_ptr<PushButton> m_pOk, m_pCancel, m_pHilfe;
  std::unique_ptr<FixedText> m_pSchalterText;
  std::unique_ptr<CheckBox> m_pSchalter;
};
