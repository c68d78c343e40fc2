// The first-registration correction dialog: by how many months the first
// registration lies before or after the build year, the percent per month,
// the resulting percent (the user's own where the valuation base is from
// the following build year) and amount. OK writes the block into the case;
// Cancel puts the block back as it was when the dialog opened.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "valuation/c_kxezk01.h"

class CheckBox;
class Control;
class Edit;
class FixedText;
class GroupBox;
class PushButton;

class c_KXEZK01 : public ModalDialog {
 public:
  // open 0: from the dialog's button (a sold case cannot be changed).
  c_KXEZK01(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, int open);
  ~c_KXEZK01() override;

  String Anzeige(std::uint16_t id) const;
  Edit& ProzentFeld() { return *m_pProzent; }
  PushButton& OkButton() { return *m_pOk; }
  PushButton& CancelButton() { return *m_pCancel; }

 private:
  void Fuelle();
  std::int32_t ProzentHdl(Control*);
  std::int32_t ClickHdl(Control*);

  t_NdKVRRKAKT* m_pAz;
  c_KXEZK01_Daten m_daten;
  std::unique_ptr<GroupBox> m_pRahmen;
  std::vector<std::unique_ptr<FixedText>> m_texte;
  std::unique_ptr<Edit> m_pMonate, m_pProzent;
  std::unique_ptr<PushButton> m_pOk, m_pCancel, m_pHilfe;
  std::unique_ptr<CheckBox> m_pSchalter;
};
