#include "cli/form_options.h"

#include <iostream>

#include "platform/ansi.h"

namespace pw::cli {

std::string ForTerminal(const std::string& message) {
  return IsValidUtf8(message) ? message : Win1252ToUtf8(message);
}

void FormOptions::AddTo(CLI::App* sub, bool componentRequired, const std::string& componentHelp,
                        const std::string& unitHelp) {
  CLI::Option* name = sub->add_option("--component", component, componentHelp);
  if (componentRequired) name->required();
  unitOption = sub->add_option("--unit", unit, unitHelp);
  sub->add_option("--publish", publish,
                  "OBJECT.PROPERTY[=PUBLISHEDNAME]; .PROPERTY publishes the component's own")
      ->allow_extra_args(false);
}

BatchOptions FormOptions::Batch(const std::string& form) const {
  BatchOptions batch;
  batch.form = form;
  batch.componentName = Utf8ToWin1252(component);
  if (UnitGiven()) batch.unitName = Utf8ToWin1252(unit);
  for (const std::string& text : publish) batch.publish.push_back(Utf8ToWin1252(text));
  return batch;
}

std::unique_ptr<MainWindowModel> CommandLineModel(const Environment& env) {
  auto model = std::make_unique<MainWindowModel>(env);
  model->Hooks().readerMessage = [](const std::string& message) {
    std::cerr << ForTerminal(message) << "\n";
  };
  return model;
}

}  // namespace pw::cli
