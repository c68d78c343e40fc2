#include "print/prndop01.h"

#include <locale>
#include <sstream>

#include "base/cv2_globals.h"
#include "base/ut_rc.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_printer.h"
#include "toolkit/sb_msg.h"

namespace {

constexpr const char* kApplication = "UQ  ";

}  // namespace

std::vector<std::uint8_t> c_ApplPrinter::GetJobSetup() const {
  return m_printer != nullptr ? m_printer->GetJobSetup() : std::vector<std::uint8_t>();
}

bool c_ApplPrinter::SetJobSetup(const std::vector<std::uint8_t>& block) {
  return m_printer != nullptr && m_printer->SetJobSetup(block);
}

c_PrintOptStore::c_PrintOptStore(Window* parent, std::uint16_t user, const String& group)
    : m_handler(parent, 0, 0), m_group(group), m_user(user) {}

c_PrintOptStore::~c_PrintOptStore() {
  if (m_printer) ut_RemoveNewBlock(m_printer.get());
}

std::uint16_t c_PrintOptStore::CreateDefaultPrinter() {
  if (m_printer) ut_RemoveNewBlock(m_printer.get());
  m_printer.reset(ut_New(new Printer(), __FILE__, __LINE__));
  if (ut_OutOfMemory != 0) {
    ut_RemoveNewBlock(m_printer.get());
    m_printer.reset();
    return RC_NOMEM;
  }
  return RC_OK;
}

std::uint16_t c_PrintOptStore::ResetToDefault() {
  m_printerOk = 1;
  m_left = m_right = m_top = m_bottom = 0;
  return CreateDefaultPrinter();
}

std::uint16_t c_PrintOptStore::LoadPrinter(const String& key) {
  utc_ApplParameter parm(cv2_lDbIdDisk, static_cast<std::int16_t>(m_user), kApplication);
  std::uint16_t rc = ResetToDefault();
  if (rc != RC_OK) {
    m_printerOk = 0;
    return rc;
  }
  c_ApplPrinter printer(m_printer.get());
  if (!parm.Read(&printer, m_group.GetStr(), key.GetStr())) rc = CreateDefaultPrinter();
  String margins;
  if (parm.Read(&margins, m_group.GetStr(), key.GetStr())) {
    std::istringstream in(margins.Std());
    in.imbue(std::locale::classic());
    in >> m_left >> m_right >> m_bottom >> m_top;
  } else {
    rc = ResetToDefault();
  }
  m_printerOk = m_printer && m_handler.ChangePrinter(*m_printer) ? 1 : 0;
  return rc;
}

bool c_PrintOptStore::SaveSettings(const String& key) {
  utc_ApplParameter parm(cv2_lDbIdDisk, static_cast<std::int16_t>(m_user), kApplication);
  Printer* current = m_handler.GetPrinter();
  if (current == nullptr) return false;
  bool ok = parm.Write(c_ApplPrinter(current), m_group.GetStr(), key.GetStr());
  if (ok) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << m_left << ' ' << m_right << ' ' << m_bottom << ' ' << m_top;
    ok = parm.Write(String(out.str()), m_group.GetStr(), key.GetStr());
  }
  return ok;
}

void c_PrintOptStore::WarnIfPrinterMissing(Window* parent) const {
  if (m_printerOk == 0) {
    utc_String text(19410, 22);
    (void)WarningBox(parent, BOX_OK | BOX_DEF_OK, text).Execute();
  }
}

bool c_PrintOptStore::CheckMargins() const {
  const Printer* printer = m_handler.GetPrinter();
  if (printer == nullptr) return false;
  const Size paper = printer->GetPaperSize();
  const double width = paper.width / 100.0;
  const double height = paper.height / 100.0;
  const double w = width - m_left - m_right;
  const double h = height - m_top - m_bottom;
  return w > 0 && w <= width && h > 0 && h <= height;
}
