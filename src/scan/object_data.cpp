#include "scan/object_data.h"

#include "platform/ansi.h"
#include "platform/utf8.h"

namespace pw {

std::string ShortText(std::string_view text) {
  return std::string(FirstChars(text, kShortTextLength));
}

void AddItem(ObjectData& record, std::string_view line) { record.Props.Ensure().Add(line, vkNone); }

void SetProp(ObjectData& record, std::string_view name, std::string_view value, ValueKind kind) {
  PropList& props = record.Props.Ensure();
  if (!name.empty()) {
    props.SetValueWithObject(name, value, kind);
    return;
  }
  props.SetValue(name, value);
  int index = IndexOfPropName(props, name);
  if (index >= 0) props.SetObject(index, kind);
}

namespace {

std::string_view HoldingProperty(std::string_view streamName) {
  return streamName.substr(0, streamName.find('.'));
}

}  // namespace

void SetBinary(ObjectData& record, std::string_view streamName, std::string_view bytes) {
  SetProp(record, HoldingProperty(streamName), BinaryValueText(bytes.size()), vkBinary);
  if (!record.Binary) record.Binary = std::make_unique<BinaryValues>();
  record.Binary->push_back({std::string(streamName), std::string(bytes)});
}

std::string BinaryValueText(std::size_t size) {
  std::string digits = std::to_string(size);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return "(binary data, " + grouped + (size == 1 ? " byte)" : " bytes)");
}

std::vector<const BinaryValue*> BinaryValuesOf(const ObjectData& record, std::string_view name) {
  std::vector<const BinaryValue*> values;
  if (record.Binary)
    for (const BinaryValue& value : *record.Binary)
      if (AnsiSameText(HoldingProperty(value.streamName), name)) values.push_back(&value);
  return values;
}

std::string PropNameAt(const PropList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return std::string();
  std::string_view text = list->Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(text.substr(0, eq));
}

int IndexOfPropName(const PropList& list, std::string_view name) {
  if (!name.empty()) return list.IndexOfExactName(name);
  // An entry without "=" has the empty name part too; no stored property has it.
  for (int i = 0; i < list.Count(); ++i) {
    std::string_view text = list.Get(i);
    if (text.empty() || text.front() == '=' || text.find('=') == std::string_view::npos) return i;
  }
  return -1;
}

}  // namespace pw
