#pragma once
// What a code view shows, row by row: UTF-8 text with its syntax colours, a gutter text (line
// numbers) and a mark. UnitDocument shows one unit; ChangesDocument shows what turned one
// unit into another.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/code_colouring.h"
#include "app/shown_unit.h"

namespace pw {

enum class LineMark : std::uint8_t { None, Added, Removed, ChangedFrom, ChangedTo };

class CodeDocument {
 public:
  virtual ~CodeDocument() = default;

  virtual const std::vector<std::string_view>& Rows() const = 0;
  virtual std::span<const ColourSpan> Colours(std::size_t row) const = 0;
  virtual LineMark Mark(std::size_t /*row*/) const { return LineMark::None; }
  virtual std::string Gutter(std::size_t row) const = 0;
  // The widest gutter text, in characters.
  virtual std::size_t GutterWidth() const = 0;
  // Go to line: the row that shows line `number` (from 1) of the unit, and the highest number.
  virtual std::optional<std::size_t> RowOfLine(std::size_t number) const = 0;
  virtual std::size_t LastLineNumber() const = 0;
};

class UnitDocument : public CodeDocument {
 public:
  // lines: the unit's lines as the core holds them.
  explicit UnitDocument(const std::vector<std::string>& lines);

  const ShownUnit& Shown() const { return shown_; }
  const std::vector<std::string_view>& Rows() const override { return rows_; }
  std::span<const ColourSpan> Colours(std::size_t row) const override {
    return colouring_.Line(row);
  }
  std::string Gutter(std::size_t row) const override { return std::to_string(row + 1); }
  std::size_t GutterWidth() const override;
  std::optional<std::size_t> RowOfLine(std::size_t number) const override;
  std::size_t LastLineNumber() const override { return rows_.size(); }

 private:
  ShownUnit shown_;
  CodeColouring colouring_;
  std::vector<std::string_view> rows_;
};

// The unified listing of both units, whole: unchanged lines once, removed lines of the old
// unit, added lines of the new one; a removed line that the new unit rewrote stands right
// before its new form, both marked as changed.
class ChangesDocument : public CodeDocument {
 public:
  // oldLines, newLines: the core's lines that the two documents show; they are compared as
  // they stand.
  ChangesDocument(std::shared_ptr<const UnitDocument> oldDoc,
                  const std::vector<std::string>& oldLines,
                  std::shared_ptr<const UnitDocument> newDoc,
                  const std::vector<std::string>& newLines);

  struct Row {
    LineMark mark;
    bool fromOld;         // the text is the old unit's line, else the new unit's
    std::size_t line;     // its index there
    std::size_t oldLine;  // line number in the old unit (from 1), 0 when it has none
    std::size_t newLine;  // the same in the new unit
  };
  const std::vector<Row>& Listing() const { return listing_; }

  const std::vector<std::string_view>& Rows() const override { return rows_; }
  std::span<const ColourSpan> Colours(std::size_t row) const override;
  LineMark Mark(std::size_t row) const override { return listing_[row].mark; }
  std::string Gutter(std::size_t row) const override;
  std::size_t GutterWidth() const override { return oldWidth_ + newWidth_ + 3; }
  // Lines of the new unit.
  std::optional<std::size_t> RowOfLine(std::size_t number) const override;
  std::size_t LastLineNumber() const override { return newRowOfLine_.size(); }

  std::size_t Added() const { return added_; }
  std::size_t Removed() const { return removed_; }
  std::size_t Changed() const { return changed_; }
  // The first rows of the runs of marked rows.
  const std::vector<std::size_t>& ChangeStarts() const { return changeStarts_; }
  // The start of the first run after row / of the last run before it.
  std::optional<std::size_t> NextChange(std::size_t row) const;
  std::optional<std::size_t> PreviousChange(std::size_t row) const;

 private:
  void AddRun(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
              std::size_t oldFirst, std::size_t oldCount, std::size_t newFirst,
              std::size_t newCount);
  void AddRow(LineMark mark, bool fromOld, std::size_t line, std::size_t oldLine,
              std::size_t newLine);

  std::shared_ptr<const UnitDocument> old_;
  std::shared_ptr<const UnitDocument> new_;
  std::vector<Row> listing_;
  std::vector<std::string_view> rows_;
  std::vector<std::size_t> newRowOfLine_;
  std::vector<std::size_t> changeStarts_;
  std::size_t oldWidth_ = 1;
  std::size_t newWidth_ = 1;
  std::size_t added_ = 0;
  std::size_t removed_ = 0;
  std::size_t changed_ = 0;
  std::size_t similarityBudget_;
};

}  // namespace pw
