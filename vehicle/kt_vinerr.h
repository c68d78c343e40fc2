// What the user sees of a failed VIN query: the message of a service code,
// the kind of box a code calls for, the box itself, and the small box with a
// link to a help document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/net_vinclient.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"

class FixedText;
class OKButton;
class PushButton;

// String list of the VIN query's messages.
constexpr std::uint16_t VIN_MSG_LIST = 7429;

// The message for a service code (upper-cased, searched as a substring, the
// first hit of the program's table wins); empty for an unknown code.
std::string VINGetErrText(const std::string& code);

// The box a service code calls for: 0 error box, 1 to 3 and 5 link boxes,
// 4 and 6 information boxes, 7 the question whether to ask for unblocking.
// noticeOn: the advertising-notice setting ("VIN"/"Werbung"/"Hinweis").
std::int16_t VINErrBoxKind(const std::string& code, bool noticeOn);

// Shows the fault's box over parent. 2 when the user answered Yes to the
// unblocking question, else 3.
std::int16_t VINShowErrBox(Window* parent, const NetVinFault& fault);

// A modal box with a message, OK and an optional button that opens a help
// document of the help folder.
class DialogLinkBox : public ModalDialog {
 public:
  DialogLinkBox(Window* parent, const String& title, const String& message);
  ~DialogLinkBox() override;
  void SetLinkText(const String& text);
  void SetDocument(const String& name) { m_document = name; }
  // The help document's file: the help folder's file whose name before the
  // first dot is the document's name before its first dot; empty if none.
  static std::string DocumentFile(const std::string& helpFolder, const std::string& document);

 private:
  Size CalcTextSize(const String& text) const;
  void Layout();
  void Grow(Window* control);
  void LinkClickHdl();

  String m_document;
  String m_message;
  std::unique_ptr<PushButton> m_link;
  std::unique_ptr<FixedText> m_text;
  std::unique_ptr<OKButton> m_ok;
};
