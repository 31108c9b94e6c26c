#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <optional>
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
      {"a lone CR alone", "\r", {""}},
      {"a lone CR far into a line that ends in LF",
       std::string(300, 'x') + "\r" + std::string(40, 'y') + "\n\r\n",
       {std::string(300, 'x'), std::string(40, 'y'), ""}},
      {"CR just before the end of a last line without an end", "a\nb\rc", {"a", "b", "c"}},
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

TEST(TextFile, ReadLinesAreDecodedAsTheirBytesAre) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    TextEncoding::Kind kind;
  };
  const Case cases[] = {
      {"ASCII", "unit A;\r\nend.", {"unit A;", "end."}, TextEncoding::Ascii},
      {"UTF-8", "{ \xC3\xA9 }\n", {"{ \xC3\xA9 }"}, TextEncoding::Utf8},
      {"UTF-8 behind a byte order mark", "\xEF\xBB\xBFx\ry", {"x", "y"}, TextEncoding::Utf8WithBom},
      {"code page 1252", "{ \xE9 }\r\n", {"{ \xC3\xA9 }"}, TextEncoding::Ansi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.Put("Unit1.pas", c.bytes);
    TextEncoding read;
    EXPECT_EQ(ReadTextLines(files, "Unit1.pas", 1252, &read), c.lines);
    EXPECT_EQ(read.kind, c.kind);
    TextEncoding decoded;
    EXPECT_EQ(SplitLines(DecodeText(std::string_view(c.bytes), 1252, &decoded)), c.lines);
    EXPECT_EQ(decoded.kind, c.kind);
    // Without a code page only the code page's bytes stay undecoded, and stay as they were.
    std::string bytes = c.bytes;
    TextEncoding alone;
    std::optional<std::string> text = DecodeTextWithoutCodePage(bytes, &alone);
    if (c.kind == TextEncoding::Ansi) {
      EXPECT_FALSE(text);
      EXPECT_EQ(bytes, c.bytes);
    } else {
      ASSERT_TRUE(text);
      EXPECT_EQ(SplitLines(*text), c.lines);
      EXPECT_EQ(alone.kind, c.kind);
    }
  }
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
