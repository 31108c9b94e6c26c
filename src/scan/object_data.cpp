#include "scan/object_data.h"

#include "platform/ansi.h"
#include "platform/utf8.h"

namespace pw {

namespace {

PropList& EnsureProps(ObjectData& record) {
  if (!record.Props) record.Props = std::make_unique<PropList>();
  return *record.Props;
}

}  // namespace

std::string ShortText(std::string_view text) {
  return std::string(FirstChars(text, kShortTextLength));
}

void AddItem(ObjectData& record, std::string line) {
  EnsureProps(record).Add(std::move(line), vkNone);
}

void SetProp(ObjectData& record, std::string_view name, std::string_view value, ValueKind kind) {
  PropList& props = EnsureProps(record);
  props.SetValue(name, value);
  if (!name.empty()) {
    props.SetObjectOfExactName(name, kind);
    return;
  }
  int index = IndexOfPropName(props, name);
  if (index >= 0) props.SetObject(index, kind);
}

std::string PropNameAt(const PropList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return std::string();
  const std::string& text = list->Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

int IndexOfPropName(const PropList& list, std::string_view name) {
  if (!name.empty()) return list.IndexOfExactName(name);
  // An entry without "=" has the empty name part too; no stored property has it.
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& text = list.Get(i);
    if (text.empty() || text.front() == '=' || text.find('=') == std::string::npos) return i;
  }
  return -1;
}

ValueKind KindAt(const PropList& list, int index) {
  return static_cast<ValueKind>(list.Object(index));
}

}  // namespace pw
