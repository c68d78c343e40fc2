// The export of the main window's selected cases: action 74 writes them into
// an exchange file (".qef", ".zip" or "*.*") that the user chooses. The
// automatic targets (187, and 287 to 289 with their mail hand-off) need the
// automatic export options, which are not built: they answer not wired.
// Action 67 imports cases from an exchange file through the import dialog;
// every imported case passes the import hook (currency marker and
// registration-card number). The earlier residual-value forecasts keep
// their private case copies as exchange text.
#include "app/exch_wire.h"

#include <string>
#include <vector>

#include "base/in_errorbox.h"
#include "base/ut_error.h"
#include "exchange/qef.h"
#include "casestore/c_meldekarte.h"
#include "exchange/qefexp01.h"
#include "exchange/qefimp01.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_mail.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "toolkit/kx_action.h"
#include "vehicle/kx_previousnvx.h"

namespace {

constexpr std::uint16_t kActExport = 74;
constexpr std::uint16_t kActImport = 67;

RC ExportCases(const std::vector<std::string>& cases, std::uint16_t action, std::string* file) {
  if (action != kActExport) {
    static bool reported = false;
    return ut_NotWired("automatic export of selected cases", &reported);
  }
  FileDialog dialog(KXHPT::Current(), FileDialogKind::Save);
  dialog.SetText("Export");
  dialog.AddFilter("Austauschdatei", "*.qef");
  dialog.AddFilter("Archiv", "*.zip");
  dialog.AddFilter("Alle Dateien", "*.*");
  dialog.SetDefaultExt("qef");
  if (dialog.Execute() != 1) return RC_CANCEL;
  *file = dialog.GetPath().Std();
  std::vector<std::string> chosen = cases;
  qef_AZExport exporter(chosen, *file, true);
  const RC rc = exporter.StartExport();
  Qef_Klasse::qef_SetBlobReadOnly(true);
  if (rc != RC_OK) IN_ErrorBox(BOX_OK, "Der Export endete mit dem Fehler " + std::to_string(rc) + ".");
  return rc;
}

RC ImportCases(kx_ActionCall& call) {
  c_ImportNachbearbeitung hook;
  QEFDialogIMP01 dialog(KXHPT::Current(), nullptr, tl_MakeLink<&c_ImportNachbearbeitung::AzImportiertHdl>(&hook));
  const std::int16_t result = dialog.Execute();
  if (result != 2) call.reload = call.info = true;
  return RC_OK;
}

}  // namespace

void exch_WireActions() {
  kx_RegisterAction(kActImport, &ImportCases);
  kxhpt_WireExport(&ExportCases);
  Kx_SetNvxAzText({&qef_CaseToMemText, &qef_MemTextToCase});
}
