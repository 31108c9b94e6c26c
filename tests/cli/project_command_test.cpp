#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_cli_fixture.h"

namespace pw {
namespace {

class ProjectCliTest : public test::MemoryCliTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "project");
    return RunCommand(std::move(args));
  }
};

TEST_F(ProjectCliTest, WritesTheWindowsProject) {
  EXPECT_EQ(Run({"/forms/Unit1.pas", "--component", "TMyPanel", "--publish", "Button1.Caption=Label",
                 "--publish", ".Color", "-o", "/proj/p.pwp"}),
            0)
      << err;
  EXPECT_EQ(err, "");
  // The component is named before publishing, so the root's property has no owner.
  EXPECT_EQ(Written("/proj/p.pwp"),
            "[General]\r\nFormat=2\r\nfileName=/forms/Unit1.pas\r\nunitName=MyPanel\r\n"
            "componentName=TMyPanel\r\n\r\n"
            "[Published Properties]\r\n#00=Label|TCaption|OK|Button1|Caption|\r\n"
            "#01=Color|TColor|clBtnFace||Color|\r\n");

  // A unit name given is kept; the component name is derived only when empty.
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--unit", "Panels", "-o",
                 "/proj/q.pwp"}),
            0)
      << err;
  EXPECT_NE(Written("/proj/q.pwp").find("unitName=Panels\r\ncomponentName=TMyPanel\r\n"),
            std::string::npos);

  // The code page chosen for the form's ANSI strings is the project's.
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--codepage", "1251", "-o",
                 "/proj/r.pwp"}),
            0)
      << err;
  EXPECT_NE(Written("/proj/r.pwp").find("componentName=TMyPanel\r\ncodePage=1251\r\n"),
            std::string::npos);
}

TEST_F(ProjectCliTest, ErrorsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Nobody.Caption", "-o",
        "/proj/p.pwp"},
       "Unknown object Nobody"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Button1.Height", "-o",
        "/proj/p.pwp"},
       "Button1 has no property Height"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", ".Height", "-o", "/proj/p.pwp"},
       "TMyPanel has no property Height"},
      {{"/forms/Missing.dfm", "--component", "TMyPanel", "-o", "/proj/p.pwp"},
       "Cannot open file /forms/Missing.dfm"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--codepage", "12345", "-o", "/proj/p.pwp"},
       "Unknown code page 12345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1) << c.message;
    EXPECT_EQ(err, c.message + "\n");
    EXPECT_EQ(Written("/proj/p.pwp"), "<none>") << c.message;
  }
}

}  // namespace
}  // namespace pw
