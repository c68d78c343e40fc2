// The program wires the export of the selected cases into the action table;
// the automatic export targets, whose options and hand-off are not built,
// stay unregistered so that the dispatcher reports them.
#include <gtest/gtest.h>

#include "app/kx_wire.h"
#include "toolkit/kx_action.h"

TEST(ExchangeWiring, ExportActionIsRegistered) {
  kx_WireProgram();
  EXPECT_NE(kx_FindAction(74), nullptr);
  for (std::uint16_t id : {187, 287, 288, 289}) EXPECT_EQ(kx_FindAction(id), nullptr) << id;
}
