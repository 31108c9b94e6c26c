#include "scan/object_data.h"

#include "platform/ansi.h"

namespace pw {

namespace {

PropList& EnsureProps(ObjectData& record) {
  if (!record.Props) record.Props = std::make_unique<PropList>();
  return *record.Props;
}

// Whether the text before the first "=" of entry is name. Only the first name.size() + 1
// characters are looked at, so long values cost nothing.
template <typename Same>
bool NamePartIs(std::string_view entry, std::string_view name, Same same) {
  std::size_t n = name.size();
  if (entry.size() <= n || entry[n] != '=') return false;
  std::string_view part = entry.substr(0, n);
  return part.find('=') == std::string_view::npos && same(part, name);
}

bool Exact(std::string_view a, std::string_view b) { return a == b; }

}  // namespace

std::string ShortText(std::string_view text) {
  return std::string(text.substr(0, kShortTextLength));
}

void AddItem(ObjectData& record, std::string line) {
  EnsureProps(record).Add(std::move(line), vkNone);
}

void SetProp(ObjectData& record, std::string_view name, std::string_view value, ValueKind kind) {
  PropList& props = EnsureProps(record);
  // The name-value write of the string list, in one pass.
  int index = -1;
  for (int i = 0; i < props.Count() && index < 0; ++i)
    if (NamePartIs(props.Get(i), name, AnsiSameText)) index = i;
  if (value.empty()) {
    if (index >= 0) props.Delete(index);
    index = -1;
  } else {
    std::string text;
    text.reserve(name.size() + 1 + value.size());
    text.append(name).append("=").append(value);
    if (index >= 0)
      props.Put(index, std::move(text));
    else
      index = props.Add(std::move(text));
  }
  // The kind goes to the first entry named exactly so. That is the entry just written, as
  // no entry before it matched even ignoring case, unless the name cannot be an entry's
  // name part at all (empty, or holding "=").
  if (index < 0 || name.empty() || name.find('=') != std::string_view::npos)
    index = IndexOfPropName(props, name);
  if (index >= 0) props.SetObject(index, kind);
}

std::string PropNameAt(const PropList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return std::string();
  const std::string& text = list->Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

int IndexOfPropName(const PropList& list, std::string_view name) {
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& text = list.Get(i);
    // An entry without "=" has the empty name part.
    if (name.empty() ? text.empty() || text.front() == '=' || text.find('=') == std::string::npos
                     : NamePartIs(text, name, Exact))
      return i;
  }
  return -1;
}

ValueKind KindAt(const PropList& list, int index) {
  return static_cast<ValueKind>(list.Object(index));
}

}  // namespace pw
