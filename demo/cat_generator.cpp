#include "demo/cat_generator.h"

#include "demo/cat_residual.h"
#include "demo/demo_data.h"

RC demo_GenerateCatalogue(std::int32_t db, CatSize size) {
  (void)size;
  // One line per area; an area only reads keys of the areas before it.
  if (const RC rc = demo_FillReference(db); rc != RC_OK) return rc;
  if (const RC rc = demo_FillResidual(db); rc != RC_OK) return rc;
  return RC_OK;
}
