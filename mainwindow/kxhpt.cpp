#include "mainwindow/kxhpt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/azlcompare.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "mainwindow/c_kx_azl_druck.h"
#include "mainwindow/c_kxsuc.h"
#include "mainwindow/c_kxzei.h"
#include "mainwindow/kxazloe.h"
#include "mainwindow/kx_rudu.h"
#include "mainwindow/kxhpt_brutto.h"
#include "mainwindow/kxhpt_mail.h"
#include "mainwindow/kxhpt_menu.h"
#include "mainwindow/kxfil01.h"
#include "mainwindow/kxfparse.h"
#include "platform/pictures/pic_library.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "store/sb_parm.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_box.h"

std::int16_t g_DispatcherBusy = 0;
std::int16_t g_CaseListNotLoaded = 1;

namespace {

KXHPT* g_window = nullptr;

// The actions that pass while the window is in server mode.
constexpr std::uint16_t kServerActions[] = {23, 55, 57, 68, 69, 70, 73, 75, 94, 119, 121, 129, 143, 160, 161,
                                            285, 326, 336};

bool ServerAllows(std::uint16_t id) {
  return std::find(std::begin(kServerActions), std::end(kServerActions), id) != std::end(kServerActions);
}

// The fixed-pitch font of the list and its header: columns are widths in
// characters.
Font ListFont() {
  Font font;
  font.name = String("Monospace");
  font.height = 9;
  return font;
}

RC NestedRunner(std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2, void* caller) {
  return KXHPT::DispatchNested(g_window, id, mode, param1, param2, caller);
}

// The main window's own actions.
RC ActLoad(kx_ActionCall& call) {
  g_CaseListNotLoaded = 0;
  call.reload = call.resort = call.refill = call.info = true;
  return RC_OK;
}

RC ActInfo(kx_ActionCall& call) {
  call.info = true;
  return RC_OK;
}

RC ActExit(kx_ActionCall&) {
  if (KXHPT* w = KXHPT::Current()) (void)w->Close();
  return RC_OK;
}

RC ActSort(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  if (call.mode >= AZL_COL_LOCK && call.mode <= 66) {
    t_AzlSortSettings& s = w->Optionen().sort;
    s.nKey[2] = s.nKey[1];
    s.nDir[2] = s.nDir[1];
    s.nKey[1] = s.nKey[0];
    s.nDir[1] = s.nDir[0];
    s.nKey[0] = call.mode;
    s.nDir[0] = 1;
  }
  call.resort = call.refill = true;
  return RC_OK;
}

// A toggle: the low byte of the mode is the new state.
std::int16_t ToggleState(const kx_ActionCall& call) { return (call.mode & 0xFF) != 0 ? 1 : 0; }

RC ActFilter(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  w->Optionen().bFilter = ToggleState(call);
  if (w->Optionen().bFilter == 0) {
    w->Optionen().bEinschraenkung = 0;
    w->Einschraenkung().clear();
  }
  w->CheckMenuItem(KXHPT_ACT_FILTER, w->Optionen().bFilter != 0);
  if (Button* b = w->ToolButton(83)) static_cast<CheckBox*>(b)->Check(w->Optionen().bFilter != 0);
  call.reload = call.resort = call.refill = call.info = true;
  return RC_OK;
}

RC ActInfoPanel(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  w->Optionen().bInfo = ToggleState(call);
  w->CheckMenuItem(KXHPT_ACT_INFO_PANEL, w->Optionen().bInfo != 0);
  if (Button* b = w->ToolButton(82)) static_cast<CheckBox*>(b)->Check(w->Optionen().bInfo != 0);
  w->Resize();
  call.info = true;
  return RC_OK;
}

RC ActExtended(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  g_CaseListNotLoaded = 0;
  w->Optionen().bErweitert = ToggleState(call);
  w->CheckMenuItem(KXHPT_ACT_EXTENDED, w->Optionen().bErweitert != 0);
  call.reload = call.resort = call.refill = call.info = true;
  return RC_OK;
}

RC ActServer(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  w->Optionen().bServer = ToggleState(call);
  if (w->Optionen().bServer == 0) call.reload = call.resort = call.refill = call.info = true;
  return RC_OK;
}

// An action on the selected cases found none: tells the user to select one
// first; nothing was done, which is no error.
RC TellNoneSelected() {
  (void)ui_ShowBox(BoxKind::Info, BOX_OK, "", res_String(4440, 260).c_str());
  return RC_OK;
}

// Deletes the selected cases in the deletion dialog.
RC ActDelete(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  std::vector<std::string> cases = w->SelectedCases();
  if (cases.empty()) return TellNoneSelected();
  c_KXAZLOE dialog(w, std::move(cases), w->IsBranchServer());
  const RC rc = static_cast<RC>(dialog.Execute());
  call.reload = call.resort = call.refill = call.info = true;
  return rc;
}

// Searches the list in one column through the search mask.
RC ActSearch(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  const std::int16_t preset = call.mode >= AZL_COL_LOCK && call.mode <= 66 ? call.mode : AZL_COL_AZ;
  c_KXSUC mask(w, w->Spalten(), preset, "");
  if (mask.Execute() == 2) return RC_CANCEL;
  (void)w->SucheAzListe(mask.GetSpalte(), mask.GetSuchText());
  call.info = true;
  return RC_OK;
}

// The information dialog, over the dialog that asked or the main window.
RC ActAbout(kx_ActionCall& call) {
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
  AboutDialog dialog(parent);
  (void)dialog.Execute();
  return RC_OK;
}

// The list of the multi-branch server's cases: reading it is the
// multi-branch exchange's call, not wired in this build; switching back to
// the local cases always works.
RC ActMultiList(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  RC rc = RC_OK;
  if ((call.mode & 0xFF) != 0) {
    static bool reported = false;
    rc = ut_NotWired("case list of the multi-branch server", &reported);
  } else {
    w->Optionen().bMehrfilListe = 0;
    call.reload = call.resort = call.refill = call.info = true;
  }
  if (Button* b = w->ToolButton(85)) static_cast<CheckBox*>(b)->Check(w->Optionen().bMehrfilListe != 0);
  w->UpdateButtons(2);
  return rc;
}

// The selected cases in the exchange format (74, 187), handed to an
// export-plus sending program (287 to 289).
RC ActExport(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  const std::vector<std::string> cases = w->SelectedCases();
  if (cases.empty()) return TellNoneSelected();
  kxhpt_ExportFn exportCases = kxhpt_Export();
  if (exportCases == nullptr) {
    static bool reported = false;
    return ut_NotWired("export of selected cases (exchange format)", &reported);
  }
  std::string file;
  RC rc = exportCases(cases, call.id, &file);
  if (rc == RC_OK && call.id >= 287 && call.id <= 289) {
    std::string ident;
    for (const Ut_AzlZeile& row : w->Rows())
      if (cases[0] == row.szAz) ident = row.szFzIdent;
    rc = KXHPT_SendExportPlus(call.id - 286, file, ident);
  }
  return rc;
}

// The support printouts of the selected cases, made in a private folder.
RC ActSupportMail(kx_ActionCall&) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  const std::vector<std::string> cases = w->SelectedCases();
  if (cases.empty()) return TellNoneSelected();
  kxhpt_SupportPrintFn print = kxhpt_SupportPrint();
  if (print == nullptr) {
    static bool reported = false;
    return ut_NotWired("support printout of a case (print dialogs)", &reported);
  }
  const std::string folder = KXHPT_MakePrivateFolder(cv2_sPathTmp.Std(), "kvr_support_mail");
  if (folder.empty()) return RC_FAIL;
  RC rc = RC_OK;
  for (const std::string& az : cases)
    if (rc == RC_OK) rc = print(az, folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return rc;
}

// The case list as shown, printed through the report engine into the
// preview.
RC ActListPrint(kx_ActionCall&) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  c_KX_Azl_Druck print(w, res_String(4440, 244), w->Spalten().SichtbareSpalten(), w->Rows());
  return print.PrintListe(true, 1);
}

// The mask of timed entry 1; after OK the entries are read anew, so that
// changed intervals take effect.
RC ActZeitEintrag(kx_ActionCall&) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr || w->ZeitEintraege() == nullptr) return RC_FAIL;
  c_KXZEI mask(w, w->ZeitEintraege(), 1);
  if (mask.Execute() != 0) return RC_CANCEL;
  w->LeseZeitEintraege();
  return RC_OK;
}

// Chooses a filter in the list filter dialog and applies it.
RC ActFilterDlg(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  std::string name = w->FilterName();
  c_KXFIL01 dialog(w, w->Katalog(), KXF_QUERY_CASE_LIST, &name, w->Optionen().bFilter != 0 ? name : "", true);
  const RC rc = static_cast<RC>(dialog.Execute());
  if (rc != RC_OK) return rc;
  const RC applied = w->SetzeFilter(dialog.GetFilterText(), dialog.IsErweitert(), name);
  call.reload = call.resort = call.refill = call.info = true;
  return applied;
}

RC ActSelectAll(kx_ActionCall&) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  for (std::uint16_t i = w->CaseList().GetEntryCount(); i > 0; --i) w->CaseList().SelectEntryPos(i - 1);
  return RC_OK;
}

}  // namespace

void KXHPT_RegisterActions() {
  kx_RegisterAction(KXHPT_ITEM_EXIT, &ActExit);
  kx_RegisterAction(KXHPT_ACT_LOAD, &ActLoad);
  kx_RegisterAction(KXHPT_ACT_INFO, &ActInfo);
  kx_RegisterAction(KXHPT_ACT_SORT, &ActSort);
  kx_RegisterAction(KXHPT_ACT_FILTER, &ActFilter);
  kx_RegisterAction(KXHPT_ACT_INFO_PANEL, &ActInfoPanel);
  kx_RegisterAction(KXHPT_ACT_EXTENDED, &ActExtended);
  kx_RegisterAction(KXHPT_ACT_SERVER, &ActServer);
  kx_RegisterAction(KXHPT_ACT_SELECT_ALL, &ActSelectAll);
  kx_RegisterAction(KXHPT_ACT_DELETE, &ActDelete);
  kx_RegisterAction(KXHPT_ACT_SEARCH, &ActSearch);
  kx_RegisterAction(KXHPT_ACT_FILTER_DLG, &ActFilterDlg);
  kx_RegisterAction(KXHPT_ACT_ABOUT, &ActAbout);
  kx_RegisterAction(KXHPT_ACT_MULTI_LIST, &ActMultiList);
  for (std::uint16_t id : {74, 187, 287, 288, 289}) kx_RegisterAction(id, &ActExport);
  kx_RegisterAction(294, &ActSupportMail);
  kx_RegisterAction(KXHPT_ACT_TIMED, &ActZeitEintrag);
  kx_RegisterAction(KXHPT_ACT_PRINT, &ActListPrint);
  KXHPT_RegisterCaseActions();
}

KXHPT* KXHPT::Current() { return g_window; }

KXHPT::KXHPT(Window* parent)
    : WorkWindow(parent),
      m_menu(ResId(KXHPT_MENU)),
      m_header(this),
      m_caseList(this),
      m_info(this),
      m_spalten(Kxg_GetModus(), false),
      m_katalog(KXF_CaseListCatalogue(Kxg_GetModus())) {
  g_DispatcherBusy = 0;
  m_opt.nArbeitsModus = Kxg_GetModus();
  SetTitle();
  if (IsBranchServer()) SetText(String(GetText().Std() + " - " + res_String(4440, 101)));
  if (Kxg_GetSchalterNvx() == 0) (void)Kx_RuduMigration();
  // The menu as this installation, user and working mode offer it.
  const t_KxhptMenuLage lage = KXHPT_MenuLage(m_opt.nArbeitsModus);
  KXHPT_InitMenuVariants(&m_menu, lage);
  KXHPT_InitMenu(&m_menu, lage);
  KXHPT_FillExportPlusMenu(&m_menu);
  KXHPT_CleanSeparators(&m_menu);
  m_lru = std::make_unique<cv2_AZ_LRU>(&m_menu, KXHPT_MENU_LRU, KXHPT_ITEM_LRU, KXHPT_LRU_SIZE);
  SetMenuBar(&m_menu);
  SetSizePixel(Size{800, 600});
  m_spalten.LadeLayout(false);
  m_header.SetFont(ListFont());
  m_caseList.SetFont(ListFont());
  m_header.SetText(String(m_spalten.BaueAzZeile(nullptr)));
  m_header.Show();
  m_caseList.Show();
  m_info.Show();
  // Tool buttons and list switches: control id, action, text (list 4440).
  static constexpr struct {
    std::uint16_t id, action, text;
    bool toggle;
  } kTools[] = {{68, KXHPT_ACT_OPEN, 230, false},        {71, KXHPT_ACT_NEW, 231, false},
                {78, KXHPT_ACT_OPEN_VALUE, 232, false},  {75, KXHPT_ACT_FILTER_DLG, 233, false},
                {91, KXHPT_ACT_DELETE, 234, false},      {82, KXHPT_ACT_INFO_PANEL, 235, true},
                {83, KXHPT_ACT_FILTER, 236, true},       {85, KXHPT_ACT_MULTI_LIST, 237, true}};
  for (const auto& t : kTools) {
    std::unique_ptr<Button> b;
    if (t.toggle) b = std::make_unique<CheckBox>(this);
    else b = std::make_unique<PushButton>(this);
    b->SetText(String(res_String(4440, t.text)));
    b->SetClickHdl(tl_MakeLink<&KXHPT::ToolClick>(this));
    b->Show();
    m_tools.push_back({t.id, t.action, std::move(b), t.toggle});
  }
  m_caseList.SetSelectHdl(tl_MakeLink<&KXHPT::ListSelect>(this));
  m_caseList.SetDoubleClickHdl(tl_MakeLink<&KXHPT::ListDoubleClick>(this));
  CheckMenuItem(KXHPT_ACT_INFO_PANEL, m_opt.bInfo != 0);
  Resize();
  ut_LinkAsynchron(this);
  ui_SetAppWindow(this);
  g_window = this;
  KXHPT_RegisterActions();
  kx_SetActionRunner(&NestedRunner);
  AZL_SetHauptfensterAktiv();
  // Case pictures are kept in the installation's picture folder and exported
  // for printing into its temporary folder.
  pic_SetFolders(cv2_sPathPic.Std(), cv2_sPathTmp.Std());
}

KXHPT::~KXHPT() {
  pic_SetFolders("", "");
  kx_SetActionRunner(nullptr);
  g_window = nullptr;
  AzListSetSortSettings(nullptr);
  ui_SetAppWindow(nullptr);
  ut_UnLinkAsynchron(this);
}

RC KXHPT::AZL_LoadOptions() {
  const std::string group = res_String(4498, 51);
  std::string filterText;
  {
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
    std::int32_t v = 0;
    auto read = [&](std::uint16_t item, std::int16_t* field) {
      if (par.Read(&v, group.c_str(), res_String(4498, item).c_str())) *field = static_cast<std::int16_t>(v);
    };
    read(60, &m_opt.bEigenerTeil);
    read(61, &m_opt.bInfo);
    read(62, &m_opt.bFilter);
    for (int i = 0; i < 3; ++i) {
      read(static_cast<std::uint16_t>(66 + i), &m_opt.sort.nKey[i]);
      read(static_cast<std::uint16_t>(69 + i), &m_opt.sort.nDir[i]);
    }
    String text;
    if (par.Read(&text, res_String(4440, 53).c_str(), res_String(4440, 54).c_str())) filterText = text.Std();
    if (par.Read(&text, res_String(4440, 53).c_str(), res_String(4440, 55).c_str())) m_filterName = text.Std();
  }
  // A stored filter applies only as far as it reads back; otherwise it is
  // refused with a message and the list shows unfiltered.
  if (!filterText.empty()) {
    t_EinschraenkungList f;
    t_EinschraenkungList s;
    const bool extended = KXF_Parse(m_katalog, filterText, false, &f, &s, nullptr) != 0;
    if (SetFilterText(filterText, extended) != RC_OK) m_opt.bFilter = 0;
  }
  CheckMenuItem(KXHPT_ACT_FILTER, m_opt.bFilter != 0);
  (void)DispatchNested(this, KXHPT_ACT_INFO_PANEL, m_opt.bInfo, nullptr, 0, nullptr);
  return RC_OK;
}

RC KXHPT::AZL_WriteOptions() {
  const std::string group = res_String(4498, 51);
  utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
  bool ok = par.Write(std::int32_t{m_opt.bEigenerTeil}, group.c_str(), res_String(4498, 60).c_str());
  ok = par.Write(std::int32_t{m_opt.bInfo}, group.c_str(), res_String(4498, 61).c_str()) && ok;
  ok = par.Write(std::int32_t{m_opt.bFilter}, group.c_str(), res_String(4498, 62).c_str()) && ok;
  ok = par.Write(String(m_filterText), res_String(4440, 53).c_str(), res_String(4440, 54).c_str()) && ok;
  ok = par.Write(String(m_filterName), res_String(4440, 53).c_str(), res_String(4440, 55).c_str()) && ok;
  return ok ? RC_OK : RC_FAIL;
}

void KXHPT::StartupActions() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "KXHPT::StartupActions");
  if (Kxg_GetSchalterNvx() == 0) {
    LeseZeitEintraege();
    m_mainTimer.SetTimeout(1000);
    m_mainTimer.SetTimeoutHdl(tl_MakeLink<&KXHPT::MainTimerHdl>(this));
    m_mainTimer.Start();
  }
  (void)m_katalog.SqlRead(cv2_lDbIdDisk, cv2_lDbIdCd1);
  (void)AZL_LoadOptions();
  (void)Dispatcher(this, KXHPT_ACT_LOAD, 4, nullptr, 0, nullptr);
}

RC KXHPT::Dispatcher(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                     void* caller) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Dispatcher (ID=%u  Modus=%d): Start", id, mode);
  RC rc = RC_OK;
  bool refused = false;
  // In server mode only the list actions pass, and every remote call.
  if (window != nullptr && window->m_opt.bServer != 0 && !ServerAllows(id) && mode != 5) {
    refused = true;
    rc = RC_PARAM;
  }
  if (g_DispatcherBusy != 0 || refused) {
    const bool server = window != nullptr && window->m_opt.bServer != 0;
    if (!server) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Aktionen\xFC" "berlauf im Dispatcher. ActionId -> %d", id);
      rc = RC_BUSY;
    }
  } else {
    rc = RunDispatch(window, id, mode, param1, param2, caller);
  }
  if (window != nullptr) window->m_caseList.GrabFocus();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Dispatcher (ID=%u  Modus=%d): Ende", id, mode);
  return rc;
}

RC KXHPT::DispatchNested(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                         void* caller) {
  const std::int16_t saved = g_DispatcherBusy;
  g_DispatcherBusy = 0;
  const RC rc = Dispatcher(window, id, mode, param1, param2, caller);
  g_DispatcherBusy = saved;
  return rc;
}

RC KXHPT::RunDispatch(KXHPT* window, std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                      void* caller) {
  g_DispatcherBusy = 1;
  const bool disable = window != nullptr && caller == nullptr;
  if (disable) window->m_caseList.Disable();
  Application* app = ui_GetApplication();
  if (app != nullptr) app->EnterWait();
  kx_ActionCall call;
  call.id = id;
  call.mode = mode;
  call.param1 = param1;
  call.param2 = param2;
  call.caller = caller;
  RC rc = RC_OK;
  if (kx_ActionHandler handler = kx_FindAction(id)) {
    const std::vector<std::string> selected = window != nullptr ? window->SelectedCases() : std::vector<std::string>();
    // A case taken over with net prices is converted before it opens.
    if ((id == KXHPT_ACT_OPEN || id == KXHPT_ACT_OPEN_VALUE) && param1 == nullptr && selected.size() == 1)
      rc = kxhpt_BruttoUmstellungAz(window, selected[0].c_str());
    if (rc == RC_OK) rc = handler(call);
    // A case opened from the list becomes the most recent one.
    if (rc == RC_OK && id == KXHPT_ACT_OPEN && selected.size() == 1 && g_window == window) {
      window->m_lru->AddAZ(selected[0]);
      window->SetMenuBar(&window->m_menu);
    }
  } else {
    // No subsystem of this build handles the action: say so, loudly.
    char name[48];
    std::snprintf(name, sizeof name, "Aktion %u", id);
    static bool reported = false;
    rc = ut_NotWired(name, &reported);
    IN_ErrorBox(BOX_OK, "Funktion (ID:" + std::to_string(id) + ") " + res_String(4440, 78));
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Funktion %d ist noch nicht implementiert!", id);
  }
  if (window != nullptr && g_window == window) window->RefreshAfter(call);
  g_DispatcherBusy = 0;
  if (disable && g_window == window) window->m_caseList.Enable();
  if (app != nullptr) app->LeaveWait();
  return rc;
}

void KXHPT::RefreshAfter(const kx_ActionCall& call) {
  if (g_CaseListNotLoaded != 0) return;
  const std::vector<std::string> selected = SelectedCases();
  if (call.reload) (void)LeseAzListe();
  if (call.reload || call.resort) SortiereAzListe();
  if (call.reload || call.refill) {
    FuelleAzListbox();
    for (const std::string& az : selected) SetzeAuswahl(az);
  }
  if (call.info) ZeigeAzInfo();
  UpdateButtons(1);
}

void KXHPT::HebeEinschraenkungAuf() {
  m_opt.bFilter = 0;
  m_opt.bEinschraenkung = 0;
  m_einschraenkung.clear();
  CheckMenuItem(KXHPT_ACT_FILTER, false);
  if (Button* b = ToolButton(83)) static_cast<CheckBox*>(b)->Check(false);
}

void KXHPT::CheckMenuItem(std::uint16_t id, bool check) {
  Menu* menu = KXHPT_MenuOf(&m_menu, id);
  if (menu == nullptr || menu->IsItemChecked(id) == check) return;
  menu->CheckItem(id, check);
  m_menuChanged = true;
  ShowMenuChanges();
}

void KXHPT::EnableMenuItem(std::uint16_t id, bool enable) {
  Menu* menu = KXHPT_MenuOf(&m_menu, id);
  if (menu == nullptr || menu->IsItemEnabled(id) == enable) return;
  menu->EnableItem(id, enable);
  m_menuChanged = true;
}

void KXHPT::ShowMenuChanges() {
  if (!m_menuChanged) return;
  m_menuChanged = false;
  SetMenuBar(&m_menu);
}

void KXHPT::KeyInput(const KeyEvent& event) {
  if (event.GetKeyCode().GetCode() == KEY_ESCAPE && m_batchLog != nullptr) {
    m_batchStop = true;
    return;
  }
  WorkWindow::KeyInput(event);
}

bool KXHPT::WarteMitEscape(std::int32_t hundredths) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 * hundredths);
  do {
    if (Application* app = ui_GetApplication()) app->Reschedule();
    if (m_batchStop) return true;
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool KXHPT::TakeBatchStop() {
  const bool stop = m_batchStop;
  m_batchStop = false;
  return stop;
}

RC KXHPT::SetFilterText(const std::string& text, bool extended) {
  std::string where;
  std::string order;
  std::size_t position = 0;
  const RC rc = KXF_RebuildFilter(m_katalog, text, extended, &where, &order, &position);
  if (rc != RC_OK) {
    IN_ErrorBox(BOX_OK, "Der Filter ist fehlerhaft (Position " + std::to_string(position) +
                            ") und wird nicht angewendet.");
    return RC_FAIL;
  }
  m_filterText = text;
  m_filterErweitert = extended;
  m_filterWhere = where;
  return RC_OK;
}

RC KXHPT::SetzeFilter(const std::string& text, bool extended, const std::string& name) {
  if (text.empty()) {
    m_filterText.clear();
    m_filterWhere.clear();
    m_filterErweitert = false;
  } else if (SetFilterText(text, extended) != RC_OK) {
    return RC_FAIL;
  }
  m_filterName = name;
  m_opt.bFilter = text.empty() ? 0 : 1;
  CheckMenuItem(KXHPT_ACT_FILTER, m_opt.bFilter != 0);
  return RC_OK;
}

RC KXHPT::LeseAzListe() {
  t_AzlQuery query;
  query.bFilter = m_opt.bFilter != 0 && !m_filterWhere.empty();
  query.where = m_filterWhere;
  query.bErweitert = m_opt.bErweitert != 0;
  query.bAzAuswahl = m_opt.bEinschraenkung != 0;
  query.auswahl = m_einschraenkung;
  const bool hadExtended = std::any_of(m_spalten.GetSpalten().begin(), m_spalten.GetSpalten().end(),
                                      [](const Ut_AzSpaltenDef& s) { return s.nId == AZL_COL_MILEAGE; });
  if (hadExtended != query.bErweitert) {
    m_spalten.SpeichereLayout(hadExtended);
    if (query.bErweitert) m_spalten.HaengeErweiterteSpaltenAn();
    else m_spalten.EntferneErweiterteSpalten();
    m_spalten.LadeLayout(query.bErweitert);
  }
  m_header.SetText(String(m_spalten.BaueAzZeile(nullptr)));
  m_rows.clear();
  const RC rc = AZL_Read_Allgemein(query, m_rows);
  if (rc != RC_OK) IN_ErrorBox(BOX_OK, "Die Vorgangsliste konnte nicht gelesen werden (" + std::to_string(rc) + ").");
  return rc;
}

void KXHPT::SortiereAzListe() {
  AzListSetSortSettings(&m_opt.sort);
  std::stable_sort(m_rows.begin(), m_rows.end(),
                   [](const Ut_AzlZeile& a, const Ut_AzlZeile& b) { return AzListCompareLevel(&a, &b, 0) < 0; });
}

void KXHPT::FuelleAzListbox() {
  m_caseList.Clear();
  const std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte> spalten = m_spalten.SichtbareSpalten();
  for (const Ut_AzlZeile& row : m_rows)
    m_caseList.InsertEntry(String(c_KXHPT_LbAzSpaltenInit::BaueAzZeile(spalten, &row)));
}

std::size_t KXHPT::SucheAzListe(std::int16_t spalte, const std::string& text) {
  auto upper = [](std::string s) {
    for (char& c : s) c = cp1252_ToUpper(c);
    return s;
  };
  const std::string wanted = upper(text);
  std::size_t found = 0;
  for (std::size_t i = 0; i < m_rows.size() && i < LISTBOX_APPEND; ++i) {
    const bool hit = upper(AZL_GetSpaltenText(m_rows[i], spalte)).find(wanted) != std::string::npos;
    m_caseList.SelectEntryPos(static_cast<std::uint16_t>(i), hit);
    if (hit) ++found;
  }
  return found;
}

std::vector<std::string> KXHPT::SelectedCases() const {
  std::vector<std::string> cases;
  for (std::uint16_t i = 0; i < m_caseList.GetSelectEntryCount(); ++i) {
    const std::uint16_t pos = m_caseList.GetSelectEntryPos(i);
    if (pos < m_rows.size()) cases.emplace_back(m_rows[pos].szAz);
  }
  return cases;
}

void KXHPT::SetzeAuswahl(const std::string& az) {
  for (std::size_t i = 0; i < m_rows.size() && i < LISTBOX_APPEND; ++i)
    if (az == m_rows[i].szAz) m_caseList.SelectEntryPos(static_cast<std::uint16_t>(i));
}

void KXHPT::ZeigeAzInfo() {
  const std::uint16_t selected = m_caseList.GetSelectEntryCount();
  std::string text = std::to_string(selected) + "/" + std::to_string(m_rows.size());
  if (selected == 1 && m_opt.bInfo != 0) {
    const std::uint16_t pos = m_caseList.GetSelectEntryPos(0);
    if (pos < m_rows.size()) {
      const Ut_AzlZeile& row = m_rows[pos];
      text += "   " + std::string(row.szAz) + "   " + AZL_GetSpaltenText(row, AZL_COL_NAME) + "   " +
              AZL_GetSpaltenText(row, AZL_COL_TYPE) + "   " + AZL_GetSpaltenText(row, AZL_COL_PRICE);
    }
  }
  m_info.SetText(String(text));
}

std::int32_t KXHPT::ListSelect(void*) {
  UpdateButtons(1);
  if (g_DispatcherBusy == 0) (void)Dispatcher(this, KXHPT_ACT_INFO, 4, nullptr, 0, nullptr);
  return 0;
}

std::int32_t KXHPT::ListDoubleClick(void*) {
  if (g_DispatcherBusy != 0) return 0;
  // The branch server, server mode and the multi-branch list open no case.
  if (IsBranchServer() || m_opt.bServer != 0 || m_opt.bMehrfilListe != 0) return 0;
  if (m_caseList.GetSelectEntryCount() != 1) return 0;
  const std::uint16_t pos = m_caseList.GetSelectEntryPos(0);
  if (pos >= m_rows.size()) return 0;
  if (!KXHPT_MayOpenCase(m_rows[pos].szHaendlNr, c_BenutzerHaendler().GetHaendlerNr())) return 0;
  (void)Dispatcher(this, KXHPT_ACT_OPEN, 4, nullptr, 0, nullptr);
  return 0;
}

bool KXHPT_MayOpenCase(const std::string& caseDealer, const std::string& userDealer) {
  auto right = [](std::int16_t r) { return Kxg_CheckRecht(r, false, nullptr); };
  auto trimmed = [](std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  // A case of another dealer needs the right to other dealers' cases first.
  if (trimmed(caseDealer) != trimmed(userDealer) && !right(8025)) return false;
  return right(8021) || right(8024);
}

void KXHPT::MenuSelect(std::uint16_t id) {
  // An entry of the recently used cases selects its case and opens it.
  if (id >= KXHPT_ITEM_LRU && id < KXHPT_ITEM_LRU + KXHPT_LRU_SIZE) {
    const std::string az = m_lru->Click(id);
    if (az.empty()) return;
    m_caseList.SetNoSelection();
    SetzeAuswahl(az);
    (void)Dispatcher(this, KXHPT_ACT_OPEN, 2, nullptr, 0, nullptr);
    return;
  }
  // Toggle items carry their new state as the mode.
  std::int16_t mode = 2;
  if (id == KXHPT_ACT_FILTER) mode = m_opt.bFilter != 0 ? 0 : 1;
  else if (id == KXHPT_ACT_INFO_PANEL) mode = m_opt.bInfo != 0 ? 0 : 1;
  else if (id == KXHPT_ACT_EXTENDED) mode = m_opt.bErweitert != 0 ? 0 : 1;
  else if (id == KXHPT_ACT_SERVER) mode = m_opt.bServer != 0 ? 0 : 1;
  else if (id == 115) mode = m_opt.nArbeitsModus == 3 ? 0 : 1;
  else if (id == 145) mode = m_opt.nArbeitsModus == 2 ? 0 : 1;
  (void)Dispatcher(this, id, mode, nullptr, 0, nullptr);
}

bool KXHPT::Close() {
  m_spalten.SpeichereLayout(m_opt.bErweitert != 0);
  m_lru->Write();
  (void)AZL_WriteOptions();
  Hide();
  if (Application* app = ui_GetApplication()) app->Quit();
  return true;
}

void KXHPT::Resize() {
  const Size area = GetOutputSizePixel();
  const std::int32_t top = ClientTop();
  const std::int32_t line = 20;
  const std::int32_t info = m_opt.bInfo != 0 ? line : 0;
  // The tool buttons in one row at the bottom, right-aligned.
  const std::int32_t buttonHeight = 26;
  const std::int32_t buttonsTop = area.height > buttonHeight + 4 ? area.height - buttonHeight - 4 : 0;
  std::int32_t x = area.width + 4;
  for (auto it = m_tools.rbegin(); it != m_tools.rend(); ++it) {
    const std::int32_t width = 12 + it->button->GetTextWidth(it->button->GetText()) + (it->toggle ? 24 : 8);
    x -= width + 8;
    it->button->SetPosSizePixel(Point{x > 0 ? x : 0, buttonsTop}, Size{width, buttonHeight});
  }
  m_header.SetPosSizePixel(Point{0, top}, Size{area.width, line});
  const std::int32_t listTop = top + line;
  const std::int32_t bottom = buttonsTop > 4 ? buttonsTop - 4 : 0;
  const std::int32_t listHeight = bottom > listTop + info ? bottom - listTop - info : 0;
  m_caseList.SetPosSizePixel(Point{0, listTop}, Size{area.width, listHeight});
  m_info.SetPosSizePixel(Point{0, listTop + listHeight}, Size{area.width, info});
  m_info.Show(m_opt.bInfo != 0);
}

Button* KXHPT::ToolButton(std::uint16_t id) {
  for (t_Tool& t : m_tools)
    if (t.id == id) return t.button.get();
  return nullptr;
}

std::int32_t KXHPT::ToolClick(void* button) {
  if (g_DispatcherBusy != 0) return 0;
  for (t_Tool& t : m_tools)
    if (t.button.get() == button) {
      const std::int16_t mode = t.toggle ? (static_cast<CheckBox*>(t.button.get())->IsChecked() ? 1 : 0) : 1;
      (void)Dispatcher(this, t.action, mode, nullptr, 0, nullptr);
      break;
    }
  return 0;
}

void KXHPT::UpdateButtons(std::int16_t mode) {
  const std::uint8_t role = Kxg_GetFilialModus();
  const bool server = m_opt.bServer != 0;
  const bool multiList = m_opt.bMehrfilListe != 0;
  const bool L = server || multiList;
  const bool C = role == 2;  // branch server
  const bool B = role == 1;  // branch
  const std::size_t n = m_caseList.GetSelectEntryCount();
  const bool T = n == 1;
  auto right = [](std::int16_t r) { return Kxg_CheckRecht(r, false, nullptr); };
  if (mode == 2 && L) Disable();
  const bool local = !C && !L;
  const struct {
    std::uint16_t id;
    std::uint16_t item;  // the menu item of the same action, 0 none
    bool enable;
  } rules[] = {
      {71, KXHPT_ACT_NEW, local && right(8021)},
      {91, 0, local && n > 0},
      {68, KXHPT_ACT_OPEN, local && T && (right(8024) || right(8021))},
      {78, 0, local && T && right(8021)},
      {75, KXHPT_ACT_FILTER_DLG, !C && !server},
      {85, 0, (B && !server) || multiList},
      {82, 0, !multiList},
      {0, KXHPT_ACT_DELETE, local && n > 0 && right(8026)},
  };
  for (const auto& r : rules) {
    if (Button* b = ToolButton(r.id)) b->Enable(r.enable);
    if (r.item != 0) EnableMenuItem(r.item, r.enable);
  }
  // The popups of the menu bar.
  for (std::uint16_t popup : {KXHPT_POPUP_FILE, KXHPT_POPUP_BRANCHES, KXHPT_POPUP_SETTINGS})
    EnableMenuItem(popup, !L);
  EnableMenuItem(KXHPT_POPUP_LIST, !server);
  EnableMenuItem(KXHPT_POPUP_EXCHANGES, !C && !L);
  // The multi-branch list switch exists only on a branch.
  if (Button* b = ToolButton(85)) b->Show(role == 1);
  if (Button* b = ToolButton(83)) {
    if (server) b->Disable();
    else if (!C) b->Enable();
  }
  if (mode == 2 && !L) Enable();
  ShowMenuChanges();
}

void KXHPT::SetTitle() {
  utc_String title;
  (void)title.PrintfText("%s [UQHPT]", res_String(4440, Kxg_GetSchalterNvx() != 0 ? 205 : 84).c_str());
  SetText(title);
  ToTop();
}

void KXHPT::LeseZeitEintraege() {
  m_zeit = std::make_unique<t_ZeitEintraege>(res_String(4440, 156), cv2_sTbwinIni.Std(),
                                             tl_MakeLink<&KXHPT::ZeitEintragHdl>(this));
}

std::int32_t KXHPT::MainTimerHdl(void*) {
  // Timed entries run only while no action does.
  if (m_zeit && g_DispatcherBusy == 0) m_zeit->Pruefe();
  return 0;
}

std::int32_t KXHPT::ZeitEintragHdl(void* id) {
  // Entry 1 drives the periodic exchange of the multi-branch mode.
  if (reinterpret_cast<std::intptr_t>(id) == 1) {
    static bool reported = false;
    (void)ut_NotWired("periodic multi-branch exchange", &reported);
  }
  return 0;
}

bool KXHPT::IsBranchServer() const { return Kxg_GetFilialModus() != 0; }
