// The user's condition remarks: pairs of a title and a remark text, kept per
// user in KVRRKFTE (text kind 1, application "UQ  "), beside the preset pairs
// of user 0. Input mode maintains the user's own pairs and OK replaces them
// in one transaction; select mode lists the user's and the preset pairs
// read-only, appends chosen remarks to a text and OK hands that text back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class ListBox;

class c_dlg_Zust_Bem : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23, ID_TITLES = 30, ID_REMARK = 31, ID_ADD = 33, ID_REMOVE = 34,
    ID_TITLE = 35, ID_PUT = 38, ID_TEXT = 39
  };
  enum : std::uint8_t { MODE_SELECT = 0, MODE_INPUT = 1 };
  static constexpr std::size_t kMaxPairs = 8999;

  c_dlg_Zust_Bem(Window* parent, std::uint8_t mode, const std::string& text);
  ~c_dlg_Zust_Bem() override;

  // Reads the pairs on the first run and runs the dialog: 0 after OK, 2
  // after Cancel.
  std::int16_t Execute();
  // The first run's set-up: handlers, the user's where clauses, the pairs
  // read, the mode's layout. The read's result.
  RC Activate();
  std::string GetHandover() const { return m_handover; }
  utc_ControlList& GetControls() { return m_controls; }
  const std::vector<std::string>& Remarks() const { return m_remarks; }

  std::int32_t OnClick(Button* button);
  std::int32_t OnLbSelect(ListBox*);
  std::int32_t OnModifyEdit(void*);

 private:
  RC ReadDataFromDB(const std::string& where);
  RC SaveDatasInKFTE();
  void OnAdd();
  void OnRemove();
  void OnPutInText();
  void ClearEdits();
  void SetInputMode();
  ListBox* Titles();
  std::string Where(std::int16_t user, const std::string& shortName) const;

  bool m_initialised = false;
  bool m_modified = false;
  std::uint8_t m_mode;
  utc_ControlList m_controls;
  std::vector<std::string> m_remarks;  // parallel to the title list box
  std::string m_whereUser;
  std::string m_wherePreset;
  std::int16_t m_user = 0;
  std::string m_shortName;
  std::string m_handover;
  std::string m_lastTitle;
  std::string m_lastRemark;
};
