#include "platform/ui/ui_fixed.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QLabel* LabelOf(const Window* w) { return static_cast<QLabel*>(ui_Widget(w)); }
QGroupBox* GroupOf(const Window* w) { return static_cast<QGroupBox*>(ui_Widget(w)); }

std::uint32_t StyleOf(Window* parent, const ResId& id) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  return res ? res->style : 0;
}

}  // namespace

FixedText::FixedText(Window* parent, std::uint32_t style) : Control(new ui_Hooked<QLabel>(ui_Widget(parent)), parent) {
  QLabel* label = LabelOf(this);
  Qt::Alignment h = (style & RES_RIGHT) ? Qt::AlignRight : (style & RES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  label->setAlignment(h | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setFocusPolicy(Qt::NoFocus);
  if (style & RES_BORDER) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

FixedText::FixedText(Window* parent, const ResId& id) : FixedText(parent, StyleOf(parent, id)) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

void FixedText::SetText(const String& text) { LabelOf(this)->setText(ui_ToQt(text)); }
String FixedText::GetText() const { return ui_FromQt(LabelOf(this)->text()); }

GroupBox::GroupBox(Window* parent, std::uint32_t) : Control(new ui_Hooked<QGroupBox>(ui_Widget(parent)), parent) {
  GroupOf(this)->setFocusPolicy(Qt::NoFocus);
  GroupOf(this)->lower();
}

GroupBox::GroupBox(Window* parent, const ResId& id) : GroupBox(parent) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

void GroupBox::SetText(const String& text) { GroupOf(this)->setTitle(ui_ToQt(text)); }
String GroupBox::GetText() const { return ui_FromQt(GroupOf(this)->title()); }
