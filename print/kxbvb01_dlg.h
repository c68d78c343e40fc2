// The windows of the print-field descriptions: the list of the field names
// with their descriptions, and the small dialog that changes one
// description. Nothing is written before the list is confirmed; the
// descriptions and their storing are c_KXBVB01's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"
#include "print/c_kxbvb01.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Button;
class ListBox;

constexpr std::uint16_t DLG_KXBVB01 = 4377;
constexpr std::uint16_t DLG_KXBVB02 = 4378;

// The edit dialog of one entry: the field name and its description.
class c_KXBVB02 : public ModalDialog {
 public:
  c_KXBVB02(Window* parent, t_BvbEintrag* entry);
  ~c_KXBVB02() override;
  std::int32_t PbOKClickHdl(void*);
  std::int32_t PbCancelClickHdl(void*);
  std::int32_t AcceleratorHdl(Accelerator* accel);
  utc_ControlList& Controls() { return m_controls; }
  // The description as confirmed, the entry's until then.
  const std::string& Beschreibung() const { return m_sText; }

 private:
  std::unique_ptr<Accelerator> m_pAccel;
  utc_ControlList m_controls;
  t_BvbEintrag* m_pEntry;
  std::string m_sText;
};

class c_KXBVB01_Dlg : public ModalDialog {
 public:
  explicit c_KXBVB01_Dlg(Window* parent);
  ~c_KXBVB01_Dlg() override;

  std::int32_t PbOKClickHdl(void*);
  std::int32_t PbEditClickHdl(void*);
  std::int32_t AcceleratorHdl(Accelerator* accel);
  // Changes the selected entry through the edit dialog.
  void BeschreibungAendern();
  // Takes a confirmed description for the entry at the position.
  void Uebernehmen(std::uint16_t pos, const std::string& text);
  // The list box lines of the entries.
  void ZeigeBildvariablenListe();
  // The message of a result: 0 none (0), known codes their message (2).
  RC Kx_CheckRC(RC rc);

  ListBox& Liste() const { return *m_pListe; }
  utc_ControlList& Controls() { return m_controls; }
  const c_KXBVB01& Daten() const { return m_daten; }

 private:
  std::unique_ptr<Accelerator> m_pAccel;
  utc_ControlList m_controls;
  ListBox* m_pListe = nullptr;
  c_KXBVB01 m_daten;
  std::string m_sRoutine;
};
