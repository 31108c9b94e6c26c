#pragma once
// The one way generation writes the component unit: edits of the source at places that the
// outline found, and blocks of generated lines, which may open further blocks to be filled
// later. The printer decides where a source line is cut to let lines in, what of a rewritten
// line stays, and the order in which everything comes out; nothing goes in anywhere else, and
// nothing goes in but constant patterns and the checked texts of code_text.h.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "generate/code_reader.h"
#include "generate/code_text.h"
#include "generate/pascal_tokenizer.h"
#include "generate/unit_text.h"

namespace pw {

// A run of generated lines.
class CodeBlock {
 public:
  explicit CodeBlock(std::string indent = {}) : indent_(std::move(indent)) {}
  CodeBlock(const CodeBlock&) = delete;
  CodeBlock& operator=(const CodeBlock&) = delete;

  // The pattern formatted (%s, %d) behind the block's indentation; the pattern's own leading
  // blanks indent it further. An empty pattern is an empty line.
  template <typename... Args>
  void Line(CodePattern pattern, const Args&... args) {
    if (pattern.Text().empty()) {
      Add({});
      return;
    }
    // Made where the last line was, which keeps its room.
    thread_local std::string line;
    line.assign(indent_);
    AppendCodeLine(line, pattern, args...);
    Add(line);
  }
  // A line formatted earlier, as it stands.
  void Text(const CodeText& line) { Add(line.Text()); }
  // A block at this point, to be filled later.
  CodeBlock& Block(std::string indent = {});
  // A block filled apart, at this point.
  CodeBlock& Block(std::unique_ptr<CodeBlock> block);

  const std::string& Indent() const { return indent_; }
  // The block's full chunks go out into spill once its budget is spent; for the blocks that
  // take the objects' code, which grow with the form.
  void SpillInto(std::shared_ptr<SpillFile> spill) { spill_ = std::move(spill); }
  const std::shared_ptr<SpillFile>& SpillTarget() const { return spill_; }
  // No more lines come: what the block keeps for them goes, and its last chunk goes out into
  // spill too once the budget is spent.
  void Close();
  void AppendTo(std::vector<std::string>& out) const;
  // Hands the lines and the chunks that hold them to out, and leaves the block empty.
  void MoveTo(UnitText& out);
  std::vector<std::string> Lines() const;
  std::size_t LineCount() const;  // its lines and those of the blocks within

 private:
  void Add(std::string_view line);
  // The runs of this block's own lines in front of each block within.
  struct Item {
    std::vector<TextRun> runs;
    std::unique_ptr<CodeBlock> block;  // null for the lines behind the last block
  };
  Item& Last();

  std::string indent_;
  // Puts a full chunk out, and the runs in it with it.
  void Spill(const char* chunk, std::size_t used);
  // Puts chunk out; the runs in next, the chunk written now, stay.
  void SpillChunk(const char* chunk, std::size_t used, const char* next, std::size_t nextUsed);

  std::vector<Item> items_;
  TextChunks text_;
  std::shared_ptr<SpillFile> spill_;
};

// A column of a source line.
struct SourcePos {
  int line = -1;
  std::size_t column = 0;
};

class UnitPrinter {
 public:
  // lineStates: the state each source line starts in (the outline's).
  UnitPrinter(const std::vector<std::string>& source, const std::vector<LexState>& lineStates);
  UnitPrinter(const UnitPrinter&) = delete;
  UnitPrinter& operator=(const UnitPrinter&) = delete;

  // The places below are the outline's; one outside the source raises "Invalid index".

  // A block in front of the token or behind it: on lines of its own before or after the
  // token's line, which is cut at the token when code, a directive or a comment that goes on
  // over lines shares the line with it on that side.
  CodeBlock& Before(SourceToken token, std::string indent = {});
  CodeBlock& After(SourceToken token, std::string indent = {});
  // Text right behind the token, on its line.
  void InsertText(SourceToken behind, const CodeText& text);
  // first through last becomes text. The rest of their lines stays unless it is nothing but
  // blanks and comments closed there; with keepIndent the leading blanks stay too.
  void Rewrite(SourceToken first, SourceToken last, const CodeText& text, bool keepIndent);
  // The text from through to (not included) goes, with the blanks behind it; a line left with
  // nothing but blanks and comments closed on it goes too.
  void Remove(SourcePos from, SourcePos to);
  // The token goes; a line left with nothing but blanks and comments closed on it is emptied.
  void Erase(SourceToken token);
  void Replace(SourceToken token, const CodeText& text);

  // The leading blanks of the token's line.
  std::string Indentation(SourceToken token) const;
  // Whether code, a directive or a comment going on over lines follows the token on its line.
  bool MoreBehind(SourceToken token) const;

  // The source with every edit made; edits at one place come out in the order they were made.
  // The blocks' lines move into it, so a printer prints once.
  std::vector<std::string> Print();
  // With shareSource, a source line that stays as it is is shared with out, not copied: the
  // caller keeps the source as long as out.
  void Print(UnitText& out, bool shareSource = false);

 private:
  enum class Bare { kKeep, kDelete, kEmpty };  // what becomes of a line emptied of code
  struct Edit {
    std::size_t from = 0;  // text edits: the columns replaced; cuts: where the line is cut
    std::size_t to = 0;
    int rank = 0;  // 0 lines in front, 1 a cut, 2 a text edit, 3 lines behind
    std::string text;
    bool eatBlanks = false;
    bool indentRest = false;  // a cut in front of a token: the rest keeps the line's indentation
    std::unique_ptr<CodeBlock> block;
  };
  struct LineEdits {
    std::vector<Edit> edits;
    bool deleted = false;
    Bare bare = Bare::kKeep;
    // The last line of a range that ends on it: what stays of it goes on with the range's
    // first line, when that line stays.
    bool joinsUp = false;
  };

  std::vector<Token> TokensOf(int line) const;
  // Whether code, a directive or a comment from an earlier line stands in front of column.
  bool MoreBefore(int line, std::size_t column) const;
  CodeBlock& AddBlock(int line, std::size_t column, int rank, bool indentRest, std::string indent);
  void AddText(int line, std::size_t from, std::size_t to, std::string text, bool eatBlanks,
               Bare bare);
  // A line cut into its segments and the blocks between them, in order.
  struct Layout {
    struct Piece {
      std::string text;
      CodeBlock* block = nullptr;  // a block, or a segment of the line
    };
    std::vector<Piece> pieces;
    std::vector<CodeBlock*> behind;  // the blocks on lines of their own behind the line
    std::vector<std::pair<std::size_t, std::size_t>> kept;  // the source columns that stay
    bool inserted = false;                                  // text went into the line
  };

  void CheckLine(int line) const;
  Layout Apply(int line, const LineEdits& edits) const;
  // Whether the output ends with the line's own text, so that a following line may join it.
  class Output;
  bool PrintLine(int line, const LineEdits& edits, bool joinable, Output& out);
  void EndRange(int first, int last, std::size_t to, bool eatBlanks);
  bool LeftBare(int line, const std::vector<std::pair<std::size_t, std::size_t>>& kept) const;

  const std::vector<std::string>& source_;
  const std::vector<LexState>& lineStates_;
  std::map<int, LineEdits> edits_;
};

}  // namespace pw
