#pragma once
// An ordered list of text entries with one small integer per entry, and name-value access on
// "Name=Value" entries (names compared without regard to case).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pw {

// Name lookups and writes go through an index of the entries' name parts, so filling a list
// by name costs the same per entry however long the list grows. Entries deleted by a
// name-value write are dropped from the order at the next access by position. Not for use
// from several threads at once, not even for reading.
class StringList {
 public:
  int Count() const { return static_cast<int>(entries_.size() - deleted_); }
  bool Empty() const { return Count() == 0; }
  const std::string& Get(int index) const;  // "Invalid index" when out of range
  void Put(int index, std::string text);    // keeps the entry's object
  int Object(int index) const;
  void SetObject(int index, int object);

  int Add(std::string text, int object = 0);
  void Insert(int index, std::string text, int object = 0);
  void Delete(int index);
  void Clear();

  // First entry equal to text ignoring case, or -1.
  int IndexOf(std::string_view text) const;
  // First entry holding "=" whose name part equals name ignoring case, or -1.
  int IndexOfName(std::string_view name) const;
  // First entry whose name part is name, letter case included, or -1.
  int IndexOfExactName(std::string_view name) const;
  // The text before the first "=", or empty when the entry holds none.
  std::string Name(int index) const;
  // The text after the first "=" of entry index (empty when it holds none).
  std::string ValueFromIndex(int index) const;
  // Value part of the first entry named name (ignoring case); empty when none.
  std::string Value(std::string_view name) const;
  // Replaces the first such entry by name=value, appends it, or deletes it when value is empty.
  void SetValue(std::string_view name, std::string_view value);
  // The object of the first entry whose name part is name exactly; false when there is none.
  bool SetObjectOfExactName(std::string_view name, int object);

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Entry {
    std::string text;
    int object = 0;
    bool deleted = false;
    // The next entry of the same name part, ignoring case and exactly.
    std::size_t nextFolded = kNone;
    std::size_t nextExact = kNone;
  };
  // The entries of one name part in list order, linked through the entries.
  struct Chain {
    std::size_t first = kNone;
    std::size_t last = kNone;
  };
  using Chains = std::unordered_map<std::string, Chain>;

  // Drops deleted entries, so that slots are positions again.
  void Compact() const;
  Entry& At(int index) const;  // raises "Invalid index"
  void Unindex() const;
  void EnsureIndex() const;
  void IndexAppended(std::size_t slot) const;
  std::size_t FirstOfName(std::string_view name) const;       // a slot, or kNone
  std::size_t FirstOfExactName(std::string_view name) const;  // a slot, or kNone
  void DropFirst(Chains& chains, const std::string& key, std::size_t Entry::*next) const;

  mutable std::vector<Entry> entries_;
  mutable std::size_t deleted_ = 0;
  mutable bool indexed_ = false;
  mutable Chains folded_;  // by the upper-cased name part
  mutable Chains exact_;
};

}  // namespace pw
