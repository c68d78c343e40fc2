// The window of the value-factor dialog: the controls of dialog resource
// 4392, mirrored from the dialog's mask model after every change and
// handing clicks, typing, list choices and focus changes to its handlers.
// The three cards are switched by their tab buttons 80, 81 and 82; the
// repair lines are listed one per line. It holds no logic of its own.
#pragma once

#include <cstdint>
#include <map>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"
#include "valuation/c_kxwbf01.h"

class Button;
class Control;
class Edit;
class ListBox;
class utc_ComboBox;

class kxwbf01_View : public ModalDialog, public kxwbf01_Fenster {
 public:
  kxwbf01_View(Window* parent, c_KXWBF01* dialog);
  ~kxwbf01_View() override;

  std::int16_t RunModal() override { return ModalDialog::Execute(); }
  void EndDialog(std::int16_t code) override { ModalDialog::EndDialog(code); }
  void Sync() override;
  bool FrageVerwerfen() override;
  bool Close() override;

  // The control of an id (tests drive the window through it), or null.
  Window* GetControl(std::uint16_t id) const;

 private:
  std::int32_t OnClick(Button* button);
  std::int32_t OnModify(Edit* edit);
  std::int32_t OnSelect(ListBox* box);
  std::int32_t OnDoubleClick(ListBox* box);
  std::int32_t OnGetFocus(Control* control);
  std::int32_t OnCloseUp(utc_ComboBox* combo);
  std::uint16_t IdOf(const Window* control) const;
  void ZeigeKarte();

  c_KXWBF01* m_pDialog;
  utc_ControlList m_list;
  std::map<std::uint16_t, Window*> m_controls;
  std::uint16_t m_focus = 0;
  bool m_syncing = false;
};
