// panelwright-cli tree: the component tree, entries, value kinds and catalogue that a scan of
// a form builds, readable or as one JSON object.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/form_options.h"
#include "cli/tree_json.h"
#include "cli/tree_text.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "scan/form_reader.h"

namespace pw::cli {

namespace {

struct TreeOptions {
  std::string form;
  bool json = false;
  int codePage = 0;
};

int RunTree(CommandContext& command, const TreeOptions& options) {
  ScanContext context(command.env);
  context.CodePage = options.codePage;
  auto treeOwner = std::make_shared<ComponentTree>();
  command.done.push_back(treeOwner);
  ComponentTree& tree = *treeOwner;
  std::vector<std::string> messages;
  MessageSink sink = [&](const std::string& message) {
    messages.push_back(message);
    if (!options.json) std::cerr << DisplayText(message) << "\n";
  };
  std::optional<std::string> failure;
  try {
    ReadForm(MakeAbsolute(options.form), context, tree, sink);
  } catch (const Error& e) {
    failure = e.Message();
  }
  // A scan that broke off still shows what it read; one that read nothing shows nothing.
  if (!failure || !tree.Empty()) {
    if (options.json)
      WriteTreeJson(std::cout, context, tree, messages);
    else
      WriteTreeText(std::cout, context, tree);
    std::cout.flush();
  }
  if (failure) {
    std::cerr << ForTerminal(*failure) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void AddTreeCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<TreeOptions>();
  CLI::App* sub = app.add_subcommand("tree", "Show the component tree a scan of a form builds");
  sub->add_option("FORM", options->form, "The form file (.dfm) or its unit (.pas)")->required();
  sub->add_flag("--json", options->json, "Print one JSON object instead of the readable tree");
  AddCodePageOption(sub, options->codePage);
  sub->callback([options, &context] { context.exitStatus = RunTree(context, *options); });
}

}  // namespace pw::cli
