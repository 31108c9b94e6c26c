// What the main window adds around the form's controls: the menu bar, the status bar and the
// title, the settings it remembers, dropped files, work off the window's thread, keys for the
// published grid and tool tips for texts cut off.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>
#include <exception>

#include "app/program_arguments.h"
#include "app/qt/about_box.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/header_control.h"
#include "app/qt/main_form.h"
#include "app/qt/main_form_dialogs.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_model.h"
#include "app/qt/string_grid_view.h"
#include "app/qt/struct_tree_widget.h"
#include "project/project_file.h"

namespace pw {

namespace {

// The files a drop or the open dialogs take: forms, text or binary, Delphi's or Lazarus's,
// and projects.
bool IsOpenable(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("dfm") || suffix == QLatin1String("lfm") ||
         suffix == QLatin1String("pwp");
}

QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  // One window holds one form.
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const QString path = urls.front().toLocalFile();
  return IsOpenable(path) ? path : QString();
}

QAction* AddCommand(QMenu* menu, const char* name, const char* text, const QKeySequence& keys) {
  QAction* action = menu->addAction(QString::fromUtf8(text));
  action->setObjectName(QString::fromUtf8(name));
  if (!keys.isEmpty()) action->setShortcut(keys);
  return action;
}

}  // namespace

void TMainForm::CreateMenus() {
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  NewPrjAct = AddCommand(FileMenu, "NewPrjAct", "&New Project", QKeySequence(Qt::CTRL | Qt::Key_N));
  SelSrcAct = AddCommand(FileMenu, "SelSrcAct", "Se&lect Source...",
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ScnAct = AddCommand(FileMenu, "ScnAct", "S&can Source", QKeySequence(Qt::Key_F5));
  FileMenu->addSeparator();
  LoadPrjAct =
      AddCommand(FileMenu, "LoadPrjAct", "&Load Project...", QKeySequence(Qt::CTRL | Qt::Key_O));
  SavePrjAct = AddCommand(FileMenu, "SavePrjAct", "&Save Project", QKeySequence(Qt::CTRL | Qt::Key_S));
  SavePrjAsAct = AddCommand(FileMenu, "SavePrjAsAct", "Save Project &As...",
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  RecentMenu = FileMenu->addMenu(QStringLiteral("&Recent Files"));
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  FileMenu->addSeparator();
  GenAct = AddCommand(FileMenu, "GenAct", "&Generate Component", QKeySequence(Qt::Key_F9));
  SavGenAct = AddCommand(FileMenu, "SavGenAct", "Save Generated F&ile...",
                         QKeySequence(Qt::CTRL | Qt::Key_E));
  FileMenu->addSeparator();
  ExitAct = AddCommand(FileMenu, "ExitAct", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q));
  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  ReadmeAct = AddCommand(HelpMenu, "ReadmeAct", "View &Readme", QKeySequence(Qt::Key_F1));
  AboutAct = AddCommand(HelpMenu, "AboutAct", "&About Panelwright", QKeySequence());

  // The speed buttons take no focus; their keys are the menu's, which leave the focus (and a
  // pending exit of a name edit) where it is, as a click does.
  const struct {
    QToolButton* button;
    QAction* action;
  } speedKeys[] = {
      {SpeedButton1, SavePrjAct}, {SpeedButton2, LoadPrjAct}, {NewPrjBtn, NewPrjAct}, {GenBtn, GenAct}};
  for (const auto& speed : speedKeys)
    speed.button->setToolTip(speed.action->shortcut().toString(QKeySequence::NativeText));

  connect(NewPrjAct, &QAction::triggered, this, [this] { NewPrjBtnClick(); });
  connect(SelSrcAct, &QAction::triggered, this, [this] { SelSrcBtnClick(); });
  connect(ScnAct, &QAction::triggered, this, [this] {
    if (ScnBtn->isEnabled()) ScnBtnClick();
  });
  connect(LoadPrjAct, &QAction::triggered, this, [this] { SpeedButton2Click(); });
  connect(SavePrjAct, &QAction::triggered, this, [this] { SpeedButton1Click(); });
  connect(SavePrjAsAct, &QAction::triggered, this, [this] { SavePrjAsClick(); });
  connect(GenAct, &QAction::triggered, this, [this] {
    if (GenBtn->isEnabled()) GenBtnClick();
  });
  connect(SavGenAct, &QAction::triggered, this, [this] {
    if (SavGenBtn->isEnabled()) SavGenBtnClick();
  });
  connect(ExitAct, &QAction::triggered, this, [this] { Button1Click(); });
  connect(ReadmeAct, &QAction::triggered, this, [this] {
    if (aboutBox_) aboutBox_->Button1Click();
  });
  connect(AboutAct, &QAction::triggered, this, [this] {
    if (aboutBox_) aboutBox_->exec();
  });
  RefreshRecentMenu();
}

void TMainForm::CreateStatusBar() {
  StatusText = new QLabel(statusBar());
  StatusText->setObjectName(QStringLiteral("StatusText"));
  StatusText->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(StatusText, 1);
  statusBar()->setSizeGripEnabled(true);
}

void TMainForm::RefreshTitle() {
  const QString document = ToQt(model_->DocumentName());
  const QString product = QString::fromUtf8(kMainFormCaption);
  setWindowTitle(document.isEmpty() ? product : document + QStringLiteral("[*] - ") + product);
  setWindowModified(model_->ProjectModified());
}

// Settings.

void TMainForm::UseSettings(const QString& fileName) {
  settings_ = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
  RestoreSettings();
}

void TMainForm::RestoreSettings() {
  QSettings& s = *settings_;
  if (QByteArray place = s.value(QStringLiteral("Window/Geometry")).toByteArray(); !place.isEmpty())
    restoreGeometry(place);
  if (QByteArray split = s.value(QStringLiteral("Window/Splitter")).toByteArray(); !split.isEmpty())
    Split->restoreState(split);
  const int page = s.value(QStringLiteral("Window/Page"), 0).toInt();
  if (page >= 0 && page < NB->count()) NB->setCurrentIndex(page);
  std::vector<std::string> paths;
  for (const QString& path : s.value(QStringLiteral("Recent/Files")).toStringList())
    paths.push_back(PathFromQt(path));
  recent_ = RecentFiles(std::move(paths));
  RefreshRecentMenu();
}

void TMainForm::SaveSettings() {
  if (!settings_) return;
  QSettings& s = *settings_;
  s.setValue(QStringLiteral("Window/Geometry"), saveGeometry());
  s.setValue(QStringLiteral("Window/Splitter"), Split->saveState());
  s.setValue(QStringLiteral("Window/Page"), NB->currentIndex());
  QStringList paths;
  for (const std::string& path : recent_.Paths()) paths << PathToQt(path);
  s.setValue(QStringLiteral("Recent/Files"), paths);
  s.sync();
}

std::optional<std::string> TMainForm::ChooseFile(const FileDialogSetup& setup,
                                                 const QString& proposed) {
  const QString key = QStringLiteral("Folders/") + QString::fromUtf8(setup.name);
  QString start = proposed;
  // A proposed name without a folder goes into the folder last chosen from.
  if (settings_ && QFileInfo(proposed).isRelative()) {
    const QString folder = settings_->value(key).toString();
    if (!folder.isEmpty() && QDir(folder).exists())
      start = proposed.isEmpty() ? folder + QLatin1Char('/') : folder + QLatin1Char('/') + proposed;
  }
  std::optional<QString> chosen = dialogs_.ChooseFile(this, setup, start);
  if (!chosen) return std::nullopt;
  if (settings_) {
    settings_->setValue(key, QFileInfo(*chosen).absolutePath());
    settings_->sync();
  }
  return PathFromQt(*chosen);
}

void TMainForm::RememberFile(const std::string& path) {
  if (path.empty()) return;
  recent_.Add(path);
  RefreshRecentMenu();
  SaveSettings();
}

void TMainForm::RefreshRecentMenu() {
  RecentMenu->clear();
  const std::vector<std::string>& paths = recent_.Paths();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const QString path = PathToQt(paths[i]);
    QAction* action = RecentMenu->addAction(ToQt(RecentFileCaption(i, paths[i])));
    action->setToolTip(path);
    connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  RecentMenu->setEnabled(!paths.empty());
}

void TMainForm::OpenFile(const QString& path) {
  Run([&] {
    if (!MayDropProject()) return;
    try {
      OpenGivenFile(*model_, PathFromQt(path));
    } catch (const Error&) {
      // A file that is gone is offered no more.
      if (!QFileInfo::exists(path)) {
        recent_.Remove(PathFromQt(path));
        RefreshRecentMenu();
        SaveSettings();
      }
      throw;
    }
  });
}

// Dropped files.

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (!working_ && !DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty() || working_) return;
  event->acceptProposedAction();
  // The drop ends before the command asks its questions.
  QMetaObject::invokeMethod(this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
}

// Work off the window's thread.

namespace {

// Keeps the user's input from the window while work runs, before the progress box shows and
// while it is up; painting goes on.
class InputBlocker : public QObject {
 public:
  explicit InputBlocker(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }
  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Drop:
        break;
      default:
        return false;
    }
    // The menu's keys reach its actions, which are no widgets.
    if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched)) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == window_;
  }

 private:
  QWidget* window_;
};

}  // namespace

void TMainForm::RunWork(const std::string& what, const std::function<void(WorkProgress&)>& work,
                        bool cancellable) {
  WorkProgress progress;
  std::exception_ptr failure;
  QEventLoop loop;
  QThread* thread = QThread::create([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

  QProgressDialog dialog(ToQt(what), QStringLiteral("Cancel"), 0, 1000, this);
  dialog.setObjectName(QStringLiteral("WorkDlg"));
  dialog.setWindowTitle(QString::fromUtf8(kApplicationTitle));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(progressDelay_);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  if (!cancellable) dialog.setCancelButton(nullptr);
  connect(&dialog, &QProgressDialog::canceled, this, [&] {
    if (!cancellable) return;
    progress.Cancel();
    dialog.setLabelText(ToQt(what) + QStringLiteral(": cancelling..."));
  });
  QTimer poll;
  poll.setInterval(50);
  connect(&poll, &QTimer::timeout, this,
          [&] { dialog.setValue(static_cast<int>(progress.Fraction() * 1000)); });

  // The box takes the focus while it is up; it comes back where it was.
  QPointer<QWidget> focus = QApplication::focusWidget();
  InputBlocker blocker(this);
  frozenMarks_.clear();
  for (int row = 0; row < model_->Published().RowCount(); ++row)
    frozenMarks_ << ToQt(model_->PublishedRowProblem(row));
  working_ = true;
  dialog.setValue(0);
  thread->start();
  poll.start();
  if (!thread->isFinished()) loop.exec();
  thread->wait();
  delete thread;
  poll.stop();
  if (dialog.isVisible()) {
    dialog.hide();
    activateWindow();
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  working_ = false;
  if (failure) std::rethrow_exception(failure);
}

// Keys of the published grid.

void TMainForm::PubGridKey(QKeyEvent* event, bool& handled) {
  handled = false;
  if (model_->PubGridEdit().CellEditMode()) return;
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool start = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                     event->key() == Qt::Key_Enter;
  const QString text = event->text();
  const bool typing = !start && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                      !text.isEmpty() && text.front().isPrint();
  if ((!start && !typing) || (start && mods != Qt::NoModifier)) return;
  const QModelIndex current = PubGrid->currentIndex();
  if (!current.isValid()) return;
  handled = true;
  Run([&] { model_->PubGridEdit().StartKeyboardEdit(current.column(), current.row()); });
  const PubGridEditing& editing = model_->PubGridEdit();
  if (!editing.CellEditMode()) return;
  auto* editor = qobject_cast<QLineEdit*>(
      PubGrid->indexWidget(pubGridModel_->index(editing.EditRow(), editing.EditCol())));
  if (!editor) return;
  if (typing) {
    // What is typed replaces the cell's text, as in a spreadsheet.
    editor->setText(text);
    Run([&] { model_->PubGridEdit().EditCell(FromQt(text)); });
  } else {
    // F2 and Enter go on with the text as it is.
    editor->deselect();
    editor->end(false);
  }
}

// Tool tips of texts cut off.

void TMainForm::ShowCutOffText(QWidget* view, QHelpEvent* event, bool& handled) {
  handled = false;
  auto* items = qobject_cast<QAbstractItemView*>(view->parentWidget());
  if (!items) return;
  const QModelIndex index = items->indexAt(event->pos());
  if (!index.isValid()) return;
  // A tool tip of the model's own (why a row is left out) comes first.
  if (!index.data(Qt::ToolTipRole).toString().isEmpty()) return;
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect cell = items->visualRect(index);
  const int needed = QFontMetrics(items->font()).horizontalAdvance(text) + 6;
  const bool cutOff = !text.isEmpty() && (needed > cell.width() || cell.left() < 0 ||
                                          cell.right() >= view->width());
  handled = true;
  if (cutOff)
    QToolTip::showText(event->globalPos(), text, view, cell);
  else
    QToolTip::hideText();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A header that grew stretched its last section without saying so; the columns follow once
  // it has.
  if (event->type() == QEvent::Resize && (watched == PropHdr || watched == PubHdr)) {
    QMetaObject::invokeMethod(
        this,
        [this, header = static_cast<HeaderControl*>(watched)] {
          if (header == PubHdr)
            PubHdrSectionResize();
          else
            PropHdrSectionResize();
        },
        Qt::QueuedConnection);
  }
  if (event->type() == QEvent::ToolTip &&
      (watched == StructView->viewport() || watched == PropGrid->viewport() ||
       watched == PubGrid->viewport())) {
    bool handled = false;
    ShowCutOffText(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event), handled);
    if (handled) return true;
  }
  if (event->type() == QEvent::KeyPress && watched == PubGrid) {
    bool handled = false;
    PubGridKey(static_cast<QKeyEvent*>(event), handled);
    if (handled) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace pw
