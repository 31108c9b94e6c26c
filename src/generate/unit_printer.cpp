/*
 * Collects edits to a Pascal unit's source lines and writes the edited unit out in one pass. The
 * requests only record edits per line in edits_, with columns of the untouched source, so one edit
 * never shifts the place of another. Print then walks the lines in order: Apply cuts an edited
 * line into segments and blocks, PrintLine decides whether what is left of it vanishes, and Output
 * passes the result to the UnitText. A CodeBlock handed out by reference can be filled until
 * Print, which moves its lines away.
 */
#include "generate/unit_printer.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/error.h"

namespace pw {

// An item's runs stand in front of its block, so once the last item has its block, further lines
// or blocks need a new item.
CodeBlock::Item& CodeBlock::Last() {
  if (items_.empty() || items_.back().block) items_.emplace_back();
  return items_.back();
}

void CodeBlock::Add(std::string_view line) {
  // Both are read before AddLine, which may open a new chunk; a changed Last() then shows that the
  // old chunk is full, and used is its fill without the new line.
  const char* chunk = text_.Last();
  const std::size_t used = text_.LastUsed();
  text_.AddLine(line, Last().runs);
  if (spill_ && chunk && text_.Last() != chunk) Spill(chunk, used);
}

void CodeBlock::Spill(const char* chunk, std::size_t used) {
  SpillChunk(chunk, used, text_.Last(), text_.LastUsed());
}

void CodeBlock::Close() {
  const char* chunk = text_.Last();
  // With no next chunk the range is null and 0 long, so no run counts as lying in it.
  if (spill_ && chunk) SpillChunk(chunk, text_.LastUsed(), nullptr, 0);
  text_.Close();
}

void CodeBlock::SpillChunk(const char* chunk, std::size_t used, const char* next,
                           std::size_t nextUsed) {
  std::uint64_t place = 0;
  // When Put declines, the chunk stays in memory and its runs keep their pointers.
  if (!spill_->Put(chunk, used, place)) return;
  // The chunk's runs are the last ones written before the line that opened the next chunk.
  auto within = [](const char* data, const char* from, std::size_t size) {
    // std::less orders pointers into different chunks, where the built-in comparison promises no
    // order.
    return std::less_equal<>()(from, data) && std::less<>()(data, from + size);
  };
  // Newest first: runs in the next chunk are passed over, and the first one already out or in an
  // older chunk ends the look at its item.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    for (auto run = item->runs.rbegin(); run != item->runs.rend(); ++run) {
      if (!run->data) break;
      if (within(run->data, next, nextUsed)) continue;
      if (!within(run->data, chunk, used)) break;
      // The offset needs data, so it is taken before data is cleared: a run 100 bytes into a chunk
      // put at 4096 gets place 4196.
      run->place = place + static_cast<std::uint64_t>(run->data - chunk);
      run->data = nullptr;
    }
  }
  // Comes last, when no run points into the chunk any more.
  text_.Release(chunk);
}

CodeBlock& CodeBlock::Block(std::string indent) {
  return Block(std::make_unique<CodeBlock>(std::move(indent)));
}

CodeBlock& CodeBlock::Block(std::unique_ptr<CodeBlock> block) {
  // Taken before the pointer moves. The block lives on the heap, so the reference holds while
  // items_ grows; block must not be null.
  CodeBlock& added = *block;
  Last().block = std::move(block);
  return added;
}

void CodeBlock::AppendTo(std::vector<std::string>& out) const {
  for (const Item& item : items_) {
    ForEachLine(item.runs, spill_.get(), [&](std::string_view line) { out.emplace_back(line); });
    if (item.block) item.block->AppendTo(out);
  }
}

void CodeBlock::MoveTo(UnitText& out) {
  for (Item& item : items_) {
    out.AddRuns(item.runs);
    if (item.block) item.block->MoveTo(out);
  }
  out.Keep(text_);
  // Runs already put out hold only a place in the spill file, so out must share it to read them.
  if (spill_) out.Keep(spill_);
  // Given back now, not when the printer goes: the unit's lines are held once at a time.
  std::vector<Item>().swap(items_);
}

std::size_t CodeBlock::LineCount() const {
  std::size_t count = 0;
  for (const Item& item : items_) {
    for (const TextRun& run : item.runs) count += run.lines;
    if (item.block) count += item.block->LineCount();
  }
  return count;
}

std::vector<std::string> CodeBlock::Lines() const {
  std::vector<std::string> out;
  AppendTo(out);
  return out;
}

namespace {

// Larger than any column, so blocks behind the line sort after its other edits.
constexpr std::size_t kLineEnd = std::string::npos;

std::string LeadingBlanksOf(const std::string& line) {
  return line.substr(0, std::min(line.find_first_not_of(' '), line.size()));
}

void TrimRight(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

// Both vectors are held by reference and must outlive the printer; lineStates needs an entry for
// each source line.
UnitPrinter::UnitPrinter(const std::vector<std::string>& source,
                         const std::vector<LexState>& lineStates)
    : source_(source), lineStates_(lineStates) {}

std::vector<Token> UnitPrinter::TokensOf(int line) const {
  PascalTokenizer tokenizer(source_[line], lineStates_[line]);
  std::vector<Token> tokens;
  Token token;
  while (tokenizer.Next(token)) tokens.push_back(token);
  return tokens;
}

bool UnitPrinter::MoreBefore(int line, std::size_t column) const {
  CheckLine(line);
  // The line starts inside something still open, which a cut at column would split, even if it is
  // only a comment.
  if (lineStates_[line].open != LexState::Open::kNothing) return true;
  for (const Token& token : TokensOf(line)) {
    if (token.begin >= column) break;
    if (token.kind != TokenKind::kComment) return true;
  }
  return false;
}

bool UnitPrinter::MoreBehind(SourceToken token) const {
  CheckLine(token.line);
  PascalTokenizer tokenizer(source_[token.line], lineStates_[token.line]);
  Token next;
  while (tokenizer.Next(next))
    if (next.begin >= token.end && next.kind != TokenKind::kComment) return true;
  // The loop has read the whole line, so this is the state at its end: a comment left open there
  // counts as more.
  return tokenizer.State().open != LexState::Open::kNothing;
}

std::string UnitPrinter::Indentation(SourceToken token) const {
  CheckLine(token.line);
  return LeadingBlanksOf(source_[token.line]);
}

void UnitPrinter::CheckLine(int line) const {
  // Every place comes from the outline; one it did not find is never written at.
  if (line < 0 || line >= static_cast<int>(source_.size())) throw Error("Invalid index");
}

CodeBlock& UnitPrinter::AddBlock(int line, std::size_t column, int rank, bool indentRest,
                                 std::string indent) {
  CheckLine(line);
  Edit edit;
  edit.from = edit.to = column;
  edit.rank = rank;
  edit.indentRest = indentRest;
  edit.block = std::make_unique<CodeBlock>(std::move(indent));
  // Taken before the edit moves into the vector; the block itself stays where it is on the heap.
  CodeBlock& block = *edit.block;
  edits_[line].edits.push_back(std::move(edit));
  return block;
}

void UnitPrinter::AddText(int line, std::size_t from, std::size_t to, std::string text,
                          bool eatBlanks, Bare bare) {
  CheckLine(line);
  LineEdits& edits = edits_[line];
  Edit edit;
  edit.from = from;
  edit.to = to;
  edit.rank = 2;
  edit.text = std::move(text);
  edit.eatBlanks = eatBlanks;
  edits.edits.push_back(std::move(edit));
  // The first edit that asks for something other than kKeep decides for the line.
  if (edits.bare == Bare::kKeep) edits.bare = bare;
}

CodeBlock& UnitPrinter::Before(SourceToken token, std::string indent) {
  // Before the b of "  a; b" the line becomes "  a;", the block, then "  b": the rest gets the
  // line's indentation again.
  if (MoreBefore(token.line, token.begin))
    return AddBlock(token.line, token.begin, 1, true, std::move(indent));
  return AddBlock(token.line, 0, 0, false, std::move(indent));
}

CodeBlock& UnitPrinter::After(SourceToken token, std::string indent) {
  // The rest keeps the blanks that stood behind the token, so it needs no indentation added.
  if (MoreBehind(token)) return AddBlock(token.line, token.end, 1, false, std::move(indent));
  return AddBlock(token.line, kLineEnd, 3, false, std::move(indent));
}

void UnitPrinter::InsertText(SourceToken behind, const CodeText& text) {
  AddText(behind.line, behind.end, behind.end, text.Text(), false, Bare::kKeep);
}

void UnitPrinter::Rewrite(SourceToken first, SourceToken last, const CodeText& text,
                          bool keepIndent) {
  std::size_t from = first.begin;
  // With only closed comments in front, they are replaced too. MoreBefore and MoreBehind also
  // check the line numbers before source_ is indexed here.
  if (!MoreBefore(first.line, first.begin)) from = keepIndent ? Indentation(first).size() : 0;
  std::size_t to = MoreBehind(last) ? last.end : source_[last.line].size();
  if (first.line == last.line) {
    AddText(first.line, from, to, text.Text(), false, Bare::kKeep);
    return;
  }
  AddText(first.line, from, source_[first.line].size(), text.Text(), false, Bare::kKeep);
  EndRange(first.line, last.line, to, false);
}

void UnitPrinter::EndRange(int first, int last, std::size_t to, bool eatBlanks) {
  for (int line = first + 1; line < last; ++line) edits_[line].deleted = true;
  AddText(last, 0, to, "", eatBlanks, Bare::kDelete);
  edits_[last].joinsUp = true;
}

void UnitPrinter::Remove(SourcePos from, SourcePos to) {
  if (from.line == to.line) {
    // Removing columns 3 to 5 of "a, b, c" also eats the blank at 5 and leaves "a, c".
    AddText(from.line, from.column, to.column, "", true, Bare::kDelete);
    return;
  }
  AddText(from.line, from.column, source_[from.line].size(), "", false, Bare::kDelete);
  EndRange(from.line, to.line, to.column, true);
}

void UnitPrinter::Erase(SourceToken token) {
  AddText(token.line, token.begin, token.end, "", false, Bare::kEmpty);
}

void UnitPrinter::Replace(SourceToken token, const CodeText& text) {
  AddText(token.line, token.begin, token.end, text.Text(), false, Bare::kKeep);
}

// Tells whether only comments closed on the line remain in the kept columns. Inserted text is not
// seen here, so PrintLine tests for it first.
bool UnitPrinter::LeftBare(int line,
                           const std::vector<std::pair<std::size_t, std::size_t>>& kept) const {
  PascalTokenizer tokenizer(source_[line], lineStates_[line]);
  Token token;
  bool first = true;
  bool bare = true;
  auto range = kept.begin();  // both run in column order
  while (tokenizer.Next(token)) {
    while (range != kept.end() && range->second <= token.begin) ++range;
    // One kept column is enough: a token at 4 to 7 stays with a range from 6 to 10, but not with
    // one from 0 to 4.
    bool stays = range != kept.end() && range->first < token.end;
    // A comment that an earlier line opened, or that goes on over the next ones, must stay.
    bool continued = first && lineStates_[line].open != LexState::Open::kNothing;
    if (stays && (token.kind != TokenKind::kComment || continued)) bare = false;
    first = false;
  }
  return bare && tokenizer.State().open == LexState::Open::kNothing;
}

UnitPrinter::Layout UnitPrinter::Apply(int line, const LineEdits& lineEdits) const {
  std::vector<const Edit*> order;
  for (const Edit& edit : lineEdits.edits) order.push_back(&edit);
  // By column, then rank, so a block in front of a token precedes text replacing that token; the
  // stable sort keeps equal edits in call order.
  std::stable_sort(order.begin(), order.end(), [](const Edit* a, const Edit* b) {
    return a->from != b->from ? a->from < b->from : a->rank < b->rank;
  });
  Layout layout;
  const std::string& text = source_[line];
  std::string segment;
  std::size_t pos = 0;
  bool removed = false;
  // pos only moves forward, so text that an edit has taken is not copied again; kept records the
  // columns for LeftBare.
  auto copyTo = [&](std::size_t column) {
    if (column <= pos) return;
    segment.append(text, pos, column - pos);
    layout.kept.emplace_back(pos, column);
    pos = column;
  };
  for (const Edit* edit : order) {
    if (edit->rank == 0) {
      layout.pieces.push_back({"", edit->block.get()});
    } else if (edit->rank == 3) {
      layout.behind.push_back(edit->block.get());
    } else if (edit->rank == 1) {
      copyTo(edit->from);
      TrimRight(segment);
      layout.pieces.push_back({std::move(segment)});
      layout.pieces.push_back({"", edit->block.get()});
      segment = edit->indentRest ? LeadingBlanksOf(text) : std::string();
    } else if (edit->from >= pos) {  // a text edit, unless one before it took its text
      copyTo(edit->from);
      segment += edit->text;
      layout.inserted = layout.inserted || !edit->text.empty();
      removed = removed || edit->text.empty();
      pos = std::max(pos, std::min(edit->to, text.size()));
      if (edit->eatBlanks)
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
  }
  copyTo(text.size());
  // Only a removal trims the end; otherwise the source's trailing blanks stay.
  if (removed) TrimRight(segment);
  layout.pieces.push_back({std::move(segment)});
  return layout;
}

// The printer's own lines wait until the next comes, since a range's end may still join the
// last of them; a source line is copied once, into the unit, or shared with it.
class UnitPrinter::Output {
 public:
  Output(UnitText& text, bool share) : text_(text), share_(share) {}
  // Writes the last pending line, so the text is complete only once the Output is gone.
  ~Output() { Flush(); }
  bool Any() const { return pending_ || text_.LineCount() > 0; }
  void Line(std::string line) {
    Flush();
    made_ = std::move(line);
    pending_ = true;
  }
  void SourceLine(const std::string& line) {
    Flush();
    source_ = &line;
    pending_ = true;
  }
  // Needs a pending line, since a flushed one can no longer grow. A source line is copied first,
  // as the source must not change.
  void JoinLast(std::string_view text) {
    if (source_) made_ = *std::exchange(source_, nullptr);
    made_ += text;
  }
  void Block(CodeBlock& block) {
    Flush();
    block.MoveTo(text_);
  }
  void Flush() {
    if (!pending_) return;
    // made_ is reused for the next line, so only source lines can be shared.
    if (source_ && share_)
      text_.ShareLine(*source_);
    else
      text_.AddLine(source_ ? std::string_view(*source_) : std::string_view(made_));
    source_ = nullptr;
    pending_ = false;
  }

 private:
  UnitText& text_;
  const bool share_;
  bool pending_ = false;
  const std::string* source_ = nullptr;  // the pending line, when a source line as it stands
  std::string made_;
};

bool UnitPrinter::PrintLine(int line, const LineEdits& lineEdits, bool joinable, Output& out) {
  Layout layout = Apply(line, lineEdits);
  bool bare = lineEdits.deleted ||
              (lineEdits.bare != Bare::kKeep && !layout.inserted && LeftBare(line, layout.kept));
  bool emptied = bare && !lineEdits.deleted && lineEdits.bare == Bare::kEmpty;
  bool join = lineEdits.joinsUp && joinable && out.Any();
  bool ownText = false;
  for (Layout::Piece& piece : layout.pieces) {
    if (piece.block) {
      out.Block(*piece.block);
      // Text behind a block starts a line of its own, as the line before the block is already
      // written.
      join = ownText = false;
    } else if (!bare) {
      if (join)
        out.JoinLast(piece.text);
      else
        out.Line(std::move(piece.text));
      join = false;
      ownText = true;
    } else if (emptied) {
      out.Line(std::string());
      // A line cut into several segments still leaves just one empty line.
      emptied = false;
      ownText = true;
    }
  }
  for (CodeBlock* block : layout.behind) out.Block(*block);
  // With blocks behind it, the line is no longer the last output, and a range's end must not join
  // it.
  return ownText && layout.behind.empty();
}

std::vector<std::string> UnitPrinter::Print() {
  UnitText text;
  Print(text);
  return text.Lines();
}

void UnitPrinter::Print(UnitText& text, bool shareSource) {
  Output out(text, shareSource);
  // The map is ordered by line, so one iterator keeps step with the source.
  auto edited = edits_.begin();
  bool joinable = false;
  for (int line = 0; line < static_cast<int>(source_.size()); ++line) {
    if (edited != edits_.end() && edited->first == line) {
      const LineEdits& lineEdits = edited->second;
      // A line deleted inside a range leaves the line before it open for the range's end.
      if (!lineEdits.deleted || !lineEdits.edits.empty())
        joinable = PrintLine(line, lineEdits, joinable, out);
      ++edited;
    } else {
      out.SourceLine(source_[line]);
      joinable = true;
    }
  }
}

}  // namespace pw
