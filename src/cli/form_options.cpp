#include "cli/form_options.h"

#include <iostream>

#include "platform/code_page.h"
#include "platform/utf8.h"

namespace pw::cli {

std::string ForTerminal(const std::string& message) {
  return IsValidUtf8(message) ? message : Win1252ToUtf8(message);
}

void AddCodePageOption(CLI::App* sub, int& codePage) {
  sub->add_option("--codepage", codePage,
                  "The code page of the form's ANSI strings (936, 1251 ...), instead of the one "
                  "its font names")
      ->check(CLI::PositiveNumber);
}

void FormOptions::AddTo(CLI::App* sub, bool componentRequired, const std::string& componentHelp,
                        const std::string& unitHelp) {
  AddCodePageOption(sub, codePage);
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
  batch.codePage = codePage;
  batch.componentName = SystemTextToUtf8(component);
  if (UnitGiven()) batch.unitName = SystemTextToUtf8(unit);
  for (const std::string& text : publish) batch.publish.push_back(SystemTextToUtf8(text));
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
