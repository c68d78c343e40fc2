// The program wires the rebooking of the selected cases into the main
// window's action table.
#include <gtest/gtest.h>

#include "app/kx_wire.h"
#include "toolkit/kx_action.h"

TEST(AdminWiring, RebookingOfSelectedCasesIsWired) {
  kx_RegisterAction(151, nullptr);
  kx_WireProgram();
  EXPECT_NE(kx_FindAction(151), nullptr);
}
