#include "platform/ui/ui_filedlg.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/ui/ui_impl.h"

FileDialog::FileDialog(Window* parent, FileDialogKind kind) : m_parent(parent), m_kind(kind) {}

FileDialog::~FileDialog() = default;

void FileDialog::AddFilter(const String& name, const String& mask) { m_filters.emplace_back(name, mask); }

std::int16_t FileDialog::Execute() {
  QFileDialog dialog(ui_Widget(m_parent), ui_ToQt(m_title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(m_kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(m_kind == FileDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!m_defaultExt.IsEmpty()) dialog.setDefaultSuffix(ui_ToQt(m_defaultExt));
  QStringList filters;
  QString current;
  for (const auto& [name, mask] : m_filters) {
    QString masks = ui_ToQt(mask);
    masks.replace(';', ' ');
    QString filter = ui_ToQt(name) + " (" + masks + ")";
    filters << filter;
    if (name == m_curFilter) current = filter;
  }
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!current.isEmpty()) dialog.selectNameFilter(current);
  if (!m_path.IsEmpty()) {
    QFileInfo info(ui_ToQt(m_path));
    if (info.isDir()) {
      dialog.setDirectory(info.absoluteFilePath());
    } else {
      dialog.setDirectory(info.absolutePath());
      dialog.selectFile(info.fileName());
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  m_path = ui_FromQt(dialog.selectedFiles().first());
  return 1;
}
