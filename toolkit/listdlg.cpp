#include "toolkit/listdlg.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_paths.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/listidlg.h"
#include "toolkit/utc_power.h"

namespace {

constexpr const char* kSource = "listdlg";
constexpr std::uint16_t DLG_LIST = 19305;
constexpr std::uint16_t ID_OK = 10, ID_CANCEL = 8, ID_LIST = 21, ID_HELP = 14, ID_PRINT = 15, ID_SAVE = 16,
                        ID_EMAIL = 18, ID_FRAME = 20, ID_TEXT1 = 22, ID_TEXT2 = 23;
constexpr std::int32_t KIND_OKBUTTON = 39, KIND_CANCELBUTTON = 37, KIND_HELPBUTTON = 36, KIND_LISTBOX_LIST = 28;

void Trace(const char* source, const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(source, __LINE__, "%s", text);
}

// The first "%s" of format replaced by value (formats are the resource library's).
String FormatOne(const String& format, const String& value) {
  std::string text = format.Std();
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value.Std());
  return String(text);
}

IN_AnwInfoReader g_anwInfoReader = nullptr;

}  // namespace

cv2_ListDialog::cv2_ListDialog(Window* parent, const Link& focusLink, const String& listName, bool withFrame,
                               const char* printText, const char* printHelpText, bool linkOnEveryControl,
                               bool withEmail)
    : ModalDialog(parent, ResId(DLG_LIST)), m_parent(parent) {
  Trace(kSource, "cv2_ListDialog::cv2_ListDialog() Entry");
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new OKButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  auto* save = static_cast<PushButton*>(add(new PushButton(this, ResId(ID_SAVE)), ID_SAVE, KIND_PUSHBUTTON));
  auto* cancel = static_cast<PushButton*>(add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON));
  auto* print = static_cast<PushButton*>(add(new PushButton(this, ResId(ID_PRINT)), ID_PRINT, KIND_PUSHBUTTON));
  auto* email = static_cast<PushButton*>(add(new PushButton(this, ResId(ID_EMAIL)), ID_EMAIL, KIND_PUSHBUTTON));
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  auto* text1 = add(new FixedText(this, ResId(ID_TEXT1)), ID_TEXT1, KIND_FIXEDTEXT);
  auto* text2 = add(new FixedText(this, ResId(ID_TEXT2)), ID_TEXT2, KIND_FIXEDTEXT);
  add(new GroupBox(this, ResId(ID_FRAME)), ID_FRAME, KIND_GROUPBOX);
  m_list = static_cast<ListBox*>(add(new ListBox(this, ResId(ID_LIST)), ID_LIST, KIND_LISTBOX_LIST));
  m_email = withEmail;
  text1->Disable();
  text1->Hide();
  text2->Disable();
  text2->Hide();
  if (linkOnEveryControl) {
    for (std::uint32_t i = 0; i < m_controls.Count(); ++i) {
      auto* entry = static_cast<utc_CtrlHook*>(m_controls.GetObject(i));
      if (auto* control = dynamic_cast<Control*>(entry->control)) control->SetGetFocusHdl(focusLink);
    }
  } else {
    m_controls.SetFocusHdl(focusLink);
  }
  m_controls.Complete(ID_LIST, nullptr, 1, this);
  OKButton* ok = static_cast<OKButton*>(m_controls.FindControl(ID_OK));
  print->SetClickHdl(tl_MakeLink<&cv2_ListDialog::PrintButtonHandler>(this));
  save->SetClickHdl(tl_MakeLink<&cv2_ListDialog::SaveButtonHandler>(this));
  ok->SetClickHdl(tl_MakeLink<&cv2_ListDialog::OKHandler>(this));
  email->SetClickHdl(tl_MakeLink<&cv2_ListDialog::EmailButtonHandler>(this));
  cancel->SetClickHdl(tl_MakeLink<&cv2_ListDialog::CancelHandler>(this));
  if (!m_email) email->Hide();
  cancel->Hide();
  if (printText) print->SetText(printText);
  if (printHelpText) print->SetHelpText(printHelpText);
  SetText(FormatOne(GetText(), listName));
  uCenterDialog(this, parent, nullptr);
  m_listPart = new cv2_ListImpDialog(this, m_list, listName, withFrame);
  Trace(kSource, "cv2_ListDialog::cv2_ListDialog() Exit");
}

cv2_ListDialog::~cv2_ListDialog() { delete m_listPart; }

void cv2_ListDialog::AddItem(const char* text) { m_listPart->AddItem(text); }

std::uint16_t cv2_ListDialog::LoadFile(const char* path) {
  const std::uint16_t rc = m_listPart->LoadFile(path);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "cv2_ListDialog::LoadFile Exit, nRC=%u", rc);
  return rc;
}

void cv2_ListDialog::SetListFont(const Font& font) { m_list->SetFont(font); }

void cv2_ListDialog::SelectFirst() { m_list->SelectEntryPos(0); }

std::int32_t cv2_ListDialog::PrintButtonHandler(void* arg) {
  Trace(kSource, "cv2_ListDialog::PrintButtonHandler() Entry");
  m_listPart->PrintButtonHandler(arg);
  Trace(kSource, "cv2_ListDialog::PrintButtonHandler() Exit");
  return 0;
}

std::int32_t cv2_ListDialog::SaveButtonHandler(void* arg) {
  Trace(kSource, "cv2_ListDialog::SaveButtonHandler() Entry");
  m_listPart->SaveButtonHandler(arg);
  Trace(kSource, "cv2_ListDialog::SaveButtonHandler() Exit");
  return 0;
}

std::int32_t cv2_ListDialog::EmailButtonHandler(void* arg) {
  Trace(kSource, "cv2_ListDialog::EmailButtonHandler() Entry");
  m_listPart->EmailButtonHandler(arg);
  Trace(kSource, "cv2_ListDialog::EmailButtonHandler() Exit");
  return 0;
}

std::int32_t cv2_ListDialog::OKHandler(void*) {
  if (m_mayClose) EndDialog(0);
  return 0;
}

std::int32_t cv2_ListDialog::CancelHandler(void*) {
  if (m_mayClose) EndDialog(2);
  return 0;
}

// ---- application information viewer ---------------------------------------

IN_AnwInfoReader IN_SetAnwInfoReader(IN_AnwInfoReader reader) {
  IN_AnwInfoReader old = g_anwInfoReader;
  g_anwInfoReader = reader;
  return old;
}

std::uint16_t IN_ViewAnwInfo(const IN_AnwInfoRequest& request) {
  Trace("sb_msg", "IN_ViewAnwInfo() Entry");
  std::string anw(request.anwKurz ? request.anwKurz : ProgInfo.szAnwKurz);
  anw = anw.substr(0, 4);
  std::int16_t number = request.number;
  const std::string file = IN_GetTempFileName("cv2", nullptr);
  if (ut_Trace(1)) ut_TracePrintf("sb_msg", __LINE__, "IN_ViewAnwInfo() Blob-File=%s", file.c_str());
  RC rc = RC_NOTWIRED;
  if (g_anwInfoReader) {
    rc = g_anwInfoReader(anw.c_str(), number, file);
    if (rc == RC_NOROW && anw.size() >= 2 && (anw[0] == 'U' || anw[0] == 'u') && (anw[1] == 'Q' || anw[1] == 'q') &&
        number == 1) {
      number = 0;
      rc = g_anwInfoReader(anw.c_str(), number, file);
    }
  } else {
    static bool reported = false;
    rc = ut_NotWired("IN_ViewAnwInfo (KVRRXLAI)", &reported);
  }
  if (rc == RC_NOROW) {
    (void)ui_ShowBox(nullptr, BoxKind::Info, BOX_OK, "", res_String(16404, 2));
  } else if (rc != RC_OK) {
    IN_ErrorBox(16, 16404, 1);
  } else {
    auto* dialog = new (std::nothrow) cv2_ListDialog(nullptr, request.focusLink, request.title, true, nullptr,
                                                     nullptr, request.linkOnEveryControl, false);
    if (!dialog) {
      rc = RC_NOMEM;
      IN_ErrorBox(16, 16404, 3);
    } else {
      if (request.font) dialog->SetListFont(*request.font);
      (void)dialog->LoadFile(file.c_str());
      dialog->SelectFirst();
      (void)dialog->Execute();
      delete dialog;
    }
  }
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
  if (ut_Trace(1)) ut_TracePrintf("sb_msg", __LINE__, "IN_ViewAnwInfo() Exit rc=%u", static_cast<unsigned>(rc));
  return rc;
}
