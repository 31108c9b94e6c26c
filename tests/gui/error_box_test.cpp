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
  void aFailedGenerationKeepsTheLastGoodResult();
  void nothingToScanBeforeASourceIsSelected();
  void namingBeforeAnyScan();
  void aFailedSaveSaysWhy();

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
  QTest::addColumn<QString>("selected");  // in the test's folder
  QTest::addColumn<bool>("withUnit");
  QTest::addColumn<QString>("message");  // the folder's path in place of %1
  QTest::newRow("form missing") << "Missing.dfm" << false << "Cannot open file %1/Missing.dfm.";
  QTest::newRow("unit missing")
      << "Copy.dfm" << false
      << "Cannot open file %1/Copy.PAS; the form's unit must lie beside the form, under its name.";
  QTest::newRow("point in a folder name")
      << "my.forms/Copy.dfm" << true << "Cannot open file %1/my.forms/Copy.dfm.";
  QTest::newRow("a picture")
      << "Picture.dfm" << true
      << "No 'TPF0' signature in %1/Picture.dfm; it is neither a binary nor a text form file.";
}

// A scan that fails leaves the window showing the form it showed, and the source it came from.
void ErrorBoxTest::scanFailures() {
  QFETCH(QString, selected);
  QFETCH(bool, withUnit);
  QFETCH(QString, message);
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("my.forms");
  QFile::copy(test::ExamplesDir() + "/NoteDlg.dfm", dir.filePath("Copy.dfm"));
  if (withUnit) QFile::copy(test::ExamplesDir() + "/NoteDlg.pas", dir.filePath("Copy.pas"));
  test::WriteBytes(dir.filePath("Picture.dfm"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  test::WriteBytes(dir.filePath("Picture.pas"), "unit Picture;\r\n");
  test::ScopedCurrentDir inDir(dir.path());

  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // An earlier scan whose results must survive the failing one.
  const QString example = test::ExamplesDir() + "/NoteDlg.dfm";
  dialogs.Answer(example);
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTreeWidgetItem* earlierRoot = form.StructView->topLevelItem(0);
  QVERIFY(earlierRoot);
  const QString code = form.Code->toPlainText();
  form.cNameEd->setFocus();
  form.uNameEd->setFocus();
  dialogs.Answer(dir.filePath(selected));
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QCOMPARE(form.SrcName->text(), dir.filePath(selected));
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].caption, QStringLiteral("Panelwright"));
  QCOMPARE(dialogs.reports[0].text, message.replace("%1", dir.path()));
  QCOMPARE(form.Code->toPlainText(), code);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.StructView->topLevelItem(0), earlierRoot);
  QCOMPARE(earlierRoot->childCount(), 4);
  QCOMPARE(form.SrcName->text(), example);
  QVERIFY(form.ScnBtn->isEnabled());
  // The focus stays on the button clicked rather than moving on to the component name.
  QCOMPARE(QApplication::focusWidget(), form.ScnBtn);
}

// Scan Source waits for a source to be selected.
void ErrorBoxTest::nothingToScanBeforeASourceIsSelected() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  QVERIFY(!form.ScnBtn->isEnabled());
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QVERIFY(dialogs.reports.empty());
  dialogs.Cancel();
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QVERIFY(!form.ScnBtn->isEnabled());
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QVERIFY(form.ScnBtn->isEnabled());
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
  QCOMPARE(dialogs.reports[0].text,
           QStringLiteral("~~~48~~~ Unknown code (byte 28, object Form1, property Top)"));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.Code->toPlainText(), QStringLiteral("unit Form1;\ninterface"));
  QCOMPARE(QApplication::focusWidget(), form.cNameEd);
}

// The window shown and active, the shipped example scanned and the component named.
void ScanAndNameTheExample(TMainForm& form, test::ScriptedDialogs& dialogs) {
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
}

void ErrorBoxTest::generationWithoutUnitRestoresTheCursor() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ScanAndNameTheExample(form, dialogs);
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

// A generation that fails keeps the last good unit in view and ready to be saved.
void ErrorBoxTest::aFailedGenerationKeepsTheLastGoodResult() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ScanAndNameTheExample(form, dialogs);
  test::ClickTab(*form.NB, form.rCode);
  QTest::keyClick(form.resCode, Qt::Key_F9);
  const QString good = form.resCode->toPlainText();
  QVERIFY(good.contains(QStringLiteral("TNotePanel = class( TPanel )")));
  form.Model().SetSourceLines({"unit Notes;", "interface"});
  QTest::keyClick(form.resCode, Qt::Key_F9);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(form.resCode->toPlainText(), good);
  QVERIFY(form.SavGenBtn->isEnabled());
}

// The name edits wait for a scanned form instead of failing when they are left.
void ErrorBoxTest::namingBeforeAnyScan() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "MyPanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QVERIFY(dialogs.reports.empty());
  QCOMPARE(form.cNameEd->text(), QString());
  QVERIFY(!form.cNameEd->isEnabled());
  QVERIFY(!form.GenBtn->isEnabled());
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QVERIFY(form.cNameEd->isEnabled());
  QCOMPARE(form.cNameEd->placeholderText(), QString());
  QCOMPARE(QApplication::focusWidget(), form.cNameEd);
}

// A save that fails says why.
void ErrorBoxTest::aFailedSaveSaysWhy() {
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QString target = dir.filePath("Kept.pas");
  test::WriteBytes(target, "unit Kept;\r\n");
  QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.Model().SetResultLines({"unit New;"});
  dialogs.Answer(target);
  form.SavGenBtnClick();
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].text,
           QStringLiteral("Cannot create file %1: the file is read-only.").arg(target));
  QCOMPARE(test::ReadBytes(target), QByteArray("unit Kept;\r\n"));
}

}  // namespace pw

QTEST_MAIN(pw::ErrorBoxTest)
#include "error_box_test.moc"
