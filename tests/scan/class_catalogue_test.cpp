/*
 * Loads class lists from an ini file kept in memory and checks what the catalogue holds, answers
 * and reads again. A typical test writes panelwrt.ini, whose ClassFile key names the class file,
 * puts that file in place, builds a catalogue over the fixture's environment and calls
 * LoadClassProps before asking anything. Queries made before the first load get the default
 * answers, because the lists of types, units and late members come in with that load. Replacing
 * the class file between two loads shows what was already kept, and the counter behind
 * files.Reads() shows whether the files were touched.
 */
#include "scan/class_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/paths.h"
#include "platform/string_grid.h"

namespace pw {
namespace {

// Several tests count on the irregular entries here: an upper-case S and an unknown letter as type
// values, keys without a value, a value with its own equals sign, and a second Caption key in
// lower case. The five lines under [TButton] therefore give three properties, since Tag has no
// type and the second caption is a repeat.
const char* const kClassFile =
    "[StringTypes]\r\n"
    "String=s\r\n"
    "TCaption=str\r\n"
    "TStrings=xyz\r\n"
    "THeaderSections=array\r\n"
    "TUpper=S\r\n"
    "TNumber=n\r\n"
    "TEmpty=\r\n"
    "\r\n"
    "[TPanel]\r\n"
    "Align=TAlign\r\n"
    "Caption=TCaption\r\n"
    "Color=TColor\r\n"
    "Font=TFont\r\n"
    "\r\n"
    "[THeaderControl]\r\n"
    "Align=TAlign\r\n"
    "Sections=THeaderSections\r\n"
    "\r\n"
    "[TButton]\r\n"
    "Caption=TCaption\r\n"
    "Hint=A=B\r\n"
    "Tag=\r\n"
    "caption=Ignored\r\n"
    "Default=Boolean\r\n"
    "\r\n"
    "[NonVisual]\r\n"
    "TTimer=1\r\n"
    "TOpenDialog=yes\r\n"
    "TBlank=\r\n";

// GoogleTest builds a new fixture for each test, so the files and the read counter start afresh
// and no test sees another's class file.
class CatalogueTest : public ::testing::Test {
 protected:
  // Writes the whole configuration anew, so a second call for the same folder replaces the first.
  // An empty classFileValue gives a ClassFile key with no value, which is not the same case as a
  // missing file.
  void Configure(const std::string& folder, const std::string& classFileValue) {
    files.Put(JoinPath(folder, "panelwrt.ini"), "[Main]\r\nClassFile=" + classFileValue + "\r\n");
  }
  // Goes through the held classes by index and compares names exactly, unlike the catalogue's own
  // lookups, which ignore case; pass the spelling that was loaded first. A class that is not held
  // fails the test, so an expected empty list cannot pass for a class that was never loaded.
  std::vector<std::string> Props(const TpropertyMasterList& catalogue, const std::string& cls) {
    for (int i = 0; i < catalogue.ClassCount(); ++i) {
      if (catalogue.ClassName(i) != cls) continue;
      std::vector<std::string> out;
      const StringList& props = catalogue.ClassProps(i);
      for (int j = 0; j < props.Count(); ++j) out.emplace_back(props.Get(j));
      return out;
    }
    // This failure does not end the test, so a list still has to be returned.
    ADD_FAILURE() << cls << " not held";
    return {};
  }
  // The names come in the order the classes were first loaded, so comparing this list checks both
  // the order and the absence of duplicates.
  std::vector<std::string> Classes(const TpropertyMasterList& catalogue) {
    std::vector<std::string> out;
    for (int i = 0; i < catalogue.ClassCount(); ++i) out.emplace_back(catalogue.ClassName(i));
    return out;
  }

  // Members are initialised in the order of their declaration, and env takes the address of files
  // and copies both folder names, so it has to stay below them.
  const std::string userDir = "/home/user";
  const std::string defaultsDir = "/shipped";
  MemoryFileSystem files;
  // The user's folder first, then the shipped defaults.
  const Environment env{&files, {userDir, defaultsDir}};
};

TEST_F(CatalogueTest, LoadsSectionsInFileOrderByTheSectionRule) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPanel");
  catalogue.LoadClassProps("TButton");
  catalogue.LoadClassProps("TForm1");
  EXPECT_EQ(
      Props(catalogue, "TPanel"),
      (std::vector<std::string>{"Align=TAlign", "Caption=TCaption", "Color=TColor", "Font=TFont"}));
  // Empty type dropped; a repeated key keeps its first place and first value.
  EXPECT_EQ(Props(catalogue, "TButton"),
            (std::vector<std::string>{"Caption=TCaption", "Hint=A=B", "Default=Boolean"}));
  // TForm1 has no section in the file, yet it is held with an empty list. The count below could
  // not show that, as a class that is not held also counts 0.
  EXPECT_EQ(Props(catalogue, "TForm1"), std::vector<std::string>{});
  EXPECT_EQ(catalogue.ClassPropCount("tpanel"), 4);
  EXPECT_EQ(catalogue.ClassPropCount("TForm1"), 0);
  EXPECT_EQ(catalogue.ClassFileName(), JoinPath(userDir, "classes.ini"));
}

TEST_F(CatalogueTest, EachClassIsReadOnceAndKeepsItsFirstSpelling) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TButton");
  catalogue.LoadClassProps("TMissing");
  // Taken after both loads, so it includes whatever the class without a section cost to look up.
  int reads = files.Reads();
  // Changes to the file after a class was loaded do not reach it.
  files.Put(JoinPath(userDir, "classes.ini"),
            std::string(kClassFile) + "[TMissing]\r\nLeft=Integer\r\n");
  // Both names differ from the held ones only in case. They must be recognised, or the new
  // [TMissing] section would be read and a second entry would appear.
  catalogue.LoadClassProps("tbutton");
  catalogue.LoadClassProps("TMISSING");
  EXPECT_EQ(files.Reads(), reads);
  EXPECT_EQ(Classes(catalogue), (std::vector<std::string>{"TButton", "TMissing"}));
  EXPECT_EQ(catalogue.ClassPropCount("TMissing"), 0);
  // A class not yet loaded sees the file as it is now.
  catalogue.LoadClassProps("THeaderControl");
  // The load of a new class goes back to the file, whose text still has the [THeaderControl]
  // section with its two properties.
  EXPECT_EQ(catalogue.ClassPropCount("THeaderControl"), 2);
}

TEST_F(CatalogueTest, WhileHeldTheFilesAreReadOnceForAllNewClasses) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPanel");
  // The first load has already found the class file, so the reads counted from here are those of
  // the class file alone.
  const int before = files.Reads();
  {
    // Holds may be nested. Both end at the closing brace, the inner one first, and the classes
    // loaded meanwhile share a single read.
    TpropertyMasterList::ClassFileHold hold(catalogue);
    TpropertyMasterList::ClassFileHold inner(catalogue);
    catalogue.LoadClassProps("TButton");
    catalogue.LoadClassProps("THeaderControl");
    // What a scan holds is the file as it was when the first new class needed it.
    files.Put(JoinPath(userDir, "classes.ini"), "[TLabel]\r\nCaption=TCaption\r\n");
    // The section for TLabel exists only in the replaced file, so the held text gives no
    // properties and the class is kept empty. The second spelling then finds it held.
    catalogue.LoadClassProps("TLabel");
    catalogue.LoadClassProps("tlabel");
    // Three new classes were loaded under the hold for one read; without it each would have cost
    // one.
    EXPECT_EQ(files.Reads(), before + 1);
  }
  EXPECT_EQ(catalogue.ClassPropCount("TButton"), 3);
  EXPECT_EQ(catalogue.ClassPropCount("THeaderControl"), 2);
  EXPECT_EQ(catalogue.ClassPropCount("TLabel"), 0);
  EXPECT_EQ(Classes(catalogue),
            (std::vector<std::string>{"TPanel", "TButton", "THeaderControl", "TLabel"}));
  // Once the hold ends, each new class reads the file as it is now.
  catalogue.LoadClassProps("TLabel2");
  EXPECT_EQ(files.Reads(), before + 2);
}

TEST_F(CatalogueTest, KindOfTypeByFirstLetter) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  // The same name is quoted once a class is loaded, so callers must load before they ask for
  // kinds.
  EXPECT_EQ(catalogue.KindOfType("String"), vkPlain) << "nothing loaded yet";
  catalogue.LoadClassProps("TPanel");
  struct Case {
    const char* type;
    ValueKind expected;
  };
  // The type's name is looked up without regard to case, but the letter of its value is not:
  // "string" finds String=s and is quoted, while TUpper=S stays plain. Only the first letter
  // counts, so "str" is quoted, "xyz" skipped and "array" a collection. Anything else, a missing
  // type included, is plain.
  const Case cases[] = {
      {"String", vkQuoted},
      {"string", vkQuoted},
      {"TCaption", vkQuoted},
      {"TStrings", vkSkipped},
      {"THeaderSections", vkCollection},
      {"TUpper", vkPlain},
      {"TNumber", vkPlain},
      {"TEmpty", vkPlain},
      {"TNotListed", vkPlain},
      {"", vkPlain},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogue.KindOfType(c.type), c.expected) << c.type;
}

TEST_F(CatalogueTest, StringTypesAndNonVisualAreReadOnceAtTheFirstLoad) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPanel");
  files.Put(JoinPath(userDir, "classes.ini"),
            "[StringTypes]\r\nTColor=s\r\n[NonVisual]\r\nTPanel=1\r\n[TButton]\r\nX=Y\r\n");
  // This section comes from the new text, which proves that the file was read again, while the
  // type and non-visual lists stay those of the first load.
  catalogue.LoadClassProps("TButton");
  EXPECT_EQ(Props(catalogue, "TButton"), std::vector<std::string>{"X=Y"});
  EXPECT_EQ(catalogue.KindOfType("TColor"), vkPlain);
  EXPECT_EQ(catalogue.KindOfType("String"), vkQuoted);
  EXPECT_TRUE(catalogue.IsNonVisual("ttimer"));
  EXPECT_TRUE(catalogue.IsNonVisual("TOpenDialog"));
  // Any value marks a class, "1" as well as "yes", but an empty one does not.
  EXPECT_FALSE(catalogue.IsNonVisual("TBlank"));
  // Only the second text lists TPanel as non-visual, and it came too late.
  EXPECT_FALSE(catalogue.IsNonVisual("TPanel"));
}

TEST_F(CatalogueTest, UnitsOfClasses) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), "[Units]\r\nTLabel=StdCtrls\r\nTGhost=\r\n");
  TpropertyMasterList catalogue(env);
  // The class file has no [TPanel] section, yet this load is enough to bring in the units.
  catalogue.LoadClassProps("TPanel");
  EXPECT_EQ(catalogue.UnitOf("TLabel"), "StdCtrls");
  EXPECT_EQ(catalogue.UnitOf("tlabel"), "StdCtrls");
  // A unit left empty and a class not listed give the same answer, so a caller cannot tell them
  // apart.
  EXPECT_EQ(catalogue.UnitOf("TGhost"), "");
  EXPECT_EQ(catalogue.UnitOf("TButton"), "");
}

TEST_F(CatalogueTest, LateMembersByClassAndMemberThenByMember) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"),
            "[Late]\r\nTabOrder=t\r\nTRadioGroup.ItemIndex=l\r\nTListBox.ItemIndex=h\r\n"
            "TListBox.TabOrder=\r\nTMemo.Lines=hold\r\nTEdit.Text=x\r\n");
  TpropertyMasterList catalogue(env);
  EXPECT_EQ(catalogue.LateMember("TButton", "TabOrder"), LateSetting::kInOrder) << "nothing read";
  catalogue.LoadClassProps("TPanel");
  struct Case {
    const char* className;
    const char* member;
    LateSetting expected;
  };
  // The entry for class and member is tried before the bare member, and the first letter of its
  // value decides: "t", "l" and "h" each choose a setting, "hold" counts as "h", and "x" falls
  // back to the normal order. ItemIndex has no bare entry, so TComboBox gets nothing from the
  // entries of the other classes.
  const Case cases[] = {
      {"TButton", "TabOrder", LateSetting::kAmongSiblings},
      {"TButton", "taborder", LateSetting::kAmongSiblings},
      // An empty value adds no entry, so the bare member decides.
      {"TListBox", "TabOrder", LateSetting::kAmongSiblings},
      {"TRadioGroup", "ItemIndex", LateSetting::kAfterLists},
      {"tradiogroup", "ITEMINDEX", LateSetting::kAfterLists},
      {"TComboBox", "ItemIndex", LateSetting::kInOrder},
      {"TListBox", "ItemIndex", LateSetting::kWithWindow},
      {"TMemo", "Lines", LateSetting::kWithWindow},
      {"TEdit", "Text", LateSetting::kInOrder},
  };
  // Asked again, each answers the same.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases)
      EXPECT_EQ(catalogue.LateMember(c.className, c.member), c.expected)
          << c.className << "." << c.member << " round " << round;
}

TEST_F(CatalogueTest, DelphiOnlyPropertiesAndTheirLeavingOutForTheLcl) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"),
            "[DelphiOnly]\r\nMargins=1\r\nCtl3D=1\r\nTPageControl.OnDrawTab=1\r\n"
            "TEdit.Font.Quality=1\r\n"
            "[TPageControl]\r\nAlign=TAlign\r\nctl3d=Boolean\r\nMargins.Left=TMarginSize\r\n"
            "OnDrawTab=TDrawTabEvent\r\nOnChange=TNotifyEvent\r\n"
            "[TTabControl]\r\nOnDrawTab=TDrawTabEvent\r\n");
  struct Case {
    const char* className;
    const char* propName;
    bool delphiOnly;
  };
  // A marked name matches whole or up to a dot, so Margins covers Margins.Left but not
  // MarginsLeft. In an entry such as TEdit.Font.Quality the class comes before the first dot and
  // the rest is the property's path.
  const Case cases[] = {
      {"TPageControl", "Margins", true},
      {"TButton", "Margins.Left", true},  // a name covers its sub-properties
      {"TButton", "MarginsLeft", false},
      {"TButton", "Ctl3D", true},
      {"TPageControl", "OnDrawTab", true},
      {"tpagecontrol", "ondrawtab", true},
      {"TTabControl", "OnDrawTab", false},  // marked for one class only
      {"TEdit", "Font.Quality", true},
      {"TEdit", "Font.Name", false},
      {"TButton", "Font.Quality", false},
  };
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPageControl");
  // The entries are those of the class file as the first class was loaded from it.
  const std::string classFile = *files.Get(JoinPath(userDir, "classes.ini"));
  // Align is marked only in this later text, so the catalogue must still answer that it is not.
  files.Put(JoinPath(userDir, "classes.ini"), "[DelphiOnly]\r\nAlign=1\r\n");
  EXPECT_FALSE(catalogue.IsDelphiOnly("TPageControl", "Align"));
  for (const Case& c : cases)
    EXPECT_EQ(catalogue.IsDelphiOnly(c.className, c.propName), c.delphiOnly)
        << c.className << "." << c.propName;
  // Asking about the marks does not filter anything: all five lines of the section are still
  // listed.
  EXPECT_EQ(catalogue.ClassPropCount("TPageControl"), 5) << "Delphi's lists are whole";
  // The second catalogue does its own first load and needs the original sections back.
  files.Put(JoinPath(userDir, "classes.ini"), classFile);

  TpropertyMasterList lcl(env);
  // Called before the first load, so that the lists are filtered as they are read.
  lcl.LeaveOutDelphiOnly();
  lcl.LoadClassProps("TPageControl");
  lcl.LoadClassProps("TTabControl");
  // Three of the five lines go: ctl3d by the bare mark whatever its case, Margins.Left through
  // Margins, and OnDrawTab by the mark for this class. The other class keeps its OnDrawTab.
  EXPECT_EQ(Props(lcl, "TPageControl"),
            (std::vector<std::string>{"Align=TAlign", "OnChange=TNotifyEvent"}));
  EXPECT_EQ(Props(lcl, "TTabControl"), std::vector<std::string>{"OnDrawTab=TDrawTabEvent"});
}

TEST_F(CatalogueTest, FillClassPropsEmptiesColumnsAndNeverLoads) {
  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TButton");

  // Every cell starts with old text and an object, so a cell that was not emptied shows up below.
  StringGrid grid(3, 4);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      grid.SetCell(col, row, "old");
      grid.SetObject(col, row, 5);
    }
  catalogue.FillClassProps("TBUTTON", grid, 0, 1);
  // Each entry is split at its first equals sign, which leaves "A=B" as the type of Hint. The
  // class has three properties, so the fourth row must come out empty.
  const char* expected[4][2] = {
      {"Caption", "TCaption"}, {"Hint", "A=B"}, {"Default", "Boolean"}, {"", ""}};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(grid.Cell(0, row), expected[row][0]);
    EXPECT_EQ(grid.Cell(1, row), expected[row][1]);
    EXPECT_EQ(grid.Object(0, row), 0);
    EXPECT_EQ(grid.Object(1, row), 0);
    EXPECT_EQ(grid.Cell(2, row), "old") << "the third column is not touched";
  }

  int reads = files.Reads();
  // TPanel has a section in the file but was never loaded. Filling must empty the columns without
  // reading the file or adding the class.
  catalogue.FillClassProps("TPanel", grid, 0, 1);
  EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 0);
  EXPECT_EQ(files.Reads(), reads);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(grid.Cell(0, row), "");
  EXPECT_EQ(Classes(catalogue), std::vector<std::string>{"TButton"});

  // A grid smaller than the list is filled as far as it goes.
  StringGrid small(2, 1);
  catalogue.FillClassProps("TButton", small, 0, 1);
  EXPECT_EQ(small.Cell(0, 0), "Caption");
}

TEST_F(CatalogueTest, WhereTheFilesAreFound) {
  struct Case {
    const char* what;
    std::string configFolder;  // where panelwrt.ini lies
    std::string classFileValue;
    std::string classFilePath;  // where the class file lies
  };
  const Case cases[] = {
      {"bare names in the user's folder", userDir, "classes.ini", JoinPath(userDir, "classes.ini")},
      {"bare class file found among the shipped defaults", userDir, "classes.ini",
       JoinPath(defaultsDir, "classes.ini")},
      {"configuration among the shipped defaults", defaultsDir, "classes.ini",
       JoinPath(defaultsDir, "classes.ini")},
      {"class file with an absolute path", userDir, "/elsewhere/my classes.ini",
       "/elsewhere/my classes.ini"},
      {"class file with a relative directory, against the current directory", userDir,
       "sub/classes.ini", MakeAbsolute("sub/classes.ini")},
  };
  // Each case has a file system of its own, so a class file left by an earlier row cannot be found
  // in place of the expected one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem local;
    local.Put(JoinPath(c.configFolder, "panelwrt.ini"),
              "[Main]\r\nClassFile=" + c.classFileValue + "\r\n");
    local.Put(c.classFilePath, "[TPanel]\r\nLeft=Integer\r\n");
    TpropertyMasterList catalogue(Environment{&local, env.iniFolders});
    catalogue.LoadClassProps("TPanel");
    // The count shows that the file was really read, and the name shows which path was chosen.
    EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 1);
    EXPECT_EQ(catalogue.ClassFileName(), c.classFilePath);
  }
}

TEST_F(CatalogueTest, ExplicitConfigurationPath) {
  files.Put("/projects/my.ini", "[Main]\r\nClassFile=/projects/classes.ini\r\n");
  files.Put("/projects/classes.ini", "[TPanel]\r\nLeft=Integer\r\nTop=Integer\r\n");
  // With a path given, the configuration is taken from there; neither of the environment's folders
  // holds one in this test.
  TpropertyMasterList catalogue(env, "/projects/my.ini");
  catalogue.LoadClassProps("TPanel");
  EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 2);
}

TEST_F(CatalogueTest, MissingConfigurationIsReadAgainUntilItNamesAFile) {
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPanel");  // no configuration at all
  EXPECT_EQ(catalogue.ClassFileName(), "");
  EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 0);
  Configure(userDir, "");  // a key with no value
  catalogue.LoadClassProps("TLabel");
  EXPECT_EQ(catalogue.ClassFileName(), "");

  Configure(userDir, "classes.ini");
  files.Put(JoinPath(userDir, "classes.ini"), kClassFile);
  // As no class file has been named so far, this load reads the configuration once more and now
  // finds one.
  catalogue.LoadClassProps("TButton");
  EXPECT_EQ(catalogue.ClassFileName(), JoinPath(userDir, "classes.ini"));
  EXPECT_EQ(catalogue.ClassPropCount("TButton"), 3);
  EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 0) << "held empty, not read again";
  // The type list was read at the first load, when there was no class file.
  EXPECT_EQ(catalogue.KindOfType("String"), vkPlain);

  // Once named, the class file stays even when the configuration changes.
  Configure(userDir, "other.ini");
  // No other.ini exists, so the two properties can only have come from the class file named
  // earlier.
  catalogue.LoadClassProps("THeaderControl");
  EXPECT_EQ(catalogue.ClassFileName(), JoinPath(userDir, "classes.ini"));
  EXPECT_EQ(catalogue.ClassPropCount("THeaderControl"), 2);
}

TEST_F(CatalogueTest, MissingClassFileHoldsEveryClassEmpty) {
  // The configuration names a file that lies in neither folder. Loading must not fail on that, and
  // each class asked for is still held, in order.
  Configure(userDir, "absent.ini");
  TpropertyMasterList catalogue(env);
  catalogue.LoadClassProps("TPanel");
  catalogue.LoadClassProps("TButton");
  EXPECT_EQ(Classes(catalogue), (std::vector<std::string>{"TPanel", "TButton"}));
  EXPECT_EQ(catalogue.ClassPropCount("TPanel"), 0);
  EXPECT_EQ(catalogue.KindOfType("String"), vkPlain);
  EXPECT_FALSE(catalogue.IsNonVisual("TTimer"));
}

}  // namespace
}  // namespace pw
