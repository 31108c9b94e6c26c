// Values a user gives the generated component survive the designer. The component is put on a
// form, and each of its published properties is given a new value, an empty one and its declared
// default, in turn; after the form is shown, after the component's window is made anew by moving
// it to another form and back, and after the form is written to a stream and read into a new
// one, every property reads what was given, and the component holds as many child controls,
// list lines and collection items as a fresh one. Built with the LCL's gtk2 widgetset and run on
// an X server of the test's own, beside the run-time comparison.
#include "design_round_trip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated_form.h"
#include "lcl_programs.h"

namespace pw {
namespace {

using test::CompileJob;
using test::DesignRoundTrip;
using test::GeneratedForm;

// An object's name (empty for the component's own) and one of its properties.
using Requests = std::vector<std::pair<std::string, std::string>>;

class DesignRoundTripTest : public test::LclProgramsTest {
 protected:
  DesignRoundTripTest() : LclProgramsTest("panelwright-design") {}

  void Add(const std::string& form, const std::string& label, const Requests& requests) {
    auto generated = std::make_unique<GeneratedForm>(form, "Pw" + label, true);
    for (const auto& [object, property] : requests)
      EXPECT_TRUE(generated->Publish(object, property))
          << label << ": " << object << "." << property;
    trips_.push_back(std::make_unique<DesignRoundTrip>(label, std::move(generated), work_ / label));
  }

  void RunAll() {
    std::vector<CompileJob> jobs;
    for (auto& trip : trips_) jobs.push_back(trip->Write());
    if (!CompileAndRun(jobs, [&](std::size_t i, const std::string& display) {
          return trips_[i]->RunCommand(display);
        }))
      return;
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

  std::vector<std::unique_ptr<DesignRoundTrip>> trips_;
};

// A text, a check box's state, a memo's lines, a header's sections and four of the component's
// own, among them its font's colour and the flag setting the font clears; indexes published behind
// and before the lists they point into, which the window holds (a combo box's; the LCL's radio
// group refuses an index its list lacks, so its index comes first), a grid's columns and a button's
// kind; then texts, lines of list boxes and radio groups, a status bar's panels, numbers and
// colours of forms that compile as designer units, one with a value the form does not store.
TEST_F(DesignRoundTripTest, PublishedValuesSurviveShowingMovingAndStoring) {
  Add(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm", "NoteDlg",
      {{"TitleEdit", "Text"},
       {"UrgentCheck", "Checked"},
       {"NoteMemo", "Lines"},
       {"ColumnHeader", "Sections"},
       {"", "Color"},
       {"", "Caption"},
       {"", "Font.Color"},
       {"", "ParentFont"}});
  Add(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/runtime_form.dfm", "RuntimeForm",
      {{"Kinds", "Items"},
       {"Kinds", "ItemIndex"},
       {"Choice", "ItemIndex"},
       {"Choice", "Items"},
       {"Notes", "Lines"},
       {"Grid", "Columns"},
       {"GoButton", "Kind"},
       {"", "Caption"}});
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/";
  if (std::filesystem::exists(forms + "COMPILES.txt")) {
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
