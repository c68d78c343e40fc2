// The program's combo box: a utc_Edit (the box), a drop list and a small
// button beside the box, all children of the same parent. The list stays
// hidden and disabled until it opens; opening lays it over the controls
// beneath (through the dialog's control list, which hides or disables them)
// and closing uncovers them again. Settings come from the "COMBOBOX" block
// of the help text: $NUMLINES=n $RIGHT $SORT $UP.
//
// The drop-down and close-up steps run after the current event (posted
// calls), so the box registers itself as a live target of posted calls.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_list.h"

constexpr std::uint32_t COMBO_PERMANENT = 1;  // mode bit: the list reopens after each choice

class utc_ComboBox : public utc_Edit, public utc_MultiPartControl {
 public:
  class ComboListBox : public ListBox {
   public:
    ComboListBox(Window* parent, std::uint32_t style, utc_ComboBox* owner);
    void KeyInput(const KeyEvent& event) override;
    void Select() override;
    void ForgetOwner() { m_owner = nullptr; }

   private:
    utc_ComboBox* m_owner;
    bool m_selectedByKey = false;
  };

  utc_ComboBox(Window* parent, std::uint16_t style);
  utc_ComboBox(Window* parent, const ResId& id);
  ~utc_ComboBox() override;

  // Makes the list and the button, registers them in the control list and
  // reads the definition block; once, after the box is in the control list.
  void Init(utc_ControlList* controlList, const Link& keyLink);

  // Opens the list (count 0: the list's own number of entries).
  void ArrangeList(std::uint32_t count);
  // Closes the list and takes its selected entry into the box.
  void TakeSelection();
  void CloseOtherLists();
  void LocalCloseUp();
  void LocalDropDown();
  // Called once the list is open and once it is closed; nothing here.
  virtual void DropDown();
  virtual void CloseUp();
  // 1 unless the allow-drop-down link says otherwise.
  virtual std::int32_t AllowDropDown();

  Link SetDropDownHdl(const Link& link);
  Link SetCloseUpHdl(const Link& link);
  Link SetAllowDropDownHdl(const Link& link);
  std::uint32_t SetMode(std::uint32_t mode);

  void EnableAll(bool enable) override;
  void ShowAll(bool show) override;
  void EnableAll() { EnableAll(true); }
  void DisableAll() { EnableAll(false); }
  void HideAll() { ShowAll(false); }
  void ShowAll() { ShowAll(true); }

  std::uint16_t InsertEntry(const String& text, std::int32_t pos = -1);
  String GetEntry(std::uint16_t pos) const;
  std::uint16_t GetEntryPos(const String& text) const;
  std::uint16_t GetEntryCount() const;
  void ClearEntries();
  void SelectEntry(const String& text, bool select = true);
  void SelectEntryPos(std::uint16_t pos, bool select = true);
  void SetTextAndSelect(const String& text);

  ComboListBox* GetList() const { return m_list; }
  PushButton* GetButton() const { return m_button; }
  std::uint16_t GetListId() const { return m_listId; }
  std::uint16_t GetButtonId() const { return m_buttonId; }
  std::uint32_t GetLines() const { return m_lines; }
  bool IsListOpen() const;

  void Resize() override;
  void Move() override;

 private:
  void Place();
  void Post(void (utc_ComboBox::*step)());
  std::int32_t DeferredDropDown(void*);
  std::int32_t DeferredCloseUp(void*);
  std::int32_t ButtonClickHandler(Button* button);
  std::int32_t GetFocusHandler(Control* part);
  std::int32_t LoseFocusHandler(Control* part);
  std::int32_t AccelHandler(Accelerator* accel);
  void RemoveAccels();

  ComboListBox* m_list = nullptr;
  PushButton* m_button = nullptr;
  utc_ControlList* m_controlList = nullptr;
  std::uint32_t m_lines = 3;
  std::uint16_t m_listId = 0;
  std::uint16_t m_buttonId = 0;
  bool m_up = false;
  bool m_listFollows = true;
  bool m_immediate = false;
  std::unique_ptr<Accelerator> m_keyAccel;
  std::unique_ptr<Accelerator> m_listAccel;
  bool m_closedByFocus = false;
  Link m_allowDropDownHdl;
  Link m_dropDownHdl;
  Link m_closeUpHdl;
  Link m_keyHdl;
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
  std::uint32_t m_mode = 0;
  bool m_reopen = false;
};
