// The evaluation-list dialog: its list of stored lists and the run.
#include "print/c_kxdli01.h"

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/sb_fileutil.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "print/c_kxauswabfrage.h"
#include "print/c_kxdpr01.h"
#include "print/c_llazquery.h"
#include "print/c_llfzgklassequery.h"
#include "print/c_llherstellerquery.h"
#include "print/c_llstandzeitgrpquery.h"
#include "print/kx_meldung.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"
#include "print/dru_lesend.h"
#include "print/dru_text.h"

namespace {

constexpr std::uint16_t kAccel = 4884;
constexpr std::int16_t kRightDesigner = 8028;
constexpr std::uint16_t kMarkerLen = 21;
constexpr std::uint16_t kNameLen = 32;
constexpr double kMinFree = 10485760.0;

// The focus order of the tab keys and the neighbours of the direction keys.
constexpr utc_FocusRow kTabOrder[] = {
    {43, 23, 40, 0, 0}, {40, 43, 41, 0, 0}, {41, 40, 42, 0, 0}, {42, 41, 50, 0, 0}, {50, 42, 54, 0, 0},
    {54, 50, 44, 0, 0}, {44, 54, 45, 0, 0}, {45, 44, 52, 0, 0}, {52, 45, 21, 0, 0}, {21, 52, 23, 0, 0},
    {23, 21, 43, 0, 0}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kDirections[] = {
    {43, 40, 40, 23, 40}, {40, 43, 43, 43, 41}, {41, 43, 43, 40, 42}, {42, 43, 43, 41, 50},
    {50, 43, 43, 42, 44}, {44, 43, 44, 50, 45}, {45, 44, 45, 44, 52}, {52, 45, 52, 45, 21},
    {21, 52, 23, 52, 23}, {23, 21, 43, 21, 43}, {0, 0, 0, 0, 0}};

DLI_FilterStep g_filterStep = nullptr;
DLI_FilterEdit g_filterEdit = nullptr;

std::int16_t Box(Window* parent, BoxKind kind, std::uint16_t style, const std::string& text) {
  return ui_ShowBox(parent, kind, style, std::string(), text);
}

}  // namespace

void DLI_SetFilterStep(DLI_FilterStep step) { g_filterStep = step; }
void DLI_SetFilterEdit(DLI_FilterEdit edit) { g_filterEdit = edit; }

RC DLI_EditFilter(Window* parent, const std::string& query, const std::string& filterName, std::string* chosen) {
  static bool reported = false;
  if (g_filterEdit == nullptr) return ut_NotWired("DLI_FilterEdit", &reported);
  return g_filterEdit(parent, query, filterName, chosen);
}

std::unique_ptr<c_KxAuswAbfrage> DLI_MakeQuery(Window* parent, const String& query) {
  const std::string q = query.Std();
  if (q == res_String(4977, 68)) return std::make_unique<c_LlAzQuery>(parent);
  if (q == res_String(4977, 66)) return std::make_unique<c_LlFzgKlasseQuery>(parent);
  if (q == res_String(4977, 67)) return std::make_unique<c_LlStandzeitGrpQuery>(parent);
  if (q == res_String(4977, 65)) return std::make_unique<c_LlHerstellerQuery>(parent);
  return nullptr;
}

RC DLI_CheckRC(Window* parent, RC rc, const std::string& operation) {
  std::uint16_t item = 9;
  switch (rc) {
    case RC_OK: return RC_OK;
    case RC_CANCEL: return RC_CANCEL;
    case RC_DLI_GEMELDET: return RC_FAIL;
    case RC_PARAM: item = 1; break;
    case RC_NOROW: item = 2; break;
    case RC_DBERR: item = 3; break;
    case RC_DBWARN: item = 4; break;
    case RC_NOMEM: item = 5; break;
    case RC_NOCASES: item = 6; break;
    case RC_DBCLASS1: item = 7; break;
    default: break;
  }
  (void)Box(parent, BoxKind::Error, BOX_OK, Kx_ResFormat(4485, item, operation));
  return RC_CANCEL;
}

c_KXDLI01::c_KXDLI01(Window* parent)
    : c_SpinFieldHdl(parent, ResId(DLG_KXDLI01), false),
      m_pUser(std::make_unique<c_kxgKVRRKBKB_List>()) {
  m_filter.reference = Date::Today();
  m_pAccel = std::make_unique<Accelerator>(ResId(kAccel));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXDLI01::AcceleratorHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    Controls().Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
    return control;
  };
  m_pListe = static_cast<MultiListBox*>(add(new MultiListBox(this, ResId(DLI_LB_LISTEN)), DLI_LB_LISTEN,
                                            KIND_MULTILISTBOX));
  for (std::uint16_t id : {DLI_PB_NEU, DLI_PB_EDIT, DLI_PB_DELETE, DLI_PB_PRINT, DLI_PB_DESIGNER, DLI_PB_SETUP})
    add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  m_pZiel = static_cast<utc_ComboBox*>(add(new utc_ComboBox(this, ResId(DLI_CO_ZIEL)), DLI_CO_ZIEL,
                                           KIND_COMBOBOX_LIST));
  add(new c_POSITIVE_SPINFIELD(this, ResId(DLI_SP_KOPIEN)), DLI_SP_KOPIEN, 5);
  add(new OKButton(this, ResId(DLI_PB_OK)), DLI_PB_OK, KIND_PUSHBUTTON);
  add(new HelpButton(this, ResId(DLI_PB_HELP)), DLI_PB_HELP, 36);
  for (std::uint16_t id : {46, 51}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (std::uint16_t id : {48, 49, 53}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  m_pZiel->Init(&Controls(), Link());
  m_pZiel->SetReadOnly(true);
  Controls().Complete(DLI_LB_LISTEN, m_pAccel.get(), 1, this);
  (void)AddSpinField(DLI_SP_KOPIEN, 1, 1, 99, 1);
  auto* kopien = static_cast<c_SPINFIELD*>(Controls().FindControl(DLI_SP_KOPIEN));
  kopien->SetMaxTextLen(2);
  kopien->SetValue(std::int32_t{1});
  m_vorherFokus = Controls().SetFocusHdl(tl_MakeLink<&c_KXDLI01::CommonFocusHandler>(this));
  auto click = [this](std::uint16_t id, Link link) { static_cast<Button*>(Controls().FindControl(id))->SetClickHdl(link); };
  click(DLI_PB_NEU, tl_MakeLink<&c_KXDLI01::PbNeuClickHdl>(this));
  click(DLI_PB_EDIT, tl_MakeLink<&c_KXDLI01::PbEditClickHdl>(this));
  click(DLI_PB_DELETE, tl_MakeLink<&c_KXDLI01::PbDeleteClickHdl>(this));
  click(DLI_PB_PRINT, tl_MakeLink<&c_KXDLI01::PbPrintClickHdl>(this));
  click(DLI_PB_DESIGNER, tl_MakeLink<&c_KXDLI01::PbDesignerClickHdl>(this));
  click(DLI_PB_SETUP, tl_MakeLink<&c_KXDLI01::PbPrinterSetupClickHdl>(this));
  click(DLI_PB_OK, tl_MakeLink<&c_KXDLI01::PbOKClickHdl>(this));
  m_pListe->SetSelectHdl(tl_MakeLink<&c_KXDLI01::ListeSelectHdl>(this));
  m_pListe->SetDoubleClickHdl(tl_MakeLink<&c_KXDLI01::ListeDoubleClickHdl>(this));
  (void)Kx_CheckRC(Load_DProdListe());
  if (m_pListe->GetEntryCount() > 0) m_pListe->SelectEntryPos(0);
  EnablePushbuttons(true);
  (void)ListeSelectHdl(nullptr);
  (void)m_pUser->Load();
  for (enPrintTarget t = 1; !ll_GetPrintTargetName(t).IsEmpty(); ++t) m_pZiel->InsertEntry(ll_GetPrintTargetName(t));
  if (m_pZiel->GetEntryCount() > 0) m_pZiel->SetTextAndSelect(m_pZiel->GetEntry(0));
}

c_KXDLI01::~c_KXDLI01() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

String c_KXDLI01::EraseTrail(const String& text) { return String(dru_TrimRight(text.Std().c_str())); }

String c_KXDLI01::ChangeDprodName(const String& text, bool add) const {
  std::string s = text.Std();
  if (!add) {
    if (s.size() > kNameLen) s.erase(kNameLen, kMarkerLen);
    return String(s);
  }
  s.resize(kNameLen, ' ');
  s += res_String(4484, m_kdli.KDLI_KZ_DRUCK == 1 ? 11 : 12);
  s += res_String(4484, m_kdli.KDLI_KZ_FILTER == 1 ? 13 : 15);
  return String(s);
}

RC c_KXDLI01::Load_DProdListe() {
  Controls().PushState(nullptr);
  m_pListe->Clear();
  m_pListe->SetText(String());
  const RC rc = dru_Lesend([this] {
    t_KVRRKDLI row;
    (void)sql_KVRRKDLI_Init(&row);
    RC r = sql_KVRRKDLI_CRead(cv2_lDbIdDisk, "WHERE KDLI_LKZ='D  ' AND KDLI_SPR='D  ' ORDER BY KDLI_LISTE", &row);
    for (; r == RC_OK; r = sql_KVRRKDLI_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      m_kdli = row;
      m_pListe->InsertEntry(ChangeDprodName(String(row.KDLI_LISTE), true));
    }
    (void)sql_KVRRKDLI_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc_NoRowIsOk(r);
  });
  m_pListe->SetNoSelection();
  Controls().PopState();
  if (rc != RC_OK) return rc;
  return m_pListe->GetEntryCount() > 0 ? RC_OK : RC_CANCEL;
}

RC c_KXDLI01::GetDruckproduktDaten(const String& entry) {
  const std::string name = EraseTrail(ChangeDprodName(entry, false)).Std();
  (void)sql_KVRRKDLI_Init(&m_kdli);
  return dru_Lesend([this, &name] {
    std::string clause = "WHERE KDLI_LISTE = ";
    sql_AppendQuoted(clause, name);
    t_KVRRKDLI row;
    (void)sql_KVRRKDLI_Init(&row);
    RC r = sql_KVRRKDLI_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    if (r == RC_OK) m_kdli = row;
    (void)sql_KVRRKDLI_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return r;
  });
}

RC c_KXDLI01::Delete_DProd(const String& entry) {
  const std::string name = EraseTrail(ChangeDprodName(entry, false)).Std();
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  std::string clause = "WHERE KDLI_LISTE = ";
  sql_AppendQuoted(clause, name);
  rc = sql_KVRRKDLI_CDelete(cv2_lDbIdDisk, clause.c_str());
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
  } else {
    rc = sql_TaCommit(ta, nullptr);
  }
  if (rc == RC_NOROW) {
    (void)Box(this, BoxKind::Error, BOX_OK, Kx_ResFormat(4484, 5, name));
    return RC_CANCEL;
  }
  return rc;
}

void c_KXDLI01::EnablePushbuttons(bool enable) {
  for (std::uint16_t id : {DLI_PB_NEU, DLI_PB_EDIT, DLI_PB_DELETE, DLI_PB_OK, DLI_PB_HELP, DLI_PB_SETUP, DLI_PB_PRINT,
                           DLI_CO_ZIEL, DLI_SP_KOPIEN, DLI_LB_LISTEN})
    Controls().FindControl(id)->Enable(enable);
  Controls().FindControl(DLI_PB_DESIGNER)->Enable(enable && Kxg_CheckRecht(kRightDesigner, false, nullptr));
}

std::int32_t c_KXDLI01::ListeSelectHdl(void*) {
  const std::uint16_t selected = m_pListe->GetSelectEntryCount();
  for (std::uint16_t id : {DLI_PB_EDIT, DLI_PB_DELETE, DLI_PB_PRINT, DLI_CO_ZIEL, DLI_SP_KOPIEN})
    Controls().FindControl(id)->Enable(selected > 0);
  Controls().FindControl(DLI_PB_DESIGNER)->Enable(selected == 1 && Kxg_CheckRecht(kRightDesigner, false, nullptr));
  return 0;
}

std::int32_t c_KXDLI01::ListeDoubleClickHdl(void*) { return PbEditClickHdl(nullptr); }

std::int32_t c_KXDLI01::PbNeuClickHdl(void*) {
  Controls().PushState(m_pAccel.get());
  {
    c_KXDPR01 dialog(this, String(), 0, m_pUser.get());
    (void)dialog.Execute();
  }
  Controls().PopState();
  (void)Kx_CheckRC(Load_DProdListe());
  (void)ListeSelectHdl(nullptr);
  return 0;
}

std::int32_t c_KXDLI01::PbEditClickHdl(void*) {
  if (m_pListe->GetSelectEntryCount() == 0) {
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(4484, 3));
    return 0;
  }
  const std::uint16_t pos = m_pListe->GetSelectEntryPos(0);
  const String entry = m_pListe->GetEntry(pos);
  const String name = EraseTrail(ChangeDprodName(entry, false));
  Controls().PushState(m_pAccel.get());
  {
    c_KXDPR01 dialog(this, name, 1, m_pUser.get());
    (void)dialog.Execute();
  }
  Controls().PopState();
  // The entry follows the stored row, whatever the administration did.
  if (GetDruckproduktDaten(entry) == RC_OK) {
    m_pListe->RemoveEntry(pos);
    m_pListe->InsertEntry(ChangeDprodName(String(m_kdli.KDLI_LISTE), true), pos);
  }
  (void)ListeSelectHdl(nullptr);
  return 0;
}

std::int32_t c_KXDLI01::PbDeleteClickHdl(void*) {
  const std::uint16_t selected = m_pListe->GetSelectEntryCount();
  if (selected == 0) {
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(4484, 3));
    return 0;
  }
  if (Box(this, BoxKind::Query, BOX_YES_NO, res_String(4484, 1)) != BOXRET_YES) return 0;
  for (std::uint16_t i = 0; i < selected && m_pListe->GetSelectEntryCount() > 0; ++i) {
    const std::uint16_t pos = m_pListe->GetSelectEntryPos(0);
    const String entry = m_pListe->GetEntry(pos);
    (void)Kx_CheckRC(Delete_DProd(entry));
    m_pListe->RemoveEntry(pos);
  }
  (void)Kx_CheckRC(Load_DProdListe());
  (void)ListeSelectHdl(nullptr);
  return 0;
}

enPrintTarget c_KXDLI01::ZielCode() const {
  const String shown = m_pZiel->GetText();
  for (enPrintTarget t = 1; !ll_GetPrintTargetName(t).IsEmpty(); ++t)
    if (ll_GetPrintTargetName(t) == shown) return t;
  return 1;
}

std::int32_t c_KXDLI01::PbPrintClickHdl(void*) {
  const enPrintTarget target = ZielCode();
  m_filter.text.clear();
  m_gedruckt.clear();
  Controls().PushState(nullptr);
  EnablePushbuttons(false);
  const std::int32_t copies = static_cast<c_SPINFIELD*>(Controls().FindControl(DLI_SP_KOPIEN))->GetValue();
  // The run writes its work files beside the database; ask before it runs
  // short of room.
  std::string drive;
  if (IN_GetPrivateProfileString("TBWIN", "TRANSBASE", drive, "KVRCV2.INI") > 0) {
    drive = drive.substr(0, 3);
  } else {
    drive = IN_UserTempPath();
  }
  bool run = true;
  if (IN_GetDiskFreeSpace(drive.c_str()) < kMinFree)
    run = Box(this, BoxKind::Query, BOX_YES_NO, res_String(4484, 14)) == BOXRET_YES;
  if (run) {
    if (target != 1) {
      const std::string marker = res_String(4484, 11);
      for (std::uint16_t i = 0; i < m_pListe->GetEntryCount(); ++i)
        if (m_pListe->GetEntry(i).Std().find(marker) != std::string::npos) m_pListe->SelectEntryPos(i);
    }
    Window* caption = Kxg_GetHptTitelFenster();
    for (std::uint16_t i = 0; i < m_pListe->GetEntryCount(); ++i) {
      if (!m_pListe->IsEntryPosSelected(i)) continue;
      if (GetDruckproduktDaten(m_pListe->GetEntry(i)) != RC_OK) {
        (void)Box(this, BoxKind::Error, BOX_OK, res_String(4484, 8));
        continue;
      }
      const RC filter = PrepareFilter(String(dru_TrimRight(m_kdli.KDLI_ABFRAGE)));
      if (filter != RC_OK) {
        if (filter != RC_CANCEL) (void)Kx_CheckRC(filter);
        continue;
      }
      if (caption != nullptr) caption->SetText(String(dru_TrimRight(m_kdli.KDLI_LISTE) + " .."));
      m_nKopien = copies;
      if (PrintQuery(target, String(dru_TrimRight(m_kdli.KDLI_ABFRAGE)), String(dru_TrimRight(m_kdli.KDLI_LAYOUT))) == RC_OK)
        m_gedruckt.push_back(dru_TrimRight(m_kdli.KDLI_LISTE));
    }
    if (m_pListe->GetEntryCount() > 0) {
      m_pListe->SetNoSelection();
      if (caption != nullptr) caption->SetText(String());
    }
  }
  EnablePushbuttons(true);
  (void)ListeSelectHdl(nullptr);
  Controls().PopState();
  return 0;
}

RC c_KXDLI01::PrepareFilter(const String& query) {
  m_filter.name = dru_TrimRight(m_kdli.KDLI_KTAF_NAME);
  m_filter.user = -1;
  m_filter.reference = Date(1, 1, 1601);
  static bool reported = false;
  if (g_filterStep == nullptr) return ut_NotWired("DLI_FilterStep", &reported);
  return g_filterStep(this, query.Std(), dru_TrimRight(m_kdli.KDLI_LISTE), m_kdli.KDLI_KZ_FILTER == 1, &m_filter);
}

RC c_KXDLI01::PrintQuery(enPrintTarget target, const String& query, const String& layout) {
  if (query.IsEmpty()) return RC_CANCEL;
  std::unique_ptr<c_KxAuswAbfrage> list = DLI_MakeQuery(this, query);
  if (!list) {
    (void)Box(this, BoxKind::Error, BOX_OK, "unbekannte Abfrage");
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(19400, 1));
    return RC_FAIL;
  }
  list->SetAbfrageParameter(String(m_filter.name), m_filter.text, m_filter.extended, m_filter.user, m_filter.reference);
  RC rc = list->Ausfuehren();
  // No matching case and an unwired call have told the user already.
  if (rc != RC_OK && rc != RC_NOCASES && rc != RC_NOTWIRED) (void)Kx_CheckRC(rc);
  if (rc == RC_OK) {
    std::uint32_t records = list->GetAnzahlSaetze();
    std::int32_t boxType = 0;
    std::int32_t copies = m_nKopien;
    if (!list->StartPrint(target, query, layout, records, boxType, 0, copies, m_pDrucker.get(), false, m_sExportPfad))
      rc = RC_PRINTERR;
  }
  list->Beenden();
  return rc;
}

std::int32_t c_KXDLI01::PbDesignerClickHdl(void*) {
  Controls().PushState(nullptr);
  EnablePushbuttons(false);
  if (m_pListe->GetEntryCount() > 0 && m_pListe->GetSelectEntryCount() == 1) {
    if (GetDruckproduktDaten(m_pListe->GetSelectEntry(0)) != RC_OK) {
      (void)Box(this, BoxKind::Error, BOX_OK, res_String(4484, 8));
    } else {
      // The per-case evaluation declares every field a list layout may use.
      c_LlAzQuery list(this);
      (void)list.StartDesigner(true, String(dru_TrimRight(m_kdli.KDLI_ABFRAGE)), String(dru_TrimRight(m_kdli.KDLI_LAYOUT)), nullptr,
                               nullptr, nullptr);
    }
  }
  m_pListe->SetNoSelection();
  EnablePushbuttons(true);
  (void)ListeSelectHdl(nullptr);
  Controls().PopState();
  return 0;
}

std::int32_t c_KXDLI01::PbPrinterSetupClickHdl(void*) {
  if (!m_pDrucker) m_pDrucker = std::make_unique<Printer>();
  PrinterSetupDialog setup(this, m_pDrucker.get());
  (void)setup.Execute();
  return 0;
}

std::int32_t c_KXDLI01::PbOKClickHdl(void*) {
  EndDialog(2);
  return 0;
}

std::int32_t c_KXDLI01::AcceleratorHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if (code == 47) {
    EndDialog(2);
  } else if (code >= 1 && code <= 4) {
    Controls().SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kDirections);
  } else if (code == 10 || code == 11) {
    Controls().SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabOrder);
  }
  return 0;
}

std::int32_t c_KXDLI01::CommonFocusHandler(void* control) {
  if (Window* focus = Controls().GetFocusControl()) Kxg_ZeigeTitel(focus);
  return m_vorherFokus.Call(control);
}

RC c_KXDLI01::Kx_CheckRC(RC rc) {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
  const RC out = DLI_CheckRC(this, rc, std::string());
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  return out;
}
