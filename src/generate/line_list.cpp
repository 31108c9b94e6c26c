#include "generate/line_list.h"

#include <algorithm>
#include <iterator>

#include "platform/error.h"

namespace pw {

namespace {
// A block is split in two when it grows past this many lines.
constexpr std::size_t kMaxBlock = 128;
}  // namespace

const std::string& LineList::Get(int index) const {
  if (index < 0 || index >= count_) throw InvalidIndex();
  Place p = Locate(index);
  return blocks_[p.block][p.offset];
}

void LineList::Set(int index, std::string text) {
  if (index < 0 || index >= count_) throw InvalidIndex();
  Place p = Locate(index);
  blocks_[p.block][p.offset] = std::move(text);
}

void LineList::Insert(int index, std::string text) {
  if (index < 0 || index > count_) throw InvalidIndex();
  if (blocks_.empty()) {
    blocks_.emplace_back();
    RebuildIndex();
  }
  Place p = index == count_ ? Place{blocks_.size() - 1, blocks_.back().size()} : Locate(index);
  auto& block = blocks_[p.block];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(p.offset), std::move(text));
  ++count_;
  hintStart_ = -1;
  if (block.size() > kMaxBlock) {
    std::vector<std::string> upper(std::make_move_iterator(block.begin() + kMaxBlock / 2),
                                   std::make_move_iterator(block.end()));
    block.resize(kMaxBlock / 2);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(upper));
    RebuildIndex();
  } else {
    AddToCount(p.block, 1);
  }
}

void LineList::Delete(int index) {
  if (index < 0 || index >= count_) throw InvalidIndex();
  Place p = Locate(index);
  auto& block = blocks_[p.block];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(p.offset));
  --count_;
  hintStart_ = -1;
  if (block.empty() && blocks_.size() > 1) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block));
    RebuildIndex();
  } else {
    AddToCount(p.block, -1);
  }
}

void LineList::Clear() {
  blocks_.clear();
  tree_.clear();
  count_ = 0;
  hintStart_ = -1;
}

void LineList::Assign(const std::vector<std::string>& lines) {
  Assign(std::vector<std::string>(lines));
}

void LineList::Assign(std::vector<std::string>&& lines) {
  Clear();
  for (std::size_t i = 0; i < lines.size(); i += kMaxBlock / 2) {
    std::size_t end = std::min(lines.size(), i + kMaxBlock / 2);
    blocks_.emplace_back(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(i)),
                         std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
  }
  count_ = static_cast<int>(lines.size());
  RebuildIndex();
}

std::vector<std::string> LineList::ToVector() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (const auto& block : blocks_) out.insert(out.end(), block.begin(), block.end());
  return out;
}

void LineList::ForEach(const std::function<void(int, const std::string&)>& visit) const {
  int index = 0;
  for (const auto& block : blocks_)
    for (const auto& line : block) visit(index++, line);
}

LineList::Place LineList::Locate(int index) const {
  if (hintStart_ >= 0 && index >= hintStart_ &&
      index < hintStart_ + static_cast<int>(blocks_[hintBlock_].size()))
    return {hintBlock_, static_cast<std::size_t>(index - hintStart_)};
  // Sequential reads step into the next block without a tree descent.
  if (hintStart_ >= 0 && hintBlock_ + 1 < blocks_.size()) {
    int nextStart = hintStart_ + static_cast<int>(blocks_[hintBlock_].size());
    if (index >= nextStart && index < nextStart + static_cast<int>(blocks_[hintBlock_ + 1].size())) {
      ++hintBlock_;
      hintStart_ = nextStart;
      return {hintBlock_, static_cast<std::size_t>(index - hintStart_)};
    }
  }
  // The largest block position whose preceding lines number at most index.
  std::size_t pos = 0;
  int before = 0;
  std::size_t step = 1;
  while (step * 2 <= blocks_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step <= blocks_.size() && before + tree_[pos + step] <= index) {
      pos += step;
      before += tree_[pos];
    }
  }
  // Empty blocks exist only as the sole block, which holds no index to locate.
  hintBlock_ = pos;
  hintStart_ = before;
  return {pos, static_cast<std::size_t>(index - before)};
}

void LineList::RebuildIndex() {
  tree_.assign(blocks_.size() + 1, 0);
  for (std::size_t i = 1; i <= blocks_.size(); ++i) {
    tree_[i] += static_cast<int>(blocks_[i - 1].size());
    std::size_t parent = i + (i & (~i + 1));
    if (parent <= blocks_.size()) tree_[parent] += tree_[i];
  }
  hintStart_ = -1;
}

void LineList::AddToCount(std::size_t block, int delta) {
  for (std::size_t i = block + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

}  // namespace pw
