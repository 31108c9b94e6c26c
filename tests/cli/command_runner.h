#pragma once
// Runs a panelwright-cli command in this process, as main would, and keeps what it wrote to
// stdout and stderr; and a scratch folder that is the current directory and the only place
// bare INI names are looked up by the commands a test runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/paths.h"

namespace pw::test {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline CommandResult RunCommand(std::vector<std::string> args, const Environment& env) {
  CLI::App app{"panelwright-cli"};
  app.require_subcommand(1);
  cli::CommandContext context{env, -1, {}};
  cli::AddTreeCommand(app, context);
  cli::AddProjectCommand(app, context);
  cli::AddGenerateCommand(app, context);
  cli::AddCheckCommand(app, context);
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  CommandResult result;
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them so
    app.parse(reversed);
    result.status = context.exitStatus;
  } catch (const CLI::ParseError& e) {
    result.status = app.exit(e, out, err);
  }
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  result.out = out.str();
  result.err = err.str();
  return result;
}

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      dir_ =
          std::filesystem::temp_directory_path() / ("panelwright-cli-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(dir_));
    dir_ = std::filesystem::canonical(dir_);  // as the current directory will spell it
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  CommandResult RunCommand(std::vector<std::string> args) const {
    return test::RunCommand(std::move(args), Environment{&RealFileSystem(), {dir_.string()}});
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace pw::test
