// The forwarding records of the selected cases in a list, one line per
// record with its columns, sorted by the forwarding time; the search field
// selects the first line whose case number begins with the typed text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "tables/kvrrkawh.h"

class Control;
class Edit;
class ListBox;
class PushButton;

class c_KXWHI01 : public ModalDialog {
 public:
  c_KXWHI01(Window* parent, const std::vector<std::string>& cases);
  ~c_KXWHI01() override;
  // The result of reading the records.
  RC GetResult() const { return m_nRc; }
  // The list's lines as shown.
  static std::string Zeile(const t_KVRRKAWH& row);

 private:
  std::int32_t SucheHdl(Control*);
  std::int32_t DruckHdl(Control*);
  std::int32_t CloseHdl(Control*);

  std::vector<t_KVRRKAWH> m_aRows;
  std::unique_ptr<ListBox> m_pList;
  std::unique_ptr<Edit> m_pSuche;
  std::unique_ptr<PushButton> m_pDruck, m_pClose;
  RC m_nRc = RC_OK;
};
