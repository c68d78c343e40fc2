// The print options dialog: the user picks a print-job kind, sees its stored
// printer, changes it through the printer set-up, edits the four margins,
// saves and reloads. A dialog of another subsystem adds the job kinds
// (AddEntry), selects the first (SelectEntry) and runs it (Execute).
//
// Per job kind the dialog is clean or modified: field changes, the printer
// set-up and Save set modified; a successful write and every load clear it.
// Leaving a modified job kind asks whether to save it first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"
#include "print/prndop01.h"
#include "toolkit/utc_list.h"

class Accelerator;
class utc_ComboBox;
class utc_NumericField;

class c_PrintOpt : public ModalDialog {
 public:
  c_PrintOpt(Window* parent, Window* centre, std::uint16_t user, const String& group, const String* title,
             const Link& focusLink, bool variant);
  ~c_PrintOpt() override;

  std::uint16_t AddEntry(const String& name, const String& key, bool marginsEnabled);
  std::uint16_t SelectEntry(const String& name);
  std::uint16_t Execute();

  c_PrintOptStore& GetStore() { return m_store; }
  utc_ControlList& GetControls() { return m_controls; }
  bool IsModified() const { return m_modified != 0; }
  // The button handler (32, 38, 39, 2 and the combo box's close-up).
  std::int32_t ButtonHdl(Window* control);
  std::int32_t KeyHdl(Accelerator* accel);

 private:
  struct Entry {
    String name;
    String key;
    bool marginsEnabled;
  };
  const Entry* FindEntry(const String& name) const;
  std::uint16_t LoadEntry(const Entry* entry);
  bool TakeField(std::uint16_t id);
  bool TakeAllFields();
  std::int16_t AskSave();
  bool AskReload();
  void Save();
  bool WriteEntry();
  void ReshowCurrent();
  void RefocusCombo();
  std::int16_t Ask(std::uint16_t style, std::uint16_t item, bool warning = false);
  std::int32_t AllowDropDownHdl(void*);
  std::int32_t FocusHdl(utc_ControlList* list);
  utc_NumericField* Field(std::uint16_t id) const;

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::unique_ptr<Accelerator> m_accel;
  utc_ControlList m_controls;
  Window* m_centre;
  c_PrintOptStore m_store;
  std::uint8_t m_modified = 0;
  String m_current;
  std::uint8_t m_ready = 1;
  std::uint8_t m_fieldError = 0;
  std::uint8_t m_marginError = 0;
  std::uint8_t m_correction = 0;
  Link m_prevFocusLink;
  Link m_focusLink;
  utc_ComboBox* m_combo = nullptr;
  utc_FocusRow m_buttonTable[5];
  utc_FocusRow m_dialogTable[12];
};
