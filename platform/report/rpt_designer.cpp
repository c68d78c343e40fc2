#include "platform/report/rpt_designer.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <map>

#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/report/rpt_project.h"
#include "platform/report/rpt_render.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_msgbox.h"

struct rpt_DesignerImpl {
  std::int32_t job;
  std::int32_t type;
  std::string file;
  rpt_Project project;
  std::string selected;
  bool modified = false;
  std::vector<rpt_Op> preview;

  // Every block with its path, in the order of the file.
  void Collect(std::vector<rpt_Node>& nodes, const std::string& prefix,
               std::vector<std::pair<std::string, rpt_Node*>>* out) {
    std::map<std::string, int> seen;
    for (rpt_Node& n : nodes) {
      if (n.kind != rpt_Node::Kind::Block) continue;
      const int count = ++seen[n.key];
      const std::string path = prefix + n.key + (count > 1 ? "#" + std::to_string(count) : std::string());
      out->emplace_back(path, &n);
      Collect(n.children, path + "/", out);
    }
  }
  std::vector<std::pair<std::string, rpt_Node*>> Blocks() {
    std::vector<std::pair<std::string, rpt_Node*>> all;
    Collect(project.nodes, "", &all);
    return all;
  }
  rpt_Node* Find(const std::string& path) {
    for (auto& [p, n] : Blocks())
      if (p == path) return n;
    return nullptr;
  }
};

rpt_Designer::rpt_Designer(std::int32_t job, std::int32_t projectType, const std::string& projectFile)
    : m_impl(std::make_unique<rpt_DesignerImpl>()) {
  m_impl->job = job;
  m_impl->type = projectType;
  m_impl->file = projectFile;
}

rpt_Designer::~rpt_Designer() = default;

std::int32_t rpt_Designer::Load(std::string* error) {
  FILE* probe = std::fopen(m_impl->file.c_str(), "rb");
  if (probe == nullptr) {
    // A new layout: an empty project of the type.
    m_impl->project = rpt_Project{};
    rpt_Node head = rpt_Node::Block("Project");
    head.Set("Type", m_impl->type == RPT_PROJECT_LABEL ? "Label" : m_impl->type == RPT_PROJECT_CARD ? "Card" : "List");
    m_impl->project.nodes.push_back(head);
    m_impl->modified = true;
    return 0;
  }
  std::fclose(probe);
  return rpt_LoadProject(m_impl->file, &m_impl->project, error);
}

std::vector<std::string> rpt_Designer::ObjectPaths() const {
  std::vector<std::string> paths;
  for (const auto& [p, n] : m_impl->Blocks()) paths.push_back(p);
  return paths;
}

bool rpt_Designer::Select(const std::string& path) {
  if (m_impl->Find(path) == nullptr) return false;
  m_impl->selected = path;
  return true;
}

std::vector<std::pair<std::string, std::string>> rpt_Designer::Properties() const {
  std::vector<std::pair<std::string, std::string>> props;
  if (const rpt_Node* n = m_impl->Find(m_impl->selected))
    for (const rpt_Node& c : n->children)
      if (c.kind == rpt_Node::Kind::Property) props.emplace_back(c.key, c.value);
  return props;
}

bool rpt_Designer::SetProperty(const std::string& key, const std::string& value) {
  rpt_Node* n = m_impl->Find(m_impl->selected);
  if (n == nullptr || key.empty() || key.find('=') != std::string::npos || key[0] == '[' ||
      value.find('\n') != std::string::npos || value.find('\r') != std::string::npos)
    return false;
  if (n->Get(key, "\x01") == value) return true;
  n->Set(key, value);
  m_impl->modified = true;
  return true;
}

std::vector<std::pair<std::string, std::string>> rpt_Designer::Fields() const {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& [name, v] : rpt_ListVariables(m_impl->job)) fields.emplace_back(name, v.text);
  for (const auto& [name, v] : rpt_ListFields(m_impl->job)) fields.emplace_back(name, v.text);
  return fields;
}

std::int32_t rpt_Designer::RefreshPreview() {
  m_impl->preview.clear();
  const std::string temp = m_impl->file + ".vorschau";
  std::int32_t rc = rpt_WriteFileWhole(temp, rpt_FormatProject(m_impl->project), nullptr);
  if (rc == 0) rc = rpt_PrintStart(m_impl->job, m_impl->type, temp, RPT_PRINT_PREVIEW);
  std::remove(temp.c_str());
  if (rc != 0) return rc;
  rc = rpt_Print(m_impl->job);
  // A list shows one sample row in each of its tables.
  for (int tables = 0; rc == 0 && m_impl->type == RPT_PROJECT_LIST && tables < 64; ++tables) {
    rc = rpt_PrintFields(m_impl->job);
    if (rc == RPT_WRN_PAGEFULL) rc = 0;
    if (rc == 0) rc = rpt_PrintFieldsEnd(m_impl->job);
    if (rc == RPT_WRN_TABLECHANGE) rc = 0;
    else break;
  }
  const std::int32_t end = rpt_PrintEnd(m_impl->job);
  if (const std::vector<rpt_Op>* ops = rpt_PageOps(m_impl->job, 1)) m_impl->preview = *ops;
  return rc < 0 && rc != RPT_WRN_PAGEFULL ? rc : end;
}

std::vector<std::string> rpt_Designer::PreviewTexts() const {
  std::vector<std::string> texts;
  for (const rpt_Op& op : m_impl->preview)
    if (op.kind == rpt_Op::Kind::Text) texts.push_back(op.text);
  return texts;
}

bool rpt_Designer::IsModified() const { return m_impl->modified; }

std::int32_t rpt_Designer::Save(std::string* error) {
  const std::int32_t rc = rpt_SaveProject(m_impl->file, m_impl->project, error);
  if (rc == 0) m_impl->modified = false;
  return rc;
}

namespace {

QString Text(const std::string& s) { return ui_ToQt(String(s.c_str())); }
std::string Bytes(const QString& s) { return ui_FromQt(s).Std(); }

// The first page of the preview as a picture of the given width.
QPixmap PagePicture(const std::vector<rpt_Op>& ops, int width) {
  const double scale = width / 2100.0;
  QImage image(width, static_cast<int>(2970 * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  rpt_PaintOps(ops, &painter, nullptr);
  return QPixmap::fromImage(image);
}

}  // namespace

std::int32_t rpt_Designer::Run(Window* parent, const std::string& title) {
  if (!ui_HasGui()) return RPT_ERR_NODISPLAY;
  QDialog dialog(parent != nullptr ? ui_Widget(parent) : nullptr);
  dialog.setWindowTitle(Text(title));
  dialog.resize(1100, 750);
  auto* tree = new QTreeWidget;
  tree->setHeaderLabel(QStringLiteral("Objekte"));
  auto* props = new QTableWidget(0, 2);
  props->setHorizontalHeaderLabels({QStringLiteral("Eigenschaft"), QStringLiteral("Wert")});
  props->horizontalHeader()->setStretchLastSection(true);
  auto* fields = new QListWidget;
  auto* page = new QLabel;
  page->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close);

  auto* left = new QSplitter(Qt::Vertical);
  left->addWidget(tree);
  left->addWidget(props);
  left->addWidget(fields);
  auto* split = new QSplitter;
  split->addWidget(left);
  split->addWidget(page);
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(split);
  layout->addWidget(buttons);

  for (const auto& [name, sample] : Fields()) fields->addItem(Text(name + "  (" + sample + ")"));
  bool filling = false;
  const auto showPreview = [&] {
    (void)RefreshPreview();
    page->setPixmap(PagePicture(m_impl->preview, 520));
  };
  const auto fillTree = [&] {
    tree->clear();
    std::map<std::string, QTreeWidgetItem*> items;
    for (const std::string& path : ObjectPaths()) {
      const auto cut = path.rfind('/');
      auto* item = new QTreeWidgetItem(QStringList{Text(cut == std::string::npos ? path : path.substr(cut + 1))});
      item->setData(0, Qt::UserRole, Text(path));
      if (cut == std::string::npos) tree->addTopLevelItem(item);
      else items[path.substr(0, cut)]->addChild(item);
      items[path] = item;
    }
    tree->expandAll();
  };
  const auto fillProps = [&] {
    filling = true;
    const auto list = Properties();
    props->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
      auto* key = new QTableWidgetItem(Text(list[static_cast<std::size_t>(row)].first));
      key->setFlags(key->flags() & ~Qt::ItemIsEditable);
      props->setItem(row, 0, key);
      props->setItem(row, 1, new QTableWidgetItem(Text(list[static_cast<std::size_t>(row)].second)));
    }
    filling = false;
  };
  QObject::connect(tree, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (item != nullptr && Select(Bytes(item->data(0, Qt::UserRole).toString()))) fillProps();
  });
  QObject::connect(props, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
    if (filling || item->column() != 1) return;
    if (SetProperty(Bytes(props->item(item->row(), 0)->text()), Bytes(item->text()))) showPreview();
    else fillProps();
  });
  QObject::connect(fields, &QListWidget::itemDoubleClicked, [&](QListWidgetItem* item) {
    const int row = props->currentRow();
    if (row < 0) return;
    const QString name = item->text().section(QStringLiteral("  ("), 0, 0);
    QTableWidgetItem* value = props->item(row, 1);
    value->setText(value->text() + QLatin1Char('{') + name + QLatin1Char('}'));
  });
  QObject::connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, [&] {
    std::string error;
    if (Save(&error) != 0) (void)ErrorBox(nullptr, BOX_OK, String(error.c_str())).Execute();
  });
  // Closing with changes not saved asks first, so that no edit is lost unnoticed.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, [&] {
    if (IsModified() && QueryBox(nullptr, BOX_YES_NO, String("Die \xC4nderungen am Layout speichern?")).Execute() == BOXRET_YES) {
      std::string error;
      if (Save(&error) != 0) {
        (void)ErrorBox(nullptr, BOX_OK, String(error.c_str())).Execute();
        return;
      }
    }
    dialog.reject();
  });
  fillTree();
  showPreview();
  dialog.exec();
  return 0;
}
