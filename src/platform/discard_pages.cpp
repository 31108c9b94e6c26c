#include "platform/discard_pages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pw {

void DiscardPages(char* data, std::size_t size, std::size_t from, std::size_t to) {
#if defined(__linux__)
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (std::max(first + from, first + page) + page - 1) / page * page;
  const std::uintptr_t limit = first + size >= page ? first + size - page : first;
  const std::uintptr_t end = std::min(first + to, limit) / page * page;
  if (end <= begin) return;
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)data, (void)size, (void)from, (void)to;
#endif
}

}  // namespace pw
