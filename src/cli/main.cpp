// panelwright-cli: the command-line front end.
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Panelwright: turn a Delphi form into a component unit"};
  app.require_subcommand(1);
  pw::cli::AddTreeCommand(app);
  pw::cli::AddProjectCommand(app);
  pw::cli::AddGenerateCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return pw::cli::exitStatus;
}
