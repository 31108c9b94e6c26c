#include "project/project_file.h"

#include <gtest/gtest.h>

#include <array>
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

// The example project, in the layout the private-profile functions leave.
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
  MemoryFileSystem files;
};

TEST_F(ProjectFileTest, SaveWritesTheExampleLayout) {
  PublishedTable table;
  Fill(table, {kExampleRows[0], kExampleRows[1], kEmpty});
  SaveProject(files, kFile, "C:\\Work\\Dialog1.dfm", "uDialog1", "Dialog1", table.Rows());
  EXPECT_EQ(files.Get(kFile), kExample);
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
    SaveProject(files, kFile, "/forms/Unit1.dfm", "uPanel", "TPanel1", saved.Rows());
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
    SaveProject(files, kFile, name, name, name, {});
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
  SaveProject(files, kFile, "", "", "", table.Rows());
  std::string text = *files.Get(kFile);
  EXPECT_NE(text.find("\r\n#00=A||||a|\r\n#01=R0|||||\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n#12=R11|||||\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("#13"), std::string::npos) << text;
}

TEST_F(ProjectFileTest, EmptyTableLeavesNoPublishedSection) {
  files.Put(kFile, kExample);
  SaveProject(files, kFile, "", "", "", PublishedTable().Rows());
  EXPECT_EQ(files.Get(kFile), "[General]\r\nfileName=\r\nunitName=\r\ncomponentName=\r\n");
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
  SaveProject(files, kFile, "new", "u", "c", table.Rows());
  EXPECT_EQ(files.Get(kFile),
            "; notes\r\n"
            "\r\n"
            "[Mine]\r\n"
            "x=1\r\n"
            "\r\n"
            "[General]\r\n"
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
      {"only General", "[General]\r\nunitName=u\r\n", {"", "u", "", {}}},
      {"keys ignore case",
       "[GENERAL]\r\nFILENAME=f\r\n[published properties]\r\n#00=A|\r\n",
       {"f", "", "", {{{"A", "", "", "", ""}}}}},
      {"a missing number hides no row behind it",
       "[Published Properties]\r\n#00=A|\r\n#02=C|\r\n",
       {"", "", "", {{"A", "", "", "", ""}, {"C", "", "", "", ""}}}},
      {"an empty value counts as missing",
       "[Published Properties]\r\n#00=\r\n#01=B|\r\n",
       {"", "", "", {{{"B", "", "", "", ""}}}}},
      {"rows in the order of their numbers, not of the file",
       "[Published Properties]\r\n#10=K|\r\n#09=J|\r\n#100=L|\r\n",
       {"", "", "", {{"J", "", "", "", ""}, {"K", "", "", "", ""}, {"L", "", "", "", ""}}}},
      {"only the format's spelling of a number",
       "[Published Properties]\r\n#0=A|\r\n#007=B|\r\n# 1=C|\r\n#-1=D|\r\n#01x=E|\r\n"
       "#99999999999999999999=F|\r\n01=G|\r\n",
       {}},
      {"the first of two lines for one number",
       "[Published Properties]\r\n#01=A|\r\n#01=B|\r\n",
       {"", "", "", {{{"A", "", "", "", ""}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.Remove(kFile);
    if (c.file) files.Put(kFile, *c.file);
    ProjectContents contents = ReadProject(files, kFile);
    EXPECT_EQ(contents.fileName, c.expected.fileName);
    EXPECT_EQ(contents.unitName, c.expected.unitName);
    EXPECT_EQ(contents.componentName, c.expected.componentName);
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

TEST_F(ProjectFileTest, ABarOrALineBreakInAStoredCellIsRefusedBeforeWriting) {
  struct Case {
    Cells row;
    std::string message;
  };
  const Case cases[] = {
      {{"A|B", "", "", "", ""}, "Cannot store '|' in the Property Name cell of published row 2"},
      {{"A", "", "x|y", "", ""}, "Cannot store '|' in the Value cell of published row 2"},
      {{"A", "", "", "", "|"}, "Cannot store '|' in the Name cell of published row 2"},
      {{"A", "", "one\r\ntwo", "", ""},
       "Cannot store a line break in the Value cell of published row 2"},
      {{"A", "", "", "Comp\n", ""}, "Cannot store a line break in the Comp cell of published row 2"},
  };
  for (const Case& c : cases) {
    files.Put(kFile, kExample);
    int attempts = files.WriteAttempts();
    PublishedTable table;
    Fill(table, {kExampleRows[0], c.row, kEmpty});
    try {
      SaveProject(files, kFile, "", "", "", table.Rows());
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(files.WriteAttempts(), attempts);
    EXPECT_EQ(files.Get(kFile), kExample);
  }
  // A row that is not stored may hold anything.
  PublishedTable table;
  Fill(table, {{"", "a|b", "", "", ""}, kEmpty});
  EXPECT_NO_THROW(SaveProject(files, kFile, "", "", "", table.Rows()));
}

TEST(ProjectSaveFailureTest, ASaveThatCannotWriteLeavesTheEarlierFile) {
  struct Case {
    const char* name;
    void (MemoryFileSystem::*fail)(const std::string&);
  };
  const Case cases[] = {
      {"write fails", &MemoryFileSystem::FailWritesTo},
      {"existing file cannot be read", &MemoryFileSystem::FailReadsOf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem own;
    own.Put(kFile, kExample);
    (own.*c.fail)(kFile);
    PublishedTable table;
    try {
      SaveProject(own, kFile, "other", "other", "other", table.Rows());
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Unable to write to " + kFile);
    }
    EXPECT_EQ(own.Get(kFile), kExample);
  }
}

}  // namespace
}  // namespace pw
