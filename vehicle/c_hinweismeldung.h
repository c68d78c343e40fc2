// A notice a user can silence: shown until the user ticks its check box,
// then silent for that user. The check-box state is a number parameter of
// the per-user parameter store: application "UQ  ", group = the notice's
// key, key "CHECKBOX", 1 when ticked (user 0's row applies to everyone
// without a row of his own).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_types.h"

class CheckBox;
class FixedText;
class OKButton;
class Control;

// The dialog of a notice, built in code and sized to its texts.
class DialogCheckBox : public ModalDialog {
 public:
  // Stop growing the message after the line that passes this height.
  static constexpr std::int32_t MAX_TEXT_HEIGHT = 400;

  DialogCheckBox(Window* parent, const String& title, const String& text);
  ~DialogCheckBox() override;

  void SetMessage(const String& text);
  void AddCheckBox(const String& text);
  void SetButtonText(const String& text);
  bool IsChecked() const;
  // The size the dialog's font needs for the lines of a text (each line's
  // height plus 2; the widest line plus 3).
  Size MeasureText(const String& text) const;
  FixedText* GetMessage() const { return m_pText; }
  CheckBox* GetCheckBox() const { return m_pCheckBox; }
  OKButton* GetButton() const { return m_pButton; }

 private:
  void Layout();
  void PlaceBelow(const Control* previous, Control* control, std::int32_t gap, bool centre);

  CheckBox* m_pCheckBox = nullptr;
  FixedText* m_pText = nullptr;
  OKButton* m_pButton = nullptr;
  bool m_bWasWait = false;
};

// The check-box state of a notice per user.
class c_CheckBoxResultToApplParam {
 public:
  c_CheckBoxResultToApplParam(const String& group, const String& key) : m_sGroup(group), m_sKey(key) {}
  virtual ~c_CheckBoxResultToApplParam() = default;
  // True when the user (else user 0) has a row with a value other than 0.
  bool Read() const;
  // Writes 1 or 0 for the logged-on user.
  void Write(bool checked) const;

 private:
  String m_sGroup;
  String m_sKey;
};

class c_HinweisMeldung {
 public:
  c_HinweisMeldung(Window* parent, const String& key, const String& message, const String& checkBoxText,
                   const String* buttonText);
  virtual ~c_HinweisMeldung();
  // 0 without showing when the user silenced it; else the dialog's result
  // after storing the check box.
  std::int16_t Show();
  DialogCheckBox* GetDialog() const { return m_pDialog.get(); }

 private:
  std::unique_ptr<DialogCheckBox> m_pDialog;
  Window* m_pParent;
  c_CheckBoxResultToApplParam m_binding;
  String m_sKey, m_sMessage, m_sCheckBoxText, m_sButtonText;
};

// The notice of Greek installations about the valuation.
class c_KX_HinweisForGreek : public c_HinweisMeldung {
 public:
  explicit c_KX_HinweisForGreek(Window* parent);
};

// Each text in single quotes, joined by ",": 'A1','B2'.
String Kxg_QuoteList(const std::vector<String>* texts);
