#include "demo/cat_generator.h"

#include "demo/cat_repair.h"
#include "demo/cat_vehicles.h"

RC demo_GenerateCatalogue(std::int32_t db, CatSize size) {
  // One line per area; an area only reads keys of the areas before it.
  if (const RC rc = demo_FillVehicles(db, size); rc != RC_OK) return rc;
  if (const RC rc = demo_FillRepair(db); rc != RC_OK) return rc;
  return RC_OK;
}
