#include "cli/commands.h"

namespace pw::cli {

void AddProjectCommand(CLI::App& app) {
  app.add_subcommand("project", "Not available yet");
}

}  // namespace pw::cli
