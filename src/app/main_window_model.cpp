#include "app/main_window_model.h"

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "generate/stored_data.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/utf8.h"
#include "project/project_file.h"
#include "scan/form_reader.h"

namespace pw {

namespace {

constexpr std::size_t kDerivedNameLength = 8;

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string FileNameOf(std::string_view path) {
  std::size_t separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

}  // namespace

MainWindowModel::MainWindowModel(Environment env, std::string configFile)
    : context_(std::move(env), std::move(configFile)), details_(tree_, context_) {
  FormCreate();
}

MainWindowModel::~MainWindowModel() = default;

void MainWindowModel::Changed(ModelChange what) {
  if (hooks_.changed) hooks_.changed(what);
}

void MainWindowModel::SetGenBtnEnabled(bool enabled) {
  if (genBtnEnabled_ == enabled) return;
  genBtnEnabled_ = enabled;
  Changed(ModelChange::Buttons);
}

void MainWindowModel::SetSavGenBtnEnabled(bool enabled) {
  if (savGenBtnEnabled_ == enabled) return;
  savGenBtnEnabled_ = enabled;
  Changed(ModelChange::Buttons);
}

void MainWindowModel::ShowReaderMessage(const std::string& message) {
  if (hooks_.readerMessage) hooks_.readerMessage(message);
}

void MainWindowModel::SetSourceLines(std::vector<std::string> lines) {
  sourceLines_ = std::make_shared<const std::vector<std::string>>(std::move(lines));
  Changed(ModelChange::SourceLines);
}

const std::vector<std::string>& MainWindowModel::ResultLines() const {
  if (!resultLines_) resultLines_ = resultText_.Lines();
  return *resultLines_;
}

void MainWindowModel::SetResultLines(std::vector<std::string> lines) {
  resultText_ = UnitText(lines);
  resultLines_ = std::move(lines);
  Changed(ModelChange::ResultLines);
}

void MainWindowModel::SetCodePage(int codePage) {
  if (context_.CodePage == codePage) return;
  context_.CodePage = codePage;
  Changed(ModelChange::CodePage);
}

void MainWindowModel::SetComponentName(std::string text) {
  if (componentName_ == text) return;
  componentName_ = std::move(text);
  Changed(ModelChange::ComponentName);
}

void MainWindowModel::SetUnitName(std::string text) {
  if (unitName_ == text) return;
  unitName_ = std::move(text);
  Changed(ModelChange::UnitName);
}

void MainWindowModel::SetSrcName(std::string path) {
  const bool couldScan = ScnBtnEnabled();
  srcName_ = std::move(path);
  Changed(ModelChange::SourcePath);
  if (ScnBtnEnabled() != couldScan) Changed(ModelChange::Buttons);
}

void MainWindowModel::SetProjectFileName(std::string fileName) {
  projectFileName_ = std::move(fileName);
  Changed(ModelChange::ProjectFileName);
}

void MainWindowModel::SetStatus(std::string status) {
  status_ = std::move(status);
  Changed(ModelChange::Status);
}

std::string MainWindowModel::DocumentName() const {
  if (!projectFileName_.empty()) return FileNameOf(projectFileName_);
  return FileNameOf(loadedFormFile_);
}

void MainWindowModel::RunWork(const std::string& what,
                              const std::function<void(WorkProgress&)>& work) {
  if (hooks_.runWork) {
    hooks_.runWork(what, work);
    return;
  }
  WorkProgress progress;
  work(progress);
}

std::string MainWindowModel::ScanSummary() const {
  int objects = 0;
  tree_.ForEach([&](TreeNode& node) {
    if (node.Data().IsComponent || node.IsRoot()) ++objects;
  });
  int kept = 0;
  int stale = 0;
  for (int row = 0; row < published_.RowCount(); ++row) {
    if (!IsPublishedRow(published_.Row(row))) continue;
    if (PublishedRowProblem(row).empty())
      ++kept;
    else
      ++stale;
  }
  std::string summary = Counted(objects, "object", "objects") + ", " +
                        Counted(kept, "published row", "published rows") + " kept";
  if (stale > 0) summary += Format(", %d left out", stale);
  return summary;
}

void MainWindowModel::FormCreate() {
  firstShow_ = true;
  SetSrcName(std::string());
}

void MainWindowModel::FormShow() {
  if (firstShow_ && hooks_.showWelcomeBox) hooks_.showWelcomeBox();
  firstShow_ = false;
}

void MainWindowModel::SelSrcBtnClick(const std::optional<std::string>& chosenPath) {
  if (!chosenPath) return;
  SetSrcName(*chosenPath);
  SetStatus(Format("Selected %s; Scan Source reads it", FileNameOf(*chosenPath)));
}

void MainWindowModel::ScnBtnClick() {
  if (srcName_.empty()) throw Error("No form is selected; choose one with Select Source");
  const std::string formFile = FileNameOf(FormFileName(*context_.Env.files, srcName_));
  try {
    ScannedForm scanned;
    RunWork("Scanning " + formFile, [&](WorkProgress& progress) {
      scanned = ScanBeside(srcName_, context_.CodePage, &progress);
    });
    TakeScan(std::move(scanned));
  } catch (const WorkCancelled&) {
    SetSrcName(loadedSource_);
    SetStatus(loadedSource_.empty()
                  ? Format("Scan of %s cancelled", formFile)
                  : Format("Scan of %s cancelled; %s stays loaded", formFile,
                           FileNameOf(loadedFormFile_)));
    throw;
  } catch (...) {
    // The source shown is the one whose tree is shown.
    SetSrcName(loadedSource_);
    throw;
  }
  SetStatus(Format("Scanned %s: %s", formFile, ScanSummary()));
}

ScannedForm MainWindowModel::ScanBeside(const std::string& path, int codePage,
                                        WorkProgress* progress) {
  ScanContext side(context_.Env, context_.ConfigFile);
  side.Progress = progress;
  side.ForLcl = context_.ForLcl;
  side.CodePage = codePage;
  side.Catalogue = std::move(context_.Catalogue);
  // The catalogue comes back however the scan ends; what it learnt of the classes stays.
  struct GiveBack {
    ScanContext& side;
    MainWindowModel& model;
    ~GiveBack() {
      model.context_.Catalogue = std::move(side.Catalogue);
      model.matcher_.reset();
    }
  } giveBack{side, *this};
  MessageSink sink = [this](const std::string& message) { ShowReaderMessage(message); };
  return ScanForm(path, side, sink);
}

void MainWindowModel::TakeScan(ScannedForm scanned) {
  const bool hadForm = NameEditsEnabled();
  tree_.TakeNodesOf(*scanned.tree);
  context_.FormClassName = std::move(scanned.formClassName);
  context_.FormObjectName = std::move(scanned.formObjectName);
  loadedSource_ = scanned.path;
  loadedFormFile_ = std::move(scanned.formFile);
  context_.FormCodePage = scanned.formCodePage;
  sourceEncoding_ = scanned.sourceEncoding;
  MarksChanged();
  AdoptRootRows();
  SetSrcName(std::move(scanned.path));
  SetSourceLines(std::move(scanned.sourceLines));
  if (NameEditsEnabled() != hadForm) Changed(ModelChange::Buttons);
  if (hooks_.focusComponentName) hooks_.focusComponentName();
}

void MainWindowModel::AdoptRootRows() {
  const std::string& formObject = context_.FormObjectName;
  if (formObject.empty()) return;
  // Most projects have no row naming the form's object; whether an object of the form has
  // that name takes a walk through the whole tree.
  bool named = false;
  for (int r = 0; r < published_.RowCount() && !named; ++r)
    named = published_.Row(r).CompName == formObject;
  if (!named || Matcher().ObjectOf(formObject)) return;
  StringGrid& grid = published_.Grid();
  for (int r = 0; r < grid.RowCount(); ++r) {
    PublishedProperty row = published_.Row(r);
    if (row.CompName != formObject || published_.IsPublished(row.PropName, "")) continue;
    grid.SetCell(PublishedTable::kComp, r, std::string());
    if (row.PublishedName == PublishedNameFor(formObject, row.PropName))
      grid.SetCell(PublishedTable::kPropertyName, r, PublishedNameFor("", row.PropName));
  }
}

const PublishedRowMatcher& MainWindowModel::Matcher() const {
  if (!matcher_) matcher_ = std::make_unique<PublishedRowMatcher>(tree_, context_.Catalogue.get());
  return *matcher_;
}

void MainWindowModel::MarksChanged() {
  matcher_.reset();
  Changed(ModelChange::PublishedMarks);
}

std::string MainWindowModel::PublishedRowProblem(int row) const {
  if (row < 0 || row >= published_.RowCount()) return std::string();
  const PublishedProperty r = published_.Row(row);
  if (!IsPublishedRow(r)) return std::string();
  std::string why;
  switch (Matcher().Match(r)) {
    case RowMatch::kMatches:
      return std::string();
    case RowMatch::kNoForm:
      why = "no form is scanned";
      break;
    case RowMatch::kNoObject:
      why = Format("%s has no object %s", FileNameOf(loadedFormFile_), r.CompName);
      break;
    case RowMatch::kNoProperty: {
      const TreeNode* node = Matcher().ObjectOf(r.CompName);
      std::string owner = r.CompName.empty()
                              ? std::string("the component")
                              : Format("%s (%s)", r.CompName, node ? node->Data().ObjClass : "");
      why = r.PropName.empty() ? "the row names no property"
                               : Format("%s has no property %s", owner, r.PropName);
      break;
    }
  }
  return "Left out of the unit: " + why;
}

ProjectState MainWindowModel::CurrentProject() const {
  ProjectState state{srcName_, unitName_, componentName_, context_.CodePage, {}};
  for (const PublishedProperty& row : published_.Rows())
    if (IsPublishedRow(row)) state.rows.push_back(row);
  return state;
}

bool MainWindowModel::ProjectModified() const {
  const ProjectState now = CurrentProject();
  if (now == savedProject_) return false;
  // A selected form alone is chosen again in a moment.
  return !projectFileName_.empty() || !now.unitName.empty() || !now.componentName.empty() ||
         !now.rows.empty();
}

std::string MainWindowModel::UnsavedQuestion() const {
  if (projectFileName_.empty())
    return "Save the project? Its names and published rows are not saved yet.";
  return Format("Save the changes to the project %s?", FileNameOf(projectFileName_));
}

bool MainWindowModel::SaveOrDiscardChanges(const UnsavedWorkQuestions& ask) {
  if (!ProjectModified()) return true;
  switch (ask.saveChanges(UnsavedQuestion())) {
    case UnsavedChoice::kDiscard:
      return true;
    case UnsavedChoice::kCancel:
      return false;
    case UnsavedChoice::kSave:
      break;
  }
  std::string file = projectFileName_;
  if (file.empty()) {
    std::optional<std::string> chosen = ask.projectFile(ProposedProjectFileName());
    if (!chosen) return false;
    file = *chosen;
  }
  SaveProject(file);
  return true;
}

void MainWindowModel::cNameEdExit() {
  const std::string k = componentName_;
  if (k.empty() || !NameEditsEnabled()) return;
  if (unitName_.empty()) {
    std::string derived = k.front() == 'T' ? k.substr(1) : "u" + k;
    SetUnitName(std::string(FirstChars(derived, kDerivedNameLength)));
  }
  SetGenBtnEnabled(true);
  RenameRootNode();
}

void MainWindowModel::uNameEdExit() {
  const std::string u = unitName_;
  if (u.empty() || !NameEditsEnabled()) return;
  if (componentName_.empty())
    SetComponentName(std::string(FirstChars("T" + u, kDerivedNameLength)));
  SetGenBtnEnabled(true);
  RenameRootNode();
}

void MainWindowModel::RenameRootNode() {
  TreeNode* root = tree_.First();
  if (!root) throw InvalidIndex();
  const std::string className = "T" + componentName_;
  tree_.SetText(root, Format("Dialog->%s:%s", className, componentName_));
  // From now on the root stands for the component itself, which has no object name.
  root->Data().ObjClass = ShortText(className);
  root->Data().ObjName.clear();
}

void MainWindowModel::PubPropBtnClick() { published_.PubPropBtnClick(tree_, details_); }

void MainWindowModel::UnPubBtnClick() {
  published_.UnPubBtnClick();
  pubGridEdit_.RowsRemoved();
}

void MainWindowModel::NewProject() {
  SetComponentName(std::string());
  SetUnitName(std::string());
  pubGridEdit_.Reset();
  published_.Clear();
  SetProjectFileName(std::string());
  SetGenBtnEnabled(false);
  if (TreeNode* root = tree_.First()) {
    root->Data().ObjName = ShortText(context_.FormObjectName);
    root->Data().ObjClass = ShortText(context_.FormClassName);
    tree_.SetText(root, "Dialog");
  }
  savedProject_ = CurrentProject();
  MarksChanged();
  SetStatus("New project: no names and no published rows");
}

void MainWindowModel::RefuseOverwritingInput(const std::string& target, SaveTarget what) const {
  const FileSystem& files = *context_.Env.files;
  auto refuse = [&](const std::string& input, const char* kind) {
    if (!input.empty() && files.IsSameFile(target, input))
      throw Error(Format("Will not overwrite %s %s", kind, target));
  };
  for (const std::string& source : {srcName_, loadedSource_}) {
    if (source.empty()) continue;
    refuse(FormFileName(files, source), "the form");
    refuse(SourceUnitFileName(files, source), "the form's own unit");
  }
  refuse(LocateIniFile(context_.Env, context_.ConfigFile), "the configuration file");
  if (context_.Catalogue) refuse(context_.Catalogue->ClassFileName(), "the class file");
  if (what == SaveTarget::GeneratedUnit) refuse(projectFileName_, "the project");
}

void MainWindowModel::SpeedButton1Click(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  SaveProject(*chosenFile);
}

void MainWindowModel::SpeedButton2Click(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  LoadProject(*chosenFile);
  SetGenBtnEnabled(!unitName_.empty());
}

void MainWindowModel::SaveProject(const std::string& fileName) {
  RefuseOverwritingInput(fileName, SaveTarget::Project);
  pw::SaveProject(*context_.Env.files, fileName,
                  {srcName_, unitName_, componentName_, context_.CodePage, published_.Rows()});
  SetProjectFileName(fileName);
  savedProject_ = CurrentProject();
  SetStatus(Format("Saved %s", FileNameOf(fileName)));
}

void MainWindowModel::LoadProject(const std::string& fileName) {
  FileSystem& files = *context_.Env.files;
  if (!files.ReadAll(fileName)) throw CannotOpenFile(fileName);
  ProjectContents contents = ReadProject(files, fileName);
  // A project that names no source keeps the table and rescans the source selected before.
  const std::string form = contents.fileName.empty() ? srcName_ : contents.fileName;
  std::optional<ScannedForm> scanned;
  if (!form.empty())
    RunWork("Scanning " + FileNameOf(FormFileName(files, form)), [&](WorkProgress& progress) {
      scanned = ScanBeside(form, contents.codePage, &progress);
    });
  SetUnitName(contents.unitName);
  SetComponentName(contents.componentName);
  SetCodePage(contents.codePage);
  if (!contents.fileName.empty()) {
    pubGridEdit_.Reset();
    LoadPublishedRows(contents, published_);
  }
  if (scanned) TakeScan(std::move(*scanned));
  SetProjectFileName(fileName);
  savedProject_ = CurrentProject();
  SetStatus(Format("Loaded %s: %s", FileNameOf(fileName), ScanSummary()));
}

void MainWindowModel::GenBtnClick() {
  if (hooks_.busy) hooks_.busy(true);
  // The cursor comes back also when the generation stops with an error.
  struct NotBusy {
    MainWindowHooks& hooks;
    ~NotBusy() {
      if (hooks.busy) hooks.busy(false);
    }
  } notBusy{hooks_};
  const std::vector<PublishedProperty> published = published_.Rows();
  UnitText result;
  std::string componentClassName;
  GenerationReport report;
  UnitResource resource;
  const std::string unitFile = unitName_ + ".pas";
  try {
    RunWork("Generating " + unitFile, [&](WorkProgress& progress) {
      GenerationInput input{*sourceLines_,
                            unitName_,
                            componentName_,
                            context_.FormClassName,
                            context_.FormObjectName,
                            context_.Catalogue.get(),
                            tree_,
                            published,
                            &progress};
      input.sourceHolder = sourceLines_;
      if (context_.Catalogue)
        input.beforeObjects = [this] { LoadCollectionItemClasses(tree_, *context_.Catalogue); };
      GenerateComponentUnit(input, result, componentClassName, &report, &resource);
    });
  } catch (const WorkCancelled&) {
    SetStatus(Format("Generation of %s cancelled; the last result stays", unitFile));
    throw;
  }
  componentClassName_ = std::move(componentClassName);
  resource_ = std::move(resource);
  report_ = std::move(report);
  resultGenerated_ = true;
  resultText_ = std::move(result);
  resultLines_.reset();
  Changed(ModelChange::ResultLines);
  Changed(ModelChange::Report);
  SetSavGenBtnEnabled(true);
  const int leftOut = report_.Count(OmissionGroup::kLost);
  SetStatus(Format("Generated %s: %s, %s left out", unitFile,
                   Counted(static_cast<int>(resultText_.LineCount()), "line", "lines"),
                   Counted(leftOut, "property", "properties")));
}

void MainWindowModel::SavGenBtnClick(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  RefuseOverwritingInput(*chosenFile, SaveTarget::GeneratedUnit);
  FileSystem& files = *context_.Env.files;
  std::vector<std::string> written;
  if (!resource_.fileName.empty()) {
    const std::string path = JoinPath(DirectoryOf(*chosenFile), resource_.fileName);
    RefuseOverwritingInput(path, SaveTarget::GeneratedUnit);
    if (files.Exists(path)) {
      std::optional<std::string> earlier = files.ReadAll(path);
      if (!earlier || !IsStoredDataFile(*earlier, componentClassName_))
        throw Error(
            Format("%s is no resource file of %s that Panelwright wrote, so it is not "
                   "replaced, and nothing is saved; move it away or give the component "
                   "another name",
                   path, componentClassName_));
    }
    // Before the unit, which must never link what is not there.
    if (WriteResult result = files.WriteReplacing(path, resource_.bytes); !result)
      throw CannotCreateFile(path, result.why);
    written.push_back(path);
  }
  WriteUnitText(files, *chosenFile, resultText_, sourceEncoding_);
  written.insert(written.begin(), *chosenFile);
  savedFiles_ = std::move(written);
  std::string status = Format("Saved %s: %s", FileNameOf(*chosenFile),
                              Counted(static_cast<int>(resultText_.LineCount()), "line", "lines"));
  if (savedFiles_.size() > 1) status += Format(", and %s beside it", resource_.fileName);
  SetStatus(status);
}

}  // namespace pw
