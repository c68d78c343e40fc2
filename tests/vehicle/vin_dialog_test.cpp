// The identification by VIN in the case dialog, without a window (both
// backends): the stand-in service on a loopback port answers from the
// generated catalogue. A generated VIN selects its sub type and build year,
// the case is saved with the stored answer and the answer's equipment, and
// the answer is there again when the case is reopened; a fault of the
// service shows its message and leaves the case as it was.
#include <fstream>

#include "demo/cat_vehicles.h"
#include "demo/vin_standin.h"
#include "store/sb_parm.h"
#include "tests/vehicle/kxiden01_fixture.h"
#include "users/sb_basedb.h"
#include "vehicle/fzvinreq.h"
#include "vehicle/kt_vinerr.h"

namespace {

class VinDialogTest : public Kxiden01Test {
 protected:
  void SetUp() override {
    Kxiden01Test::SetUp();
    ASSERT_EQ(standIn_.Start(), 0);
    exe_ = cv2_sPathExe;
    cv2_sPathExe = String(dir_.string() + "/");
    std::ofstream(dir_ / "rcx.ini") << "[VIN]\nVinaddress=" << standIn_.Url() << "\n";
    std::memcpy(ProgInfo.szAnwKurz, "UQ  ", 5);
    utc_ApplParameter parameter(db_, 0, "AL  ");
    ASSERT_TRUE(parameter.Write(2, "VIN", "ACTIVE"));
    sb_ResetFeatureSwitches();
  }
  void TearDown() override {
    standIn_.Stop();
    cv2_sPathExe = exe_;
    sb_ResetFeatureSwitches();
    Kxiden01Test::TearDown();
  }
  // The sub type that the fixture's type-approval key names.
  static const t_CatSubType& TypeOfKey() {
    const std::string hst = kba_.substr(0, kba_.find('/'));
    const std::string typ = kba_.substr(kba_.find('/') + 1);
    const std::string where = " FROM KVRRMDKB WHERE MDKB_KBA_HST_SC = '" + hst + "' AND MDKB_KBA_TYP_SC = '" + typ + "'";
    const std::string make = Text("SELECT MDKB_HST" + where);
    const std::string mainType = Text("SELECT MDKB_HT_MA" + where);
    const std::string subType = Text("SELECT MDKB_UT_REF_TX" + where);
    for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes)
      if (std::to_string(sub.make) == make && std::to_string(sub.mainType) == mainType &&
          std::to_string(sub.subType) == subType)
        return sub;
    ADD_FAILURE() << "the key " << kba_ << " names no sub type of the catalogue";
    return demo_CatalogueDescription(CatSize::Small).subTypes.front();
  }
  static NetVinAnswer StandInAnswer(const t_CatSubType& type) {
    NetVinAnswer answer;
    NetVinFault fault;
    EXPECT_TRUE(demo_VinStandInAnswer(CatSize::Small, type.sampleVin, &answer, &fault));
    return answer;
  }
  static RC Query(c_DLG_KXIDEN01& dlg, const std::string& vin) {
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_VIN, vin), RC_OK);
    EXPECT_TRUE(dlg.Maske.IsEnabled(KXID_BP_VIN_ABFRAGE)) << "the query is not offered";
    return dlg.Kx_DlgAktion(KXID_BP_VIN_ABFRAGE, 3, 1);
  }

  VinStandIn standIn_;
  String exe_;
};

TEST_F(VinDialogTest, AGeneratedVinIdentifiesTheVehicleAndIsStoredWithTheCase) {
  const t_CatSubType& type = TypeOfKey();
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
    EXPECT_TRUE(dlg.Maske.IsVisible(KXID_BP_VIN_ABFRAGE));
    EXPECT_FALSE(dlg.Maske.IsVisible(KXID_BP_VIN_INHALT));
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_AZ, "VQ1"), RC_OK);
    ASSERT_EQ(Query(dlg, type.sampleVin), RC_OK) << (ui_BoxLog().empty() ? "" : ui_BoxLog().front().text);
    EXPECT_EQ(dlg.DecAkt.key.shownKind, type.kind);
    EXPECT_EQ(dlg.DecAkt.key.make, type.make);
    EXPECT_EQ(dlg.DecAkt.key.shownMainType, type.mainType);
    EXPECT_EQ(dlg.DecAkt.key.subType, type.subType);
    EXPECT_EQ(dlg.DecAkt.key.buildYear, type.firstYear);
    EXPECT_EQ(dlg.Maske.Text(KXID_NUM_IDEN01_UT).Std(), std::to_string(type.subType));
    EXPECT_EQ(dlg.Maske.Text(KXID_CO_IDEN01_BJ).Std().substr(0, 4), std::to_string(type.firstYear));
    EXPECT_TRUE(dlg.Maske.IsVisible(KXID_BP_VIN_INHALT));
    // The user picks the vehicle's type-approval key from the register.
    EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_KBA, kba_), RC_OK);
    EXPECT_EQ(dlg.DecAkt.key.subType, type.subType);
    EXPECT_EQ(Type(dlg, KXID_DAT_IDEN01_EZL, "15.06." + std::to_string(type.firstYear)), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_NUM_IDEN01_KM, "45000"), RC_OK);
    ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
    EXPECT_EQ(dlg.nEndeCode, 0);
  }
  EXPECT_EQ(Text("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = 'VQ1'"), type.sampleVin);
  EXPECT_EQ(Text("SELECT KAFH_HST FROM KVRRKAFH WHERE KAFH_AZ = 'VQ1'"), std::to_string(type.make));
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKTBA WHERE KTBA_AZ = 'VQ1' AND KTBA_NAME = 'VIN_DATEN'"), "1");
  EXPECT_EQ(Text("SELECT KABE_BEM FROM KVRRKABE WHERE KABE_AZ = 'VQ1' AND KABE_LNR = 14"), "0");
  // The E-code of the answer's vehicle is the case's E-code.
  std::string eCode;
  for (const t_CatVariant& v : type.variants)
    if (type.firstYear >= v.firstYear && type.firstYear <= v.lastYear) eCode = v.eCode;
  EXPECT_EQ(Text("SELECT KABE_BEM FROM KVRRKABE WHERE KABE_AZ = 'VQ1' AND KABE_LNR = 3"), eCode);
  // The outside colour the answer names is the case's colour text.
  std::string colour;
  for (const NetVinColour& c : StandInAnswer(type).colours)
    if (c.id == "A") colour = c.description;
  ASSERT_FALSE(colour.empty());
  EXPECT_EQ(Text("SELECT KAFH_FARBE_FREI FROM KVRRKAFH WHERE KAFH_AZ = 'VQ1'"), colour);
  // The answer's series equipment went into the case, named as the
  // catalogue names it.
  const NetVinAnswer answer = StandInAnswer(type);
  ASSERT_FALSE(answer.equipment.empty());
  const std::string code = answer.equipment.front().text1;
  EXPECT_EQ(Text("SELECT KAAV_KZ_AV_ART FROM KVRRKAAV WHERE KAAV_AZ = 'VQ1' AND KAAV_AV = " + code), "X");
  EXPECT_EQ(Text("SELECT KAAV_AV_CODE FROM KVRRKAAV WHERE KAAV_AZ = 'VQ1' AND KAAV_AV = " + code),
            answer.equipment.front().text2);
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKAAV, KVRRKAFH, KVRRHHAV WHERE KAAV_AZ = 'VQ1' AND KAAV_AV = " + code +
                 " AND KAFH_AZ = KAAV_AZ AND HHAV_FZA = KAFH_FZA AND HHAV_HST = KAFH_HST AND HHAV_AV = KAAV_AV"
                 " AND HHAV_BENN = KAAV_AV_BENN"),
            "1");

  c_DLG_KXIDEN01 again(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("VQ1"), 0, nullptr, 0);
  ASSERT_EQ(again.Kx_Vorbereiten(), RC_OK);
  EXPECT_TRUE(again.Maske.IsVisible(KXID_BP_VIN_INHALT));  // the stored answer is back
  EXPECT_EQ(again.DecAkt.key.subType, type.subType);
  EXPECT_EQ(again.DecAkt.code.GetECode(), eCode);
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(again.Kx_DlgAktion(KXID_PB_IDEN01_CANCEL, 3, 1), RC_OK);
}

// A VIN query, then the type-approval key of another vehicle: the answer's
// E-code no longer belongs to the selection and is not stored.
TEST_F(VinDialogTest, AnECodeThatNoLongerFitsTheSelectionIsNotStored) {
  const t_CatSubType& type = TypeOfKey();
  const t_CatSubType* other = nullptr;
  for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes)
    if (other == nullptr && sub.listed && sub.make != type.make && StandInAnswer(sub).vehicles.size() == 1) other = &sub;
  ASSERT_NE(other, nullptr);
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
  EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_AZ, "VQ2"), RC_OK);
  ASSERT_EQ(Query(dlg, other->sampleVin), RC_OK);
  EXPECT_EQ(dlg.DecAkt.key.make, other->make);
  EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_KBA, kba_), RC_OK);
  ASSERT_EQ(dlg.DecAkt.key.subType, type.subType);
  ASSERT_EQ(dlg.DecAkt.key.make, type.make);
  std::string year;
  for (const String& y : dlg.Maske.Entries(KXID_CO_IDEN01_BJ))
    if (year.empty() || y.Std() < year) year = y.Std();
  year = year.substr(0, 4);
  EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_BJ, year), RC_OK);
  EXPECT_EQ(Type(dlg, KXID_DAT_IDEN01_EZL, "15.06." + year), RC_OK);
  EXPECT_EQ(Type(dlg, KXID_NUM_IDEN01_KM, "45000"), RC_OK);
  ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKABE WHERE KABE_AZ = 'VQ2' AND KABE_LNR = 3"), "0");
}

// The window as the dialog sees it, without widgets: it answers the offer
// of a VIN answer's vehicles with a row of its own choice.
struct OfferWindow : public kxiden01_Fenster {
  std::int16_t RunModal() override { return 0; }
  void EndDialog(std::int16_t) override {}
  void Sync() override {}
  void PostCancel() override {}
  Window* AsWindow() override { return nullptr; }
  bool IsReady() const override { return true; }
  void PostFocusHandler(std::uint16_t, std::uint16_t) override {}
  std::int32_t ChooseVinVehicle(const std::vector<NetVinVehicle>& vehicles) override {
    offered = vehicles;
    return choice;
  }
  std::vector<NetVinVehicle> offered;
  std::int32_t choice = 0;
};

// An answer naming several vehicles offers each one with a valuation key;
// the case takes the one chosen, and keeps it when it is saved.
TEST_F(VinDialogTest, SeveralVehiclesOfOneAnswerAreOfferedAndTheChosenOneIsTaken) {
  const t_CatSubType& type = TypeOfKey();
  const std::string vin = demo_VinStandInSeveralVin(type);
  NetVinAnswer several;
  NetVinFault fault;
  ASSERT_TRUE(demo_VinStandInAnswer(CatSize::Small, vin, &several, &fault)) << fault.text;
  ASSERT_GT(several.vehicles.size(), 1u) << "the main type has one sub type only";
  for (const std::int32_t choice : {1, -1}) {
    SCOPED_TRACE(choice);
    OfferWindow window;
    window.choice = choice;
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
    dlg.SetFenster(&window);
    ASSERT_EQ(Query(dlg, vin), RC_OK) << (ui_BoxLog().empty() ? "" : ui_BoxLog().front().text);
    ASSERT_EQ(window.offered.size(), several.vehicles.size());
    EXPECT_EQ(window.offered[1].subType, several.vehicles[1].subType);
    // Nothing chosen: the first vehicle, as without a window.
    const NetVinVehicle& taken = several.vehicles[choice < 0 ? 0 : static_cast<std::size_t>(choice)];
    EXPECT_EQ(dlg.DecAkt.key.make, taken.keys.front().hst);
    EXPECT_EQ(dlg.DecAkt.key.subType, taken.keys.front().utRefTx);
    dlg.SetFenster(nullptr);
    ui_ScriptBoxAnswer(BOXRET_YES);
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_CANCEL, 3, 1), RC_OK);
  }
}

TEST_F(VinDialogTest, FaultsOfTheServiceShowTheirMessageAndLeaveTheCase) {
  const struct {
    std::int32_t code;
    const char* word;
  } cases[] = {{1024, "SERVER.NOTFOUND.VIN"}, {1005, "SERVER.INVALID.VIN"}, {1025, "SERVER.FAILED.AUTHORISATION"}};
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  FillNew(dlg, "VF1");
  const std::string before = dlg.DecAkt.KeyText();
  ASSERT_FALSE(before.empty());
  for (const auto& c : cases) {
    ui_ClearBoxLog();
    EXPECT_NE(Query(dlg, demo_VinStandInFaultVin(c.code)), RC_OK) << c.word;
    ASSERT_FALSE(ui_BoxLog().empty()) << c.word;
    EXPECT_NE(ui_BoxLog().front().text.find(VINGetErrText(c.word)), std::string::npos)
        << c.word << ": " << ui_BoxLog().front().text;
    EXPECT_EQ(dlg.DecAkt.KeyText(), before) << c.word;
    EXPECT_FALSE(dlg.Maske.IsVisible(KXID_BP_VIN_INHALT)) << c.word;
  }
  EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_VIN, Vin("VF1")), RC_OK);
  ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKTBA WHERE KTBA_AZ = 'VF1'"), "0");
}

}  // namespace
