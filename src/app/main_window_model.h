#pragma once
// The main window without its drawing: what TMainForm holds and what its commands do. The view
// runs the dialogs and passes their answers in, forwards typing through the setters, and
// listens through MainWindowHooks; every command raises pw::Error exactly where it stops.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_scan.h"
#include "app/pub_grid_editing.h"
#include "app/unsaved_work.h"
#include "generate/component_unit.h"
#include "generate/generation_report.h"
#include "platform/text_file.h"
#include "publish/property_details_table.h"
#include "publish/published_row_match.h"
#include "publish/published_table.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw {

// What changed, for the view to refresh. The tree and the two tables have their own
// notifications (TreeObserver, StringGrid callbacks).
enum class ModelChange {
  SourcePath,     // SrcName
  ComponentName,  // cNameEd, changed by the model
  UnitName,       // uNameEd, changed by the model
  Buttons,        // an enabled state
  SourceLines,    // the Code view
  ResultLines,    // the resCode view
  ProjectFileName,
  Report,          // what the last generation left out
  CodePage,        // the code page setting
  PublishedMarks,  // which published rows are left out, and why
  Status,          // what the last command did
};

struct MainWindowHooks {
  // The component name edit takes the keyboard focus (end of Scan Source).
  std::function<void()> focusComponentName;
  // A message of the form reader ("~~~4~~~ Unknown code"), shown in a box titled "Error".
  std::function<void(const std::string& message)> readerMessage;
  // The hourglass cursor: true when a long command starts, false when it ends (also on error).
  std::function<void(bool busy)> busy;
  std::function<void(ModelChange what)> changed;
  // FormShow on the first showing: show the welcome box modally.
  std::function<void()> showWelcomeBox;
  // Runs the long part of a scan or a generation, which touches nothing the window shows, and
  // returns when it ended, raising what it raised (WorkCancelled when the user stopped it).
  // The view runs it off its thread with progress and a way to cancel; without this hook it
  // runs here. what: "Scanning NoteDlg.dfm".
  std::function<void(const std::string& what, const std::function<void(WorkProgress&)>& work)>
      runWork;
};

class MainWindowModel {
 public:
  // env: the files every command reads and writes, and where a bare INI name is looked up;
  // configFile: the configuration INI file the catalogue reads ("panelwrt.ini"). The window's
  // creation handler FormCreate runs here; the view may run it again, it only resets.
  explicit MainWindowModel(Environment env, std::string configFile = "panelwrt.ini");
  ~MainWindowModel();
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  MainWindowHooks& Hooks() { return hooks_; }

  // Owned pieces.
  ComponentTree& Tree() { return tree_; }
  const ComponentTree& Tree() const { return tree_; }
  ScanContext& Context() { return context_; }
  const ScanContext& Context() const { return context_; }
  PropertyDetailsTable& Details() { return details_; }
  const PropertyDetailsTable& Details() const { return details_; }
  PublishedTable& Published() { return published_; }
  const PublishedTable& Published() const { return published_; }
  PubGridEditing& PubGridEdit() { return pubGridEdit_; }
  const PubGridEditing& PubGridEdit() const { return pubGridEdit_; }

  // The source line list (memo Code) and the result line list (memo resCode).
  const std::vector<std::string>& SourceLines() const { return *sourceLines_; }
  // How the unit the source lines came from holds its text; Save Generated File writes so.
  const TextEncoding& SourceEncoding() const { return sourceEncoding_; }
  void SetSourceLines(std::vector<std::string> lines);
  // The result's lines are made from its text when first asked for: saving needs only the
  // text.
  const std::vector<std::string>& ResultLines() const;
  const UnitText& ResultText() const { return resultText_; }
  void SetResultLines(std::vector<std::string> lines);
  // Whether the result line list came from a generation.
  bool ResultGenerated() const { return resultGenerated_; }

  // Texts.
  // The selected source; after a scan that failed, the one the tree shows again.
  const std::string& SrcName() const { return srcName_; }
  // The path of the form the tree shows (empty before the first scan) and its form file.
  const std::string& LoadedSource() const { return loadedSource_; }
  const std::string& LoadedFormFile() const { return loadedFormFile_; }
  const std::string& ComponentName() const { return componentName_; }  // cNameEd
  const std::string& UnitName() const { return unitName_; }            // uNameEd
  // What the user types; no exit handling runs.
  void SetComponentName(std::string text);
  void SetUnitName(std::string text);

  // Enabled states. Scan Source waits for a source, the name edits for a scanned form.
  bool ScnBtnEnabled() const { return !srcName_.empty(); }
  bool NameEditsEnabled() const { return !tree_.Empty(); }
  bool GenBtnEnabled() const { return genBtnEnabled_; }
  bool SavGenBtnEnabled() const { return savGenBtnEnabled_; }

  // The code page chosen for the forms' ANSI strings, 0 to let each form say; the next scan
  // reads by it.
  int CodePage() const { return context_.CodePage; }
  void SetCodePage(int codePage);

  bool FirstShow() const { return firstShow_; }
  // What the last command did, for the status bar: "Scanned NoteDlg.dfm: 13 objects, ...".
  const std::string& Status() const { return status_; }
  // What the window's title names: the project's file, else the scanned form's; empty when
  // there is neither.
  std::string DocumentName() const;
  const std::string& ProjectFileName() const { return projectFileName_; }
  // The project the work is saved to and loaded from, and which no generated unit replaces.
  void SetProjectFileName(std::string fileName);

  // Unsaved work. The project has changed when it differs from what was last saved or
  // loaded; a project never saved holds work once it has a name or a published row.
  ProjectState CurrentProject() const;
  bool ProjectModified() const;
  // Before a command that drops the project (Exit, New Project, Load Project, Select Source):
  // true when it may go on. Asks only about a changed project; Save saves it to its file, or
  // asks for one (cancelling that cancels the command), and a save that fails raises.
  bool SaveOrDiscardChanges(const UnsavedWorkQuestions& ask);
  std::string UnsavedQuestion() const;

  // Published rows the scanned form does not match are left out of the unit: why, for a row
  // of the table, or empty when it is not left out (the empty insertion row included).
  std::string PublishedRowProblem(int row) const;

  // Commands, named after their handlers. A command that raises has changed nothing.
  void FormCreate();
  void FormShow();
  // The file chosen in the "Select Source File" dialog; nullopt when cancelled.
  void SelSrcBtnClick(const std::optional<std::string>& chosenPath);
  // Scans the selected source beside the window and takes it over when the whole scan went
  // well; a failed scan leaves everything as it was and SrcName naming the form shown.
  void ScnBtnClick();
  // Nothing happens before a form is scanned.
  void cNameEdExit();
  void uNameEdExit();
  // "Invalid index" when the tree has no root.
  void RenameRootNode();
  void PubPropBtnClick();
  void UnPubBtnClick();

  // New Project: no names, no published rows, no project file; the form stays scanned, and
  // its root takes back the scanner's names.
  void NewProject();

  // What a save writes; a project may be saved over the project it came from.
  enum class SaveTarget { GeneratedUnit, Project };
  // Raises "Will not overwrite <the input> <target>" when target is a file the model reads:
  // the form and its unit (those of the selected source and of the shown scan), the
  // configuration and the class file, and for a generated unit the project file, compared as
  // the file system compares names. Save Generated File and Save Project run it first.
  void RefuseOverwritingInput(const std::string& target, SaveTarget what) const;

  // Save Project: the name the save dialog proposes (empty: none), then the chosen file.
  std::string ProposedProjectFileName() const { return projectFileName_; }
  void SpeedButton1Click(const std::optional<std::string>& chosenFile);
  // Load Project: the chosen file; nullopt when cancelled.
  void SpeedButton2Click(const std::optional<std::string>& chosenFile);
  // Writes the project and makes fileName the project's file.
  void SaveProject(const std::string& fileName);
  // Raises "Cannot open file %s" for a file that cannot be read. The form the project names
  // (or, when it names none, the one selected) is scanned before anything changes, so a
  // project whose form cannot be scanned changes nothing either.
  void LoadProject(const std::string& fileName);

  // Generate Component and Save Generated File.
  // The class name of the component the last generation wrote.
  const std::string& ComponentClassName() const { return componentClassName_; }
  // The tree's selection, and with it the details, stay where the user left them. A
  // generation that fails keeps the last good result.
  void GenBtnClick();
  // What the last generation that ran to its end left out; empty before one did.
  const GenerationReport& Report() const { return report_; }
  // Writes the unit to the chosen file and, where the unit links one, its resource file beside
  // it, first. A file of the resource's name that this program did not write is not replaced:
  // the command raises before anything is written. The status names what was saved.
  void SavGenBtnClick(const std::optional<std::string>& chosenFile);
  // The files the last Save Generated File wrote, the unit first.
  const std::vector<std::string>& SavedFiles() const { return savedFiles_; }
  // The resource file the last generation's unit links; its name is empty when it links none.
  const UnitResource& Resource() const { return resource_; }

 protected:
  void Changed(ModelChange what);
  void SetGenBtnEnabled(bool enabled);
  void SetSavGenBtnEnabled(bool enabled);
  void ShowReaderMessage(const std::string& message);
  void SetSrcName(std::string path);
  void SetStatus(std::string status);

 private:
  void RunWork(const std::string& what, const std::function<void(WorkProgress&)>& work);
  // "13 objects, 2 published rows kept" (and how many rows the form does not match).
  std::string ScanSummary() const;
  // codePage: the setting the form's ANSI strings are read with.
  ScannedForm ScanBeside(const std::string& path, int codePage, WorkProgress* progress);
  void TakeScan(ScannedForm scanned);
  // Rows that name the scanned form's own object stand for the component itself.
  void AdoptRootRows();
  const PublishedRowMatcher& Matcher() const;
  void MarksChanged();

  MainWindowHooks hooks_;
  ComponentTree tree_;
  ScanContext context_;
  PropertyDetailsTable details_;
  PublishedTable published_;
  PubGridEditing pubGridEdit_{published_};
  // Shared with the generated unit, which refers to the lines it leaves as they are.
  std::shared_ptr<const std::vector<std::string>> sourceLines_ =
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Code"});
  TextEncoding sourceEncoding_;  // of the unit the source lines were read from
  UnitText resultText_{std::vector<std::string>{"resCode"}};
  mutable std::optional<std::vector<std::string>> resultLines_;
  std::string srcName_;
  std::string loadedSource_;
  std::string loadedFormFile_;
  std::string componentName_;
  std::string unitName_;
  bool genBtnEnabled_ = false;
  bool savGenBtnEnabled_ = false;
  bool resultGenerated_ = false;
  bool firstShow_ = false;
  std::string projectFileName_;
  std::string componentClassName_;
  GenerationReport report_;
  UnitResource resource_;
  std::vector<std::string> savedFiles_;
  ProjectState savedProject_;
  std::string status_;
  // Built when first asked for after the tree changed.
  mutable std::unique_ptr<PublishedRowMatcher> matcher_;
};

}  // namespace pw
