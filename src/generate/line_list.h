#pragma once
// The lines of a unit being generated: an ordered list addressed by 0-based index whose inserts
// and deletes cost O(block size + log n), so writing at two moving cursors stays linear overall.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class LineList {
 public:
  LineList() = default;
  explicit LineList(const std::vector<std::string>& lines) { Assign(lines); }

  int Count() const { return count_; }
  // Get, Set and Delete raise "Invalid index" outside 0..Count()-1.
  const std::string& Get(int index) const;
  void Set(int index, std::string text);
  // Before index; index Count() appends. "Invalid index" outside 0..Count().
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear();

  void Assign(const std::vector<std::string>& lines);
  void Assign(std::vector<std::string>&& lines);
  std::vector<std::string> ToVector() const;

  // Visits every line in order, with its index; cheaper than Get over the whole list.
  void ForEach(const std::function<void(int index, const std::string& line)>& visit) const;

 private:
  struct Place {
    std::size_t block;
    std::size_t offset;
  };
  // The block and offset of line index (0 <= index < count_).
  Place Locate(int index) const;
  void RebuildIndex();
  void AddToCount(std::size_t block, int delta);

  std::vector<std::vector<std::string>> blocks_;
  // Fenwick tree over the blocks' line counts, 1-based.
  std::vector<int> tree_;
  int count_ = 0;
  // The last block located and the index of its first line: sequential reads skip the tree.
  mutable std::size_t hintBlock_ = 0;
  mutable int hintStart_ = -1;
};

}  // namespace pw
