// The input dialog of one value while a text-block template runs: the
// variable's name, a hint for the input kind and one line to type in. A
// numeric input takes only digits, the decimal sign and editing keys; OK
// refuses a text that does not suit the kind and keeps the dialog open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"

class FixedText;
class PushButton;

// An edit that lets through, for the numeric kind 'n', only digits, the
// decimal sign, editing, cursor and function keys and keys with a modifier.
class TvInputEdit : public Edit {
 public:
  TvInputEdit(Window* parent, const ResId& id) : Edit(parent, id) {}
  void SetKind(char kind) { m_kind = kind; }
  void KeyInput(const KeyEvent& event) override;

 private:
  char m_kind = 'a';
};

class TvDialogINP01 : public ModalDialog {
 public:
  // kind: 'a', 'n' or 'c'; maxLen: the longest text, 0 none (a numeric
  // input takes at most 15 characters); text: the variable's value.
  TvDialogINP01(Window* parent, const std::string& name, char kind, std::int16_t maxLen, const std::string& text);
  ~TvDialogINP01() override;

  // RC_OK with the typed text in `text`, TV_RC_CANCEL when cancelled.
  std::int32_t Run(std::string* text);

  std::int32_t OkHdl(void*);
  std::int32_t CancelHdl(void*);
  TvInputEdit* GetEdit() const { return m_edit.get(); }
  FixedText* GetHint() const { return m_hint.get(); }

 private:
  char m_kind;
  std::int32_t m_result = 0;
  bool m_busy = false;
  std::string m_text;
  std::unique_ptr<FixedText> m_label1, m_label2, m_label3, m_name, m_hint;
  std::unique_ptr<TvInputEdit> m_edit;
  std::unique_ptr<PushButton> m_ok, m_cancel, m_help;
};
