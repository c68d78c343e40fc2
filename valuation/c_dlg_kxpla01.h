// The dates of a case's way through stock and its reservation: planned
// purchase and sale, the period start and end, the return date, reserved
// until and for whom; beside them the actual dates, the day differences
// and the valuation count and times. It proposes the planned sale date
// from the planned days to sale and points out dates out of order. OK
// writes the dates into the case tree; the caller saves the case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class Date;
class c_kxgKVRRKBKB_List;
class utc_DateField;
struct t_NdKVRRKAKT;

// The sale data as the case administration shows them before they are
// saved: purchase, intake and sale date as typed.
struct t_PlaVerkaufsDaten {
  std::string datumEk;
  std::string datumHer;
  std::string datumVk;
};

class c_DLG_KXPLA01 : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23, ID_EK_P = 44, ID_VK_P = 46, ID_AUFA = 48, ID_AUFE = 50, ID_EK = 52,
    ID_VK = 54, ID_BERV = 56, ID_TAGE_EK = 59, ID_TAGE_VK = 61, ID_TAGE_AUF = 63, ID_RES_BIS = 73, ID_RES_FUER = 75
  };

  c_DLG_KXPLA01(Window* parent, t_NdKVRRKAKT* tree, const t_PlaVerkaufsDaten* verkauf);
  ~c_DLG_KXPLA01() override;

  utc_ControlList& GetControls() { return m_controls; }
  String LabelText(std::uint16_t id) const;
  utc_DateField* Datum(std::uint16_t id) const;

  void ZeigeTage(bool first);
  // Checks that the dates stand in their order (planned purchase, period
  // start and end, return date, planned sale) where the field just left
  // takes part: 3 after a message in the status line, else 0.
  std::int16_t PruefeReihenfolge(std::uint16_t left);
  const String& GetMeldung() const { return m_sMeldung; }

  std::int32_t OnClick(Button* button);
  std::int32_t OnFocus(utc_ControlList* list);

 private:
  void ZeigeDaten();
  bool PruefeDaten();
  void Speichere();
  void SetzeTageText(std::uint16_t id, const Date& from, const Date& to);
  String Beschriftung(std::uint16_t field) const;

  utc_ControlList m_controls;
  Link m_prevFocus;
  t_NdKVRRKAKT* m_pTree;
  const t_PlaVerkaufsDaten* m_pVerkauf;
  std::unique_ptr<c_kxgKVRRKBKB_List> m_pUser;
  std::uint32_t m_herein = 0;  // the intake date, packed; 0 when unknown
  bool m_bPruefung = false;
  String m_sMeldung;
};
