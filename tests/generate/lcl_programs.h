#pragma once
// What the tests that build programs with the LCL's gtk2 widgetset and run them on an X server
// of their own share: the units' folders, a working folder kept when the test fails, and
// compiling and running the programs, several at once.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fpc_toolchain.h"

namespace pw::test {

class LclProgramsTest : public ::testing::Test {
 protected:
  // folderName names the working folder in the temporary folder, the process id behind it.
  explicit LclProgramsTest(std::string folderName) : folderName_(std::move(folderName)) {}

  // Skips the test where the compiler, the LCL's gtk2 units or Xvfb are missing.
  void SetUp() override;
  void TearDown() override;

  // Compiles every job, failing the test with the compiler's output for each that does not
  // compile; when all do, runs the command commandFor gives each job for the display on an X
  // server of its own. False when a job did not compile or the server did not start.
  bool CompileAndRun(
      std::vector<CompileJob>& jobs,
      const std::function<std::string(std::size_t job, const std::string& display)>& commandFor);

  std::optional<std::vector<std::string>> folders_;
  std::filesystem::path work_;

 private:
  std::string folderName_;
};

}  // namespace pw::test
