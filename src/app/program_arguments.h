#pragma once
// The desktop program's command line: what it was asked to do, and the file it opens in the
// main window, through the window's own commands.

#include <string>
#include <string_view>
#include <vector>

namespace pw {

class MainWindowModel;

struct ProgramArguments {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::vector<std::string> files;  // in the order given
  std::string error;               // what was wrong, for Action::Error
};

// args without the program's name. --help and --version win wherever they stand, so they work
// before the toolkit has taken its own options out (and without a display); an unknown option
// is an error. "--" ends the options.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

// The text --help prints.
std::string ProgramUsage();

// Opens a file given on the command line as the window's commands would: a project (.pwp) as
// Load Project with that file chosen, anything else as Select Source with it and Scan Source.
// A file that does not exist raises "Cannot open file %s" and changes nothing.
void OpenGivenFile(MainWindowModel& model, std::string_view path);

}  // namespace pw
