#pragma once
// The window's modal questions and reports: file dialogs and message boxes. The windows are
// given a provider; tests give one of their own that answers without showing anything.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "app/unsaved_work.h"

class QWidget;

namespace pw {

// One file dialog of the window, described as the form describes it.
struct FileDialogSetup {
  enum class Mode {
    OpenExisting,  // the chosen file must exist
    OpenAny,       // any name is accepted, also one that does not exist
    Save,          // an existing file is replaced once the user agrees
  };
  const char* name;  // "ODlg", "PODlg", "PSDlg", "SVC"
  const char* title;
  const char* filter;      // "Description|*.a;*.b|..." pairs
  const char* defaultExt;  // added to a name typed without an extension; may start with "."
  const char* initialDir;  // empty: the current directory
  Mode mode;
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  // The chosen file's full path, or nothing when the user cancelled. proposed is the file name
  // shown when the dialog opens (empty: none), or, ending in "/", the folder it opens in.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const FileDialogSetup& setup,
                                            const QString& proposed) = 0;
  // A modal box with the error icon and one OK button.
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A modal window with a summary above a list of lines, and a Close button.
  virtual void ShowList(QWidget* parent, const QString& caption, const QString& summary,
                        const QStringList& lines) = 0;
  // A modal question with the buttons Save, Discard and Cancel; closing it cancels.
  virtual UnsavedChoice AskSaveChanges(QWidget* parent, const QString& question) = 0;
};

// The real dialogs.
class QtDialogProvider : public DialogProvider {
 public:
  std::optional<QString> ChooseFile(QWidget* parent, const FileDialogSetup& setup,
                                    const QString& proposed) override;
  void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowList(QWidget* parent, const QString& caption, const QString& summary,
                const QStringList& lines) override;
  UnsavedChoice AskSaveChanges(QWidget* parent, const QString& question) override;
};

// "Form Files|*.dfm|All Files |*.*" as Qt's "Form Files (*.dfm);;All Files (*)", descriptions
// trimmed as Qt shows them. "*.*" means every file, as it does on Windows, so it becomes "*".
QString QtFilterOf(const QString& filter);
// "dfm" and ".pas" as Qt's suffixes "dfm" and "pas".
QString QtSuffixOf(const QString& defaultExt);

inline constexpr const char* kApplicationTitle = "Panelwright";

// The application's report of an error: its message with a full stop appended, titled with the
// application's title.
void ReportError(DialogProvider& dialogs, QWidget* parent, const std::string& message);
// A message of the form reader, in a box titled "Error", as it stands.
void ReportReaderMessage(DialogProvider& dialogs, QWidget* parent, const std::string& message);

}  // namespace pw
