// Controls that build a list of values with a partner list box:
// utc_PowerTypeEdit adds the typed value to its partner (by its add button,
// its accelerator, or by itself when the value fills the field) and removes
// the partner's selected entry; utc_PowerSelectBox moves its selected
// entries into its partner. Both switch their buttons with the state of text
// and selection, and hold their own accelerator only while they have the
// focus. uCenterDialog places a dialog in the middle of its parent.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/utc_edit.h"

class Dialog;

// Accelerator items: 122 moves, 123 adds, 124 removes.
constexpr std::uint16_t POWER_MOVE = 122;
constexpr std::uint16_t POWER_ADD = 123;
constexpr std::uint16_t POWER_REMOVE = 124;

class utc_PowerTypeEdit : public utc_Edit {
 public:
  utc_PowerTypeEdit(Window* parent, std::uint16_t style, ListBox* partner, Button* addButton, Button* removeButton,
                    std::uint16_t accelId, bool autoButtons);
  utc_PowerTypeEdit(Window* parent, const ResId& id, ListBox* partner, Button* addButton, Button* removeButton,
                    std::uint16_t accelId, bool autoButtons);
  ~utc_PowerTypeEdit() override;

  // The dialog's modify link, called first by the field's own modify handler.
  Link SetModifyHdl(const Link& link);
  // Called with the edit when the text fills the field, in place of the add.
  Link SetFullHdl(const Link& link);
  // Called (with the edit to add, with the partner to remove) in place of the built-in add and remove.
  Link SetTransferHdl(const Link& link);
  bool IsTaken() const { return m_taken; }
  void UpdateButtons();
  void KeyInput(const KeyEvent& event) override { utc_Edit::KeyInput(event); }
  virtual std::int32_t PartnerSelected(void* arg);

 private:
  void SetUp(ListBox* partner, Button* addButton, Button* removeButton, std::uint16_t accelId, bool autoButtons);
  void Add();
  void Remove();
  void PostUpdate();
  void DropAccel();
  std::int32_t DeferredUpdate(void*);
  std::int32_t ModifyHandler(void* arg);
  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  std::int32_t AccelHandler(Accelerator* accel);
  std::int32_t ButtonHandler(Button* button);
  std::int32_t PartnerDoubleClick(ListBox* box);

  ListBox* m_partner = nullptr;
  Button* m_addButton = nullptr;
  Button* m_removeButton = nullptr;
  bool m_taken = false;
  bool m_autoButtons = false;
  std::uint16_t m_accelId = 0;
  std::unique_ptr<Accelerator> m_accel;
  Link m_fullHdl;
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
  Link m_partnerDoubleClickHdl;
  Link m_partnerSelectHdl;
  Link m_transferHdl;
  Link m_modifyHdl;
};

class utc_PowerSelectBox : public MultiListBox {
 public:
  utc_PowerSelectBox(Window* parent, std::uint32_t style, ListBox* partner, Button* moveButton,
                     std::uint16_t accelId, bool autoButton);
  utc_PowerSelectBox(Window* parent, const ResId& id, ListBox* partner, Button* moveButton, std::uint16_t accelId,
                     bool autoButton);
  ~utc_PowerSelectBox() override;

  ListBox* SetPartner(ListBox* partner);
  Button* SetButton(Button* button);
  // The chained select link of the box.
  Link SetSelectHdl(const Link& link);
  // Called for each entry to move, with its position as the argument; 0
  // keeps the entry here. Without it the entry goes to the end of the partner.
  Link SetMoveHdl(const Link& link);
  void RemoveEntry(std::uint16_t pos);
  void MoveSelected();
  void UpdateButton();
  bool IsModified() const { return m_modified; }
  void SetMarkPartner(bool mark) { m_markPartner = mark; }

  virtual std::int32_t ButtonClicked(Button* button);
  virtual std::int32_t DoubleClicked(ListBox* box);
  virtual std::int32_t Selected(ListBox* box);

 private:
  void SetUp(ListBox* partner, Button* moveButton, std::uint16_t accelId, bool autoButton);
  void PostUpdate();
  void DropAccel();
  std::int32_t DeferredUpdate(void*);
  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  std::int32_t AccelHandler(Accelerator* accel);

  ListBox* m_partner = nullptr;
  Button* m_button = nullptr;
  std::uint16_t m_accelId = 0;
  std::unique_ptr<Accelerator> m_accel;
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
  Link m_doubleClickHdl;
  Link m_selectHdl;
  Link m_moveHdl;
  bool m_modified = false;
  bool m_markPartner = false;
  bool m_autoButton = false;
};

// Centres dialog on reference (or else on the dialog's parent), leaving out
// the height of bar when given; a negative coordinate becomes 0.
void uCenterDialog(Window* dialog, Window* reference, Window* bar);
