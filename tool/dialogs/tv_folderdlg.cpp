#include "tool/dialogs/tv_folderdlg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tool/tv_texts.h"

namespace fs = std::filesystem;

TvFolderDlg::TvFolderDlg(Window* parent, TvTexts& texts, const std::string& start)
    : ModalDialog(parent), m_texts(texts), m_hint(this), m_tree(this), m_path(this), m_ok(this), m_cancel(this) {
  SetSizePixel({520, 520});
  m_hint.SetPosSizePixel({8, 8}, {504, 24});
  m_hint.SetText(texts.Message(41));
  m_tree.SetPosSizePixel({8, 36}, {504, 400});
  m_tree.SetSelectHdl(tl_MakeLink<&TvFolderDlg::OnSelect>(this));
  m_tree.SetDoubleClickHdl(tl_MakeLink<&TvFolderDlg::OnDoubleClick>(this));
  m_tree.SetExpandHdl(tl_MakeLink<&TvFolderDlg::OnExpand>(this));
  m_path.SetPosSizePixel({8, 442}, {504, 24});
  m_ok.SetPosSizePixel({8, 478}, {120, 30});
  m_ok.SetText(texts.Message(8));
  m_ok.SetClickHdl(tl_MakeLink<&TvFolderDlg::OnOk>(this));
  m_cancel.SetPosSizePixel({392, 478}, {120, 30});
  m_cancel.SetText(texts.Message(4));
  m_cancel.SetClickHdl(tl_MakeLink<&TvFolderDlg::OnCancel>(this));

  m_top = m_tree.InsertItem(nullptr, "Arbeitsplatz");
  m_drive = m_tree.InsertItem(m_top, "Festplatte(/)");
  InsertSubfolders(m_drive);
  m_tree.ExpandItem(m_top);
  // Open the tree along the start folder, one level ahead at each step.
  TreeItem at = m_drive;
  std::error_code ec;
  const fs::path folder = fs::path(start).lexically_normal();
  if (folder.is_absolute() && fs::is_directory(fs::symlink_status(folder, ec))) {
    for (const fs::path& part : folder.relative_path()) {
      if (part.empty()) continue;
      FillAhead(at);
      m_tree.ExpandItem(at);
      TreeItem next = nullptr;
      for (std::uint16_t i = 0; i < m_tree.GetChildCount(at) && next == nullptr; ++i) {
        if (m_tree.GetItemText(m_tree.GetChild(at, i)).Std() == part.string()) next = m_tree.GetChild(at, i);
      }
      if (next == nullptr) break;
      at = next;
    }
  }
  FillAhead(at);
  m_tree.ExpandItem(at);
  m_tree.SelectItem(at);
  m_path.SetText(PathOf(at));
}

std::string TvFolderDlg::PathOf(TreeItem item) const {
  if (item == nullptr || item == m_top) return std::string();
  std::vector<std::string> parts;
  for (TreeItem i = item; i != nullptr && i != m_drive && i != m_top; i = m_tree.GetParent(i))
    parts.push_back(m_tree.GetItemText(i).Std());
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
  return path.empty() ? "/" : path;
}

void TvFolderDlg::InsertSubfolders(TreeItem item) {
  const std::string folder = PathOf(item);
  if (folder.empty()) return;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (fs::is_directory(it->symlink_status(ec))) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) m_tree.InsertItem(item, name);
  ++m_read;
  SetText(tv_Fill(m_texts.Message(9), {std::to_string(m_read)}));
}

void TvFolderDlg::FillAhead(TreeItem item) {
  if (item == nullptr || item == m_top) return;
  for (std::uint16_t i = 0; i < m_tree.GetChildCount(item); ++i) {
    TreeItem child = m_tree.GetChild(item, i);
    if (m_tree.GetChildCount(child) == 0) InsertSubfolders(child);
  }
}

std::int32_t TvFolderDlg::OnSelect(void*) {
  m_path.SetText(PathOf(m_tree.GetSelected()));
  return 0;
}

std::int32_t TvFolderDlg::OnDoubleClick(void*) {
  OnSelect(nullptr);
  FillAhead(m_tree.GetSelected());
  m_fillOnExpand = false;
  return 0;
}

std::int32_t TvFolderDlg::OnExpand(void*) {
  if (m_fillOnExpand) {
    FillAhead(m_tree.ExpandedItem());
  } else {
    m_fillOnExpand = true;
  }
  return 0;
}

std::int32_t TvFolderDlg::OnOk(void*) {
  m_chosen = PathOf(m_tree.GetSelected());
  m_tree.Clear();
  EndDialog(1);
  return 0;
}

std::int32_t TvFolderDlg::OnCancel(void*) {
  m_chosen.clear();
  EndDialog(0);
  return 0;
}
