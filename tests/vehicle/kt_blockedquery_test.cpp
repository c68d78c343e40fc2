#include "vehicle/kt_blockedquery.h"

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkvhe.h"
#include "tests/kxt_app.h"
#include "vehicle/vin_wire.h"
#include "vin_fixture.h"

namespace {

TEST(BlockedVehicleForm, EMailCheck) {
  struct Case { const char* text; bool valid; } cases[] = {
      {"max.muster@autohaus.de", true},
      {"m+x_1-a@sub.autohaus-nord.info", true},
      {"j\xFCrgen@m\xFCller.de", true},   // umlauts as Windows-1252 bytes
      {"max@autohausde", false},           // no dot behind the at sign
      {"max@autohaus.abcdefg", false},     // top-level part of seven letters
      {"max@autohaus.d3", false},          // digit in the top-level part
      {"@autohaus.de", false},
      {"max autohaus@x.de", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.valid, kt_IsValidEMail(c.text)) << c.text;
  EXPECT_EQ("CVII:KT Query (KKTQUERY02)", kt_BlockedQueryTitle(nullptr));
}

TEST(BlockedVehicleForm, WiredIntoTheVinRequest) {
  vin_Wire();
  EXPECT_EQ(&kt_RunBlockedVehicleForm, vin_SetBlockedVehicleForm(nullptr));
}

class BlockedFormTest : public VinDbTest {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  void AddDealer(std::int16_t group, bool complete, const char* phone) {
    std::int32_t ta = -1;
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&ta, 3));
    t_KVRRKVHE row;
    ASSERT_EQ(RC_OK, sql_KVRRKVHE_Init(&row));
    row.KVHE_BENU_GRP = group;
    row.KVHE_LNR = static_cast<std::int16_t>(group + 1);
    const auto set = [](auto& field, std::int16_t& ind, const char* text) {
      std::snprintf(field, sizeof field, "%s", text);
      ind = 0;
    };
    set(row.KVHE_FIRMA, row.KVHE_FIRMA_ind, "Autohaus Nord");
    set(row.KVHE_PLZ_STR, row.KVHE_PLZ_STR_ind, "12345");
    set(row.KVHE_ORT, row.KVHE_ORT_ind, "Nordstadt");
    if (complete) set(row.KVHE_STRASSE, row.KVHE_STRASSE_ind, "Hafenweg 1");
    if (phone) set(row.KVHE_TEL_GESCH, row.KVHE_TEL_GESCH_ind, phone);
    ASSERT_EQ(RC_OK, sql_KVRRKVHE_Insert(m_db, &row));
    ASSERT_EQ(RC_OK, sql_TaCommit(ta, nullptr));
  }
};

TEST_F(BlockedFormTest, DealerAddressContactAndSend) {
  AddDealer(0, true, "040 123");
  cv2_nCurrentUserGroup = 4;  // no row of its own: group 0's address
  BlockedVehiclesQuery form(nullptr, "WVW123", "", "Erika Muster", "", "e.muster@nord.de");
  EXPECT_NE(std::string::npos, std::string(form.VinText().GetText().GetStr()).find("WVW123"));
  ASSERT_EQ(RC_OK, form.LoadDealerData());
  EXPECT_STREQ("Autohaus Nord", form.GetCompany().GetStr());
  EXPECT_STREQ("Hafenweg 1", form.GetStreet().GetStr());
  EXPECT_STREQ("040 123", form.PhoneEdit().GetText().GetStr());  // the dealer's telephone
  EXPECT_TRUE(form.SendButton().IsEnabled());

  form.EMailEdit().SetText("e.muster@nord");
  (void)form.ModifyHdl(&form.EMailEdit());
  EXPECT_FALSE(form.SendButton().IsEnabled());
  form.EMailEdit().SetText("e.muster@nord.de");
  (void)form.ModifyHdl(&form.EMailEdit());
  ASSERT_TRUE(form.SendButton().IsEnabled());

  form.AdditionalEdit().SetText("bitte schnell");
  form.DirectDebit().Check(true);
  (void)form.ClickHdl(&form.SendButton());
  EXPECT_STREQ("040 123", form.GetPhone().GetStr());
  EXPECT_STREQ("bitte schnell", form.GetAdditionalText().GetStr());
  EXPECT_STREQ("SEPA", form.GetPaymentKind().GetStr());
  cv2_nCurrentUserGroup = 0;
}

TEST_F(BlockedFormTest, DealerDataMissing) {
  {
    BlockedVehiclesQuery form(nullptr, "WVW123", "", "", "", "");
    EXPECT_EQ(RC_NOROW, form.LoadDealerData());
    EXPECT_FALSE(form.SendButton().IsEnabled());  // no e-mail
  }
  AddDealer(0, false, nullptr);
  BlockedVehiclesQuery form(nullptr, "WVW123", "", "", "", "");
  EXPECT_EQ(RC_FAIL, form.LoadDealerData());  // no street
  c_BlockedVehicleEntry entry;
  EXPECT_EQ(RC_FAIL, kt_RunBlockedVehicleForm(nullptr, "WVW123", &entry));
}

}  // namespace
