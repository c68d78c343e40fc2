// Starting an outside program and waiting for it, and the PDF viewer call.
//
// The program is named by an absolute path (from the configuration), never
// looked up in a search path or the current folder, and is started with an
// argument vector: a file name with blanks stays one argument and no shell
// sees it.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/os/os_process.h"

class c_ExeLoader {
 public:
  explicit c_ExeLoader(std::string program);
  virtual ~c_ExeLoader();
  c_ExeLoader(const c_ExeLoader&) = delete;
  c_ExeLoader& operator=(const c_ExeLoader&) = delete;

  // 0 when the program is an absolute path to a file this account may run;
  // otherwise 3 with the reason in the error text.
  virtual RC CheckProgram();
  // Starts the program with the arguments. With `wait` it waits for the end
  // and gives the exit code in *exitCode. 0 when started (also when an
  // earlier start still runs: nothing new is started); 3 when it could not
  // be started.
  RC Start(const std::vector<std::string>& args, bool wait, int* exitCode = nullptr);
  const std::string& GetErrorText() const { return m_error; }

 protected:
  std::string m_program;
  std::string m_error;

 private:
  OsChild m_child;
  bool m_running = false;
};

// The PDF viewer of the installation: the absolute path in the main INI
// file, section "FI", key "PDFVIEWER".
class c_KX_CallPdfViewer : public c_ExeLoader {
 public:
  // The viewer named in the INI file `iniFile`.
  explicit c_KX_CallPdfViewer(const std::string& iniFile);
  RC CheckProgram() override;
  // Shows the file and waits until the viewer is closed: 0 when the viewer
  // ran (whatever its exit code), 3 when it could not be started.
  RC Show(const std::string& pdfFile);
};
