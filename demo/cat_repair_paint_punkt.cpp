#include "demo/cat_repair_paint_punkt.h"

#include <utility>
#include <vector>

#include "demo/cat_repair.h"
#include "demo/demo_util.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdatk.h"
#include "tables/kvrrdlar.h"
#include "tables/kvrrdleb.h"
#include "tables/kvrrdlel.h"
#include "tables/kvrrdlff.h"
#include "tables/kvrrdlfl.h"
#include "tables/kvrrdlst.h"
#include "tables/kvrrdlza.h"
#include "tables/kvrrdlfp.h"
#include "tables/kvrrdlpd.h"
#include "tables/kvrrdlpk.h"
#include "tables/kvrrdlvd.h"
#include "tables/kvrrdlvz.h"
#include "tables/kvrrmsuc.h"

namespace {

constexpr std::int8_t kFza = kDemoRepairKind;

RC PaintKinds(std::int32_t db) {
  const struct {
    const char* la;
    const char* type;
    std::int8_t coats;
    const char* name;
  } kinds[] = {{kDemoLackUni, "U", 2, "Uni 2-Schicht   "},
               {kDemoLackMetallic, "M", 2, "Metallic 2-Schicht"},
               {kDemoLackPerl3, "P", 3, "Perleffekt 3-Schicht"},
               {kDemoLackPerl4, "P", 4, "Perleffekt 4-Schicht"}};
  for (const auto& k : kinds) {
    t_KVRRDLAR row;
    DEMO_TRY(sql_KVRRDLAR_Init(&row));
    demo_Text(row.DLAR_LA, k.la);
    demo_Text(row.DLAR_LA_TYP, k.type);
    row.DLAR_ANZ_SCHICH = k.coats;
    demo_Text(row.DLAR_BENN, k.name);
    demo_Text(row.DLAR_KZ_PUNKTE, "J");
    DEMO_TRY(sql_KVRRDLAR_Insert(db, &row));
  }
  return RC_OK;
}

// Text parts: kind 4 cuts bracketed text, kind 2 cuts from a comma on, kind
// 1 names a word the point method removes, kind 5 serves the labour lines.
// A row of another vehicle kind and one of a make are never read.
RC TextParts(std::int32_t db) {
  const struct {
    std::int8_t fza;
    std::int16_t make;
    std::int8_t lnr;
    std::int8_t kind;
    const char* part;
  } parts[] = {{kFza, 0, 1, 4, "()"},       {kFza, 0, 2, 2, ",   "}, {kFza, 0, 3, 1, "lackieren"},
               {kFza, 0, 4, 5, "AW-Text"},  {kFza, 0, 5, 3, "x"},    {static_cast<std::int8_t>(kFza + 1), 0, 1, 2, ","},
               {kFza, 9, 1, 2, "-"}};
  for (const auto& p : parts) {
    t_KVRRDATK row;
    DEMO_TRY(sql_KVRRDATK_Init(&row));
    row.DATK_FZA = p.fza;
    row.DATK_HST = p.make;
    row.DATK_LNR = p.lnr;
    row.DATK_KZ_ART = p.kind;
    demo_Text(row.DATK_TE_TEIL, p.part);
    DEMO_TRY(sql_KVRRDATK_Insert(db, &row));
  }
  return RC_OK;
}

RC PriceFactors(std::int32_t db) {
  // Metal parts and the repair world's sheet parts (kind 'S') share the
  // factors.
  for (const char* eba : {"1", "S"})
  for (std::int8_t coats = 2; coats <= 4; ++coats)
    for (const char* la : {kDemoLackUni, "  "}) {
      const double* f = la == kDemoLackUni ? kDemoDlfpUni : kDemoDlfpAlle;
      t_KVRRDLFP row;
      DEMO_TRY(sql_KVRRDLFP_Init(&row));
      row.DLFP_ANZ_SCHICH = coats;
      demo_Text(row.DLFP_ET_BAUART, eba);
      demo_Text(row.DLFP_LA, la);
      DEMO_SET(row.DLFP_FKT_LS_1, f[0]);
      DEMO_SET(row.DLFP_FKT_LS_2, f[1]);
      DEMO_SET(row.DLFP_FKT_LS_3, f[2]);
      DEMO_SET(row.DLFP_FKT_LS_4, f[3]);
      DEMO_SET(row.DLFP_FKT_LS_5, f[4]);
      demo_Text(row.DLFP_TEXT_LS_1, "Stufe 1");
      demo_Text(row.DLFP_TEXT_LS_2, "Stufe 2");
      demo_Text(row.DLFP_TEXT_LS_3, "Stufe 3");
      demo_Text(row.DLFP_TEXT_LS_4, "Stufe 4");
      demo_Text(row.DLFP_TEXT_LS_5, "Stufe 5");
      DEMO_TRY(sql_KVRRDLFP_Insert(db, &row));
    }
  return RC_OK;
}

RC PointCorrections(std::int32_t db) {
  const struct {
    std::int8_t coats;
    const char* ls;
    std::int8_t lnr;
    const char* kinds;
    double factor;
  } rows[] = {{2, "1", 1, "0EH123456789S", kDemoDlpk2Ls1},
              {2, "2", 1, "123456789S", kDemoDlpk2Ls2},
              {3, "1", 1, "0EH123456789S", kDemoDlpk3Ls1}};
  for (const auto& r : rows) {
    t_KVRRDLPK row;
    DEMO_TRY(sql_KVRRDLPK_Init(&row));
    row.DLPK_ANZ_SCHICH = r.coats;
    demo_Text(row.DLPK_LS, r.ls);
    row.DLPK_LNR = r.lnr;
    demo_Text(row.DLPK_ET_BA_VEKT, r.kinds);
    row.DLPK_PUNKT_KORR = r.factor;
    DEMO_TRY(sql_KVRRDLPK_Insert(db, &row));
  }
  return RC_OK;
}

RC Preparations(std::int32_t db) {
  const struct {
    const char* kind;
    std::int8_t coats;
    const char* eba;
    const char* ls;
    double time;
    const char* text1;
    const char* text2;
  } times[] = {{"H", 2, "1", "1", kDemoVorbMetall1, "Vorbereitung Metall", "Stufe 1"},
               {"H", 2, "1", "2", kDemoVorbMetall2, "Vorbereitung Metall", "Stufe 2"},
               {"H", 2, "S", "1", kDemoVorbMetall1, "Vorbereitung Metall", "Stufe 1"},
               {"H", 2, "0", "1", kDemoVorbKunst1, "Vorbereitung Kunststoff", nullptr},
               {"H", 2, "E", "1", 0.60, "Vorbereitung Kunststoff E", nullptr},
               {"Z", 2, "0", "1", kDemoVorbZusatz1, "Zusatz Kunststoff", nullptr}};
  for (const auto& t : times) {
    t_KVRRDLVZ row;
    DEMO_TRY(sql_KVRRDLVZ_Init(&row));
    demo_Text(row.DLVZ_KZ_ART, t.kind);
    row.DLVZ_ANZ_SCHICH = t.coats;
    demo_Text(row.DLVZ_ET_BAUART, t.eba);
    demo_Text(row.DLVZ_LS, t.ls);
    row.DLVZ_ZEIT = t.time;
    demo_Text(row.DLVZ_TEXT_1, t.text1);
    if (t.text2) DEMO_SET_TEXT(row.DLVZ_TEXT_2, t.text2);
    DEMO_TRY(sql_KVRRDLVZ_Insert(db, &row));
  }
  const struct {
    std::int32_t dvn;
    double time;
    const char* text1;
    const char* text2;
  } specials[] = {{kDemoHood, 0.70, "Sonderreinigung Motorhaube", nullptr},
                  {8146, kDemoMusterblechZeit, "%d Musterbleche", "Musterblech"},
                  {8147, kDemoMischanlageZeit, "", "Mischanlage"},
                  {8148, 0.20, "%d Teile mattschwarz", "Mattschwarz"}};
  for (const auto& sp : specials) {
    t_KVRRDLVD special;
    DEMO_TRY(sql_KVRRDLVD_Init(&special));
    special.DLVD_ANZ_SCHICH = 2;
    special.DLVD_FZA = kFza;
    special.DLVD_DVN = sp.dvn;
    special.DLVD_ZEIT = sp.time;
    demo_Text(special.DLVD_TEXT_1, sp.text1);
    if (sp.text2) DEMO_SET_TEXT(special.DLVD_TEXT_2, sp.text2);
    DEMO_TRY(sql_KVRRDLVD_Insert(db, &special));
  }
  return RC_OK;
}

// The point method's factor tables: adjacency surcharges, part kinds,
// paint-level factors, area factors, time formulas, material factors.
RC FactorTables(std::int32_t db) {
  for (const auto& z : {std::pair<std::int8_t, double>{0, kDemoAkf0}, {2, 0.2}, {4, 0.3}}) {
    t_KVRRDLZA row;
    DEMO_TRY(sql_KVRRDLZA_Init(&row));
    row.DLZA_ANZ_TEILE = z.first;
    row.DLZA_ZUSCHLAG = z.second;
    DEMO_TRY(sql_KVRRDLZA_Insert(db, &row));
  }
  const struct {
    const char* eba;
    const char* group;
    double factor;
  } kinds[] = {{"1", "A", 1.00}, {"S", "A", 1.10}, {"0", "K", 0.90}, {"E", "K", 0.95}, {"H", "K", 0.95}};
  for (const auto& k : kinds) {
    t_KVRRDLEB row;
    DEMO_TRY(sql_KVRRDLEB_Init(&row));
    demo_Text(row.DLEB_ET_BAUART, k.eba);
    demo_Text(row.DLEB_ET_BA_GR, k.group);
    row.DLEB_FKT_TR_MAT = k.factor;
    demo_Text(row.DLEB_BENN, k.group[0] == 'A' ? "Metall" : "Kunststoff");
    DEMO_TRY(sql_KVRRDLEB_Insert(db, &row));
  }
  for (std::int8_t coats = 2; coats <= 3; ++coats)
    for (const char* group : {"A", "K"}) {
      t_KVRRDLFL row;
      DEMO_TRY(sql_KVRRDLFL_Init(&row));
      row.DLFL_ANZ_SCHICH = coats;
      demo_Text(row.DLFL_ET_BA_GR, group);
      row.DLFL_FKT_LS_1 = kDemoDlfl[0];
      row.DLFL_FKT_LS_2 = kDemoDlfl[1];
      row.DLFL_FKT_LS_3 = kDemoDlfl[2];
      row.DLFL_FKT_LS_4 = kDemoDlfl[3];
      row.DLFL_FKT_LS_5 = kDemoDlfl[4];
      DEMO_TRY(sql_KVRRDLFL_Insert(db, &row));
    }
  for (const auto& f : {std::pair<std::int16_t, double>{10, 0.80}, {30, 1.00}, {60, 1.10}}) {
    t_KVRRDLFF row;
    DEMO_TRY(sql_KVRRDLFF_Init(&row));
    row.DLFF_FLAECHE = f.first;
    row.DLFF_FKT_FLAE = f.second;
    DEMO_TRY(sql_KVRRDLFF_Insert(db, &row));
  }
  const struct {
    std::int8_t coats;
    const char* levels;
    const char* formula;
  } formulas[] = {{2, "12345", kDemoFormel2}, {1, "1", kDemoFormel1}};
  for (const auto& f : formulas) {
    t_KVRRDLEL row;
    DEMO_TRY(sql_KVRRDLEL_Init(&row));
    row.DLEL_ANZ_SCHICH = f.coats;
    demo_Text(row.DLEL_ET_BA_GR, "AK");
    demo_Text(row.DLEL_LS_LI, f.levels);
    DEMO_SET_TEXT(row.DLEL_FORMEL_AW, f.formula);
    DEMO_TRY(sql_KVRRDLEL_Insert(db, &row));
  }
  for (const char* ls : {"1", "2", "3", "4", "5"}) {
    t_KVRRDLST row;
    DEMO_TRY(sql_KVRRDLST_Init(&row));
    demo_Text(row.DLST_LS, ls);
    row.DLST_FKT_MAT = 1.0;
    demo_Text(row.DLST_BENN, "Stufe");
    DEMO_TRY(sql_KVRRDLST_Insert(db, &row));
  }
  return RC_OK;
}

// Numbered constants of the point method: group texts, row texts and the
// values of the flat preparation, difficulty, scaffold, special paint,
// sample panels and matt black.
RC Constants(std::int32_t db) {
  const struct {
    std::int16_t number;
    double value, min, max;
    const char* text1;
    const char* text2;
  } constants[] = {{1, 25.00, -1, -1, "Sonderlack", nullptr},
                   {29, 15.00, -1, -1, "%d Musterbleche", nullptr},
                   {38, -1, -1, -1, "Vorbereitung", nullptr},
                   {40, -1, -1, -1, "Lackanteil %s %", nullptr},
                   {41, -1, -1, -1, "Kunststoffteil", nullptr},
                   {48, -1, -1, -1, kDemoGruppe1, nullptr},
                   {49, -1, -1, -1, kDemoGruppe2, nullptr},
                   {50, -1, -1, -1, kDemoGruppe3, nullptr},
                   {52, -1, -1, -1, "Material lt. Vorgabe", nullptr},
                   {64, -1, -1, -1, "Zugehörige Positionen", nullptr},
                   {130, 1.50, 20.00, -1, "Vorbereitung pauschal", "Material pauschal"},
                   {138, -1, 0.30, 0.60, "Erschwernis", nullptr},
                   {142, kDemoGeruestZeit, -1, -1, "Gerüst", nullptr},
                   {144, -1, -1, -1, "Wasserbasislack", nullptr},
                   {145, -1, -1, -1, "Prozent pro Materialpunkt", nullptr},
                   {149, -1, -1, -1, "%s x %s cm", nullptr},
                   {151, -1, -1, -1, "%s x %s m", nullptr},
                   {169, 2.00, 3, -1, "Mattschwarz", "E"}};
  for (const auto& k : constants)
    DEMO_TRY(demo_RepairConstant(db, t_DemoRepairConstant{k.number, k.value, k.min, k.max, k.text1, k.text2}));
  return RC_OK;
}

RC BatchText(std::int32_t db) {
  t_KVRRDLPD row;
  DEMO_TRY(sql_KVRRDLPD_Init(&row));
  row.DLPD_FZA = kFza;
  row.DLPD_DVN = kDemoPaintBatch;
  DEMO_SET_TEXT(row.DLPD_TE, kDemoBatchText);
  return sql_KVRRDLPD_Insert(db, &row);
}

// Vehicle search keys of kind 19: one for every vehicle, one for the first
// repair type.
RC SearchKeys(std::int32_t db) {
  std::vector<t_DemoRepairType> types;
  DEMO_TRY(demo_RepairTypes(db, &types));
  const std::int16_t make = types.empty() ? 0 : types[0].make;
  const std::int16_t ht = types.empty() ? 0 : types[0].mainType;
  const struct {
    std::int8_t fza;
    std::int16_t make, ht;
    const char* code;
  } keys[] = {{0, 0, 0, "ALLE"}, {kFza, make, ht, "TYP1"}};
  for (const auto& k : keys) {
    t_KVRRMSUC row;
    DEMO_TRY(sql_KVRRMSUC_Init(&row));
    row.MSUC_FZ_SCHL_A = 19;
    row.MSUC_FZA = k.fza;
    row.MSUC_HST = k.make;
    row.MSUC_HT = k.ht;
    demo_Text(row.MSUC_KBA_HST_SC, "0000");
    demo_Text(row.MSUC_FZ_CODE, k.code);
    demo_Text(row.MSUC_KZ_ZUORD, "J");
    DEMO_TRY(sql_KVRRMSUC_Insert(db, &row));
  }
  return RC_OK;
}

RC WorkTexts(std::int32_t db) {
  std::vector<t_DemoRepairType> types;
  DEMO_TRY(demo_RepairTypes(db, &types));
  std::vector<std::int16_t> makes;
  for (const t_DemoRepairType& t : types)
    if (makes.empty() || makes.back() != t.make) makes.push_back(t.make);
  const struct {
    const char* ap;
    const char* merk;
    const char* text;
  } texts[] = {{kDemoApLackStf, "01", kDemoTextLackStf},
               {kDemoApLackKfl, "01", kDemoTextLackKfl},
               {"STF-100", "  ", kDemoTextStf},
               {"KFL-200", "  ", kDemoTextKfl}};
  for (std::int16_t make : makes)
    for (const auto& t : texts) {
      t_KVRRDATE row;
      DEMO_TRY(sql_KVRRDATE_Init(&row));
      row.DATE_FZA = kFza;
      row.DATE_HST = make;
      demo_Text(row.DATE_AP, t.ap);
      demo_Text(row.DATE_MERK, t.merk);
      demo_Text(row.DATE_TE, t.text);
      DEMO_TRY(sql_KVRRDATE_Insert(db, &row));
    }
  return RC_OK;
}

}  // namespace

RC demo_FillRepairPaintPunkt(std::int32_t db) {
  DEMO_TRY(PaintKinds(db));
  DEMO_TRY(TextParts(db));
  DEMO_TRY(PriceFactors(db));
  DEMO_TRY(PointCorrections(db));
  DEMO_TRY(Preparations(db));
  DEMO_TRY(BatchText(db));
  DEMO_TRY(WorkTexts(db));
  DEMO_TRY(FactorTables(db));
  DEMO_TRY(Constants(db));
  return SearchKeys(db);
}
