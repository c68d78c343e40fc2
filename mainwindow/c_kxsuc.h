// The search mask of the case list: the visible columns by their titles and
// the text to search for in the chosen column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/kxhpt_spalten.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"

// Resource number of the mask.
constexpr std::uint16_t DLG_KXSUC = 4346;

class c_KXSUC : public ModalDialog {
 public:
  // Offers the visible columns; `spalte` is preselected when visible.
  c_KXSUC(Window* parent, const c_KXHPT_LbAzSpaltenInit& spalten, std::int16_t spalte, const std::string& text);

  // After OK (result 0; 2 when cancelled): the text and the column.
  const std::string& GetSuchText() const { return m_text; }
  std::int16_t GetSpalte() const { return m_spalte; }

  // Takes the entries as OK does (the click handler, and tests).
  void Uebernehmen();
  ListBox& Spalten() { return m_list; }
  Edit& Text() { return m_edit; }

 private:
  std::int32_t Click(void* button);

  FixedText m_label1;
  ListBox m_list;
  FixedText m_label2;
  Edit m_edit;
  PushButton m_ok;
  PushButton m_cancel;
  std::vector<std::int16_t> m_ids;  // column id of each list entry
  std::string m_text;
  std::int16_t m_spalte;
};
