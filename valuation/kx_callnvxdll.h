// The program's side of the residual-value library: loads libnvx.so from
// the installation's own program folder (an absolute path, never the
// loader's search path), binds its six functions, starts it, runs one
// forecast and copies the rows, and stops and unloads it when destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "residual/nvx_api.h"
#include "vehicle/kx_nvxvorgabe.h"

class c_KX_CallNvxDll {
 public:
  // Loads "<folder>/libnvx.so"; an empty folder means the folder of the
  // running program. A folder that is not absolute loads nothing. A library
  // that lacks one of the six functions is unloaded again and named in an
  // error box.
  explicit c_KX_CallNvxDll(const std::string& folder = "");
  ~c_KX_CallNvxDll();
  c_KX_CallNvxDll(const c_KX_CallNvxDll&) = delete;
  c_KX_CallNvxDll& operator=(const c_KX_CallNvxDll&) = delete;

  bool Geladen() const { return handle_ != nullptr; }
  // The result of DllNvxInit (3 without library).
  std::int16_t InitErgebnis() const { return init_; }
  // The library's version text, or "V. --.--.--" without library.
  std::string GetVersion() const;
  // One forecast for a case given as exchange text (memory form). The
  // options are normalised first and written back by the library; on
  // result 0 `rows` holds the rows in the library's order, otherwise it is
  // left as it was. Without library: 3 and "<library> not loaded." in
  // `error` when given.
  RC Do(const std::string& caseText, c_KX_Nvx_Vorgabe& options, std::vector<t_NvxErgebnis>* rows,
        std::int32_t batch, std::string* error);

  // Path of the library in a program folder.
  static std::string Pfad(const std::string& folder);

 private:
  std::string pfad_;
  void* handle_ = nullptr;
  std::int16_t init_ = 3;
  t_DllNvxInit init = nullptr;
  t_DllNvxExit exit = nullptr;
  t_DllNvxGetVersion getVersion = nullptr;
  t_DllNvxSetTraceFile setTraceFile = nullptr;
  t_DllNvxFreeMem freeMem = nullptr;
  t_DllNvxDo doIt = nullptr;
};
