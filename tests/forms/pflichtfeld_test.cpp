#include "print/c_vp_pflichtfeldpruefung.h"

#include <functional>

#include "base/utc_string.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkare.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "print/kxdru18.h"
#include "tests/forms/forms_testutil.h"
#include "tests/kxt_app.h"

namespace {

class MandatoryFields : public FormsTest {
 public:
  using FormsTest::Single;
  using FormsTest::tree_;

  // A case with every checked column present: no finding.
  void Complete() {
    NewCase("P-1");
    auto* fh = Single<t_KVRRKAFH>(GZ_KVRRKAFH);
    fh->KAFH_FZA_MA_2 = 1;
    fh->KAFH_FZ_IDENT_ind = fh->KAFH_DATUM_HU_ind = fh->KAFH_DATUM_AU_ind = fh->KAFH_DATUM_BSU_ind = 0;
    fh->KAFH_ANZ_SITZ = 5;
    fh->KAFH_ANZ_SITZ_ind = 0;
    fh->KAFH_ANZ_TUE_SI = 4;
    fh->KAFH_ANZ_TUE_SI_ind = 0;
    fh->KAFH_FARBE_FREI_ind = 0;
    fh->KAFH_GES_GEW = fh->KAFH_ZULADUNG = 1000;
    auto* iv = Single<t_KVRRKAIV>(GZ_KVRRKAIV);
    iv->KAIV_KM_LINS = 1000;
    iv->KAIV_KM_LINS_ind = iv->KAIV_LEAS_NEHM_ind = iv->KAIV_LEAS_VERTR_ind = 0;
    KXT_SET(iv->KAIV_KZ_SERVICE, "J");
    for (std::int8_t axle : {1, 2}) {
      t_KVRRKARE tyre{};
      tyre.KARE_LNR_ACHSE = axle;
      tyre.KARE_ZUS_LI_A_P_ind = tyre.KARE_ZUS_RE_A_P_ind = -1;
      gz_AZAppend(tree_, GZ_KVRRKARE, &tyre);
    }
  }
  t_KVRRKAFH* Fh() { return Single<t_KVRRKAFH>(GZ_KVRRKAFH); }
  t_KVRRKARE* Tyre(int n) {
    t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKARE];
    while (n-- > 0) node = node->pNext;
    return static_cast<t_KVRRKARE*>(node->pData);
  }
};

std::string Msg(std::uint16_t item) { return ut_ResText(4458, item); }

TEST_F(MandatoryFields, EachMissingColumnGivesItsFinding) {
  struct Case {
    const char* id;
    std::function<void(MandatoryFields&)> change;
    std::vector<std::uint16_t> errors, warnings;
  };
  const std::vector<Case> cases = {
      {"complete", [](MandatoryFields&) {}, {}, {}},
      {"no VIN", [](MandatoryFields& t) { t.Fh()->KAFH_FZ_IDENT_ind = -1; }, {21}, {}},
      {"no inspection date", [](MandatoryFields& t) { t.Fh()->KAFH_DATUM_HU_ind = -1; }, {}, {22}},
      {"no emission date in Germany", [](MandatoryFields& t) { t.Fh()->KAFH_DATUM_AU_ind = -1; }, {}, {}},
      {"lorry without weights",
       [](MandatoryFields& t) {
         t.Fh()->KAFH_FZA_MA_2 = 6;
         t.Fh()->KAFH_GES_GEW = t.Fh()->KAFH_ZULADUNG = 0;
       },
       {},
       {26, 27}},
      {"motorbike needs no doors",
       [](MandatoryFields& t) {
         t.Fh()->KAFH_FZA_MA_2 = 4;
         t.Fh()->KAFH_ANZ_TUE_SI_ind = -1;
         t.Tyre(0)->KARE_ZUS_RE_AUS_ind = -1;
       },
       {},
       {}},
      {"no seats, doors, colour",
       [](MandatoryFields& t) {
         t.Fh()->KAFH_ANZ_SITZ = 0;
         t.Fh()->KAFH_ANZ_TUE_SI_ind = -1;
         t.Fh()->KAFH_FARBE_FREI_ind = -1;
       },
       {28, 29, 30},
       {}},
      {"a tread missing on axle 2", [](MandatoryFields& t) { t.Tyre(1)->KARE_ZUS_RE_AUS_ind = -1; }, {31}, {}},
      {"both sides missing: one finding",
       [](MandatoryFields& t) {
         t.Tyre(0)->KARE_ZUS_LI_AUS_ind = -1;
         t.Tyre(1)->KARE_ZUS_RE_AUS_ind = -1;
       },
       {31},
       {}},
      {"no tyres", [](MandatoryFields& t) { gz_AZDelList(t.tree_, GZ_KVRRKARE, 0); }, {32}, {}},
      {"no service book, no leasing data",
       [](MandatoryFields& t) {
         auto* iv = t.Single<t_KVRRKAIV>(GZ_KVRRKAIV);
         iv->KAIV_KM_LINS = 0;
         iv->KAIV_LEAS_NEHM_ind = iv->KAIV_LEAS_VERTR_ind = -1;
         KXT_SET(iv->KAIV_KZ_SERVICE, "N");
       },
       {},
       {25, 34, 35, 36}},
  };
  for (const Case& c : cases) {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
    Complete();
    c.change(*this);
    std::vector<std::string> combined;
    c_VP_Pflichtfeldpruefung check(&combined);
    EXPECT_EQ(check.Check(tree_), 1);
    std::vector<std::string> errors, warnings;
    for (std::uint16_t i : c.errors) errors.push_back(Msg(i));
    for (std::uint16_t i : c.warnings) warnings.push_back(Msg(i));
    EXPECT_EQ(check.GetErrorList(), errors) << c.id;
    EXPECT_EQ(check.GetWarningList(), warnings) << c.id;
    EXPECT_EQ(combined.size(), check.MessageCount()) << c.id;
  }
}

TEST(MandatoryFieldLines, TheFirstPartIsPaddedToSeventyCharacters) {
  EXPECT_EQ(c_VP_Pflichtfeldpruefung::DialogLine("Farbe\tFehler"), std::string("Farbe") + std::string(65, ' ') + "Fehler ");
  EXPECT_EQ(c_VP_Pflichtfeldpruefung::DialogLine("ohne Tab").size(), 70u);
}

// The confirmation dialog offscreen: with errors only "stop" is offered;
// with warnings alone the user may print; a case entered by hand or
// without findings is not asked.
class MandatoryFieldDialog : public MandatoryFields {
 public:
  static void SetUpTestSuite() { kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de"); }
  static void TearDownTestSuite() { kxt_EndApp(); }
};

TEST_F(MandatoryFieldDialog, ErrorsLeaveOnlyStopAndWarningsLetThePrintGoOn) {
  struct Case {
    const char* id;
    bool vin;  // the error: no identification number
    std::uint16_t press;
    RC rc;
  } const cases[] = {
      {"warnings only, print anyway", true, 21, RC_OK},
      {"warnings only, stop", true, 22, RC_DRU_ABBRUCH},
      {"an error: print anyway is not offered", false, 21, RC_DRU_ABBRUCH},
  };
  for (const Case& c : cases) {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
    Complete();
    Single<t_KVRRKAIV>(GZ_KVRRKAIV)->KAIV_LEAS_NEHM_ind = -1;  // a warning
    Single<t_KVRRKAFH>(GZ_KVRRKAFH)->KAFH_FZ_IDENT_ind = c.vin ? 0 : -1;
    std::vector<std::string> combined;
    c_VP_Pflichtfeldpruefung check(&combined);
    std::int32_t mode = -1;
    ASSERT_TRUE(Pflichtfeld_Vorbereiten(check, &combined, tree_, &mode)) << c.id;
    EXPECT_EQ(mode, c.vin ? 0 : 1) << c.id;
    EXPECT_EQ(combined.back(), c.vin ? Msg(34) : Msg(37)) << c.id;
    c_Dlg_KXDRU18 dialog(nullptr, &combined, tree_, "P-1", mode);
    EXPECT_EQ(dialog.Liste().GetEntryCount(), combined.size()) << c.id;
    EXPECT_EQ(dialog.Liste().GetEntry(0).Std().size(), 70u) << "each line laid out for the list " << c.id;
    EXPECT_EQ(dialog.Controls().FindControl(21)->IsEnabled(), c.vin) << c.id;
    kxt_WhileOpen<c_Dlg_KXDRU18> steps(&dialog, [&](c_Dlg_KXDRU18& d) {
      (void)d.ClickHdl(static_cast<Button*>(d.Controls().FindControl(c.press)));
    });
    EXPECT_EQ(dialog.Run(), c.rc) << c.id;
  }
}

TEST_F(MandatoryFieldDialog, NoQuestionWithoutFindingsOrForACaseEnteredByHand) {
  Complete();
  std::vector<std::string> combined;
  c_VP_Pflichtfeldpruefung check(&combined);
  std::int32_t mode = -1;
  EXPECT_FALSE(Pflichtfeld_Vorbereiten(check, &combined, tree_, &mode));
  EXPECT_EQ(Pflichtfeld_Bestaetigen(nullptr, check, &combined, tree_), RC_OK);
  Single<t_KVRRKAFH>(GZ_KVRRKAFH)->KAFH_FZ_IDENT_ind = -1;
  KXT_SET(tree_->pData->KAKT_ERF, "m");
  EXPECT_FALSE(Pflichtfeld_Vorbereiten(check, &combined, tree_, &mode));
  EXPECT_TRUE(combined.empty());
}

}  // namespace
