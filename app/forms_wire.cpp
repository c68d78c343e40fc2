// The evaluation lists take a stored filter text only as the clauses that
// the main window's clause builder rebuilds from it for the case-list
// catalogue of the working mode. The print variables ask the template
// language for its cursor and the height of a text block. The lists and the
// calculation sheets take the calculation figures of the valuation, the
// contracts the valuation's amounts in words. The evaluation-list dialog
// takes its filters through the main window's list filter dialog and is
// opened by its action, as are the print options and the print-field
// descriptions.
#include "app/forms_wire.h"

#include <cstdlib>

#include "casestore/kxg_modes.h"
#include "mainwindow/c_kxgkvrrktaf_list.h"
#include "mainwindow/kxfil01.h"
#include "mainwindow/kxfparse.h"
#include "mainwindow/kxhpt.h"
#include "base/cv2_globals.h"
#include "print/c_kxdli01.h"
#include "print/kxbvb01_dlg.h"
#include "print/kxdop01.h"
#include "toolkit/kx_action.h"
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

constexpr std::uint16_t kActAuswertungen = 116;
constexpr std::uint16_t kActDruckoptionen = 77;
constexpr std::uint16_t kActDruckfelder = 325;

// The salesperson and the end of the purchase period that a filter asks for:
// "salesperson equal to one user" and "purchase date up to a day".
void LeseFilterWerte(const c_KxfKatalog& katalog, const std::string& text, bool extended, t_DliFilter* filter) {
  t_EinschraenkungList restrictions;
  t_EinschraenkungList sort;
  if (KXF_Parse(katalog, text, extended, &restrictions, &sort, nullptr) != 0) return;
  for (const t_Einschraenkung& e : restrictions) {
    const t_KxfAuswahl* a = katalog.SucheName(e.sAuswahl);
    if (a == nullptr) continue;
    if (a->szSpalte == "KAVE_VERK" && e.usOperatorNr == KXF_EQ && e.WerteSchluessel.size() == 1) {
      filter->user = static_cast<std::int16_t>(std::atoi(e.WerteSchluessel[0].c_str()));
    } else if (a->szSpalte == "KAVE_DATUM_EK" && (e.usOperatorNr == KXF_LE || e.usOperatorNr == KXF_LT) &&
               e.Werte.size() == 1) {
      unsigned d = 0, m = 0, y = 0;
      if (std::sscanf(e.Werte[0].c_str(), "%u.%u.%u", &d, &m, &y) == 3) {
        const Date date(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(y));
        if (date.IsValid()) filter->reference = date;
      }
    }
  }
}

// The filter step of an evaluation run: the list filter dialog over the
// case-list catalogue when the list asks for it, else the saved filter.
RC FilterSchritt(Window* parent, const std::string& query, const std::string&, bool show, t_DliFilter* filter) {
  const c_KxfKatalog katalog = KXF_CaseListCatalogue(Kxg_GetModus());
  if (show) {
    std::string name = filter->name;
    c_KXFIL01 dialog(parent, katalog, query, &name, filter->name, false);
    const RC rc = static_cast<RC>(dialog.Execute());
    if (rc != RC_OK) return RC_CANCEL;
    filter->name = name;
    filter->text = dialog.GetFilterText();
    filter->extended = dialog.IsErweitert();
  } else if (!filter->name.empty()) {
    c_kxgKVRRKTAF_List saved(query, "D  ", "D  ");
    const RC rc = saved.SqlRead(cv2_lDbIdDisk);
    if (rc != RC_OK) return rc;
    const std::int32_t pos = saved.Find(filter->name);
    if (pos >= 0) {
      const t_KVRRKTAF& row = saved.At(static_cast<std::size_t>(pos));
      filter->text = row.KTAF_SQL;
      while (!filter->text.empty() && filter->text.back() == ' ') filter->text.pop_back();
      filter->extended = row.KTAF_KZ_SYNTAX != 0;
    }
  }
  LeseFilterWerte(katalog, filter->text, filter->extended, filter);
  return RC_OK;
}

RC FilterBearbeiten(Window* parent, const std::string& query, const std::string& filterName, std::string* chosen) {
  std::string name = filterName;
  c_KXFIL01 dialog(parent, KXF_CaseListCatalogue(Kxg_GetModus()), query, &name, filterName, false);
  const RC rc = static_cast<RC>(dialog.Execute());
  if (rc == RC_OK) *chosen = name;
  return rc == RC_OK ? RC_OK : RC_CANCEL;
}

RC Auswertungen(kx_ActionCall& call) {
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
  c_KXDLI01 dialog(parent);
  (void)dialog.Execute();
  return RC_OK;
}

RC Druckoptionen(kx_ActionCall& call) {
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
  c_KXDOP01 dialog(parent);
  (void)dialog.Execute();
  return RC_OK;
}

RC Druckfelder(kx_ActionCall& call) {
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
  c_KXBVB01_Dlg dialog(parent);
  (void)dialog.Execute();
  return RC_OK;
}

}  // namespace

void forms_Wire() {
  DLI_SetFilterStep(&FilterSchritt);
  DLI_SetFilterEdit(&FilterBearbeiten);
  kx_RegisterAction(kActAuswertungen, &Auswertungen);
  kx_RegisterAction(kActDruckoptionen, &Druckoptionen);
  kx_RegisterAction(kActDruckfelder, &Druckfelder);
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
