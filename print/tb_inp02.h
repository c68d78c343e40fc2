// The input dialog of a text of several lines while a text-block template
// runs. It opens in the size the user last left it (kept per user) and does
// not get smaller than its buttons need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ui_dialog.h"

class FixedText;
class MultiLineEdit;
class PushButton;

class TvDialogINP02 : public ModalDialog {
 public:
  TvDialogINP02(Window* parent, const std::string& name, const std::string& text);
  // Keeps the size and the position for the next time.
  ~TvDialogINP02() override;

  // RC_OK with the whole text in `text`, TV_RC_CANCEL when cancelled.
  std::int32_t Run(std::string* text);

  // Snaps back to the minimum with a beep; otherwise the edit follows the
  // window and the buttons stay at its bottom.
  void Resize() override;
  std::int32_t OkHdl(void*);
  std::int32_t CancelHdl(void*);
  MultiLineEdit* GetEdit() const { return m_edit.get(); }
  Size GetMinimum() const { return m_min; }

 private:
  std::int32_t m_result = 0;
  std::string m_text;
  Size m_reference;
  Size m_min;
  std::unique_ptr<FixedText> m_label1, m_label2, m_name;
  std::unique_ptr<MultiLineEdit> m_edit;
  std::unique_ptr<PushButton> m_ok, m_cancel, m_help;
};
