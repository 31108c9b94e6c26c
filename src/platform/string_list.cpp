#include "platform/string_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/memory_arena.h"

namespace pw {

// The entries of each name part in list order, ignoring case and exactly, linked by slot.
struct StringList::NameIndex {
  struct Chain {
    std::uint32_t first = kNone;
    std::uint32_t last = kNone;
  };
  using Chains = std::unordered_map<std::string, Chain>;

  // A slot added behind every other, with its name part when it has one.
  void Append(std::uint32_t slot, const std::string_view* name) {
    nextFolded.push_back(kNone);
    nextExact.push_back(kNone);
    if (!name) return;
    Link(folded[AnsiUpperCase(*name)], nextFolded, slot);
    Link(exact[std::string(*name)], nextExact, slot);
  }
  static void Link(Chain& chain, std::vector<std::uint32_t>& next, std::uint32_t slot) {
    if (chain.last == kNone)
      chain.first = slot;
    else
      next[chain.last] = slot;
    chain.last = slot;
  }
  static void DropFirst(Chains& chains, const std::string& key, std::vector<std::uint32_t>& next) {
    auto it = chains.find(key);
    it->second.first = next[it->second.first];
    if (it->second.first == kNone) chains.erase(it);
  }

  Chains folded;  // by the upper-cased name part
  Chains exact;
  std::vector<std::uint32_t> nextFolded;
  std::vector<std::uint32_t> nextExact;
};

namespace {

// Lists this long look names up through an index.
constexpr std::uint32_t kIndexFrom = 32;
// The room of a new block: what an object of a form stores, mostly.
constexpr std::size_t kFirstCapacity = 8;
constexpr std::size_t kFirstChars = 128;
constexpr std::size_t kMaxEntrySize = 0x7FFFFFFF;
constexpr std::size_t kMaxChars = 0xFFFFFFF0;

// The text before the first "=", or false when there is none.
bool NamePart(std::string_view text, std::string_view& name) {
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  name = text.substr(0, eq);
  return true;
}

// A name part never holds "=", so such a name matches no entry.
bool CanBeName(std::string_view name) {
  // Names are short: a loop costs less than a call to search them.
  for (char c : name)
    if (c == '=') return false;
  return true;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Whether text's name part is name (which holds no "="): the "=" stands right behind it.
bool HasName(std::string_view text, std::string_view name, bool exact) {
  if (text.size() <= name.size() || text[name.size()] != '=') return false;
  std::string_view part = text.substr(0, name.size());
  if (part == name) return true;
  if (exact || name.empty()) return false;
  // Names of one length mostly differ in their first letter already.
  auto lead = static_cast<unsigned char>(name[0]);
  if (lead < 0x80 && AsciiUpper(part[0]) != AsciiUpper(name[0])) return false;
  return AnsiSameText(part, name);
}

}  // namespace

StringList::StringList(const StringList& other) {
  if (!other.block_) return;
  other.Compact();
  const Block& from = *other.block_;
  std::size_t bytes = sizeof(Block) + from.capacity * sizeof(Entry) + from.charsCapacity;
  block_ = static_cast<Block*>(std::malloc(bytes));
  if (!block_) throw std::bad_alloc();
  std::memcpy(block_, other.block_, bytes);
  block_->index = nullptr;
  block_->borrowed = 0;
}

StringList& StringList::operator=(const StringList& other) {
  if (this != &other) *this = StringList(other);
  return *this;
}

StringList& StringList::operator=(StringList&& other) noexcept {
  if (this != &other) {
    Clear();
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

StringList::~StringList() { Clear(); }

void StringList::CompactDeleted() const {
  Entry* entries = Entries();
  std::uint32_t kept = 0;
  for (std::uint32_t slot = 0; slot < block_->slotCount; ++slot)
    if (!entries[slot].deleted) entries[kept++] = entries[slot];
  block_->slotCount = kept;
  block_->deleted = 0;
  Unindex();
}

void StringList::RaiseInvalidIndex() { throw InvalidIndex(); }

void StringList::SetObject(int index, int object) { Entries()[At(index)].object = object; }

void StringList::Reserve(std::size_t size, bool newSlot) {
  if (size > kMaxEntrySize) throw std::bad_alloc();
  const std::uint32_t slots = Slots();
  const std::size_t capacity = block_ ? block_->capacity : 0;
  const std::size_t used = block_ ? block_->charsUsed : 0;
  const std::size_t charsCapacity = block_ ? block_->charsCapacity : 0;
  bool slotRoom = !newSlot || slots < capacity;
  if (slotRoom && used + size <= charsCapacity) return;
  // Texts replaced or deleted leave their characters behind; the block is laid out anew when
  // they make up half of it.
  const std::size_t garbage = block_ ? block_->garbage : 0;
  const bool relay = garbage > 64 && garbage * 2 > used;
  const std::size_t needed = used - (relay ? garbage : 0) + size;
  const std::size_t newCapacity =
      slotRoom ? capacity : std::max<std::size_t>(kFirstCapacity, capacity * 2);
  std::size_t newChars = charsCapacity;
  if (needed > charsCapacity) newChars = std::max({needed, charsCapacity * 2, kFirstChars});
  if (newChars > kMaxChars) newChars = needed;
  if (newChars > kMaxChars || newCapacity > kMaxChars / sizeof(Entry)) throw std::bad_alloc();
  const std::size_t bytes = sizeof(Block) + newCapacity * sizeof(Entry) + newChars;
  if (!relay && block_ && !block_->borrowed) {
    const std::size_t charsAt = static_cast<std::size_t>(Chars() - reinterpret_cast<char*>(block_));
    auto* grown = static_cast<Block*>(std::realloc(block_, bytes));
    if (!grown) throw std::bad_alloc();
    block_ = grown;
    block_->capacity = static_cast<std::uint32_t>(newCapacity);
    block_->charsCapacity = static_cast<std::uint32_t>(newChars);
    std::memmove(Chars(), reinterpret_cast<char*>(block_) + charsAt, used);
    return;
  }
  Relay(newCapacity, newChars);
}

// A new block with room for capacity entries and chars characters, the texts back to back.
void StringList::Relay(std::size_t capacity, std::size_t chars) {
  const std::size_t bytes = sizeof(Block) + capacity * sizeof(Entry) + chars;
  auto* fresh = static_cast<Block*>(std::malloc(bytes));
  if (!fresh) throw std::bad_alloc();
  CopyInto(fresh, capacity, chars, false);
  if (block_ && !block_->borrowed) std::free(block_);
  block_ = fresh;
}

// out becomes this list's block anew, with room for capacity entries and chars characters (at
// least the characters its entries use); the index goes with it.
void StringList::CopyInto(Block* out, std::size_t capacity, std::size_t chars,
                          bool borrowed) const {
  *out = block_ ? *block_ : Block{0, 0, 0, 0, 0, 0, 0, nullptr};
  out->capacity = static_cast<std::uint32_t>(capacity);
  out->charsCapacity = static_cast<std::uint32_t>(chars);
  out->charsUsed = 0;
  out->garbage = 0;
  out->borrowed = borrowed ? 1 : 0;
  auto* entries = reinterpret_cast<Entry*>(out + 1);
  char* text = reinterpret_cast<char*>(entries + capacity);
  if (!block_) return;
  if (block_->garbage == 0) {
    // Every character is an entry's: the texts keep their places.
    std::memcpy(entries, Entries(), block_->slotCount * sizeof(Entry));
    if (block_->charsUsed > 0) std::memcpy(text, Chars(), block_->charsUsed);
    out->charsUsed = block_->charsUsed;
    return;
  }
  for (std::uint32_t slot = 0; slot < out->slotCount; ++slot) {
    std::string_view from = TextAt(slot);
    entries[slot] = Entries()[slot];
    entries[slot].offset = out->charsUsed;
    if (!from.empty()) std::memcpy(text + out->charsUsed, from.data(), from.size());
    out->charsUsed += static_cast<std::uint32_t>(from.size());
  }
}

void StringList::ShrinkToFit() {
  Compact();
  if (!block_) return;
  if (block_->slotCount == 0) {
    Clear();
    return;
  }
  if (block_->garbage > 0) {
    Relay(block_->slotCount, block_->charsUsed - block_->garbage);
    return;
  }
  if (block_->capacity == block_->slotCount && block_->charsCapacity == block_->charsUsed) return;
  if (block_->borrowed) {
    Relay(block_->slotCount, block_->charsUsed);
    return;
  }
  // The characters move down behind the last entry; the block then shrinks where it is.
  const char* from = Chars();
  block_->capacity = block_->slotCount;
  std::memmove(Chars(), from, block_->charsUsed);
  block_->charsCapacity = block_->charsUsed;
  std::size_t bytes = sizeof(Block) + block_->slotCount * sizeof(Entry) + block_->charsUsed;
  if (auto* shrunk = static_cast<Block*>(std::realloc(block_, bytes))) block_ = shrunk;
}

void StringList::Rewrite(std::uint32_t slot, std::string_view first, std::string_view second,
                         std::string_view third) {
  const std::size_t size = first.size() + second.size() + third.size();
  const bool append = slot == kNone || size > Entries()[slot].size;
  const bool room = block_ && (slot != kNone || block_->slotCount < block_->capacity) &&
                    block_->charsUsed + size <= block_->charsCapacity;
  // A text of this list itself moves when the block does, and may be written over in place.
  if ((!append || !room) && block_) {
    const char* begin = Chars();
    const char* end = begin + block_->charsCapacity;
    for (std::string_view part : {first, second, third}) {
      if (!part.empty() && std::less_equal<const char*>()(begin, part.data()) &&
          std::less<const char*>()(part.data(), end)) {
        std::string copy;
        copy.reserve(size);
        copy.append(first).append(second).append(third);
        Rewrite(slot, copy);
        return;
      }
    }
  }
  if (append && !room) Reserve(size, slot == kNone);
  std::uint32_t offset = append ? block_->charsUsed : Entries()[slot].offset;
  char* out = Chars() + offset;
  for (std::string_view part : {first, second, third}) {
    if (part.empty()) continue;
    std::memcpy(out, part.data(), part.size());
    out += part.size();
  }
  if (append) block_->charsUsed += static_cast<std::uint32_t>(size);
  if (slot == kNone) {
    Entries()[block_->slotCount] = Entry{offset, static_cast<std::uint32_t>(size), 0, 0};
    ++block_->slotCount;
    return;
  }
  Entry& entry = Entries()[slot];
  block_->garbage += append ? entry.size : static_cast<std::uint32_t>(entry.size - size);
  entry.offset = offset;
  entry.size = static_cast<std::uint32_t>(size);
}

std::uint32_t StringList::Append(std::string_view first, std::string_view second,
                                std::string_view third, int object) {
  Rewrite(kNone, first, second, third);  // with no slot, a slot is added at the end
  std::uint32_t slot = block_->slotCount - 1;
  Entries()[slot].object = object;
  if (NameIndex* index = block_->index) {
    std::string_view part;
    index->Append(slot, NamePart(TextAt(slot), part) ? &part : nullptr);
  }
  return slot;
}

int StringList::Add(std::string_view text, int object) {
  Append(text, {}, {}, object);
  return Count() - 1;
}

void StringList::Put(int index, std::string_view text) {
  std::uint32_t slot = At(index);
  std::string_view before, after;
  bool hadName = NamePart(TextAt(slot), before);
  if (hadName != NamePart(text, after) || before != after) Unindex();
  Rewrite(slot, text);
}

void StringList::Insert(int index, std::string_view text, int object) {
  Compact();
  if (index < 0 || index > Count()) throw InvalidIndex();
  bool atEnd = index == Count();
  Append(text, {}, {}, object);
  if (atEnd) return;
  Entry* entries = Entries();
  Entry added = entries[block_->slotCount - 1];
  std::memmove(entries + index + 1, entries + index,
               (block_->slotCount - 1 - static_cast<std::uint32_t>(index)) * sizeof(Entry));
  entries[index] = added;
  Unindex();
}

void StringList::Delete(int index) {
  std::uint32_t slot = At(index);
  Entry* entries = Entries();
  block_->garbage += entries[slot].size;
  std::memmove(entries + slot, entries + slot + 1, (block_->slotCount - slot - 1) * sizeof(Entry));
  --block_->slotCount;
  Unindex();
}

void StringList::Clear() {
  if (!block_) return;
  delete block_->index;
  if (!block_->borrowed) std::free(block_);
  block_ = nullptr;
}

void StringList::PackInto(MemoryArena& arena) {
  Compact();
  if (!block_) return;
  if (block_->slotCount == 0) {
    Clear();
    return;
  }
  Block* from = block_;
  const std::uint32_t slots = from->slotCount;
  const std::size_t chars = from->charsUsed - from->garbage;
  auto* packed = static_cast<Block*>(arena.Allocate(sizeof(Block) + slots * sizeof(Entry) + chars));
  CopyInto(packed, slots, chars, true);
  if (!from->borrowed) std::free(from);
  block_ = packed;
  // Built now, so that looking a name up in a packed list never writes to it.
  Index();
}

void StringList::Unindex() const {
  if (!block_ || !block_->index) return;
  delete block_->index;
  block_->index = nullptr;
}

StringList::NameIndex* StringList::Index() const {
  if (!block_) return nullptr;
  if (block_->index || block_->slotCount < kIndexFrom) return block_->index;
  auto index = std::make_unique<NameIndex>();
  for (std::uint32_t slot = 0; slot < block_->slotCount; ++slot) {
    std::string_view part;
    bool named = !Entries()[slot].deleted && NamePart(TextAt(slot), part);
    index->Append(slot, named ? &part : nullptr);
  }
  block_->index = index.release();
  return block_->index;
}

std::uint32_t StringList::FirstOfName(std::string_view name) const {
  if (!CanBeName(name) || !block_) return kNone;
  if (NameIndex* index = Index()) {
    auto it = index->folded.find(AnsiUpperCase(name));
    return it == index->folded.end() ? kNone : it->second.first;
  }
  for (std::uint32_t slot = 0; slot < block_->slotCount; ++slot)
    if (!Entries()[slot].deleted && HasName(TextAt(slot), name, false)) return slot;
  return kNone;
}

std::uint32_t StringList::FirstOfExactName(std::string_view name) const {
  if (!CanBeName(name) || !block_) return kNone;
  if (NameIndex* index = Index()) {
    auto it = index->exact.find(std::string(name));
    return it == index->exact.end() ? kNone : it->second.first;
  }
  for (std::uint32_t slot = 0; slot < block_->slotCount; ++slot)
    if (!Entries()[slot].deleted && HasName(TextAt(slot), name, true)) return slot;
  return kNone;
}

int StringList::IndexOf(std::string_view text) const {
  Compact();
  for (std::uint32_t slot = 0; slot < Slots(); ++slot)
    if (AnsiSameText(TextAt(slot), text)) return static_cast<int>(slot);
  return -1;
}

int StringList::IndexOfName(std::string_view name) const {
  Compact();
  std::uint32_t slot = FirstOfName(name);
  return slot == kNone ? -1 : static_cast<int>(slot);
}

int StringList::IndexOfExactName(std::string_view name) const {
  Compact();
  std::uint32_t slot = FirstOfExactName(name);
  return slot == kNone ? -1 : static_cast<int>(slot);
}

std::string StringList::Name(int index) const {
  std::string_view name;
  return NamePart(Get(index), name) ? std::string(name) : std::string();
}

std::string StringList::ValueFromIndex(int index) const {
  std::string_view text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(text.substr(eq + 1));
}

std::string StringList::Value(std::string_view name) const {
  std::uint32_t slot = FirstOfName(name);
  if (slot == kNone) return std::string();
  std::string_view text = TextAt(slot);
  return std::string(text.substr(text.find('=') + 1));
}

void StringList::Forget(std::uint32_t slot) {
  Entry& entry = Entries()[slot];
  if (NameIndex* index = block_->index) {
    // The first entry of a name part ignoring case is also the first of its exact spelling.
    std::string_view text = TextAt(slot);
    std::string exact(text.substr(0, text.find('=')));
    NameIndex::DropFirst(index->folded, AnsiUpperCase(exact), index->nextFolded);
    NameIndex::DropFirst(index->exact, exact, index->nextExact);
  }
  entry.deleted = 1;
  block_->garbage += entry.size;
  entry.size = 0;
  ++block_->deleted;
}

std::uint32_t StringList::WriteValue(std::string_view name, std::string_view value) {
  std::uint32_t slot = FirstOfName(name);
  if (value.empty()) {
    if (slot != kNone) Forget(slot);
    return kNone;
  }
  if (slot == kNone) return Append(name, "=", value, 0);
  if (NameIndex* index = block_->index) {
    std::string_view text = TextAt(slot);
    std::string_view before = text.substr(0, text.find('='));
    if (before != name) {
      // A new spelling: the entry leads the new spelling's chain, as it comes before every
      // entry of the same name ignoring case.
      NameIndex::DropFirst(index->exact, std::string(before), index->nextExact);
      NameIndex::Chain& chain = index->exact[std::string(name)];
      index->nextExact[slot] = chain.first;
      chain.first = slot;
      if (chain.last == kNone) chain.last = slot;
    }
  }
  Rewrite(slot, name, "=", value);
  return slot;
}

void StringList::SetValue(std::string_view name, std::string_view value) {
  WriteValue(name, value);
}

void StringList::SetValueWithObject(std::string_view name, std::string_view value, int object) {
  // Filling a short list with names it does not hold yet, as a reader stores an object's
  // properties: one pass over the entries, then the entry written behind the others.
  if ((!block_ || (!block_->index && block_->slotCount < kIndexFrom)) && !value.empty() &&
      CanBeName(name)) {
    bool held = false;
    if (block_) {
      const Entry* entries = Entries();
      const char* chars = Chars();
      for (std::uint32_t slot = 0; slot < block_->slotCount && !held; ++slot)
        held = !entries[slot].deleted &&
               HasName({chars + entries[slot].offset, entries[slot].size}, name, false);
    }
    if (!held) {
      const std::size_t size = name.size() + 1 + value.size();
      if (!block_ && size <= kMaxEntrySize) Relay(kFirstCapacity, std::max(kFirstChars, size));
      if (block_ && block_->slotCount < block_->capacity && size <= kMaxEntrySize &&
          block_->charsUsed + size <= block_->charsCapacity) {
        // The room lies behind every text, so a part that is one of them is not written over.
        char* out = Chars() + block_->charsUsed;
        if (!name.empty()) std::memcpy(out, name.data(), name.size());
        out[name.size()] = '=';
        std::memcpy(out + name.size() + 1, value.data(), value.size());
        Entries()[block_->slotCount++] =
            Entry{block_->charsUsed, static_cast<std::uint32_t>(size), 0, object};
        block_->charsUsed += static_cast<std::uint32_t>(size);
      } else {
        Append(name, "=", value, object);
      }
      return;
    }
  }
  // The entry written has the first name part equal to name ignoring case, so it is also the
  // first of that exact spelling; a name holding "=" is no entry's name part.
  std::uint32_t slot = WriteValue(name, value);
  if (slot != kNone && CanBeName(name))
    Entries()[slot].object = object;
  else
    SetObjectOfExactName(name, object);
}

bool StringList::SetObjectOfExactName(std::string_view name, int object) {
  std::uint32_t slot = FirstOfExactName(name);
  if (slot == kNone) return false;
  Entries()[slot].object = object;
  return true;
}

}  // namespace pw
