// The existing-case dialog of the import: a case of the exchange file that
// cannot be stored under its number (the number exists or is not allowed).
// The user enters another number (written into the case tree at once),
// skips the case or stops the import.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"

class Edit;
class FixedText;
class PushButton;

class QEFDialogIMP02 : public ModalDialog {
 public:
  // The tree of the case and its number as the import list shows it.
  QEFDialogIMP02(Window* parent, t_NdKVRRKAKT* tree, const std::string& listed);
  ~QEFDialogIMP02() override;

  // Execute's result: QEF_EXIST_TRY (0) the tree carries the number
  // entered, QEF_EXIST_STOP (2) stop the import, QEF_EXIST_SKIP (63) skip.
  std::int32_t OnOk(void*);
  std::int32_t OnStop(void*);
  std::int32_t OnSkip(void*);
  Edit* GetNumberEdit() const { return m_number.get(); }
  FixedText* GetListed() const { return m_listed.get(); }

 private:
  t_NdKVRRKAKT* m_tree;
  std::unique_ptr<Edit> m_number;
  std::unique_ptr<FixedText> m_listed, m_caption1, m_caption2;
  std::unique_ptr<PushButton> m_ok, m_stop, m_help, m_skip;
};
