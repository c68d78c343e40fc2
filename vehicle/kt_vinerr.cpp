#include "vehicle/kt_vinerr.h"

#include <filesystem>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/os/os_shell.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "store/sb_parm.h"
#include "toolkit/utc_power.h"

namespace {

std::string Upper(const std::string& text) {
  std::string u = text;
  for (char& c : u) c = cp1252_ToUpper(c);
  return u;
}

// Message of list 7429, with the support tag behind the technical message.
struct ErrText {
  const char* code;
  std::uint16_t item;
  const char* tag;
};

constexpr ErrText kErrTexts[] = {
    {"SERVER.FAILED.AUTHORISATION", 32, nullptr},
    {"SERVER.FAILED.UNKNOWN", 45, nullptr},
    {"SERVER.TIMEOUT.RECODER", 64, " <TRC>"},
    {"SERVER.TIMEOUT.MANUFACTURER", 43, nullptr},
    {"SERVER.NOTFOUND.MANUFACTURER", 44, nullptr},
    {"SERVER.NOTFOUND.SESSION", 33, nullptr},
    {"SERVER.FAILED.TORQUE", 34, nullptr},
    {"SERVER.EXISTS.TRANSACTION", 35, nullptr},
    {"SERVER.ERROR.RECODER", 64, " <ERC>"},
    {"SERVER.NOTFOUND.VIN", 37, nullptr},
    {"SERVER.NOTFOUND.SERVICE", 38, nullptr},
    {"SERVER.NOTFOUND.TRANSACTION", 39, nullptr},
    {"SERVER.FAILED.MANUFACTURERRESULT", 40, nullptr},
    {"SERVER.NOTFOUND.DATABASE.FZA_HST", 46, nullptr},
    {"SERVER.INACCESSIBLE.VIN.VW", 47, nullptr},
    {"SERVER.FAIL.FI2ECODE", 64, " <FF2E>"},
    {"SERVER.TIMEOUT.FI2ECODE", 64, " <TF2E>"},
    {"SERVER.TIMEOUT.VIN2ECODE", 64, " <TV2E>"},
    {"SERVER.FAIL.E2FBCODE", 64, " <FE2FB>"},
    {"SERVER.TIMEOUT.E2FBCODE", 64, " <TE2FB>"},
    {"SERVER.FAIL.E2CONTAINER", 64, " <FE2C>"},
    {"SERVER.TIMEOUT.E2CONTAINER", 64, " <TE2C>"},
    {"SERVER.NOTSAVED.LOGTABLES", 64, " <NSL>"},
    {"SERVER.ERROR.REDUCTION", 64, " <ERD>"},
    {"SERVER.ERROR.KVR_E_CODE", 64, " <EEC>"},
    {"SERVER.FAIL.VIN2ECODE", 64, " <FV2E>"},
    {"SERVER.ILLEGAL.PRODUCTIONDATE", 51, nullptr},
    {"SERVER.INVALID.VIN.LENGTH", 52, nullptr},
    {"SERVER.NOTFOUND.CD_VERSION", 54, nullptr},
    {"SERVER.NOTFOUND.COUNTRY", 55, nullptr},
    {"SERVER.FAILED.MANUFACTURER.AUTHORISATION", 32, nullptr},
    {"SERVER.AUTHORISATION.VIN.VW", 58, nullptr},
    {"SERVER.NOTACCESSIBLE.VIN.VW", 59, nullptr},
    {"SERVER.NOTFOUND.PARAMETER", 61, nullptr},
    {"SERVER.INVALID.VIN.ILLEGALCHARS", 63, nullptr},
};

// The link boxes: message, link button text and help document.
struct LinkBox {
  std::int16_t kind;
  std::uint16_t message;
  std::uint16_t link;
  const char* document;
};

constexpr LinkBox kLinkBoxes[] = {
    {1, 101, 103, "Bestellformular_VIN"},
    {2, 102, 104, "Vininfo_pdf"},
    {3, 105, 103, "Gesperrt_VIN"},
    {5, 102, 104, "Vininfo_pdf"},
};

bool NoticeOn() {
  std::int32_t value = 0;
  if (cv2_lDbIdDisk < 0) return false;
  utc_ApplParameter parameter(cv2_lDbIdDisk, 0, "VIN");
  return parameter.Read(&value, "Werbung", "Hinweis") && value != 0;
}

constexpr std::int32_t kMargin = 15;

}  // namespace

std::string VINGetErrText(const std::string& code) {
  const std::string u = Upper(code);
  for (const ErrText& e : kErrTexts) {
    if (u.find(e.code) == std::string::npos) continue;
    std::string text = res_String(VIN_MSG_LIST, e.item);
    if (e.tag) text += e.tag;
    return text;
  }
  return {};
}

std::int16_t VINErrBoxKind(const std::string& code, bool noticeOn) {
  const std::string u = Upper(code);
  const auto has = [&u](const char* word) { return u.find(word) != std::string::npos; };
  std::int16_t kind = 0;
  // The ordering and information link boxes only with the notice setting.
  if (noticeOn) {
    if (has("SERVER.FAILED.AUTHORISATION")) kind = 1;
    else if (has("SERVER.FAILED.MANUFACTURER.AUTHORISATION") || has("SERVER.NOTFOUND.VIN")) kind = 2;
  }
  if (has("SERVER.INACCESSIBLE.VIN")) kind = 3;
  else if (has("SERVER.ERROR.VIN_AMOUNT_EXHAUSTED")) kind = 4;
  else if (has("SERVER.NOTFOUND.MANUFACTURER")) kind = 5;
  else if (has("SERVER.INPROGRESS.VIN")) kind = 6;
  else if (has("SERVER.ACCESSIBLE.VIN")) kind = 7;
  return kind;
}

std::int16_t VINShowErrBox(Window* parent, const NetVinFault& fault) {
  const std::int16_t kind = VINErrBoxKind(fault.code, NoticeOn());
  for (const LinkBox& b : kLinkBoxes) {
    if (b.kind != kind) continue;
    Window* app = ui_GetAppWindow();
    const String title = app ? app->GetText() : String();
    if (!ui_HasGui()) {
      // Without a screen the box's text is all that can be shown.
      (void)ui_ShowBox(parent, BoxKind::Info, BOX_OK, title.GetStr(), res_String(VIN_MSG_LIST, b.message));
      return 3;
    }
    DialogLinkBox box(parent, title, String(res_String(VIN_MSG_LIST, b.message)));
    box.SetLinkText(String(res_String(VIN_MSG_LIST, b.link)));
    box.SetDocument(String(b.document));
    (void)box.Execute();
    return 3;
  }
  switch (kind) {
    case 4:
    case 6:
      (void)ui_ShowBox(parent, BoxKind::Info, BOX_OK, "", res_String(VIN_MSG_LIST, kind == 4 ? 106 : 111));
      return 3;
    case 7:
      return ui_ShowBox(parent, BoxKind::Query, BOX_YES_NO | BOX_DEF_YES, "", res_String(VIN_MSG_LIST, 112)) ==
                     BOXRET_YES
                 ? 2
                 : 3;
    default: break;
  }
  std::string text;
  if (fault.code.empty()) {
    text = res_String(VIN_MSG_LIST, 57);
  } else {
    const std::string message = VINGetErrText(fault.code);
    text = res_String(VIN_MSG_LIST, 100) + (message.empty() ? fault.text : message);
  }
  (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, "", text);
  return 3;
}

DialogLinkBox::DialogLinkBox(Window* parent, const String& title, const String& message)
    : ModalDialog(parent), m_message(message) {
  SetText(title);
  m_text = std::make_unique<FixedText>(this);
  m_ok = std::make_unique<OKButton>(this);
  m_text->Show();
  m_ok->Show();
  Layout();
  uCenterDialog(this, parent, nullptr);
}

DialogLinkBox::~DialogLinkBox() = default;

void DialogLinkBox::SetLinkText(const String& text) {
  m_link = std::make_unique<PushButton>(this);
  m_link->SetText(text);
  m_link->SetClickHdl(Link(this, [](void* self, void*) -> std::int32_t {
    static_cast<DialogLinkBox*>(self)->LinkClickHdl();
    return 0;
  }));
  m_link->Show();
  Layout();
}

Size DialogLinkBox::CalcTextSize(const String& text) const {
  Size size;
  const std::string s = text.GetStr();
  std::size_t from = 0;
  while (from <= s.size() && size.height <= 400) {
    const std::size_t end = s.find('\n', from);
    const std::string line = s.substr(from, end == std::string::npos ? std::string::npos : end - from);
    size.height += GetTextHeight() + 2;
    size.width = std::max(size.width, GetTextWidth(String(line)) + 3);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return size;
}

// The box grows to hold the control with its margins.
void DialogLinkBox::Grow(Window* control) {
  const Point pos = control->GetPosPixel();
  const Size size = control->GetSizePixel();
  Size box = GetSizePixel();
  if (box.width < pos.x + size.width + 2 * kMargin) box.width = pos.x + size.width + 2 * kMargin;
  if (box.height < pos.y + size.height + 30) box.height = pos.y + size.height + 40;
  SetSizePixel(box);
}

void DialogLinkBox::Layout() {
  Size text = CalcTextSize(m_message);
  text.width += kMargin;
  m_text->SetText(m_message);
  m_text->SetPosSizePixel(Point{kMargin, kMargin}, text);
  Grow(m_text.get());
  const std::int32_t row = kMargin + text.height + 20;
  const std::int32_t okHeight = std::max<std::int32_t>(m_ok->GetSizePixel().height, 24);
  if (m_link) {
    const Size link{CalcTextSize(m_link->GetText()).width + 30, 20};
    m_link->SetPosSizePixel(Point{kMargin, row}, link);
    Grow(m_link.get());
    const std::int32_t centre = GetSizePixel().width / 2;
    m_link->SetPosPixel(Point{centre - 5 - link.width, row});
    m_ok->SetPosSizePixel(Point{centre + 5, row}, Size{80, okHeight});
  } else {
    m_ok->SetPosSizePixel(Point{(GetSizePixel().width - 80) / 2, row}, Size{80, okHeight});
  }
  Grow(m_ok.get());
}

std::string DialogLinkBox::DocumentFile(const std::string& helpFolder, const std::string& document) {
  namespace fs = std::filesystem;
  const std::string name = document.substr(0, document.find('.'));
  std::error_code ec;
  if (helpFolder.empty() || name.empty() || !fs::is_directory(helpFolder, ec)) return {};
  for (const fs::directory_entry& e : fs::directory_iterator(helpFolder, ec)) {
    const std::string file = e.path().filename().string();
    if (e.is_regular_file(ec) && file.substr(0, file.find('.')) == name) return e.path().string();
  }
  return {};
}

void DialogLinkBox::LinkClickHdl() {
  const std::string file = DocumentFile(cv2_sPathHelp.GetStr(), m_document.GetStr());
  if (file.empty() || !os_ShellOpen(file)) {
    if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "html hilfe nicht vorhanden");
  }
}
