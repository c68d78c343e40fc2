#include "app/tb_wire.h"

#include "base/cv2_globals.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/gz_sql.h"
#include "mainwindow/kxhpt.h"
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

// Another case's blocks are read only by a user who may open that case from
// the case list (the same rights, the same dealer rule).
bool MayReadCase(void*, const std::string& caseNo) {
  std::string dealer;
  return sql_AZGetHaendler(cv2_lDbIdDisk, caseNo.c_str(), &dealer) == RC_OK &&
         KXHPT_MayOpenCase(dealer, c_BenutzerHaendler().GetHaendlerNr());
}

}  // namespace

void tb_WireTextBlocks() {
  TvEnvironment env;
  env.blocks = tv_DatabaseBlocks(MayReadCase, nullptr);
  env.folders = Folders;
  env.storeText = tv_StoreBlockText;
  env.fontReader = tv_ReadTemplateFont;
  tv_SetEnvironment(env);
}
