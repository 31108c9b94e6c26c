#include "lcl_programs.h"

#include <cstdlib>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "virtual_display.h"

namespace pw::test {

namespace fs = std::filesystem;

void LclProgramsTest::SetUp() {
#ifdef _WIN32
  GTEST_SKIP() << "the programs are built and run through a POSIX shell";
#else
  folders_ = LclUnitFolders("gtk2");
  if (!folders_) GTEST_SKIP() << "fpc or the LCL's gtk2 units are not installed";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  work_ = fs::temp_directory_path() / (folderName_ + "-" + std::to_string(::getpid()));
  fs::create_directories(work_);
#endif
}

void LclProgramsTest::TearDown() {
  if (!work_.empty() && !HasFailure()) fs::remove_all(work_);
}

bool LclProgramsTest::CompileAndRun(
    std::vector<CompileJob>& jobs,
    const std::function<std::string(std::size_t, const std::string&)>& commandFor) {
  CompileAll(jobs, *folders_, "");
  bool compiled = true;
  for (const CompileJob& job : jobs) {
    if (job.status == 0) continue;
    ADD_FAILURE() << job.name << " does not compile (" << job.source.string() << "):\n"
                  << ReadWholeFile(job.log);
    compiled = false;
  }
  if (!compiled) return false;
  VirtualDisplay display;
  if (!display.Running()) {
    ADD_FAILURE() << "Xvfb did not start";
    return false;
  }
  std::vector<std::string> commands;
  for (std::size_t i = 0; i < jobs.size(); ++i) commands.push_back(commandFor(i, display.Name()));
  RunAll(commands);
  return true;
}

}  // namespace pw::test
