#include "vehicle/kt_vinerr.h"

#include "vin_fixture.h"

namespace {

TEST(VinErrText, MessagesAndTags) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  struct Case { const char* code; std::uint16_t item; const char* tag; } cases[] = {
      {"SERVER.FAILED.AUTHORISATION", 32, ""},
      {"server.timeout.recoder", 64, " <TRC>"},
      {"SERVER.NOTFOUND.VIN", 37, ""},
      {"SERVER.INACCESSIBLE.VIN.VW", 47, ""},
      {"SERVER.FAILED.MANUFACTURER.AUTHORISATION", 32, ""},
      {"SERVER.FAIL.VIN2ECODE", 64, " <FV2E>"},
      {"SERVER.INVALID.VIN.ILLEGALCHARS", 63, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(res_String(7429, c.item) + c.tag, VINGetErrText(c.code)) << c.code;
  EXPECT_EQ("", VINGetErrText("SERVER.SOAPINTERFACE.STOPPED"));
  EXPECT_EQ("", VINGetErrText(""));
}

TEST(VinErrBox, KindOfCode) {
  struct Case { const char* code; bool notice; std::int16_t kind; } cases[] = {
      {"SERVER.FAILED.AUTHORISATION", true, 1},
      {"SERVER.FAILED.AUTHORISATION", false, 0},
      {"SERVER.FAILED.MANUFACTURER.AUTHORISATION", true, 2},
      {"server.notfound.vin", true, 2},
      {"SERVER.NOTFOUND.VIN", false, 0},
      {"SERVER.INACCESSIBLE.VIN.VW", false, 3},
      {"SERVER.ERROR.VIN_AMOUNT_EXHAUSTED", false, 4},
      {"SERVER.NOTFOUND.MANUFACTURER", false, 5},
      {"SERVER.NOTFOUND.MANUFACTURER", true, 5},
      {"SERVER.INPROGRESS.VIN", true, 6},
      {"SERVER.ACCESSIBLE.VIN", false, 7},
      {"SERVER.TIMEOUT.RECODER", true, 0},
      {"", true, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.kind, VINErrBoxKind(c.code, c.notice)) << c.code << " " << c.notice;
}

class VinErrBoxTest : public VinDbTest {};

TEST_F(VinErrBoxTest, BoxesAndAnswers) {
  struct Case { const char* name; NetVinFault fault; std::int16_t script; BoxKind kind; std::string text; std::int16_t result; };
  const Case cases[] = {
      {"unknown code: the service's text", {"SERVER.STRANGE", "Dienst sagt nein"}, -1, BoxKind::Error,
       res_String(7429, 100) + "Dienst sagt nein", 3},
      {"known code", {"SERVER.NOTFOUND.COUNTRY", "x"}, -1, BoxKind::Error, res_String(7429, 100) + res_String(7429, 55), 3},
      {"no code", {"", "x"}, -1, BoxKind::Error, res_String(7429, 57), 3},
      {"exhausted", {"SERVER.ERROR.VIN_AMOUNT_EXHAUSTED", ""}, -1, BoxKind::Info, res_String(7429, 106), 3},
      {"in progress", {"SERVER.INPROGRESS.VIN", ""}, -1, BoxKind::Info, res_String(7429, 111), 3},
      {"unblock: yes", {"SERVER.ACCESSIBLE.VIN", ""}, BOXRET_YES, BoxKind::Query, res_String(7429, 112), 2},
      {"unblock: no", {"SERVER.ACCESSIBLE.VIN", ""}, BOXRET_NO, BoxKind::Query, res_String(7429, 112), 3},
      {"blocked: link box", {"SERVER.INACCESSIBLE.VIN", ""}, -1, BoxKind::Info, res_String(7429, 105), 3},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    ui_ClearBoxScript();
    if (c.script >= 0) ui_ScriptBoxAnswer(c.script);
    EXPECT_EQ(c.result, VINShowErrBox(nullptr, c.fault)) << c.name;
    ASSERT_EQ(1u, ui_BoxLog().size()) << c.name;
    EXPECT_EQ(c.kind, ui_BoxLog()[0].kind) << c.name;
    EXPECT_EQ(c.text, ui_BoxLog()[0].text) << c.name;
  }
}

TEST_F(VinErrBoxTest, NoticeSettingOpensTheInformationBox) {
  {
    utc_ApplParameter parameter(m_db, 0, "VIN");
    ASSERT_TRUE(parameter.Write(1, "Werbung", "Hinweis"));
  }
  EXPECT_EQ(3, VINShowErrBox(nullptr, {"SERVER.NOTFOUND.VIN", ""}));
  ASSERT_EQ(1u, ui_BoxLog().size());
  EXPECT_EQ(res_String(7429, 102), ui_BoxLog()[0].text);
}

TEST(VinLinkBox, DocumentByNameInTheHelpFolder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kx_help_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Vininfo_pdf.htm") << "x";
  EXPECT_EQ((dir / "Vininfo_pdf.htm").string(), DialogLinkBox::DocumentFile(dir.string(), "Vininfo_pdf"));
  EXPECT_EQ((dir / "Vininfo_pdf.htm").string(), DialogLinkBox::DocumentFile(dir.string(), "Vininfo_pdf.chm"));
  EXPECT_EQ("", DialogLinkBox::DocumentFile(dir.string(), "Gesperrt_VIN"));
  EXPECT_EQ("", DialogLinkBox::DocumentFile("", "Vininfo_pdf"));
  std::filesystem::remove_all(dir);
}

}  // namespace
