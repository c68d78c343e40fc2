// The progress window of the exchange-file import: a text, the percent bar
// and a cancel button. The reader and the import run report to it between
// their steps, let pending events run until the bar has painted and then
// ask whether the user cancelled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/qef.h"
#include "platform/ui/ui_dialog.h"

class FixedText;
class IN_ProgressIndicator;
class PushButton;

class QEF_ProgressDialog : public ModelessDialog, public qef_Progress {
 public:
  // Centred on the parent when centreOnParent and a parent are given, else
  // on the screen; shown at once.
  QEF_ProgressDialog(Window* parent, bool centreOnParent);
  ~QEF_ProgressDialog() override;

  void CenterAndShow();
  // Hides the window and forgets a cancel request.
  void Stop();
  void SetTextAndPercent(const std::string& text, std::int16_t percent);
  bool IsCancelRequested() const { return m_cancel; }

  // qef_Progress: what the reader and the import run call.
  void SetPercent(std::int16_t percent) override;
  void SetTextPercent(const std::string& text, std::int16_t percent) override;
  bool IsRepainted() override;
  bool IsCancelled() override;

  std::int32_t OnCancel(void*);
  FixedText* GetTextControl() const { return m_text.get(); }

 private:
  Window* m_centreOn = nullptr;
  bool m_cancel = false;
  std::unique_ptr<FixedText> m_text;
  std::unique_ptr<IN_ProgressIndicator> m_bar;
  std::unique_ptr<PushButton> m_cancelButton;
};
