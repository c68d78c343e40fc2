// The print confirmation after the mandatory-field check: the findings for
// the case in a list, "print anyway" or "stop". With errors among the
// findings only "stop" is offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class ListBox;
class c_VP_Pflichtfeldpruefung;
struct t_NdKVRRKAKT;

constexpr std::uint16_t DLG_KXDRU18 = 4337;

class c_Dlg_KXDRU18 : public ModalDialog {
 public:
  // The findings to show (not owned), the case (not owned), the case number
  // for the title line and the mode (non-zero: the findings hold errors).
  c_Dlg_KXDRU18(Window* parent, std::vector<std::string>* messages, const t_NdKVRRKAKT* tree,
                const std::string& az, std::int32_t mode);
  ~c_Dlg_KXDRU18() override;

  // RC_OK to print anyway, RC_DRU_ABBRUCH to stop.
  RC Run();
  std::int32_t ClickHdl(Button* button);

  ListBox& Liste() const { return *m_pListe; }
  utc_ControlList& Controls() { return m_controls; }

 private:
  std::vector<std::string>* m_pMessages;
  const t_NdKVRRKAKT* m_pTree;
  std::string m_sAz;
  std::int32_t m_nMode;
  ListBox* m_pListe = nullptr;
  utc_ControlList m_controls;
};

// What the fee confirmation of a valuation print does with the check: runs
// it on the case (not for a case entered by hand, KAKT_ERF "m"); true when
// the user is to be asked, with the mode of the dialog in *mode (1 when the
// findings hold errors; the combined list then ends with two empty lines
// and the message that errors stop the print).
bool Pflichtfeld_Vorbereiten(c_VP_Pflichtfeldpruefung& check, std::vector<std::string>* combined,
                             const t_NdKVRRKAKT* tree, std::int32_t* mode);
// The check and, when it finds anything, the confirmation dialog. RC_OK:
// print; RC_DRU_ABBRUCH: the user stopped.
RC Pflichtfeld_Bestaetigen(Window* parent, c_VP_Pflichtfeldpruefung& check, std::vector<std::string>* combined,
                           const t_NdKVRRKAKT* tree);
