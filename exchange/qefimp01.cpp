#include "exchange/qefimp01.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/gz_mig.h"
#include "exchange/qef.h"
#include "exchange/qef_progressdialog.h"
#include "exchange/qef_util.h"
#include "exchange/qef_xml.h"
#include "exchange/qefimp02.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"
#include "store/sb_parm.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktba.h"
#include "toolkit/in_wait.h"
#include "toolkit/listdlg.h"
#include "users/sb_azgen.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kTexts = 21551, kFileTexts = 21553;
constexpr std::int32_t KIND_RADIOBUTTON = 34, KIND_HELPBUTTON = 36, KIND_CANCELBUTTON = 37;
constexpr char kApplication[] = "AL  ";
constexpr char kGroup[] = "IMPORT";
constexpr std::size_t kColPlate = 14, kColChanged = 46, kColFileRef = 67, kColPosition = 99;

std::string Text(std::uint16_t item) { return res_String(kTexts, item); }

// The text padded with blanks (or cut) to `column` characters.
void PadTo(std::string& line, std::size_t column) { line.resize(column, ' '); }

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Formatted(std::uint16_t item, const std::string& value) {
  utc_String text;
  text.PrintfRes(kTexts, item, value.c_str());
  return text.Std();
}

// Text blocks of the case ("G") carry the case number in their name.
void RenameTextBlocks(t_NdKVRRKAKT* tree) {
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTBA]; n; n = n->pNext) {
    auto* row = static_cast<t_KVRRKTBA*>(n->pData);
    if (row == nullptr || row->KTBA_TYP[0] != 'G') continue;
    std::snprintf(row->KTBA_NAME, sizeof row->KTBA_NAME, "%s", TrimmedRight(tree->pData->KAKT_AZ).c_str());
  }
}

}  // namespace

QEFDialogIMP01::QEFDialogIMP01(Window* parent, Window* statusBar, const Link& helpText, const Link& caseHook,
                               const std::string& file, bool keepFile, const std::vector<std::string>& cases,
                               bool forceNewNumber)
    : ModalDialog(parent, ResId(21501)),
      m_statusBar(statusBar),
      m_helpText(helpText),
      m_caseHook(caseHook),
      m_sFile(file),
      m_bAutomatic(!file.empty()),
      m_bKeepFile(keepFile),
      m_cases(cases) {
  auto add = [this](auto* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
    return control;
  };
  m_list = add(new MultiListBox(this, ResId(157)), 157, KIND_MULTILISTBOX);
  m_header = add(new FixedText(this, ResId(154)), 154, KIND_FIXEDTEXT);
  m_choiceCaption = add(new FixedText(this, ResId(158)), 158, KIND_FIXEDTEXT);
  for (std::int16_t c = 0; c < 3; ++c)
    m_choice[c] = add(new RadioButton(this, ResId(static_cast<std::uint16_t>(159 + c))),
                      static_cast<std::uint16_t>(159 + c), KIND_RADIOBUTTON);
  m_remove = add(new CheckBox(this, ResId(156)), 156, KIND_CHECKBOX);
  m_import = add(new PushButton(this, ResId(151)), 151, KIND_PUSHBUTTON);
  m_close = add(new PushButton(this, ResId(152)), 152, KIND_CANCELBUTTON);
  (void)add(new HelpButton(this, ResId(153)), 153, KIND_HELPBUTTON);
  m_import->SetClickHdl(tl_MakeLink<&QEFDialogIMP01::OnImport>(this));
  m_close->SetClickHdl(tl_MakeLink<&QEFDialogIMP01::OnClose>(this));
  m_list->SetSelectHdl(tl_MakeLink<&QEFDialogIMP01::OnListSelect>(this));
  m_list->SetDoubleClickHdl(tl_MakeLink<&QEFDialogIMP01::OnImport>(this));
  for (RadioButton* button : m_choice) button->SetClickHdl(tl_MakeLink<&QEFDialogIMP01::OnRBtnClick>(this));
  m_accel = std::make_unique<Accelerator>(ResId(21530));
  m_accel->SetSelectHdl(tl_MakeLink<&QEFDialogIMP01::AccelHandler>(this));
  if (!cv2_bStopGUI)
    if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());
  (void)m_controls.SetFocusHdl(tl_MakeLink<&QEFDialogIMP01::OnGetFocus>(this));
  m_controls.Complete(157, m_accel.get(), 1, this);

  std::string header = TrimmedRight(Text(108));
  PadTo(header, kColPlate);
  header += TrimmedRight(Text(109));
  PadTo(header, kColChanged);
  header += TrimmedRight(Text(110));
  PadTo(header, kColFileRef);
  header += Text(111);
  m_header->SetText(String(header));
  m_choiceCaption->SetText(String(Text(101)));
  for (std::int16_t c = 0; c < 3; ++c) m_choice[c]->SetText(String(Text(102 + c)));
  m_choice[CHOICE_ASK]->Check();
  if (forceNewNumber) {
    m_choice[CHOICE_ASK]->Disable();
    m_choice[CHOICE_OVERWRITE]->Disable();
    m_choice[CHOICE_NEW_NUMBER]->Check();
    m_nChoice = CHOICE_NEW_NUMBER;
  }
  m_import->Disable();
  m_progress = std::make_unique<QEF_ProgressDialog>(this, true);
  m_progress->Stop();
  // The file is asked for once the dialog is on the screen.
  m_start.SetTimeout(20);
  m_start.SetTimeoutHdl(tl_MakeLink<&QEFDialogIMP01::OnStart>(this));
  m_start.Start();
}

QEFDialogIMP01::~QEFDialogIMP01() {
  m_start.Stop();
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  if (!m_sTempFile.empty()) {
    std::error_code ec;
    fs::remove(m_sTempFile, ec);
  }
}

std::string QEFDialogIMP01::FormatListLine(const qef_IndexEntry& entry, std::size_t position) {
  std::string line = entry.az;
  PadTo(line, kColPlate);
  line += entry.plate;
  PadTo(line, kColChanged);
  if (sqlt_DtGet(entry.changed, DT_YY) > 0) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d %02d:%02d:%02d", sqlt_DtGet(entry.changed, DT_DD),
                  sqlt_DtGet(entry.changed, DT_MO), sqlt_DtGet(entry.changed, DT_YY), sqlt_DtGet(entry.changed, DT_HH),
                  sqlt_DtGet(entry.changed, DT_MI), sqlt_DtGet(entry.changed, DT_SS));
    line += stamp;
  }
  PadTo(line, kColFileRef);
  line += entry.fileRef;
  PadTo(line, kColPosition);
  line += std::to_string(position);
  return line;
}

std::int32_t QEFDialogIMP01::OnStart(Timer*) {
  if (!IsInExecute() || !IsVisible()) {
    m_start.Start();
    return 0;
  }
  if (m_bStarted) return 0;
  m_bStarted = true;
  if (!ChooseFile()) return 0;
  if (m_bAutomatic) {
    Hide();
    OnImport(nullptr);
    OnClose(nullptr);
  }
  return 0;
}

void QEFDialogIMP01::Log(const std::string& text) {
  if (m_statusBar) m_statusBar->SetText(String(text));
  m_log.push_back(text);
}

void QEFDialogIMP01::End() { EndDialog(m_nResult); }

bool QEFDialogIMP01::ChooseFile() {
  if (!m_bAutomatic) {
    utc_ApplParameter parameter(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication);
    String folder;
    String extension;
    (void)parameter.Read(&folder, kGroup, "PFAD");
    (void)parameter.Read(&extension, kGroup, "EXTENSION");
    FileDialog dialog(this, FileDialogKind::Open);
    dialog.SetText(String(Text(83)));
    const std::pair<std::uint16_t, const char*> filters[] = {{84, "qef"}, {92, "zip"}, {100, "xml"}, {85, "*"}};
    for (const auto& [item, ext] : filters) {
      dialog.AddFilter(String(Text(item)), String(std::string("*.") + ext));
      if (extension.Std() == ext) dialog.SetCurFilter(String(Text(item)));
    }
    dialog.SetDefaultExt("qef");
    if (folder.Len() > 0) dialog.SetPath(folder);
    if (dialog.Execute() == 1) {
      m_sFile = dialog.GetPath().Std();
      const std::string ext = Lower(fs::path(m_sFile).extension().string());
      const bool known = ext == ".qef" || ext == ".zip" || ext == ".xml";
      (void)parameter.Write(String(known ? ext.substr(1) : "*"), kGroup, "EXTENSION");
    }
  }
  if (m_sFile.empty()) {
    End();
    return false;
  }
  const fs::path chosen = fs::absolute(m_sFile);
  const std::string ext = Lower(chosen.extension().string());
  m_sReadFile = chosen.string();
  if (ext == ".zip") {
    // An archive is unpacked beside itself, never over an exchange file or
    // side-file folder of the same name.
    fs::path qef = chosen;
    qef.replace_extension(".qef");
    fs::path folder = chosen;
    folder.replace_extension();
    std::string existing;
    std::error_code ec;
    if (fs::exists(qef, ec)) existing += "\n" + qef.filename().string();
    if (fs::exists(folder, ec)) existing += "\n" + folder.filename().string();
    if (!existing.empty()) {
      utc_String text;
      text.PrintfRes(kTexts, 93, chosen.parent_path().string().c_str(), existing.c_str());
      (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, "", text.Std());
      return true;
    }
    m_progress->SetTextAndPercent(Text(94), 0);
    m_progress->CenterAndShow();
    Qef_Klasse unpack;
    const RC rc = unpack.qef_Unzip(chosen.string(), false, nullptr);
    m_progress->Stop();
    if (rc != RC_OK) {
      (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, "", Text(62));
      End();
      return false;
    }
    m_bUnpacked = true;
    m_sReadFile = qef.string();
  } else if (ext == ".xml") {
    // The XML form is converted into a private temporary exchange text.
    std::string name = (fs::temp_directory_path() / "kxqefXXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    c_QefXML xml;
    xml.SetXmlFile(chosen.string());
    xml.SetQefFile(name);
    RC rc = fd >= 0 ? xml.SetTransferMode(20) : RC_FAIL;
    if (rc == RC_OK) rc = xml.Transfer();
    if (fd >= 0) m_sTempFile = name;
    if (rc != RC_OK) {
      (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, "", Text(62));
      End();
      return false;
    }
    m_sReadFile = name;
  }

  m_run = std::make_unique<qef_ImportRun>(m_sReadFile, m_nChoice, tl_MakeLink<&QEFDialogIMP01::OnRunLog>(this));
  m_run->SetProgress(m_progress.get());
  m_run->SetPostImport(m_caseHook);
  m_run->SetResolver([this](t_NdKVRRKAKT* tree, const std::string& listed) {
    return ResolveExistingCase(tree, listed);
  });
  Log(Formatted(112, chosen.filename().string()));
  RC rc = RC_OK;
  {
    InAutoWait wait;
    m_progress->CenterAndShow();
    rc = m_run->ReadIndex();
    m_progress->Stop();
  }
  // The index read is the one lock test: a file it cannot open or lock
  // ends the dialog.
  if (rc == RC_FILEOPEN || rc == RC_QEF_LOCKED) {
    (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, "",
                     rc == RC_FILEOPEN ? Text(62) : res_String(kFileTexts, 137));
    m_run.reset();
    End();
    return false;
  }
  m_nListed = 0;
  const auto& index = m_run->Index();
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (index[i].country != "D  " && TrimmedRight(index[i].country) != "D") continue;
    m_list->InsertEntry(String(FormatListLine(index[i], i)));
    ++m_nListed;
  }
  return true;
}

std::int32_t QEFDialogIMP01::OnRunLog(char* text) {
  Log(text ? text : "");
  return 0;
}

std::int16_t QEFDialogIMP01::ResolveExistingCase(t_NdKVRRKAKT* tree, const std::string& listed) {
  const std::string before = TrimmedRight(tree->pData->KAKT_AZ);
  std::int16_t answer = QEF_EXIST_STOP;
  if (m_nChoice == CHOICE_NEW_NUMBER) {
    // A number from the user's case-number generator, switched on for this
    // case when it is off.
    const bool wasOn = SbIsAzGenOn(cv2_nCurrentUser);
    if (!wasOn) (void)SbSetAzGenOn(cv2_nCurrentUser, true);
    std::string number;
    SbGenAzn(number);
    if (!wasOn) (void)SbSetAzGenOn(cv2_nCurrentUser, false);
    if (number.empty()) return QEF_EXIST_STOP;
    (void)sql_AZMigrate(tree, number.c_str());
    answer = QEF_EXIST_TRY;
  } else {
    m_progress->Stop();
    QEFDialogIMP02 dialog(this, tree, listed);
    answer = dialog.Execute();
    m_progress->CenterAndShow();
  }
  if (answer == QEF_EXIST_TRY && TrimmedRight(tree->pData->KAKT_AZ) != before) {
    RenameTextBlocks(tree);
    (void)m_caseHook.Call(tree);
  }
  return answer;
}

void QEFDialogIMP01::ImportSelected() {
  if (!m_run) return;
  m_bRemoveImported = m_remove->IsChecked() && !m_bKeepFile;
  // The chosen lines name their case by its position in the file.
  std::vector<std::string> cases;
  std::vector<String> lines;
  const auto& index = m_run->Index();
  if (m_bAutomatic && !m_cases.empty()) {
    cases = m_cases;
  } else {
    for (std::uint16_t i = 0; i < m_list->GetEntryCount(); ++i) {
      if (!m_bAutomatic && !m_list->IsEntryPosSelected(i)) continue;
      const std::string line = m_list->GetEntry(i).Std();
      const std::size_t position =
          line.size() > kColPosition ? std::strtoul(line.c_str() + kColPosition, nullptr, 10) : index.size();
      if (position >= index.size()) continue;
      cases.push_back(index[position].az);
      lines.push_back(m_list->GetEntry(i));
    }
  }
  if (cases.empty()) return;
  m_run->SetChoice(m_nChoice);
  m_progress->CenterAndShow();
  (void)m_run->ImportCases(cases);
  m_progress->Stop();
  for (std::size_t i = 0; i < m_run->Results().size(); ++i) {
    const auto& [az, rc] = m_run->Results()[i];
    if (rc == RC_OK) {
      Log(Formatted(113, az));
      if (m_bRemoveImported && i < lines.size()) m_list->RemoveEntry(m_list->GetEntryPos(lines[i]));
    } else if (rc == RC_CANCEL) {
      Log(Formatted(115, az));
    } else {
      utc_String text;
      text.PrintfRes(kTexts, 114, az.c_str(), static_cast<int>(rc));
      Log(text.Std());
    }
    m_nResult = rc == RC_OK ? 0 : rc == RC_CANCEL ? 2 : 3;
  }
}

std::int32_t QEFDialogIMP01::OnImport(void*) {
  if (!m_run) return 0;
  m_import->Disable();
  m_log.clear();
  if (!m_bAutomatic) Hide();
  Log(Text(68));
  ImportSelected();
  Log(Text(69));
  RunLogWindow();
  if (!m_bAutomatic) {
    Show();
    // The folder of the file is offered first next time.
    utc_ApplParameter parameter(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication);
    (void)parameter.Write(String(fs::absolute(m_sFile).parent_path().string()), kGroup, "PFAD");
    OnListSelect(nullptr);
    m_close->GrabFocus();
  }
  return 0;
}

void QEFDialogIMP01::RunLogWindow() {
  cv2_ListDialog window(this, Link(), String(Text(107)), false, nullptr, nullptr, false, false);
  for (const std::string& line : m_log) window.AddItem(line.c_str());
  (void)window.Execute();
}

std::int32_t QEFDialogIMP01::OnClose(void*) {
  if (m_run && m_nListed > 0 && m_list->GetEntryCount() < m_nListed && m_bRemoveImported) {
    InAutoWait wait;
    Log(Text(88));
    (void)m_run->RemoveImportedCases();
  }
  if (m_bUnpacked) {
    // The archive gets back what is left of its file when cases left it;
    // otherwise it stays as it was and the unpacked copy goes.
    Qef_Klasse archive;
    if (m_bRemoveImported && fs::exists(m_sReadFile))
      (void)archive.qef_Zip(m_sReadFile, true, false, nullptr);
    else
      (void)archive.qef_DeleteQefFileandBlobs(m_sReadFile, false);
  }
  End();
  return 0;
}

std::int32_t QEFDialogIMP01::OnListSelect(void*) {
  bool any = false;
  for (std::uint16_t i = 0; i < m_list->GetSelectEntryCount() && !any; ++i)
    any = m_list->GetSelectEntry(i).Len() > 0;
  if (any) m_import->Enable();
  else m_import->Disable();
  return 0;
}

std::int32_t QEFDialogIMP01::OnGetFocus(utc_ControlList* controls) {
  if (Window* focus = controls ? controls->GetFocusControl() : nullptr; focus && m_helpText.IsSet())
    (void)m_helpText.Call(focus);
  return 1;
}

std::int32_t QEFDialogIMP01::AccelHandler(Accelerator* accel) {
  // Focus order of the list and the buttons: (control, previous, next, up, down).
  static const utc_FocusRow kFocus[] = {
      {157, 153, 151, 0, 0}, {153, 152, 157, 0, 0}, {152, 151, 153, 0, 0}, {151, 157, 152, 157, 0}, {0, 0, 0, 0, 0}};
  const std::uint16_t item = accel->GetCurItemId();
  if ((item >= 1 && item <= 4) || item == 10 || item == 11) {
    m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kFocus);
    return 1;
  }
  if (item == 9) {
    if (m_controls.GetFocusId() == 157) {
      if (m_import->IsEnabled()) OnImport(nullptr);
    } else if (auto* button = dynamic_cast<Button*>(m_controls.GetFocusControl())) {
      button->Click();
    }
    return 1;
  }
  if (item == 128) {
    OnClose(nullptr);
    return 1;
  }
  return 0;
}

std::int32_t QEFDialogIMP01::OnRBtnClick(void*) {
  m_nChoice = m_choice[CHOICE_OVERWRITE]->IsChecked()    ? CHOICE_OVERWRITE
              : m_choice[CHOICE_NEW_NUMBER]->IsChecked() ? CHOICE_NEW_NUMBER
                                                         : CHOICE_ASK;
  return 0;
}
