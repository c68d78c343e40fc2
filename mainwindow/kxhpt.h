// The main window: the menu bar, the column-header line and the case list.
// Every user action, and every action that start-up, timers, dialogs or
// outside callers ask of it, goes through KXHPT::Dispatcher, which finds the
// action's handler in the action table (toolkit/kx_action.h) and then
// refreshes the list as far as the handler asked. The actions that work on
// the window itself (list load, sort, filter, toggles, exit) are registered
// by the window; the other subsystems register theirs when the program is
// wired, and an action without a handler answers that it is not available
// yet.
//
// Invariants: g_DispatcherBusy is 1 exactly while an accepted call runs;
// a direct call meanwhile is refused with RC_BUSY (DispatchNested is the one
// way to dispatch from inside an action). g_CaseListNotLoaded goes from 1 to
// 0 with the first list load (actions 121, 336) and then stays 0; before
// that the refresh steps are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "mainwindow/azl_row.h"
#include "mainwindow/cv2_az_lru.h"
#include "mainwindow/kxazlsql.h"
#include "mainwindow/kxfilter.h"
#include "mainwindow/kxhpt_spalten.h"
#include "mainwindow/kxzeit.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_menu.h"
#include "platform/ui/ui_timer.h"
#include "platform/ui/ui_workwin.h"
#include "toolkit/kx_action.h"

// Resource number of the main window's menu bar.
constexpr std::uint16_t KXHPT_MENU = 4001;
// Menu item that closes the program.
constexpr std::uint16_t KXHPT_ITEM_EXIT = 2;
// The popup of the recently used cases, the id of its first entry and its size.
constexpr std::uint16_t KXHPT_MENU_LRU = 104;
constexpr std::uint16_t KXHPT_ITEM_LRU = 1000;
constexpr std::size_t KXHPT_LRU_SIZE = 4;

// Action numbers the main window handles itself or calls.
enum KxhptAction : std::uint16_t {
  KXHPT_ACT_OPEN = 21,        // open the case (the case dialog's subsystem registers it)
  KXHPT_ACT_SORT = 23,        // sort by the column given as mode (40 to 66)
  KXHPT_ACT_INFO = 55,        // refresh the information line
  KXHPT_ACT_NEW = 60,         // new case (case dialog)
  KXHPT_ACT_DELETE = 65,      // delete the selected cases
  KXHPT_ACT_FILTER_DLG = 71,  // choose a list filter
  KXHPT_ACT_INFO_PANEL = 94,  // information line off/on
  KXHPT_ACT_FILTER = 119,     // filter off/on
  KXHPT_ACT_PRINT = 120,      // print the case list
  KXHPT_ACT_LOAD = 121,       // read the case list
  KXHPT_ACT_OPEN_VALUE = 122, // open the case for valuation (case dialog)
  KXHPT_ACT_ABOUT = 123,      // the information dialog
  KXHPT_ACT_SERVER = 143,     // server mode off/on
  KXHPT_ACT_SEARCH = 220,     // search mask
  KXHPT_ACT_TIMED = 181,      // the mask of timed entry 1
  KXHPT_ACT_MULTI_LIST = 185, // the cases of the multi-branch server off/on
  KXHPT_ACT_SELECT_ALL = 326,
  KXHPT_ACT_EXTENDED = 336,   // extended columns off/on
};

// The case-list options the window works with.
struct Ut_HptOptionen {
  std::int16_t bFilter = 0;         // apply the filter
  std::int16_t bInfo = 1;           // show the information line
  std::int16_t bErweitert = 0;      // extended column set
  std::int16_t bServer = 0;         // server mode
  std::int16_t bEinschraenkung = 0; // only the cases of the restriction list
  std::int16_t bMehrfilListe = 0;   // the list shows the multi-branch server's cases
  std::int16_t nArbeitsModus = 1;   // working mode 1 to 3
  std::int16_t bEigenerTeil = 1;    // only cases of this program's part
  t_AzlSortSettings sort{{AZL_COL_AZ, AZL_COL_AZ, AZL_COL_AZ}, {1, 1, 1}};
};

// True when the logged-on user may open a case of that dealer from the list:
// with the right to edit or to view cases (8021, 8024), and for a case of
// another dealer (dealer numbers compared without trailing blanks) only with
// the right to other dealers' cases (8025) as well. Rights are tested
// silently.
bool KXHPT_MayOpenCase(const std::string& caseDealer, const std::string& userDealer);

extern std::int16_t g_DispatcherBusy;
extern std::int16_t g_CaseListNotLoaded;

class cv2_ListDialog;

class KXHPT : public WorkWindow {
 public:
  // Built without being shown.
  explicit KXHPT(Window* parent);
  ~KXHPT() override;

  // Work done once after the window is shown: the first list load.
  void StartupActions();
  // Runs one action (see the top of this file); the result of its handler,
  // RC_BUSY while another runs, RC_PARAM when server mode refuses it,
  // RC_NOTWIRED when no handler is registered.
  static RC Dispatcher(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                       void* caller);
  // The same from inside a running action.
  static RC DispatchNested(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                           void* caller);

  void MenuSelect(std::uint16_t id) override;
  // Escape asks a running batch valuation to stop before its next case.
  void KeyInput(const KeyEvent& event) override;
  // Closing the main window ends the program's event loop.
  bool Close() override;
  void Resize() override;

  // The list filter: a stored filter text is parsed and the where part
  // built anew from its restrictions; a text that does not parse is refused
  // (RC_FAIL, with a message) and the filter stays as it was.
  RC SetFilterText(const std::string& text, bool extended);
  const std::string& FilterWhere() const { return m_filterWhere; }
  // Applies a filter text chosen in the list filter dialog under its name:
  // the filter switch is on exactly when the text is not empty.
  RC SetzeFilter(const std::string& text, bool extended, const std::string& name);
  const std::string& FilterName() const { return m_filterName; }
  // The selection catalogue of the case list.
  const c_KxfKatalog& Katalog() const { return m_katalog; }

  // Reads the logged-on user's options (values not stored keep theirs) and
  // applies the stored filter text; stores them again.
  RC AZL_LoadOptions();
  RC AZL_WriteOptions();

  // Reads the case list anew, sorts it and fills the list box.
  RC LeseAzListe();
  void SortiereAzListe();
  void FuelleAzListbox();
  // Selects every line whose text in the column holds the text (case
  // ignored) and deselects the others; the number selected.
  std::size_t SucheAzListe(std::int16_t spalte, const std::string& text);
  // The case numbers of the selected lines; selects the line of a case.
  std::vector<std::string> SelectedCases() const;
  void SetzeAuswahl(const std::string& az);

  Ut_HptOptionen& Optionen() { return m_opt; }
  // Lifts the restriction of the list: filter and restriction switches off,
  // the restriction list emptied.
  void HebeEinschraenkungAuf();
  const std::vector<Ut_AzlZeile>& Rows() const { return m_rows; }
  MultiListBox& CaseList() { return m_caseList; }
  const c_KXHPT_LbAzSpaltenInit& Spalten() const { return m_spalten; }
  // The recently used cases.
  cv2_AZ_LRU& Lru() { return *m_lru; }
  // The restriction list: the case numbers the list is narrowed to.
  std::vector<std::string>& Einschraenkung() { return m_einschraenkung; }

  // Enables the tool buttons and menu items by the selection, the rights,
  // the multi-branch role and the list switches: mode 1 after a change of
  // the selection, 2 after a change of the locking state.
  void UpdateButtons(std::int16_t mode);
  // A tool button or check box by its id (null for another id).
  Button* ToolButton(std::uint16_t id);

  // Check mark and enabled state of a menu item wherever it sits in the
  // menu bar; the window's menu shows them from the next event on.
  void CheckMenuItem(std::uint16_t id, bool check);
  void EnableMenuItem(std::uint16_t id, bool enable);

  // The batch valuation's log while it runs (null otherwise), and its stop
  // request: set by Escape, taken (and cleared) before each case.
  cv2_ListDialog* BatchLog() const { return m_batchLog; }
  void SetBatchLog(cv2_ListDialog* log) { m_batchLog = log; }
  void RequestBatchStop() { m_batchStop = true; }
  // Lets the toolkit handle waiting events for about `hundredths` / 100
  // seconds; true when a stop was requested meanwhile (the request stays).
  bool WarteMitEscape(std::int32_t hundredths);
  bool TakeBatchStop();

  // The window title from the program's name.
  void SetTitle();
  // True when the program runs as the branch server ("FS" or "-FS").
  bool IsBranchServer() const;

  // The timed entries (null before the start-up work and in a
  // residual-value run); the handler an entry fires.
  t_ZeitEintraege* ZeitEintraege() { return m_zeit.get(); }
  // Reads the timed entries anew from the INI file (due times restart).
  void LeseZeitEintraege();
  std::int32_t ZeitEintragHdl(void* id);

  // The one main window while it exists, else null.
  static KXHPT* Current();

 private:
  static RC RunDispatch(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                        void* caller);
  void RefreshAfter(const kx_ActionCall& call);
  void ZeigeAzInfo();
  std::int32_t ListSelect(void*);
  std::int32_t ListDoubleClick(void*);

  Ut_HptOptionen m_opt;
  Menu m_menu;
  std::unique_ptr<cv2_AZ_LRU> m_lru;
  FixedText m_header;
  MultiListBox m_caseList;
  FixedText m_info;
  c_KXHPT_LbAzSpaltenInit m_spalten;
  c_KxfKatalog m_katalog;
  std::vector<Ut_AzlZeile> m_rows;  // in display order
  std::vector<std::string> m_einschraenkung;
  std::string m_filterText;
  std::string m_filterName;
  bool m_filterErweitert = false;
  std::string m_filterWhere;
  std::string m_selectAfter;
  std::unique_ptr<t_ZeitEintraege> m_zeit;
  cv2_ListDialog* m_batchLog = nullptr;
  bool m_batchStop = false;
  bool m_menuChanged = false;  // the menu's states changed since it was last shown
  void ShowMenuChanges();
  struct t_Tool {
    std::uint16_t id;      // control id
    std::uint16_t action;  // action it runs
    std::unique_ptr<Button> button;
    bool toggle;           // a check box: the mode is its new state
  };
  std::vector<t_Tool> m_tools;
  std::int32_t ToolClick(void* button);
  AutoTimer m_mainTimer;  // checks the timed entries
  std::int32_t MainTimerHdl(void*);
};

// Registers the actions the main window handles itself.
void KXHPT_RegisterActions();
// The case actions, settings and help actions among them (kxhpt_aktionen.cpp).
void KXHPT_RegisterCaseActions();
// Starts the application's help at the id, in the help file `file` (empty:
// the program's own); the help file the application had stays its own.
void KXHPT_ZeigeHilfe(const std::string& file, std::uint32_t id);
