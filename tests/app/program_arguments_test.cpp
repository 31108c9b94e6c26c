#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_fixture.h"
#include "platform/error.h"
#include "platform/paths.h"

namespace pw {
namespace {

using Action = ProgramArguments::Action;
using Args = std::vector<std::string>;

TEST(ProgramArguments, Parse) {
  struct Case {
    Args args;
    Action action;
    Args files;
    std::string error;
  };
  const Case cases[] = {
      {{}, Action::Run, {}, ""},
      {{"Unit1.dfm"}, Action::Run, {"Unit1.dfm"}, ""},
      {{"a.pwp", "b.dfm"}, Action::Run, {"a.pwp", "b.dfm"}, ""},
      {{"-"}, Action::Run, {"-"}, ""},  // a name, not an option
      {{"--help"}, Action::Help, {}, ""},
      {{"-h"}, Action::Help, {}, ""},
      {{"--version"}, Action::Version, {}, ""},
      // Before the toolkit has taken its options out, they must not hide --version.
      {{"-platform", "offscreen", "--version"}, Action::Version, {}, ""},
      {{"--bogus", "--help"}, Action::Help, {}, ""},
      {{"-x"}, Action::Error, {}, "unknown option -x"},
      {{"-x", "--y", "a.dfm"}, Action::Error, {"a.dfm"}, "unknown option -x"},
      {{"--", "--version", "-x"}, Action::Run, {"--version", "-x"}, ""},
      {{"a.dfm", "--", "--"}, Action::Run, {"a.dfm", "--"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ProgramArguments parsed = ParseProgramArguments(c.args);
    EXPECT_EQ(parsed.action, c.action);
    if (c.action == Action::Help || c.action == Action::Version) continue;
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.error, c.error);
  }
}

using OpenGivenFileTest = test::WindowFixture;

TEST_F(OpenGivenFileTest, AFormOrItsUnitIsSelectedAndScanned) {
  for (const char* given : {"/forms/Unit1.dfm", "/forms/Unit1.pas"}) {
    SCOPED_TRACE(given);
    events.clear();
    OpenGivenFile(model, given);
    EXPECT_EQ(model.SrcName(), given);
    ASSERT_NE(model.Tree().First(), nullptr);
    EXPECT_EQ(model.Context().FormClassName, "TForm1");
    EXPECT_EQ(model.SourceLines().front(), "unit Unit1;");
    EXPECT_EQ(events, std::vector<std::string>{"focus"});
  }
}

TEST_F(OpenGivenFileTest, ARelativeNameIsTakenFromTheCurrentDirectory) {
  const std::string here = MakeAbsolute("Given.dfm");
  files.Put(here, test::SmallForm());
  files.Put(MakeAbsolute("Given.PAS"), "unit Given;\r\n");
  OpenGivenFile(model, "Given.dfm");
  EXPECT_EQ(model.SrcName(), here);
  EXPECT_EQ(model.SourceLines().front(), "unit Given;");
}

TEST_F(OpenGivenFileTest, AProjectIsLoadedInAnyLetterCase) {
  const std::string project =
      "[General]\r\nfileName=/forms/Unit1.dfm\r\nunitName=uPanel\r\ncomponentName=TPanel1\r\n"
      "[Published Properties]\r\n#00=Caption|TCaption|OK|Button1|Caption|\r\n";
  for (const char* name : {"/p/one.pwp", "/p/TWO.PWP"}) {
    SCOPED_TRACE(name);
    files.Put(name, project);
    MainWindowModel window(Env());
    OpenGivenFile(window, name);
    EXPECT_EQ(window.ProjectFileName(), name);
    EXPECT_EQ(window.SrcName(), "/forms/Unit1.dfm");
    EXPECT_EQ(window.ComponentName(), "TPanel1");
    EXPECT_EQ(window.Published().Cell(PublishedTable::kComp, 0), "Button1");
    EXPECT_TRUE(window.GenBtnEnabled());
    EXPECT_NE(window.Tree().First(), nullptr);
  }
}

TEST_F(OpenGivenFileTest, AMissingFileIsReportedAndChangesNothing) {
  Scan();
  for (const char* missing : {"/forms/Gone.dfm", "/p/gone.pwp"}) {
    SCOPED_TRACE(missing);
    try {
      OpenGivenFile(model, missing);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), std::string("Cannot open file ") + missing);
    }
    EXPECT_EQ(model.SrcName(), "/forms/Unit1.dfm");
    EXPECT_EQ(model.ProjectFileName(), "");
  }
}

TEST_F(OpenGivenFileTest, AFormWithoutItsUnitFailsAsScanSourceDoes) {
  files.Put("/forms/Lone.dfm", test::SmallForm());
  try {
    OpenGivenFile(model, "/forms/Lone.dfm");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(),
              "Cannot open file /forms/Lone.PAS; the form's unit must lie beside the form, under "
              "its name");
  }
  // Nothing is loaded, and the window says so.
  EXPECT_EQ(model.SrcName(), "");
  EXPECT_TRUE(model.Tree().Empty());
  EXPECT_EQ(model.SourceLines(), std::vector<std::string>{"Code"});
}

}  // namespace
}  // namespace pw
