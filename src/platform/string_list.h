#pragma once
// An ordered list of text entries with one small integer per entry, and name-value access on
// "Name=Value" entries (names compared without regard to case).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

class MemoryArena;

// The entries and their texts share one block of memory, so a list costs a pointer and, per
// entry, its text and twelve bytes; a component tree holds one list per object. Name lookups in
// short lists read the entries; a list past a few dozen entries looks names up through an index
// of their name parts, so filling a list by name costs the same per entry however long it
// grows. Entries deleted by a name-value write are dropped from the order at the next access by
// position. A text Get returns holds until the list changes. Not for use from several threads
// at once, not even for reading, unless PrepareForReaders was called since its last change.
class StringList {
 public:
  StringList() = default;
  StringList(const StringList& other);
  StringList(StringList&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  StringList& operator=(const StringList& other);
  StringList& operator=(StringList&& other) noexcept;
  ~StringList();

  // Reading by position is inline: a report reads millions of entries.
  int Count() const { return block_ ? static_cast<int>(block_->slotCount - block_->deleted) : 0; }
  bool Empty() const { return Count() == 0; }
  // "Invalid index" when out of range
  std::string_view Get(int index) const { return TextAt(At(index)); }
  void Put(int index, std::string_view text);  // keeps the entry's object
  int Object(int index) const { return Entries()[At(index)].object; }
  void SetObject(int index, int object);

  int Add(std::string_view text, int object = 0);
  void Insert(int index, std::string_view text, int object = 0);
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
  // SetValue, then the object of the first entry whose name part is name exactly, when there
  // is one: what storing a property does, with one lookup where SetValue wrote an entry.
  void SetValueWithObject(std::string_view name, std::string_view value, int object);
  // The object of the first entry whose name part is name exactly; false when there is none.
  bool SetObjectOfExactName(std::string_view name, int object);

  // Does now what a later lookup would do to the list in passing (drops deleted entries, builds
  // the name index), so that from then on threads may read it at once while none changes it.
  void PrepareForReaders() const {
    Compact();
    Index();
  }

  // Gives back the room kept for growth: for lists that are filled once and then only read.
  void ShrinkToFit();
  // ShrinkToFit into memory of arena, which must outlive the list: many lists filled once then
  // cost no allocation each. A later change that needs more room moves the list out again.
  void PackInto(MemoryArena& arena);

 private:
  struct NameIndex;
  struct Entry {
    std::uint32_t offset;
    std::uint32_t size : 31;
    std::uint32_t deleted : 1;
    std::int32_t object;
  };
  // The header of the block; the entries follow it, then the characters of their texts.
  struct Block {
    std::uint32_t slotCount;  // entries, deleted ones included
    std::uint32_t capacity;   // room for entries
    std::uint32_t charsUsed;
    std::uint32_t charsCapacity;
    std::uint32_t deleted;
    std::uint32_t garbage : 31;  // characters no entry uses any more
    // In an arena's memory (PackInto): the list uses it as its own but never frees it.
    std::uint32_t borrowed : 1;
    NameIndex* index;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  Entry* Entries() const { return reinterpret_cast<Entry*>(block_ + 1); }
  char* Chars() const { return reinterpret_cast<char*>(Entries() + block_->capacity); }
  std::string_view TextAt(std::uint32_t slot) const {
    const Entry& entry = Entries()[slot];
    return {Chars() + entry.offset, entry.size};
  }
  std::uint32_t Slots() const { return block_ ? block_->slotCount : 0; }  // deleted ones included
  // Drops deleted entries, so that slots are positions again.
  void Compact() const {
    if (block_ && block_->deleted != 0) CompactDeleted();
  }
  void CompactDeleted() const;
  // The slot of a position; raises "Invalid index".
  std::uint32_t At(int index) const {
    Compact();
    if (index < 0 || index >= Count()) RaiseInvalidIndex();
    return static_cast<std::uint32_t>(index);
  }
  [[noreturn]] static void RaiseInvalidIndex();
  // Room for size more characters, and for one more entry with newSlot.
  void Reserve(std::size_t size, bool newSlot);
  void Relay(std::size_t capacity, std::size_t chars);
  void CopyInto(Block* out, std::size_t capacity, std::size_t chars, bool borrowed) const;
  std::uint32_t Store(std::string_view text);  // the offset of the text's copy
  void Rewrite(std::uint32_t slot, std::string_view first, std::string_view second = {},
               std::string_view third = {});
  void Forget(std::uint32_t slot);  // marks the entry deleted
  // An entry at the end whose text is the three parts one behind the other.
  std::uint32_t Append(std::string_view first, std::string_view second, std::string_view third,
                       int object);
  // The slot written, or kNone when value was empty.
  std::uint32_t WriteValue(std::string_view name, std::string_view value);
  std::uint32_t FirstOfName(std::string_view name) const;       // a slot, or kNone
  std::uint32_t FirstOfExactName(std::string_view name) const;  // a slot, or kNone
  NameIndex* Index() const;  // built for long lists; null for short ones
  void Unindex() const;

  mutable Block* block_ = nullptr;
};

}  // namespace pw
