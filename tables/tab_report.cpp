// The main program's modules report through the program's SQL layer.
#include "base/sql_check.h"
#include "base/ut_error.h"
#include "tables/tab_module.h"

const tab_Report tab_ReportKx = {sql_CheckError, ut_ParameterError};
