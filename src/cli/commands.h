#pragma once
// The subcommands of panelwright-cli; each registers itself on the application and leaves its
// exit status in the context it runs with.

#include <CLI/CLI.hpp>

#include "platform/environment.h"

namespace pw::cli {

// What a subcommand runs with and gives back.
struct CommandContext {
  Environment env;     // where it reads and writes files, and finds the configuration
  int exitStatus = 0;  // set by the subcommand that ran
};

// context must outlive the parse of app.
void AddTreeCommand(CLI::App& app, CommandContext& context);
void AddProjectCommand(CLI::App& app, CommandContext& context);
void AddGenerateCommand(CLI::App& app, CommandContext& context);
void AddCheckCommand(CLI::App& app, CommandContext& context);

}  // namespace pw::cli
