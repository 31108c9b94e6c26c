#include "generate/name_set.h"

namespace pw {

std::uint32_t NameSet::Hash(std::string_view text) {
  std::uint32_t hash = kHashStart;
  for (char c : text) hash = HashStep(hash, c);
  return hash;
}

std::size_t NameSet::Find(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t taken = slots_[slot];
    if (taken == 0) return slot;
    const Entry& entry = entries_[taken - 1];
    if (entry.hash == hash && At(taken - 1) == text) return slot;
  }
}

void NameSet::Grow() {
  std::vector<std::uint32_t> slots(slots_.empty() ? 64 : slots_.size() * 2, 0);
  slots_.swap(slots);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t slot = entries_[i].hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

bool NameSet::insert(std::string_view name) {
  // Kept at most half full.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::size_t offset = text_.size();
  text_.resize(offset + name.size());
  char* out = text_.data() + offset;
  std::uint32_t hash = kHashStart;
  for (char c : name) {
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    *out++ = c;
    hash = HashStep(hash, c);
  }
  std::string_view folded = std::string_view(text_).substr(offset);
  const std::size_t slot = Find(folded, hash);
  if (slots_[slot] != 0) {
    text_.resize(offset);
    return false;
  }
  entries_.push_back(
      {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(name.size()), hash});
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  return true;
}

std::size_t NameSet::count(std::string_view name) const {
  if (slots_.empty()) return 0;
  return slots_[Find(name, Hash(name))] != 0 ? 1 : 0;
}

}  // namespace pw
