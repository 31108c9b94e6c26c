// Values a user gives the generated component survive the designer. The component is put on a
// form, and each of its published properties is given a new value, an empty one and its declared
// default, in turn; after the form is shown, after the component's window is made anew by moving
// it to another form and back, and after the form is written to a stream and read into a new
// one, every property reads what was given, and the component holds as many child controls,
// list lines and collection items as a fresh one. Built with the LCL's gtk2 widgetset and run on
// an X server of the test's own, beside the run-time comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "design_round_trip.h"
#include "fpc_toolchain.h"
#include "generated_form.h"
#include "virtual_display.h"

#ifndef _WIN32
namespace pw {
namespace {

namespace fs = std::filesystem;
using test::CompileJob;
using test::DesignRoundTrip;
using test::GeneratedForm;

// An object's name (empty for the component's own) and one of its properties.
using Requests = std::vector<std::pair<std::string, std::string>>;

class DesignRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = test::LclUnitFolders("gtk2");
    if (!folders_) GTEST_SKIP() << "fpc or the LCL's gtk2 units are not installed";
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    work_ = fs::temp_directory_path() / ("panelwright-design-" + std::to_string(::getpid()));
    fs::create_directories(work_);
  }
  void TearDown() override {
    if (!work_.empty() && !HasFailure()) fs::remove_all(work_);
  }

  void Add(const std::string& form, const std::string& label, const Requests& requests) {
    auto generated = std::make_unique<GeneratedForm>(form, "Pw" + label);
    for (const auto& [object, property] : requests)
      EXPECT_TRUE(generated->Publish(object, property))
          << label << ": " << object << "." << property;
    trips_.push_back(std::make_unique<DesignRoundTrip>(label, std::move(generated), work_ / label));
  }

  void RunAll() {
    std::vector<CompileJob> jobs;
    for (auto& trip : trips_) jobs.push_back(trip->Write());
    test::CompileAll(jobs, *folders_, "");
    for (const CompileJob& job : jobs)
      ASSERT_EQ(job.status, 0) << job.name << " does not compile (" << job.source.string() << "):\n"
                               << test::ReadWholeFile(job.log);
    test::VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    std::vector<std::string> commands;
    for (auto& trip : trips_) commands.push_back(trip->RunCommand(display.Name()));
    test::RunAll(commands);
    std::string report;
    int checks = 0, failed = 0;
    for (auto& trip : trips_) {
      std::vector<std::string> failures = trip->Failures();
      checks += trip->Checks();
      failed += static_cast<int>(failures.size());
      for (const std::string& failure : failures) report += failure + "\n";
    }
    EXPECT_GT(checks, 0);
    EXPECT_TRUE(report.empty()) << failed << " of " << checks << " checks fail:\n" << report;
  }

  std::optional<std::vector<std::string>> folders_;
  fs::path work_;
  std::vector<std::unique_ptr<DesignRoundTrip>> trips_;
};

// A text, a check box's state, a memo's lines, a header's sections and two of the component's
// own; then texts, lines of list boxes and radio groups, a status bar's panels, numbers and
// colours of forms that compile as designer units, one with a value the form does not store.
TEST_F(DesignRoundTripTest, PublishedValuesSurviveShowingMovingAndStoring) {
  Add(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm", "NoteDlg",
      {{"TitleEdit", "Text"},
       {"UrgentCheck", "Checked"},
       {"NoteMemo", "Lines"},
       {"ColumnHeader", "Sections"},
       {"", "Color"},
       {"", "Caption"}});
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/";
  if (fs::exists(forms + "COMPILES.txt")) {
    Add(forms + "dff_U_BadDnaTheory.dfm", "dff_U_BadDnaTheory",
        {{"ShowmeBtn", "Caption"},
         {"Memo1", "Lines"},
         {"Memo1", "Color"},
         {"StatusBar1", "Panels"},
         {"", "Color"}});
    Add(forms + "dff_U_Mastermind.dfm", "dff_U_Mastermind",
        {{"RoleBox", "Items"},
         {"RoleBox", "Caption"},
         {"ExitBtn", "Left"},
         {"VerboseBox", "Checked"},
         {"", "Caption"}});
    Add(forms + "md3_PHRASEF.dfm", "md3_PHRASEF",
        {{"ListBox1", "Items"},
         {"RadioGroup1", "Items"},
         {"EditNew", "Text"},
         {"Label1", "Caption"},
         {"", "Color"}});
  }
  RunAll();
}

}  // namespace
}  // namespace pw
#endif  // the programs are built and run through a POSIX shell
