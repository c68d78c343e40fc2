// The customer list: the customers a search found, one line each, sorted
// by name; the user chooses one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class ListBox;
class c_kxKunde;

class c_KXKUS01 : public ModalDialog {
 public:
  enum : std::uint16_t { ID_OK = 21, ID_CANCEL = 22, ID_HELP = 23, ID_DRUCK = 45, ID_LISTE = 46 };
  // Runs the search with its criteria and fills the list.
  c_KXKUS01(Window* parent, c_kxKunde* search);
  ~c_KXKUS01() override;
  std::size_t AnzahlKunden() const;
  // 0 when a customer was chosen (the search's record then holds it), 2
  // otherwise.
  std::int16_t Execute() { return ModalDialog::Execute(); }
  ListBox* Liste() const;
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }

 private:
  std::int32_t ClickHdl(Button* button);
  std::int32_t SelectHdl(ListBox* list);
  std::int32_t DoubleClickHdl(ListBox* list);
  void Waehlen();

  c_kxKunde* m_pSuche;
  utc_ControlList m_controls;
};
