// The evaluation lists take a stored filter text only as the clauses that
// the main window's clause builder rebuilds from it for the case-list
// catalogue of the working mode. The print variables ask the template
// language for its cursor and the height of a text block. The commercial
// calculation of the lists stays unwired until it is built (it fails
// loudly).
#include "app/forms_wire.h"

#include "casestore/kxg_modes.h"
#include "mainwindow/kxfparse.h"
#include "print/c_kx_druckvariablen.h"
#include "print/c_kxauswabfrage.h"
#include "print/tb_process.h"

namespace {

RC RebuildFilter(const std::string& text, bool extended, std::string* where, std::string* order) {
  return KXF_RebuildFilter(KXF_CaseListCatalogue(Kxg_GetModus()), text, extended, where, order, nullptr);
}

}  // namespace

void forms_Wire() {
  t_AuswSeams seams;
  seams.rebuildFilter = &RebuildFilter;
  Ausw_SetSeams(seams);
  t_DruckTemplateSeams templates;
  templates.getCursorPos = &TvGetCursorPos;
  templates.getTextBlockHeight = &TvGetTextBlockHeight;
  DruckVariablen_SetTemplateSeams(templates);
}
