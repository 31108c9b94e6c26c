#include "platform/memory_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace pw {
namespace {

// Pieces of any size, also beyond a block, are aligned and never overlap.
TEST(MemoryArenaTest, PiecesAreAlignedAndApart) {
  const std::size_t sizes[] = {1, 7, 8, 0, 4095, 4096, 5000, 3, 24, 1};
  MemoryArena arena;
  struct Piece {
    unsigned char* at;
    std::size_t size;
  };
  std::vector<Piece> pieces;
  for (int round = 0; round < 50; ++round) {
    for (std::size_t size : sizes) {
      if (round == 20 && size == 0) size = std::size_t{2} << 20;  // past the largest block
      auto* at = static_cast<unsigned char*>(arena.Allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignof(void*), 0u);
      std::memset(at, static_cast<int>(pieces.size() % 251), size);
      pieces.push_back({at, size});
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t b = 0; b < pieces[i].size; ++b)
      ASSERT_EQ(pieces[i].at[b], i % 251) << "piece " << i;
  EXPECT_GE(arena.Reserved(), std::size_t{2} << 20);
  arena.Clear();
  EXPECT_EQ(arena.Reserved(), 0u);
  EXPECT_NE(arena.Allocate(16), nullptr);
}

}  // namespace
}  // namespace pw
