#include "app/program_arguments.h"

#include "app/main_window_model.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "project/project_file.h"

namespace pw {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments parsed;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      parsed.action = ProgramArguments::Action::Help;
      return parsed;
    } else if (arg == "--version") {
      parsed.action = ProgramArguments::Action::Version;
      return parsed;
    } else if (parsed.error.empty()) {
      parsed.error = "unknown option " + arg;
    }
  }
  if (!parsed.error.empty()) parsed.action = ProgramArguments::Action::Error;
  return parsed;
}

std::string ProgramUsage() {
  return "Usage: panelwright [OPTION]... [FILE]\n"
         "Turns a Delphi form into a component unit. FILE, a form (.dfm, .lfm), its unit\n"
         "(.pas) or a project (.pwp), is opened in the main window.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "\n"
         "The options of Qt programs (-platform, -style, ...) are accepted as well.\n";
}

void OpenGivenFile(MainWindowModel& model, std::string_view path) {
  std::string file = MakeAbsolute(path);
  if (!model.Context().Env.files->Exists(file)) throw CannotOpenFile(file);
  if (IsProjectFileName(file)) {
    model.SpeedButton2Click(file);
  } else {
    model.SelSrcBtnClick(file);
    model.ScnBtnClick();
  }
}

}  // namespace pw
