// The main window's case actions that work through the case dialog's batch
// valuation (the selected or all listed cases, or one case handed in by a
// remote caller), and its settings actions: working mode, trace switch,
// application information, the reset of stored user settings, closing and
// the help.
#include <cstdio>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_modes.h"
#include "base/ut_error.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_brutto.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_help.h"
#include "store/sb_parm.h"
#include "tables/kvrrkakt.h"
#include "toolkit/listdlg.h"
#include "toolkit/sb_help.h"

namespace {

constexpr std::uint16_t kTexts = 4440;
constexpr std::uint16_t kCaseTexts = 4441;

std::string Formatted(std::uint16_t list, std::uint16_t item, const std::string& value) {
  utc_String text;
  (void)text.PrintfRes(list, item, value.c_str());
  return text.Std();
}

bool AskYes(Window* parent, std::uint16_t item) {
  return ui_ShowBox(parent, BoxKind::Query, BOX_YES_NO, "", res_String(kTexts, item)) == BOXRET_YES;
}

// The batch valuation of the selected (61, 125) or of all listed cases
// (62, 126); 61 and 62 value anew. Each case is logged with its outcome; Escape
// stops the walk before the next case. The result is the last valued case's.
RC ActBatchBewertung(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  const bool all = call.id == 62 || call.id == 126;
  if (!all && w->CaseList().GetSelectEntryCount() == 0) return RC_OK;
  const std::uint16_t question = call.id == 62 ? 62 : call.id == 126 ? 63 : call.id == 61 ? 64 : 65;
  if (!AskYes(w, question)) return RC_OK;
  const std::uint16_t title = call.id == 125 ? 135 : call.id == 61 ? 136 : call.id == 126 ? 133 : 134;
  const std::int16_t neu = call.id == 61 || call.id == 62 ? 1 : 0;

  cv2_ListDialog log(w, Link(), String(res_String(kTexts, title)), true, nullptr, nullptr, false, false);
  log.SetText(String(res_String(kTexts, title)));
  log.Show();
  log.Disable();
  w->SetBatchLog(&log);
  (void)w->TakeBatchStop();
  auto write = [&log](const std::string& line) { log.AddItem(line.c_str()); };

  // The walk works on the list as it stands now.
  const std::vector<Ut_AzlZeile> rows = w->Rows();
  std::vector<bool> chosen(rows.size(), all);
  for (std::size_t i = 0; !all && i < rows.size() && i < LISTBOX_APPEND; ++i)
    chosen[i] = w->CaseList().IsEntryPosSelected(static_cast<std::uint16_t>(i));
  RC rc = RC_OK;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (w->TakeBatchStop()) {
      write("");
      write(res_String(kCaseTexts, 158));
      break;
    }
    if (!chosen[i]) continue;
    const Ut_AzlZeile& row = rows[i];
    const std::string az = row.szAz;
    if (!kxg_CheckAz4App(row.szAz, "UQ  ")) {
      write(Formatted(kCaseTexts, 62, az));
      continue;
    }
    if (row.cStatus == 3) {
      write(Formatted(kCaseTexts, 61, az));
      continue;
    }
    write(Formatted(kTexts, 137, az + " " + row.szAmtlKz));
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Sammelbewertung %s", az.c_str());
    rc = kxhpt_BatchBewertung(w, az, nullptr, neu, 0);
    std::string line = res_String(kTexts, rc == RC_OK ? (neu != 0 ? 138 : 139) : (neu != 0 ? 140 : 141));
    if (rc != RC_OK) line += " " + std::to_string(rc) + ".";
    write(line);
    if (w->WarteMitEscape(1)) w->RequestBatchStop();
  }
  write("");
  write(res_String(kTexts, neu != 0 ? 143 : 142));
  (void)w->TakeBatchStop();
  log.Enable();
  log.Hide();
  (void)log.Execute();
  w->SetBatchLog(nullptr);
  call.reload = call.resort = call.refill = true;
  return rc;
}

// The valuation of one case handed in as a tree by a remote caller (295
// new valuation 0, 309 new valuation 1); without a tree nothing happens.
RC ActBewertungBaum(kx_ActionCall& call) {
  if (call.param1 == nullptr) return RC_OK;
  auto* tree = static_cast<t_NdKVRRKAKT*>(call.param1);
  std::string az = tree->pData != nullptr ? tree->pData->KAKT_AZ : "";
  az.erase(az.find_last_not_of(' ') + 1);
  return kxhpt_BatchBewertung(KXHPT::Current(), az, tree, call.id == 309 ? 1 : 0, call.param2);
}

// The working mode: 115 switches between 3 (on) and 2, 145 between 2 (on)
// and 1; the options and the program keep it alike.
RC ActArbeitsModus(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  const bool on = (call.mode & 0xFF) != 0;
  const std::int16_t mode = call.id == 115 ? (on ? 3 : 2) : (on ? 2 : 1);
  Kxg_SetModus(mode);
  if (w != nullptr) {
    w->Optionen().nArbeitsModus = mode;
    w->CheckMenuItem(115, mode == 3);
    w->CheckMenuItem(145, mode == 2);
  }
  return RC_OK;
}

// The trace switch: 0 becomes 1, anything else 0.
RC ActTrace(kx_ActionCall&) {
  ut_TraceWord = ut_TraceWord == 0 ? 1 : 0;
  if (KXHPT* w = KXHPT::Current()) w->CheckMenuItem(128, ut_TraceWord != 0);
  return RC_OK;
}

// The information text stored for this program.
RC ActAnwInfo(kx_ActionCall&) {
  IN_AnwInfoRequest request;
  request.title = String(res_String(kTexts, 41));
  request.number = 1;
  const std::uint16_t rc = IN_ViewAnwInfo(request);
  return rc == 100 ? RC_OK : static_cast<RC>(rc);
}

// The reset of stored settings of the current user after a yes: 305 the
// stored import and export folders, 306 the sort buttons of the correction
// factors and the list's column layout, 307 the window's placement, 308
// all of them.
RC ActReset(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (!AskYes(w, 207)) return RC_OK;
  const bool all = call.id == 308;
  bool ok = true;
  {
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
    if (call.id == 305 || all)
      for (const char* group : {"IMPORT", "EXPORT", "GJO_IMPORT", "EXPORT_GJO"}) ok = par.Delete(group, "PFAD", 'S') && ok;
    if (call.id == 306 || all)
      for (const char* group : {"SDFKM2", "SDFKM2s", "SDFKM1", "SDFKM1s"})
        ok = par.Delete(group, "SortbuttonsPos", 'S') && ok;
    if (call.id == 307 || all)
      for (std::uint16_t item : {43, 44, 45}) ok = par.Delete("WINDOW", res_String(kTexts, item).c_str(), 'S') && ok;
  }
  if ((call.id == 306 || all) && w != nullptr) call.refill = true;
  return ok ? RC_OK : RC_FAIL;
}

// The help at a help id; 73 at the help id of the case list (it holds the
// focus whenever the window takes an action), 68 at the window's (3 when it
// has none); 69 the contents, 70 the index.
RC ActHelp(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  std::uint32_t id = 0xFFFFFFFFu;
  if (call.id == 69) id = 0xFFFFFFFEu;
  if (call.id == 68 || call.id == 73) {
    id = w != nullptr ? w->GetHelpId() : 0;
    if (call.id == 73 && w != nullptr && w->CaseList().GetHelpId() != 0) id = w->CaseList().GetHelpId();
    if (id == 0) id = 3;
  }
  KXHPT_ZeigeHilfe("", id);
  return RC_OK;
}

// A help topic in a help file of its own: 190 to 217 the files named by
// the tokens of text 4440/104, 285 the exchange help.
RC ActHelpTopic(kx_ActionCall& call) {
  if (call.id == 285) {
    KXHPT_ZeigeHilfe("kxae.hlp", 1);
    return RC_OK;
  }
  const std::string tokens = res_String(kTexts, 104);
  std::size_t start = 0;
  for (int i = 0; i < call.id - 190 && start != std::string::npos; ++i) {
    start = tokens.find('|', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return RC_OK;
  KXHPT_ZeigeHilfe(tokens.substr(start, tokens.find('|', start) - start), 0xFFFFFFFFu);
  return RC_OK;
}

// Takes over the one selected case as a new one through the case dialog: a
// case another user holds is refused with its holder, a case that is not
// free to take over (no stock status, or marked) with a message.
RC ActTakeOver(kx_ActionCall& call) {
  KXHPT* w = KXHPT::Current();
  if (w == nullptr) return RC_FAIL;
  const std::vector<std::string> cases = w->SelectedCases();
  if (cases.size() != 1) {
    (void)ui_ShowBox(w, BoxKind::Info, BOX_OK, "", res_String(kCaseTexts, 30));
    return RC_OK;
  }
  const std::string& az = cases[0];
  if (w->Optionen().bMehrfilListe != 0) {
    static bool reported = false;
    return ut_NotWired("case of the multi-branch server", &reported);
  }
  char holder[64] = "";
  if (gz_AZCheckLock(w, az.c_str(), holder, nullptr) == RC_AZLOCKED) return RC_FAIL;
  const Ut_AzlZeile* row = nullptr;
  for (const Ut_AzlZeile& r : w->Rows())
    if (az == r.szAz) row = &r;
  if (row == nullptr || row->cStatus < 1 || row->cStatus > 4 || row->nSperre != ' ') {
    (void)ui_ShowBox(w, BoxKind::Info, BOX_OK, "", Formatted(kCaseTexts, 58, az));
    return RC_FAIL;
  }
  const RC rc = kxhpt_CaseDialog(w, 2, az);
  if (rc != RC_CANCEL && rc != RC_HPT_KEEPLIST) {
    w->HebeEinschraenkungAuf();
    call.reload = call.resort = call.refill = true;
  }
  return rc;
}

RC ActClose(kx_ActionCall&) {
  if (KXHPT* w = KXHPT::Current()) (void)w->Close();
  return RC_OK;
}

}  // namespace

void KXHPT_ZeigeHilfe(const std::string& file, std::uint32_t id) {
  Application* app = ui_GetApplication();
  Help* help = app != nullptr ? app->GetHelp() : nullptr;
  if (help == nullptr) return;
  // HTML help keeps the pages of each help file in a folder of the file's
  // name beside the program's own pages.
  auto* html = dynamic_cast<c_HTMLHelp*>(help);
  const String saved = html != nullptr ? html->GetHelpPath() : String();
  if (html != nullptr && !file.empty()) {
    std::string folder = saved.Std();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    html->SetHelpPath(String(folder + file.substr(0, file.rfind('.')) + "/"));
  }
  (void)help->Start(id);
  if (html != nullptr && !file.empty()) html->SetHelpPath(saved);
}

void KXHPT_RegisterCaseActions() {
  for (std::uint16_t id : {61, 62, 125, 126}) kx_RegisterAction(id, &ActBatchBewertung);
  for (std::uint16_t id : {295, 309}) kx_RegisterAction(id, &ActBewertungBaum);
  for (std::uint16_t id : {115, 145}) kx_RegisterAction(id, &ActArbeitsModus);
  kx_RegisterAction(128, &ActTrace);
  kx_RegisterAction(57, &ActAnwInfo);
  for (std::uint16_t id : {305, 306, 307, 308}) kx_RegisterAction(id, &ActReset);
  kx_RegisterAction(75, &ActClose);
  kx_RegisterAction(66, &ActTakeOver);
  for (std::uint16_t id : {68, 69, 70, 73}) kx_RegisterAction(id, &ActHelp);
  for (std::uint16_t id = 190; id <= 217; ++id)
    if (id != 194 && id != 200 && id != 207) kx_RegisterAction(id, &ActHelpTopic);
  kx_RegisterAction(285, &ActHelpTopic);
}
