#include "platform/compact_string.h"

#include <new>
#include <ostream>

namespace pw {

void CompactString::Init(std::string_view text) {
  if (text.size() <= kSmall) {
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    SetSmallSize(text.size());
    return;
  }
  if (text.size() > UINT32_MAX) throw std::bad_alloc();
  char* large = new char[text.size()];
  std::memcpy(large, text.data(), text.size());
  const auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(bytes_, &large, sizeof large);
  std::memcpy(bytes_ + sizeof large, &size, sizeof size);
  bytes_[kTag] = kLargeTag;
}

void CompactString::Free() noexcept {
  if (IsLarge()) delete[] data();
}

CompactString& CompactString::operator=(std::string_view text) {
  // text may be this string's own, or a part of it.
  CompactString copy(text);
  *this = std::move(copy);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CompactString& text) {
  return out << std::string_view(text);
}

}  // namespace pw
