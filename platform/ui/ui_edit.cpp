#include "platform/ui/ui_edit.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QLineEdit* LineOf(const Window* w) { return qobject_cast<QLineEdit*>(ui_Widget(w)); }
QPlainTextEdit* PlainOf(const Window* w) { return qobject_cast<QPlainTextEdit*>(ui_Widget(w)); }

ui_Hook* MakeWidget(Window* parent, bool multiLine) {
  QWidget* p = ui_Widget(parent);
  if (multiLine) return new ui_Hooked<QPlainTextEdit>(p);
  return new ui_Hooked<QLineEdit>(p);
}

std::uint32_t StyleOf(Window* parent, const ResId& id) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  return res ? res->style : 0;
}

}  // namespace

Edit::Edit(Window* parent, std::uint32_t style) : Edit(parent, style, false) {}

Edit::Edit(Window* parent, std::uint32_t style, bool multiLine) : Control(MakeWidget(parent, multiLine), parent) {
  Init(style);
}

Edit::Edit(Window* parent, const ResId& id) : Edit(parent, StyleOf(parent, id), false) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (!res) return;
  SetText(res->text);
  SetMaxTextLen(res->maxLen);
}

Edit::~Edit() = default;

void Edit::Init(std::uint32_t style) {
  if (QLineEdit* line = LineOf(this)) {
    if (style & RES_RIGHT) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & RES_CENTER) line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (style & RES_PASSWORD) line->setEchoMode(QLineEdit::Password);
    QObject::connect(line, &QLineEdit::textEdited, [this] { UserChanged(); });
  } else if (QPlainTextEdit* plain = PlainOf(this)) {
    plain->setTabChangesFocus(true);
    if (!(style & RES_HSCROLL)) plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(plain, &QPlainTextEdit::textChanged, [this] {
      if (!m_settingText) UserChanged();
    });
  }
  if (style & RES_READONLY) SetReadOnly(true);
}

void Edit::UserChanged() {
  String text = GetText();
  if (m_maxLen != EDIT_NOLIMIT && text.Len() > m_maxLen) {
    // Take back what was typed or pasted beyond the limit: the characters
    // just before the cursor.
    const std::int32_t over = text.Len() - m_maxLen;
    const std::int32_t cursor = std::max<std::int32_t>(GetSelection().max, over);
    text.Erase(static_cast<xub_StrLen>(cursor - over), static_cast<xub_StrLen>(over));
    Edit::SetText(text);
    SetSelection(Selection(cursor - over, cursor - over));
  }
  m_modified = true;
  Modify();
}

void Edit::SetText(const String& text) {
  m_settingText = true;
  if (QLineEdit* line = LineOf(this)) {
    // A text the program sets shows from its start, the caret before it, as
    // a native edit control shows it (Qt would scroll to the text's end).
    line->setText(ui_ToQt(text));
    line->setCursorPosition(0);
  } else if (QPlainTextEdit* plain = PlainOf(this)) {
    plain->setPlainText(ui_ToQt(text));
  }
  m_settingText = false;
}

String Edit::GetText() const {
  if (QLineEdit* line = LineOf(this)) return ui_FromQt(line->text());
  if (QPlainTextEdit* plain = PlainOf(this)) return ui_FromQt(plain->toPlainText());
  return String();
}

void Edit::SetSelection(const Selection& selection) {
  if (QLineEdit* line = LineOf(this)) {
    const int len = static_cast<int>(line->text().size());
    const int a = std::clamp<int>(selection.min, 0, len);
    const int b = std::clamp<int>(selection.max, 0, len);
    line->setSelection(a, b - a);
    if (a == b) line->setCursorPosition(b);
  } else if (QPlainTextEdit* plain = PlainOf(this)) {
    QTextCursor c = plain->textCursor();
    const int len = static_cast<int>(plain->toPlainText().size());
    c.setPosition(std::clamp<int>(selection.min, 0, len));
    c.setPosition(std::clamp<int>(selection.max, 0, len), QTextCursor::KeepAnchor);
    plain->setTextCursor(c);
  }
}

Selection Edit::GetSelection() const {
  if (QLineEdit* line = LineOf(this)) {
    if (!line->hasSelectedText()) return Selection(line->cursorPosition(), line->cursorPosition());
    const int start = line->selectionStart();
    const int end = line->selectionEnd();
    return line->cursorPosition() == start ? Selection(end, start) : Selection(start, end);
  }
  if (QPlainTextEdit* plain = PlainOf(this)) {
    QTextCursor c = plain->textCursor();
    return Selection(c.anchor(), c.position());
  }
  return Selection();
}

void Edit::ReplaceSelected(const String& text) {
  if (QLineEdit* line = LineOf(this)) line->insert(ui_ToQt(text));
  else if (QPlainTextEdit* plain = PlainOf(this)) plain->insertPlainText(ui_ToQt(text));
}

// The limit holds for the user's typing only (UserChanged): the program's
// own SetText may set a longer text, and a shorter limit cuts nothing.
void Edit::SetMaxTextLen(std::uint16_t len) { m_maxLen = len == 0 ? EDIT_NOLIMIT : len; }

void Edit::SetReadOnly(bool readOnly) {
  if (QLineEdit* line = LineOf(this)) line->setReadOnly(readOnly);
  else if (QPlainTextEdit* plain = PlainOf(this)) plain->setReadOnly(readOnly);
}

bool Edit::IsReadOnly() const {
  if (QLineEdit* line = LineOf(this)) return line->isReadOnly();
  if (QPlainTextEdit* plain = PlainOf(this)) return plain->isReadOnly();
  return false;
}

Link Edit::SetModifyHdl(const Link& link) {
  Link previous = m_modifyHdl;
  m_modifyHdl = link;
  return previous;
}

void Edit::Modify() { m_modifyHdl.Call(this); }

MultiLineEdit::MultiLineEdit(Window* parent, std::uint32_t style) : Edit(parent, style, true) {}

MultiLineEdit::MultiLineEdit(Window* parent, const ResId& id) : Edit(parent, StyleOf(parent, id), true) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (!res) return;
  SetText(res->text);
  SetMaxTextLen(res->maxLen);
}
