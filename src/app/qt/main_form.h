#pragma once
// TMainForm, the main window: the controls of the form's layout, drawn from and forwarding to
// the window's model. Every handler runs the model's command of the same name and reports the
// error it stops with.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/code_document.h"
#include "app/main_window_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace pw {

class ChangesPage;
class CodeView;
class DialogProvider;
class HeaderControl;
class StringGridModel;
class StringGridView;
class StructViewAdapter;
class TAboutBox;

// The caption: the product's name and the edition.
inline constexpr const char* kMainFormCaption = "Panelwright (Qt edition)";

class TMainForm : public QWidget {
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

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the window asks about unsaved work first, as Exit does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void ConnectControls();
  void InstallHooks();
  // Runs a command, reporting the error it stops with, and brings the views up to date.
  template <class Command>
  void Run(Command&& command);
  void Refresh(ModelChange what);
  void RefreshAll();
  void Busy(bool busy);
  // Asks about unsaved work before a command drops it; false: the command does not go on.
  bool MayDropProject();
  void FocusChanged(QWidget* old, QWidget* now);
  void NameEdited(QLineEdit* edit, bool component);
  void ShowUnits(bool source);
  void ShowResultsIfTheirPageIs();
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
  int depth_ = 0;           // commands running, nested ones included
  int busyCursors_ = 0;     // hourglasses set and not yet restored
  bool viewSync_ = false;   // the view is being brought in line with the model
  bool modelSync_ = false;  // the model is being told of the user's input
  bool resultShown_ = true;  // resCode shows the model's result lines
  bool editorOpen_ = false;
  int editorCol_ = 0;
  int editorRow_ = 0;
};

}  // namespace pw
