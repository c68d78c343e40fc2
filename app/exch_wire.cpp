// The exchange actions of the main window: action 74 exports the selected
// cases into an exchange file (".qef", ".zip" or "*.*") that the user
// chooses. The automatic targets (187, and 287 to 289 with their mail
// hand-off) need the automatic export options and the hand-off of the main
// window, which are not built: they stay unregistered, and the dispatcher
// reports them as not wired.
#include "app/exch_wire.h"

#include <string>
#include <vector>

#include "base/in_errorbox.h"
#include "base/ut_trace.h"
#include "exchange/qef.h"
#include "exchange/qefexp01.h"
#include "mainwindow/kxhpt.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "toolkit/kx_action.h"

namespace {

constexpr std::uint16_t kActExport = 74;

RC ActExport(kx_ActionCall&) {
  KXHPT* window = KXHPT::Current();
  std::vector<std::string> cases = window != nullptr ? window->SelectedCases() : std::vector<std::string>();
  if (cases.empty()) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Exportfunktion Aufruf mit leerer Liste!");
    IN_ErrorBox(BOX_OK, "Es ist kein Fall ausgew\xE4hlt.");
    return RC_OK;
  }
  FileDialog dialog(window, FileDialogKind::Save);
  dialog.SetText("Export");
  dialog.AddFilter("Austauschdatei", "*.qef");
  dialog.AddFilter("Archiv", "*.zip");
  dialog.AddFilter("Alle Dateien", "*.*");
  dialog.SetDefaultExt("qef");
  if (dialog.Execute() != 1) return RC_OK;
  qef_AZExport exporter(cases, dialog.GetPath().Std(), true);
  const RC rc = exporter.StartExport();
  Qef_Klasse::qef_SetBlobReadOnly(true);
  if (rc != RC_OK) IN_ErrorBox(BOX_OK, "Der Export endete mit dem Fehler " + std::to_string(rc) + ".");
  return rc;
}

}  // namespace

void exch_WireActions() { kx_RegisterAction(kActExport, &ActExport); }
