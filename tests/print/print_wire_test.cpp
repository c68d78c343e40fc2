// The program's print wiring: the case dialog's print button, the print of
// the marked cases (which opens the print, order or purchase-contract
// dialog by the working mode) and the layout manager's action.
#include <gtest/gtest.h>

#include "app/print_wire.h"
#include "print/c_kx_druck.h"
#include "toolkit/kx_action.h"
#include "vehicle/kxiden01_maske.h"
#include "vehicle/kxiden01_seams.h"

namespace {

TEST(PrintWiring, PrintsAndTheLayoutManagerAreWired) {
  kxiden01_WireSubDialog(KXID_PB_IDEN01_DRUCK, nullptr);
  print_Wire();
  EXPECT_NE(kxiden01_FindSubDialog(KXID_PB_IDEN01_DRUCK), nullptr);
  EXPECT_NE(kx_FindAction(105), nullptr);
  EXPECT_NE(kx_FindAction(140), nullptr);
  KX_Druck_SetSeams(t_DruckSeams());
}

}  // namespace
