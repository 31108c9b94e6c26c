// panelwright-cli project: a project file made from options, as the main window would save it.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "cli/commands.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/paths.h"

namespace pw::cli {

namespace {

struct ProjectOptions {
  std::string form;
  std::string component;
  std::string unit;
  std::vector<std::string> publish;
  std::string output;
};

// Messages hold names of the form (ANSI) and paths (as the system spells them).
std::string ForTerminal(const std::string& message) {
  return IsValidUtf8(message) ? message : Win1252ToUtf8(message);
}

int RunProject(const ProjectOptions& options, bool unitGiven) {
  try {
    MainWindowModel model;
    model.Hooks().readerMessage = [](const std::string& message) {
      std::cerr << ForTerminal(message) << "\n";
    };
    BatchOptions batch;
    batch.form = options.form;
    batch.componentName = Utf8ToWin1252(options.component);
    if (unitGiven) batch.unitName = Utf8ToWin1252(options.unit);
    for (const std::string& text : options.publish) batch.publish.push_back(Utf8ToWin1252(text));
    RunBatchSession(model, batch);
    model.SpeedButton1Click(MakeAbsolute(options.output));
    return 0;
  } catch (const Error& e) {
    std::cerr << ForTerminal(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace

void AddProjectCommand(CLI::App& app) {
  auto options = std::make_shared<ProjectOptions>();
  CLI::App* sub = app.add_subcommand("project", "Write a project file for a form");
  sub->add_option("FORM", options->form, "The form file (.dfm) or its unit (.pas)")->required();
  sub->add_option("--component", options->component, "The component's class name")->required();
  CLI::Option* unit = sub->add_option("--unit", options->unit, "The unit's name");
  sub->add_option("--publish", options->publish,
                  "OBJECT.PROPERTY[=PUBLISHEDNAME]; .PROPERTY publishes the component's own")
      ->allow_extra_args(false);
  sub->add_option("-o,--output", options->output, "The project file to write (.pwp)")->required();
  sub->callback([options, unit] { exitStatus = RunProject(*options, unit->count() > 0); });
}

}  // namespace pw::cli
