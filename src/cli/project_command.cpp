// panelwright-cli project: a project file made from options, as the main window would save it.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "cli/commands.h"
#include "cli/form_options.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/paths.h"

namespace pw::cli {

namespace {

struct ProjectOptions {
  std::string form;
  FormOptions names;
  std::string output;
};

int RunProject(const Environment& env, const ProjectOptions& options) {
  try {
    auto model = CommandLineModel(env);
    RunBatchSession(*model, options.names.Batch(options.form));
    model->SpeedButton1Click(MakeAbsolute(options.output));
    return 0;
  } catch (const Error& e) {
    std::cerr << ForTerminal(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace

void AddProjectCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ProjectOptions>();
  CLI::App* sub = app.add_subcommand("project", "Write a project file for a form");
  sub->add_option("FORM", options->form, "The form file (.dfm) or its unit (.pas)")->required();
  options->names.AddTo(sub, true, "The component's class name", "The unit's name");
  sub->add_option("-o,--output", options->output, "The project file to write (.pwp)")->required();
  sub->callback([options, &context] { context.exitStatus = RunProject(context.env, *options); });
}

}  // namespace pw::cli
