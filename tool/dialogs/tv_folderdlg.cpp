#include "tool/dialogs/tv_folderdlg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tool/tv_texts.h"

namespace fs = std::filesystem;

TvFolderDlg::TvFolderDlg(Window* parent, TvTexts& texts, std::string start)
    : ModalDialog(parent), m_texts(texts), m_hint(this), m_path(this), m_list(this), m_ok(this), m_cancel(this) {
  SetSizePixel({520, 520});
  m_hint.SetPosSizePixel({8, 8}, {504, 24});
  m_hint.SetText(texts.Message(41));
  m_list.SetPosSizePixel({8, 36}, {504, 400});
  m_list.SetDoubleClickHdl(tl_MakeLink<&TvFolderDlg::OnOpen>(this));
  m_path.SetPosSizePixel({8, 442}, {504, 24});
  m_ok.SetPosSizePixel({8, 478}, {120, 30});
  m_ok.SetText(texts.Message(8));
  m_ok.SetClickHdl(tl_MakeLink<&TvFolderDlg::OnOk>(this));
  m_cancel.SetPosSizePixel({392, 478}, {120, 30});
  m_cancel.SetText(texts.Message(4));
  m_cancel.SetClickHdl(tl_MakeLink<&TvFolderDlg::OnCancel>(this));
  Open(start);
}

void TvFolderDlg::Open(const std::string& folder) {
  m_folder = fs::path(folder).lexically_normal().string();
  if (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(m_folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (fs::is_directory(it->symlink_status(ec))) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  m_list.Clear();
  if (m_folder != "/") m_list.InsertEntry("..");
  for (const std::string& name : names) m_list.InsertEntry(name);
  m_path.SetText(m_folder);
  SetText(tv_Fill(m_texts.Message(9), {std::to_string(names.size())}));
}

std::int32_t TvFolderDlg::OnOpen(void*) {
  if (m_list.GetSelectEntryCount() == 0) return 0;
  const std::string name = m_list.GetSelectEntry().Std();
  Open(name == ".." ? fs::path(m_folder).parent_path().string() : m_folder + (m_folder == "/" ? "" : "/") + name);
  return 0;
}

std::int32_t TvFolderDlg::OnOk(void*) {
  m_chosen = m_folder;
  if (m_list.GetSelectEntryCount() != 0 && m_list.GetSelectEntry().Std() != "..")
    m_chosen += (m_folder == "/" ? "" : "/") + m_list.GetSelectEntry().Std();
  EndDialog(1);
  return 0;
}

std::int32_t TvFolderDlg::OnCancel(void*) {
  m_chosen.clear();
  EndDialog(0);
  return 0;
}
