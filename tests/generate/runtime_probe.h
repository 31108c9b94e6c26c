#pragma once
// One form's run-time comparison: the program that builds the form from its designer unit and
// the component generated from it side by side (tests/generate/fpc/runtime_probe.pas), the
// probe naming what it reads, and the differences between the two accounts it writes.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fpc_toolchain.h"
#include "generate/stored_data.h"
#include "generated_form.h"

namespace pw::test {

// A property whose value differs between the form and the component. Object is the form's
// object name, "(root)" or "(unnamed N)"; property "(class)", "(name)", "(parent)" or a
// property path such as Font.Name or Sections[1].Text.
struct Difference {
  std::string form;
  std::string object;
  std::string property;
  std::string formValue;
  std::string componentValue;
};

// A difference that may stay, with its reason. Each of form, object and property is one
// pattern or several separated by "|"; "*" in a pattern stands for any text.
struct ListedDifference {
  std::string_view form;
  std::string_view object;
  std::string_view property;
  std::string_view reason;
};

// What a program that builds a form and its component takes of one form.
struct ProgramUnits {
  std::string designerUnit;      // its form linked through the program's resource
  std::string generatedUnit;     // written with the resource file it links
  StoredResource formResource;   // the form stream as Delphi links it, named after its class
};
// Writes form's designer unit and its generated unit into folder.
ProgramUnits WriteUnits(GeneratedForm& form, const std::filesystem::path& folder);

class RuntimeProbe {
 public:
  // label names the form in reports and the program's folder.
  RuntimeProbe(std::string label, std::unique_ptr<GeneratedForm> generated,
               std::filesystem::path folder);

  // Writes the designer unit, the form's resource, the generated unit, the probe and the
  // program into the folder; the job compiles the program.
  CompileJob Write();
  // The shell command that runs the program on display.
  std::string RunCommand(const std::string& display) const;
  // The differences between the two accounts the program wrote.
  std::vector<Difference> Differences();
  // Whether the last Differences compared the objects: not when either side has no account
  // of them (the component raised an exception when created).
  bool Compared() const { return compared_; }

  GeneratedForm& Generated() { return *generated_; }
  const std::string& Label() const;

 private:
  std::string Probe();

  std::string label_;
  std::unique_ptr<GeneratedForm> generated_;
  std::filesystem::path folder_;
  bool compared_ = false;
};

// Every difference no listed entry covers and every listed entry for one of the forms
// compared that covers none, one a line; empty when there are none.
std::string UnlistedDifferences(const std::vector<Difference>& found,
                                std::span<const ListedDifference> listed,
                                const std::vector<std::string>& compared);

}  // namespace pw::test
