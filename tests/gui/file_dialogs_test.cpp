// The window's file dialogs: which command asks which dialog with what proposal, how a form's
// filter becomes Qt's, and how the real dialog is set up.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/qt/main_form.h"
#include "app/qt/main_form_dialogs.h"
#include "gui_test_support.h"

Q_DECLARE_METATYPE(const pw::FileDialogSetup*)

namespace pw {

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void filters_data();
  void filters();
  void suffixes();
  void setups_data();
  void setups();
  void realDialog_data();
  void realDialog();
  void realDialogOpensInTheFolderProposed();
  void saveDialogsAskBeforeReplacing_data();
  void saveDialogsAskBeforeReplacing();
  void commandsAskTheirDialogs();
  void selectSourceShowsThePathAndCancelKeepsIt_data();
  void selectSourceShowsThePathAndCancelKeepsIt();
  void saveProjectProposesTheLastProject();
};

void FileDialogsTest::filters_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("expected");
  QTest::newRow("ODlg") << kODlg.filter
                        << "Form Files (*.dfm *.lfm);;Source Files (*.pas);;Delphi Files (*.dfm "
                           "*.pas);;Lazarus Files (*.lfm *.pas);;All Files (*)";
  QTest::newRow("projects") << kPODlg.filter << "Panelwright Projects (*.pwp);;All Files (*)";
  QTest::newRow("units") << kSVC.filter << "Delphi Units (*.pas);;All Files (*)";
  QTest::newRow("description without patterns is dropped") << "A|*.a|B"
                                                           << "A (*.a)";
  QTest::newRow("blanks and empty patterns") << " A | *.a ;;*.b"
                                             << "A (*.a *.b)";
  QTest::newRow("empty") << ""
                         << "";
}

void FileDialogsTest::filters() {
  QFETCH(QString, filter);
  QFETCH(QString, expected);
  QCOMPARE(QtFilterOf(filter), expected);
}

void FileDialogsTest::suffixes() {
  QCOMPARE(QtSuffixOf("dfm"), QStringLiteral("dfm"));
  QCOMPARE(QtSuffixOf(".pas"), QStringLiteral("pas"));
  QCOMPARE(QtSuffixOf(""), QString());
}

void FileDialogsTest::setups_data() {
  QTest::addColumn<const FileDialogSetup*>("setup");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("defaultExt");
  QTest::addColumn<QString>("initialDir");
  QTest::addColumn<int>("mode");
  using Mode = FileDialogSetup::Mode;
  QTest::newRow("ODlg")
      << &kODlg << "Select Source File"
      << "Form Files|*.dfm;*.lfm|Source Files|*.pas|Delphi Files|*.dfm;*.pas|Lazarus "
         "Files|*.lfm;*.pas|All Files |*.*"
      << "dfm"
      << "" << int(Mode::OpenExisting);
  QTest::newRow("PODlg") << &kPODlg << "Select Project..."
                         << "Panelwright Projects|*.pwp|All Files|*.*"
                         << "pwp"
                         << "." << int(Mode::OpenAny);
  QTest::newRow("PSDlg") << &kPSDlg << "Save Component Project..."
                         << "Panelwright Projects|*.pwp|All Files|*.*"
                         << "pwp"
                         << "." << int(Mode::Save);
  QTest::newRow("SVC") << &kSVC << "Saving Generated Code as..."
                       << "Delphi Units|*.pas|All Files|*.*"
                       << ".pas"
                       << "" << int(Mode::Save);
}

void FileDialogsTest::setups() {
  QFETCH(const FileDialogSetup*, setup);
  QFETCH(QString, title);
  QFETCH(QString, filter);
  QFETCH(QString, defaultExt);
  QFETCH(QString, initialDir);
  QFETCH(int, mode);
  QCOMPARE(QString(setup->name), QString(QTest::currentDataTag()));
  QCOMPARE(QString(setup->title), title);
  QCOMPARE(QString(setup->filter), filter);
  QCOMPARE(QString(setup->defaultExt), defaultExt);
  QCOMPARE(QString(setup->initialDir), initialDir);
  QCOMPARE(int(setup->mode), mode);
}

void FileDialogsTest::realDialog_data() { setups_data(); }

// The real provider's dialog, looked at while it is open, then cancelled.
void FileDialogsTest::realDialog() {
  QFETCH(const FileDialogSetup*, setup);
  QTemporaryDir dir;
  test::ScopedCurrentDir inDir(dir.path());
  QtDialogProvider real;
  QFileDialog* seen = nullptr;
  QString title, suffix, selected;
  QStringList filters;
  QFileDialog::AcceptMode acceptMode{};
  QFileDialog::FileMode fileMode{};
  bool confirms = true;
  QString directory;
  std::optional<QString> answer;
  bool opened = test::WhileModal(
      [&] { answer = real.ChooseFile(nullptr, *setup, QStringLiteral("proposed.xyz")); },
      [&](QWidget* modal) {
        seen = qobject_cast<QFileDialog*>(modal);
        if (seen) {
          title = seen->windowTitle();
          filters = seen->nameFilters();
          suffix = seen->defaultSuffix();
          acceptMode = seen->acceptMode();
          fileMode = seen->fileMode();
          confirms = !seen->testOption(QFileDialog::DontConfirmOverwrite);
          directory = seen->directory().absolutePath();
          selected = seen->selectedFiles().value(0);
        }
        modal->close();
      });
  QVERIFY(opened);
  QVERIFY(seen);
  QVERIFY(!answer);
  QCOMPARE(title, QString(setup->title));
  QCOMPARE(filters.join(";;"), QtFilterOf(setup->filter));
  QCOMPARE(suffix, QtSuffixOf(setup->defaultExt));
  QCOMPARE(directory, QDir(dir.path()).absolutePath());
  QVERIFY(selected.endsWith(QStringLiteral("proposed.xyz")));
  switch (setup->mode) {
    case FileDialogSetup::Mode::OpenExisting:
      QCOMPARE(acceptMode, QFileDialog::AcceptOpen);
      QCOMPARE(fileMode, QFileDialog::ExistingFile);
      break;
    case FileDialogSetup::Mode::OpenAny:
      QCOMPARE(acceptMode, QFileDialog::AcceptOpen);
      QCOMPARE(fileMode, QFileDialog::AnyFile);
      break;
    case FileDialogSetup::Mode::Save:
      QCOMPARE(acceptMode, QFileDialog::AcceptSave);
      QVERIFY(confirms);
      break;
  }
}

// The window proposes the folder a dialog last chose from as the folder with a final "/".
void FileDialogsTest::realDialogOpensInTheFolderProposed() {
  QTemporaryDir current;
  QTemporaryDir last;
  test::ScopedCurrentDir inDir(current.path());
  QtDialogProvider real;
  QString directory;
  bool opened = test::WhileModal(
      [&] { real.ChooseFile(nullptr, kODlg, last.path() + "/"); },
      [&](QWidget* modal) {
        if (auto* seen = qobject_cast<QFileDialog*>(modal))
          directory = seen->directory().absolutePath();
        modal->close();
      });
  QVERIFY(opened);
  QCOMPARE(directory, QDir(last.path()).absolutePath());
}

void FileDialogsTest::saveDialogsAskBeforeReplacing_data() {
  QTest::addColumn<const FileDialogSetup*>("setup");
  QTest::newRow("PSDlg") << &kPSDlg;
  QTest::newRow("SVC") << &kSVC;
}

// Accepting the name of a file that is there asks first, as desktop save dialogs do: No keeps
// the dialog open, Yes chooses the file.
void FileDialogsTest::saveDialogsAskBeforeReplacing() {
  QFETCH(const FileDialogSetup*, setup);
  QTemporaryDir dir;
  test::ScopedCurrentDir inDir(dir.path());
  test::WriteBytes(dir.filePath("Kept.txt"), "kept");
  QtDialogProvider real;
  std::optional<QString> answer;
  QStringList asked;
  bool stillOpenAfterNo = false;
  bool opened = test::WhileModal(
      [&] { answer = real.ChooseFile(nullptr, *setup, QStringLiteral("Kept.txt")); },
      [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        for (auto button : {QMessageBox::No, QMessageBox::Yes}) {
          // The question is a box of its own above the dialog.
          QTimer poll;
          poll.setInterval(5);
          QObject::connect(&poll, &QTimer::timeout, [&, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll.stop();
            asked << box->text();
            box->button(button)->click();
          });
          poll.start();
          QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
          if (button == QMessageBox::No) stillOpenAfterNo = dialog->isVisible();
        }
      });
  QVERIFY(opened);
  QCOMPARE(asked.size(), 2);
  QVERIFY2(asked[0].contains(QStringLiteral("Kept.txt")), qPrintable(asked[0]));
  QVERIFY(stillOpenAfterNo);
  QCOMPARE(answer, std::optional<QString>(QDir(dir.path()).absoluteFilePath("Kept.txt")));
  QCOMPARE(test::ReadBytes(dir.filePath("Kept.txt")), QByteArray("kept"));
}

void FileDialogsTest::commandsAskTheirDialogs() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  // Every dialog is cancelled: nothing else happens.
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
  form.SavGenBtnClick();
  const char* const asked[] = {"ODlg", "PSDlg", "PODlg", "SVC"};
  QCOMPARE(dialogs.requests.size(), std::size(asked));
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    QCOMPARE(QString::fromStdString(dialogs.requests[i].name), QString(asked[i]));
    QCOMPARE(dialogs.requests[i].proposed, QString());
  }
  QVERIFY(dialogs.reports.empty());
  QCOMPARE(form.SrcName->text(), QString());
  QVERIFY(!form.GenBtn->isEnabled());
}

void FileDialogsTest::selectSourceShowsThePathAndCancelKeepsIt_data() {
  QTest::addColumn<QString>("path");
  QTest::newRow("accents") << QString::fromUtf8("/forms/Caf\u00e9 \u00e0 la carte/Unit1.dfm");
  QTest::newRow("looks like markup") << QStringLiteral("/forms/<b>new</b> &amp; old/Unit1.dfm");
}

void FileDialogsTest::selectSourceShowsThePathAndCancelKeepsIt() {
  QFETCH(QString, path);
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  dialogs.Answer(path);
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QCOMPARE(form.SrcName->text(), path);
  // Shown letter for letter: as wide as the same text in a plain label.
  QLabel plain;
  plain.setFont(form.SrcName->font());
  plain.setTextFormat(Qt::PlainText);
  plain.setText(path);
  QCOMPARE(form.SrcName->sizeHint(), plain.sizeHint());
  // The path reaches the core as the file system's bytes.
  QCOMPARE(QString::fromStdString(form.Model().SrcName()), path);
  QVERIFY(form.ScnBtn->isEnabled());
  dialogs.Cancel();
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QCOMPARE(form.SrcName->text(), path);
}

void FileDialogsTest::saveProjectProposesTheLastProject() {
  test::ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  const QString first = dir.filePath("first.pwp");
  dialogs.Answer(first);
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  QVERIFY(QFile::exists(first));
  // Saving again writes the project's own file; Save Project As proposes it.
  QVERIFY(QFile::remove(first));
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  QCOMPARE(dialogs.requests.size(), std::size_t(1));
  QVERIFY(QFile::exists(first));
  dialogs.Cancel();
  form.SavePrjAsAct->trigger();
  QCOMPARE(dialogs.requests.size(), std::size_t(2));
  QCOMPARE(dialogs.requests[0].proposed, QString());
  QCOMPARE(dialogs.requests[1].proposed, first);
}

}  // namespace pw

QTEST_MAIN(pw::FileDialogsTest)
#include "file_dialogs_test.moc"
