// The application object and the resource library for the toolkit's tests.
// Parameter errors are quiet here (no box); tests read the last error text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"

// The program's application object hands posted calls on like this.
struct TkApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

class TkGui : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_toolkit";
    static char* argv[] = {name, nullptr};
    app = new TkApplication(1, argv);
    LoadResources();
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  static void LoadResources() {
    const std::string folder = std::string(KX_SOURCE_DIR) + "/resources/kx_de";
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(folder, &error)) << error;
    ASSERT_TRUE(ui_LoadResources(folder, &error)) << error;
  }
  void SetUp() override { ut_QuietFlag = 1; }
  void TearDown() override { ut_QuietFlag = 0; }
  static inline Application* app = nullptr;
};
