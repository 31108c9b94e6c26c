#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "memory_cli_fixture.h"

namespace pw {
namespace {

using test::Form;
using test::StreamBuilder;

// Button1 stores a property the class file does not list; the form has a form-only handler.
std::string LossyForm() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("OnShow").Ident("FormShow").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").Name("Align").Ident("alLeft");
  s.End().End();
  s.End();
  return s.Str();
}

class CheckCliTest : public test::MemoryCliTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "check");
    return RunCommand(std::move(args));
  }
};

TEST_F(CheckCliTest, AFormThatLeavesNothingOut) {
  EXPECT_EQ(Run({"/forms/Unit1.dfm"}), 0);
  EXPECT_EQ(out, "checked 1 form: nothing left out\n");
  EXPECT_EQ(err, "");
  // Its unit names it as well.
  EXPECT_EQ(Run({"/forms/Unit1.pas"}), 0);
}

TEST_F(CheckCliTest, FoldersAreSearchedAndTheWorstFormDecidesTheStatus) {
  files.Put("/forms/sub/Lossy.dfm", LossyForm());
  EXPECT_EQ(Run({"/forms"}), 1);
  EXPECT_EQ(out,
            "/forms/sub/Lossy.dfm: left out 1 property of 1 object; 1 thing of the form not "
            "carried over\n"
            "  Stored properties the class file does not list:\n"
            "    Button1.Align = alLeft\n"
            "  Events only forms have (their handlers are never called):\n"
            "    Form1.OnShow = FormShow\n"
            "checked 2 forms: 1 leaves something out\n");
  EXPECT_EQ(err, "");

  StreamBuilder broken;
  broken.Signature().Object("TForm1", "Form1").Name("Color").Byte(99);
  files.Put("/forms/sub/Broken.lfm", broken.Str());
  EXPECT_EQ(Run({"/forms/sub", "/forms/Missing.dfm"}), 2);
  EXPECT_EQ(err,
            "/forms/sub/Broken.lfm: ~~~99~~~ Unknown code (byte 23, object Form1, property Color)\n"
            "/forms/Missing.dfm: Cannot open file /forms/Missing.dfm\n");
  EXPECT_TRUE(out.ends_with("checked 3 forms: 1 leaves something out, 2 could not be read\n"))
      << out;

  files.Put("/units/Only.pas", "");
  EXPECT_EQ(Run({"/units"}), 2);
  EXPECT_EQ(err, "No form files to check\n");
  EXPECT_EQ(out, "");
}

TEST_F(CheckCliTest, JsonHoldsEveryFormsReportInFull) {
  files.Put("/forms/Lossy.dfm", LossyForm());
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "/forms/Lossy.dfm", "/forms/Missing.dfm", "--json"}), 2);
  EXPECT_EQ(err, "");
  nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ(json["checked"], 3);
  EXPECT_EQ(json["leaveSomethingOut"], 1);
  EXPECT_EQ(json["couldNotBeRead"], 1);
  ASSERT_EQ(json["forms"].size(), 3u);
  EXPECT_EQ(json["forms"][0]["form"], "/forms/Unit1.dfm");
  EXPECT_EQ(json["forms"][0]["status"], 0);
  EXPECT_EQ(json["forms"][0]["error"], nullptr);
  EXPECT_EQ(json["forms"][1]["status"], 1);
  EXPECT_EQ(json["forms"][1]["report"]["lost"], 1);
  EXPECT_EQ(json["forms"][1]["report"]["entries"][1]["property"], "Align");
  EXPECT_EQ(json["forms"][2]["status"], 2);
  EXPECT_EQ(json["forms"][2]["error"], "Cannot open file /forms/Missing.dfm");
}

}  // namespace
}  // namespace pw
