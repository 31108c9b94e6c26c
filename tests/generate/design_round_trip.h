#pragma once
// One form's design-time round trip: the generated component put on a form, its published
// properties given values, shown, moved to another form and back, stored and loaded
// (tests/generate/fpc/design_probe.pas), and the checks that found another value.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fpc_toolchain.h"
#include "generated_form.h"

namespace pw::test {

class DesignRoundTrip {
 public:
  // label names the form in reports and the program's folder.
  DesignRoundTrip(std::string label, std::unique_ptr<GeneratedForm> generated,
                  std::filesystem::path folder);

  // Writes the generated unit, the probe and the program into the folder; the job compiles
  // the program.
  CompileJob Write();
  // The shell command that runs the program on display.
  std::string RunCommand(const std::string& display) const;
  // One line per check that read another value than was given and per exception, each
  // naming the form, the round and the stage; a line of its own when the program did not run
  // to its end.
  std::vector<std::string> Failures();
  // How many checks the last Failures read.
  int Checks() const { return checks_; }

  GeneratedForm& Generated() { return *generated_; }

 private:
  std::string label_;
  std::unique_ptr<GeneratedForm> generated_;
  std::filesystem::path folder_;
  int checks_ = 0;
};

}  // namespace pw::test
