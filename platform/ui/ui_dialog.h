// Dialogs: top-level windows whose controls come from a dialog resource.
// A ModalDialog runs in a nested event loop from Execute until EndDialog; a
// ModelessDialog is shown and lives beside the other windows.
#pragma once

#include "platform/ui/ui_window.h"

class Dialog : public Window {
 public:
  // Builds the dialog from the resource: title and size; the controls are
  // made by their own constructors with the dialog as parent.
  Dialog(Window* parent, const ResId& id);
  // An empty dialog without resource.
  explicit Dialog(Window* parent);
  ~Dialog() override;

  // Ends a running Execute with the result; hides a modeless dialog.
  void EndDialog(std::int16_t result = 0);
  bool IsInExecute() const { return m_inExecute; }
  // Asked when the user closes the window (the title bar's close, Escape);
  // the default ends the dialog with 0. Returns true when it closed.
  virtual bool Close();

  // Writes the dialog as it looks now into a PNG file; false on failure.
  bool SaveImage(const std::string& path) const;

 protected:
  std::int16_t RunModal();

 private:
  bool m_inExecute = false;
};

class ModalDialog : public Dialog {
 public:
  ModalDialog(Window* parent, const ResId& id) : Dialog(parent, id) {}
  explicit ModalDialog(Window* parent) : Dialog(parent) {}
  // Shows the dialog and returns the result given to EndDialog.
  std::int16_t Execute() { return RunModal(); }
};

class ModelessDialog : public Dialog {
 public:
  ModelessDialog(Window* parent, const ResId& id) : Dialog(parent, id) {}
  explicit ModelessDialog(Window* parent) : Dialog(parent) {}
};
