#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/memory_file_system.h"

namespace pw {
namespace {

using Keys = std::vector<std::string>;

std::vector<std::string> Entries(const StringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.Get(i));
  return out;
}

TEST(IniDocument, ReadString) {
  struct Case {
    const char* name;
    std::string file;
    std::string section, key;
    std::string expected;  // the default is "<default>"
  };
  const Case cases[] = {
      {"plain", "[Main]\r\nClassFile=classes.ini\r\n", "Main", "ClassFile", "classes.ini"},
      {"section and key ignore case", "[MAIN]\r\nclassfile=c.ini\r\n", "main", "CLASSFILE",
       "c.ini"},
      {"accented names ignore case", "[\u00C9t\u00E9]\r\nCl\u00E9=1\r\n", "\u00E9t\u00E9",
       "CL\u00C9", "1"},
      {"names in any script ignore case", "[\u0424\u043E\u0440\u043C\u0430]\r\n\u041A=2\r\n",
       "\u0444\u041E\u0420\u041C\u0410", "\u043A", "2"},
      {"blanks around names and values", "  [ Main ]  \r\n  ClassFile \t=  c.ini \t\r\n", "Main",
       "ClassFile", "c.ini"},
      {"blanks around the requested names", "[Main]\r\nClassFile=c\r\n", " Main ", " ClassFile ",
       "c"},
      {"inner blanks kept", "[A]\r\nk=a  b\r\n", "A", "k", "a  b"},
      {"double quotes removed", "[A]\r\nk=\" padded \"\r\n", "A", "k", " padded "},
      {"single quotes removed", "[A]\r\nk='x'\r\n", "A", "k", "x"},
      {"mismatched quotes kept", "[A]\r\nk='x\"\r\n", "A", "k", "'x\""},
      {"one quote kept", "[A]\r\nk=\"\r\n", "A", "k", "\""},
      {"quotes inside kept", "[A]\r\nk=a 'b' c\r\n", "A", "k", "a 'b' c"},
      {"value holding =", "[TLabel]\r\nHint=A=B\r\n", "TLabel", "Hint", "A=B"},
      {"empty value is not the default", "[A]\r\nk=\r\n", "A", "k", ""},
      {"missing key", "[A]\r\nk=1\r\n", "A", "other", "<default>"},
      {"missing section", "[A]\r\nk=1\r\n", "B", "k", "<default>"},
      {"empty file", "", "A", "k", "<default>"},
      {"empty key requested", "[A]\r\n=1\r\n", "A", "", "<default>"},
      {"first of duplicate keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
      {"first of duplicate sections", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "1"},
      {"a comment is no key", "[A]\r\n;k=1\r\n", "A", "k", "<default>"},
      {"an indented comment is no key", "[A]\r\n  ; k=1\r\nk=2\r\n", "A", "k", "2"},
      {"a line without = is no key", "[A]\r\nk\r\n", "A", "k", "<default>"},
      {"keys before any section belong to none", "k=1\r\n[A]\r\n", "A", "k", "<default>"},
      {"a key of a later section", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k", "<default>"},
      {"header with a trailing comment", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
      {"LF line ends", "[A]\nj=0\nk=1\n", "A", "k", "1"},
      {"CR line ends", "[A]\rj=0\rk=1", "A", "k", "1"},
      {"byte order mark", "\xEF\xBB\xBF[Main]\r\nClassFile=c\r\n", "Main", "ClassFile", "c"},
      {"byte order marks of joined files", "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nClassFile=c\r\n",
       "Main", "ClassFile", "c"},
      {"a byte order mark later in the file is text", "[A]\r\n\xEF\xBB\xBFk=1\r\nk=2\r\n", "A", "k",
       "2"},
      {"semicolon inside a value", "[A]\r\nk=a;b\r\n", "A", "k", "a;b"},
      {"bracket line that is no header", "[A]\r\n[B\r\nk=1\r\n", "A", "k", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IniDocument::Parse(c.file).ReadString(c.section, c.key, "<default>"), c.expected);
  }
}

TEST(IniDocument, ReadSectionListsEachKeyOnceInFileOrder) {
  struct Case {
    const char* name;
    std::string file;
    Keys keys;
  };
  const Case cases[] = {
      {"file order", "[C]\r\nZ=1\r\nA=2\r\nM=3\r\n", {"Z", "A", "M"}},
      {"duplicates at their first place and spelling",
       "[C]\r\nAlign=1\r\nB=2\r\nALIGN=3\r\n",
       {"Align", "B"}},
      {"comments, blank and bare lines skipped", "[C]\r\n;x=1\r\n\r\nbare\r\ny=\r\n", {"y"}},
      {"only the first section of the name", "[C]\r\na=1\r\n[X]\r\nb=1\r\n[c]\r\nd=1\r\n", {"a"}},
      {"missing section", "[D]\r\na=1\r\n", {}},
      {"long keys alike in any letter case",
       "[C]\r\nAutoSize8=1\r\nautosize8=2\r\nConstraints.MaxWidth=3\r\n"
       "CONSTRAINTS.MAXWIDTH=4\r\nABCDEFGH=5\r\nabcdefgh=6\r\n",
       {"AutoSize8", "Constraints.MaxWidth", "ABCDEFGH"}},
      {"keys that differ only past eight letters",
       "[C]\r\nABCDEFGHx=1\r\nabcdefghy=2\r\nabcdefghX=3\r\n",
       {"ABCDEFGHx", "abcdefghy"}},
      {"letters past ASCII",
       "[C]\r\n\u00C9t\u00E9Long=1\r\n\u00E9T\u00C9long=2\r\n\u00E9t\u00E9=3\r\n",
       {"\u00C9t\u00E9Long", "\u00E9t\u00E9"}},
      {"signs and digits are no letters",
       "[C]\r\nx[a]=1\r\nx{A}=2\r\n@1`=3\r\n`1@=4\r\n",
       {"x[a]", "x{A}", "@1`", "`1@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IniDocument::Parse(c.file).ReadSection("c"), c.keys);
  }
}

TEST(IniDocument, ReadSectionValuesFollowsTheNameValueRule) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"class section",
       "[TPanel]\r\nAlign=TAlign\r\nCaption=TCaption\r\nColor=TColor\r\nFont=TFont\r\n",
       {"Align=TAlign", "Caption=TCaption", "Color=TColor", "Font=TFont"}},
      {"value holding =", "[TPanel]\r\nHint=A=B\r\n", {"Hint=A=B"}},
      {"empty value left out", "[TPanel]\r\nTag=\r\nLeft=Integer\r\n", {"Left=Integer"}},
      {"duplicate key: first place, first line's value",
       "[TPanel]\r\nAlign=TAlign\r\nTop=Integer\r\nalign=Other\r\n",
       {"Align=TAlign", "Top=Integer"}},
      {"duplicate key whose first line is empty",
       "[TPanel]\r\nCaption=\r\nCaption=TCaption\r\n",
       {}},
      {"quoted values unquoted", "[TPanel]\r\nCaption=\"TCaption\"\r\n", {"Caption=TCaption"}},
      {"missing section", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringList out;
    out.Add("left over from before", 3);
    IniDocument::Parse(c.file).ReadSectionValues("tpanel", out);
    EXPECT_EQ(Entries(out), c.entries);
  }
}

TEST(IniDocument, SectionsStartOnlyAtHeaderLines) {
  struct Case {
    const char* name;
    std::string file;
    std::string section;
    std::vector<std::string> entries;  // ReadSectionValues; nothing when the section is missing
    bool found = true;
  };
  const Case cases[] = {
      {"a header on the last line without a line end", "[A]\r\nk=1\r\n[B]", "B", {}},
      {"the last line without a line end", "[A]\r\nk=1\r\n[B]\r\nm=2", "B", {"m=2"}},
      {"keys before any section", "k=0\r\nj=5\r\n[A]\r\nj=1", "A", {"j=1"}},
      {"only the first of duplicate sections",
       "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\nm=3",
       "a",
       {"k=1"}},
      {"an empty section before the next header", "[A]\r\n[B]\r\nk=1", "A", {}},
      {"a bracket inside a value starts no section",
       "[A]\r\nk=[B]\r\nm=2\r\n",
       "A",
       {"k=[B]", "m=2"}},
      {"...nor is it found", "[A]\r\nk=[B]\r\nm=2\r\n", "B", {}, false},
      {"a bracket after other text on the line", "[A]\r\nx [B]\r\nm=2", "A", {"m=2"}},
      {"a header indented by blanks and tabs", "[A]\r\nk=1\r\n \t[B] \t\r\nm=2", "B", {"m=2"}},
      {"...ends the section before it", "[A]\r\nk=1\r\n \t[B] \t\r\nm=2", "A", {"k=1"}},
      {"CR line ends", "[A]\rk=1\r[B]\rm=2\r", "B", {"m=2"}},
      {"LF line ends", "[A]\nk=1\n[B]\nm=2\n", "A", {"k=1"}},
      {"mixed line ends", "[A]\r\r\nk=1\n\r[B]\r\nm=2", "A", {"k=1"}},
      {"comments, blank and bare lines",
       "[A]\r\n; c=1\r\n\r\n \t \r\nbare\r\nk=1\r\n;[B]\r\n",
       "A",
       {"k=1"}},
      {"a commented header is a comment", "[A]\r\nk=1\r\n;[B]\r\nm=2", "B", {}, false},
      {"a byte order mark inside the file hides a header",
       "[A]\r\n\xEF\xBB\xBF[B]\r\nm=2",
       "A",
       {"m=2"}},
      {"a header line cut at its last bracket", "[A]x] ; c\r\nk=1", "A]x", {"k=1"}},
      {"a header of no name", "[]\r\nk=1\r\n[A]\r\nm=2", "", {"k=1"}},
      {"a bracket that never closes", "[A]\r\n[B\r\nk=1", "A", {"k=1"}},
      {"a header after a line of brackets", "[A]\r\n[[[\r\n[B]\r\nm=2", "B", {"m=2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.file);
    EXPECT_EQ(doc.HasSection(c.section), c.found);
    StringList out;
    doc.ReadSectionValues(c.section, out);
    EXPECT_EQ(Entries(out), c.entries);
  }
}

// A section's text below a header of its own reads as the section does, also after writes.
TEST(IniDocument, SectionTextReadsAsTheSection) {
  const std::string files[] = {
      "[A]\r\nk=1\r\n;c\r\n\r\nK=2\r\nm= 'x' \r\n[B]\r\nz=9",
      "[A]\nk=1",
      "x=0\r\n[B]\r\n[A]\r\n\r\n",
      "[A]\rk\r=v\r[a]\rk=3",
      "",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    IniDocument doc = IniDocument::Parse(file);
    for (bool written : {false, true}) {
      if (written) doc.WriteString("A", "n", "4");
      StringList expected, got;
      doc.ReadSectionValues("a", expected);
      IniDocument::Parse("[A]\r\n" + doc.SectionText("A")).ReadSectionValues("A", got);
      EXPECT_EQ(Entries(got), Entries(expected));
    }
  }
  EXPECT_EQ(IniDocument::Parse("[B]\r\nk=1\r\n").SectionText("A"), "");
}

TEST(IniDocument, AMovedDocumentKeepsItsLines) {
  // Short texts, which a moved string would carry in itself.
  IniDocument doc = IniDocument::Parse("[A]\nk=1");
  doc.WriteString("B", "n", "2");
  IniDocument moved = std::move(doc);
  moved.WriteString("A", "m", "3");
  IniDocument again;
  again = std::move(moved);
  EXPECT_EQ(again.ReadString("a", "K", ""), "1");
  EXPECT_EQ(again.ReadString("b", "n", ""), "2");
  EXPECT_EQ(again.Serialize(), "[A]\r\nk=1\r\nm=3\r\n\r\n[B]\r\nn=2\r\n");
}

TEST(IniDocument, WriteAndEraseLayout) {
  struct Op {
    bool erase;
    std::string section, key, value;
  };
  struct Case {
    const char* name;
    std::string before;
    std::vector<Op> ops;
    std::string after;
  };
  const Case cases[] = {
      {"new file: sections in order of creation, one blank line between",
       "",
       {{false, "General", "fileName", "C:\\Work\\Dialog1.dfm"},
        {false, "General", "unitName", "uDialog1"},
        {false, "Published Properties", "#00", "Color|TColor|clBtnFace||Color|"},
        {false, "General", "componentName", "Dialog1"}},
       "[General]\r\nfileName=C:\\Work\\Dialog1.dfm\r\nunitName=uDialog1\r\n"
       "componentName=Dialog1\r\n\r\n[Published Properties]\r\n"
       "#00=Color|TColor|clBtnFace||Color|\r\n"},
      {"replacing keeps the line's place and writes the new spelling",
       "[Main]\r\nclassfile = old.ini\r\nOther=1\r\n",
       {{false, "MAIN", "ClassFile", "new.ini"}},
       "[Main]\r\nClassFile=new.ini\r\nOther=1\r\n"},
      {"a new key follows the section's last line, before the blank lines",
       "[A]\r\nx=1\r\n;note\r\n\r\n\r\n[B]\r\ny=2\r\n",
       {{false, "a", "z", "3"}},
       "[A]\r\nx=1\r\n;note\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"untouched sections keep their lines; blank lines between sections normalised",
       "; made by hand\n\n[A]\nx = 1 \n;c\nbare\n\n\n\n[B]\ny=2",
       {{false, "B", "y", "3"}},
       "; made by hand\r\n\r\n[A]\r\nx = 1 \r\n;c\r\nbare\r\n\r\n[B]\r\ny=3\r\n"},
      {"sections without separating blank lines get one",
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n",
       {{false, "C", "z", "3"}},
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n"},
      {"an empty section is dropped",
       "[Empty]\r\n\r\n[A]\r\nx=1\r\n",
       {{false, "A", "y", "2"}},
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"erase removes the header and every line, of every section of the name",
       "[General]\r\nfileName=a\r\n\r\n[Published Properties]\r\n#00=x|\r\n;c\r\n"
       "[published properties]\r\n#01=y|\r\n[Tail]\r\nk=v\r\n",
       {{true, "Published Properties", "", ""}},
       "[General]\r\nfileName=a\r\n\r\n[Tail]\r\nk=v\r\n"},
      {"erase then write: the section moves to the end",
       "[General]\r\nfileName=a\r\n\r\n[Published Properties]\r\n#00=x|\r\n",
       {{true, "General", "", ""}, {false, "General", "fileName", "b"}},
       "[Published Properties]\r\n#00=x|\r\n\r\n[General]\r\nfileName=b\r\n"},
      {"after an erase the later sections are still found",
       "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[C]\r\nk=3\r\n",
       {{true, "A", "", ""}, {false, "C", "k", "4"}, {false, "b", "k", "5"}},
       "[B]\r\nk=5\r\n\r\n[C]\r\nk=4\r\n"},
      {"a written key replaces the first of its lines, a new one is found by the next write",
       "[A]\r\nk=1\r\nK=2\r\n",
       {{false, "A", "k", "3"}, {false, "A", "n", "4"}, {false, "A", "N", "5"}},
       "[A]\r\nk=3\r\nK=2\r\nN=5\r\n"},
      {"text that begins like a byte order mark does not become the file's first bytes",
       "\r\n\xEF\xBB\xBF[General]\r\nk=1\r\n",
       {{false, "Other", "x", "1"}},
       "\r\n\xEF\xBB\xBF[General]\r\nk=1\r\n\r\n[Other]\r\nx=1\r\n"},
      {"an empty section keeps its header while a namesake with keys follows it",
       "[A]\r\n\r\n[B]\r\n\r\n[a]\r\n[a]\r\nk=2\r\n[B]\r\n",
       {{false, "C", "x", "1"}},
       "[A]\r\n\r\n[a]\r\n\r\n[a]\r\nk=2\r\n\r\n[C]\r\nx=1\r\n"},
      {"erasing everything leaves an empty file", "[A]\r\nk=1\r\n", {{true, "a", "", ""}}, ""},
      {"an empty value is written as it is", "", {{false, "A", "k", ""}}, "[A]\r\nk=\r\n"},
      {"a line break in a value cannot start new lines",
       "",
       {{false, "A", "k", "1\r\n[B]\nz=2"}},
       "[A]\r\nk=1  [B] z=2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.before);
    for (const Op& op : c.ops) {
      if (op.erase)
        doc.EraseSection(op.section);
      else
        doc.WriteString(op.section, op.key, op.value);
    }
    EXPECT_EQ(doc.Serialize(), c.after);
    // What was written is what is read.
    IniDocument again = IniDocument::Parse(doc.Serialize());
    EXPECT_EQ(again.Serialize(), c.after);
  }
}

TEST(IniDocument, ValuesRoundTrip) {
  const std::string values[] = {
      "",
      "classes.ini",
      std::string(5000, 'v') + "end",
      "A=B",
      "Button1_Caption|TCaption|OK|Button1|Caption|",
      "Caf\u00E9 \u20AC \u4E2D\U0001F600",
      "a;b # c",
      "[not a section]",
      "'Caption'|x",  // the quotes do not enclose the whole value
  };
  IniDocument doc;
  for (std::size_t i = 0; i < std::size(values); ++i)
    doc.WriteString("Values", Format("#%d", i), values[i]);
  IniDocument read = IniDocument::Parse(doc.Serialize());
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(read.ReadString("values", Format("#%d", i), "<default>"), values[i]) << i;
  // Surrounding blanks and enclosing quotes are the file's own syntax and do not survive.
  doc.WriteString("Values", "padded", "  x  ");
  doc.WriteString("Values", "quoted", "'x'");
  read = IniDocument::Parse(doc.Serialize());
  EXPECT_EQ(read.ReadString("Values", "padded", ""), "x");
  EXPECT_EQ(read.ReadString("Values", "quoted", ""), "x");
}

TEST(IniFile, LargeSectionsAreReadWhole) {
  MemoryFileSystem files;
  IniFile ini(files, "classes.ini");
  const int keyCount = 20000;
  std::string text = "[Small]\r\na=1\r\n\r\n[TBig]\r\n";
  for (int i = 0; i < keyCount; ++i)
    text += "Property" + std::to_string(i) + "=Type" + std::to_string(i) + "\r\n";
  files.Put("classes.ini", text);
  ini.WriteString("TBig", "Long", std::string(5000, 'x'));
  EXPECT_EQ(files.Get("classes.ini"), text + "Long=" + std::string(5000, 'x') + "\r\n");

  std::vector<std::string> keys = ini.ReadSection("tbig");
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(keyCount + 1));
  EXPECT_EQ(keys.front(), "Property0");
  EXPECT_EQ(keys[keyCount - 1], "Property19999");
  StringList values;
  ini.ReadSectionValues("TBig", values);
  ASSERT_EQ(values.Count(), keyCount + 1);
  EXPECT_EQ(values.Get(12345), "Property12345=Type12345");
  EXPECT_EQ(values.Value("long"), std::string(5000, 'x'));
  EXPECT_EQ(ini.ReadString("TBig", "Property19999", ""), "Type19999");
}

TEST(IniFile, EveryCallReadsTheFileAnew) {
  MemoryFileSystem files;
  IniFile ini(files, "panelwrt.ini");
  EXPECT_EQ(ini.ReadString("Main", "ClassFile", "none"), "none");
  EXPECT_TRUE(ini.ReadSection("Main").empty());
  files.Put("panelwrt.ini", "[Main]\nClassFile=a.ini\n");
  EXPECT_EQ(ini.ReadString("Main", "ClassFile", ""), "a.ini");
  files.Put("panelwrt.ini", "[Main]\nClassFile=b.ini\n");
  EXPECT_EQ(ini.ReadString("Main", "ClassFile", ""), "b.ini");
  files.FailReadsOf("panelwrt.ini");
  EXPECT_EQ(ini.ReadString("Main", "ClassFile", "unreadable"), "unreadable");
}

TEST(IniFile, WritesUpdateTheFileKeepingTheRest) {
  MemoryFileSystem files;
  files.Put("p.pwp", "[General]\nfileName=a.dfm\n\n[Other]\n; kept\nx=1\n");
  IniFile ini(files, "p.pwp");
  ini.WriteString("general", "unitName", "uA");
  EXPECT_EQ(files.Get("p.pwp"),
            "[General]\r\nfileName=a.dfm\r\nunitName=uA\r\n\r\n[Other]\r\n; kept\r\nx=1\r\n");
  ini.EraseSection("OTHER");
  EXPECT_EQ(files.Get("p.pwp"), "[General]\r\nfileName=a.dfm\r\nunitName=uA\r\n");
  ini.WriteString("New", "k", "v");
  EXPECT_EQ(ini.ReadString("new", "K", ""), "v");
}

TEST(IniFile, AFileThatCannotBeReadIsNotOverwritten) {
  MemoryFileSystem files;
  files.Put("p.pwp", "[General]\nfileName=a\n[Published Properties]\n#00=x|\n");
  files.FailReadsOf("p.pwp");
  IniFile ini(files, "p.pwp");
  for (int op = 0; op < 2; ++op) {
    try {
      if (op == 0) ini.WriteString("General", "unitName", "u");
      if (op == 1) ini.EraseSection("General");
      ADD_FAILURE() << "no error for operation " << op;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(),
                "Unable to write to p.pwp: it cannot be read, and what else it holds "
                "would be lost");
    }
  }
  EXPECT_EQ(files.WriteAttempts(), 0);
  EXPECT_EQ(files.Get("p.pwp"), "[General]\nfileName=a\n[Published Properties]\n#00=x|\n");
}

TEST(IniFile, ErasingWhatIsNotThereWritesNothing) {
  MemoryFileSystem files;
  IniFile missing(files, "new.pwp");
  missing.EraseSection("General");
  EXPECT_FALSE(files.Exists("new.pwp"));
  files.Put("p.pwp", "[General]\nfileName=a\n");
  IniFile present(files, "p.pwp");
  present.EraseSection("Published Properties");
  EXPECT_EQ(files.WriteAttempts(), 0);
  EXPECT_EQ(files.Get("p.pwp"), "[General]\nfileName=a\n");
}

TEST(IniFile, FailedWriteRaisesAndKeepsTheEarlierFile) {
  MemoryFileSystem files;
  const std::string earlier = "[General]\r\nfileName=a\r\n";
  files.Put("C:\\Work\\p.pwp", earlier);
  files.FailWritesTo("C:\\Work\\p.pwp");
  files.FailWritesTo("new.pwp");
  struct Case {
    const char* name;
    std::string file;
    std::function<void(IniFile&)> write;
  };
  const Case cases[] = {
      {"replacing a value", "C:\\Work\\p.pwp",
       [](IniFile& f) { f.WriteString("General", "fileName", "b"); }},
      {"adding a section", "C:\\Work\\p.pwp",
       [](IniFile& f) { f.WriteString("Published Properties", "#00", "x|"); }},
      {"erasing a section", "C:\\Work\\p.pwp", [](IniFile& f) { f.EraseSection("general"); }},
      {"creating a file", "new.pwp", [](IniFile& f) { f.WriteString("General", "k", "v"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile file(files, c.file);
    try {
      c.write(file);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Unable to write to " + c.file);
    }
  }
  EXPECT_EQ(files.Get("C:\\Work\\p.pwp"), earlier);
  EXPECT_FALSE(files.Exists("new.pwp"));
}

}  // namespace
}  // namespace pw
