#pragma once
// Names upper-cased in ASCII letters (UpperAZ), each kept once, in one block of text with a
// table of their places: a large form's class declares its hundred thousands of fields so.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class NameSet {
 public:
  // Adds name upper-cased; false when it was there.
  bool insert(std::string_view name);
  // 1 when the set holds name exactly as given, 0 otherwise.
  std::size_t count(std::string_view name) const;
  // For many lookups in a row: a name's hash, asked for its place ahead of its count, so that
  // the table's memory is on its way while earlier names are looked up.
  static std::uint32_t HashOf(std::string_view name) { return Hash(name); }
  void Prefetch(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  std::size_t count(std::string_view name, std::uint32_t hash) const {
    return !slots_.empty() && slots_[Find(name, hash)] != 0 ? 1 : 0;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The names in the order they came.
  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;
    using pointer = void;
    using reference = std::string_view;
    Iterator(const NameSet* set, std::size_t at) : set_(set), at_(at) {}
    std::string_view operator*() const { return set_->At(at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const NameSet* set_;
    std::size_t at_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, entries_.size()}; }

 private:
  struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t hash;
  };
  std::string_view At(std::size_t i) const {
    return std::string_view(text_).substr(entries_[i].offset, entries_[i].size);
  }
  static constexpr std::uint32_t kHashStart = 2166136261u;
  static std::uint32_t HashStep(std::uint32_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  static std::uint32_t Hash(std::string_view text);
  // The slot of text, or of the empty one where it would go.
  std::size_t Find(std::string_view text, std::uint32_t hash) const;
  void Grow();

  std::string text_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // an entry's number + 1; 0 for none
};

}  // namespace pw
