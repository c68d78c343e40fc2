// The program wires the export of the selected cases into the main window;
// the automatic export writes into the folder of the automatic export
// options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kx_wire.h"
#include "mainwindow/kxhpt_mail.h"
#include "platform/ui/ui_box.h"
#include "toolkit/sb_aimex.h"
#include "vehicle/c_kxidn_vinecode.h"

TEST(ExchangeWiring, ExportOfSelectedCasesIsWired) {
  kx_WireProgram();
  const kxhpt_ExportFn exportCases = kxhpt_Export();
  ASSERT_NE(exportCases, nullptr);
  std::string file;
  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_OK);  // no database here: the export fails and says so
  EXPECT_NE(exportCases({"D0000001"}, 187, &file), RC_NOTWIRED);
  CV2_AIMPOptions options;
  EXPECT_EQ(file.rfind(options.getExpPathUQ().Std(), 0), 0u) << file;
  EXPECT_EQ(file.substr(file.size() - 4), ".qef");
  ui_ClearBoxScript();
}

TEST(ExchangeWiring, VinAnswerECodesGoThroughTheECodeConversion) {
  kx_WireProgram();
  const vin_ECodeMigration wired = vin_SetECodeMigration(nullptr);
  ASSERT_NE(wired, nullptr);
  (void)vin_SetECodeMigration(wired);
  std::string code;  // an empty code is left as it is, also without a database
  (void)wired(&code);
  EXPECT_EQ(code, "");
}
