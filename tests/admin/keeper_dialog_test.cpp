// The keeper dialog, its customer list and its consent window (offscreen)
// on a case tree: OK writes all three address kinds and the reservation,
// Cancel after switching tabs leaves the tree byte-equal, the consent
// columns survive OK, another case's customer is taken over.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/kxt_app.h"
#include "toolkit/utc_comb.h"
#include "valuation/c_kunde.h"
#include "valuation/kxhal02_dlg.h"
#include "valuation/kxhal_dlg.h"
#include "valuation/kxkus01_dlg.h"
#include "valuation/kxsto_dlg.h"
#include "valuation/kxver_daten.h"
#include "tables/kvrrkave.h"

namespace {

// The bytes of every keeper row and of the reservation row.
std::string Bytes(const t_NdKVRRKAKT* tree) {
  std::string out;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; n != nullptr; n = n->pNext)
    out.append(static_cast<const char*>(n->pData), sizeof(t_KVRRKAHA));
  out.append(reinterpret_cast<const char*>(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])), sizeof(t_KVRRKAIB));
  return out;
}

t_KVRRKAHA* Row(t_NdKVRRKAKT* tree, const char* kind) { return Kxg_GetAdresse(tree, kind); }

class KeeperDialogTest : public CaseStoreTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() { kxt_EndApp(); }

  void SetUp() override {
    CaseStoreTest::SetUp();
    cv2_lDbIdCd1 = db_;
    cv2_pInternational = &intl_;
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    std::memcpy(cv2_szKdbLanguage, "D  ", 4);
    t_KVRRKBKB user;
    (void)sql_KVRRKBKB_Init(&user);
    user.KBKB_BENU = 7;
    std::strcpy(user.KBKB_KB_KUERZEL, "SCH");
    std::strcpy(user.KBKB_BENU_ID, "SCHMIDT");
    std::strcpy(user.KBKB_BENN, "Eva Schmidt");
    user.KBKB_BENN_ind = 0;
    std::strcpy(user.KBKB_KZ_AKTIV, "A");
    user.KBKB_KZ_ART = 2;
    user.KBKB_ZUG_SCHL = 7;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    std::strcpy(tree_->pData->KAKT_AZ, "HAL1");
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_pInternational = nullptr;
    cv2_lDbIdCd1 = -1;
    CaseStoreTest::TearDown();
  }

  std::int16_t Run(const std::function<void(c_KXHAL&)>& steps) {
    c_KXHAL dialog(nullptr, tree_);
    kxt_WhileOpen<c_KXHAL> open(&dialog, steps);
    const std::int16_t result = dialog.Execute();
    EXPECT_TRUE(open.ran);
    return result;
  }
  static void Click(c_KXHAL& d, std::uint16_t id) { static_cast<Button*>(d.Feld(id))->Click(); }
  static void Set(c_KXHAL& d, std::uint16_t id, const char* text) { d.Feld(id)->SetText(String(text)); }

  // A keeper row of another case, stored in the database.
  void OtherCase(const char* az, const char* number, const char* name) {
    t_KVRRKAHA row;
    (void)sql_KVRRKAHA_Init(&row);
    std::strcpy(row.KAHA_AZ, az);
    std::strcpy(row.KAHA_ST, "2");
    Kxg_TextInFeld(row.KAHA_KUN_NR, sizeof row.KAHA_KUN_NR, &row.KAHA_KUN_NR_ind, number);
    Kxg_TextInFeld(row.KAHA_NAME, sizeof row.KAHA_NAME, &row.KAHA_NAME_ind, name);
    Kxg_TextInFeld(row.KAHA_ORT, sizeof row.KAHA_ORT, &row.KAHA_ORT_ind, "Ulm");
    ASSERT_EQ(sql_KVRRKAHA_Insert(db_, &row), RC_OK);
  }

  c_International intl_{LANGUAGE_GERMAN};
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(KeeperDialogTest, OkWritesAllThreeKindsTheTabsAndTheReservation) {
  EXPECT_EQ(Run([](c_KXHAL& d) {
              EXPECT_EQ(d.Feld(c_KXHAL::ID_LAND)->GetText().Std(), "D");
              EXPECT_EQ(d.Feld(c_KXHAL::ID_SPRACHE)->GetText().Std(), "de");
              Set(d, c_KXHAL::ID_NAME, "Keller");
              static_cast<CheckBox*>(d.Feld(c_KXHAL::ID_UST))->Check();
              d.Kx_WechsleKarte(c_KXHAL::ID_KARTE3);
              EXPECT_EQ(d.Feld(c_KXHAL::ID_NAME)->GetText().Std(), "");
              Set(d, c_KXHAL::ID_NAME, "Brandt");
              d.Kx_WechsleKarte(c_KXHAL::ID_KARTE1);
              EXPECT_EQ(d.Feld(c_KXHAL::ID_NAME)->GetText().Std(), "Keller");
              static_cast<utc_ComboBox*>(d.Feld(c_KXHAL::ID_RES_FUER))->SetTextAndSelect(String("SCHMIDT"));
              static_cast<utc_ComboBox*>(d.Feld(c_KXHAL::ID_RES_VON))->SetTextAndSelect(String(res_String(4400, 49)));
              Set(d, c_KXHAL::ID_RES_BIS, "31.12.2026");
              Click(d, c_KXHAL::ID_OK);
            }),
            0);
  const struct {
    const char* kind;
    const char* name;
    std::int8_t ust;
  } rows[] = {{"2", "Keller", 1}, {"1", "", 0}, {"3", "Brandt", 2}};  // a tab never shown keeps 0
  for (const auto& r : rows) {
    const t_KVRRKAHA* row = Row(tree_, r.kind);
    ASSERT_NE(row, nullptr) << r.kind;
    EXPECT_EQ(std::string(row->KAHA_AZ), "HAL1") << r.kind;
    EXPECT_EQ(row->KAHA_NAME_ind == 0 ? std::string(row->KAHA_NAME) : std::string(), r.name) << r.kind;
    EXPECT_EQ(Kxg_StrTrim(row->KAHA_ADR_LKZ), "D") << r.kind;
    EXPECT_EQ(std::string(row->KAHA_ISO_SPR), "de") << r.kind;
    EXPECT_EQ(row->KAHA_KZ_UST, r.ust) << r.kind;
  }
  const auto* ib = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
  EXPECT_EQ(ib->KAIB_RES_FUER_ind, 0);
  EXPECT_EQ(ib->KAIB_RES_FUER, 7);
  EXPECT_EQ(std::string(ib->KAIB_KB_KUE_REF), "SCH");
  EXPECT_EQ(ib->KAIB_RES_VON_ind, -1);  // the no-entry text stores no user
  EXPECT_EQ(ib->KAIB_KB_KUE_REV_ind, -1);
  EXPECT_EQ(ib->KAIB_RES_BIS_ind, 0);
}

TEST_F(KeeperDialogTest, CancelAfterSwitchingTabsLeavesTheTreeByteEqual) {
  const std::string before = Bytes(tree_);
  EXPECT_EQ(Run([](c_KXHAL& d) {
              Set(d, c_KXHAL::ID_NAME, "Keller");
              d.Kx_WechsleKarte(c_KXHAL::ID_KARTE2);
              Set(d, c_KXHAL::ID_NAME, "Brandt");
              d.Kx_WechsleKarte(c_KXHAL::ID_KARTE1);
              Click(d, c_KXHAL::ID_CANCEL);
            }),
            2);
  EXPECT_EQ(Bytes(tree_), before);
}

TEST_F(KeeperDialogTest, ConsentColumnsOfTheTreeRowSurviveOk) {
  {
    c_KXHAL02_Dlg consent(nullptr, tree_, '2');
    kxt_WhileOpen<c_KXHAL02_Dlg> open(&consent, [](c_KXHAL02_Dlg& c) {
      static_cast<CheckBox*>(c.Feld(c_KXHAL02_Dlg::ID_FREIGABE))->Check();
      static_cast<Button*>(c.Feld(c_KXHAL02_Dlg::ID_FREIGABE))->Click();
      c.Feld(c_KXHAL02_Dlg::ID_DATUM)->SetText(String("01.02.2026"));
      static_cast<RadioButton*>(c.Feld(c_KXHAL02_Dlg::kZustimmung[0][0]))->Check();
      static_cast<Button*>(c.Feld(c_KXHAL02_Dlg::ID_SPEICHERN))->Click();
    });
    cv2_nCurrentUser = 7;
    EXPECT_EQ(consent.Execute(), 0);
  }
  // The keeper dialog keeps the declaration; rows without one get none.
  EXPECT_EQ(Run([](c_KXHAL& d) { Click(d, c_KXHAL::ID_OK); }), 0);
  const t_KVRRKAHA* keeper = Row(tree_, "2");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->KAHA_DATUM_DSE_ind, 0);
  EXPECT_EQ(keeper->KAHA_KZ_DSE_N_1_ind, 0);
  EXPECT_EQ(keeper->KAHA_KZ_DSE_N_1[0], 'Y');
  EXPECT_EQ(keeper->KAHA_BENU_DSE, 7);
  EXPECT_EQ(std::string(keeper->KAHA_KB_NA_DSE), "Eva Schmidt");
  const t_KVRRKAHA* other = Row(tree_, "3");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->KAHA_DATUM_DSE_ind, -1);
  EXPECT_EQ(other->KAHA_KZ_DSE_N_1_ind, -1);
}

TEST_F(KeeperDialogTest, ConsentOfAnUnknownUserIsRefusedAndCancelKeepsTheRow) {
  cv2_nCurrentUser = 99;
  ui_ScriptBoxAnswer(BOXRET_OK);
  c_KXHAL02_Dlg consent(nullptr, tree_, '2');
  bool stayedOpen = false;
  kxt_WhileOpen<c_KXHAL02_Dlg> open(&consent, [&](c_KXHAL02_Dlg& c) {
    static_cast<CheckBox*>(c.Feld(c_KXHAL02_Dlg::ID_FREIGABE))->Check();
    static_cast<Button*>(c.Feld(c_KXHAL02_Dlg::ID_FREIGABE))->Click();
    c.Feld(c_KXHAL02_Dlg::ID_DATUM)->SetText(String("01.02.2026"));
    static_cast<Button*>(c.Feld(c_KXHAL02_Dlg::ID_SPEICHERN))->Click();
    stayedOpen = c.IsInExecute();
    static_cast<Button*>(c.Feld(c_KXHAL02_Dlg::ID_ABBRECHEN))->Click();
  });
  EXPECT_EQ(consent.Execute(), 2);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Row(tree_, "2"), nullptr);
}

TEST_F(KeeperDialogTest, AnotherCasesCustomerIsTakenOverByNumberAndBySearch) {
  OtherCase("OTHER1", "K100", "Ostermann");
  OtherCase("OTHER2", "K200", "O'Brien");
  OtherCase("OTHER3", "K200", "O'Brien");
  // One other case with the number: after Yes its address fills the page.
  ui_ScriptBoxAnswer(BOXRET_OK);
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(Run([](c_KXHAL& d) {
              Set(d, c_KXHAL::ID_KUN_NR, "K100");
              d.Kx_PruefeKundenNr();
              EXPECT_EQ(d.Feld(c_KXHAL::ID_NAME)->GetText().Std(), "Ostermann");
              EXPECT_EQ(d.Feld(c_KXHAL::ID_ORT)->GetText().Std(), "Ulm");
              Click(d, c_KXHAL::ID_OK);
            }),
            0);
  EXPECT_EQ(std::string(Row(tree_, "2")->KAHA_NAME), "Ostermann");

  // The search by name: the list holds both cases of "O'Brien" and the
  // chosen one is taken.
  c_kxKunde search;
  c_Kunde criteria;
  criteria.name = "o'brien";
  search.SetKunde(criteria);
  c_KXKUS01 list(nullptr, &search);
  ASSERT_EQ(list.AnzahlKunden(), 2u);
  kxt_WhileOpen<c_KXKUS01> open(&list, [](c_KXKUS01& l) {
    l.Liste()->SelectEntryPos(1);
    static_cast<Button*>(l.Feld(c_KXKUS01::ID_OK))->Click();
  });
  EXPECT_EQ(list.Execute(), 0);
  EXPECT_EQ(search.GetKunde().name.Std(), "O'Brien");
  EXPECT_EQ(Kxg_StrTrim(search.GetKunde().az.Std()), "OTHER3");
}

}  // namespace

namespace {

// The reversal windows on a case tree: Cancel leaves it byte-equal; OK sets
// the status back, takes an empty date as none, keeps the remark for the
// caller and gives the addresses their former kinds as checked.
TEST_F(KeeperDialogTest, ReversalWindowsWriteOnlyOnOk) {
  const auto address = [this](const char* kind, const char* name) {
    t_NdKVRRTab* node = sql_AZAddNode(&tree_->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
    auto* row = gz_Row<t_KVRRKAHA>(node);
    (void)sql_KVRRKAHA_Init(row);
    std::strcpy(row->KAHA_AZ, "HAL1");
    std::strcpy(row->KAHA_ST, kind);
    Kxg_TextInFeld(row->KAHA_NAME, sizeof row->KAHA_NAME, &row->KAHA_NAME_ind, name);
  };
  address("1", "Vorbesitzer");
  address("2", "Halter");
  address("3", "Kaeufer");
  auto* ib = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
  const auto run = [this](bool sale, t_KxVerDaten* daten, const std::function<void(c_KXSTO_Dlg&)>& steps) {
    c_KXSTO_Dlg dialog(nullptr, tree_, daten, sale);
    kxt_WhileOpen<c_KXSTO_Dlg> open(&dialog, steps);
    return dialog.Execute();
  };
  const auto click = [](c_KXSTO_Dlg& d, std::uint16_t id) { static_cast<Button*>(d.Feld(id))->Click(); };
  const auto name = [this](const char* kind) {
    const t_KVRRKAHA* row = Row(tree_, kind);
    return row != nullptr && row->KAHA_NAME_ind == 0 ? std::string(row->KAHA_NAME) : std::string();
  };

  ib->KAIB_STATUS_KX = 3;
  const std::string before = Bytes(tree_);
  EXPECT_EQ(run(true, nullptr, [&](c_KXSTO_Dlg& d) {
              d.Feld(d.BemerkungId())->SetText(String("falsch gebucht"));
              click(d, c_KXSTO_Dlg::ID_CANCEL);
            }),
            2);
  EXPECT_EQ(Bytes(tree_), before);

  // Sale reversed with both boxes checked and the question answered No:
  // the buyer becomes the keeper again, the previous owner stays.
  ui_ScriptBoxAnswer(BOXRET_NO);
  t_KxVerDaten daten;
  EXPECT_EQ(run(true, &daten, [&](c_KXSTO_Dlg& d) {
              d.Feld(d.DatumId())->SetText(String());
              d.Feld(d.BemerkungId())->SetText(String("Kunde tritt zurueck"));
              static_cast<CheckBox*>(d.Feld(104))->Check();
              click(d, c_KXSTO_Dlg::ID_OK);
            }),
            0);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 2);
  const auto* ve = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
  EXPECT_EQ(ve->KAVE_DATUM_RUEC_ind, -1);
  EXPECT_EQ(daten.text[16].Std(), "Kunde tritt zurueck");
  EXPECT_EQ(name("3"), "Halter");
  EXPECT_EQ(name("2"), "");
  EXPECT_EQ(name("1"), "Vorbesitzer");

  // Stock booking reversed: the previous owner becomes the keeper again.
  EXPECT_EQ(run(false, nullptr, [&](c_KXSTO_Dlg& d) { click(d, c_KXSTO_Dlg::ID_OK); }), 0);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 1);
  EXPECT_EQ(ve->KAVE_DATUM_RUEC_ind, 0);  // today, as the window proposes
  EXPECT_EQ(name("2"), "Vorbesitzer");
  EXPECT_EQ(name("1"), "");
}

}  // namespace
