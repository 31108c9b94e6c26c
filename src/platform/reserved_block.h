#pragma once
// A block of address space taken whole up front whose pages are made only as they are
// written: room for a buffer whose final size is known only as a bound, and that must not
// move while others hold views into it.

#include <cstddef>

namespace pw {

class ReservedBlock {
 public:
  // Empty (Data() null) where the system offers no such block or refuses this size.
  explicit ReservedBlock(std::size_t size);
  ~ReservedBlock();
  ReservedBlock(const ReservedBlock&) = delete;
  ReservedBlock& operator=(const ReservedBlock&) = delete;

  char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pw
