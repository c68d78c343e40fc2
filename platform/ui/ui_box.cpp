#include "platform/ui/ui_box.h"

#include <cstdio>
#include <deque>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_msgbox.h"

namespace {

std::deque<std::int16_t>& Script() {
  static std::deque<std::int16_t> script;
  return script;
}

std::vector<ui_BoxRecord>& Log() {
  static std::vector<ui_BoxRecord> log;
  return log;
}

struct ButtonSet {
  std::uint16_t style;
  std::int16_t answers[3];  // -1 ends the set
};

// The buttons of each style word, in the order they are shown.
const ButtonSet kSets[] = {
    {BOX_OK, {BOXRET_OK, -1, -1}},
    {BOX_OK_CANCEL, {BOXRET_OK, BOXRET_CANCEL, -1}},
    {BOX_YES_NO, {BOXRET_YES, BOXRET_NO, -1}},
    {BOX_YES_NO_CANCEL, {BOXRET_YES, BOXRET_NO, BOXRET_CANCEL}},
    {BOX_RETRY_CANCEL, {BOXRET_RETRY, BOXRET_CANCEL, -1}},
};

// The button set of a style word; a word without a known set shows OK.
const ButtonSet& SetOf(std::uint16_t style) {
  for (const ButtonSet& set : kSets) {
    if (style & set.style) return set;
  }
  return kSets[0];
}

bool CanAnswer(const ButtonSet& set, std::int16_t answer) {
  for (std::int16_t a : set.answers) {
    if (a == answer) return true;
  }
  return false;
}

// OK for a box with OK only, else No where there is a No, else Cancel.
std::int16_t SafeAnswer(std::uint16_t style) {
  const ButtonSet& set = SetOf(style);
  if (set.style == BOX_OK) return BOXRET_OK;
  if (CanAnswer(set, BOXRET_NO) && !CanAnswer(set, BOXRET_CANCEL)) return BOXRET_NO;
  return BOXRET_CANCEL;
}

const char* KindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Info: return "info";
    case BoxKind::Error: return "error";
    case BoxKind::Warning: return "warning";
    case BoxKind::Query: return "query";
  }
  return "box";
}

QMessageBox::StandardButton QtButton(std::int16_t answer) {
  switch (answer) {
    case BOXRET_OK: return QMessageBox::Ok;
    case BOXRET_YES: return QMessageBox::Yes;
    case BOXRET_NO: return QMessageBox::No;
    case BOXRET_RETRY: return QMessageBox::Retry;
    default: return QMessageBox::Cancel;
  }
}

std::int16_t AnswerOf(int button, std::uint16_t style) {
  switch (button) {
    case QMessageBox::Ok: return BOXRET_OK;
    case QMessageBox::Yes: return BOXRET_YES;
    case QMessageBox::No: return BOXRET_NO;
    case QMessageBox::Retry: return BOXRET_RETRY;
    case QMessageBox::Cancel: return BOXRET_CANCEL;
    default: return SafeAnswer(style);
  }
}

std::int16_t DefaultAnswer(std::uint16_t style, const ButtonSet& set) {
  const std::pair<std::uint16_t, std::int16_t> bits[] = {
      {BOX_DEF_OK, BOXRET_OK},   {BOX_DEF_CANCEL, BOXRET_CANCEL}, {BOX_DEF_RETRY, BOXRET_RETRY},
      {BOX_DEF_YES, BOXRET_YES}, {BOX_DEF_NO, BOXRET_NO},
  };
  for (const auto& b : bits) {
    if ((style & b.first) && CanAnswer(set, b.second)) return b.second;
  }
  return set.answers[0];
}

std::int16_t ShowQt(Window* parent, BoxKind kind, std::uint16_t style, const std::string& title,
                    const std::string& text) {
  const ButtonSet& set = SetOf(style);
  QMessageBox box(ui_Widget(parent));
  switch (kind) {
    case BoxKind::Info: box.setIcon(QMessageBox::Information); break;
    case BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxKind::Query: box.setIcon(QMessageBox::Question); break;
  }
  box.setWindowTitle(ui_ToQt(String(title)));
  box.setText(ui_ToQt(String(text)));
  box.setTextFormat(Qt::PlainText);
  QMessageBox::StandardButtons buttons;
  for (std::int16_t a : set.answers) {
    if (a >= 0) buttons |= QtButton(a);
  }
  box.setStandardButtons(buttons);
  box.setDefaultButton(QtButton(DefaultAnswer(style, set)));
  box.setEscapeButton(QtButton(SafeAnswer(style)));
  return AnswerOf(box.exec(), style);
}

}  // namespace

std::int16_t ui_ShowBox(Window* parent, BoxKind kind, std::uint16_t style, const std::string& title,
                        const std::string& text) {
  std::int16_t answer = SafeAnswer(style);
  if (!Script().empty()) {
    std::int16_t scripted = Script().front();
    Script().pop_front();
    if (CanAnswer(SetOf(style), scripted)) {
      answer = scripted;
    } else {
      std::fprintf(stderr, "kx ui: scripted answer %d does not fit box style %u\n", scripted, style);
    }
  } else if (ui_HasGui()) {
    answer = ShowQt(parent, kind, style, title, text);
  } else {
    // Program texts are Windows-1252; the terminal reads the locale's encoding.
    std::fprintf(stderr, "kx %s: %s%s%s\n", KindName(kind), cp1252_ToTerminal(title).c_str(),
                 title.empty() ? "" : ": ", cp1252_ToTerminal(text).c_str());
  }
  Log().push_back(ui_BoxRecord{kind, style, title, text, answer});
  return answer;
}

std::int16_t ui_ShowBox(BoxKind kind, std::uint16_t style, const std::string& title, const std::string& text) {
  return ui_ShowBox(nullptr, kind, style, title, text);
}

bool ui_HasGui() { return ui_GetApplication() != nullptr; }

void ui_ProcessPendingEvents() {
  if (Application* app = ui_GetApplication()) app->Reschedule();
}

void ui_ScriptBoxAnswer(std::int16_t answer) { Script().push_back(answer); }
void ui_ClearBoxScript() { Script().clear(); }
std::size_t ui_ScriptedAnswersLeft() { return Script().size(); }
const std::vector<ui_BoxRecord>& ui_BoxLog() { return Log(); }
void ui_ClearBoxLog() { Log().clear(); }

bool ui_AnswerActiveBox(std::int16_t answer) {
  if (!ui_HasGui()) return false;
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return false;
  QAbstractButton* button = box->button(QtButton(answer));
  if (!button) return false;
  button->click();
  return true;
}

MessBox::MessBox(Window* parent, std::uint16_t style, const String& title, const String& message)
    : m_kind(BoxKind::Info), m_parent(parent), m_style(style), m_title(title), m_message(message) {}

MessBox::MessBox(BoxKind kind, Window* parent, std::uint16_t style, const String& message)
    : m_kind(kind), m_parent(parent), m_style(style), m_message(message) {
  if (Application* app = ui_GetApplication()) m_title = app->GetAppName();
}

MessBox::~MessBox() = default;

std::int16_t MessBox::Execute() { return ui_ShowBox(m_parent, m_kind, m_style, m_title.Std(), m_message.Std()); }
