// The column dialog of the column bar: which columns are shown and in which
// order. It works on a copy of the bar's columns; only OK writes the copy
// back (result 0); Cancel leaves the bar as it was (result 2).
#pragma once

#include <vector>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/utc_sbut.h"

class c_SpaltenDialog : public ModalDialog {
 public:
  c_SpaltenDialog(Window* parent, utc_SortButtonBar* bar);
  ~c_SpaltenDialog() override;
  // Closing the window or Escape cancels.
  bool Close() override;

  // The working copy, in the bar's order.
  const std::vector<t_SortBarColumn>& GetColumns() const { return m_columns; }
  ListBox& HiddenList() { return m_hidden; }
  ListBox& ShownList() { return m_shown; }
  PushButton& ShowButton() { return m_showButton; }
  PushButton& HideButton() { return m_hideButton; }
  PushButton& UpButton() { return m_upButton; }
  PushButton& DownButton() { return m_downButton; }
  PushButton& OkButton() { return m_ok; }
  PushButton& CancelButton() { return m_cancel; }

 private:
  std::int32_t ShowHandler(void*);
  std::int32_t HideHandler(void*);
  std::int32_t UpHandler(void*);
  std::int32_t DownHandler(void*);
  std::int32_t OkHandler(void*);
  std::int32_t CancelHandler(void*);
  std::int32_t SelectHandler(void*);
  void Refill();
  void RefreshButtons();
  // Index in the working list of the first column with the caption, -1 for none.
  int FindByCaption(const String& caption) const;
  void SetShown(const String& caption, bool shown);

  utc_SortButtonBar* m_bar;
  std::vector<t_SortBarColumn> m_columns;
  FixedText m_label1;
  FixedText m_label2;
  ListBox m_hidden;
  ListBox m_shown;
  PushButton m_showButton;
  PushButton m_hideButton;
  PushButton m_upButton;
  PushButton m_downButton;
  PushButton m_ok;
  PushButton m_cancel;
  HelpButton m_help;
};
