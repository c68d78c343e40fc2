#include "platform/ui/ui_dialog.h"

#include <cstdio>

#include <QCloseEvent>
#include <QDialog>
#include <QPixmap>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

// The Qt dialog: closing and Escape go to Dialog::Close.
class DialogQt : public ui_Hooked<QDialog> {
 public:
  explicit DialogQt(QWidget* parent) : ui_Hooked<QDialog>(parent) {}
  void reject() override {
    if (auto* dialog = dynamic_cast<Dialog*>(owner)) dialog->Close();
    else QDialog::reject();
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    auto* dialog = dynamic_cast<Dialog*>(owner);
    if (!dialog || dialog->Close()) e->accept();
    else e->ignore();
  }
};

QDialog* DialogOf(const Window* w) { return static_cast<QDialog*>(ui_Widget(w)); }

}  // namespace

Dialog::Dialog(Window* parent) : Window(new DialogQt(ui_Widget(parent)), parent) {}

Dialog::Dialog(Window* parent, const ResId& id) : Dialog(parent) {
  const ui_DialogRes* res = ui_FindDialogRes(id.id);
  if (!res) {
    std::fprintf(stderr, "kx ui: the resource library has no dialog %u\n", id.id);
    return;
  }
  Impl()->dialogRes = res;
  SetText(res->title);
  SetSizePixel(res->size);
}

Dialog::~Dialog() = default;

void Dialog::EndDialog(std::int16_t result) {
  QDialog* d = DialogOf(this);
  if (!d) return;
  if (m_inExecute) d->done(result);
  else d->hide();
}

bool Dialog::Close() {
  EndDialog(0);
  return true;
}

std::int16_t Dialog::RunModal() {
  QDialog* d = DialogOf(this);
  if (!d) return 0;
  m_inExecute = true;
  const int result = d->exec();
  m_inExecute = false;
  return static_cast<std::int16_t>(result);
}

bool Dialog::SaveImage(const std::string& path) const {
  QWidget* w = ui_Widget(this);
  return w && w->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}
