// A file given on the command line: opened once the main window is first shown and the welcome
// box closed, through the window's own commands; a failure is reported over the window.

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/qt/about_box.h"
#include "app/qt/main_form.h"
#include "gui_test_support.h"

namespace pw {

class OpenAtFirstShowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensAfterTheWelcomeBoxCloses();
  void aProjectIsLoaded();
  void aMissingFileIsReported();
};

void OpenAtFirstShowTest::opensAfterTheWelcomeBoxCloses() {
  test::ScriptedDialogs dialogs;
  const QString example = test::ExamplesDir() + QStringLiteral("/NoteDlg.dfm");
  TMainForm form(test::ShippedEnvironment(), dialogs);
  auto* box = new TAboutBox(dialogs, &form);
  form.SetAboutBox(box);
  form.OpenAtFirstShow(example.toStdString());
  int itemsWhileWelcome = -1;
  bool opened = test::WhileShowing(form, [&](QWidget* modal) {
    QCOMPARE(modal, box);
    itemsWhileWelcome = form.StructView->topLevelItemCount();
    box->close();
  });
  QVERIFY(opened);
  QCOMPARE(itemsWhileWelcome, 0);
  QCOMPARE(form.SrcName->text(), example);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.Model().SourceLines().front(), std::string("unit NoteDlg;"));
  QVERIFY(dialogs.reports.empty());

  // Opened once: a later showing leaves a newer choice alone.
  form.Model().SelSrcBtnClick(std::string("/elsewhere/Other.dfm"));
  form.hide();
  form.show();
  QCoreApplication::processEvents();
  QCOMPARE(form.Model().SrcName(), std::string("/elsewhere/Other.dfm"));
}

void OpenAtFirstShowTest::aProjectIsLoaded() {
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QString project = dir.filePath(QStringLiteral("note.pwp"));
  test::WriteBytes(project, "[General]\r\nfileName=" + test::ExamplesDir().toUtf8() +
                                "/NoteDlg.dfm\r\nunitName=uNote\r\ncomponentName=TNotePanel\r\n");
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.OpenAtFirstShow(project.toStdString());
  form.show();
  QCoreApplication::processEvents();
  QVERIFY(dialogs.reports.empty());
  QCOMPARE(form.Model().ProjectFileName(), project.toStdString());
  QCOMPARE(form.cNameEd->text(), QStringLiteral("TNotePanel"));
  QCOMPARE(form.uNameEd->text(), QStringLiteral("uNote"));
  QVERIFY(form.GenBtn->isEnabled());
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
}

void OpenAtFirstShowTest::aMissingFileIsReported() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.OpenAtFirstShow("/nowhere/Gone.dfm");
  form.show();
  QCoreApplication::processEvents();
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].text, QStringLiteral("Cannot open file /nowhere/Gone.dfm."));
  QCOMPARE(form.SrcName->text(), QString());
}

}  // namespace pw

QTEST_MAIN(pw::OpenAtFirstShowTest)
#include "open_at_first_show_test.moc"
