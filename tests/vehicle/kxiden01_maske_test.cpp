// The case dialog without a window, on a database with the generated
// catalogue (both backends): a new case identified by its type-approval
// key, OK and reopened; the lock between two connections; a failed save;
// Cancel; the mask test in its order; hostile input refused with the focus
// on its field.
#include "tests/vehicle/kxiden01_fixture.h"
#include "vehicle/kxiden01_seams.h"

namespace {

TEST_F(Kxiden01Test, NewCaseByTypeApprovalKeyIsSavedAndReopensWithItsValues) {
  std::string kind, make;
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "T1");
    EXPECT_TRUE(dlg.DecAkt.IsComplete()) << dlg.DecAkt.KeyText();
    kind = dlg.Maske.Text(KXID_CO_IDEN01_FZA).Std();
    make = dlg.Maske.Text(KXID_CO_IDEN01_HST).Std();
    EXPECT_FALSE(kind.empty());
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
    EXPECT_TRUE(dlg.bBeendet);
    EXPECT_EQ(dlg.nEndeCode, 0);
  }
  EXPECT_EQ(Text("SELECT KAKT_AZ FROM KVRRKAKT WHERE KAKT_AZ = 'T1'"), "T1");
  EXPECT_EQ(Text("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = 'T1'"), Vin("T1"));
  EXPECT_EQ(Text("SELECT KAFH_KM_GESCH FROM KVRRKAFH WHERE KAFH_AZ = 'T1'"), "45000");
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = 'T1' AND KAPH_KZ_AEP = 'NEB'"), "1");
  EXPECT_EQ(Text("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'T1'"), "-1");

  c_DLG_KXIDEN01 again(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("T1"), 0, nullptr, 0);
  ASSERT_EQ(again.Kx_Vorbereiten(), RC_OK);
  EXPECT_EQ(again.Maske.Text(KXID_EDT_IDEN01_AZ), "T1");
  EXPECT_EQ(again.Maske.Text(KXID_CO_IDEN01_KBA).Std(), kba_);
  EXPECT_EQ(again.Maske.Text(KXID_NUM_IDEN01_KM), "45000");
  EXPECT_EQ(again.Maske.Text(KXID_EDT_IDEN01_VIN).Std(), Vin("T1"));
  EXPECT_EQ(again.Maske.Text(KXID_CO_IDEN01_FZA).Std(), kind);
  EXPECT_EQ(again.Maske.Text(KXID_CO_IDEN01_HST).Std(), make);
  EXPECT_FALSE(again.Maske.IsEnabled(KXID_EDT_IDEN01_AZ));  // an opened case keeps its number
  // The case is locked while it is open: a second connection is refused.
  const std::int32_t other = kxt_Connect(location_);
  ASSERT_GE(other, 0);
  cv2_lDbIdDisk = other;
  cv2_lCurrentTicket = 6;
  {
    c_DLG_KXIDEN01 second(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("T1"), 0, nullptr, 0);
    EXPECT_EQ(second.GetAz()->GetResult(), RC_AZLOCKED);
    EXPECT_EQ(second.Kx_Vorbereiten(), RC_FAIL);  // quietly: the lock is reported by the handle's code
  }
  (void)sqlc_UseDb(other);
  (void)sqlc_Disconnect();
  cv2_lDbIdDisk = db_;
  cv2_lCurrentTicket = 5;
  // Cancel releases the lock and writes nothing.
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(again.Kx_DlgAktion(KXID_PB_IDEN01_CANCEL, 3, 1), RC_OK);
  EXPECT_EQ(again.nEndeCode, 2);
  EXPECT_EQ(Text("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'T1'"), "-1");
}

std::vector<std::int16_t> g_reportModes;
RC RecordReportstat(t_NdKVRRKAKT*, std::int16_t mode) {
  g_reportModes.push_back(mode);
  return RC_OK;
}

// Before a save the report status is recomputed: mode 1 for a new case,
// 2 for an opened one; an unwired export does not stop the save.
TEST_F(Kxiden01Test, TheReportStatusIsRecomputedBeforeEachSave) {
  kxiden01_WireReportstat(&RecordReportstat);
  g_reportModes.clear();
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "RS1");
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK);
  }
  kxiden01_WireReportstat(nullptr);
  {
    c_DLG_KXIDEN01 again(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("RS1"), 0, nullptr, 0);
    ASSERT_EQ(again.Kx_Vorbereiten(), RC_OK);
    EXPECT_EQ(again.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK);
    EXPECT_EQ(again.nEndeCode, 0);
  }
  kxiden01_WireReportstat(&RecordReportstat);
  {
    c_DLG_KXIDEN01 third(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("RS1"), 0, nullptr, 0);
    ASSERT_EQ(third.Kx_Vorbereiten(), RC_OK);
    EXPECT_EQ(third.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK);
  }
  kxiden01_WireReportstat(nullptr);
  EXPECT_EQ(g_reportModes, (std::vector<std::int16_t>{1, 2}));
}

TEST_F(Kxiden01Test, SavingAnOpenedCaseAddsNoNewValuationRowAndKeepsItsBasicValues) {
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "P1");
    // The basic values of a new case.
    const t_KVRRKAIB* kaib = kx_Row<t_KVRRKAIB>(dlg.GetNdAz(), GZ_KVRRKAIB);
    EXPECT_EQ(kaib->KAIB_STATUS_KX, 1);
    EXPECT_EQ(dlg.bStatusGesetzt, 1);
    EXPECT_EQ(std::string(dlg.GetNdAz()->pData->KAKT_LKZ), "D  ");
    ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK);
  }
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("P1"), 0, nullptr, 0);
    ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
    EXPECT_EQ(dlg.bStatusGesetzt, 0);
    EXPECT_EQ(Type(dlg, KXID_NUM_IDEN01_KM, "47000"), RC_OK);
    ui_ClearBoxLog();
    ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << (ui_BoxLog().empty() ? "" : ui_BoxLog().front().text);
  }
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = 'P1' AND KAPH_KZ_AEP = 'NEB'"), "1");
  EXPECT_EQ(Text("SELECT KAFH_KM_GESCH FROM KVRRKAFH WHERE KAFH_AZ = 'P1'"), "47000");
  EXPECT_NE(Text("SELECT KAFH_BJ FROM KVRRKAFH WHERE KAFH_AZ = 'P1'"), "<none>");
  EXPECT_EQ(Text("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'P1'"), "-1");
}

TEST_F(Kxiden01Test, ResultCodesBecomeTheirMessagesOrPassQuietly) {
  struct Case {
    RC rc;
    std::int32_t mode;
    std::uint8_t batch;
    RC result;
    std::size_t boxes;
  };
  const Case cases[] = {
      {RC_OK, 0, 0, RC_OK, 0},          {RC_CANCEL, 0, 0, RC_FAIL, 0},   {RC_AZLOCKED, 0, 0, RC_FAIL, 0},
      {RC_DBERR, 0, 0, RC_FAIL, 1},     {RC_BADAZ, 0, 0, RC_FAIL, 1},    {RC_AZREIMPORT, 1, 0, RC_OK, 0},
      {RC_AZREIMPORT, 0, 0, RC_FAIL, 1}, {RC_DBERR, 0, 1, RC_FAIL, 0},
  };
  {
    c_Az seed(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    seed.SetAzName(String("R1"));
    ASSERT_EQ(seed.WriteDb(0), RC_OK);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rc) + " mode " + std::to_string(c.mode) + " batch " + std::to_string(c.batch));
    c_DLG_KXIDEN01 dlg(nullptr, c.mode, String(c.mode == 0 ? "" : "R1"), c.batch, nullptr, 0);
    kx_BatchProtokoll().clear();
    ui_ClearBoxLog();
    EXPECT_EQ(dlg.Kx_ZeigeRcMeldung(c.rc), c.result);
    EXPECT_EQ(ui_BoxLog().size(), c.boxes);
    // In a batch run the message is a protocol line instead of a box.
    if (c.batch != 0) {
      EXPECT_EQ(kx_BatchProtokoll().size(), 1u);
    }
    if (c.mode == 1) (void)dlg.GetAz()->UnlockMyAz();
  }
}

TEST_F(Kxiden01Test, CancelOfANewCaseLeavesTheDatabaseUntouched) {
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "T2");
    ui_ScriptBoxAnswer(BOXRET_NO);  // "really cancel?" declined: the dialog stays
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_CANCEL, 3, 1), RC_OK);
    EXPECT_FALSE(dlg.bBeendet);
    ui_ScriptBoxAnswer(BOXRET_YES);
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_CANCEL, 3, 1), RC_OK);
    EXPECT_TRUE(dlg.bBeendet);
    EXPECT_EQ(dlg.nEndeCode, 2);
  }
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'T2'"), "0");
}

TEST_F(Kxiden01Test, AFailedSaveIsReportedAndTheCaseStaysChangedInTheDialog) {
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  FillNew(dlg, "T3");
  // The number is taken by another workstation meanwhile: the insert fails.
  {
    c_Az other(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    other.SetAzName(String("T3"));
    ASSERT_EQ(other.WriteDb(0), RC_OK);
  }
  // Past the mask test (the number was free when it was checked) the write fails.
  std::uint8_t error = 0;
  std::uint16_t focus = 0;
  EXPECT_NE(dlg.Kx_SpeichereAz(0), RC_OK);
  EXPECT_FALSE(dlg.bBeendet);
  EXPECT_FALSE(ui_BoxLog().empty());  // reported
  // OK now stops at the mask test: the number is taken.
  ui_ClearBoxLog();
  EXPECT_EQ(dlg.Kx_ClickAktOk(KXID_PB_IDEN01_OK, error, focus), RC_FAIL);
  EXPECT_EQ(focus, KXID_EDT_IDEN01_AZ);
  EXPECT_FALSE(dlg.bBeendet);
  EXPECT_EQ(std::string(dlg.GetNdAz()->pData->KAKT_AZ), "T3");
}

// The mask test stops at its first failing step with that step's message
// and focus.
struct MaskCase {
  const char* name;
  void (*change)(c_DLG_KXIDEN01& dlg);
  std::uint16_t focus;
  std::uint16_t item;  // message of list 4420, 0 when the check shows its own
};

const MaskCase kMaskCases[] = {
    {"empty number", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_EDT_IDEN01_AZ, String()); }, 41, 52},
    {"empty number wins over everything",
     [](c_DLG_KXIDEN01& d) {
       d.Maske.SetText(KXID_EDT_IDEN01_AZ, String());
       d.Maske.SetText(KXID_DAT_IDEN01_EZL, String());
       d.DecAkt.key.shownKind = 0;
     },
     41, 52},
    {"no kind", [](c_DLG_KXIDEN01& d) { d.DecAkt.key.shownKind = 0; }, 78, 54},
    {"no make", [](c_DLG_KXIDEN01& d) { d.DecAkt.key.make = 0; }, 81, 55},
    {"no main type", [](c_DLG_KXIDEN01& d) { d.DecAkt.key.shownMainType = 0; }, 84, 56},
    {"no sub type", [](c_DLG_KXIDEN01& d) { d.DecAkt.key.subType = 0; }, 87, 57},
    {"no first registration", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_DAT_IDEN01_EZL, String()); }, 70, 59},
    {"31 February", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_DAT_IDEN01_EZL, String("31.02.2015")); }, 70, 173},
    {"no build year", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_CO_IDEN01_BJ, String()); }, 72, 60},
    {"no mileage", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_NUM_IDEN01_KM, String()); }, 75, 61},
    {"negative mileage", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_NUM_IDEN01_KM, String("-5")); }, 75, 172},
    {"huge mileage", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_NUM_IDEN01_KM, String("99999999999")); }, 75, 172},
    {"letters as mileage", [](c_DLG_KXIDEN01& d) { d.Maske.SetText(KXID_NUM_IDEN01_KM, String("zw\xF6lf")); }, 75,
     172},
    {"key without register entry",
     [](c_DLG_KXIDEN01& d) {
       d.Maske.SetText(KXID_CO_IDEN01_KBA, String("\xC4\xD6\xDC"));
       d.KbaAkt.SetActive(false);
     },
     66, 91},
    {"first registration far from the build year",
     [](c_DLG_KXIDEN01& d) {
       const int year = std::stoi(d.Maske.Text(KXID_CO_IDEN01_BJ).Std());
       d.Maske.SetText(KXID_DAT_IDEN01_EZL, String("01.01." + std::to_string(year + 2)));
     },
     70, 49},
    {"first registration in the future",
     [](c_DLG_KXIDEN01& d) {
       const int year = Date::Today().GetYear() + 1;
       d.Maske.SetText(KXID_CO_IDEN01_BJ, String(std::to_string(year)));
       d.Maske.SetText(KXID_DAT_IDEN01_EZL, String("01.01." + std::to_string(year)));
     },
     70, 171},
};

TEST_F(Kxiden01Test, MaskTestStopsAtTheFirstFailedStepWithItsMessageAndFocus) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(c.name);
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "M1");
    ui_ClearBoxLog();
    c.change(dlg);
    std::uint8_t error = 0;
    std::uint16_t focus = 0;
    EXPECT_EQ(dlg.Kx_CheckMskInhalt(error, focus), RC_FAIL);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(focus, c.focus);
    ASSERT_FALSE(ui_BoxLog().empty());
    if (c.item != 0 && c.item != 49) {
      EXPECT_EQ(ui_BoxLog().front().text, res_String(4420, c.item));
    }
  }
}

TEST_F(Kxiden01Test, ACompleteMaskPassesAndAManualCaseSkipsTheSelectionSteps) {
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  FillNew(dlg, "M2");
  std::uint8_t error = 1;
  std::uint16_t focus = 1;
  EXPECT_EQ(dlg.Kx_CheckMskInhalt(error, focus), RC_OK);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(focus, 0);
  // Manual: no selection, but a kind code of 0 is refused.
  dlg.GetAz()->SetAzMan(1);
  dlg.DecAkt.key = t_SelectKeyParts{};
  dlg.Maske.SetText(KXID_CO_IDEN01_BJ, String());
  dlg.Maske.SetText(KXID_NUM_IDEN01_FZA, String("0"));
  dlg.Kx_SetzePflichtFelder();
  EXPECT_EQ(dlg.Kx_CheckMskInhalt(error, focus), RC_FAIL);
  EXPECT_EQ(focus, KXID_NUM_IDEN01_FZA);
  dlg.Maske.SetText(KXID_NUM_IDEN01_FZA, String("1"));
  EXPECT_EQ(dlg.Kx_CheckMskInhalt(error, focus), RC_OK);
}

TEST_F(Kxiden01Test, HostileFieldInputIsRefusedWithTheFocusOnThatField) {
  struct Hostile {
    std::uint16_t id;
    const char* text;
  };
  const Hostile cases[] = {
      {KXID_DAT_IDEN01_EZL, "31.02.2015"}, {KXID_DAT_IDEN01_EZL, "1.1.15"},   {KXID_DAT_IDEN01_EZL, "\xE4\xF6\xFC"},
      {KXID_CO_IDEN01_BJ, "-2005"},        {KXID_CO_IDEN01_BJ, "9999"},        {KXID_CO_IDEN01_BJ, "\xDF"},
      {KXID_CO_IDEN01_KBA, "12345"},       {KXID_EDT_IDEN01_MA, "x/y"},
  };
  for (const Hostile& h : cases) {
    SCOPED_TRACE(std::to_string(h.id) + " " + h.text);
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "H1");
    ui_ClearBoxLog();
    (void)Type(dlg, h.id, h.text);
    EXPECT_FALSE(ui_BoxLog().empty());
    EXPECT_EQ(dlg.Maske.Focus(), h.id);
  }
  // Too long: the fields keep their column's width.
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  FillNew(dlg, "H2");
  (void)Type(dlg, KXID_EDT_IDEN01_VIN, std::string(60, 'W'));
  EXPECT_EQ(dlg.Maske.Text(KXID_EDT_IDEN01_VIN).Len(), 21);
  (void)Type(dlg, KXID_EDT_IDEN01_AMTL_KZ, std::string(80, 'K'));
  EXPECT_EQ(dlg.Maske.Text(KXID_EDT_IDEN01_AMTL_KZ).Len(), 30);
  (void)Type(dlg, KXID_EDT_IDEN01_AZ, std::string(40, 'A'));
  EXPECT_LE(dlg.Maske.Text(KXID_EDT_IDEN01_AZ).Len(), 12);
  // A VIN typed with I, O or Q keeps none of them.
  (void)Type(dlg, KXID_EDT_IDEN01_VIN, "wdbIOQ123");
  EXPECT_EQ(dlg.Maske.Text(KXID_EDT_IDEN01_VIN), "WDB123");
}

// The control states by mode, status and country.
struct StateCase {
  const char* name;
  std::int32_t mode;
  std::int8_t status;
  const char* country;
  std::uint16_t id;
  bool enabled;
  bool required;
};

TEST_F(Kxiden01Test, ControlStatesFollowModeStatusAndCountry) {
  {
    c_Az seed(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    seed.SetAzName(String("S1"));
    ASSERT_EQ(seed.WriteDb(0), RC_OK);
  }
  const StateCase cases[] = {
      {"new: number editable and required", 0, 1, "D  ", KXID_EDT_IDEN01_AZ, true, true},
      {"new: VIN required", 0, 1, "D  ", KXID_EDT_IDEN01_VIN, true, true},
      {"new: mileage required", 0, 1, "D  ", KXID_NUM_IDEN01_KM, true, true},
      {"opened: number fixed", 1, 1, "D  ", KXID_EDT_IDEN01_AZ, false, true},
      {"in stock: first registration fixed", 1, 2, "D  ", KXID_DAT_IDEN01_EZL, false, true},
      {"in stock: mileage stays editable", 1, 2, "D  ", KXID_NUM_IDEN01_KM, true, true},
      {"sold: new valuation off", 1, 3, "D  ", KXID_PB_IDEN01_NEUBEW, false, false},
      {"administration: nothing required", 3, 1, "D  ", KXID_EDT_IDEN01_AZ, false, false},
      {"France: type code instead of the key", 0, 1, "F  ", KXID_EDT_IDEN01_TYPISIER, true, true},
      {"France: no key box", 0, 1, "F  ", KXID_CO_IDEN01_KBA, false, false},
      {"Italy: no key box", 0, 1, "I  ", KXID_CO_IDEN01_KBA, false, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::memcpy(cv2_szKdbCountry, c.country, 4);
    c_DLG_KXIDEN01 dlg(nullptr, c.mode, String(c.mode == 0 ? "" : "S1"), 0, nullptr, 0);
    ASSERT_EQ(dlg.GetAz()->GetResult(), RC_OK);
    kx_Row<t_KVRRKAIB>(dlg.GetNdAz(), GZ_KVRRKAIB)->KAIB_STATUS_KX = c.status;
    ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
    EXPECT_EQ(dlg.Maske.IsEnabled(c.id), c.enabled);
    EXPECT_EQ(dlg.Maske.IsRequired(c.id), c.required);
    if (c.mode == 1 || c.mode == 3) (void)dlg.GetAz()->UnlockMyAz();
  }
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
}

// Each choice in a level's list asks the window for the list of the first
// level still open (a level with a single row is taken at once); a sub type
// asks for the build years. While the build-year list is open, kind and
// make are switched off.
TEST_F(Kxiden01Test, AChoiceAsksForTheNextOpenLevelsList) {
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
  const std::uint16_t combos[] = {KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT, KXID_CO_IDEN01_UT,
                                  KXID_CO_IDEN01_BJ};
  dlg.Kx_DropDownComboKbaEinstieg();
  EXPECT_EQ(dlg.Maske.TakeDropDown(), KXID_CO_IDEN01_FZA);
  EXPECT_EQ(dlg.Maske.Focus(), KXID_CO_IDEN01_FZA);
  // The vehicle of the fixture's type-approval key is chosen level by level.
  const std::vector<std::int32_t> want = KbaVehicle();
  std::uint16_t asked = KXID_CO_IDEN01_FZA;
  for (int level = 0; level < 4 && asked != KXID_CO_IDEN01_BJ; ++level) {
    if (combos[level] != asked) continue;  // taken as the only row
    SCOPED_TRACE(asked);
    const std::int32_t row = RowOfKey(dlg.SelectFahrzeug, level + 1, want[static_cast<std::size_t>(level)]);
    ASSERT_GE(row, 0);
    dlg.Maske.SelectText(asked, dlg.Maske.Entries(asked)[static_cast<std::size_t>(row)]);
    EXPECT_EQ(dlg.Kx_DlgAktion(asked, 1, 1), RC_OK);
    const std::uint16_t next = dlg.Maske.TakeDropDown();
    // The first level without a chosen text is the one asked for.
    std::uint16_t open = 0;
    for (const std::uint16_t id : combos)
      if (open == 0 && dlg.Maske.Text(id).Len() == 0) open = id;
    EXPECT_EQ(next, open);
    EXPECT_EQ(dlg.Maske.Focus(), open);
    asked = next;
  }
  EXPECT_EQ(asked, KXID_CO_IDEN01_BJ);
  dlg.Maske.SetListOpen(KXID_CO_IDEN01_BJ, true);
  dlg.Kx_FreeFzAusw();
  EXPECT_FALSE(dlg.Maske.IsEnabled(KXID_CO_IDEN01_FZA));
  EXPECT_FALSE(dlg.Maske.IsEnabled(KXID_CO_IDEN01_HST));
  EXPECT_TRUE(dlg.Maske.IsEnabled(KXID_CO_IDEN01_HT));
  dlg.Maske.SetListOpen(KXID_CO_IDEN01_BJ, false);
  dlg.Kx_FreeFzAusw();
  EXPECT_TRUE(dlg.Maske.IsEnabled(KXID_CO_IDEN01_FZA));
  EXPECT_TRUE(dlg.Maske.IsEnabled(KXID_CO_IDEN01_HST));
}

// The energy-label button opens its own dialog (it is re-valued under the
// emission button's id, and the dialog was looked up by that id too).
std::vector<std::uint16_t> g_opened;
RC OpenedAsEmission(c_DLG_KXIDEN01*, std::uint16_t, std::uint8_t) {
  g_opened.push_back(KXID_BP_IDEN01_SCHAD);
  return RC_OK;
}
RC OpenedAsLabel(c_DLG_KXIDEN01*, std::uint16_t, std::uint8_t) {
  g_opened.push_back(KXID_BP_IDEN01_DENA);
  return RC_OK;
}

TEST_F(Kxiden01Test, TheEnergyLabelButtonOpensItsOwnDialog) {
  const kxiden01_SubDialogFn emission = kxiden01_FindSubDialog(KXID_BP_IDEN01_SCHAD);
  const kxiden01_SubDialogFn label = kxiden01_FindSubDialog(KXID_BP_IDEN01_DENA);
  kxiden01_WireSubDialog(KXID_BP_IDEN01_SCHAD, &OpenedAsEmission);
  kxiden01_WireSubDialog(KXID_BP_IDEN01_DENA, &OpenedAsLabel);
  g_opened.clear();
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "EL1");
    EXPECT_EQ(dlg.Kx_DlgAktion(KXID_BP_IDEN01_DENA, 3, 1), RC_OK) << ut_GetLastErrorText();
    EXPECT_EQ(g_opened, std::vector<std::uint16_t>{KXID_BP_IDEN01_DENA});
  }
  kxiden01_WireSubDialog(KXID_BP_IDEN01_SCHAD, emission);
  kxiden01_WireSubDialog(KXID_BP_IDEN01_DENA, label);
}

TEST_F(Kxiden01Test, DispatcherRefusesReentryAndReportsAnUnknownControl) {
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
  ui_ClearBoxLog();
  EXPECT_EQ(dlg.Kx_DlgAktion(999, 3, 1), RC_OK);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog().front().text, res_String(4421, 166));
  EXPECT_FALSE(dlg.Maske.IsLocked());  // the mask is given back after every call
  // A button whose sub-dialog is not built fails loudly, after the mask test.
  EXPECT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_HAL, 3, 1), RC_FAIL);  // the empty mask fails its test first
  EXPECT_EQ(dlg.Maske.Focus(), KXID_EDT_IDEN01_AZ);
  c_DLG_KXIDEN01 filled(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  FillNew(filled, "D1");
  EXPECT_EQ(filled.Kx_DlgAktion(KXID_PB_IDEN01_HAL, 3, 1), RC_NOTWIRED);
}

}  // namespace
