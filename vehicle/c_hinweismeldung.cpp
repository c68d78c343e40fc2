#include "vehicle/c_hinweismeldung.h"

#include <algorithm>

#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "store/sb_parm.h"
#include "toolkit/utc_power.h"

namespace {

constexpr char kApplication[] = "UQ  ";
constexpr char kCheckBoxKey[] = "CHECKBOX";
constexpr std::uint16_t kTexts = 4480;
constexpr std::uint16_t kTextGreekNotice = 117;
constexpr std::uint16_t kTextGreekCheckBox = 113;
constexpr std::int32_t kButtonWidth = 80;

}  // namespace

DialogCheckBox::DialogCheckBox(Window* parent, const String& title, const String& text) : ModalDialog(parent) {
  m_pText = new FixedText(this);
  m_pText->Show();
  m_pButton = new OKButton(this);
  m_pButton->SetSizePixel(Size{kButtonWidth, m_pButton->GetSizePixel().height});
  m_pButton->Show();
  SetText(title);
  SetMessage(text);
  if (parent != nullptr) uCenterDialog(this, parent, nullptr);
  if (Application* app = ui_GetApplication()) {
    m_bWasWait = app->IsWait();
    if (m_bWasWait) app->LeaveWait();
  }
}

DialogCheckBox::~DialogCheckBox() {
  delete m_pCheckBox;
  delete m_pText;
  delete m_pButton;
  if (Application* app = ui_GetApplication(); app != nullptr && m_bWasWait) app->EnterWait();
}

Size DialogCheckBox::MeasureText(const String& text) const {
  Size size;
  const xub_StrLen lines = text.GetTokenCount('\n');
  for (xub_StrLen i = 0; i < lines && size.height <= MAX_TEXT_HEIGHT; ++i) {
    const String line = text.GetToken(i, '\n');
    size.height += GetTextHeight() + 2;
    size.width = std::max(size.width, GetTextWidth(line) + 3);
  }
  return size;
}

void DialogCheckBox::SetMessage(const String& text) {
  m_pText->SetText(text);
  Size size = MeasureText(text);
  size.width += 15;
  m_pText->SetSizePixel(size);
  Layout();
}

void DialogCheckBox::AddCheckBox(const String& text) {
  if (m_pCheckBox == nullptr) m_pCheckBox = new CheckBox(this);
  m_pCheckBox->SetText(text);
  m_pCheckBox->Show();
  Size size = MeasureText(text);
  size.width += 15;
  m_pCheckBox->SetSizePixel(size);
  Layout();
}

void DialogCheckBox::SetButtonText(const String& text) {
  m_pButton->SetText(text);
  Size size = MeasureText(text);
  size.height = 20;
  size.width += 30;
  m_pButton->SetSizePixel(size);
  Layout();
}

bool DialogCheckBox::IsChecked() const { return m_pCheckBox != nullptr && m_pCheckBox->IsChecked(); }

void DialogCheckBox::PlaceBelow(const Control* previous, Control* control, std::int32_t gap, bool centre) {
  Point pos{15, 15};
  if (previous != nullptr) {
    pos = previous->GetPosPixel();
    pos.y += previous->GetSizePixel().height + gap;
  }
  const Size size = control->GetSizePixel();
  Size dialog = GetSizePixel();
  if (dialog.width - size.width < 30) dialog.width = size.width + 30;
  if (dialog.height < pos.y + size.height + 30) dialog.height = pos.y + size.height + 40;
  if (centre) pos.x = (dialog.width - size.width) / 2;
  control->SetPosPixel(pos);
  SetSizePixel(dialog);
}

void DialogCheckBox::Layout() {
  PlaceBelow(nullptr, m_pText, 15, false);
  if (m_pCheckBox != nullptr) PlaceBelow(m_pText, m_pCheckBox, 20, false);
  PlaceBelow(m_pCheckBox != nullptr ? static_cast<Control*>(m_pCheckBox) : m_pText, m_pButton, 10, true);
}

bool c_CheckBoxResultToApplParam::Read() const {
  if (cv2_lDbIdDisk < 0) return false;
  utc_ApplParameter parameters(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication);
  std::int32_t value = 0;
  return parameters.Read(&value, m_sGroup.GetStr(), m_sKey.GetStr()) && value != 0;
}

void c_CheckBoxResultToApplParam::Write(bool checked) const {
  if (cv2_lDbIdDisk < 0) return;
  utc_ApplParameter parameters(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication);
  (void)parameters.Write(checked ? 1 : 0, m_sGroup.GetStr(), m_sKey.GetStr());
}

c_HinweisMeldung::c_HinweisMeldung(Window* parent, const String& key, const String& message,
                                   const String& checkBoxText, const String* buttonText)
    : m_pParent(parent),
      m_binding(key, String(kCheckBoxKey)),
      m_sKey(key),
      m_sMessage(message),
      m_sCheckBoxText(checkBoxText),
      m_sButtonText(buttonText != nullptr ? *buttonText : String()) {}

c_HinweisMeldung::~c_HinweisMeldung() = default;

std::int16_t c_HinweisMeldung::Show() {
  if (m_binding.Read()) return 0;
  m_pDialog = std::make_unique<DialogCheckBox>(m_pParent, m_sKey, m_sMessage);
  m_pDialog->AddCheckBox(m_sCheckBoxText);
  if (!m_sButtonText.IsEmpty()) m_pDialog->SetButtonText(m_sButtonText);
  const std::int16_t result = m_pDialog->Execute();
  m_binding.Write(m_pDialog->IsChecked());
  return result;
}

c_KX_HinweisForGreek::c_KX_HinweisForGreek(Window* parent)
    : c_HinweisMeldung(parent, String("CVII:BWNAHINW"), utc_String(kTexts, kTextGreekNotice),
                       utc_String(kTexts, kTextGreekCheckBox), nullptr) {}

String Kxg_QuoteList(const std::vector<String>* texts) {
  String list;
  if (texts == nullptr) return list;
  for (const String& text : *texts) {
    if (!list.IsEmpty()) list.Append(',');
    list.Append('\'');
    list.Append(text);
    list.Append('\'');
  }
  return list;
}
