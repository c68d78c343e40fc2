// The window of the keeper's data-protection declaration: the fields stay
// locked until the user unlocks them; saving records the logged-on user
// and the moment, Cancel leaves the keeper row as it was.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"
#include "valuation/kxhal02.h"

class Button;
class c_kxgKVRRKBKB_List;

class c_KXHAL02_Dlg : public ModalDialog {
 public:
  enum : std::uint16_t { ID_FREIGABE = 21, ID_DATUM = 44, ID_ERFASST = 46, ID_VON = 48, ID_SPEICHERN = 49, ID_ABBRECHEN = 50 };
  // The yes, no and not-stated buttons of each consent, in the order of
  // t_KxDseMaske::zustimmung.
  static constexpr std::array<std::array<std::uint16_t, 3>, 4> kZustimmung = {
      {{28, 29, 30}, {32, 33, 34}, {36, 37, 38}, {40, 41, 42}}};

  c_KXHAL02_Dlg(Window* parent, t_NdKVRRKAKT* tree, char kind);
  ~c_KXHAL02_Dlg() override;
  // 0 after a save, 2 after Cancel.
  std::int16_t Execute() { return ModalDialog::Execute(); }
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }

 private:
  void LadeKaha();
  void SchalteFelder(bool enable);
  void Speichern();
  std::int32_t PbClickHdl(Button* button);

  c_DLG_HAL02 m_aDaten;
  t_NdKVRRKAKT* m_pTree;
  char m_cKind;
  utc_ControlList m_controls;
  std::unique_ptr<c_kxgKVRRKBKB_List> m_pBenutzer;
};
