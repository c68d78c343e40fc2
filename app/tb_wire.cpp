#include "app/tb_wire.h"

#include "base/cv2_globals.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/gz_sql.h"
#include "mainwindow/kxhpt.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_box.h"
#include "print/tb_fonts.h"
#include "print/tb_inp01.h"
#include "print/tb_inp02.h"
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

// A template's input: one line, or several for the text kind 't'. A run
// without a screen keeps the variable's value.
std::int32_t AskInput(void*, const TvInputRequest& request, std::string* text) {
  if (!ui_HasGui()) return RC_OK;
  if (request.kind == 't') return TvDialogINP02(ui_GetAppWindow(), request.name, *text).Run(text);
  return TvDialogINP01(ui_GetAppWindow(), request.name, request.kind, request.maxLen, *text).Run(text);
}

}  // namespace

void tb_WireTextBlocks() {
  TvEnvironment env;
  env.blocks = tv_DatabaseBlocks(MayReadCase, nullptr);
  env.folders = Folders;
  env.storeText = tv_StoreBlockText;
  env.fontReader = tv_ReadTemplateFont;
  tv_SetEnvironment(env);
  tv_SetInputHook(AskInput, nullptr);
}
