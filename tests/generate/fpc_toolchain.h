#pragma once
// Free Pascal and Lazarus' LCL for the tests that compile and run generated units: where the
// LCL's units are, and compiling or running many programs at once through a POSIX shell.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::test {

// text in single quotes for a POSIX shell.
std::string ShellQuoted(std::string_view text);
// What command writes to its standard output, without the final line ends.
std::string ShellOutput(const std::string& command);
std::string ReadWholeFile(const std::filesystem::path& path);

// The folders of the LCL's units for a widgetset ("nogui", "gtk2") and of the units it needs;
// nothing when the compiler or those units are missing.
std::optional<std::vector<std::string>> LclUnitFolders(std::string_view widgetset);

// One program or unit to compile, with its compiler output kept beside it.
struct CompileJob {
  std::string name;
  std::filesystem::path source;
  std::filesystem::path log;
  int status = -1;
};

// Compiles every job in Delphi mode with the options given, several at once, against folders
// and the stand-ins of tests/generate/fpc; each job's units and program land in its source's
// folder.
void CompileAll(std::vector<CompileJob>& jobs, const std::vector<std::string>& folders,
                std::string_view options);

// Runs every command through the shell, several at once; the exit statuses in order.
std::vector<int> RunAll(const std::vector<std::string>& commands);

}  // namespace pw::test
