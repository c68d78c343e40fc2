// The import dialog of exchange files: asks for the file (exchange text,
// zip archive with its side files, or the XML form), lists its cases, lets
// the user choose cases and how cases that exist already are handled,
// imports them one by one under a progress window, shows the import's log,
// and on closing takes the imported cases out of the file when asked.
//
// Only cases whose header country is "D  " are listed. A case is stored
// whole or not at all (the import run's rule); the file is locked while it
// is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/qef_import.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_timer.h"
#include "toolkit/utc_list.h"

class Accelerator;
class CheckBox;
class FixedText;
class MultiListBox;
class PushButton;
class QEF_ProgressDialog;
class RadioButton;

class QEFDialogIMP01 : public ModalDialog {
 public:
  // Existing-case choices.
  static constexpr std::int16_t CHOICE_ASK = 0, CHOICE_OVERWRITE = 1, CHOICE_NEW_NUMBER = 2;

  // statusBar (may be null) shows the import's messages as well; helpText
  // (may be empty) is called with every control that gets the focus, to
  // show its help text; caseHook is called with every case tree read
  // before it is stored. A file name makes the run automatic: no file
  // dialog, every listed case (or the given case numbers) imported, the
  // dialog closed afterwards.
  QEFDialogIMP01(Window* parent, Window* statusBar, const Link& helpText, const Link& caseHook,
                 const std::string& file = {}, bool keepFile = false, const std::vector<std::string>& cases = {},
                 bool forceNewNumber = false);
  ~QEFDialogIMP01() override;

  // Execute's result: 0 the last case handled was stored, 2 it was skipped
  // or the user stopped the run, 3 nothing stored or the last case failed.

  // The list line of an index entry: case number at column 0, plate at 14,
  // change time at 46, file reference at 67, the position in the file from
  // column 99 on.
  static std::string FormatListLine(const qef_IndexEntry& entry, std::size_t position);

  std::int32_t OnStart(Timer*);
  std::int32_t OnImport(void*);
  std::int32_t OnClose(void*);
  std::int32_t OnListSelect(void*);
  std::int32_t OnRBtnClick(void*);
  std::int32_t OnRunLog(char* text);
  // Cursor keys, Tab and Shift+Tab move the focus between the list and the
  // buttons; Return imports from the list or presses the focused button;
  // Escape closes.
  std::int32_t AccelHandler(Accelerator* accel);
  std::int32_t OnGetFocus(utc_ControlList* controls);

  MultiListBox* GetList() const { return m_list; }
  CheckBox* GetRemoveBox() const { return m_remove; }
  RadioButton* GetChoiceButton(std::int16_t choice) const { return m_choice[choice]; }
  Accelerator* GetAccelerator() const { return m_accel.get(); }
  utc_ControlList& Controls() { return m_controls; }
  const std::vector<std::string>& GetLog() const { return m_log; }
  std::int16_t GetResult() const { return m_nResult; }

 protected:
  // Shows the import's log for the user to read, print or save.
  virtual void RunLogWindow();

 private:
  // File choice, unpacking or conversion, and the list; false when the
  // dialog ended itself.
  bool ChooseFile();
  void ImportSelected();
  std::int16_t ResolveExistingCase(t_NdKVRRKAKT* tree, const std::string& listed);
  void Log(const std::string& text);
  void End();

  Window* m_statusBar;
  Link m_helpText;
  Link m_caseHook;
  std::string m_sFile;        // as chosen
  std::string m_sReadFile;    // the exchange text read: chosen, unpacked or converted
  std::string m_sTempFile;    // the text converted from an XML source
  bool m_bAutomatic;
  bool m_bKeepFile;
  bool m_bUnpacked = false;
  bool m_bRemoveImported = false;
  bool m_bStarted = false;
  std::vector<std::string> m_cases;
  std::int16_t m_nChoice = CHOICE_ASK;
  std::int16_t m_nResult = 3;
  std::uint16_t m_nListed = 0;
  std::unique_ptr<qef_ImportRun> m_run;
  std::vector<std::string> m_log;
  Timer m_start;
  // The controls, owned by the control list.
  utc_ControlList m_controls;
  FixedText* m_header = nullptr;
  FixedText* m_choiceCaption = nullptr;
  MultiListBox* m_list = nullptr;
  CheckBox* m_remove = nullptr;
  RadioButton* m_choice[3] = {};
  PushButton* m_import = nullptr;
  PushButton* m_close = nullptr;
  std::unique_ptr<Accelerator> m_accel;
  std::unique_ptr<QEF_ProgressDialog> m_progress;
};
