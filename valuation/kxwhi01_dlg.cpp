#include "valuation/kxwhi01_dlg.h"

#include "base/ut_error.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_types.h"
#include "valuation/kxwhi01.h"

namespace {
constexpr std::uint16_t DLG_KXWHI01 = 4902;
constexpr std::uint16_t ID_LIST = 21;
constexpr std::uint16_t ID_SUCHE = 23;
constexpr std::uint16_t ID_DRUCK = 24;
constexpr std::uint16_t ID_CLOSE = 26;
// Columns in their default order with their widths.
constexpr std::pair<std::uint16_t, std::size_t> kColumns[] = {
    {WHI_AZ, 12}, {WHI_WEITER, 11}, {WHI_ANNAHME, 9}, {WHI_SACHBEARB, 9}, {WHI_ABG_STO, 12}, {WHI_WE_END, 16},
    {WHI_HAENDLER, 10}};
}  // namespace

std::string c_KXWHI01::Zeile(const t_KVRRKAWH& row) {
  std::string line;
  for (const auto& [column, width] : kColumns) {
    std::string text = Kx_WhiSpaltenText(row, column);
    text.erase(text.find_last_not_of(' ') + 1);
    if (column == WHI_WE_END && text.size() < width) text.insert(0, width - text.size(), ' ');
    if (text.size() > width && column != WHI_WE_END) text.resize(width);
    text.resize(std::max(text.size(), width) + 1, ' ');
    line += text;
  }
  return line;
}

c_KXWHI01::c_KXWHI01(Window* parent, const std::vector<std::string>& cases)
    : ModalDialog(parent, ResId(DLG_KXWHI01)) {
  m_pList = std::make_unique<ListBox>(this, ResId(ID_LIST));
  m_pSuche = std::make_unique<Edit>(this, ResId(ID_SUCHE));
  m_pDruck = std::make_unique<PushButton>(this, ResId(ID_DRUCK));
  m_pClose = std::make_unique<PushButton>(this, ResId(ID_CLOSE));
  m_pSuche->SetModifyHdl(tl_MakeLink<&c_KXWHI01::SucheHdl>(this));
  m_pDruck->SetClickHdl(tl_MakeLink<&c_KXWHI01::DruckHdl>(this));
  m_pClose->SetClickHdl(tl_MakeLink<&c_KXWHI01::CloseHdl>(this));
  m_nRc = Kx_LeseWeiterleitungen(cases, &m_aRows);
  Kx_WhiSortieren(m_aRows, WHI_WEITER, false);
  for (const t_KVRRKAWH& row : m_aRows) m_pList->InsertEntry(String(Zeile(row)));
  m_pSuche->GrabFocus();
}

c_KXWHI01::~c_KXWHI01() = default;

std::int32_t c_KXWHI01::SucheHdl(Control*) {
  const std::string search = m_pSuche->GetText().Std();
  for (std::size_t i = 0; i < m_aRows.size(); ++i) {
    if (Kx_WhiSpaltenText(m_aRows[i], WHI_AZ).compare(0, search.size(), search) == 0) {
      m_pList->SetNoSelection();
      m_pList->SelectEntryPos(static_cast<std::uint16_t>(i));
      break;
    }
  }
  return 0;
}

std::int32_t c_KXWHI01::DruckHdl(Control*) {
  static bool reported = false;
  (void)ut_NotWired("Weiterleitungsliste (Druck)", &reported);
  return 1;
}

std::int32_t c_KXWHI01::CloseHdl(Control*) {
  EndDialog(RC_OK);
  return 1;
}
