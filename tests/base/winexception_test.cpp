#include "base/ut_winexception.h"

#include <gtest/gtest.h>

#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

int* volatile g_null = nullptr;

// Built without UBSan's null check so that the store reaches the processor.
__attribute__((no_sanitize("undefined"), noinline)) void WriteNull() { *g_null = 1; }

TEST(WinException, NamesOfCodes) {
  struct Case {
    std::uint32_t code;
    const char* name;
  } cases[] = {
      {0x80000002u, "EXCEPTION_DATATYPE_MISALIGNMENT"}, {0x80000003u, "EXCEPTION_BREAKPOINT"},
      {0x80000004u, "EXCEPTION_SINGLE_STEP"},           {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION"},
      {0xC0000025u, "EXCEPTION_NONCONTINUABLE_EXCEPTION"}, {0xC000008Cu, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
      {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND"},  {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
      {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT"},    {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION"},
      {0xC0000091u, "EXCEPTION_FLT_OVERFLOW"},          {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK"},
      {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW"},         {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
      {0xC0000095u, "EXCEPTION_INT_OVERFLOW"},          {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION"},
      {0xC0000006u, "Unknown Exception"},               {0u, "Unknown Exception"},
  };
  for (const Case& c : cases) {
    cWinException e(c.code);
    EXPECT_STREQ(c.name, e.GetName()) << std::hex << c.code;
    cWinException copy(e);
    EXPECT_EQ(c.code, copy.GetCode());
    EXPECT_EQ(e.GetName(), copy.GetName()) << "the copy keeps the stored name";
  }
}

TEST(WinException, TranslatorTurnsAFaultIntoCWinException) {
  ut_SetWinExceptionTranslator();
  bool caught = false;
  try {
    ut_CallTranslated([] { WriteNull(); });
  } catch (cWinException& e) {
    caught = true;
    EXPECT_STREQ("EXCEPTION_ACCESS_VIOLATION", e.GetName());
  }
  EXPECT_TRUE(caught);
  int runs = 0;
  ut_CallTranslated([&] { ++runs; });
  EXPECT_EQ(1, runs);
  ut_ResetWinExceptionTranslator();
  EXPECT_EQ(nullptr, os_SetFaultTranslator(nullptr)) << "the previous (none) is back";
}

TEST(SeException, SeTranslatorAndMessage) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  OsFaultTranslator previous = os_SetFaultTranslator(&SeTranslator);
  ui_ClearBoxLog();
  try {
    os_FaultTranslatedCall([] { WriteNull(); });
    ADD_FAILURE() << "no exception";
  } catch (const c_SE_Exception& e) {
    EXPECT_EQ(0xC0000005u, e.GetCode());
    c_SE_Exception copy(e);
    copy.ShowMessage();
  }
  c_SE_Exception(0x12345678u).ShowMessage();
  os_SetFaultTranslator(previous);
  ASSERT_EQ(2u, ui_BoxLog().size());
  EXPECT_NE(std::string::npos, ui_BoxLog()[0].text.find("EXCEPTION_ACCESS_VIOLATION"));
  EXPECT_EQ(res_String(4978, 17), ui_BoxLog()[1].text);
  EXPECT_FALSE(ui_BoxLog()[1].text.empty());
}

}  // namespace
