// The typed column fields, the edit stack of case trees and the checks of
// the booking into stock, on in-memory trees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "users/cv2_user.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tests/casestore/gz_testdb.h"
#include "valuation/c_aztreestack.h"
#include "valuation/c_db_data.h"
#include "valuation/kxumb01.h"
#include "valuation/kxfzg_nutzung.h"
#include "valuation/kxsto01.h"
#include "valuation/kxumbdat.h"
#include "valuation/kxver02_service.h"
#include "tables/kvrrkaas.h"

namespace {

TEST(TypedFields, NullStatesAndWidths) {
  c_DB_String text;
  char column[31];
  std::memset(column, 'x', sizeof column);
  std::int16_t ind = 0;
  EXPECT_EQ(text.GetText(), nullptr);
  text.StoreToDb(column, &ind, 30);
  EXPECT_EQ(ind, -1);
  EXPECT_EQ(column[0], 'x');  // an empty text leaves the buffer
  text.Assign(std::string(40, 'A').c_str());
  text.StoreToDb(column, &ind, 30);
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(std::string(column), std::string(30, 'A'));
  const std::int16_t nullInd = -1;
  text.SetFromDb("stale", &nullInd);
  EXPECT_FALSE(text.HasValue());

  c_DB_Number<double> a, b;
  a.SetValue(42, -1);
  EXPECT_EQ(a.Get(), 0);
  EXPECT_EQ(a.GetIndicator(), -1);
  a.SetValue(5, -1);
  b.SetValue(7, -1);
  EXPECT_FALSE(a.Differs(b));  // two NULLs never differ
  a.Set(5);
  EXPECT_TRUE(a.Differs(b));
  String out;
  c_DB_Number<std::int32_t> none;
  none.ToText(out, 0);
  EXPECT_TRUE(out.IsEmpty());

  c_DB_DateTime date;
  const t_DateTime zero{DT_RANGE_YYDD, {0, 0, 0, 0, 0, 0, 0}};
  const std::int16_t has = 0;
  EXPECT_FALSE(date.LoadFromDb(&zero, &has));  // year 0 is no value
  t_DateTime stored = zero;
  std::int16_t storedInd = 0;
  date.StoreToDb(&stored, &storedInd);
  EXPECT_EQ(storedInd, -1);
}

class TreeTest : public CaseStoreTest {
 protected:
  t_NdKVRRKAKT* Tree(const char* az) { return gz_test::FullTree(az, 3); }
};

TEST_F(TreeTest, EditStackCancelLeavesTheTreeByteEqualAndOkAppliesTheLevel) {
  t_NdKVRRKAKT* tree = Tree("E1");
  const std::string before = gz_test::TreeText(tree);
  c_AzTreeStack stack;
  ASSERT_EQ(stack.Push(tree), RC_OK);
  t_NdKVRRKAKT* work = stack.Top();
  ASSERT_NE(work, tree);
  gz_Row<t_KVRRKAIB>(work->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 3;
  EXPECT_EQ(stack.Pop(false), tree);
  EXPECT_EQ(gz_test::TreeText(tree), before);

  ASSERT_EQ(stack.Push(tree), RC_OK);
  ASSERT_EQ(stack.Push(stack.Top()), RC_OK);  // a dialog opened from the first
  gz_Row<t_KVRRKAIB>(stack.Top()->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 3;
  ASSERT_EQ(stack.CommitAll(), RC_OK);
  (void)stack.Pop(false);
  (void)stack.Pop(false);
  EXPECT_EQ(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX, 3);  // committed survives

  ASSERT_EQ(stack.Push(tree), RC_OK);
  gz_Row<t_KVRRKAIB>(stack.Top()->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 2;
  EXPECT_EQ(stack.Pop(true), tree);
  EXPECT_EQ(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX, 2);
  EXPECT_EQ(stack.Depth(), 0u);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(TreeTest, AddressesGoBackToTheirFormerKinds) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  const auto add = [&](const char* kind, const char* name) {
    t_NdKVRRTab* node = sql_AZAddNode(&tree->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
    auto* a = gz_Row<t_KVRRKAHA>(node);
    (void)sql_KVRRKAHA_Init(a);
    bv_SetText(a->KAHA_ST, kind);
    bv_SetText(a->KAHA_NAME, name);
    a->KAHA_NAME_ind = 0;
  };
  const auto nameOf = [&](const char* kind) {
    const t_KVRRKAHA* a = Kxg_GetAdresse(tree, kind);
    return a == nullptr ? std::string("-") : a->KAHA_NAME_ind == 0 ? std::string(a->KAHA_NAME) : std::string();
  };
  add("1", "Eins");
  add("2", "Zwei");
  add("3", "Drei");
  // Reversal of a sale with both take-backs: first 2 -> 3, then 1 -> 2.
  Kx_AdresseWeitergeben(tree, '2', '3');
  EXPECT_EQ(nameOf("3"), "Zwei");
  EXPECT_EQ(nameOf("2"), "");  // the former kind-3 row, emptied
  Kx_AdresseWeitergeben(tree, '1', '2');
  EXPECT_EQ(nameOf("2"), "Eins");
  EXPECT_EQ(nameOf("1"), "");
  gz_AZDelAZMemNode(tree, 0);
}

// A pre-stock tree whose booking into stock passes every check.
class StockCheckTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    Fresh();
  }
  void Free() {
    delete booking_;
    booking_ = nullptr;
    if (tree_ != nullptr) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
  }
  void Fresh() {
    Free();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ])->KAFZ_LNP = 20000;
    booking_ = new c_KXUMB01(tree_);
    c_KXUMBDAT_Data& d = booking_->Daten();
    d.GetPreise().SetEk(20000 + 5000);
    d.SetEink(5, String("MUE"));
    d.SetDatumEk(Date(10, 5, 2024));
    d.SetDatumHer(Date(10, 5, 2024));
    d.SetGaKuerzel(String("A"));
    d.SetHereina(String("2"), String("Ankauf"));
    d.GetTermine().SetDatumHu(Date(1, 6, 2024));
    d.SetAnzSitz(5);
  }
  void TearDown() override {
    Free();
    TreeTest::TearDown();
  }
  class Answer : public c_KxFrage {
   public:
    bool Ja(std::uint16_t, std::uint16_t) override { return true; }
  };
  t_KxPruefFehler Check() {
    Answer yes;
    t_KxPruefFehler err;
    result_ = booking_->Kx_CheckMskInhalt(yes, &err);
    return err;
  }
  t_NdKVRRKAKT* tree_ = nullptr;
  c_KXUMB01* booking_ = nullptr;
  RC result_ = RC_OK;
};

TEST_F(StockCheckTest, FirstFailingCheckWins) {
  Check();
  EXPECT_EQ(result_, RC_OK);  // price exactly at the ceiling, intake on the purchase day

  struct Case {
    const char* id;
    void (*change)(c_KXUMBDAT_Data&);
    std::uint16_t control, list, item;
  } cases[] = {
      {"price one hundredth above", [](c_KXUMBDAT_Data& d) { d.GetPreise().SetEk(25000.01); }, KXUMB01_EK, 4430, 147},
      {"intake a day early", [](c_KXUMBDAT_Data& d) { d.SetDatumHer(Date(9, 5, 2024)); }, KXUMB01_DATUM_HER, 4469, 22},
      {"warranty ends on intake",
       [](c_KXUMBDAT_Data& d) {
         d.SetRGarant(String("Rest"));
         d.SetDatumRge(Date(10, 5, 2024));
       },
       KXUMB01_DATUM_RGE, 4430, 140},
      {"warranty text without date", [](c_KXUMBDAT_Data& d) { d.SetRGarant(String("Rest")); }, KXUMB01_DATUM_RGE,
       4430, 146},
      {"no seats", [](c_KXUMBDAT_Data& d) { d.SetAnzSitz(0); }, KXUMB01_SITZE, 4430, 159},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Fresh();
    c.change(booking_->Daten());
    const t_KxPruefFehler err = Check();
    EXPECT_EQ(result_, RC_PARAM);
    EXPECT_EQ(err.control, c.control);
    EXPECT_EQ(err.list, c.list);
    EXPECT_EQ(err.item, c.item);
  }
}

}  // namespace

namespace {

TEST_F(TreeTest, ServiceEntriesKeepMileagesWithinTheVehiclesAndDropEmptyRows) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  bv_SetText(tree->pData->KAKT_AZ, "S1");
  t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  fh->KAFH_KM_GESCH_ind = -1;
  EXPECT_FALSE(Kx_ServiceKmZulaessig(tree, 0));  // no vehicle mileage: none accepted
  fh->KAFH_KM_GESCH = 85000;
  fh->KAFH_KM_GESCH_ind = 0;
  EXPECT_TRUE(Kx_ServiceKmZulaessig(tree, 85000));
  EXPECT_FALSE(Kx_ServiceKmZulaessig(tree, 90000));
  ASSERT_EQ(Kx_SchreibeServiceZeilen(tree, {{"Inspektion", 30000, 0}, {"", 0, -1}, {"", 60000, 0}, {"Bremsen", 0, -1}}),
            RC_OK);
  const std::vector<t_KxServiceZeile> rows = Kx_LeseServiceZeilen(tree);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].km, 60000);  // a row with a mileage but no text is kept
  EXPECT_EQ(rows[2].kmInd, -1);
  EXPECT_EQ(gz_Row<t_KVRRKAAS>(tree->pHeads[GZ_KVRRKAAS]->pNext->pNext)->KAAS_LNR, 2);
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

TEST_F(TreeTest, ReversalsWithoutDialogAndTheWarrantyTakenBack) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]);
  ib->KAIB_STATUS_KX = 3;
  t_KxStorno bad;
  bad.datumUngueltig = true;
  t_KxPruefFehler err;
  EXPECT_EQ(c_KXSTO02(tree).Kx_RueckbuchenOhneDialog(bad, &err), RC_PARAM);
  EXPECT_EQ(err.control, KXSTO02_LBL_DATUM);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 3);  // nothing booked
  t_KxStorno empty;
  ASSERT_EQ(c_KXSTO02(tree).Kx_RueckbuchenOhneDialog(empty, &err), RC_OK);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 2);
  EXPECT_EQ(ve->KAVE_DATUM_RUEC_ind, -1);  // an empty date is accepted as none
  EXPECT_EQ(ve->KAVE_BEM_RUEC_ind, -1);

  // A granted warranty moves into the returned-warranty columns; another
  // state leaves it.
  bv_SetText(ve->KAVE_GARANT_BEN, "Garantie Plus");
  ve->KAVE_GARANT_BEN_ind = 0;
  sqlt_DtInit(ve->KAVE_DATUM_GE, DT_RANGE_YYDD);
  ve->KAVE_DATUM_GE_ind = 0;
  ve->KAVE_KFGN_LNR = 8;
  ve->KAVE_KFGN_LNR_ind = 0;
  Exec(db_, "INSERT INTO KVRRKFGN (KFGN_LNR_GARANT, KFGN_LNR, KFGN_ST, KFGN_LNR_GN_UPD) VALUES (1, 7, 'G', 0)");
  Exec(db_, "INSERT INTO KVRRKFGN (KFGN_LNR_GARANT, KFGN_LNR, KFGN_ST, KFGN_LNR_GN_UPD) VALUES (1, 8, 'F', 0)");
  c_KXSTO02(tree).Kx_GarantieZuruecknehmen(1);
  EXPECT_EQ(ve->KAVE_GARANT_BEN_ind, 0);
  ve->KAVE_KFGN_LNR = 7;
  c_KXSTO02(tree).Kx_GarantieZuruecknehmen(1);
  EXPECT_EQ(ve->KAVE_GARANT_BEN_ind, -1);
  EXPECT_STREQ(ve->KAVE_RGARANT, "Garantie Plus");
  EXPECT_EQ(ve->KAVE_DATUM_RGE_ind, 0);

  ib->KAIB_STATUS_KX = 2;
  EXPECT_EQ(c_KXSTO01(tree).Kx_RueckbuchenOhneDialog(t_KxStorno{true, Date(2, 3, 2024), std::string(1000, 'r')}, &err),
            RC_OK);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 1);
  EXPECT_EQ(std::string(ve->KAVE_BEM_RUEC).size(), 1000u);  // a remark of 1000 characters stored whole
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

TEST_F(TreeTest, UsageKindDefaultsToPrivateUseAndIsWrittenAsARemark) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  EXPECT_EQ(Kx_LeseNutzungsart(tree), 'u');
  ASSERT_EQ(Kx_SchreibeNutzungsart(tree, 'g'), RC_OK);
  EXPECT_EQ(Kx_LeseNutzungsart(tree), 'g');
  ASSERT_EQ(Kx_SchreibeNutzungsart(tree, 'x'), RC_OK);
  EXPECT_EQ(Kx_LeseNutzungsart(tree), 'u');
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace
