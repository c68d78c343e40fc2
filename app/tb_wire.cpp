#include "app/tb_wire.h"

#include "base/cv2_globals.h"
#include "print/tb_fonts.h"
#include "print/tb_process.h"
#include "print/tb_sql.h"

namespace {

// Protocol files go to the program's log folder, pictures come from its
// picture folder.
void Folders(std::string* logFolder, std::string* pictureFolder) {
  *logFolder = cv2_sLogPath.Std();
  *pictureFolder = cv2_sPathPic.Std();
}

}  // namespace

void tb_WireTextBlocks() {
  TvEnvironment env;
  // Blocks of another case need a right check that is not wired yet: without
  // it no other case's block is included.
  env.blocks = tv_DatabaseBlocks(nullptr, nullptr);
  env.folders = Folders;
  env.storeText = tv_StoreBlockText;
  env.fontReader = tv_ReadTemplateFont;
  tv_SetEnvironment(env);
}
