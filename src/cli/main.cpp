// panelwright-cli: the command-line front end.
#include <iostream>
#include <new>

#include "app/version.h"
#include "cli/commands.h"
#include "platform/large_blocks.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  pw::MapLargeBlocksApart();
  CLI::App app{"Panelwright: turn a Delphi form into a component unit"};
  app.set_version_flag("--version", std::string("panelwright-cli ") + pw::ProgramVersion(),
                       "Print the version and exit");
  app.require_subcommand(1);
  pw::cli::CommandContext context{pw::RealEnvironment(), 0, {}};
  pw::cli::AddTreeCommand(app, context);
  pw::cli::AddProjectCommand(app, context);
  pw::cli::AddGenerateCommand(app, context);
  pw::cli::AddCheckCommand(app, context);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const std::bad_alloc&) {
    // Reading names its file itself; this is memory that ran out anywhere else.
    std::cerr << "Not enough memory\n";
    return 1;
  }
  // Reachable to the end, so no leak checker counts it.
  static auto* const unfreed = new std::vector<std::shared_ptr<void>>();
  *unfreed = std::move(context.done);
  return context.exitStatus;
}
