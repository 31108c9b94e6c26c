#include "platform/string_list.h"

#include "platform/ansi.h"
#include "platform/error.h"

namespace pw {

namespace {

// The text before the first "=", or false when there is none.
bool NamePart(std::string_view text, std::string_view& name) {
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  name = text.substr(0, eq);
  return true;
}

// A name part never holds "=", so such a name matches no entry.
bool CanBeName(std::string_view name) { return name.find('=') == std::string_view::npos; }

}  // namespace

void StringList::Compact() const {
  if (deleted_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.deleted; });
  deleted_ = 0;
  Unindex();
}

StringList::Entry& StringList::At(int index) const {
  Compact();
  if (index < 0 || index >= Count()) throw InvalidIndex();
  return entries_[static_cast<std::size_t>(index)];
}

const std::string& StringList::Get(int index) const { return At(index).text; }

void StringList::Put(int index, std::string text) {
  Entry& entry = At(index);
  std::string_view before, after;
  bool hadName = NamePart(entry.text, before);
  if (hadName != NamePart(text, after) || before != after) Unindex();
  entry.text = std::move(text);
}

int StringList::Object(int index) const { return At(index).object; }

void StringList::SetObject(int index, int object) { At(index).object = object; }

int StringList::Add(std::string text, int object) {
  entries_.push_back({std::move(text), object});
  if (indexed_) IndexAppended(entries_.size() - 1);
  return Count() - 1;
}

void StringList::Insert(int index, std::string text, int object) {
  Compact();
  if (index < 0 || index > Count()) throw InvalidIndex();
  if (index == Count()) {
    Add(std::move(text), object);
    return;
  }
  entries_.insert(entries_.begin() + index, {std::move(text), object});
  Unindex();
}

void StringList::Delete(int index) {
  At(index);
  entries_.erase(entries_.begin() + index);
  Unindex();
}

void StringList::Clear() {
  entries_.clear();
  deleted_ = 0;
  Unindex();
}

void StringList::Unindex() const {
  indexed_ = false;
  folded_.clear();
  exact_.clear();
}

void StringList::EnsureIndex() const {
  if (indexed_) return;
  for (std::size_t slot = 0; slot < entries_.size(); ++slot)
    if (!entries_[slot].deleted) IndexAppended(slot);
  indexed_ = true;
}

void StringList::IndexAppended(std::size_t slot) const {
  Entry& entry = entries_[slot];
  entry.nextFolded = entry.nextExact = kNone;
  std::string_view name;
  if (!NamePart(entry.text, name)) return;
  auto append = [this, slot](Chain& chain, std::size_t Entry::*next) {
    if (chain.last == kNone)
      chain.first = slot;
    else
      entries_[chain.last].*next = slot;
    chain.last = slot;
  };
  append(folded_[AnsiUpperCase(name)], &Entry::nextFolded);
  append(exact_[std::string(name)], &Entry::nextExact);
}

std::size_t StringList::FirstOfName(std::string_view name) const {
  if (!CanBeName(name)) return kNone;
  EnsureIndex();
  auto it = folded_.find(AnsiUpperCase(name));
  return it == folded_.end() ? kNone : it->second.first;
}

std::size_t StringList::FirstOfExactName(std::string_view name) const {
  if (!CanBeName(name)) return kNone;
  EnsureIndex();
  auto it = exact_.find(std::string(name));
  return it == exact_.end() ? kNone : it->second.first;
}

void StringList::DropFirst(Chains& chains, const std::string& key, std::size_t Entry::*next) const {
  auto it = chains.find(key);
  Chain& chain = it->second;
  chain.first = entries_[chain.first].*next;
  if (chain.first == kNone) chains.erase(it);
}

int StringList::IndexOf(std::string_view text) const {
  Compact();
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(entries_[static_cast<std::size_t>(i)].text, text)) return i;
  return -1;
}

int StringList::IndexOfName(std::string_view name) const {
  Compact();
  std::size_t slot = FirstOfName(name);
  return slot == kNone ? -1 : static_cast<int>(slot);
}

int StringList::IndexOfExactName(std::string_view name) const {
  Compact();
  std::size_t slot = FirstOfExactName(name);
  return slot == kNone ? -1 : static_cast<int>(slot);
}

std::string StringList::Name(int index) const {
  std::string_view name;
  return NamePart(Get(index), name) ? std::string(name) : std::string();
}

std::string StringList::ValueFromIndex(int index) const {
  const std::string& text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string StringList::Value(std::string_view name) const {
  std::size_t slot = FirstOfName(name);
  if (slot == kNone) return std::string();
  const std::string& text = entries_[slot].text;
  return text.substr(text.find('=') + 1);
}

void StringList::SetValue(std::string_view name, std::string_view value) {
  std::size_t slot = FirstOfName(name);
  if (value.empty()) {
    if (slot == kNone) return;
    // The first entry of a name part ignoring case is also the first of its exact spelling.
    Entry& entry = entries_[slot];
    std::string exact = entry.text.substr(0, entry.text.find('='));
    DropFirst(folded_, AnsiUpperCase(exact), &Entry::nextFolded);
    DropFirst(exact_, exact, &Entry::nextExact);
    entry.deleted = true;
    entry.text = std::string();
    ++deleted_;
    return;
  }
  std::string text;
  text.reserve(name.size() + 1 + value.size());
  text.append(name).append("=").append(value);
  if (slot == kNone) {
    Add(std::move(text));
    return;
  }
  Entry& entry = entries_[slot];
  std::string_view before = std::string_view(entry.text).substr(0, entry.text.find('='));
  if (before != name) {
    // A new spelling: the entry leads the new spelling's chain, as it comes before every
    // entry of the same name ignoring case.
    DropFirst(exact_, std::string(before), &Entry::nextExact);
    Chain& chain = exact_[std::string(name)];
    entry.nextExact = chain.first;
    chain.first = slot;
    if (chain.last == kNone) chain.last = slot;
  }
  entry.text = std::move(text);
}

bool StringList::SetObjectOfExactName(std::string_view name, int object) {
  std::size_t slot = FirstOfExactName(name);
  if (slot == kNone) return false;
  entries_[slot].object = object;
  return true;
}

}  // namespace pw
