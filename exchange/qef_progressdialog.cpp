#include "exchange/qef_progressdialog.h"

#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "toolkit/in_progress.h"

QEF_ProgressDialog::QEF_ProgressDialog(Window* parent, bool centreOnParent)
    : ModelessDialog(parent, ResId(21503)), m_centreOn(centreOnParent ? parent : nullptr) {
  m_text = std::make_unique<FixedText>(this, ResId(1));
  m_bar = std::make_unique<IN_ProgressIndicator>(this, 2);
  m_cancelButton = std::make_unique<PushButton>(this, ResId(3));
  m_cancelButton->SetClickHdl(tl_MakeLink<&QEF_ProgressDialog::OnCancel>(this));
  CenterAndShow();
}

QEF_ProgressDialog::~QEF_ProgressDialog() = default;

void QEF_ProgressDialog::CenterAndShow() {
  in_CentreWindow(*this, m_centreOn);
  Show();
  m_cancelButton->GrabFocus();
}

void QEF_ProgressDialog::Stop() {
  m_cancel = false;
  Hide();
}

void QEF_ProgressDialog::SetTextAndPercent(const std::string& text, std::int16_t percent) {
  m_text->SetText(String(text));
  SetPercent(percent);
}

void QEF_ProgressDialog::SetPercent(std::int16_t percent) { m_bar->SetValue(percent); }

void QEF_ProgressDialog::SetTextPercent(const std::string& text, std::int16_t percent) {
  SetTextAndPercent(text, percent);
  ui_ProcessPendingEvents();
}

// The bar paints at once when its value is set.
bool QEF_ProgressDialog::IsRepainted() { return true; }

bool QEF_ProgressDialog::IsCancelled() {
  ui_ProcessPendingEvents();
  return m_cancel;
}

std::int32_t QEF_ProgressDialog::OnCancel(void*) {
  m_cancel = true;
  return 0;
}
