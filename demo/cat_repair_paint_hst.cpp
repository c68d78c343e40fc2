#include "demo/cat_repair_paint_hst.h"

#include <string>
#include <vector>

#include "demo/cat_repair.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlda.h"
#include "tables/kvrrdlwe.h"
#include "tables/kvrrdlvr.h"
#include "tables/kvrrdlvv.h"
#include "tables/kvrrdlzu.h"
#include "users/cv2_user.h"

namespace {

#define CAT_TRY(call)             \
  do {                            \
    const RC rc_ = (call);        \
    if (rc_ != RC_OK) return rc_; \
  } while (false)

// Constants of the paint lines: value (< 0: NULL) and the two texts (null:
// NULL). A text used as a format takes its values in the order the paint
// lines give them.
const struct {
  std::int16_t number;
  double value;
  const char* text1;
  const char* text2;
  double minimum = -1;
} kKonstanten[] = {
    // Glued windows and plastic covers: hours and material per piece.
    {94, kDemoLackScheibeStd, "Vorbereitung geklebte Scheiben", "Anzahl Scheiben: %s"},
    {95, kDemoLackScheibeMat, "Material geklebte Scheiben", nullptr},
    {96, 0.2, "Abdecken Kunststoffteile", "Anzahl Abdeckungen: %s"},
    {97, 4.0, "Material Abdecken", nullptr},
    // Spot repair: preparation (full and reduced hours), the Austrian extra
    // preparation, the spot line, further spots, preparation and spot
    // material, for one spot and for more on plastic, other or both groups.
    {98, kDemoSpotVorbStd, "Vorbereitung Spot-Repair", "Spot-Repair", kDemoSpotVorbMinStd},
    {99, 0.2, "Zusatzvorbereitung Spot-Repair", "Spot-Repair"},
    {101, kDemoSpotStd, "Spot-Repair", nullptr},
    {102, kDemoSpotVorbMat, "Vorbereitungsmaterial Spot-Repair", nullptr, 3.0},
    {103, kDemoSpotVorbStd, "Vorbereitung Spot-Repair Kunststoff", "Spot-Repair", kDemoSpotVorbMinStd},
    {104, 0.2, "Zusatzvorbereitung Spot-Repair", "Spot-Repair"},
    {106, kDemoSpotStd, "Spot-Repair Kunststoff", nullptr},
    {107, kDemoSpotVorbMat, "Vorbereitungsmaterial Spot-Repair", nullptr, 3.0},
    {108, kDemoSpotVorbStd, "Vorbereitung Spot-Repair", "Spot-Repair", kDemoSpotVorbMinStd},
    {109, 0.2, "Zusatzvorbereitung Spot-Repair", "Spot-Repair"},
    {111, kDemoSpotStd, "Spot-Repair", nullptr},
    {112, kDemoSpotVorbMat, "Vorbereitungsmaterial Spot-Repair", nullptr, 3.0},
    {113, kDemoSpotWeitereStd, "%s weitere Spots", nullptr},
    {114, kDemoSpotMat, "Spot-Material %s Spots", nullptr},
    {115, kDemoSpotVorbStd, "Vorbereitung Spot-Repair Kunststoff", "Spot-Repair", kDemoSpotVorbMinStd},
    {116, 0.2, "Zusatzvorbereitung Spot-Repair", "Spot-Repair"},
    {118, kDemoSpotStd, "Spot-Repair Kunststoff", nullptr},
    {119, kDemoSpotVorbMat, "Vorbereitungsmaterial Spot-Repair", nullptr, 3.0},
    {120, kDemoSpotWeitereStd, "%s weitere Spots", nullptr},
    {121, kDemoSpotMat, "Spot-Material %s Spots", nullptr},
    {122, kDemoSpotVorbStd, "Vorbereitung Spot-Repair", "Spot-Repair", kDemoSpotVorbMinStd},
    {123, kDemoSpotVorbStd, "Vorbereitung Spot-Repair Kunststoff", "Spot-Repair", kDemoSpotVorbMinStd},
    {124, 0.2, "Zusatzvorbereitung Spot-Repair", "Spot-Repair"},
    {126, kDemoSpotStd, "Spot-Repair", nullptr},
    {127, kDemoSpotVorbMat, "Vorbereitungsmaterial Spot-Repair", nullptr, 3.0},
    {128, kDemoSpotWeitereStd, "%s weitere Spots", nullptr},
    {129, kDemoSpotMat, "Spot-Material %s Spots", nullptr},
    {18, kDemoLackZuschlagGruppe1, "Mehrschichtzuschlag %s %", "LACK-ZU"},
    {22, kDemoLackZuschlag190, "Metallic-Zuschlag %s %", nullptr},
    {40, -1, "Lackanteil %s %", nullptr},
    {43, -1, "Lackmaterial Uni", nullptr},
    {44, -1, "Lackmaterial Metallic", nullptr},
    {59, -1, "Uni", nullptr},
    {60, -1, "Metallic", nullptr},
    {63, -1, "Vorbereitung im ersten Teil", "Vorbereitungsdifferenz"},
    // The paint-kind filter: active; the listed makes (kDemoLackFilterHst)
    // print the maker's paint-level name only on paint work kinds L and 1.
    {137, 1, "L1", "999"},
    {68, -1, "Material Einschicht", nullptr},
    {69, -1, "Material Zweischicht", nullptr},
    {70, -1, "Material Dreischicht", nullptr},
    {168, kDemoLackZuschlag910, "Lackzuschlag %s %", nullptr},
};

// Preparation rows: kind, construction kinds, time, material, work position
// and its text.
const struct {
  const char* art;
  std::int8_t lnr;
  const char* eba;
  double aw;
  std::int32_t mat;
  const char* ap;
  const char* text;
} kVorbereitung[] = {
    {"H", 1, "1245", kDemoVorbBlech, 10, "VW-VORB-H1", "Hauptvorbereitung"},
    {"H", 2, "3", kDemoVorbBlech3, 12, "VW-VORB-H3", "Hauptvorbereitung Blech"},
    {"Z", 1, "0EH", kDemoVorbKunst, 5, "VW-VORB-K", "Kunststoffvorbereitung"},
    {"K", 1, "0EH", kDemoVorbKlavier, 0, "VW-VORB-KL", "Klavierlackvorbereitung"},
};

const struct {
  const char* apa;
  std::int8_t teile;
  double aw;
  std::int32_t mat;
  const char* ap;
  const char* text;
} kZuschlaege[] = {
    {"V", 1, kDemoZuV1, 0, "LZ-V1", "Zuschlag Verbundteil"},
    {"V", 3, kDemoZuV3, 4, "LZ-V3", "Zuschlag Verbundteile"},
    {"C", 1, kDemoZuC1, 0, "LZ-C1", "Zuschlag Lackart C"},
};

RC Text(std::int32_t db, std::int16_t make, const char* ap, const char* te) {
  t_KVRRDATE text;
  CAT_TRY(sql_KVRRDATE_Init(&text));
  text.DATE_FZA = kDemoRepairKind;
  text.DATE_HST = make;
  bv_SetText(text.DATE_AP, ap);
  bv_SetText(text.DATE_MERK, "01");
  bv_SetText(text.DATE_TE, te);
  return sql_KVRRDATE_Insert(db, &text);
}

RC Zuschlaege(std::int32_t db, const t_DemoRepairType& t) {
  for (const auto& z : kZuschlaege) {
    t_KVRRDLZU row;
    CAT_TRY(sql_KVRRDLZU_Init(&row));
    row.DLZU_FZA = kDemoRepairKind;
    row.DLZU_HST = t.make;
    row.DLZU_HT = t.mainType;
    bv_SetText(row.DLZU_APA, z.apa);
    row.DLZU_LNR_ANZ_T = z.teile;
    row.DLZU_MAT_LA_ZU = z.mat;
    bv_SetText(row.DLZU_AP, z.ap);
    bv_SetText(row.DLZU_MERK, "01");
    row.DLZU_AW_LA_ZU = z.aw;
    CAT_TRY(sql_KVRRDLZU_Insert(db, &row));
    CAT_TRY(Text(db, t.make, z.ap, z.text));
  }
  return RC_OK;
}

const struct {
  const char* teigr;
  std::int8_t teile;
  double aw;
  const char* ap;
  const char* text;
} kGestuft[] = {
    {"H", 1, kDemoReH1, "RE-H1", "Vorbereitung 1 Teil"},
    {"H", 3, kDemoReH3, "RE-H3", "Vorbereitung ab 3 Teilen"},
    {"H", 6, kDemoReH6, "RE-H6", "Vorbereitung ab 6 Teilen"},
    {"W", 1, kDemoReW1, "RE-W1", "Weitere Teile"},
};

RC Gestuft(std::int32_t db, const t_DemoRepairType& t) {
  for (const auto& g : kGestuft) {
    t_KVRRDLVR row;
    CAT_TRY(sql_KVRRDLVR_Init(&row));
    row.DLVR_FZA = kDemoRepairKind;
    row.DLVR_HST = t.make;
    row.DLVR_HT = t.mainType;
    row.DLVR_LNR_LA_KO = static_cast<std::int8_t>(kDemoVorbLaKo);
    bv_SetText(row.DLVR_KZ_ART, "O");
    bv_SetText(row.DLVR_KZ_TEIGR, g.teigr);
    row.DLVR_LNR_ANZ_T = g.teile;
    bv_SetText(row.DLVR_AP, g.ap);
    row.DLVR_AP_ind = 0;
    bv_SetText(row.DLVR_MERK, "01");
    row.DLVR_MERK_ind = 0;
    row.DLVR_AW = g.aw;
    row.DLVR_AW_ind = 0;
    CAT_TRY(sql_KVRRDLVR_Insert(db, &row));
    CAT_TRY(Text(db, t.make, g.ap, g.text));
  }
  return RC_OK;
}

// The paint values of the second repair type: its second paint data row
// names the combination of the paint values, one row per maker paint level
// for every construction kind.
RC Lackwerte(std::int32_t db, const t_DemoRepairType& t) {
  t_KVRRDLDA zwei;
  CAT_TRY(sql_KVRRDLDA_Init(&zwei));
  zwei.DLDA_FZA = kDemoRepairKind;
  zwei.DLDA_HST = t.make;
  zwei.DLDA_HT = t.mainType;
  zwei.DLDA_LNR_LA_KO = static_cast<std::int8_t>(kDemoLackwertLaKo);
  bv_SetText(zwei.DLDA_LA_1, "01");
  bv_SetText(zwei.DLDA_LA_2, "02");
  bv_SetText(zwei.DLDA_LA_3, "  ");
  bv_SetText(zwei.DLDA_LA_4, "  ");
  bv_SetText(zwei.DLDA_LA_5, "  ");
  bv_SetText(zwei.DLDA_LS_HIER, "1");
  zwei.DLDA_AW_LA_PAUG = 2;
  zwei.DLDA_AW_LA_PAUG_ind = 0;
  CAT_TRY(sql_KVRRDLDA_Insert(db, &zwei));
  for (int i = 0; i < 5; ++i) {
    const char level[2] = {static_cast<char>('1' + i), '\0'};
    t_KVRRDLWE row;
    CAT_TRY(sql_KVRRDLWE_Init(&row));
    row.DLWE_FZA = kDemoRepairKind;
    row.DLWE_HST = t.make;
    row.DLWE_HT = t.mainType;
    row.DLWE_LNR_LA_KO = static_cast<std::int8_t>(kDemoLackwertLaKo);
    row.DLWE_LNR = static_cast<std::int8_t>(i + 1);
    bv_SetText(row.DLWE_ET_BA_KO, "0EHS123456789");
    bv_SetText(row.DLWE_KVR_LS_KO, level);
    bv_SetText(row.DLWE_KZ_HST_LS, level);
    row.DLWE_LW_EINH = kDemoLackwertStufe[i];
    row.DLWE_LW_EINH_ind = 0;
    bv_SetText(row.DLWE_HST_LS_BEN, (std::string("Herstellerstufe ") + level).c_str());
    row.DLWE_HST_LS_BEN_ind = 0;
    CAT_TRY(sql_KVRRDLWE_Insert(db, &row));
  }
  return RC_OK;
}

RC Vorbereitung(std::int32_t db) {
  std::vector<t_DemoRepairType> types;
  CAT_TRY(demo_RepairTypes(db, &types));
  if (types.empty()) return RC_OK;
  const t_DemoRepairType& t = types.front();
  for (const auto& v : kVorbereitung) {
    t_KVRRDLVV row;
    CAT_TRY(sql_KVRRDLVV_Init(&row));
    row.DLVV_FZA = kDemoRepairKind;
    row.DLVV_HST = t.make;
    row.DLVV_HT = t.mainType;
    row.DLVV_LNR_LA_KO = static_cast<std::int8_t>(kDemoVorbLaKo);
    bv_SetText(row.DLVV_KZ_ART, v.art);
    row.DLVV_LNR = v.lnr;
    bv_SetText(row.DLVV_ET_BA_KO, v.eba);
    bv_SetText(row.DLVV_KVR_LS_KO, "1234");
    row.DLVV_MAT = v.mat;
    bv_SetText(row.DLVV_AP, v.ap);
    bv_SetText(row.DLVV_MERK, "01");
    row.DLVV_AW = v.aw;
    bv_SetText(row.DLVV_KZ_AUSGEBA, " ");
    CAT_TRY(sql_KVRRDLVV_Insert(db, &row));
    CAT_TRY(Text(db, t.make, v.ap, v.text));
  }
  CAT_TRY(Gestuft(db, t));
  if (types.size() > 1) CAT_TRY(Lackwerte(db, types[1]));
  return Zuschlaege(db, t);
}

}  // namespace

RC demo_FillRepairPaintHst(std::int32_t db) {
  CAT_TRY(Vorbereitung(db));
  for (const auto& k : kKonstanten) {
    t_DemoRepairConstant constant{k.number};
    constant.value = k.value;
    constant.minimum = k.minimum;
    constant.text1 = k.text1;
    constant.text2 = k.text2;
    CAT_TRY(demo_RepairConstant(db, constant));
  }
  return RC_OK;
}
