#pragma once
// Giving memory that is done with back to the system while the block holding it stays
// allocated: a reader going through a large buffer once need not keep what lies behind it.

#include <cstddef>

namespace pw {

// The whole pages in data[from, to) of a block of size bytes go back to the system and read as
// zeros afterwards; the block's first and last page stay as they are, so whatever the allocator
// keeps beside the block is left alone. Does nothing where the system offers no way to do it.
void DiscardPages(char* data, std::size_t size, std::size_t from, std::size_t to);

}  // namespace pw
