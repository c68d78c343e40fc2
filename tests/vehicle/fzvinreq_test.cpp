#include "vehicle/fzvinreq.h"

#include <pugixml.hpp>

#include "demo/cat_vehicles.h"
#include "platform/tools/tl_cp1252.h"
#include "vehicle/kt_vinerr.h"
#include "vin_fixture.h"

namespace {

// Only the first test encrypts the phrases: gpg takes its time.
class VinRequestTest : public VinDbTest {
 protected:
  void SetUp() override {
    VinDbTest::SetUp();
    if (!HasFatalFailure() && std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) !=
                                  "AnswerOfAGeneratedVin")
      RemovePassPhrase();
  }
  const t_CatSubType& FirstType() { return demo_CatalogueDescription(CatSize::Small).subTypes.front(); }
  pugi::xml_node Sent() {
    m_sent.load_string(m_standIn.LastRequest().c_str());
    return m_sent.child("vinRequest");
  }
  pugi::xml_document m_sent;
};

TEST_F(VinRequestTest, AnswerOfAGeneratedVin) {
  const t_CatSubType& type = FirstType();
  c_FZAUSW_VINRequest request;
  request.SetInteractive(false);
  request.SetDealerNumber("1234567");
  const std::string vin = type.sampleVin + "  ";
  ASSERT_TRUE(request.CheckVIN(nullptr, vin.c_str(), nullptr, nullptr, nullptr)) << request.GetErrorText().GetStr();
  EXPECT_EQ(vin, request.GetVin());
  EXPECT_EQ("", std::string(request.GetErrorText().GetStr()));
  ASSERT_TRUE(request.HasAnswer());
  ASSERT_EQ(1u, request.GetAnswer()->vehicles.size());
  const NetVinVehicle& v = request.GetAnswer()->vehicles[0];
  EXPECT_EQ(type.make, v.maker);
  EXPECT_EQ(type.mainType, v.mainType);
  EXPECT_EQ(type.subType, v.subType);
  EXPECT_FALSE(request.GetAnswer()->equipment.empty());
  ASSERT_NE(nullptr, request.GetResultText());

  const pugi::xml_node sent = Sent();
  EXPECT_EQ(type.sampleVin, sent.child_value("vin"));  // trailing blanks removed
  const pugi::xml_node h = sent.child("header");
  EXPECT_STREQ("SVC-USER-7", h.attribute("userId").value());
  EXPECT_STREQ("1234567", h.attribute("dealer").value());
  EXPECT_STREQ("D", h.attribute("country").value());
  EXPECT_STREQ("03/2024", h.attribute("release").value());
  EXPECT_STREQ("CVII", h.attribute("product").value());
  EXPECT_STREQ("UQ", h.attribute("application").value());
  EXPECT_STREQ(" ", h.attribute("caseRef").value());
  EXPECT_FALSE(h.child("extension"));
  EXPECT_EQ("1234567:SVC-USER-7:" + type.sampleVin,
            vin_GpgDecrypt(m_dir, sent.child_value("phrase"), cp1252_ToUtf8(kVinPassPhrase)));
}

TEST_F(VinRequestTest, HeaderExtensionOnlyWithBothTexts) {
  c_FZAUSW_VINRequest request;
  request.SetInteractive(false);
  ASSERT_TRUE(request.CheckVIN("AZFORVIN", FirstType().sampleVin.c_str(), nullptr, "E1", nullptr));
  EXPECT_FALSE(Sent().child("header").child("extension"));
  EXPECT_STREQ("AZFORVIN", Sent().child("header").attribute("caseRef").value());
  ASSERT_TRUE(request.CheckVIN("AZFORVIN", FirstType().sampleVin.c_str(), nullptr, "E1", "E2"));
  const pugi::xml_node e = Sent().child("header").child("extension");
  EXPECT_STREQ("1", e.attribute("a").value());
  EXPECT_STREQ("E1", e.attribute("b").value());
  EXPECT_STREQ("E2", e.attribute("c").value());
}

TEST_F(VinRequestTest, EveryFaultCodeOfTheService) {
  c_FZAUSW_VINRequest request;
  request.SetInteractive(false);
  for (std::int32_t code = 1001; code <= 1029; ++code) {
    const std::string vin = demo_VinStandInFaultVin(code);
    EXPECT_FALSE(request.CheckVIN(nullptr, vin.c_str(), nullptr, nullptr, nullptr)) << code;
    EXPECT_FALSE(request.HasAnswer()) << code;
    EXPECT_EQ(code, request.GetErrorCode());
    const std::string word = vin_ServerErrorWord(code);
    EXPECT_EQ(VINGetErrText(word) + "[" + word + "]", request.GetErrorText().GetStr()) << code;
  }
  EXPECT_TRUE(ui_BoxLog().empty());  // not interactive: nothing shown
}

TEST(VinServerError, Mapping) {
  struct Case { const char* code; std::int32_t expected; } cases[] = {
      {"SERVER.NOTFOUND.VIN", 1024},       {"server.notfound.vin", 1024},
      {"SERVER.INVALID.VIN.LENGTH", 1005}, {"SERVER.INACCESSIBLE.VIN.VW", 1027},
      {"SERVER.SOAPINTERFACE.STOPPED", 1004}, {"CLIENT.TIMEOUT", 1001},
      {"", 1001},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, MapVINServerError(c.code)) << c.code;
}

TEST_F(VinRequestTest, InteractiveFaultIsShown) {
  c_FZAUSW_VINRequest request;
  EXPECT_FALSE(request.CheckVIN(nullptr, "WDB00000000000001", nullptr, nullptr, nullptr));
  EXPECT_EQ(1024, request.GetErrorCode());
  ASSERT_EQ(1u, ui_BoxLog().size());
  EXPECT_EQ(BoxKind::Error, ui_BoxLog()[0].kind);
  EXPECT_EQ(res_String(7429, 100) + res_String(7429, 37), ui_BoxLog()[0].text);
}

TEST_F(VinRequestTest, ConfigurationAndRefusals) {
  // Switched off for this program: no request leaves.
  SetVinActive(1);
  sb_ResetFeatureSwitches();
  {
    c_FZAUSW_VINRequest request;
    EXPECT_FALSE(request.CheckVIN(nullptr, FirstType().sampleVin.c_str(), nullptr, nullptr, nullptr));
    EXPECT_STREQ("VIN-Objekt konnte nicht erzeugt werden!", request.GetErrorText().GetStr());
    EXPECT_EQ(0, request.GetErrorCode());
    EXPECT_EQ(0, m_standIn.Requests());
  }
  SetVinActive(3);
  sb_ResetFeatureSwitches();
  WriteRcxIni("[VIN]\nConnectTimeout=abc\n");
  {
    c_FZAUSW_VINRequest request;
    EXPECT_EQ(VIN_DEFAULT_ADDRESS, request.GetAddress());
  }
  // Personal data never go over plain HTTP to another host.
  WriteRcxIni("[VIN]\nVinaddress=http://192.0.2.1:56788/vin\n");
  c_FZAUSW_VINRequest request;
  request.SetInteractive(false);
  EXPECT_FALSE(request.CheckVIN(nullptr, FirstType().sampleVin.c_str(), nullptr, nullptr, nullptr));
  EXPECT_EQ(1001, request.GetErrorCode());
  EXPECT_STREQ("[CLIENT.PLAINHTTP]", request.GetErrorText().GetStr());
  EXPECT_EQ(0, m_standIn.Requests());
}

}  // namespace
