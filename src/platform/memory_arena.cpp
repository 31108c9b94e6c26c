#include "platform/memory_arena.h"

#include <algorithm>

namespace pw {

namespace {

// Blocks grow with what the arena holds, so that a small structure costs little and a large
// one few blocks.
constexpr std::size_t kFirstBlock = std::size_t{4} << 10;
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

}  // namespace

void* MemoryArena::Allocate(std::size_t size) {
  size = (size + kAlign - 1) & ~(kAlign - 1);
  if (static_cast<std::size_t>(end_ - next_) < size) {
    const std::size_t block = std::max(size, std::clamp(reserved_, kFirstBlock, kLargestBlock));
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    next_ = blocks_.back().get();
    end_ = next_ + block;
    reserved_ += block;
  }
  void* piece = next_;
  next_ += size;
  return piece;
}

void MemoryArena::Clear() {
  blocks_.clear();
  next_ = end_ = nullptr;
  reserved_ = 0;
}

}  // namespace pw
