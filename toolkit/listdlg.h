// The program's general window for a list of text lines: a modal dialog
// (resource 19305) with a list box and buttons to close, print, save and
// send the lines by e-mail. Callers fill it line by line or from a text file
// and run it; the work on the lines is done by its list part.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_types.h"
#include "toolkit/utc_list.h"

class ListBox;
class cv2_ListImpDialog;

class cv2_ListDialog : public ModalDialog {
 public:
  cv2_ListDialog(Window* parent, const Link& focusLink, const String& listName, bool withFrame,
                 const char* printText, const char* printHelpText, bool linkOnEveryControl, bool withEmail);
  ~cv2_ListDialog() override;

  void AddItem(const char* text);
  std::uint16_t LoadFile(const char* path);
  ListBox* GetListBox() const { return m_list; }
  void SetListFont(const Font& font);
  void SelectFirst();
  cv2_ListImpDialog* GetListPart() const { return m_listPart; }
  utc_ControlList& GetControls() { return m_controls; }

  std::int32_t PrintButtonHandler(void*);
  std::int32_t SaveButtonHandler(void*);
  std::int32_t EmailButtonHandler(void*);
  std::int32_t OKHandler(void*);
  std::int32_t CancelHandler(void*);

 protected:
  utc_ControlList m_controls;
  Window* m_parent;
  ListBox* m_list = nullptr;
  cv2_ListImpDialog* m_listPart = nullptr;
  bool m_mayClose = true;
  bool m_email = false;
  bool m_cancelShown = false;
};

// The request of the application information viewer.
struct IN_AnwInfoRequest {
  String title;            // the list name
  Link focusLink;
  const char* anwKurz = nullptr;  // application code (4 characters), null: the program's own
  const Font* font = nullptr;
  bool linkOnEveryControl = false;
  std::int16_t number = 0;
};

// Seam to the reference table of application information texts: reads the
// text of (application code, number) into the file. RC_OK, RC_NOROW when
// there is none, a database code on failure. Until the table layer sets a
// reader, every read fails with RC_NOTWIRED.
using IN_AnwInfoReader = RC (*)(const char* anwKurz, std::int16_t number, const std::string& textFile);
IN_AnwInfoReader IN_SetAnwInfoReader(IN_AnwInfoReader reader);

// Shows the information text stored for an application code in a list
// dialog. 0, 100 when none is stored (box 16404/2), 9 when the dialog
// cannot be made, or the database result (error box 16404/1).
std::uint16_t IN_ViewAnwInfo(const IN_AnwInfoRequest& request);
