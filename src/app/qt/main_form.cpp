#include "app/qt/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <new>
#include <optional>
#include <utility>

#include "app/program_arguments.h"
#include "app/qt/about_box.h"
#include "app/qt/changes_page.h"
#include "app/qt/code_view.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/header_control.h"
#include "app/qt/main_form_dialogs.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_model.h"
#include "app/qt/string_grid_view.h"
#include "app/qt/struct_view_adapter.h"
#include "platform/error.h"

namespace pw {

namespace {

// Sets a flag for one scope and restores it on every way out.
class Flag {
 public:
  explicit Flag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Flag() { flag_ = old_; }
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;

 private:
  bool& flag_;
  bool old_;
};


}  // namespace

TMainForm::TMainForm(Environment env, DialogProvider& dialogs, std::string configFile,
                     QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      model_(std::make_unique<MainWindowModel>(std::move(env), std::move(configFile))) {
  CreateControls();
  CreateMenus();
  CreateStatusBar();
  setAcceptDrops(true);
  // The window opens at the form's size; it shrinks no further.
  layout()->activate();
  resize(minimumSizeHint());
  structView_ = new StructViewAdapter(model_->Tree(), *StructView, this);
  propGridModel_ = new StringGridModel(model_->Details().Grid(), this);
  pubGridModel_ = new StringGridModel(model_->Published().Grid(), this);
  pubGridModel_->rowMark = [this](int row) {
    // While work runs the catalogue and the tree are its own; the marks drawn are those from
    // before it began.
    if (working_) return row < frozenMarks_.size() ? frozenMarks_[row] : QString();
    return ToQt(model_->PublishedRowProblem(row));
  };
  PropGrid->setModel(propGridModel_);
  PubGrid->setModel(pubGridModel_);
  PubGrid->setItemDelegate(new CellEditDelegate(PubGrid));
  changes_ = new ChangesPage(
      *model_, {NB, rDiff, DiffView, DiffSum, PrevDiffBtn, NextDiffBtn},
      [this](const std::string& what, std::size_t lines, const std::function<void()>& work) {
        PrepareShown(what, lines, work);
      },
      this);
  InstallHooks();
  ConnectControls();
  for (QWidget* view : {StructView->viewport(), PropGrid->viewport(), PubGrid->viewport()})
    view->installEventFilter(this);
  PubGrid->installEventFilter(this);
  for (QWidget* header : {static_cast<QWidget*>(PropHdr), static_cast<QWidget*>(PubHdr)})
    header->installEventFilter(this);
  FormCreate();
  RefreshTitle();
}

TMainForm::~TMainForm() {
  disconnect(qApp, nullptr, this, nullptr);
  model_->PubGridEdit().onModeChanged = previousModeChanged_;
  model_->Hooks() = MainWindowHooks{};
  // The adapters stop observing the model before it goes.
  delete structView_;
  PropGrid->setModel(nullptr);
  PubGrid->setModel(nullptr);
  delete propGridModel_;
  delete pubGridModel_;
}

void TMainForm::InstallHooks() {
  MainWindowHooks& hooks = model_->Hooks();
  hooks.focusComponentName = [this] { cNameEd->setFocus(Qt::OtherFocusReason); };
  hooks.readerMessage = [this](const std::string& message) {
    // A scan off the window's thread waits while its message is shown.
    if (QThread::currentThread() != thread())
      QMetaObject::invokeMethod(
          this, [&] { ReportReaderMessage(dialogs_, this, message); },
          Qt::BlockingQueuedConnection);
    else
      ReportReaderMessage(dialogs_, this, message);
  };
  hooks.runWork = [this](const std::string& what,
                         const std::function<void(WorkProgress&)>& work) { RunWork(what, work); };
  hooks.busy = [this](bool busy) { Busy(busy); };
  hooks.changed = [this](ModelChange what) { Refresh(what); };
  hooks.showWelcomeBox = [this] {
    if (aboutBox_) aboutBox_->exec();
  };
  previousModeChanged_ = model_->PubGridEdit().onModeChanged;
  model_->PubGridEdit().onModeChanged = [this] {
    if (previousModeChanged_) previousModeChanged_();
    PubGridModeChanged();
  };
}

void TMainForm::ConnectControls() {
  connect(SelSrcBtn, &QPushButton::clicked, this, [this] { SelSrcBtnClick(); });
  connect(ScnBtn, &QPushButton::clicked, this, [this] { ScnBtnClick(); });
  connect(CodePageBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!viewSync_) CodePageBoxChange();
  });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  structView_->onUserSelect = [this](TreeNode* node) { StructViewChange(node); };
  connect(PropHdr, &QHeaderView::sectionResized, this, [this] { PropHdrSectionResize(); });
  connect(PubHdr, &QHeaderView::sectionResized, this, [this] { PubHdrSectionResize(); });
  connect(PubPropBtn, &QPushButton::clicked, this, [this] { PubPropBtnClick(); });
  connect(UnPubBtn, &QPushButton::clicked, this, [this] { UnPubBtnClick(); });
  connect(GenBtn, &QToolButton::clicked, this, [this] { GenBtnClick(); });
  connect(SavGenBtn, &QPushButton::clicked, this, [this] { SavGenBtnClick(); });
  connect(RepBtn, &QPushButton::clicked, this, [this] { RepBtnClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(NewPrjBtn, &QToolButton::clicked, this, [this] { NewPrjBtnClick(); });
  // Enter keeps what was typed into the cell, Escape takes it back; both end the editing.
  connect(PubGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            PubGridEditing& editing = model_->PubGridEdit();
            if (!editing.CellEditMode()) return;
            if (hint != QAbstractItemDelegate::SubmitModelCache &&
                hint != QAbstractItemDelegate::RevertModelCache)
              return;
            Run([&] {
              if (hint == QAbstractItemDelegate::RevertModelCache)
                editing.EditCell(editStartText_);
              editing.EndEdit();
            });
          });
  PubGrid->onMouseDown = [this](QPoint point) { PubGridMouseDown(point); };
  PubGrid->onDblClick = [this] { PubGridDblClick(); };
  connect(PubGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!viewSync_ && current.isValid()) PubGridSelectCell(current.column(), current.row());
          });
  connect(PropGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (viewSync_ || !current.isValid()) return;
            Flag pushing(modelSync_);
            Run([&] { model_->Details().SetCurrentRow(current.row()); });
          });
  connect(propGridModel_, &StringGridModel::gridCurrentChanged, this,
          [this] { PropGridCurrentFromModel(); });
  connect(pubGridModel_, &StringGridModel::gridCurrentChanged, this,
          [this] { PubGridCurrentFromModel(); });
  // A new row count may leave the view without a current row.
  connect(propGridModel_, &QAbstractItemModel::rowsRemoved, this,
          [this] { PropGridCurrentFromModel(); });
  connect(pubGridModel_, &QAbstractItemModel::rowsRemoved, this,
          [this] { PubGridCurrentFromModel(); });

  connect(cNameEd, &QLineEdit::textEdited, this, [this] { NameEdited(cNameEd, true); });
  connect(uNameEd, &QLineEdit::textEdited, this, [this] { NameEdited(uNameEd, false); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

void TMainForm::Run(const std::function<void()>& command) {
  ++depth_;
  const std::string formBefore = model_->LoadedFormFile();
  const std::string projectBefore = model_->ProjectFileName();
  std::optional<std::string> failure;
  try {
    command();
  } catch (const WorkCancelled&) {
    // The user asked for it; the status bar says what stays.
  } catch (const Error& error) {
    failure = error.Message();
  } catch (const std::bad_alloc&) {
    failure = "Not enough memory";
  } catch (const std::exception& error) {
    failure = error.what();
  }
  --depth_;
  structView_->Sync();
  // The hourglass never outlives the outermost command, whatever way it ended.
  if (depth_ == 0)
    while (busyCursors_ > 0) Busy(false);
  if (model_->LoadedFormFile() != formBefore) RememberFile(model_->LoadedFormFile());
  if (model_->ProjectFileName() != projectBefore) RememberFile(model_->ProjectFileName());
  RefreshTitle();
  if (failure) {
    StatusText->setText(ToQt(*failure));
    ReportError(dialogs_, this, *failure);
  }
}

bool TMainForm::MayDropProject() {
  UnsavedWorkQuestions ask;
  ask.saveChanges = [this](const std::string& question) {
    return dialogs_.AskSaveChanges(this, ToQt(question));
  };
  ask.projectFile = [this](const std::string& proposed) {
    return ChooseFile(kPSDlg, PathToQt(proposed));
  };
  return model_->SaveOrDiscardChanges(ask);
}

void TMainForm::Busy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyCursors_;
    // Some platforms send the new cursor to the screen only when events are next processed;
    // input stays queued until the command has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else if (busyCursors_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyCursors_;
  }
}

void TMainForm::RefreshAll() {
  for (ModelChange what : {ModelChange::SourcePath, ModelChange::ComponentName,
                           ModelChange::UnitName, ModelChange::Buttons, ModelChange::SourceLines,
                           ModelChange::ResultLines, ModelChange::CodePage})
    Refresh(what);
  PropGridCurrentFromModel();
  PubGridCurrentFromModel();
}

void TMainForm::Refresh(ModelChange what) {
  Flag syncing(viewSync_);
  switch (what) {
    case ModelChange::SourcePath: {
      // A long path keeps its start and its file name; the tool tip has it whole.
      const QString path = PathToQt(model_->SrcName());
      const QString shown =
          SrcName->fontMetrics().elidedText(path, Qt::ElideMiddle, SrcName->width());
      SrcName->setText(shown);
      SrcName->setToolTip(shown == path ? QString() : path);
      break;
    }
    case ModelChange::ComponentName:
      if (FromQt(cNameEd->text()) != model_->ComponentName())
        cNameEd->setText(ToQt(model_->ComponentName()));
      break;
    case ModelChange::UnitName:
      if (FromQt(uNameEd->text()) != model_->UnitName()) uNameEd->setText(ToQt(model_->UnitName()));
      break;
    case ModelChange::Buttons: {
      ScnBtn->setEnabled(model_->ScnBtnEnabled());
      GenBtn->setEnabled(model_->GenBtnEnabled());
      SavGenBtn->setEnabled(model_->SavGenBtnEnabled());
      const bool names = model_->NameEditsEnabled();
      for (QLineEdit* edit : {cNameEd, uNameEd}) {
        edit->setEnabled(names);
        edit->setPlaceholderText(names ? QString() : QStringLiteral("Scan a form first"));
      }
      break;
    }
    case ModelChange::SourceLines:
      ShowUnits(true);
      break;
    case ModelChange::ResultLines:
      ShowUnits(false);
      break;
    case ModelChange::Report:
      ShowReportSummary();
      break;
    case ModelChange::CodePage: {
      // A code page of the project or the command line that the list lacks joins it.
      int at = CodePageBox->findData(model_->CodePage());
      if (at < 0) {
        CodePageBox->addItem(QString::number(model_->CodePage()), model_->CodePage());
        at = CodePageBox->count() - 1;
      }
      CodePageBox->setCurrentIndex(at);
      break;
    }
    case ModelChange::PublishedMarks:
      pubGridModel_->MarksChanged();
      break;
    case ModelChange::ProjectFileName:
      RefreshTitle();
      break;
    case ModelChange::Status:
      StatusText->setText(ToQt(model_->Status()));
      break;
  }
}

void TMainForm::ShowUnits(bool source) {
  const std::vector<std::string>& lines = source ? model_->SourceLines() : model_->ResultLines();
  CodeView* view = source ? Code : resCode;
  const CodeTextSettings settings = view->TextSettings();
  std::shared_ptr<const UnitDocument> shown;
  std::unique_ptr<QTextDocument> text;
  PrepareShown(source ? "Showing the form's unit" : "Showing the generated unit", lines.size(),
               [&] {
                 auto document = std::make_shared<UnitDocument>(lines);
                 text = CodeView::LayOut(document.get(), settings);
                 shown = std::move(document);
               });
  (source ? sourceDoc_ : resultDoc_) = shown;
  view->SetDocument(std::move(shown), std::move(text));
  changes_->UnitsChanged(sourceDoc_, resultDoc_);
}

void TMainForm::PrepareShown(const std::string& what, std::size_t lines,
                             const std::function<void()>& work) {
  // Below this, a thread and its wait would cost more than they save.
  constexpr std::size_t kLinesInBackground = 5000;
  if (lines < kLinesInBackground || QThread::currentThread() != thread()) {
    work();
    return;
  }
  RunWork(what, [&](WorkProgress&) { work(); }, false);
}

void TMainForm::NameEdited(QLineEdit* edit, bool component) {
  QString text = edit->text();
  Run([&] {
    if (component)
      model_->SetComponentName(FromQt(text));
    else
      model_->SetUnitName(FromQt(text));
  });
  // What the core holds is shown.
  QString held = ToQt(component ? model_->ComponentName() : model_->UnitName());
  if (held != text) {
    int cursor = edit->cursorPosition();
    edit->setText(held);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(held.size())));
  }
  RefreshTitle();
}

void TMainForm::FocusChanged(QWidget* old, QWidget* now) {
  // An edit's exit runs when the focus moves to another control of this window, not when the
  // window is deactivated or a box of its own takes the focus.
  if (!old || !now || old == now || now->window() != this || working_) return;
  if (old == cNameEd)
    cNameEdExit();
  else if (old == uNameEd)
    uNameEdExit();
}

void TMainForm::PropGridCurrentFromModel() {
  if (modelSync_) return;
  const StringGrid& grid = model_->Details().Grid();
  Flag syncing(viewSync_);
  QModelIndex current = propGridModel_->index(grid.Row(), 0);
  if (PropGrid->currentIndex().row() != grid.Row())
    PropGrid->selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMainForm::PubGridCurrentFromModel() {
  if (modelSync_) return;
  const StringGrid& grid = model_->Published().Grid();
  Flag syncing(viewSync_);
  QModelIndex current = pubGridModel_->index(grid.Row(), grid.Col());
  if (PubGrid->currentIndex() != current) {
    bool rowSelect = !model_->PubGridEdit().CellEditMode();
    PubGrid->selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect |
                     (rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
  }
}

void TMainForm::PubGridModeChanged() {
  const PubGridEditing& editing = model_->PubGridEdit();
  if (editorOpen_) {
    QModelIndex open = pubGridModel_->index(editorRow_, editorCol_);
    // The focus stays in the grid rather than moving on to the next control.
    if (QWidget* editor = PubGrid->indexWidget(open); editor && editor->hasFocus())
      PubGrid->setFocus(Qt::OtherFocusReason);
    PubGrid->closePersistentEditor(open);
    editorOpen_ = false;
    pubGridModel_->SetEditableCell(-1, -1);
  }
  if (editing.CellEditMode()) {
    editorCol_ = editing.EditCol();
    editorRow_ = editing.EditRow();
    QModelIndex cell = pubGridModel_->index(editorRow_, editorCol_);
    {
      Flag syncing(viewSync_);
      PubGrid->SetRowSelect(false);
      PubGrid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    }
    editStartText_ = model_->Published().Grid().Cell(editorCol_, editorRow_);
    pubGridModel_->SetEditableCell(editorCol_, editorRow_);
    PubGrid->openPersistentEditor(cell);
    editorOpen_ = true;
    if (auto* editor = qobject_cast<QLineEdit*>(PubGrid->indexWidget(cell))) {
      editor->setFocus(Qt::OtherFocusReason);
      editor->selectAll();
    }
  } else {
    Flag syncing(viewSync_);
    PubGrid->SetRowSelect(true);
  }
}

// Handlers.

void TMainForm::FormCreate() {
  NB->setCurrentWidget(AtStart);
  PubHdrSectionResize();
  PropHdrSectionResize();
  RefreshAll();
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  // The welcome box opens once the window is on the screen behind it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        FormShow();
        if (std::optional<std::string> path = std::exchange(openAtFirstShow_, std::nullopt))
          Run([&] { OpenGivenFile(*model_, *path); });
      },
      Qt::QueuedConnection);
}

void TMainForm::FormShow() {
  Run([&] { model_->FormShow(); });
}

void TMainForm::SelSrcBtnClick() {
  Run([&] {
    if (MayDropProject()) model_->SelSrcBtnClick(ChooseFile(kODlg, {}));
  });
}

void TMainForm::CodePageBoxChange() {
  Run([&] { model_->SetCodePage(CodePageBox->currentData().toInt()); });
}

void TMainForm::ScnBtnClick() {
  Run([&] { model_->ScnBtnClick(); });
}

void TMainForm::Button1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  // A scan or generation under way ends first; its box has Cancel.
  if (working_) {
    event->ignore();
    return;
  }
  bool mayClose = false;
  Run([&] { mayClose = MayDropProject(); });
  if (mayClose) {
    SaveSettings();
    QMainWindow::closeEvent(event);
  } else {
    event->ignore();
  }
}

void TMainForm::StructViewChange(TreeNode* node) {
  Run([&] { model_->Tree().Select(node); });
}

void TMainForm::PropHdrSectionResize() {
  for (int i = 0; i < PropHdr->SectionCount(); ++i)
    PropGrid->setColumnWidth(i, PropHdr->SectionWidth(i));
}

void TMainForm::PubPropBtnClick() {
  Run([&] { model_->PubPropBtnClick(); });
}

void TMainForm::PubGridDblClick() {
  PubGridEditing& editing = model_->PubGridEdit();
  QModelIndex cell = PubGrid->indexAt(QPoint(editing.MouseDownX(), editing.MouseDownY()));
  int col = cell.isValid() ? cell.column() : -1;
  int row = cell.isValid() ? cell.row() : -1;
  Run([&] { editing.PubGridDblClick(col, row); });
}

void TMainForm::PubGridMouseDown(QPoint point) {
  model_->PubGridEdit().PubGridMouseDown(point.x(), point.y());
}

void TMainForm::PubGridSelectCell(int col, int row) {
  Run([&] {
    model_->PubGridEdit().PubGridSelectCell(col, row);
    Flag pushing(modelSync_);
    StringGrid& grid = model_->Published().Grid();
    grid.SetCol(col);
    grid.SetRow(row);
  });
}

void TMainForm::PubHdrSectionResize() {
  for (int i = 0; i < PubHdr->SectionCount(); ++i)
    PubGrid->setColumnWidth(i, PubHdr->SectionWidth(i));
}

void TMainForm::UnPubBtnClick() {
  Run([&] { model_->UnPubBtnClick(); });
}

void TMainForm::cNameEdExit() {
  Run([&] { model_->cNameEdExit(); });
}

void TMainForm::uNameEdExit() {
  Run([&] { model_->uNameEdExit(); });
}

void TMainForm::GenBtnClick() {
  bool generated = false;
  Run([&] {
    model_->GenBtnClick();
    generated = true;
  });
  if (generated) NB->setCurrentWidget(rCode);
}

void TMainForm::SavGenBtnClick() {
  Run([&] { model_->SavGenBtnClick(ChooseFile(kSVC, {})); });
}

void TMainForm::RepBtnClick() {
  const GenerationReport& report = model_->Report();
  QStringList lines;
  for (const std::string& line : report.Lines(true)) lines << ToQt(line);
  dialogs_.ShowList(this, QStringLiteral("Left out of the component"), ToQt(report.Summary("")),
                    lines);
}

// The summary stays whole in the tool tip where the label is too narrow for it.
void TMainForm::ShowReportSummary() {
  const GenerationReport& report = model_->Report();
  const QString summary = ToQt(report.Summary(""));
  RepSum->setText(summary);
  RepSum->setToolTip(summary);
  RepBtn->setEnabled(!report.Entries().empty());
}

void TMainForm::SpeedButton1Click() {
  // A project that has its file is saved there; Save Project As chooses another.
  if (model_->ProjectFileName().empty()) {
    SavePrjAsClick();
    return;
  }
  Run([&] { model_->SpeedButton1Click(model_->ProjectFileName()); });
}

void TMainForm::SavePrjAsClick() {
  Run([&] {
    QString proposed = PathToQt(model_->ProposedProjectFileName());
    model_->SpeedButton1Click(ChooseFile(kPSDlg, proposed));
  });
}

void TMainForm::SpeedButton2Click() {
  Run([&] {
    if (MayDropProject()) model_->SpeedButton2Click(ChooseFile(kPODlg, {}));
  });
}

void TMainForm::NewPrjBtnClick() {
  Run([&] {
    if (MayDropProject()) model_->NewProject();
  });
}

}  // namespace pw
