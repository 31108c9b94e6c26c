#include "cli/commands.h"

namespace pw::cli {

void AddTreeCommand(CLI::App& app) {
  app.add_subcommand("tree", "Not available yet");
}

}  // namespace pw::cli
