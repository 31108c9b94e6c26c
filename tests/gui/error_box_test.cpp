// The error reports: the application's message box, the reader's own box, and commands that
// stop with an error leaving what they had done, the hourglass gone.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/qt/dialog_provider.h"
#include "app/qt/code_view.h"
#include "app/qt/main_form.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void realBox_data();
  void realBox();
  void scanFailures_data();
  void scanFailures();
  void readerMessageAndTheScanGoesOn();
  void generationWithoutUnitRestoresTheCursor();
  void namingBeforeAnyScan();

 private:
  QtDialogProvider real_;
};

void ErrorBoxTest::realBox_data() {
  QTest::addColumn<bool>("reader");
  QTest::addColumn<QByteArray>("message");  // UTF-8
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("shown");
  QTest::newRow("application") << false << QByteArray("Cannot open file x.dfm") << "Panelwright"
                               << "Cannot open file x.dfm.";
  QTest::newRow("already ends in a point")
      << false << QByteArray("Class declaration not properly ended.") << "Panelwright"
      << "Class declaration not properly ended..";
  QTest::newRow("Unicode") << false << QByteArray("Cannot open file caf\u00e9 \u4e2d.dfm")
                           << "Panelwright"
                           << QString::fromUtf8("Cannot open file caf\u00e9 \u4e2d.dfm.");
  QTest::newRow("file name like markup")
      << false << QByteArray("Cannot open file <b>x</b> &amp;.dfm") << "Panelwright"
      << "Cannot open file <b>x</b> &amp;.dfm.";
  QTest::newRow("reader") << true << QByteArray("~~~4~~~ Unknown code") << "Error"
                          << "~~~4~~~ Unknown code";
}

void ErrorBoxTest::realBox() {
  QFETCH(bool, reader);
  QFETCH(QByteArray, message);
  QFETCH(QString, caption);
  QFETCH(QString, shown);
  QWidget parent;
  parent.show();
  QMessageBox* box = nullptr;
  QString title, text;
  QMessageBox::Icon icon{};
  QList<QAbstractButton*> buttons;
  QMessageBox::StandardButton okButton{};
  bool modal = false;
  int shownWidth = -1;
  int plainWidth = -2;
  std::string utf8 = message.toStdString();
  bool opened = test::WhileModal(
      [&] {
        reader ? ReportReaderMessage(real_, &parent, utf8) : ReportError(real_, &parent, utf8);
      },
      [&](QWidget* active) {
        box = qobject_cast<QMessageBox*>(active);
        if (box) {
          title = box->windowTitle();
          text = box->text();
          if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // Shown letter for letter: as wide as the same text in a plain label.
            QLabel plain;
            plain.setFont(label->font());
            plain.setTextFormat(Qt::PlainText);
            plain.setText(label->text());
            plainWidth = plain.sizeHint().width();
            shownWidth = label->sizeHint().width();
          }
          icon = box->icon();
          buttons = box->buttons();
          okButton = box->standardButton(buttons.value(0));
          modal = box->isModal();
          QTest::mouseClick(buttons.value(0), Qt::LeftButton);
        } else {
          active->close();
        }
      });
  QVERIFY(opened);
  QVERIFY(box);
  QCOMPARE(title, caption);
  QCOMPARE(text, shown);
  QCOMPARE(shownWidth, plainWidth);
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons.size(), 1);
  QCOMPARE(okButton, QMessageBox::Ok);
  QVERIFY(modal);
}

void ErrorBoxTest::scanFailures_data() {
  QTest::addColumn<QString>("selected");  // in the test's folder; empty: nothing selected
  QTest::addColumn<bool>("withUnit");
  QTest::addColumn<QString>("message");  // the folder's path in place of %1
  QTest::addColumn<bool>("treeRebuilt");
  QTest::newRow("nothing selected") << QString() << false << "Cannot open file .dfm." << false;
  QTest::newRow("form missing") << "Missing.dfm" << false << "Cannot open file %1/Missing.dfm."
                                << false;
  QTest::newRow("unit missing") << "Copy.dfm" << false << "Cannot open file %1/Copy.PAS." << true;
  QTest::newRow("point in a folder name")
      << "my.forms/Copy.dfm" << true << "Cannot open file %1/my.forms/Copy.dfm." << false;
}

void ErrorBoxTest::scanFailures() {
  QFETCH(QString, selected);
  QFETCH(bool, withUnit);
  QFETCH(QString, message);
  QFETCH(bool, treeRebuilt);
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("my.forms");
  QFile::copy(test::ExamplesDir() + "/NoteDlg.dfm", dir.filePath("Copy.dfm"));
  if (withUnit) QFile::copy(test::ExamplesDir() + "/NoteDlg.pas", dir.filePath("Copy.pas"));
  test::ScopedCurrentDir inDir(dir.path());

  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  // An earlier scan whose results must survive the failing one.
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTreeWidgetItem* earlierRoot = form.StructView->topLevelItem(0);
  QVERIFY(earlierRoot);
  form.Model().SetSourceLines({"typed code"});
  form.cNameEd->setFocus();
  form.uNameEd->setFocus();
  if (selected.isEmpty()) {
    form.Model().SelSrcBtnClick(std::string());
  } else {
    dialogs.Answer(dir.filePath(selected));
    QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  }
  QWidget* focusBefore = QApplication::focusWidget();
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].caption, QStringLiteral("Panelwright"));
  QCOMPARE(dialogs.reports[0].text, message.replace("%1", dir.path()));
  QCOMPARE(form.Code->toPlainText(), QStringLiteral("typed code"));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  if (!treeRebuilt) QCOMPARE(form.StructView->topLevelItem(0), earlierRoot);
  QCOMPARE(form.StructView->topLevelItem(0)->childCount(), 4);
  QCOMPARE(QApplication::focusWidget(), focusBefore);
}

// A form whose second property has a value type the reader does not know.
QByteArray FormWithUnknownCode() {
  QByteArray form("TPF0");
  form +=
      "\x06TForm1\x05"
      "Form1";
  form += "\x04Left\x02\x0a";
  form += "\x03Top\x30";
  form += QByteArray("\x00\x00", 2);
  return form;
}

void ErrorBoxTest::readerMessageAndTheScanGoesOn() {
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  test::WriteBytes(dir.filePath("Form1.dfm"), FormWithUnknownCode());
  test::WriteBytes(dir.filePath("Form1.pas"), "unit Form1;\r\ninterface\r\n");
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  dialogs.Answer(dir.filePath("Form1.dfm"));
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].caption, QStringLiteral("Error"));
  QCOMPARE(dialogs.reports[0].text, QStringLiteral("~~~48~~~ Unknown code"));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.Code->toPlainText(), QStringLiteral("unit Form1;\ninterface"));
  QCOMPARE(QApplication::focusWidget(), form.cNameEd);
}

void ErrorBoxTest::generationWithoutUnitRestoresTheCursor() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QVERIFY(form.GenBtn->isEnabled());

  // The unit is a program, and the user reads it on the Code page.
  form.Model().SetSourceLines({"program Notes;"});
  test::ClickTab(*form.NB, form.VCode);
  form.Code->setFocus();

  std::vector<Qt::CursorShape> during;
  auto viewBusy = form.Model().Hooks().busy;
  form.Model().Hooks().busy = [&](bool busy) {
    viewBusy(busy);
    during.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                    : Qt::ArrowCursor);
  };
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  QCOMPARE(during, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QVERIFY(!dialogs.reports[0].hourglass);
  QCOMPARE(dialogs.reports[0].caption, QStringLiteral("Panelwright"));
  QCOMPARE(dialogs.reports[0].text, QStringLiteral("No 'UNIT' in source."));
  QVERIFY(!form.SavGenBtn->isEnabled());
  // Generate Component takes no focus: it stays in the Code view.
  QCOMPARE(QApplication::focusWidget(), form.Code);
}

void ErrorBoxTest::namingBeforeAnyScan() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "MyPanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].text, QStringLiteral("Invalid index."));
  QCOMPARE(form.uNameEd->text(), QStringLiteral("uMyPanel"));
  QVERIFY(form.GenBtn->isEnabled());
  QCOMPARE(form.StructView->topLevelItemCount(), 0);
}

}  // namespace pw

QTEST_MAIN(pw::ErrorBoxTest)
#include "error_box_test.moc"
