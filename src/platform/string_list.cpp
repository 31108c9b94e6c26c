#include "platform/string_list.h"

#include "platform/ansi.h"
#include "platform/error.h"

namespace pw {

const std::string& StringList::Get(int index) const {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  return entries_[index].text;
}

void StringList::Put(int index, std::string text) {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  entries_[index].text = std::move(text);
}

int StringList::Object(int index) const {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  return entries_[index].object;
}

void StringList::SetObject(int index, int object) {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  entries_[index].object = object;
}

int StringList::Add(std::string text, int object) {
  entries_.push_back({std::move(text), object});
  return Count() - 1;
}

void StringList::Insert(int index, std::string text, int object) {
  if (index < 0 || index > Count()) throw InvalidIndex();
  entries_.insert(entries_.begin() + index, {std::move(text), object});
}

void StringList::Delete(int index) {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  entries_.erase(entries_.begin() + index);
}

int StringList::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(entries_[i].text, text)) return i;
  return -1;
}

int StringList::IndexOfName(std::string_view name) const {
  // A name part never holds "=", so an entry can only match when its first "=" stands right
  // behind a prefix equal to name: one character decides for most entries.
  if (name.find('=') != std::string_view::npos) return -1;
  const std::size_t n = name.size();
  for (int i = 0; i < Count(); ++i) {
    std::string_view text = entries_[i].text;
    if (text.size() > n && text[n] == '=' && AnsiSameText(text.substr(0, n), name)) return i;
  }
  return -1;
}

std::string StringList::Name(int index) const {
  const std::string& text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

std::string StringList::ValueFromIndex(int index) const {
  const std::string& text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string StringList::Value(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void StringList::SetValue(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string text;
  text.reserve(name.size() + 1 + value.size());
  text.append(name).append("=").append(value);
  if (index >= 0)
    entries_[index].text = std::move(text);
  else
    Add(std::move(text));
}

}  // namespace pw
