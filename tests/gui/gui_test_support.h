#pragma once
// What the window tests share: a dialog provider that answers from a script and records what
// was asked and reported, the shipped data of the build, and a way to act on a modal window
// while it is open.

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/dialog_provider.h"
#include "platform/paths.h"

namespace pw::test {

struct FileRequest {
  std::string name;  // "ODlg", ...
  QString proposed;
};

struct Report {
  QString caption;
  QString text;
  bool hourglass;  // the hourglass showed while the box was up
};

class ScriptedDialogs : public DialogProvider {
 public:
  ScriptedDialogs() = default;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next file dialog's answer.
  void Answer(const QString& path) { answers.push_back({false, path}); }
  void Cancel() { answers.push_back({true, QString()}); }

  // Without an answer given, a dialog is cancelled.
  std::optional<QString> ChooseFile(QWidget*, const FileDialogSetup& setup,
                                    const QString& proposed) override {
    requests.push_back({setup.name, proposed});
    if (answers.empty()) return std::nullopt;
    Choice choice = answers.front();
    answers.pop_front();
    if (choice.cancelled) return std::nullopt;
    return choice.path;
  }
  void ShowError(QWidget*, const QString& caption, const QString& text) override {
    reports.push_back({caption, text, QApplication::overrideCursor() != nullptr});
  }
  void ShowList(QWidget*, const QString& caption, const QString& summary,
                const QStringList& lines) override {
    lists.push_back({caption, summary, lines});
  }
  // Without an answer given, the question is cancelled.
  UnsavedChoice AskSaveChanges(QWidget*, const QString& question) override {
    questions.push_back(question);
    if (choices.empty()) return UnsavedChoice::kCancel;
    UnsavedChoice choice = choices.front();
    choices.pop_front();
    return choice;
  }
  // The next question's answer.
  void Choose(UnsavedChoice choice) { choices.push_back(choice); }

  struct Choice {
    bool cancelled;
    QString path;
  };
  std::deque<Choice> answers;
  std::vector<FileRequest> requests;
  std::vector<Report> reports;
  struct List {
    QString caption;
    QString summary;
    QStringList lines;
  };
  std::vector<List> lists;
  std::deque<UnsavedChoice> choices;
  QStringList questions;
};

inline QString BuildDataDir() { return QStringLiteral(PANELWRIGHT_BINARY_DIR "/data"); }
inline QString ExamplesDir() { return BuildDataDir() + QStringLiteral("/examples"); }

// The real files, with the build's shipped data the one folder of bare INI names, so the
// user's own configuration plays no part in a test; shipped is the shipped data folder.
inline Environment ShippedEnvironment(const QString& shipped = BuildDataDir()) {
  return {&RealFileSystem(), {BuildDataDir().toStdString()}, {shipped.toStdString()}};
}

// Makes dir the current directory for one scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const QString& dir) : old_(QDir::currentPath()) {
    QDir::setCurrent(dir);
  }
  ~ScopedCurrentDir() { QDir::setCurrent(old_); }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  QString old_;
};

// Runs act on the first modal window that opens while trigger runs (trigger returns when that
// window closes); act must close it. Returns whether a modal window opened at all.
inline bool WhileModal(const std::function<void()>& trigger,
                       const std::function<void(QWidget* modal)>& act) {
  bool opened = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || opened) return;
    opened = true;
    poll.stop();
    act(modal);
  });
  poll.start();
  trigger();
  poll.stop();
  return opened;
}

// Shows window and runs act on the first modal window that its showing opens, as WhileModal.
inline bool WhileShowing(QWidget& window, const std::function<void(QWidget* modal)>& act) {
  return WhileModal(
      [&] {
        window.show();
        QCoreApplication::processEvents();
      },
      act);
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) QFAIL(qPrintable("cannot write " + path));
  file.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace pw::test
