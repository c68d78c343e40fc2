#include "demo/cat_generator.h"

#include "demo/cat_equipment.h"
#include "demo/cat_repair.h"
#include "demo/cat_repair_paint_hst.h"
#include "demo/cat_repair_paint_punkt.h"
#include "demo/cat_residual.h"
#include "demo/cat_valuation.h"
#include "demo/cat_vehicles.h"

RC demo_GenerateCatalogue(std::int32_t db, CatSize size) {
  // One line per area; an area names keys of the areas before it, and the
  // vehicle plan also names the tyres and correction classes that the
  // valuation area writes from the same plan.
  if (const RC rc = demo_FillVehicles(db, size); rc != RC_OK) return rc;
  if (const RC rc = demo_FillValuation(db, size); rc != RC_OK) return rc;
  if (const RC rc = demo_FillEquipment(db, size); rc != RC_OK) return rc;
  if (const RC rc = demo_FillRepair(db); rc != RC_OK) return rc;
  if (const RC rc = demo_FillRepairPaintHst(db); rc != RC_OK) return rc;
  if (const RC rc = demo_FillRepairPaintPunkt(db); rc != RC_OK) return rc;
  if (const RC rc = demo_FillResidual(db); rc != RC_OK) return rc;
  return RC_OK;
}
