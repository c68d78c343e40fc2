// The list part of the list dialog: the work on the dialog's lines (add,
// load from a file, print, save, hand over to the mail sender). It holds no
// window of its own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class ListBox;
class cv2_ListDialog;
class cv2_LinePrinter;

// Seam to the mail sender (the platform/net layer's mail hand-off): sends the
// response file (/BETREFF= and /TEXT= lines) and returns when the mail has
// been handed over. Until a sender is set, every hand-off fails with
// RC_NOTWIRED.
using cv2_MailSender = RC (*)(const std::string& responseFile);
cv2_MailSender cv2_SetMailSender(cv2_MailSender sender);
cv2_MailSender cv2_GetMailSender();
// The mail disclaimer that the base services append when it is active;
// none until a provider is set.
using cv2_MailDisclaimer = void (*)(std::string* text);
cv2_MailDisclaimer cv2_SetMailDisclaimer(cv2_MailDisclaimer provider);

class cv2_ListImpDialog {
 public:
  cv2_ListImpDialog(cv2_ListDialog* dialog, ListBox* list, const String& listName, bool withFrame);
  virtual ~cv2_ListImpDialog();
  cv2_ListImpDialog(const cv2_ListImpDialog&) = delete;
  cv2_ListImpDialog& operator=(const cv2_ListImpDialog&) = delete;

  void AddItem(const char* text);
  // RC_OK, or RC_FAIL when the file cannot be opened (the list stays as it was).
  std::uint16_t LoadFile(const char* path);
  // The line link of the line printer: 0 when it delivered a line, 3 at the end.
  std::int32_t PrintLine(cv2_LinePrinter* printer);

  std::int32_t PrintButtonHandler(void*);
  std::int32_t SaveButtonHandler(void*);
  std::int32_t EmailButtonHandler(void*);

  // Writes every line into the file, replacing its contents; RC_OK, or
  // RC_FILEOPEN / RC_FAIL after showing box 19403/34 / 19403/33.
  RC SaveToFile(const std::string& path);
  // Writes the mail sender's response file; false when it cannot be written.
  bool WriteMailResponse(const std::string& path);

 private:
  String m_fileName;
  String m_listName;
  std::FILE* m_printFile = nullptr;
  std::uint16_t m_printIndex = 0;
  std::uint16_t m_fromFile = 0;
  std::uint16_t m_withFrame = 0;
  cv2_ListDialog* m_dialog;
  ListBox* m_list;
};
