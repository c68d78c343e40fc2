// The mileage correction of a case whose mileage lies beyond the
// km-difference step table: the automatic correction up to the edge of the
// table explained, and a whole manual percent on top of it (a surcharge
// for less mileage than normal, a deduction for more). Opened from the
// entry of the mileage (type 1) it has no Cancel and starts without a
// manual percent. OK writes the marker "E", the manual figures and the
// corrected value; Cancel puts the engine's figures back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ui_dialog.h"

class c_EzlKmKorrektur;
class c_POSITIVE_NUMFIELD;
class CheckBox;
class Control;
class FixedText;
class PushButton;
struct t_NdKVRRKAKT;

class c_KXKMK01 : public ModalDialog {
 public:
  c_KXKMK01(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, int type, bool readOnly);
  ~c_KXKMK01() override;

  String Anzeige(std::uint16_t id) const;
  c_POSITIVE_NUMFIELD& ProzentFeld() { return *m_pProzent; }
  PushButton& OkButton() { return *m_pOk; }
  PushButton& CancelButton() { return *m_pCancel; }

 private:
  void Fuelle();
  void FuelleSummen();
  void Setze(std::uint16_t id, const String& text);
  std::int32_t ModifyHdl(Control*);
  std::int32_t ClickHdl(Control*);

  t_NdKVRRKAKT* m_pAz;
  c_EzlKmKorrektur& m_engine;
  bool m_bMehrKm = false;
  double m_autoProzent = 0;  // magnitudes of the automatic correction
  double m_autoBetrag = 0;
  double m_kopieMonatKmPreis;
  double m_kopieProzent;
  double m_kopieBetrag;
  std::vector<std::unique_ptr<FixedText>> m_texte;
  std::unique_ptr<c_POSITIVE_NUMFIELD> m_pProzent;
  std::unique_ptr<PushButton> m_pOk, m_pCancel, m_pHilfe;
  std::unique_ptr<FixedText> m_pSchalterText;
  std::unique_ptr<CheckBox> m_pSchalter;
};
