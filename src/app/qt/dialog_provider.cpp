#include "app/qt/dialog_provider.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "app/qt/qt_text.h"

namespace pw {

std::optional<QString> QtDialogProvider::ChooseFile(QWidget* parent, const FileDialogSetup& setup,
                                                    const QString& proposed) {
  // No initial folder means the current directory, not the folder the last dialog visited.
  QString folder = QString::fromUtf8(setup.initialDir);
  QFileDialog dialog(parent, QString::fromUtf8(setup.title),
                     folder.isEmpty() ? QDir::currentPath() : folder);
  dialog.setObjectName(QString::fromUtf8(setup.name));
  dialog.setNameFilters(QtFilterOf(QString::fromUtf8(setup.filter)).split(QStringLiteral(";;")));
  dialog.setDefaultSuffix(QtSuffixOf(QString::fromUtf8(setup.defaultExt)));
  switch (setup.mode) {
    case FileDialogSetup::Mode::OpenExisting:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogSetup::Mode::OpenAny:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case FileDialogSetup::Mode::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
  }
  // A proposal ending in a separator is the folder to open in, without a file name.
  if (proposed.endsWith(QLatin1Char('/')) && QDir(proposed).exists())
    dialog.setDirectory(proposed);
  else if (!proposed.isEmpty())
    dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front();
}

void QtDialogProvider::ShowError(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  // Messages carry file names, which may look like markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtDialogProvider::ShowList(QWidget* parent, const QString& caption, const QString& summary,
                                const QStringList& lines) {
  QDialog dialog(parent);
  dialog.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(summary, &dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QPlainTextEdit(&dialog);
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setPlainText(lines.join(QLatin1Char('\n')));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 380);
  dialog.exec();
}

UnsavedChoice QtDialogProvider::AskSaveChanges(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedChoice::kSave;
    case QMessageBox::Discard:
      return UnsavedChoice::kDiscard;
    default:
      return UnsavedChoice::kCancel;
  }
}

QString QtFilterOf(const QString& filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

QString QtSuffixOf(const QString& defaultExt) {
  QString suffix = defaultExt;
  while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  return suffix;
}

void ReportError(DialogProvider& dialogs, QWidget* parent, const std::string& message) {
  dialogs.ShowError(parent, QString::fromUtf8(kApplicationTitle), ToQt(message + "."));
}

void ReportReaderMessage(DialogProvider& dialogs, QWidget* parent, const std::string& message) {
  dialogs.ShowError(parent, QStringLiteral("Error"), ToQt(message));
}

}  // namespace pw
