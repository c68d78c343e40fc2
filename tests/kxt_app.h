// The toolkit's application object of a GUI test suite: a suite makes it in
// SetUpTestSuite with kxt_StartApp and deletes it in TearDownTestSuite with
// kxt_EndApp. The offscreen platform comes from the test's environment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/tools/resstr.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_timer.h"

inline Application* kxt_app = nullptr;

// Makes the application object unless one exists; with a resource folder,
// loads its dialog layouts and its string lists. False, with the reason,
// when the folder cannot be read.
inline bool kxt_StartApp(const std::string& resources = {}, std::string* error = nullptr) {
  static char name[] = "kx_test";
  static char* argv[] = {name, nullptr};
  if (ui_GetApplication() == nullptr) kxt_app = new Application(1, argv);
  if (resources.empty()) return true;
  std::string reason;
  const bool loaded = ui_LoadResources(resources, &reason) && res_LoadResourceLibrary(resources, &reason);
  if (error != nullptr) *error = reason;
  return loaded;
}

inline void kxt_EndApp() {
  delete kxt_app;
  kxt_app = nullptr;
}

// Runs the steps once the dialog's modal loop runs: a timer looks every
// 20 ms until the dialog is in its loop, then runs them once.
template <class D>
struct kxt_WhileOpen {
  kxt_WhileOpen(D* dialog, std::function<void(D&)> steps) : dialog(dialog), steps(std::move(steps)) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&kxt_WhileOpen::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    if (dialog->IsInExecute()) {
      ran = true;
      steps(*dialog);
    } else {
      timer.Start();
    }
    return 0;
  }
  D* dialog;
  std::function<void(D&)> steps;
  Timer timer;
  bool ran = false;
};
