// panelwright-cli generate: the component unit of a project file, or of a form and options, as
// the main window would generate and save it.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "cli/commands.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "project/project_file.h"

namespace pw::cli {

namespace {

struct GenerateOptions {
  std::string input;  // PROJECT.pwp or FORM
  std::string component;
  std::string unit;
  std::vector<std::string> publish;
  std::string output;
};

// Messages hold names of the form (ANSI) and paths (as the system spells them).
std::string ForTerminal(const std::string& message) {
  return IsValidUtf8(message) ? message : Win1252ToUtf8(message);
}

bool IsProjectFile(const std::string& path) {
  return path.size() >= 4 && AnsiSameText(std::string_view(path).substr(path.size() - 4), ".pwp");
}

// Load Project, with a relative source path taken from the project file's folder.
void LoadProjectFile(MainWindowModel& model, const std::string& projectFile) {
  ProjectContents contents = ReadProject(projectFile);
  if (contents.componentName.empty()) throw Error("No component name");
  std::string form = contents.fileName;
  if (!form.empty() && !std::filesystem::path(form).is_absolute())
    form = JoinPath(DirectoryOf(projectFile), form);
  model.SetUnitName(contents.unitName);
  model.SetComponentName(contents.componentName);
  model.SelSrcBtnClick(form);
  LoadPublishedRows(contents, model.Published());
  model.ScnBtnClick();
  model.cNameEdExit();
}

int RunGenerate(const GenerateOptions& options, bool unitGiven) {
  try {
    MainWindowModel model;
    model.Hooks().readerMessage = [](const std::string& message) {
      std::cerr << ForTerminal(message) << "\n";
    };
    const std::string input = MakeAbsolute(options.input);
    if (IsProjectFile(input)) {
      if (!options.component.empty() || unitGiven || !options.publish.empty())
        throw Error("--component, --unit and --publish go with a form, not with a project");
      LoadProjectFile(model, input);
    } else {
      if (options.component.empty()) throw Error("No component name");
      BatchOptions batch;
      batch.form = input;
      batch.componentName = Utf8ToWin1252(options.component);
      if (unitGiven) batch.unitName = Utf8ToWin1252(options.unit);
      for (const std::string& text : options.publish) batch.publish.push_back(Utf8ToWin1252(text));
      RunBatchSession(model, batch);
    }
    std::string target = options.output.empty()
                             ? JoinPath(DirectoryOf(input), model.UnitName() + ".pas")
                             : MakeAbsolute(options.output);
    if (SameFile(target, SourceUnitFileName(model.SrcName())))
      throw Error(Format("Will not overwrite the form's own unit %s", target));
    model.GenBtnClick();
    model.SavGenBtnClick(target);
    std::cout << ForTerminal(target) << "\n";
    return 0;
  } catch (const Error& e) {
    std::cerr << ForTerminal(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace

void AddGenerateCommand(CLI::App& app) {
  auto options = std::make_shared<GenerateOptions>();
  CLI::App* sub = app.add_subcommand("generate", "Generate the component unit of a project or a form");
  sub->add_option("INPUT", options->input,
                  "A project file (.pwp), or the form file (.dfm) or its unit (.pas)")
      ->required();
  sub->add_option("--component", options->component,
                  "The component's class name (with a form)");
  CLI::Option* unit = sub->add_option("--unit", options->unit, "The unit's name (with a form)");
  sub->add_option("--publish", options->publish,
                  "OBJECT.PROPERTY[=PUBLISHEDNAME]; .PROPERTY publishes the component's own")
      ->allow_extra_args(false);
  sub->add_option("-o,--output", options->output,
                  "The unit to write (.pas); by default the unit's name in the input's folder");
  sub->callback([options, unit] { exitStatus = RunGenerate(*options, unit->count() > 0); });
}

}  // namespace pw::cli
