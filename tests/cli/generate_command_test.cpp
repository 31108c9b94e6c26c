#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/unified_diff.h"
#include "command_runner.h"
#include "memory_cli_fixture.h"

namespace pw {
namespace {

using test::Form;
using test::kUnit;
using test::StreamBuilder;

class GenerateCliTest : public test::MemoryCliTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    return RunCommand(std::move(args));
  }
};

TEST_F(GenerateCliTest, FormWithOptionsWritesBesideTheForm) {
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Button1.Caption",
                 "--publish", ".Color"}),
            0)
      << err;
  EXPECT_EQ(out, "/forms/MyPanel.pas\n");
  EXPECT_EQ(err, "");
  std::string unit = Written("/forms/MyPanel.pas");
  for (const char* line :
       {"\r\nunit MyPanel;\r\n", "\r\nTMyPanel = class( TPanel )      { declare class }\r\n",
        "\r\n    property Button1_Caption : TCaption read getButton1_Caption write "
        "setButton1_Caption;\r\n",
        "\r\n    property Color default clBtnFace;\r\n", "\r\nButton1_Caption := 'OK';\r\n",
        "\r\n  Button1.Caption := 'OK';\r\n", "\r\nend.\r\n"})
    EXPECT_NE(unit.find(line), std::string::npos) << line << unit;
  EXPECT_EQ(Written("/forms/Unit1.pas"), kUnit);
}

TEST_F(GenerateCliTest, ProjectWithARelativeSourceAndAnOutputFile) {
  files.Put("/proj/forms/Unit1.dfm", Form());
  files.Put("/proj/forms/Unit1.pas", kUnit);
  files.Put("/proj/panel.PWP",
            "[General]\r\nfileName=forms/Unit1.dfm\r\nunitName=Shapes\r\ncomponentName=\r\n"
            "[Published Properties]\r\n#00=Button1_Caption|TCaption|OK|Button1|Caption|\r\n");
  EXPECT_EQ(Run({"/proj/panel.PWP"}), 1);
  EXPECT_EQ(err, "No component name\n");

  files.Put("/proj/panel.PWP",
            "[General]\r\nfileName=forms/Unit1.dfm\r\nunitName=Shapes\r\ncomponentName=TShapes\r\n"
            "[Published Properties]\r\n#00=Button1_Caption|TCaption|OK|Button1|Caption|\r\n");
  EXPECT_EQ(Run({"/proj/panel.PWP"}), 0) << err;
  EXPECT_EQ(out, "/proj/Shapes.pas\n");
  std::string unit = Written("/proj/Shapes.pas");
  EXPECT_NE(unit.find("\r\nunit Shapes;\r\n"), std::string::npos) << unit;
  EXPECT_NE(unit.find("\r\nButton1.Caption := nv;\r\n"), std::string::npos) << unit;

  EXPECT_EQ(Run({"/proj/panel.PWP", "-o", "/out/Other.pas"}), 0) << err;
  EXPECT_EQ(Written("/out/Other.pas"), unit);
}

TEST_F(GenerateCliTest, ErrorsWriteNothing) {
  files.Put("/forms/Bad.dfm", Form());
  files.Put("/forms/Bad.pas", "program Bad;\r\nbegin\r\nend.\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"/forms/Unit1.dfm", "--component", ""}, "No component name"},
      {{"/forms/Unit1.dfm"}, "No component name"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--unit", "Unit1"},
       "Will not overwrite the form's own unit /forms/Unit1.pas"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "-o", "/forms/Unit1.pas"},
       "Will not overwrite the form's own unit /forms/Unit1.pas"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Nobody.Caption"},
       "Unknown object Nobody"},
      {{"/forms/Missing.dfm", "--component", "TMyPanel"}, "Cannot open file /forms/Missing.dfm"},
      {{"/forms/Bad.dfm", "--component", "TMyPanel"}, "No 'UNIT' in source"},
      {{"/proj/none.pwp"}, "Cannot open file /proj/none.pwp"},
      {{"/proj/none.pwp", "--component", "TMyPanel"},
       "--component, --unit and --publish go with a form, not with a project"},
  };
  for (const Case& c : cases) {
    std::size_t before = files.All().size();
    EXPECT_EQ(Run(c.args), 1) << c.message;
    EXPECT_EQ(err, c.message + "\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(files.All().size(), before) << c.message;
    EXPECT_EQ(Written("/forms/Unit1.pas"), kUnit);
  }
}

TEST_F(GenerateCliTest, DiffPrintsWhatGenerationChangesAndWritesOnlyWithOutput) {
  const std::size_t before = files.All().size();
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff"}), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(files.All().size(), before);
  EXPECT_TRUE(out.starts_with("--- /forms/Unit1.pas\n+++ /forms/MyPanel.pas\n@@ -1,22 +1,")) << out;
  EXPECT_NE(out.find("\n-unit Unit1;\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n+unit MyPanel;\r\n"), std::string::npos) << out;
  // The form's own unit may be the output's name when nothing is written.
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--unit", "Unit1", "--diff"}), 0)
      << err;
  EXPECT_EQ(Written("/forms/Unit1.pas"), kUnit);

  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff", "-o", "/out/P.pas"}), 0);
  EXPECT_NE(Written("/out/P.pas"), "<none>");
  EXPECT_EQ(out.substr(0, 38), "--- /forms/Unit1.pas\n+++ /out/P.pas\n@@");
  EXPECT_EQ(
      Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff", "-o", "/forms/Unit1.pas"}), 1);
  EXPECT_EQ(err, "Will not overwrite the form's own unit /forms/Unit1.pas\n");

  // Line ends other than CR LF: every such line differs, and the user is told why.
  std::string lf = kUnit;
  for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r', at))
    lf.erase(at, 1);
  files.Put("/forms/Unit1.pas", lf);
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff"}), 0);
  EXPECT_EQ(err,
            "/forms/Unit1.pas does not end its lines with CR LF as the generated unit does, so "
            "such lines show as changed\n");
  EXPECT_NE(out.find("\n-  private\n"), std::string::npos) << out;
}

TEST_F(GenerateCliTest, WhatTheUnitLeavesOutIsSummedUpListedOrGivenAsJson) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("OnShow").Ident("FormShow").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").Name("Align").Ident("alLeft");
  s.End().End();
  s.Object("TCalendar", "Calendar1").Name("Day").Int8(3).End().End();
  s.End();
  files.Put("/forms/Unit1.dfm", s.Str());
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel"}), 0) << err;
  EXPECT_EQ(out, "/forms/MyPanel.pas\n");
  EXPECT_EQ(err,
            "left out 2 properties of 2 objects; 1 thing of the form not carried over; "
            "`--report` lists them\n");

  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--report"}), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(out,
            "/forms/MyPanel.pas\n"
            "left out 2 properties of 2 objects; 1 thing of the form not carried over\n"
            "Classes the class file does not know (their objects are created without these "
            "values):\n"
            "  TCalendar:\n"
            "    Calendar1.Day = 3\n"
            "Stored properties the class file does not list:\n"
            "  Button1.Align = alLeft\n"
            "Events only forms have (their handlers are never called):\n"
            "  Form1.OnShow = FormShow\n");

  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--json"}), 0) << err;
  EXPECT_EQ(err, "");
  nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ(json["written"], "/forms/MyPanel.pas");
  EXPECT_EQ(json["report"]["lost"], 2);
  EXPECT_EQ(json["report"]["notCarriedOver"], 1);
  EXPECT_EQ(json["report"]["countedApart"], 0);
  ASSERT_EQ(json["report"]["entries"].size(), 3u);
  EXPECT_EQ(json["report"]["entries"][0], (nlohmann::json{{"kind", "formEvent"},
                                                          {"root", true},
                                                          {"object", "Form1"},
                                                          {"class", "TForm1"},
                                                          {"property", "OnShow"},
                                                          {"value", "FormShow"},
                                                          {"type", ""}}));
  EXPECT_EQ(json["report"]["entries"][2]["kind"], "unknownClass");

  // With --diff the patch keeps standard output; the summary or the list goes to stderr.
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff"}), 0) << err;
  EXPECT_TRUE(out.starts_with("--- /forms/Unit1.pas\n")) << out;
  EXPECT_EQ(err,
            "left out 2 properties of 2 objects; 1 thing of the form not carried over; "
            "`--report` lists them\n");
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff", "--report"}), 0);
  EXPECT_TRUE(out.starts_with("--- /forms/Unit1.pas\n")) << out;
  EXPECT_TRUE(
      err.starts_with("left out 2 properties of 2 objects; 1 thing of the form not "
                      "carried over\nClasses the class file does not know"))
      << err;
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff", "--json"}), 1);
  EXPECT_EQ(err, "--json and --diff cannot go together\n");

  // A unit that leaves nothing out says nothing about it.
  files.Put("/forms/Unit1.dfm", Form());
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel"}), 0) << err;
  EXPECT_EQ(err, "");
}

// A picture goes into a resource file beside the unit, which every way of writing names; a file of
// that name the program did not write stays, and then nothing is written.
TEST_F(GenerateCliTest, BinaryValuesGoIntoAResourceFileBesideTheUnit) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("TImage", "Image1").Name("Picture.Data").Binary("\x07TBitmap123").End().End();
  s.End();
  files.Put("/forms/Unit1.dfm", s.Str());
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel"}), 0) << err;
  EXPECT_EQ(out, "/forms/MyPanel.pas\n/forms/TMyPanel.res\n");
  const std::string resource = Written("/forms/TMyPanel.res");
  EXPECT_NE(resource.find("TPF0\x06TImage\x06Image1\x0CPicture.Data\x0A"), std::string::npos);
  EXPECT_NE(Written("/forms/MyPanel.pas").find("\r\n{$R TMyPanel.res}\r\n"), std::string::npos);

  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--json", "-o", "/out/P.pas"}), 0)
      << err;
  nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ(json["files"], (nlohmann::json{"/out/P.pas", "/out/TMyPanel.res"}));
  EXPECT_EQ(json["report"]["lost"], 0);

  // The patch cannot hold it, so only writing the unit writes it.
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--diff"}), 0) << err;
  EXPECT_EQ(err, "The unit links TMyPanel.res, which only writing the unit (-o) writes\n");

  files.Put("/other/TMyPanel.res", "someone else's");
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "-o", "/other/P.pas"}), 1);
  EXPECT_EQ(err,
            "/other/TMyPanel.res is no resource file of TMyPanel that Panelwright wrote, so it is "
            "not replaced, and nothing is saved; move it away or give the component another "
            "name\n");
  EXPECT_EQ(Written("/other/TMyPanel.res"), "someone else's");
  EXPECT_EQ(Written("/other/P.pas"), "<none>");
  // One written before is replaced: here one with no streams at all.
  files.Put("/forms/TMyPanel.res", resource.substr(0, 32));
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel"}), 0) << err;
  EXPECT_EQ(Written("/forms/TMyPanel.res"), resource);
}

// The generation finds the item classes of the form's collections in the class file the scan
// read: a form with a collection costs no more reading than one without.
TEST_F(GenerateCliTest, CollectionItemClassesCostNoSecondReadingOfTheClassFile) {
  // The item class says what the stream cannot: Bevel's values are left out of code.
  files.Put("/cfg/classes.ini", std::string(test::kClasses) +
                                    "TStatusPanels=a\r\nTLeftOut=x\r\n[TStatusBar]\r\n"
                                    "Panels=TStatusPanels\r\n[TStatusPanels]\r\nText=TCaption\r\n"
                                    "Width=Integer\r\nBevel=TLeftOut\r\n");
  auto readsFor = [this](bool collection) {
    StreamBuilder s;
    s.Signature().Object("TForm1", "Form1").End();
    s.Object("TStatusBar", "Bar1");
    if (collection) {
      s.Name("Panels").Collection();
      s.Item().Name("Text").String("Ready").Name("Width").Int16(300);
      s.Name("Bevel").Ident("pbRaised").End().End();
    }
    s.End().End().End();
    files.Put("/forms/Unit1.dfm", s.Str());
    const int before = files.Reads();
    EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "-o", "/out/P.pas"}), 0) << err;
    return files.Reads() - before;
  };
  const int plain = readsFor(false);
  EXPECT_EQ(readsFor(true), plain);
  EXPECT_NE(Written("/out/P.pas").find("Text := 'Ready';"), std::string::npos)
      << Written("/out/P.pas");
  EXPECT_EQ(Written("/out/P.pas").find("pbRaised"), std::string::npos) << Written("/out/P.pas");
}

// Another name of the form's own unit on disk (a link here; a name that differs in letter case
// on a file system that ignores it) is the same file.
class GenerateRealFilesTest : public test::ScratchFolder {};

TEST_F(GenerateRealFilesTest, OtherNamesOfTheFormsUnitAreNotOverwritten) {
  Write("panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
  Write("classes.ini", test::kClasses);
  Write("Unit1.dfm", test::Form());
  Write("Unit1.pas", kUnit);
  std::filesystem::create_hard_link(Path("Unit1.pas"), Path("Hard.pas"));
  std::filesystem::create_symlink(Path("Unit1.pas"), Path("Soft.pas"));
  auto read = [this](const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const char* name : {"Hard.pas", "Soft.pas"}) {
    test::CommandResult r =
        RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path(name)});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "Will not overwrite the form's own unit " + Path(name) + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read("Unit1.pas"), kUnit) << name;
    EXPECT_EQ(read(name), kUnit) << name;
  }
  test::CommandResult r =
      RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path("New.pas")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read("New.pas").find("unit MyPanel;"), std::string::npos);
}

// The unit is read while the form is; its text is the same, decoded in the form's code page
// where it needs one, and a form that cannot be read is told of before a unit that is missing.
TEST_F(GenerateRealFilesTest, TheUnitReadBesideTheFormKeepsItsEncoding) {
  Write("panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
  Write("classes.ini", test::kClasses);
  Write("Unit1.dfm", test::Form());
  auto read = [this](const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string unit(kUnit);
  const std::size_t end = unit.rfind("end.");
  struct Case {
    const char* name;
    std::string comment;  // as the unit's bytes hold it
    const char* codePage;
  };
  const Case cases[] = {
      {"ASCII", "{ plain }", "1252"},
      {"UTF-8", "{ caf\xC3\xA9 }", "1251"},
      {"UTF-8 behind a byte order mark", "{ caf\xC3\xA9 }", "1251"},
      {"the form's code page", "{ \xC0\xE1 }", "1251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bom =
        std::string(c.name).find("mark") != std::string::npos ? "\xEF\xBB\xBF" : "";
    Write("Unit1.pas", bom + unit.substr(0, end) + c.comment + "\r\n" + unit.substr(end));
    test::CommandResult r = RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel",
                                        "--codepage", c.codePage, "-o", Path("New.pas")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = read("New.pas");
    EXPECT_EQ(written.rfind(bom, 0), 0u);
    EXPECT_NE(written.find("\r\n" + c.comment + "\r\n"), std::string::npos) << written;
  }
  std::filesystem::remove(Path("Unit1.pas"));
  test::CommandResult missing =
      RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path("New.pas")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("the form's unit must lie beside the form"), std::string::npos)
      << missing.err;
  Write("Unit1.dfm", "TPF0");
  test::CommandResult broken =
      RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path("New.pas")});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err.find("the form's unit must lie beside the form"), std::string::npos)
      << broken.err;
}

// patch, given the diff alone, turns the form's unit into the generated one byte for byte.
TEST_F(GenerateRealFilesTest, DiffAppliesWithPatch) {
  if (std::system("patch --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no patch";
  const std::filesystem::path source(PANELWRIGHT_SOURCE_DIR);
  for (const char* ini : {"panelwrt.ini", "classes.ini"})
    std::filesystem::copy_file(source / "data" / ini, Path(ini));
  auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  struct Case {
    std::filesystem::path form;  // without extension
    std::string component;
    std::string lineEnds;  // "" as it stands, else what every line ends with
  };
  const Case cases[] = {
      {source / "data/examples/NoteDlg", "TNotePanel", ""},         // LF
      {source / "data/examples/NoteDlg", "TNotePanel", "\r\n"},     // CR LF
      {source / "tests/generate/data/tricky_form", "TTricky", ""},  // CR LF, a long line
      // A byte order mark and text in every script; a unit in GB2312.
      {source / "tests/generate/data/scripts_form", "TScripts", ""},
      {source / "tests/generate/data/gb2312_form", "TGb", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string dir = "case" + std::to_string(n++);
    const std::string name = c.form.filename().string();
    Write(dir + "/" + name + ".dfm", bytesOf(c.form.string() + ".dfm"));
    std::string unit = bytesOf(c.form.string() + ".pas");
    if (!c.lineEnds.empty()) {
      std::string converted;
      for (std::string_view line : SplitKeepingLineFeeds(unit)) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        converted.append(line).append(c.lineEnds);
      }
      unit = converted;
    }
    Write(dir + "/" + name + ".pas", unit);
    std::filesystem::current_path(Path(dir));
    test::CommandResult diff =
        RunCommand({"generate", name + ".dfm", "--component", c.component, "--diff"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    test::CommandResult made =
        RunCommand({"generate", name + ".dfm", "--component", c.component, "-o", "made.pas"});
    ASSERT_EQ(made.status, 0) << made.err;
    Write(dir + "/changes.diff", diff.out);
    // The diff names the form's unit, which patch changes in place.
    EXPECT_EQ(std::system("patch -s -p0 < changes.diff"), 0) << name;
    std::filesystem::current_path(Path(""));
    EXPECT_EQ(bytesOf(Path(dir + "/" + name + ".pas")), bytesOf(Path(dir + "/made.pas"))) << name;
  }
}

}  // namespace
}  // namespace pw
