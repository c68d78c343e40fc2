// Program entry of the main program kx: the single application object runs
// the start-up, the program body and the shut-down; its result is the
// process's exit code. "-V" or "/V" answers with the version and ends (on
// standard output when there is no display).
#include "app/cv2_kxapp.h"
#include "app/kx_wire.h"
#include "platform/os/os_safefile.h"

int main(int argc, char** argv) {
  os_PrivateFilesFromNowOn();  // the installation's files are this account's only
  kx_WireProgram();
  cv2_KXApplication application;
  return application.Main(argc, argv);
}
