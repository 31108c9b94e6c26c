// panelwright-cli check: what generating each form would leave out, without generating; many
// forms at once, with an exit status for scripts.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/form_check.h"
#include "cli/commands.h"
#include "cli/form_options.h"
#include "cli/report_json.h"
#include "platform/ansi.h"
#include "platform/format.h"

namespace pw::cli {

namespace {

struct CheckOptions {
  std::vector<std::string> paths;
  bool json = false;
  int codePage = 0;
};

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

int RunCheck(const Environment& env, const CheckOptions& options) {
  const std::vector<std::string> forms = FormsToCheck(*env.files, options.paths);
  if (forms.empty()) {
    std::cerr << "No form files to check\n";
    return 2;
  }
  const std::vector<FormCheck> checks = CheckForms(forms, env, "panelwrt.ini", 0, options.codePage);
  int status = 0;
  std::size_t leaveOut = 0;
  std::size_t unreadable = 0;
  for (const FormCheck& check : checks) {
    status = std::max(status, check.Status());
    leaveOut += check.Status() == 1 ? 1 : 0;
    unreadable += check.Status() == 2 ? 1 : 0;
  }
  if (options.json) {
    auto list = nlohmann::ordered_json::array();
    for (const FormCheck& check : checks) {
      auto messages = nlohmann::ordered_json::array();
      for (const std::string& message : check.messages) messages.push_back(ForTerminal(message));
      list.push_back({{"form", ForTerminal(check.form)},
                      {"status", check.Status()},
                      {"error", check.error ? nlohmann::ordered_json(ForTerminal(*check.error))
                                            : nlohmann::ordered_json(nullptr)},
                      {"messages", std::move(messages)},
                      {"report", ReportJson(check.report)}});
    }
    nlohmann::ordered_json out{{"checked", checks.size()},
                               {"leaveSomethingOut", leaveOut},
                               {"couldNotBeRead", unreadable},
                               {"forms", std::move(list)}};
    std::cout << out.dump(2) << "\n";
    return status;
  }
  for (const FormCheck& check : checks) {
    const std::string form = ForTerminal(check.form);
    if (check.error) std::cerr << form << ": " << ForTerminal(*check.error) << "\n";
    for (const std::string& message : check.messages)
      std::cerr << form << ": " << ForTerminal(message) << "\n";
    if (!check.report.LeftOutAnything()) continue;
    std::cout << form << ": " << ForTerminal(check.report.Summary("")) << "\n";
    for (const std::string& line : check.report.Lines(false))
      std::cout << "  " << ForTerminal(line) << "\n";
  }
  std::string total = "checked " + Counted(checks.size(), "form", "forms") + ": ";
  if (leaveOut == 0 && unreadable == 0) {
    total += "nothing left out";
  } else {
    total += Counted(leaveOut, "leaves", "leave") + std::string(" something out");
    if (unreadable > 0) total += ", " + std::to_string(unreadable) + " could not be read";
  }
  std::cout << total << "\n";
  return status;
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* sub = app.add_subcommand(
      "check", "Tell what generating each form would leave out, without generating");
  sub->add_option("FORM", options->paths,
                  "Form files (.dfm, .lfm), their units, or folders to search for forms")
      ->required();
  sub->add_flag("--json", options->json, "Print one JSON object instead of the readable list");
  AddCodePageOption(sub, options->codePage);
  sub->callback([options, &context] { context.exitStatus = RunCheck(context.env, *options); });
  sub->footer("Exit status: 0 nothing left out, 1 something left out, 2 a form could not be read.");
}

}  // namespace pw::cli
