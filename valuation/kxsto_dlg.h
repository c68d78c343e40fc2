// The windows of the two reversals: of a booking into stock (back to
// pre-stock) and of a sale (back to stock). Each shows the data of the
// booking it undoes, asks for the reversal date and a remark and offers to
// give the addresses their former kinds; OK writes through c_KXSTO01 or
// c_KXSTO02 into the caller's tree, Cancel changes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Button;
struct t_KxVerDaten;
struct t_KxStornoDef;

class c_KXSTO_Dlg : public ModalDialog {
 public:
  enum : std::uint16_t { ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23 };
  // sale: the reversal of a sale, else of the booking into stock. The
  // record (may be null) gives the shown texts and takes the remark.
  c_KXSTO_Dlg(Window* parent, t_NdKVRRKAKT* tree, t_KxVerDaten* daten, bool sale);
  ~c_KXSTO_Dlg() override;
  // 0 after OK, 2 after Cancel.
  std::int16_t Execute() { return ModalDialog::Execute(); }
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }
  std::uint16_t DatumId() const;
  std::uint16_t BemerkungId() const;

 private:
  void Kx_FillMaske();
  void Kx_Ok();
  bool Checked(std::uint16_t id) const;
  std::int32_t ClickHdl(Button* button);
  std::int32_t FocusHdl(utc_ControlList* list);
  std::int32_t AccelHdl(Accelerator* accel);

  const t_KxStornoDef& m_rDef;
  t_NdKVRRKAKT* m_pTree;
  t_KxVerDaten* m_pDaten;
  bool m_bFeldFehler = false;
  utc_ControlList m_controls;
  Link m_aFocusAlt;
  std::unique_ptr<Accelerator> m_pAccel;
};
