// The message list of a print: the cases left out before a print run (the
// user decides whether to go on) or the messages a print run collected
// (information only). The list can be printed as plain lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"

class ListBox;
class PushButton;
class FixedText;
class cv2_LinePrinter;

class c_KXDRU04 : public ModalDialog {
 public:
  // Mode 16 hides the cancel button (information only); any other mode
  // shows OK and cancel.
  c_KXDRU04(Window* parent, std::int32_t mode);
  ~c_KXDRU04() override;

  // Shows the messages; 1 for OK, 0 for cancel.
  std::int16_t Run(const std::vector<std::string>& messages);
  std::int32_t DruckenHdl(void*);
  std::int32_t NextLineHdl(cv2_LinePrinter* printer);
  ListBox* GetListBox() const { return m_list.get(); }
  PushButton* GetCancel() const { return m_cancel.get(); }

 private:
  std::unique_ptr<FixedText> m_label;
  std::unique_ptr<ListBox> m_list;
  std::unique_ptr<PushButton> m_print;
  std::unique_ptr<PushButton> m_cancel;
  std::unique_ptr<PushButton> m_ok;
  std::unique_ptr<PushButton> m_help;
  std::uint16_t m_nZeile = 0;
};
