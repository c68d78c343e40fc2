// The program wires the rebooking and the forwarding list of the selected
// cases into the main window's action table.
#include <gtest/gtest.h>

#include "app/kx_wire.h"
#include "toolkit/kx_action.h"

TEST(AdminWiring, RebookingAndForwardingListOfSelectedCasesAreWired) {
  for (std::uint16_t id : {151, 225}) kx_RegisterAction(id, nullptr);
  kx_WireProgram();
  EXPECT_NE(kx_FindAction(151), nullptr);
  EXPECT_NE(kx_FindAction(225), nullptr);
}
