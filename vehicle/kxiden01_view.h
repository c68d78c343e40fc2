// The window of the case dialog: the controls of the dialog resource 4380,
// mirrored from the mask model after every change and handing the user's
// clicks, typing, focus changes and list choices to the dialog's handlers.
// It holds no logic of its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"
#include "vehicle/c_dlg_kxiden01.h"

class Accelerator;
class Button;
class Control;
class Edit;
class FixedText;
class ListboxInfoVin;
class utc_ComboBox;

class kxiden01_View : public ModalDialog, public kxiden01_Fenster {
 public:
  // Binds itself to the dialog (SetFenster) and builds the controls of the
  // dialog's mask model.
  kxiden01_View(Window* parent, c_DLG_KXIDEN01* dialog);
  ~kxiden01_View() override;

  std::int16_t RunModal() override { return ModalDialog::Execute(); }
  void EndDialog(std::int16_t code) override { ModalDialog::EndDialog(code); }
  void Sync() override;
  void PostCancel() override;
  Window* AsWindow() override { return this; }
  bool IsReady() const override;
  void PostFocusHandler(std::uint16_t curId, std::uint16_t prevId) override;
  std::int32_t ChooseVinVehicle(const std::vector<NetVinVehicle>& vehicles) override;
  // The list of a VIN answer's vehicles while it is offered, else null.
  ListboxInfoVin* GetVinListe() const { return m_vinListe; }
  bool Close() override;

  // The control of an id (tests drive the window through it), or null.
  Window* GetControl(std::uint16_t id) const;
  // The text of the status line at the dialog's foot.
  String StatusLine() const;
  // The mask's id of the control that has the keyboard focus, 0 for none.
  std::uint16_t GetFocusId() const;

 private:
  std::int32_t OnClick(Button* button);
  std::int32_t OnModify(Edit* edit);
  // The control list's focus link: a control (or a part of a combo box)
  // got the focus.
  std::int32_t OnListFocus(utc_ControlList* list);
  std::int32_t OnCloseUp(utc_ComboBox* combo);
  std::int32_t OnDropDown(utc_ComboBox* combo);
  std::int32_t OnAllowDropDown(utc_ComboBox* combo);
  std::int32_t OnPostedCancel(void*);
  std::int32_t OnPostedFocus(void* ids);
  // Opens the list the mask asked for, when its box may take it now.
  std::int32_t OnPostedDropDown(void* id);
  // Tells the mask which combo boxes have their list open.
  void ReportLists();
  // The dialog's keys (accelerator 4880, and the combo boxes' keys handed
  // on): 1 to 8 move along the direction table, 10 and 11 along the focus
  // order, 9 (Return) is taken without a move.
  std::int32_t OnKey(Accelerator* accel);
  std::uint16_t IdOf(const Window* control) const;
  // The mask's id of a control; a combo box's button and list count as the
  // box.
  std::uint16_t MaskIdOf(const Window* control) const;
  // The window follows the mask's focus; where the mask names a control
  // that cannot take it, the mask follows the window.
  void SyncFocus();

  c_DLG_KXIDEN01* m_pDialog;
  utc_ControlList m_list;
  std::unique_ptr<Accelerator> m_accel;
  // The focus order, its combo-box placeholders replaced by the ids of the
  // boxes' buttons.
  std::vector<utc_FocusRow> m_order;
  std::map<std::uint16_t, Window*> m_controls;
  // The dialog's status texts (what it reports while it works), shown at
  // its foot: the main window's status line is behind the dialog.
  std::unique_ptr<FixedText> m_status;
  std::uint64_t m_synced = ~std::uint64_t{0};
  // The mask's id of the control that has the window's focus.
  std::uint16_t m_focus = 0;
  // A combo box whose list is about to open: its list takes the focus.
  std::uint16_t m_opening = 0;
  ListboxInfoVin* m_vinListe = nullptr;
  bool m_syncing = false;
};

// Opens the case dialog with its window: mode 0 new case, 1 open the case
// `az` (the other modes as the dialog has them). The dialog's result.
RC kxiden01_Oeffnen(Window* parent, std::int32_t mode, const String& az);
