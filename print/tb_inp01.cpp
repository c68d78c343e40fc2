#include "print/tb_inp01.h"

#include "base/c_international.h"
#include "base/in_locale.h"
#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "print/tb_run.h"
#include "toolkit/utc_num.h"

namespace {

constexpr std::uint16_t kListMessages = 10400, kListHints = 10401;
constexpr std::uint16_t kItemWrongKind = 61;
constexpr std::uint16_t kHintNumber = 25, kHintLetters = 26, kHintText = 27;
constexpr std::int16_t kNumberMaxLen = 15;

}  // namespace

void TvInputEdit::KeyInput(const KeyEvent& event) {
  const char c = event.GetCharCode();
  const std::uint16_t group = event.GetKeyCode().GetCode() & 0xFF00;
  const bool passes = event.GetKeyCode().GetModifier() != 0 || static_cast<unsigned char>(c) < 32 ||
                      group == 0x0100 || group == 0x0300 || group == 0x0400 || m_kind != 'n' ||
                      (c != 0 && c == utc_FieldLocale().GetNumDecimalSep());
  if (passes) {
    Edit::KeyInput(event);
  } else if (Application* app = ui_GetApplication()) {
    app->Beep();
  }
}

TvDialogINP01::TvDialogINP01(Window* parent, const std::string& name, char kind, std::int16_t maxLen,
                             const std::string& text)
    : ModalDialog(parent, ResId(10300)), m_kind(kind) {
  m_label1 = std::make_unique<FixedText>(this, ResId(253));
  m_label2 = std::make_unique<FixedText>(this, ResId(254));
  m_label3 = std::make_unique<FixedText>(this, ResId(255));
  m_name = std::make_unique<FixedText>(this, ResId(61));
  m_hint = std::make_unique<FixedText>(this, ResId(60));
  m_edit = std::make_unique<TvInputEdit>(this, ResId(70));
  m_ok = std::make_unique<PushButton>(this, ResId(21));
  m_cancel = std::make_unique<PushButton>(this, ResId(22));
  m_help = std::make_unique<HelpButton>(this, ResId(23));
  if (IN_IsLcid(1049, "CDB") == 3) m_help->Hide();
  m_ok->SetClickHdl(tl_MakeLink<&TvDialogINP01::OkHdl>(this));
  m_cancel->SetClickHdl(tl_MakeLink<&TvDialogINP01::CancelHdl>(this));

  std::uint16_t hint = kHintText;
  if (kind == 'a') hint = kHintLetters;
  if (kind == 'n') {
    hint = kHintNumber;
    // A number needs half the line and at most 15 characters.
    const Size size = m_edit->GetSizePixel();
    m_edit->SetSizePixel(Size{size.width / 2, size.height});
    maxLen = maxLen >= 1 && maxLen < kNumberMaxLen ? maxLen : kNumberMaxLen;
  }
  m_edit->SetKind(kind);
  if (maxLen > 0) m_edit->SetMaxTextLen(static_cast<std::uint16_t>(maxLen));
  m_hint->SetText(res_String(kListHints, hint));
  m_name->SetText(String(name));
  m_edit->SetText(String(text));
  m_edit->GrabFocus();
}

TvDialogINP01::~TvDialogINP01() = default;

std::int32_t TvDialogINP01::Run(std::string* text) {
  m_result = TV_RC_CANCEL;
  (void)Execute();
  if (m_result == RC_OK) *text = m_text;
  return m_result;
}

std::int32_t TvDialogINP01::OkHdl(void*) {
  if (m_busy) return 0;
  m_busy = true;
  const std::string typed = m_edit->GetText().Std();
  if (!TvInputTextValid(m_kind, typed)) {
    utc_String message;
    message.PrintfRes(kListMessages, kItemWrongKind, typed.c_str());
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, "", message.Std());
    m_edit->GrabFocus();
  } else {
    m_text = typed;
    m_result = RC_OK;
    EndDialog(1);
  }
  m_busy = false;
  return 0;
}

std::int32_t TvDialogINP01::CancelHdl(void*) {
  if (m_busy) return 0;
  m_result = TV_RC_CANCEL;
  EndDialog(0);
  return 0;
}
