#include "app/main_window_model.h"

#include "generate/component_unit.h"
#include "generate/line_list.h"
#include "generate/object_code.h"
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

}  // namespace

std::string SourceUnitFileName(const FileSystem& files, std::string_view path) {
  // Forms copied from Windows keep whatever case their unit was given.
  return FirstExisting(files, CutAtFirstPoint(path), {".PAS", ".pas", ".Pas"});
}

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
  sourceLines_ = std::move(lines);
  Changed(ModelChange::SourceLines);
}

void MainWindowModel::SetResultLines(std::vector<std::string> lines) {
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
  srcName_ = std::move(path);
  Changed(ModelChange::SourcePath);
}

void MainWindowModel::SetProjectFileName(std::string fileName) {
  projectFileName_ = std::move(fileName);
  Changed(ModelChange::ProjectFileName);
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
  if (!scnBtnEnabled_) {
    scnBtnEnabled_ = true;
    Changed(ModelChange::Buttons);
  }
}

void MainWindowModel::ScnBtnClick() {
  MessageSink sink = [this](const std::string& message) { ShowReaderMessage(message); };
  ReadForm(srcName_, context_, tree_, sink);
  FileSystem& files = *context_.Env.files;
  // A unit that is not UTF-8 is in the form's code page; the generated one keeps its encoding.
  SetSourceLines(ReadTextLines(files, SourceUnitFileName(files, srcName_), context_.FormCodePage,
                               &sourceEncoding_));
  if (hooks_.focusComponentName) hooks_.focusComponentName();
}

void MainWindowModel::cNameEdExit() {
  const std::string k = componentName_;
  if (k.empty()) return;
  if (unitName_.empty()) {
    std::string derived = k.front() == 'T' ? k.substr(1) : "u" + k;
    SetUnitName(std::string(FirstChars(derived, kDerivedNameLength)));
  }
  SetGenBtnEnabled(true);
  RenameRootNode();
}

void MainWindowModel::uNameEdExit() {
  const std::string u = unitName_;
  if (u.empty()) return;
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

void MainWindowModel::SpeedButton1Click(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  SetProjectFileName(*chosenFile);
  SaveProject(*chosenFile);
}

void MainWindowModel::SpeedButton2Click(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  SetProjectFileName(*chosenFile);
  LoadProject(*chosenFile);
  SetGenBtnEnabled(!unitName_.empty());
}

void MainWindowModel::SaveProject(const std::string& fileName) {
  pw::SaveProject(*context_.Env.files, fileName,
                  {srcName_, unitName_, componentName_, context_.CodePage, published_.Rows()});
}

void MainWindowModel::LoadProject(const std::string& fileName) {
  ProjectContents contents = ReadProject(*context_.Env.files, fileName);
  SetUnitName(contents.unitName);
  SetComponentName(contents.componentName);
  SetCodePage(contents.codePage);
  // A project that names no source keeps the table and rescans the source selected before.
  if (!contents.fileName.empty()) {
    SetSrcName(contents.fileName);
    pubGridEdit_.Reset();
    LoadPublishedRows(contents, published_);
  }
  ScnBtnClick();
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
  if (context_.Catalogue) LoadCollectionItemClasses(tree_, *context_.Catalogue);
  const std::vector<PublishedProperty> published = published_.Rows();
  GenerationInput input{sourceLines_,
                        unitName_,
                        componentName_,
                        context_.FormClassName,
                        context_.FormObjectName,
                        context_.Catalogue.get(),
                        tree_,
                        published};
  LineList result;
  resultGenerated_ = true;
  GenerationReport report;
  try {
    GenerateComponentUnit(input, result, componentClassName_, &report);
  } catch (const Error&) {
    // The result list shows how far the rewriting got.
    SetResultLines(result.ToVector());
    throw;
  }
  report_ = std::move(report);
  SetResultLines(result.ToVector());
  Changed(ModelChange::Report);
  SetSavGenBtnEnabled(true);
}

void MainWindowModel::SavGenBtnClick(const std::optional<std::string>& chosenFile) {
  if (!chosenFile) return;
  WriteTextLines(*context_.Env.files, *chosenFile, resultLines_, sourceEncoding_);
}

}  // namespace pw
