#include "platform/reserved_block.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pw {

ReservedBlock::ReservedBlock(std::size_t size) {
#if defined(__linux__)
  if (size == 0) return;
  // No swap is set aside for pages that may never be written.
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return;
  data_ = static_cast<char*>(block);
  size_ = size;
#else
  (void)size;
#endif
}

ReservedBlock::~ReservedBlock() {
#if defined(__linux__)
  if (data_) ::munmap(data_, size_);
#endif
}

}  // namespace pw
