#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/memory_file_system.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, SplitLines) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"empty text", "", {}},
      {"one line without an end", "unit Unit1;", {"unit Unit1;"}},
      {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
      {"last line without an end", "a\r\nb", {"a", "b"}},
      {"LF ends", "a\nb\n", {"a", "b"}},
      {"CR ends", "a\rb\r", {"a", "b"}},
      {"a lone LF is one empty line", "\n", {""}},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"mixed ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"blank lines kept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
      {"NUL and high bytes kept", std::string("a\0\xE9", 3), {std::string("a\0\xE9", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(TextFile, JoinLinesEndsEveryLineWithCrLf) {
  struct Case {
    Lines lines;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{""}, "\r\n"},
      {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinLinesCrLf(c.lines), c.text);
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(TextFile, ReadsAndWritesThroughTheFileSystem) {
  MemoryFileSystem files;
  files.Put("Unit1.pas", "unit Unit1;\n\ninterface\r");
  EXPECT_EQ(ReadFileBytes(files, "Unit1.pas"), "unit Unit1;\n\ninterface\r");
  EXPECT_EQ(ReadTextLines(files, "Unit1.pas"), (Lines{"unit Unit1;", "", "interface"}));
  WriteTextLines(files, "out.pas", {"unit Panel1;", "", "end."});
  EXPECT_EQ(files.Get("out.pas"), "unit Panel1;\r\n\r\nend.\r\n");
}

TEST(TextFile, FailuresNameTheFile) {
  MemoryFileSystem files;
  files.Put("unreadable.dfm", "TPF0");
  files.FailReadsOf("unreadable.dfm");
  for (const char* path : {"missing.dfm", "unreadable.dfm"}) {
    try {
      ReadTextLines(files, path);
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), std::string("Cannot open file ") + path);
    }
  }
  files.Put("Panel1.pas", "earlier");
  files.FailWritesTo("Panel1.pas");
  try {
    WriteTextLines(files, "Panel1.pas", {"new"});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Cannot create file Panel1.pas");
  }
  EXPECT_EQ(files.Get("Panel1.pas"), "earlier");
}

}  // namespace
}  // namespace pw
