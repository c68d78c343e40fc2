// The emission class and particulate sticker dialog of a case: the emission
// code of the vehicle documents, the emission key (an entry of KVRRXSKS),
// the particulate sticker and the base-model flag; vehicle kind and fuel
// type are shown only. OK takes the choices into the case tree (the owner
// saves the case later); Cancel leaves the case tree as it was before the
// dialog, also where the emission code was already taken while typing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class utc_ComboBox;
class utc_Edit;
class CheckBox;
class Button;
class c_SchadStoff;
struct t_NdKVRRKAKT;

class c_dlg_kxschad : public ModalDialog {
 public:
  // Control ids of resource 4354.
  enum : std::uint16_t {
    ID_CODE = 12, ID_KIND = 14, ID_FUEL = 16, ID_KEY = 18, ID_STICKER = 20, ID_HELP_STICKER = 24,
    ID_BASE_MODEL = 25, ID_OK = 32, ID_HELP = 33, ID_CANCEL = 34
  };
  // The sticker texts: 0 none, 2 red, 3 yellow, 4 green.
  static String StickerText(std::int16_t sticker);

  c_dlg_kxschad(Window* parent, t_NdKVRRKAKT* tree, std::int16_t number);
  ~c_dlg_kxschad() override;

  // Fills the controls from the case and runs the dialog: 0 after OK, 2
  // after Cancel.
  std::int16_t Execute();

  utc_ControlList& GetControls() { return m_controls; }
  std::int32_t GetChosenKey() const { return m_lKey; }
  std::int16_t GetChosenSticker() const { return m_nSticker; }
  // Takes the emission code typed into edit 12 (4 or 6 characters after
  // removing blanks; other lengths: error box 4480/88).
  void CheckEmissionCode();

  std::int32_t OnClick(Button* button);
  std::int32_t OnCloseUp(utc_ComboBox* combo);
  std::int32_t OnLoseFocus(void*);

 private:
  void FillFromCase();
  void FillKeyCombo();
  void DetermineFromCase();
  void FillStickerCombo(const std::string& allowed);
  // The stickers an entry allows: XSKS_HINW_FN_4 for petrol, else
  // XSKS_HINW_FN_3 and XSKS_HINW_FN_1.
  std::string AllowedStickers(std::int32_t key) const;
  bool BaseModel() const;

  t_NdKVRRKAKT* m_pTree;
  utc_ControlList m_controls;
  std::unique_ptr<c_SchadStoff> m_pKey;
  std::vector<std::pair<std::string, String>> m_fuels;  // fuel type, text
  std::int32_t m_lKey = -1;
  std::int16_t m_nSticker = 0;
  // The vehicle row's emission fields when the dialog opened, for Cancel.
  std::string m_savedCode;
  std::int16_t m_savedCodeInd = -1;
  std::string m_savedKeyText;
  std::int16_t m_savedKeyTextInd = -1;
};
