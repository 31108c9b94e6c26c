#include "app/code_document.h"

#include <algorithm>

#include "app/line_diff.h"

namespace pw {

namespace {

std::size_t Digits(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// Lines this similar count as one line rewritten rather than one removed and one added.
constexpr double kRewrittenSimilarity = 0.5;
// Longer lines are not compared character by character.
constexpr std::size_t kLongestCompared = 1000;
// How many of the following added lines a removed line is compared with, and how many
// comparisons a whole listing may make: a large rewrite is shown as removed and added lines.
constexpr std::size_t kPairingWindow = 16;
constexpr std::size_t kSimilarityBudget = 20000;

}  // namespace

UnitDocument::UnitDocument(const std::vector<std::string>& lines)
    : shown_(ShowUnit(lines)), colouring_(shown_.lines), rows_(Views(shown_.lines)) {}

std::size_t UnitDocument::GutterWidth() const { return Digits(rows_.size()); }

std::optional<std::size_t> UnitDocument::RowOfLine(std::size_t number) const {
  if (number < 1 || number > rows_.size()) return std::nullopt;
  return number - 1;
}

ChangesDocument::ChangesDocument(std::shared_ptr<const UnitDocument> oldDoc,
                                 const std::vector<std::string>& oldLines,
                                 std::shared_ptr<const UnitDocument> newDoc,
                                 const std::vector<std::string>& newLines)
    : old_(std::move(oldDoc)), new_(std::move(newDoc)), similarityBudget_(kSimilarityBudget) {
  const std::vector<LineEdit> edits = DiffLines(Views(oldLines), Views(newLines));
  listing_.reserve(edits.size());
  newRowOfLine_.reserve(newLines.size());
  for (std::size_t k = 0; k < edits.size();) {
    const LineEdit& e = edits[k];
    if (e.kind == LineEditKind::Same) {
      AddRow(LineMark::None, false, e.newLine, e.oldLine + 1, e.newLine + 1);
      ++k;
      continue;
    }
    std::size_t end = k;
    std::size_t removed = 0;
    while (end < edits.size() && edits[end].kind != LineEditKind::Same) {
      if (edits[end].kind == LineEditKind::Removed) ++removed;
      ++end;
    }
    AddRun(oldLines, newLines, e.oldLine, removed, edits[k].newLine, end - k - removed);
    k = end;
  }
  rows_.reserve(listing_.size());
  for (std::size_t i = 0; i < listing_.size(); ++i) {
    const Row& row = listing_[i];
    rows_.push_back((row.fromOld ? old_ : new_)->Rows()[row.line]);
    if (row.mark != LineMark::None && (i == 0 || listing_[i - 1].mark == LineMark::None))
      changeStarts_.push_back(i);
  }
  oldWidth_ = Digits(oldLines.size());
  newWidth_ = Digits(newLines.size());
}

void ChangesDocument::AddRun(const std::vector<std::string>& oldLines,
                             const std::vector<std::string>& newLines, std::size_t oldFirst,
                             std::size_t oldCount, std::size_t newFirst, std::size_t newCount) {
  // Pairs each removed line with the first similar added line after the last pair, in order.
  std::size_t nextNew = 0;  // added lines before it are written
  std::size_t searchFrom = 0;
  auto addNewUpTo = [&](std::size_t end) {
    for (; nextNew < end; ++nextNew) {
      std::size_t line = newFirst + nextNew;
      AddRow(LineMark::Added, false, line, 0, line + 1);
      ++added_;
    }
  };
  for (std::size_t i = 0; i < oldCount; ++i) {
    const std::string& before = oldLines[oldFirst + i];
    std::optional<std::size_t> partner;
    if (before.size() <= kLongestCompared) {
      for (std::size_t j = searchFrom; j < newCount && j < searchFrom + kPairingWindow; ++j) {
        const std::string& after = newLines[newFirst + j];
        if (after.size() > kLongestCompared || similarityBudget_ == 0) continue;
        --similarityBudget_;
        if (LineSimilarity(before, after) >= kRewrittenSimilarity) {
          partner = j;
          break;
        }
      }
    }
    const std::size_t oldLine = oldFirst + i;
    if (!partner) {
      AddRow(LineMark::Removed, true, oldLine, oldLine + 1, 0);
      ++removed_;
      continue;
    }
    addNewUpTo(*partner);
    const std::size_t newLine = newFirst + *partner;
    AddRow(LineMark::ChangedFrom, true, oldLine, oldLine + 1, 0);
    AddRow(LineMark::ChangedTo, false, newLine, 0, newLine + 1);
    ++changed_;
    nextNew = searchFrom = *partner + 1;
  }
  addNewUpTo(newCount);
}

void ChangesDocument::AddRow(LineMark mark, bool fromOld, std::size_t line, std::size_t oldLine,
                             std::size_t newLine) {
  if (newLine != 0) newRowOfLine_.push_back(listing_.size());
  listing_.push_back({mark, fromOld, line, oldLine, newLine});
}

std::span<const ColourSpan> ChangesDocument::Colours(std::size_t row) const {
  const Row& r = listing_[row];
  return (r.fromOld ? old_ : new_)->Colours(r.line);
}

std::string ChangesDocument::Gutter(std::size_t row) const {
  const Row& r = listing_[row];
  auto number = [](std::size_t n, std::size_t width) {
    std::string text = n == 0 ? std::string() : std::to_string(n);
    return std::string(width - std::min(width, text.size()), ' ') + text;
  };
  char mark = ' ';
  switch (r.mark) {
    case LineMark::None:
      break;
    case LineMark::Added:
      mark = '+';
      break;
    case LineMark::Removed:
      mark = '-';
      break;
    case LineMark::ChangedFrom:
      mark = '<';
      break;
    case LineMark::ChangedTo:
      mark = '>';
      break;
  }
  return number(r.oldLine, oldWidth_) + ' ' + number(r.newLine, newWidth_) + ' ' + mark;
}

std::optional<std::size_t> ChangesDocument::RowOfLine(std::size_t number) const {
  if (number < 1 || number > newRowOfLine_.size()) return std::nullopt;
  return newRowOfLine_[number - 1];
}

std::optional<std::size_t> ChangesDocument::NextChange(std::size_t row) const {
  auto next = std::upper_bound(changeStarts_.begin(), changeStarts_.end(), row);
  if (next == changeStarts_.end()) return std::nullopt;
  return *next;
}

std::optional<std::size_t> ChangesDocument::PreviousChange(std::size_t row) const {
  auto next = std::lower_bound(changeStarts_.begin(), changeStarts_.end(), row);
  if (next == changeStarts_.begin()) return std::nullopt;
  return *(next - 1);
}

}  // namespace pw
