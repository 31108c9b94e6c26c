#pragma once
// TMainForm, the main window: the controls of the form's layout, drawn from and forwarding to
// the window's model. Every handler runs the model's command of the same name and reports the
// error it stops with.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/code_document.h"
#include "app/main_window_model.h"
#include "app/recent_files.h"

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QHelpEvent;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSettings;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace pw {

class ChangesPage;
class CodeView;
class DialogProvider;
struct FileDialogSetup;
class WorkProgress;
class HeaderControl;
class StringGridModel;
class StringGridView;
class StructViewAdapter;
class TAboutBox;

// The caption: the product's name and the edition.
inline constexpr const char* kMainFormCaption = "Panelwright (Qt edition)";

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // env: the files the commands read and write and where the configuration is found; dialogs
  // asks the window's questions and shows its reports; configFile: the configuration INI file
  // of the catalogue.
  TMainForm(Environment env, DialogProvider& dialogs, std::string configFile = "panelwrt.ini",
            QWidget* parent = nullptr);
  ~TMainForm() override;

  MainWindowModel& Model() { return *model_; }
  // The welcome box that the first showing opens (none: nothing opens).
  void SetAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }
  // A form, unit or project to open once the window is first shown and the welcome box closed.
  void OpenAtFirstShow(std::string path) { openAtFirstShow_ = std::move(path); }

  // Remembers the window's place, splitter, page, dialog folders and recent files in the
  // settings file and brings back what it holds; without one nothing is remembered.
  void UseSettings(const QString& fileName);

  // The client area below the menu bar, where the form's controls lie as the form places
  // them; the tree and the pages share it through a splitter.
  QWidget* Client;
  QSplitter* Split;
  QWidget* TreePane;

  // The controls, named as in the form.
  QTreeWidget* StructView;
  QTabWidget* NB;
  QWidget* AtStart;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* SrcName;
  QPushButton* ScnBtn;
  QLabel* Label4;
  QComboBox* CodePageBox;  // the code page of the form's ANSI strings
  QPushButton* SelSrcBtn;
  QGroupBox* GroupBox2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* NewPrjBtn;
  QPushButton* Button1;
  QGroupBox* GroupBox3;
  QLabel* Label2;
  QLineEdit* cNameEd;
  QLabel* Label3;
  QLineEdit* uNameEd;
  QToolButton* GenBtn;
  QPushButton* SavGenBtn;
  QWidget* PGProp;
  HeaderControl* PropHdr;
  StringGridView* PropGrid;
  QPushButton* PubPropBtn;
  QWidget* VCode;
  CodeView* Code;
  QWidget* CompProps;
  HeaderControl* PubHdr;
  StringGridView* PubGrid;
  QPushButton* UnPubBtn;
  QWidget* rCode;
  CodeView* resCode;
  // What the last generation left out: its summary, and the list on request.
  QLabel* RepSum;
  QPushButton* RepBtn;
  // What generation changed: the form's unit against the generated one.
  QWidget* rDiff;
  CodeView* DiffView;
  QLabel* DiffSum;
  QPushButton* PrevDiffBtn;
  QPushButton* NextDiffBtn;

  // The menu bar's commands; each runs what its button does.
  QMenu* FileMenu;
  QMenu* RecentMenu;
  QMenu* HelpMenu;
  QAction* NewPrjAct;
  QAction* SelSrcAct;
  QAction* ScnAct;
  QAction* LoadPrjAct;
  QAction* SavePrjAct;
  QAction* SavePrjAsAct;
  QAction* GenAct;
  QAction* SavGenAct;
  QAction* ExitAct;
  QAction* ReadmeAct;
  QAction* AboutAct;
  // What the last command did.
  QLabel* StatusText;

  // How long a scan or generation runs before its progress box shows, in milliseconds.
  void SetProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

  // Handlers.
  void FormCreate();
  void FormShow();
  void SelSrcBtnClick();
  void ScnBtnClick();
  void CodePageBoxChange();
  void Button1Click();
  void StructViewChange(TreeNode* node);
  void PropHdrSectionResize();
  void PubPropBtnClick();
  void PubGridDblClick();
  void PubGridMouseDown(QPoint point);
  void PubGridSelectCell(int col, int row);
  void PubHdrSectionResize();
  void UnPubBtnClick();
  void cNameEdExit();
  void uNameEdExit();
  void GenBtnClick();
  void SavGenBtnClick();
  void RepBtnClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void NewPrjBtnClick();
  // Save Project As: always asks for the file, where Save Project writes the project's own.
  void SavePrjAsClick();
  // Opens a recent or dropped file: a project is loaded, a form selected and scanned.
  void OpenFile(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the window asks about unsaved work first, as Exit does.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void AnchorControls();
  void CreateMenus();
  void CreateStatusBar();
  void RunWork(const std::string& what, const std::function<void(WorkProgress&)>& work,
               bool cancellable = true);
  // Preparing what the views show for a unit of `lines` lines: a long one off the window's
  // thread, as a scan is, but not to be cancelled.
  void PrepareShown(const std::string& what, std::size_t lines, const std::function<void()>& work);
  void RefreshTitle();
  void RefreshRecentMenu();
  void RememberFile(const std::string& path);
  void SaveSettings();
  void RestoreSettings();
  // A file dialog opened in the folder it last chose from, which it remembers.
  std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const QString& proposed);
  void PubGridKey(QKeyEvent* event, bool& handled);
  void ShowCutOffText(QWidget* view, QHelpEvent* event, bool& handled);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ConnectControls();
  void InstallHooks();
  // Runs a command, reporting the error it stops with, and brings the views up to date.
  void Run(const std::function<void()>& command);
  void Refresh(ModelChange what);
  void RefreshAll();
  void Busy(bool busy);
  // Asks about unsaved work before a command drops it; false: the command does not go on.
  bool MayDropProject();
  void FocusChanged(QWidget* old, QWidget* now);
  void NameEdited(QLineEdit* edit, bool component);
  void ShowUnits(bool source);
  void ShowReportSummary();
  void PropGridCurrentFromModel();
  void PubGridCurrentFromModel();
  void PubGridModeChanged();

  DialogProvider& dialogs_;
  std::unique_ptr<MainWindowModel> model_;
  StructViewAdapter* structView_ = nullptr;
  StringGridModel* propGridModel_ = nullptr;
  StringGridModel* pubGridModel_ = nullptr;
  ChangesPage* changes_ = nullptr;
  std::shared_ptr<const UnitDocument> sourceDoc_;
  std::shared_ptr<const UnitDocument> resultDoc_;
  TAboutBox* aboutBox_ = nullptr;
  std::optional<std::string> openAtFirstShow_;
  std::function<void()> previousModeChanged_;
  std::unique_ptr<QSettings> settings_;
  RecentFiles recent_;
  int progressDelay_ = 400;
  bool working_ = false;    // a scan or generation runs off the window's thread
  QStringList frozenMarks_;  // the published rows' marks when the work began
  int depth_ = 0;           // commands running, nested ones included
  int busyCursors_ = 0;     // hourglasses set and not yet restored
  bool viewSync_ = false;   // the view is being brought in line with the model
  bool modelSync_ = false;  // the model is being told of the user's input
  bool editorOpen_ = false;
  int editorCol_ = 0;
  int editorRow_ = 0;
  std::string editStartText_;  // the edited cell's text before the editing
};

}  // namespace pw
