// The residual-value library's copies of the modules report through the
// library's own SQL layer, not the main program's.
#include "residual/cv2db_check.h"
#include "tables/tab_module.h"

namespace {
RC Check() { return static_cast<RC>(cv2db_CheckError()); }
}  // namespace

const tab_Report tab_ReportNvx = {Check, cv2db_ParameterError};
