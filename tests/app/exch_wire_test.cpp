// The program wires the export of the selected cases into the main window;
// the automatic export targets, whose options are not built, answer that
// they are not wired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kx_wire.h"
#include "mainwindow/kxhpt_mail.h"

TEST(ExchangeWiring, ExportOfSelectedCasesIsWired) {
  kx_WireProgram();
  const kxhpt_ExportFn exportCases = kxhpt_Export();
  ASSERT_NE(exportCases, nullptr);
  std::string file;
  for (std::uint16_t id : {187, 287, 288, 289})
    EXPECT_EQ(exportCases({"D0000001"}, id, &file), RC_NOTWIRED) << id;
  EXPECT_TRUE(file.empty());
}
