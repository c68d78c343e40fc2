#include "print/c_kxdru04.h"

#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "toolkit/sb_prn.h"
#include "toolkit/sb_prnline.h"

c_KXDRU04::c_KXDRU04(Window* parent, std::int32_t mode) : ModalDialog(parent, ResId(4865)) {
  m_label = std::make_unique<FixedText>(this, ResId(40));
  m_list = std::make_unique<ListBox>(this, ResId(41));
  m_print = std::make_unique<PushButton>(this, ResId(25));
  m_cancel = std::make_unique<CancelButton>(this, ResId(22));
  m_ok = std::make_unique<OKButton>(this, ResId(23));
  m_help = std::make_unique<HelpButton>(this, ResId(24));
  if (mode == 16) {
    m_cancel->Disable();
    m_cancel->Hide();
  }
  m_print->SetClickHdl(tl_MakeLink<&c_KXDRU04::DruckenHdl>(this));
}

c_KXDRU04::~c_KXDRU04() = default;

std::int16_t c_KXDRU04::Run(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) m_list->InsertEntry(String(m));
  const std::int16_t result = Execute();
  m_list->Clear();
  return result;
}

std::int32_t c_KXDRU04::DruckenHdl(void*) {
  utc_PrintHandler handler(this, 0, 0);
  const String title(res_String(4465, 21));
  const String header(res_String(4465, 22) + " - kx");
  cv2_LinePrinter printer(&handler, title, header, true, true, tl_MakeLink<&c_KXDRU04::NextLineHdl>(this));
  printer.SetPageSize(90, 72);
  printer.SetPrintArea(10, 90, 4, 68);
  m_nZeile = 0;
  (void)printer.Execute(true, 9999);
  return 0;
}

std::int32_t c_KXDRU04::NextLineHdl(cv2_LinePrinter* printer) {
  if (m_nZeile >= m_list->GetEntryCount()) return 3;
  printer->SetLineText(m_list->GetEntry(m_nZeile++));
  return 0;
}
