// Buttons. Click runs when the user presses the button; the OK and Cancel
// buttons end their modal dialog with 1 and 0 when no click link is set,
// the help button starts the help for the window that had the focus.
#pragma once

#include "platform/ui/ui_window.h"

class Button : public Control {
 public:
  Link SetClickHdl(const Link& link);
  const Link& GetClickHdl() const { return m_clickHdl; }
  // Calls the click link with this button.
  virtual void Click();

 protected:
  Button(ui_Hook* hook, Window* parent);

 private:
  Link m_clickHdl;
};

// Faces a button can show in place of a text.
enum class ButtonSymbol { None, ArrowDown };

class PushButton : public Button {
 public:
  // style: RES_DEFAULT makes it the button Return presses.
  explicit PushButton(Window* parent, std::uint32_t style = 0);
  PushButton(Window* parent, const ResId& id);
  void SetText(const String& text) override;
  String GetText() const override;
  void SetSymbol(ButtonSymbol symbol);
};

class OKButton : public PushButton {
 public:
  using PushButton::PushButton;
  void Click() override;
};

class CancelButton : public PushButton {
 public:
  using PushButton::PushButton;
  void Click() override;
};

class HelpButton : public PushButton {
 public:
  using PushButton::PushButton;
  void Click() override;
};

// A check box; the check changes before Click runs.
class CheckBox : public Button {
 public:
  explicit CheckBox(Window* parent, std::uint32_t style = 0);
  CheckBox(Window* parent, const ResId& id);
  void Check(bool check = true);
  bool IsChecked() const;
  void SetText(const String& text) override;
  String GetText() const override;
};

// A radio button; checking one unchecks the others of the same parent.
class RadioButton : public Button {
 public:
  explicit RadioButton(Window* parent, std::uint32_t style = 0);
  RadioButton(Window* parent, const ResId& id);
  void Check(bool check = true);
  bool IsChecked() const;
  // Radio buttons of one parent exclude each other unless switched off (a
  // dialog with two groups keeps their choices itself).
  void SetAutoExclusive(bool on);
  void SetText(const String& text) override;
  String GetText() const override;
};
