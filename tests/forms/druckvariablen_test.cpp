#include "print/c_kx_druckvariablen.h"

#include <vector>

#include "base/utc_string.h"

#include "demo/demo_util.h"
#include "print/ausstattungen.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkasv.h"
#include "tables/kvrrkave.h"
#include "tests/forms/forms_testutil.h"

namespace {

struct Line {
  const char* section;
  const char* variable;
  const char* expected;
};

class Producers : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    NewCase("F-100");
    auto* fh = Single<t_KVRRKAFH>(GZ_KVRRKAFH);
    KXT_SET(fh->KAFH_AMTL_KZ, "M-AB 123");
    fh->KAFH_AMTL_KZ_ind = 0;
    fh->KAFH_ANZ_TUE_SI = 0;
    fh->KAFH_ANZ_TUE_SI_ind = 0;
    fh->KAFH_ANZ_SITZ = 5;
    fh->KAFH_ANZ_SITZ_ind = 0;
    fh->KAFH_ANZ_ZYL_ind = -1;
    fh->KAFH_ERSTZUL = demo_Date(2019, 3, 15, DT_RANGE_YYDD);
    fh->KAFH_ERSTZUL_ind = 0;
    fh->KAFH_DATUM_HU = demo_Date(2010, 12, 1, DT_RANGE_YYDD);
    fh->KAFH_DATUM_HU_ind = 0;
    fh->KAFH_DATUM_AU_ind = -1;
    KXT_SET(fh->KAFH_FZ_IDENT, "WDX12345678901234");
    fh->KAFH_FZ_IDENT_ind = 0;
    KXT_SET(fh->KAFH_KBA_HST_SC, " 0123");
    fh->KAFH_KBA_HST_SC_ind = 0;
    KXT_SET(fh->KAFH_KBA_TYP_SC, "0045");
    fh->KAFH_KBA_TYP_SC_ind = 0;
    fh->KAFH_KILOWATT = 75.0;
    fh->KAFH_KILOWATT_ind = 0;
    fh->KAFH_KM_GESCH = 12345;
    fh->KAFH_KM_GESCH_ind = 0;
    fh->KAFH_KM_TACHO_ind = -1;
    fh->KAFH_CCM = 0;
    fh->KAFH_CCM_ind = 0;
    fh->KAFH_MOTORART = 3;
    fh->KAFH_FZA_MA_2 = 1;
    fh->KAFH_HST = 12;
    fh->KAFH_HT_MA_2 = 34;
    fh->KAFH_BJ = 3000 - 2019;
    fh->KAFH_BJ_ind = 0;
    fh->KAFH_BJ_BENU_ind = -1;
    fh->KAFH_UT_REF_TX = 56;
    KXT_SET(fh->KAFH_KZ_LAD_SV, "L");
    fh->KAFH_LAD_L_SV = 2000;
    fh->KAFH_LAD_B_SV = 0;
    fh->KAFH_LAD_H_SV = 1200;
    fh->KAFH_PS = 102;
    fh->KAFH_PS_ind = 0;
    KXT_SET(fh->KAFH_HST_BENN, "Velora");
    fh->KAFH_HST_BENN_ind = 0;

    auto* fz = Single<t_KVRRKAFZ>(GZ_KVRRKAFZ);
    KXT_SET(fz->KAFZ_KZ_STEU, "D");
    fz->KAFZ_MWST_SATZ = 19;
    fz->KAFZ_VWE_END_LB = 11900;
    fz->KAFZ_VWE_END_LB_ind = 0;
    fz->KAFZ_EWE_END_LB = 9000;
    fz->KAFZ_EWE_END_LB_ind = 0;
    fz->KAFZ_LNP = 25000;
    fz->KAFZ_ANZ_HAL = -1;
    fz->KAFZ_ANZ_HAL_ind = 0;
    fz->KAFZ_KZ_RAHMEN = 1;
    KXT_SET(fz->KAFZ_KZ_KOR_F_M, "M");
    fz->KAFZ_KOR_FAK = 95;
    fz->KAFZ_INS_WE_I = 1234;
    fz->KAFZ_FZ_ZUSTAND = 2;
    fz->KAFZ_KOR_FAK_BE_ind = -1;
    fz->KAFZ_HS = 1500;
    fz->KAFZ_HS_ind = 0;
    fz->KAFZ_HS_BERECH = 1500;
    fz->KAFZ_HS_BERECH_ind = 0;
    KXT_SET(fz->KAFZ_KZ_HS_M, "M");

    auto* ve = Single<t_KVRRKAVE>(GZ_KVRRKAVE);
    ve->KAVE_EK = 10000;
    ve->KAVE_EK_ind = 0;
    ve->KAVE_VK = 11900;
    ve->KAVE_VK_ind = 0;

    auto* ib = Single<t_KVRRKAIB>(GZ_KVRRKAIB);
    ib->KAIB_STATUS_KX = 3;

    t_KVRRKAHA keeper{};
    KXT_SET(keeper.KAHA_ST, "2");
    KXT_SET(keeper.KAHA_FIRMA, "Autohaus Nord");
    keeper.KAHA_FIRMA_ind = 0;
    keeper.KAHA_NAME_ind = keeper.KAHA_VORNAME_ind = keeper.KAHA_ORT_ind = -1;
    keeper.KAHA_STRASSE_ind = keeper.KAHA_PLZ_STR_ind = keeper.KAHA_TEL_GESCH_ind = keeper.KAHA_TEL_PRIVAT_ind = -1;
    gz_AZAppend(tree_, GZ_KVRRKAHA, &keeper);
    t_KVRRKAHA previous = keeper;
    KXT_SET(previous.KAHA_ST, "1");
    KXT_SET(previous.KAHA_VORNAME, "Eva");
    KXT_SET(previous.KAHA_NAME, "Ebner");
    KXT_SET(previous.KAHA_ORT, "Kiel");
    previous.KAHA_VORNAME_ind = previous.KAHA_NAME_ind = previous.KAHA_ORT_ind = 0;
    previous.KAHA_FIRMA_ind = -1;
    gz_AZAppend(tree_, GZ_KVRRKAHA, &previous);

    for (std::int8_t axle : {1, 2, 99}) {
      t_KVRRKARE tyre{};
      tyre.KARE_LNR_ACHSE = axle;
      gz_AZAppend(tree_, GZ_KVRRKARE, &tyre);
    }
    t_KVRRKAAB body{};
    KXT_SET(body.KAAB_KZ_STAND, "S");
    gz_AZAppend(tree_, GZ_KVRRKAAB, &body);
    KXT_SET(body.KAAB_KZ_STAND, "A");
    KXT_SET(body.KAAB_HST_BENN, "Schmitz");
    body.KAAB_HST_BENN_ind = 0;
    body.KAAB_HST_BENN_B_ind = -1;
    gz_AZAppend(tree_, GZ_KVRRKAAB, &body);

    t_KVRRKASV group{};
    group.KASV_LNR = 1;
    KXT_SET(group.KASV_GRP_BENN, "Motor");
    KXT_SET(group.KASV_AGG_BEM, "undicht");
    group.KASV_AGG_BEM_ind = 0;
    gz_AZAppend(tree_, GZ_KVRRKASV, &group);
    group.KASV_LNR = 2;
    KXT_SET(group.KASV_GRP_BENN, "Getriebe");
    group.KASV_AGG_BEM_ind = -1;
    gz_AZAppend(tree_, GZ_KVRRKASV, &group);

    context_.SetCase(tree_);
  }

  std::string Print(c_KX_DruckVariablen& producers, const char* name, RC* rc = nullptr) {
    std::string text;
    const RC result = producers.GetVariable(std::string_view(name), &text);
    if (rc) *rc = result;
    return text;
  }

  c_KX_DruckKontext context_;
};

// Each section's variables for the fixture case, in template order (later
// lines of a section may depend on the state earlier ones leave).
TEST_F(Producers, EachSectionPrintsTheFixtureCase) {
  const std::vector<Line> lines = {
      {"vehicle", "AMTL_KENNZEICHEN", "M-AB 123"},
      {"vehicle", "ANZAHL_TUEREN", "keine"},
      {"vehicle", "ANZAHL_SITZPLAETZE", "5"},
      {"vehicle", "ANZAHL_ZYLINDER", " -"},
      {"vehicle", "ERSTZULASSUNG", "15.03.2019"},
      {"vehicle", "DATUM_NAECHSTE_AU", " -"},
      {"vehicle", "FAHRZEUG_IDENT_NR", "WDX12345678901234"},
      {"vehicle", "FAHRZEUGART_MA", ""},
      {"vehicle", "HERSTELLER_BENENNUNG", "Velora"},
      {"vehicle", "KBA_HERSTELLER_SCHLUESSEL_NR", "0123"},
      {"vehicle", "KBA_TYP_SCHLUESSEL_NR", "045"},
      {"vehicle", "KILOWATT", "75"},
      {"vehicle", "KILOMETER_STAND_GESCHAETZT", "012.345 km"},
      {"vehicle", "KUBIKCENTIMETER", " -"},
      {"vehicle", "MOTORART", "Diesel"},
      {"vehicle", "fahrzeug_schluessel", "1/12/34/19/56"},
      {"vehicle", "laderaum", " -"},
      {"vehicle", "pferdestaerke", "102"},
      {"vehicle", "BAUJAHR", "2019"},
      {"vehicle", "ANZAHL_ACHSEN", "2"},
      {"vehicle", "FGST_ZUSTAND", "gut"},
      {"valuation", "MWST_SATZ", "19,00"},
      {"valuation", "MWST_FAKTOR", "1,19"},
      {"valuation", "mwst_betrag", "1.900,--"},
      {"valuation", "LISTEN_NEUPREIS", "25.000,~--"},
      {"valuation", "HAENDLER_VK_NETTO", "11.900,~--"},
      {"valuation", "HAENDLER_VK_MWST", "1.900,~--"},
      {"valuation", "HAENDLER_VK_NETTO", "10.000,~--"},
      {"valuation", "ANZAHL_HALTER", "Unbekannt"},
      {"valuation", "Rahmenschaden", "Rahmenschaden"},
      {"valuation", "KORREKTUR_FAKTOR_PROZENT", "*95"},
      {"valuation", "QUERY_REPARATUR_IST", "1.234,000000"},
      {"valuation", "QUERY_REGELBESTEUERUNG", "0"},
      {"valuation", "HANDELSSPANNE", "-~1.500,~--"},
      {"prices", "KAVE_VK", "11.900,--"},
      {"prices", "KAVE_VK_minus_EK", "1.900,00"},
      {"prices", "KAVE_VK_minus_EK_Steuer", "303,36"},
      {"prices", "KAVE_VK_minus_EK_netto", "1.596,64"},
      {"prices", "KAVE_EK_netto", "8.403,36"},
      {"prices", "MwStSatz", "19"},
      {"parties", "FIRMA_ODER_NAME", "Autohaus Nord"},
      {"parties", "NAMEFIRMA", "Autohaus Nord"},
      {"parties", "VORNAMENAME", ""},
      {"parties", "VORNAMENAME_KUNDE", "Eva Ebner"},
      {"parties", "ORT_KUNDE", "Kiel"},
      {"parties", "NAME_ODER_FIRMA_VORBES", "Eva Ebner"},
      {"bodies", "Init_Aufbau_Liste", "1"},
      {"bodies", "Naechster_Aufbau", "1"},
      {"bodies", "KAAB_HST_BENN", "Schmitz"},
      {"bodies", "KAAB_GES_GEW_A", "keine"},
      {"bodies", "Naechster_Aufbau", "0"},
      {"bodies", "KAAB_HST_BENN", ""},
      {"inspection", "INIT_KASV_LISTE", "2"},
      {"inspection", "NAECHSTER_KASV", "1"},
      {"inspection", "KASV_GRP_BENN", "Motor"},
      {"inspection", "KASV_BEMERKUNGEN", "~1.)~undicht\r\n"},
      {"document", "aktenzeichen", "F-100"},
      {"document", "kz_anhang", ""},
      {"calculation", "Wert_5", ""},
      {"fill mode", "AUSFUELLMODUS_EIN", ""},
      {"fill mode", "KILOMETER_STAND_TACHO", "_____"},
      {"fill mode", "AUSFUELLMODUS_AUS", ""},
      {"fill mode", "KILOMETER_STAND_TACHO", " -"},
  };
  c_KX_DruckVariablen producers(&context_);
  producers.ResetRun();
  const std::string before = TreeBytes(tree_);
  for (const Line& line : lines) {
    RC rc = RC_FAIL;
    EXPECT_EQ(Print(producers, line.variable, &rc), line.expected) << line.section << ": " << line.variable;
    EXPECT_EQ(rc, RC_OK) << line.variable;
  }
  EXPECT_EQ(FirstChangedList(before, tree_), "") << "printing changed the case";
  EXPECT_EQ(static_cast<t_KVRRKAFH*>(tree_->pHeads[GZ_KVRRKAFH]->pData)->KAFH_CCM_ind, 0)
      << "a capacity of 0 prints as missing but stays in the case";
}

TEST_F(Producers, DocumentKindAndStateChangeTheText) {
  c_KX_DruckVariablen producers(&context_);
  context_.nDokumentArt = 20;
  EXPECT_EQ(Print(producers, "MWST_SATZ"), "19");
  context_.nDokumentArt = 53;
  EXPECT_EQ(Print(producers, "KILOMETER_STAND_GESCHAETZT"), "012.345");
  // A stock case without a previous owner's address: the customer is the keeper.
  static_cast<t_KVRRKAIB*>(tree_->pHeads[GZ_KVRRKAIB]->pData)->KAIB_STATUS_KX = 2;
  auto* previous = static_cast<t_KVRRKAHA*>(tree_->pHeads[GZ_KVRRKAHA]->pNext->pData);
  previous->KAHA_VORNAME_ind = previous->KAHA_NAME_ind = previous->KAHA_ORT_ind = -1;
  EXPECT_EQ(Print(producers, "FIRMA_ODER_NAME_KUNDE"), "Autohaus Nord");
  // Unknown names are refused; numbers no producer handles print nothing.
  RC rc = RC_OK;
  EXPECT_EQ(Print(producers, "KEIN_NAME", &rc), "");
  EXPECT_EQ(rc, RC_PARAM);
  std::string text = "x";
  EXPECT_EQ(producers.GetVariable(18, &text), RC_OK);
  EXPECT_EQ(text, "");
}

// The type/year rule hides the list price of one make's cars from model
// year 2017 on (the later of first registration and build year counts).
TEST_F(Producers, TheTypeYearRuleHidesTheListPrice) {
  auto* fh = static_cast<t_KVRRKAFH*>(tree_->pHeads[GZ_KVRRKAFH]->pData);
  fh->KAFH_HST = 570;
  fh->KAFH_FZA_MA = 2;
  struct Case {
    int registered, built;
    const char* price;
  } const cases[] = {{2016, 2016, "25.000,~--"}, {2016, 2017, "---"}, {2017, 2015, "---"}};
  c_KX_DruckVariablen producers(&context_);
  for (const Case& c : cases) {
    fh->KAFH_ERSTZUL = demo_Date(c.registered, 6, 1, DT_RANGE_YYDD);
    fh->KAFH_BJ = static_cast<std::int16_t>(3000 - c.built);
    EXPECT_EQ(Print(producers, "LISTEN_NEUPREIS"), c.price) << c.registered << "/" << c.built;
  }
  fh->KAFH_HST = 571;
  EXPECT_EQ(Print(producers, "LISTEN_NEUPREIS"), "25.000,~--") << "another make";
}

// A resource text as a string of its own (the accessor reuses its buffer).
std::string Res4461(std::uint16_t item) { return ut_ResText(4461, item); }

// The template language as the appendix test sees it: the output stands at
// y 100; a text is 10 high per 10 characters.
std::int16_t g_y = 100;
RC FakeCursor(std::int16_t* x, std::int16_t* y) {
  *x = 0;
  *y = g_y;
  return RC_OK;
}
RC FakeHeight(const std::string& text, std::int32_t* height) {
  *height = static_cast<std::int32_t>(text.size());
  return RC_OK;
}

TEST_F(Producers, ALongTextThatDoesNotFitGoesIntoTheAppendix) {
  t_DruckTemplateSeams seams;
  seams.getCursorPos = &FakeCursor;
  seams.getTextBlockHeight = &FakeHeight;
  DruckVariablen_SetTemplateSeams(seams);
  auto* fz = static_cast<t_KVRRKAFZ*>(tree_->pHeads[GZ_KVRRKAFZ]->pData);
  fz->KAFZ_KOR_FAK_BE_ind = 0;
  context_.nDokumentArt = 30;
  c_KX_DruckVariablen producers(&context_);
  producers.ResetRun();
  g_y = 200;
  EXPECT_EQ(Print(producers, "GetCursorPos"), "") << "the lower edge of the area is y 200";
  g_y = 180;
  KXT_SET(fz->KAFZ_KOR_FAK_BE, "zwanzig Zeichen lang");  // 20 high: fits exactly
  EXPECT_EQ(Print(producers, "KORREKTUR_FAKTOR_BESCHREIBUNG_text"), "zwanzig Zeichen lang");
  EXPECT_EQ(Print(producers, "kz_anhang"), "");
  EXPECT_EQ(Print(producers, "KORREKTUR_FAKTOR_BESCHREIBUNG"), Res4461(49));
  KXT_SET(fz->KAFZ_KOR_FAK_BE, "einundzwanzig Zeichen");  // 21 high: does not fit
  EXPECT_EQ(Print(producers, "KORREKTUR_FAKTOR_BESCHREIBUNG_text"), Res4461(9));
  EXPECT_EQ(Print(producers, "KORREKTUR_FAKTOR_BESCHREIBUNG_text"), Res4461(9));
  EXPECT_EQ(Print(producers, "kz_anhang"), "A");
  const std::string heading = Res4461(109) + Res4461(49) + Res4461(108);
  EXPECT_EQ(Print(producers, "anhang"),
            heading + "\neinundzwanzig Zeichen\n\n" + heading + "\neinundzwanzig Zeichen");
  EXPECT_EQ(Print(producers, "kz_anhang"), "") << "printed: the mark goes";
  DruckVariablen_SetTemplateSeams(t_DruckTemplateSeams{});
}

TEST_F(Producers, CallsIntoUnbuiltSubsystemsFailLoudly) {
  // The program wires the template language's calls and the calculation
  // figures; unwired they fail loudly.
  DruckVariablen_SetTemplateSeams(t_DruckTemplateSeams{});
  DruckVariablen_SetWerteSeams(t_DruckWerteSeams{});
  DruckVariablen_SetWortSeam(t_DruckWortSeam{});
  c_KX_DruckVariablen producers(&context_);
  RC rc = RC_OK;
  Print(producers, "Bilde_Werte_Kalkulation", &rc);
  EXPECT_EQ(rc, RC_NOTWIRED);
  Print(producers, "wert_entgueltig_sv_buchst", &rc);
  EXPECT_EQ(rc, RC_NOTWIRED);
  Print(producers, "GetCursorPos", &rc);
  EXPECT_EQ(rc, RC_NOTWIRED);
}

TEST(ValueFormats, AmountsSignsMileagesAndTreadDepths) {
  c_International intl(LANGUAGE_GERMAN);
  cv2_pInternational = &intl;
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  c_KX_DruckKontext context;
  context.SetCase(tree);
  c_KX_DruckVariablen f(&context);
  struct Signed {
    double amount;
    std::int16_t mode;
    bool manual;
    bool column;
    const char* expected;
  };
  for (const Signed& s : std::vector<Signed>{{-1250, 2, true, true, "-~*1.250,~--"},
                                             {980.5, 0, false, false, "980,50"},
                                             {0, 3, false, false, "-~0,--"},
                                             {0, 2, false, false, "+~0,--"},
                                             {1000.05, 1, false, false, "~1.000,05"}}) {
    EXPECT_EQ(f.FormatSignedAmount(s.amount, 1, s.mode, s.manual, s.column), s.expected) << s.amount << "/" << s.mode;
  }
  context.nNachkommastellen = 0;
  EXPECT_EQ(f.FormatSignedAmount(1250, 1, 0, false, true), "1.250~") << "no decimals: the mark goes to the end";
  for (const auto& [km, text] : std::vector<std::pair<std::int32_t, const char*>>{
           {999999, "999.999"}, {1000000, "1.000.000"}, {12345, "012.345"}, {-5, "-000.005"}}) {
    EXPECT_EQ(f.FormatKm(km), text) << km;
  }
  KXT_SET(tree->pData->KAKT_ERF, "m");
  EXPECT_EQ(f.FormatKm(12345), "12.345") << "a case entered by hand prints plain numbers";
  EXPECT_EQ(c_KX_DruckVariablen::FormatTreadDepth("M", 0, 650, 0, 800), "6,5");
  EXPECT_EQ(c_KX_DruckVariablen::FormatTreadDepth("P", 0, 650, 0, 800), "80");
  EXPECT_EQ(c_KX_DruckVariablen::FormatTreadDepth("M", -1, 0, 0, 800), "--");
  std::string text = "1.000,05";
  c_KX_DruckVariablen::DashZeroCents(text);
  EXPECT_EQ(text, "1.000,05");
  text = "100,00";
  c_KX_DruckVariablen::DashZeroCents(text);
  EXPECT_EQ(text, "100,--");
  EXPECT_EQ(f.FormatDate(demo_Date(2010, 12, 1, DT_RANGE_YYDD), 0, 5, 28), "12.10");
  f.SetFillMode(true);
  EXPECT_EQ(f.FormatNullable("x", -1, 10), "__________");
  EXPECT_EQ(f.FormatNullableZero("  0", 4), "____");
  EXPECT_DOUBLE_EQ(c_KX_DruckVariablen::NetFromGross(119, 19), 100);
  EXPECT_DOUBLE_EQ(c_KX_DruckVariablen::TaxFromGross(119, 0), 0);
  gz_AZDelAZMemNode(tree, 0);
  cv2_pInternational = nullptr;
}

// The equipment sections over a case with three series entries, two special
// ones (one priced in percent of the list new price) and one addition.
TEST_F(Producers, EquipmentCountsBeforeTextsAndSumsItsPrintLines) {
  c_KX_DruckVariablen producers(&context_);
  EXPECT_EQ(Print(producers, "TEILE_NICHT_BEWERTET_SV_text"), ut_ResText(4461, 50)) << "no part left unvalued";
  EXPECT_EQ(Print(producers, "mitbewertete_ausstattung_text").substr(0, 11), "AUFBAUTEN: ") << "the bodies counted";
  Single<t_KVRRKAFZ>(GZ_KVRRKAFZ)->KAFZ_LNP = 30000;
  auto add = [&](const char* art, const char* name, double np, const char* preis, double rwD, std::int16_t pr) {
    t_KVRRKAAV av{};
    (void)sql_KVRRKAAV_Init(&av);
    KXT_SET(av.KAAV_KZ_AV_ART, art);
    KXT_SET(av.KAAV_AV_BENN, name);
    KXT_SET(av.KAAV_KZ_PREIS, preis);
    av.KAAV_AV_NP = np;
    av.KAAV_AV_NP_ind = np < 0 ? -1 : 0;
    av.KAAV_AV_RW_D = rwD;
    av.KAAV_AV_RW_D_ind = rwD < 0 ? -1 : 0;
    av.KAAV_AV_RW_B_ind = -1;
    av.KAAV_AV_BW_PR = pr;
    av.KAAV_AV_BW_PR_ind = 0;
    gz_AZAppend(tree_, GZ_KVRRKAAV, &av);
  };
  add("G", "Zentralverriegelung", -1, " ", -1, 0);
  add("G", "Servolenkung", -1, " ", -1, 0);
  add("G", "Airbag", -1, " ", -1, 0);
  add("X", "Navigation", 1000, " ", 500, 50);
  add("X", "Schiebedach", 10, "P", -1, 150);
  add("Z", "Anhaengerkupplung", -1, " ", -1, 0);
  context_.SetCase(tree_);
  const std::string before = TreeBytes(tree_);
  const Line running[] = {
      {"series", "serienausstattung", ""},  // no count before it
      {"series", "QuerySerienausstattung", "3"},
      {"series", "serienausstattung", "Airbag, Servolenkung, Zentralverriegelung"},
      {"series", "serienausstattung", ""},  // the text reset the list
      {"additions", "QueryZusatzausstattung", "1"},
      {"additions", "zusatzausstattung", "Anhaengerkupplung"},
      {"print lines", "S_CountSerienausstattung", "3"},
      {"print lines", "S_Serienausstattung", "Airbag~~Servolenkung"},
      {"print lines", "S_Serienausstattung", "Zentralverriegelung"},
      {"print lines", "S_QuerySerienausstattung", "0"},
      {"print lines", "S_CountSonderausstattung", "2"},
  };
  for (const Line& l : running) EXPECT_EQ(Print(producers, l.variable), l.expected) << l.section << " " << l.variable;
  const std::string navigation = Print(producers, "S_Sonderausstattung");
  EXPECT_EQ(navigation.find("[:lrandsik=$lrand][:rrandsik=$rrand][:lrand=$lrand+$tab0]"), 0u) << navigation;
  EXPECT_NE(navigation.find("Navigation[:lrand=$lrandsik][:rrand=$rrandsik]~1000,00~500,00~"), std::string::npos)
      << navigation;
  EXPECT_EQ(navigation.substr(navigation.size() - 12), "~+50%~500,00") << navigation;
  const std::string dach = Print(producers, "S_Sonderausstattung");
  EXPECT_EQ(dach.substr(dach.find("[:rrand=$rrandsik]")), "[:rrand=$rrandsik]~3000,00~~~0,00")
      << "percent of the list new price; a percentage above 100 is left out";
  EXPECT_EQ(Print(producers, "S_QuerySonderausstattung"), "0");
  EXPECT_EQ(Print(producers, "S_SUMME_Sonderausstattung"), "~4000,00~500,00~~~500,00");
  EXPECT_EQ(Print(producers, "S_SUMME_ausstattung"), "~4000,00~500,00~~~500,00") << "the special sums kept";
  EXPECT_EQ(Print(producers, "S_SUMME_ausstattung"), "~0,00~0,00~~~0,00") << "and cleared";
  EXPECT_EQ(FirstChangedList(before, tree_), "") << "printing changed the case";
}

TEST_F(Producers, EquipmentLinesOfAPackageAndTheTwoColumnLayout) {
  Ausstattungen list;
  list.SetCaseTree(tree_);
  list.SetCurrencies(1, 1);
  t_KVRRKAAV paket{};
  (void)sql_KVRRKAAV_Init(&paket);
  KXT_SET(paket.KAAV_KZ_AV_ART, "P");
  KXT_SET(paket.KAAV_AV_BENN, "Paket");
  paket.KAAV_AV_NP = 700;
  paket.KAAV_AV_NP_ind = 0;
  EXPECT_EQ(list.LineText(paket).substr(list.LineText(paket).find("]~") + 2), "0,00~0,00~P~~0,00")
      << "a package prints zeros";
  double sums[3];
  bool marker = true;
  list.GetSums(sums, &marker);
  EXPECT_EQ(sums[0] + sums[1] + sums[2], 0.0) << "and adds nothing";
  for (const char* name : {"C", "A", "B"}) {
    t_KVRRKAAV av{};
    (void)sql_KVRRKAAV_Init(&av);
    KXT_SET(av.KAAV_KZ_AV_ART, "G");
    KXT_SET(av.KAAV_AV_BENN, name);
    gz_AZAppend(tree_, GZ_KVRRKAAV, &av);
  }
  EXPECT_EQ(list.CountText(0, true), "3");
  EXPECT_EQ(list.ListText(0, true), "~A~~B\r\n~C") << "two entries a line, the third alone";
}

TEST(VariableTable, NamesAreUniqueAndNumbersBelowTheTerminator) {
  std::vector<int> seen(416, 0);
  for (const t_AppVar& v : DruckVariablen_Alle()) {
    ASSERT_GE(v.number, 1);
    ASSERT_LT(v.number, 416);
    EXPECT_EQ(seen[static_cast<std::size_t>(v.number)]++, 0) << v.name;
    EXPECT_EQ(DruckVariablen_Nummer(v.name), v.number);
  }
  EXPECT_EQ(DruckVariablen_Alle().size(), 399u);
}

}  // namespace
