#include "app/kxhpt.h"

#include <cstdio>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/ut_async.h"
#include "base/ut_trace.h"
#include "platform/pictures/pic_library.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_box.h"

KXHPT::KXHPT(Window* parent) : WorkWindow(parent), m_menu(ResId(KXHPT_MENU)), m_caseList(this) {
  String title(ProgInfo.szAnwKurz);
  title.EraseTrailingChars(' ');
  if (!cv2_sLogonUser.Std().empty()) title = String(title.Std() + " - " + cv2_sLogonUser.Std());
  SetText(title);
  SetMenuBar(&m_menu);
  SetSizePixel(Size{800, 600});
  m_caseList.Show();
  Resize();
  ut_LinkAsynchron(this);
  ui_SetAppWindow(this);
  // Case pictures are kept in the installation's picture folder and exported
  // for printing into its temporary folder.
  pic_SetFolders(cv2_sPathPic.Std(), cv2_sPathTmp.Std());
}

KXHPT::~KXHPT() {
  pic_SetFolders("", "");
  ui_SetAppWindow(nullptr);
  ut_UnLinkAsynchron(this);
}

void KXHPT::StartupActions() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "KXHPT::StartupActions");
}

RC KXHPT::Dispatcher(KXHPT* window, std::int16_t action, std::int16_t mode, std::int16_t, std::int16_t, void*) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "KXHPT::Dispatcher action=%d mode=%d", action, mode);
  if (action == KXHPT_ITEM_EXIT) {
    if (window != nullptr) (void)window->Close();
    return RC_OK;
  }
  char text[160];
  std::snprintf(text, sizeof text, "Die Aktion %d ist in diesem Programmstand noch nicht verf\xFCgbar.", action);
  IN_ErrorBox(BOX_OK, text);
  return RC_NOTWIRED;
}

void KXHPT::MenuSelect(std::uint16_t id) { (void)Dispatcher(this, static_cast<std::int16_t>(id), 2, 0, 0, nullptr); }

bool KXHPT::Close() {
  Hide();
  if (Application* app = ui_GetApplication()) app->Quit();
  return true;
}

void KXHPT::Resize() {
  const Size area = GetOutputSizePixel();
  const std::int32_t top = ClientTop();
  m_caseList.SetPosSizePixel(Point{0, top}, Size{area.width, area.height > top ? area.height - top : 0});
}
