#pragma once
// The subcommands of panelwright-cli; each registers itself on the application and returns the
// exit status through the callback it installs.

#include <CLI/CLI.hpp>

namespace pw::cli {

// Each subcommand's result: set by its callback, read by main.
extern int exitStatus;

void AddTreeCommand(CLI::App& app);
void AddProjectCommand(CLI::App& app);
void AddGenerateCommand(CLI::App& app);

}  // namespace pw::cli
