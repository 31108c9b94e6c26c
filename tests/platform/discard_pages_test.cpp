#include "platform/discard_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace pw {
namespace {

// Only whole pages inside the range and away from the block's ends are given back; every other
// byte keeps its value, wherever the range starts and ends.
TEST(DiscardPagesTest, GivesBackWholeInnerPagesOnly) {
#if defined(__linux__)
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
#else
  const std::size_t page = 4096;
#endif
  const std::size_t size = 16 * page + 123;
  struct Case {
    std::size_t from, to;
  };
  const Case cases[] = {
      {0, size},
      {1, size - 1},
      {page / 2, 5 * page + 7},
      {3 * page, 3 * page},
      {3 * page, 4 * page},
      {7, page + 5},
      {10 * page + 1, size},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
    std::unique_ptr<char[]> block(new char[size]);
    for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<char>('a' + i % 26);
    DiscardPages(block.get(), size, c.from, c.to);
    const auto start = reinterpret_cast<std::uintptr_t>(block.get());
    std::size_t zeroed = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (block[i] == static_cast<char>('a' + i % 26)) continue;
      ++zeroed;
      ASSERT_EQ(block[i], 0) << i;
      ASSERT_GE(i, c.from) << "before the range";
      ASSERT_LT(i, c.to) << "past the range";
      ASSERT_GE(start + i, (start / page + 1) * page) << "in the block's first page";
      ASSERT_LT(start + i, (start + size) / page * page - page) << "in the block's last page";
    }
#if defined(__linux__)
    // Long ranges do give pages back.
    if (c.to - c.from > 4 * page) {
      EXPECT_GT(zeroed, 0u);
    }
#endif
  }
}

}  // namespace
}  // namespace pw
