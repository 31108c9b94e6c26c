#pragma once
// What the project and generate subcommands share: the options that name the component and
// the published properties of a form, and how texts reach the terminal.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/batch_session.h"
#include "app/main_window_model.h"

namespace pw::cli {

// Messages hold paths as the system spells them (not always UTF-8) and texts of the form.
std::string ForTerminal(const std::string& message);

// --codepage N: the code page of the form's ANSI strings, instead of the one its font names.
void AddCodePageOption(CLI::App* sub, int& codePage);

struct FormOptions {
  int codePage = 0;
  std::string component;
  std::string unit;
  std::vector<std::string> publish;
  CLI::Option* unitOption = nullptr;

  // --codepage, --component, --unit and --publish on sub; componentHelp says when the name is
  // needed.
  void AddTo(CLI::App* sub, bool componentRequired, const std::string& componentHelp,
             const std::string& unitHelp);
  bool UnitGiven() const { return unitOption && unitOption->count() > 0; }
  // The window's session for form, with the typed texts in UTF-8.
  BatchOptions Batch(const std::string& form) const;
};

// A model on env whose reader messages go to stderr.
std::unique_ptr<MainWindowModel> CommandLineModel(const Environment& env);

}  // namespace pw::cli
