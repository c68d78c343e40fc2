#include "print/tb_inp02.h"

#include <algorithm>

#include "base/cv2_globals.h"
#include "base/in_locale.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "print/tb_run.h"
#include "store/sb_parm.h"

namespace {

constexpr char kApplication[] = "TV  ";
constexpr char kGroup[] = "Setup";

}  // namespace

TvDialogINP02::TvDialogINP02(Window* parent, const std::string& name, const std::string& text)
    : ModalDialog(parent, ResId(10313)) {
  m_label1 = std::make_unique<FixedText>(this, ResId(253));
  m_label2 = std::make_unique<FixedText>(this, ResId(255));
  m_name = std::make_unique<FixedText>(this, ResId(61));
  m_edit = std::make_unique<MultiLineEdit>(this, ResId(70));
  m_ok = std::make_unique<PushButton>(this, ResId(21));
  m_cancel = std::make_unique<PushButton>(this, ResId(22));
  m_help = std::make_unique<HelpButton>(this, ResId(23));
  if (IN_IsLcid(1049, "CDB") == 3) m_help->Hide();
  m_ok->SetClickHdl(tl_MakeLink<&TvDialogINP02::OkHdl>(this));
  m_cancel->SetClickHdl(tl_MakeLink<&TvDialogINP02::CancelHdl>(this));

  // The smallest size: the buttons' row and 70 pixels of text.
  const Size window = GetSizePixel();
  const Size output = GetOutputSizePixel();
  const Point ok = m_ok->GetPosPixel();
  const Point help = m_help->GetPosPixel();
  const Size helpSize = m_help->GetSizePixel();
  m_min.height = (window.height - output.height) + ok.y + helpSize.height - m_edit->GetSizePixel().height + 70;
  m_min.width = help.x + helpSize.width + 2 * ok.x;
  m_reference = window;

  Size last = window;
  {
    utc_ApplParameter parameter(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication, 1);
    if (parameter.Read(&last, kGroup, "Size") && last.width > 0 && last.height > 0) SetSizePixel(last);
  }
  m_name->SetText(String(name));
  m_edit->SetText(String(text));
  m_edit->GrabFocus();
}

TvDialogINP02::~TvDialogINP02() {
  utc_ApplParameter parameter(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication);
  (void)parameter.Write(GetSizePixel(), kGroup, "Size");
  (void)parameter.Write(GetPosPixel(), kGroup, "Position");
}

std::int32_t TvDialogINP02::Run(std::string* text) {
  m_result = TV_RC_CANCEL;
  (void)Execute();
  if (m_result == RC_OK) *text = m_text;
  return m_result;
}

void TvDialogINP02::Resize() {
  ModalDialog::Resize();
  if (m_edit == nullptr) return;
  const Size now = GetSizePixel();
  if (now.width < m_min.width || now.height < m_min.height) {
    // The size set here comes back through this handler and moves the
    // controls; it is never below the minimum, so it does not come back again.
    if (Application* app = ui_GetApplication()) app->Beep();
    SetSizePixel(Size{std::max(now.width, m_min.width), std::max(now.height, m_min.height)});
    return;
  }
  const std::int32_t dw = now.width - m_reference.width;
  const std::int32_t dh = now.height - m_reference.height;
  if (dw == 0 && dh == 0) return;
  const Size edit = m_edit->GetSizePixel();
  m_edit->SetSizePixel(Size{edit.width + dw, edit.height + dh});
  for (PushButton* button : {m_ok.get(), m_cancel.get(), m_help.get()}) {
    const Point at = button->GetPosPixel();
    button->SetPosPixel(Point{at.x, at.y + dh});
  }
  m_reference = now;
}

std::int32_t TvDialogINP02::OkHdl(void*) {
  m_text = m_edit->GetText().Std();
  m_result = RC_OK;
  EndDialog(1);
  return 0;
}

std::int32_t TvDialogINP02::CancelHdl(void*) {
  m_result = TV_RC_CANCEL;
  EndDialog(0);
  return 0;
}
