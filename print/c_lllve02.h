// The layout copy dialog: shows the source layout's name and asks for the
// name of its copy. Result 0: the new name (not empty) is in the caller's
// string; 2: cancelled. The name is checked against the stored layouts when
// the copy is made.
#pragma once

#include <string>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class c_LLLVE02 : public ModalDialog {
 public:
  c_LLLVE02(Window* parent, std::string* newName, const std::string& source);
  ~c_LLLVE02() override;

  std::int32_t OkHdl(Window*);
  std::int32_t CancelHdl(Window*);
  utc_ControlList& Controls() { return m_controls; }

 private:
  utc_ControlList m_controls;
  std::string* m_pNeu;
};
