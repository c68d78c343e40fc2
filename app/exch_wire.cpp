// The export of the main window's selected cases: action 74 writes them into
// an exchange file (".qef", ".zip" or "*.*") that the user chooses; 187 into
// the export folder of the automatic import and export options; 287 to 289
// into a temporary archive that the main window hands to the export-plus
// sending program.
// Action 67 imports cases from an exchange file through the import dialog;
// every imported case passes the import hook (currency marker and
// registration-card number). The earlier residual-value forecasts keep
// their private case copies as exchange text. The E-codes of a VIN answer
// are converted by the exchange part's E-code conversion.
#include "app/exch_wire.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "casestore/kxg_mwst.h"
#include "toolkit/sb_aimex.h"
#include "base/ut_error.h"
#include "exchange/c_ecode_migration.h"
#include "exchange/qef.h"
#include "casestore/c_meldekarte.h"
#include "exchange/qefexp01.h"
#include "exchange/qefimp01.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_mail.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "toolkit/kx_action.h"
#include "vehicle/c_kxidn_vinecode.h"
#include "vehicle/kx_previousnvx.h"

namespace {

constexpr std::uint16_t kActExport = 74;
constexpr std::uint16_t kActImport = 67;
constexpr std::uint16_t kActAutoExport = 187;

// Where the export of the action goes: the user's choice (74), a file in
// the automatic export folder (187), a temporary archive (287 to 289).
// RC_CANCEL when the user chose none.
RC ExportTarget(std::uint16_t action, std::string* file) {
  if (action == kActExport) {
    FileDialog dialog(KXHPT::Current(), FileDialogKind::Save);
    dialog.SetText("Export");
    dialog.AddFilter("Austauschdatei", "*.qef");
    dialog.AddFilter("Archiv", "*.zip");
    dialog.AddFilter("Alle Dateien", "*.*");
    dialog.SetDefaultExt("qef");
    if (dialog.Execute() != 1) return RC_CANCEL;
    *file = dialog.GetPath().Std();
    return RC_OK;
  }
  if (action == kActAutoExport) {
    CV2_AIMPOptions options;
    (void)options.LoadAIMPOptions();
    const std::string folder = options.getExpPathUQ().Std();
    if (folder.empty()) {
      IN_ErrorBox(BOX_OK, "In den Optionen des automatischen Exports ist kein Exportordner eingetragen.");
      return RC_FAIL;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows in the export's own result
    char name[32];
    std::snprintf(name, sizeof name, "UQ%lld.qef", static_cast<long long>(std::time(nullptr)));
    *file = (std::filesystem::path(folder) / name).string();
    return RC_OK;
  }
  return Kxg_GetTempFileName(*file, "UQ", "zip");
}

// The exchange writer protects the case pictures it exports unless the
// database client's INI file switches that off for the used-vehicle export.
bool ProtectExport() {
  std::string value;
  if (IN_GetPrivateProfileString("CV2_AUTO_IMP_EXP", "EXPORT_UQ_WPROTECT", value, cv2_sTbwinIni.GetStr()) == 0)
    return true;
  return value == "1";
}

RC ExportCases(const std::vector<std::string>& cases, std::uint16_t action, std::string* file) {
  RC rc = ExportTarget(action, file);
  if (rc != RC_OK) return rc;
  std::vector<std::string> chosen = cases;
  qef_AZExport exporter(chosen, *file, true);
  Qef_Klasse::qef_SetBlobReadOnly(ProtectExport());
  rc = exporter.StartExport();
  Qef_Klasse::qef_SetBlobReadOnly(true);
  if (rc != RC_OK) IN_ErrorBox(BOX_OK, "Der Export endete mit dem Fehler " + std::to_string(rc) + ".");
  return rc;
}

RC ImportCases(kx_ActionCall& call) {
  c_ImportNachbearbeitung hook;
  QEFDialogIMP01 dialog(KXHPT::Current(), nullptr, Link(),
                        tl_MakeLink<&c_ImportNachbearbeitung::AzImportiertHdl>(&hook));
  const std::int16_t result = dialog.Execute();
  if (result != 2) call.reload = call.info = true;
  return RC_OK;
}

// The E-codes of a VIN answer go through the program's one E-code
// conversion; false when its table could not be read.
bool MigrateVinECode(std::string* eCode) { return c_ECODE_Migration_Instance().MigrateECode(eCode) == RC_OK; }

}  // namespace

void exch_WireActions() {
  (void)vin_SetECodeMigration(&MigrateVinECode);
  kx_RegisterAction(kActImport, &ImportCases);
  kxhpt_WireExport(&ExportCases);
  Kx_SetNvxAzText({&qef_CaseToMemText, &qef_MemTextToCase});
}
