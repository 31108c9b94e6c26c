#include "cli/commands.h"

namespace pw::cli {

void AddGenerateCommand(CLI::App& app) {
  app.add_subcommand("generate", "Not available yet");
}

}  // namespace pw::cli
