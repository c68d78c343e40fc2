#include "platform/ui/ui_button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_help.h"
#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QAbstractButton* ButtonOf(const Window* w) { return static_cast<QAbstractButton*>(ui_Widget(w)); }

Dialog* DialogAbove(Window* w) {
  for (Window* p = w->GetParent(); p; p = p->GetParent()) {
    if (auto* d = dynamic_cast<Dialog*>(p)) return d;
  }
  return nullptr;
}

std::uint32_t StyleOf(Window* parent, const ResId& id) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  return res ? res->style : 0;
}

}  // namespace

Button::Button(ui_Hook* hook, Window* parent) : Control(hook, parent) {
  QObject::connect(ButtonOf(this), &QAbstractButton::clicked, [this] { Click(); });
}

Link Button::SetClickHdl(const Link& link) {
  Link previous = m_clickHdl;
  m_clickHdl = link;
  return previous;
}

void Button::Click() { m_clickHdl.Call(this); }

PushButton::PushButton(Window* parent, std::uint32_t style)
    : Button(new ui_Hooked<QPushButton>(ui_Widget(parent)), parent) {
  auto* button = static_cast<QPushButton*>(ButtonOf(this));
  // Return presses only the dialog's default button, not whichever has the focus.
  button->setAutoDefault(false);
  button->setDefault((style & RES_DEFAULT) != 0);
}

PushButton::PushButton(Window* parent, const ResId& id) : PushButton(parent, StyleOf(parent, id)) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

void PushButton::SetText(const String& text) { ButtonOf(this)->setText(ui_ToQt(text)); }
String PushButton::GetText() const { return ui_FromQt(ButtonOf(this)->text()); }

void PushButton::SetSymbol(ButtonSymbol symbol) {
  QAbstractButton* button = ButtonOf(this);
  if (symbol == ButtonSymbol::ArrowDown) button->setIcon(button->style()->standardIcon(QStyle::SP_ArrowDown));
  else button->setIcon(QIcon());
}

void OKButton::Click() {
  if (GetClickHdl().IsSet()) Button::Click();
  else if (Dialog* d = DialogAbove(this)) d->EndDialog(1);
}

void CancelButton::Click() {
  if (GetClickHdl().IsSet()) Button::Click();
  else if (Dialog* d = DialogAbove(this)) d->EndDialog(0);
}

void HelpButton::Click() {
  if (GetClickHdl().IsSet()) {
    Button::Click();
    return;
  }
  Application* app = ui_GetApplication();
  if (app && app->GetHelp()) app->GetHelp()->Start(GetParent() ? GetParent()->GetHelpId() : 0);
}

CheckBox::CheckBox(Window* parent, std::uint32_t) : Button(new ui_Hooked<QCheckBox>(ui_Widget(parent)), parent) {}

CheckBox::CheckBox(Window* parent, const ResId& id) : CheckBox(parent) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

void CheckBox::Check(bool check) { ButtonOf(this)->setChecked(check); }
bool CheckBox::IsChecked() const { return ButtonOf(this)->isChecked(); }
void CheckBox::SetText(const String& text) { ButtonOf(this)->setText(ui_ToQt(text)); }
String CheckBox::GetText() const { return ui_FromQt(ButtonOf(this)->text()); }

RadioButton::RadioButton(Window* parent, std::uint32_t)
    : Button(new ui_Hooked<QRadioButton>(ui_Widget(parent)), parent) {}

RadioButton::RadioButton(Window* parent, const ResId& id) : RadioButton(parent) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

void RadioButton::Check(bool check) { ButtonOf(this)->setChecked(check); }
bool RadioButton::IsChecked() const { return ButtonOf(this)->isChecked(); }
void RadioButton::SetAutoExclusive(bool on) { ButtonOf(this)->setAutoExclusive(on); }
void RadioButton::SetText(const String& text) { ButtonOf(this)->setText(ui_ToQt(text)); }
String RadioButton::GetText() const { return ui_FromQt(ButtonOf(this)->text()); }
