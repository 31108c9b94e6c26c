#include "project/project_file.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/memory_file_system.h"
#include "publish/published_rows.h"

namespace pw {
namespace {

using test::Cells;
using test::Rows;
const Cells kEmpty = test::kEmptyRow;

// A table holding rows as they stand, the last one included.
void Fill(PublishedTable& table, const std::vector<Cells>& rows) {
  table.Grid().SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int col = 0; col < 5; ++col) table.Grid().SetCell(col, r, rows[r][col]);
}

const std::string kFile = "/projects/p.pwp";

// The example project, in the layout the private-profile functions leave; of the first
// format, which has no version key.
const std::string kExample =
    "[General]\r\n"
    "fileName=C:\\Work\\Dialog1.dfm\r\n"
    "unitName=uDialog1\r\n"
    "componentName=Dialog1\r\n"
    "\r\n"
    "[Published Properties]\r\n"
    "#00=Button1_Caption|TCaption|OK|Button1|Caption|\r\n"
    "#01=Color|TColor|clBtnFace||Color|\r\n";

const std::vector<Cells> kExampleRows{
    {"Button1_Caption", "TCaption", "OK", "Button1", "Caption"},
    {"Color", "TColor", "clBtnFace", "", "Color"},
};

class ProjectFileTest : public ::testing::Test {
 protected:
  void Save(const std::string& srcName, const std::string& unitName,
            const std::string& componentName, const std::vector<PublishedProperty>& rows,
            int codePage = 0) {
    SaveProject(files, kFile, {srcName, unitName, componentName, codePage, rows});
  }

  MemoryFileSystem files;
};

TEST_F(ProjectFileTest, SaveWritesTheExampleLayoutWithTheFormat) {
  PublishedTable table;
  Fill(table, {kExampleRows[0], kExampleRows[1], kEmpty});
  Save("C:\\Work\\Dialog1.dfm", "uDialog1", "Dialog1", table.Rows());
  EXPECT_EQ(files.Get(kFile), "[General]\r\nFormat=2\r\n" + kExample.substr(11));
}

TEST_F(ProjectFileTest, HandWrittenExampleReadsBackExactly) {
  files.Put(kFile, kExample);
  ProjectContents contents = ReadProject(files, kFile);
  EXPECT_EQ(contents.fileName, "C:\\Work\\Dialog1.dfm");
  EXPECT_EQ(contents.unitName, "uDialog1");
  EXPECT_EQ(contents.componentName, "Dialog1");
  PublishedTable table;
  table.AddPublished({"Old", "Old", "Old", "", ""});
  LoadPublishedRows(contents, table);
  EXPECT_EQ(Rows(table), (std::vector<Cells>{kExampleRows[0], kExampleRows[1], kEmpty}));
  EXPECT_EQ(table.Grid().Row(), 0);
}

TEST_F(ProjectFileTest, RoundTrips) {
  const std::string longValue(250, 'v');
  const std::string veryLong(3000, 'w');  // far beyond the 1,023 characters of a profile read
  struct Case {
    const char* name;
    std::vector<Cells> table;  // as saved, the insertion row included
    std::vector<Cells> loaded;
  };
  const Cells a{"A", "TColor", "clRed", "Panel1", "Color"};
  const Cells b{"B", "TCaption", "OK", "", "Caption"};
  const Cells cleared{"", "TCaption", "x", "Button1", "Caption"};
  std::vector<Cells> many;
  for (int i = 0; i < 101; ++i) many.push_back({Format("P%d", i), "", "", "", "n"});
  std::vector<Cells> manyWithInsertion = many;
  manyWithInsertion.push_back(kEmpty);
  const Case cases[] = {
      {"empty table", {kEmpty}, {kEmpty}},
      {"two rows", {a, b, kEmpty}, {a, b, kEmpty}},
      {"cleared published name is skipped", {a, cleared, b, kEmpty}, {a, b, kEmpty}},
      {"text typed into the insertion row is a row",
       {a, {"typed", "", "", "", ""}},
       {a, {"typed", "", "", "", ""}, kEmpty}},
      {"long cells come back whole",
       {{"Long", "String", longValue, "Memo1", "Hint"},
        {veryLong, veryLong, veryLong, veryLong, veryLong},
        kEmpty},
       {{"Long", "String", longValue, "Memo1", "Hint"},
        {veryLong, veryLong, veryLong, veryLong, veryLong},
        kEmpty}},
      {"a hundred and one rows", manyWithInsertion, manyWithInsertion},
      {"blanks and quotes around a row keep their place",
       {{" lead", "", "", "", "tail "}, {"'q", "", "", "", "q'"}, {"\"", "", "", "", ""}, kEmpty},
       {{" lead", "", "", "", "tail "}, {"'q", "", "", "", "q'"}, {"\"", "", "", "", ""}, kEmpty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PublishedTable saved;
    Fill(saved, c.table);
    Save("/forms/Unit1.dfm", "uPanel", "TPanel1", saved.Rows());
    ProjectContents contents = ReadProject(files, kFile);
    EXPECT_EQ(contents.fileName, "/forms/Unit1.dfm");
    EXPECT_EQ(contents.unitName, "uPanel");
    EXPECT_EQ(contents.componentName, "TPanel1");
    PublishedTable loaded;
    LoadPublishedRows(contents, loaded);
    EXPECT_EQ(Rows(loaded), c.loaded);
  }
}

TEST_F(ProjectFileTest, NamesComeBackWithTheirBlanksAndQuotes) {
  const std::string names[] = {" x", "x\t", "'x'", "\"x\"", "\"x", "a 'b' c", ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Save(name, name, name, {});
    ProjectContents contents = ReadProject(files, kFile);
    EXPECT_EQ(contents.fileName, name);
    EXPECT_EQ(contents.unitName, name);
    EXPECT_EQ(contents.componentName, name);
  }
}

TEST_F(ProjectFileTest, KeysCountOnlyWrittenRows) {
  PublishedTable table;
  std::vector<Cells> rows{{"A", "", "", "", "a"}, {"", "", "", "", "b"}};
  for (int i = 0; i < 12; ++i) rows.push_back({Format("R%d", i), "", "", "", ""});
  rows.push_back(kEmpty);
  Fill(table, rows);
  Save("", "", "", table.Rows());
  std::string text = *files.Get(kFile);
  EXPECT_NE(text.find("\r\n#00=A||||a|\r\n#01=R0|||||\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n#12=R11|||||\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("#13"), std::string::npos) << text;
}

TEST_F(ProjectFileTest, EmptyTableLeavesNoPublishedSection) {
  files.Put(kFile, kExample);
  Save("", "", "", PublishedTable().Rows());
  EXPECT_EQ(files.Get(kFile),
            "[General]\r\nFormat=2\r\nfileName=\r\nunitName=\r\ncomponentName=\r\n");
}

TEST_F(ProjectFileTest, SectionsOfOthersStayWhereTheyAre) {
  files.Put(kFile,
            "; notes\r\n"
            "[Mine]\r\n"
            "x=1\r\n"
            "\r\n"
            "[Published Properties]\r\n"
            "#00=Old|||||\r\n"
            "#01=Gone|||||\r\n"
            "\r\n"
            "[general]\r\n"
            "fileName=old\r\n"
            "extra=dropped with its section\r\n");
  PublishedTable table;
  Fill(table, {kExampleRows[1], kEmpty});
  Save("new", "u", "c", table.Rows());
  EXPECT_EQ(files.Get(kFile),
            "; notes\r\n"
            "\r\n"
            "[Mine]\r\n"
            "x=1\r\n"
            "\r\n"
            "[General]\r\n"
            "Format=2\r\n"
            "fileName=new\r\n"
            "unitName=u\r\n"
            "componentName=c\r\n"
            "\r\n"
            "[Published Properties]\r\n"
            "#00=Color|TColor|clBtnFace||Color|\r\n");
}

TEST_F(ProjectFileTest, ReadsNeverFail) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    ProjectContents expected;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, {}},
      {"empty file", "", {}},
      {"only General", "[General]\r\nunitName=u\r\n", {"", "u", "", 0, {}}},
      {"keys ignore case",
       "[GENERAL]\r\nFILENAME=f\r\nCODEPAGE=936\r\n[published properties]\r\n#00=A|\r\n",
       {"f", "", "", 936, {{{"A", "", "", "", ""}}}}},
      {"a code page that is no number", "[General]\r\ncodePage=x\r\n", {}},
      {"a missing number hides no row behind it",
       "[Published Properties]\r\n#00=A|\r\n#02=C|\r\n",
       {"", "", "", 0, {{"A", "", "", "", ""}, {"C", "", "", "", ""}}}},
      {"an empty value counts as missing",
       "[Published Properties]\r\n#00=\r\n#01=B|\r\n",
       {"", "", "", 0, {{{"B", "", "", "", ""}}}}},
      {"rows in the order of their numbers, not of the file",
       "[Published Properties]\r\n#10=K|\r\n#09=J|\r\n#100=L|\r\n",
       {"", "", "", 0, {{"J", "", "", "", ""}, {"K", "", "", "", ""}, {"L", "", "", "", ""}}}},
      {"only the format's spelling of a number",
       "[Published Properties]\r\n#0=A|\r\n#007=B|\r\n# 1=C|\r\n#-1=D|\r\n#01x=E|\r\n"
       "#99999999999999999999=F|\r\n01=G|\r\n",
       {}},
      {"the first of two lines for one number",
       "[Published Properties]\r\n#01=A|\r\n#01=B|\r\n",
       {"", "", "", 0, {{{"A", "", "", "", ""}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.Remove(kFile);
    if (c.file) files.Put(kFile, *c.file);
    ProjectContents contents = ReadProject(files, kFile);
    EXPECT_EQ(contents.fileName, c.expected.fileName);
    EXPECT_EQ(contents.unitName, c.expected.unitName);
    EXPECT_EQ(contents.componentName, c.expected.componentName);
    EXPECT_EQ(contents.codePage, c.expected.codePage);
    EXPECT_EQ(contents.rows, c.expected.rows);
  }
}

TEST(ProjectRowTest, SplitAtBars) {
  struct Case {
    std::string value;
    Cells expected;
  };
  const Case cases[] = {
      {"a|b|c|d|e|", {"a", "b", "c", "d", "e"}},
      {"a|b|", {"a", "b", "", "", ""}},
      {"a|b", {"a", "", "", "", ""}},  // text after the last bar is ignored
      {"a|b|c|d|e|f|g", {"a", "b", "c", "d", "e"}},
      {"||||e|", {"", "", "", "", "e"}},
      {"no bar", {"", "", "", "", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::CellsOf(SplitPublishedRow(c.value)), c.expected) << c.value;
}

TEST(ProjectRowTest, KeyFormat) {
  EXPECT_EQ(PublishedKey(0), "#00");
  EXPECT_EQ(PublishedKey(12), "#12");
  EXPECT_EQ(PublishedKey(100), "#100");
}

// Every text a form holds comes back: a dialog's filter, a multi-line hint, captions in any
// script, and what the INI rules would otherwise change.
TEST_F(ProjectFileTest, EveryTextComesBack) {
  const std::vector<Cells> rows{
      {"OpenDialog1_Filter", "String", "Text files|*.txt|All|*.*", "OpenDialog1", "Filter"},
      {"Button1_Hint", "String", "First line\r\nsecond\rthird\nfourth", "Button1", "Hint"},
      {"Label1_Caption", "TCaption", "\u4E2D\u6587 \u041F\u0440\u0438\u0432\u0435\u0442 \U0001F600",
       "Label1", "Caption"},
      {"Edit1_Text", "TCaption", "100% %7C %zz %", "Edit1", "Text"},
      {" padded ", "String", "  two blanks  ", "", "Caption"},
      {"'quoted'", "String", "\"both\"", "\t", "x\x01y"},
      {"\u00C9t\u00E9", "", "", "", ""},
  };
  PublishedTable table;
  std::vector<Cells> withInsertion = rows;
  withInsertion.push_back(kEmpty);
  Fill(table, withInsertion);
  const std::string path = "/forms/\u00DCbersicht|x %41.dfm";
  Save(path, " u ", "'TPanel1'", table.Rows(), 936);
  ProjectContents contents = ReadProject(files, kFile);
  EXPECT_EQ(contents.fileName, path);
  EXPECT_EQ(contents.unitName, " u ");
  EXPECT_EQ(contents.componentName, "'TPanel1'");
  EXPECT_EQ(contents.codePage, 936);
  PublishedTable loaded;
  LoadPublishedRows(contents, loaded);
  EXPECT_EQ(Rows(loaded), withInsertion);
  // How the file holds them: UTF-8, with "%", "|", control characters, blanks at the ends
  // and a leading quote as codes.
  const std::string text = *files.Get(kFile);
  for (const char* line :
       {"fileName=/forms/\u00DCbersicht%7Cx %2541.dfm\r\n", "unitName=%20u%20\r\n",
        "componentName=%27TPanel1'\r\n", "codePage=936\r\n",
        "#00=OpenDialog1_Filter|String|Text files%7C*.txt%7CAll%7C*.*|OpenDialog1|Filter|\r\n",
        "#01=Button1_Hint|String|First line%0D%0Asecond%0Dthird%0Afourth|Button1|Hint|\r\n",
        "#03=Edit1_Text|TCaption|100%25 %257C %25zz %25|Edit1|Text|\r\n",
        "#05=%27quoted'|String|%22both\"|%09|x%01y|\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(ProjectTextTest, EscapesAndBack) {
  struct Case {
    std::string text;
    std::string stored;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a|b", "a%7Cb"},
      {"50%", "50%25"},
      {"one\r\ntwo", "one%0D%0Atwo"},
      {" x ", "%20x%20"},
      {"'x'", "%27x'"},
      {"\"", "%22"},
      {" ", "%20"},
      {"caf\u00E9 \u4E2D", "caf\u00E9 \u4E2D"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeProjectText(c.text), c.stored) << c.text;
    EXPECT_EQ(UnescapeProjectText(c.stored), c.text) << c.stored;
  }
  // What no save writes: a "%" without two hexadecimal digits behind it stands for itself.
  EXPECT_EQ(UnescapeProjectText("%"), "%");
  EXPECT_EQ(UnescapeProjectText("%4"), "%4");
  EXPECT_EQ(UnescapeProjectText("%G1%41%6a"), "%G1Aj");
}

// A file without the version key is of the first format: Windows-1252, nothing escaped. Saved
// again it gains the key, and the sections of others are UTF-8 from then on.
TEST_F(ProjectFileTest, AnOlderFileReadsAsBeforeAndGainsTheFormatWhenSaved) {
  const std::string older =
      "[Notes]\r\n"
      "by=Ren\xE9\r\n"
      "\r\n"
      "[General]\r\n"
      "fileName=C:\\Formulaires\\Caf\xE9.dfm\r\n"
      "unitName=uCaf\xE9\r\n"
      "componentName=TCaf\xE9\r\n"
      "\r\n"
      "[Published Properties]\r\n"
      "#00=Label1_Caption|TCaption|\x80 100%7C|Label1|Caption|\r\n";
  files.Put(kFile, older);
  ProjectContents contents = ReadProject(files, kFile);
  EXPECT_EQ(contents.fileName, "C:\\Formulaires\\Caf\u00E9.dfm");
  EXPECT_EQ(contents.unitName, "uCaf\u00E9");
  EXPECT_EQ(contents.componentName, "TCaf\u00E9");
  EXPECT_EQ(contents.codePage, 0);
  ASSERT_EQ(contents.rows.size(), 1u);
  EXPECT_EQ(test::CellsOf(contents.rows[0]),
            (Cells{"Label1_Caption", "TCaption", "\u20AC 100%7C", "Label1", "Caption"}));
  PublishedTable table;
  LoadPublishedRows(contents, table);
  Save(contents.fileName, contents.unitName, contents.componentName, table.Rows());
  EXPECT_EQ(files.Get(kFile),
            "[Notes]\r\n"
            "by=Ren\u00E9\r\n"
            "\r\n"
            "[General]\r\n"
            "Format=2\r\n"
            "fileName=C:\\Formulaires\\Caf\u00E9.dfm\r\n"
            "unitName=uCaf\u00E9\r\n"
            "componentName=TCaf\u00E9\r\n"
            "\r\n"
            "[Published Properties]\r\n"
            "#00=Label1_Caption|TCaption|\u20AC 100%257C|Label1|Caption|\r\n");
  ProjectContents again = ReadProject(files, kFile);
  EXPECT_EQ(again.rows, contents.rows);
  EXPECT_EQ(again.fileName, contents.fileName);
}

TEST(ProjectSaveFailureTest, ASaveThatCannotWriteLeavesTheEarlierFileAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> fail;
    std::string message;
  };
  const Case cases[] = {
      {"write fails", [](MemoryFileSystem& f) { f.FailWritesTo(kFile); },
       "Unable to write to " + kFile},
      {"disk full", [](MemoryFileSystem& f) { f.FailWritesTo(kFile, "the disk is full"); },
       "Unable to write to " + kFile + ": the disk is full"},
      {"existing file cannot be read", [](MemoryFileSystem& f) { f.FailReadsOf(kFile); },
       "Unable to write to " + kFile + ": it cannot be read, and what else it holds would be lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem own;
    own.Put(kFile, kExample);
    c.fail(own);
    PublishedTable table;
    try {
      SaveProject(own, kFile, {"other", "other", "other", 0, table.Rows()});
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(own.Get(kFile), kExample);
  }
}

}  // namespace
}  // namespace pw
