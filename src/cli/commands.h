#pragma once
// The subcommands of panelwright-cli; each registers itself on the application and leaves its
// exit status in the context it runs with.

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "platform/environment.h"

namespace pw::cli {

// What a subcommand runs with and gives back.
struct CommandContext {
  Environment env;     // where it reads and writes files, and finds the configuration
  int exitStatus = 0;  // set by the subcommand that ran
  // What the subcommand made of a form, handed over when it is done with it: the program drops
  // it unfreed, as the process ends right after and freeing the millions of small blocks of a
  // large form would only cost time.
  std::vector<std::shared_ptr<void>> done;
};

// context must outlive the parse of app.
void AddTreeCommand(CLI::App& app, CommandContext& context);
void AddProjectCommand(CLI::App& app, CommandContext& context);
void AddGenerateCommand(CLI::App& app, CommandContext& context);
void AddCheckCommand(CLI::App& app, CommandContext& context);

}  // namespace pw::cli
