#pragma once
// An ordered list of text entries with one small integer per entry, and name-value access on
// "Name=Value" entries (names compared without regard to case).

#include <string>
#include <string_view>
#include <vector>

namespace pw {

class StringList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::string& Get(int index) const;  // "Invalid index" when out of range
  void Put(int index, std::string text);    // keeps the entry's object
  int Object(int index) const;
  void SetObject(int index, int object);

  int Add(std::string text, int object = 0);
  void Insert(int index, std::string text, int object = 0);
  void Delete(int index);
  void Clear() { entries_.clear(); }

  // First entry equal to text ignoring case, or -1.
  int IndexOf(std::string_view text) const;
  // First entry holding "=" whose name part equals name ignoring case, or -1.
  int IndexOfName(std::string_view name) const;
  // The text before the first "=", or empty when the entry holds none.
  std::string Name(int index) const;
  // The text after the first "=" of entry index (empty when it holds none).
  std::string ValueFromIndex(int index) const;
  // Value part of the first entry named name (ignoring case); empty when none.
  std::string Value(std::string_view name) const;
  // Replaces the first such entry by name=value, appends it, or deletes it when value is empty.
  void SetValue(std::string_view name, std::string_view value);

 private:
  struct Entry {
    std::string text;
    int object = 0;
  };
  std::vector<Entry> entries_;
};

}  // namespace pw
