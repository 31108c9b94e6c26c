// Draws the main window into a PNG file as a user sees it at a comfortable size: a form
// scanned, named and generated, the unit on the Results page, an object of the tree selected
// and the status bar saying what the generation did.
// Usage: screenshot_main_window FORM.dfm OUTPUT.png

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "app/qt/dialog_provider.h"
#include "app/qt/main_form.h"

namespace {

class ChosenForm : public pw::DialogProvider {
 public:
  explicit ChosenForm(QString path) : path_(std::move(path)) {}
  std::optional<QString> ChooseFile(QWidget*, const pw::FileDialogSetup&, const QString&) override {
    return path_;
  }
  void ShowError(QWidget*, const QString& caption, const QString& text) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    failed = true;
  }
  void ShowList(QWidget*, const QString&, const QString&, const QStringList&) override {}
  pw::UnsavedChoice AskSaveChanges(QWidget*, const QString&) override {
    return pw::UnsavedChoice::kDiscard;
  }
  bool failed = false;

 private:
  QString path_;
};

// An object inside a panel or a group rather than on the form itself, when there is one.
QTreeWidgetItem* ObjectToShow(QTreeWidget& tree) {
  QTreeWidgetItem* root = tree.topLevelItem(0);
  if (!root) return nullptr;
  QTreeWidgetItem* shallow = nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    QTreeWidgetItem* child = root->child(i);
    if (child->childCount() > 0) return child->child(0);
    if (!shallow) shallow = child;
  }
  return shallow ? shallow : root;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FORM.dfm OUTPUT.png\n", argv[0]);
    return 2;
  }
  ChosenForm dialogs(QString::fromLocal8Bit(argv[1]));
  pw::TMainForm form(pw::RealEnvironment(), dialogs);
  form.resize(1000, 640);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.Split->setSizes({240, form.Split->width() - 241});
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  if (dialogs.failed) return 1;

  form.StructView->expandAll();
  if (QTreeWidgetItem* item = ObjectToShow(*form.StructView)) {
    QRect place = form.StructView->visualItemRect(item);
    QTest::mouseClick(form.StructView->viewport(), Qt::LeftButton, {}, place.center());
  }
  // As typed and left; the window need not be active for it.
  form.Model().SetComponentName("TNotePanel");
  form.cNameEdExit();
  form.GenBtnClick();
  if (dialogs.failed || form.NB->currentWidget() != form.rCode) return 1;
  QTest::qWait(200);

  if (!form.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
  return 0;
}
