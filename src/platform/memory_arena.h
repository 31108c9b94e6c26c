#pragma once
// Memory handed out in small pieces from large blocks and given back all at once: for the many
// small records of one structure that live exactly as long as it does.

#include <cstddef>
#include <memory>
#include <vector>

namespace pw {

class MemoryArena {
 public:
  MemoryArena() = default;
  MemoryArena(MemoryArena&&) noexcept = default;
  MemoryArena& operator=(MemoryArena&&) noexcept = default;
  MemoryArena(const MemoryArena&) = delete;
  MemoryArena& operator=(const MemoryArena&) = delete;

  // size bytes aligned for any scalar up to a pointer's size; they stay until Clear.
  void* Allocate(std::size_t size);
  void Clear();
  // The bytes held in blocks, used or not.
  std::size_t Reserved() const { return reserved_; }

 private:
  static constexpr std::size_t kAlign = alignof(void*);
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t reserved_ = 0;
};

}  // namespace pw
