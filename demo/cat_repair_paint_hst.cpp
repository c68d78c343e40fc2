#include "demo/cat_repair_paint_hst.h"

#include "tables/kvrrxlko.h"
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
} kKonstanten[] = {
    {22, kDemoLackZuschlag190, "Metallic-Zuschlag %s %", nullptr},
    {40, -1, "Lackanteil %s %", nullptr},
    {43, -1, "Lackmaterial Uni", nullptr},
    {44, -1, "Lackmaterial Metallic", nullptr},
    {59, -1, "Uni", nullptr},
    {60, -1, "Metallic", nullptr},
    {63, -1, "Vorbereitung im ersten Teil", "Vorbereitungsdifferenz"},
    {68, -1, "Material Einschicht", nullptr},
    {69, -1, "Material Zweischicht", nullptr},
    {70, -1, "Material Dreischicht", nullptr},
    {168, kDemoLackZuschlag910, "Lackzuschlag %s %", nullptr},
};

}  // namespace

RC demo_FillRepairPaintHst(std::int32_t db) {
  for (const auto& k : kKonstanten) {
    t_KVRRXLKO row;
    CAT_TRY(sql_KVRRXLKO_Init(&row));
    row.XLKO_LNR = k.number;
    if (sql_KVRRXLKO_Read(db, &row) != RC_NOROW) continue;
    CAT_TRY(sql_KVRRXLKO_Init(&row));
    row.XLKO_LNR = k.number;
    if (k.value >= 0) {
      row.XLKO_WERT = k.value;
      row.XLKO_WERT_ind = 0;
    }
    if (k.text1) {
      bv_SetText(row.XLKO_TEXT_1, k.text1);
      row.XLKO_TEXT_1_ind = 0;
    }
    if (k.text2) {
      bv_SetText(row.XLKO_TEXT_2, k.text2);
      row.XLKO_TEXT_2_ind = 0;
    }
    CAT_TRY(sql_KVRRXLKO_Insert(db, &row));
  }
  return RC_OK;
}
