// The special-model texts of a case (its KVRRKASO rows, joined in list
// order without separator), to read and print; the dialog changes nothing
// in the case. OK ends with 0.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ui_dialog.h"

class Control;
class MultiLineEdit;
class PushButton;
struct t_NdKVRRKAKT;

class c_DLG_KXSOMO01 : public ModalDialog {
 public:
  static constexpr std::uint16_t ID_TEXT = 40;
  static constexpr std::uint16_t ID_OK = 21;
  static constexpr std::uint16_t ID_DRUCK = 24;

  c_DLG_KXSOMO01(Window* parent, t_NdKVRRKAKT* tree);
  ~c_DLG_KXSOMO01() override;

  // The texts of the case's special-model rows, joined.
  static std::string Texte(const t_NdKVRRKAKT* tree);
  String Text() const;
  PushButton* Button(std::uint16_t id) const;

 private:
  std::int32_t Kx_ClickButton(Control* button);

  t_NdKVRRKAKT* m_pTree;
  std::unique_ptr<MultiLineEdit> m_pText;
  std::unique_ptr<PushButton> m_pOk, m_pDruck;
};
