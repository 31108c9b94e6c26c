// panelwright-cli generate: the component unit of a project file, or of a form and options, as
// the main window would generate and save it.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "app/unified_diff.h"
#include "cli/commands.h"
#include "cli/form_options.h"
#include "cli/report_json.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "project/project_file.h"

namespace pw::cli {

namespace {

struct GenerateOptions {
  std::string input;  // PROJECT.pwp or FORM
  FormOptions names;
  std::string output;
  bool diff = false;
  bool report = false;
  bool json = false;
};

bool EndsLinesWithCrLf(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// Load Project, with a relative source path taken from the project file's folder; a code page
// given goes before the project's.
void LoadProjectFile(MainWindowModel& model, const std::string& projectFile, int codePage) {
  FileSystem& files = *model.Context().Env.files;
  // Reading a project that is not there gives empty contents, which would be misreported.
  if (!files.ReadAll(projectFile)) throw CannotOpenFile(projectFile);
  ProjectContents contents = ReadProject(files, projectFile);
  if (contents.componentName.empty()) throw Error("No component name");
  model.SetProjectFileName(projectFile);
  std::string form = contents.fileName;
  if (!form.empty() && !std::filesystem::path(form).is_absolute())
    form = JoinPath(DirectoryOf(projectFile), form);
  model.SetUnitName(contents.unitName);
  model.SetComponentName(contents.componentName);
  model.SetCodePage(codePage ? codePage : contents.codePage);
  model.SelSrcBtnClick(form);
  LoadPublishedRows(contents, model.Published());
  model.ScnBtnClick();
  model.cNameEdExit();
}

int RunGenerate(CommandContext& context, const GenerateOptions& options) {
  const Environment& env = context.env;
  try {
    std::shared_ptr<MainWindowModel> modelOwner = CommandLineModel(env);
    context.done.push_back(modelOwner);
    MainWindowModel& model = *modelOwner;
    const std::string input = MakeAbsolute(options.input);
    if (options.json && options.diff) throw Error("--json and --diff cannot go together");
    // The class file read for the scan stays held for the generation, which would otherwise
    // read it again for the item classes of the form's collections.
    std::optional<TpropertyMasterList::ClassFileHold> classFile;
    try {
      model.Context().EnsureCatalogue(classFile);
    } catch (const Error&) {
      // The scan meets the same and tells of it as it does.
    }
    if (IsProjectFileName(input)) {
      const FormOptions& names = options.names;
      if (!names.component.empty() || names.UnitGiven() || !names.publish.empty())
        throw Error("--component, --unit and --publish go with a form, not with a project");
      LoadProjectFile(model, input, names.codePage);
    } else {
      if (options.names.component.empty()) throw Error("No component name");
      RunBatchSession(model, options.names.Batch(input));
    }
    const bool write = !options.diff || !options.output.empty();
    const bool named = !options.output.empty();
    if (write && named)
      model.RefuseOverwritingInput(MakeAbsolute(options.output),
                                   MainWindowModel::SaveTarget::GeneratedUnit);
    // The generation takes the unit name for an identifier before it names a file, so the
    // unit goes into the input's folder and nowhere else.
    model.GenBtnClick();
    const std::string unitName = model.UnitName() + ".pas";
    const std::string target =
        named ? MakeAbsolute(options.output) : JoinPath(DirectoryOf(input), unitName);
    const std::string formsUnit = SourceUnitFileName(*env.files, model.SrcName());
    if (write) model.SavGenBtnClick(target);
    const GenerationReport& report = model.Report();
    if (options.json) {
      nlohmann::ordered_json out{{"written", ForTerminal(target)}};
      // Every file written, the unit first: also the resource file the unit links.
      nlohmann::ordered_json files = nlohmann::ordered_json::array();
      for (const std::string& file : model.SavedFiles()) files.push_back(ForTerminal(file));
      out["files"] = std::move(files);
      out["report"] = ReportJson(report);
      std::cout << out.dump(2) << "\n";
      return 0;
    }
    // With --diff the patch has standard output to itself.
    std::ostream& list = options.diff ? std::cerr : std::cout;
    if (!options.diff)
      for (const std::string& file : model.SavedFiles()) std::cout << ForTerminal(file) << "\n";
    if (options.report) {
      list << ForTerminal(report.Summary("")) << "\n";
      for (const std::string& line : report.Lines(true)) list << ForTerminal(line) << "\n";
    } else if (report.LeftOutAnything()) {
      std::cerr << ForTerminal(report.Summary("`--report` lists them")) << "\n";
    }
    if (!options.diff) return 0;
    if (!write && !model.Resource().fileName.empty())
      std::cerr << ForTerminal(Format("The unit links %s, which only writing the unit (-o) writes",
                                      model.Resource().fileName))
                << "\n";
    // The names as typed, so that patch finds the files from where the command ran.
    const std::string typed = options.input;
    const std::string oldName =
        IsProjectFileName(input) ? formsUnit : SourceUnitFileName(*env.files, typed);
    const std::string newName =
        options.output.empty() ? JoinPath(DirectoryOf(typed), unitName) : options.output;
    const std::string before = ReadFileBytes(*env.files, formsUnit);
    if (!EndsLinesWithCrLf(before))
      std::cerr << ForTerminal(
                       Format("%s does not end its lines with CR LF as the generated unit does, so "
                              "such lines show as changed",
                              oldName))
                << "\n";
    std::cout << UnifiedDiff(oldName, newName, before,
                             EncodeText(model.ResultText().Joined(), model.SourceEncoding()));
    return 0;
  } catch (const Error& e) {
    std::cerr << ForTerminal(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace

void AddGenerateCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<GenerateOptions>();
  CLI::App* sub =
      app.add_subcommand("generate", "Generate the component unit of a project or a form");
  sub->add_option("INPUT", options->input,
                  "A project file (.pwp), or the form file (.dfm) or its unit (.pas)")
      ->required();
  options->names.AddTo(sub, false, "The component's class name (with a form)",
                       "The unit's name (with a form)");
  sub->add_option("-o,--output", options->output,
                  "The unit to write (.pas); by default the unit's name in the input's folder");
  sub->add_flag("--diff", options->diff,
                "Print what generation changes in the form's unit as a unified diff, which "
                "patch applies; writes the unit only with -o");
  sub->add_flag("--report", options->report,
                "List what the unit leaves out of the form, and why (on standard error with "
                "--diff)");
  sub->add_flag("--json", options->json,
                "Print the path written and the report as one JSON object (not with --diff)");
  sub->callback([options, &context] { context.exitStatus = RunGenerate(context, *options); });
}

}  // namespace pw::cli
