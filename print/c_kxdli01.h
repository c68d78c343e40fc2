// The evaluation-list dialog: the stored evaluation lists of the
// installation (country and language "D  "), kept, deleted and run. A run
// takes each chosen list's saved filter through the filter step, builds the
// evaluation that the list's query names and prints it with the list's
// layout to the chosen target.
//
// What always holds:
// - The dialog writes the database only when it deletes a list.
// - A list that fails in a run is reported and skipped; the others of the
//   run still print.
// - A filter reaches the evaluation only as the saved filter text, which the
//   evaluation rebuilds through the list filter's clause builder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/c_numfield.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_link.h"
#include "print/c_listlabel.h"
#include "tables/kvrrkdli.h"

class Accelerator;
class MultiListBox;
class Printer;
class c_KxAuswAbfrage;
class c_kxgKVRRKBKB_List;
class utc_ComboBox;

constexpr std::uint16_t DLG_KXDLI01 = 4384;

// Controls of the dialog.
enum : std::uint16_t {
  DLI_LB_LISTEN = 43,
  DLI_PB_NEU = 40,
  DLI_PB_EDIT = 41,
  DLI_PB_DELETE = 42,
  DLI_PB_PRINT = 44,
  DLI_CO_ZIEL = 45,
  DLI_SP_KOPIEN = 54,
  DLI_PB_DESIGNER = 50,
  DLI_PB_SETUP = 52,
  DLI_PB_OK = 21,
  DLI_PB_HELP = 23,
};

// What the filter step hands to the evaluation: the filter's name, its saved
// text and form, the salesperson the filter asks for (-1: none) and the
// purchase date it ends at (1601-01-01: none).
struct t_DliFilter {
  std::string name;
  std::string text;
  bool extended = false;
  std::int16_t user = -1;
  Date reference;
};

// The filter step of a run: the list filter dialog for the query over the
// parent, starting with the list's filter, when `show`; otherwise the saved
// filter of that name as it is. RC_OK: run with *filter; RC_CANCEL: the
// user ended the filter dialog, the list is skipped; any other result was
// reported and skips the list.
using DLI_FilterStep = RC (*)(Window* parent, const std::string& query, const std::string& listName, bool show,
                              t_DliFilter* filter);
void DLI_SetFilterStep(DLI_FilterStep step);

// The list filter dialog for the query over the parent, showing the filter
// of that name, so that the user can edit, save and delete the query's
// saved filters; *chosen takes the filter chosen on OK (empty: none).
using DLI_FilterEdit = RC (*)(Window* parent, const std::string& query, const std::string& filterName,
                              std::string* chosen);
void DLI_SetFilterEdit(DLI_FilterEdit edit);
RC DLI_EditFilter(Window* parent, const std::string& query, const std::string& filterName, std::string* chosen);

// The evaluation of a query name (string list 4977: 68 per case, 66 vehicle
// class, 67 stock-time groups, 65 make); null for any other name.
std::unique_ptr<c_KxAuswAbfrage> DLI_MakeQuery(Window* parent, const String& query);

// The message of a dialog's result code: 0 and 2 none (0, 2), 110 none (3),
// the known codes their text of string list 4485, any other 4485/9; each
// text is formatted with the operation name. Those codes give 2.
RC DLI_CheckRC(Window* parent, RC rc, const std::string& operation);

class c_KXDLI01 : public c_SpinFieldHdl {
 public:
  explicit c_KXDLI01(Window* parent);
  ~c_KXDLI01() override;

  // The handlers, public so that tests drive the dialog as a user does.
  std::int32_t PbNeuClickHdl(void*);
  std::int32_t PbEditClickHdl(void*);
  std::int32_t PbDeleteClickHdl(void*);
  std::int32_t PbPrintClickHdl(void*);
  std::int32_t PbDesignerClickHdl(void*);
  std::int32_t PbPrinterSetupClickHdl(void*);
  std::int32_t PbOKClickHdl(void*);
  std::int32_t ListeSelectHdl(void*);
  std::int32_t ListeDoubleClickHdl(void*);
  std::int32_t AcceleratorHdl(Accelerator* accel);
  std::int32_t CommonFocusHandler(void* control);

  // Fills the list box: RC_OK with entries, RC_CANCEL without.
  RC Load_DProdListe();
  // The row of an entry into the list definition: RC_OK, RC_NOROW, or the
  // database's result.
  RC GetDruckproduktDaten(const String& entry);
  // Deletes the list of an entry in every country and language.
  RC Delete_DProd(const String& entry);
  // The entry text of a list name (add) or the name of an entry (remove).
  String ChangeDprodName(const String& text, bool add) const;
  RC PrepareFilter(const String& query);
  RC PrintQuery(enPrintTarget target, const String& query, const String& layout);
  void EnablePushbuttons(bool enable);
  static String EraseTrail(const String& text);
  RC Kx_CheckRC(RC rc);

  MultiListBox& Liste() const { return *m_pListe; }
  utc_ComboBox& Ziel() const { return *m_pZiel; }
  const t_KVRRKDLI& Row() const { return m_kdli; }
  const t_DliFilter& Filter() const { return m_filter; }
  // The file a PDF-file run writes; empty: the user chooses it.
  void SetExportPfad(const String& path) { m_sExportPfad = path; }
  // The lists that printed in the last run, in order.
  const std::vector<std::string>& Gedruckt() const { return m_gedruckt; }

 private:
  enPrintTarget ZielCode() const;
  std::unique_ptr<Accelerator> m_pAccel;
  t_KVRRKDLI m_kdli{};
  MultiListBox* m_pListe = nullptr;
  utc_ComboBox* m_pZiel = nullptr;
  std::unique_ptr<Printer> m_pDrucker;
  t_DliFilter m_filter;
  std::unique_ptr<c_kxgKVRRKBKB_List> m_pUser;
  String m_sExportPfad;
  std::vector<std::string> m_gedruckt;
  std::int32_t m_nKopien = 1;
  Link m_vorherFokus;
};
