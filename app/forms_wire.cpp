// The evaluation lists take a stored filter text only as the clauses that
// the main window's clause builder rebuilds from it for the case-list
// catalogue of the working mode. The print variables ask the template
// language for its cursor and the height of a text block. The lists and the
// calculation sheets take the calculation figures of the valuation, the
// contracts the valuation's amounts in words.
#include "app/forms_wire.h"

#include "casestore/kxg_modes.h"
#include "mainwindow/kxfparse.h"
#include "print/c_kx_druckvariablen.h"
#include "print/c_kxauswabfrage.h"
#include "print/tb_process.h"
#include "valuation/kxg_kalkdruck.h"
#include "valuation/kxg_worte.h"

namespace {

RC RebuildFilter(const std::string& text, bool extended, std::string* where, std::string* order) {
  return KXF_RebuildFilter(KXF_CaseListCatalogue(Kxg_GetModus()), text, extended, where, order, nullptr);
}

RC KalkulationFuerDruck(const t_NdKVRRKAKT* tree, t_KalkDruck* out) { return kxg_KalkulationFuerDruck(out, tree); }

RC BetragInWorten(double amount, const char* separator, int flag, std::string* text) {
  Kxg_BetragInWorten(*text, amount, separator, flag);
  return RC_OK;
}

}  // namespace

void forms_Wire() {
  t_AuswSeams seams;
  seams.rebuildFilter = &RebuildFilter;
  seams.kalkulation = &KalkulationFuerDruck;
  Ausw_SetSeams(seams);
  t_DruckTemplateSeams templates;
  templates.getCursorPos = &TvGetCursorPos;
  templates.getTextBlockHeight = &TvGetTextBlockHeight;
  DruckVariablen_SetTemplateSeams(templates);
  t_DruckWerteSeams werte;
  werte.kalkulation = &Kalk_BildeWerteKalkulation;
  werte.provision = &Kalk_BildeWerteProvision;
  DruckVariablen_SetWerteSeams(werte);
  t_DruckWortSeam worte;
  worte.betragInWorten = &BetragInWorten;
  DruckVariablen_SetWortSeam(worte);
}
