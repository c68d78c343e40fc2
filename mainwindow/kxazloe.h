// Deleting the selected cases part by part: the used-vehicle part ("UQ  ",
// chosen at start), the repair-calculation part ("FI  ") and the order part
// ("AU  "). Each case is locked, its chosen parts deleted in one
// transaction through the case store, the case unlocked, and the deletion
// registered for the branch exchange when it is on.
//
// A deletion counts only when it happened: nothing chosen, nothing there to
// delete, a part refused and a failed commit are all failures, and a
// failure is never registered for other branches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"

// Resource number of the dialog.
constexpr std::uint16_t DLG_KXAZLOE = 4345;

// The parts to delete.
struct t_AzLoeschTeile {
  bool bTeilFI = false;
  bool bTeilUQ = true;
  bool bTeilAU = false;
};

// Deletes the chosen parts of one case for the logged-on user on the
// customer database and, when `registrieren`, registers the deletion for the
// branch exchange. 0 when every chosen part went; RC_PARAM with no part
// chosen; RC_NOROW when none of the chosen parts was there; the lock's,
// a part's (7 for a part the user may not delete) or the commit's result.
RC KXAZLOE_LoescheAZ(const std::string& az, const t_AzLoeschTeile& teile, bool registrieren);

class c_KXAZLOE : public ModalDialog {
 public:
  // For the cases (copied); `nichtRegistrieren` keeps the deletions from
  // the branch exchange (the branch server's own run).
  c_KXAZLOE(Window* parent, std::vector<std::string> cases, bool nichtRegistrieren);

  // Runs one action of the dialog: 40 skip, 44 delete, 45 close, 47 delete
  // this and all further cases, 48 to 50 take a part's check box. 2 when
  // the dialog ended, else 0.
  std::int16_t Dispatcher(std::uint16_t action, std::int16_t mode);
  const std::string& CurrentCase() const { return m_current; }
  // Cases deleted and failures so far.
  std::int32_t Deleted() const { return m_deleted; }
  std::int32_t Failed() const { return m_failed; }
  CheckBox& TeilUQ() { return m_uq; }
  CheckBox& TeilFI() { return m_fi; }
  CheckBox& TeilAU() { return m_au; }

 private:
  std::int32_t Click(void* control);
  void Weiter();
  void Loesche();

  std::vector<std::string> m_cases;
  std::size_t m_pos = 0;
  std::string m_current;
  bool m_nichtRegistrieren;
  bool m_busy = false;
  bool m_alle = false;
  bool m_schliessen = false;
  t_AzLoeschTeile m_teile;
  std::int32_t m_deleted = 0;
  std::int32_t m_failed = 0;
  PushButton m_delete;
  PushButton m_skip;
  PushButton m_all;
  PushButton m_close;
  CheckBox m_uq;
  CheckBox m_fi;
  CheckBox m_au;
  FixedText m_caseText;
};
