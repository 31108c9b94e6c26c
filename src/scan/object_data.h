#pragma once
// The record on every component-tree node and the property list of Name=Value entries, each
// tagged with a ValueKind.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/compact_string.h"
#include "platform/string_list.h"
#include "platform/utf8.h"

namespace pw {

enum ValueKind : int {
  vkNone = 0,
  vkPlain = 1,
  vkQuoted = 2,
  vkSkipped = 3,
  vkCollection = 4,
  vkStringList = 5,
  // Binary data (a picture, a glyph, an image list's images): shown by its size; its bytes
  // stay beside the entry, in the record's Binary.
  vkBinary = 6,
};

// Entries are Name=Value texts; each entry's object is its ValueKind.
using PropList = StringList;

constexpr std::size_t kShortTextLength = 64;

// A binary value as the form stores it: the property's full stream name (Picture.Data, Bitmap)
// and its bytes.
struct BinaryValue {
  std::string streamName;
  std::string bytes;
};
using BinaryValues = std::vector<BinaryValue>;
std::string ShortText(std::string_view text);  // cut to 64 characters

// A property list that may be absent, used like a pointer to one. The list lives in the record
// itself, so the entries of a record cost one block of memory, the list's own.
class OptionalPropList {
 public:
  OptionalPropList() = default;
  OptionalPropList(OptionalPropList&&) noexcept = default;
  OptionalPropList& operator=(OptionalPropList&&) noexcept = default;

  explicit operator bool() const { return present_; }
  PropList* get() { return present_ ? &list_ : nullptr; }
  const PropList* get() const { return present_ ? &list_ : nullptr; }
  // Only when present.
  PropList* operator->() { return &list_; }
  const PropList* operator->() const { return &list_; }
  PropList& operator*() { return list_; }
  const PropList& operator*() const { return list_; }
  friend bool operator==(const OptionalPropList& props, std::nullptr_t) { return !props.present_; }

  PropList& Ensure() {
    present_ = true;
    return list_;
  }

 private:
  PropList list_;
  bool present_ = false;
};

struct ObjectData {
  // Sixteen bytes each, as a tree holds two per node: most names fit in place.
  CompactString ObjName;   // at most 64 characters
  CompactString ObjClass;  // at most 64 characters
  OptionalPropList Props;  // absent until the first entry
  bool IsComponent = false;
  // Written "inherited" or "inline": an ancestor's or a frame's own form file holds the rest
  // of the object, which this form stores only where it differs.
  bool IsInherited = false;
  bool IsInline = false;
  // The record's binary values in stream order; absent when it stores none.
  std::unique_ptr<BinaryValues> Binary;

  ObjectData() = default;
  ObjectData(std::string_view objName, std::string_view objClass, bool isComponent)
      : ObjName(FirstChars(objName, kShortTextLength)),
        ObjClass(FirstChars(objClass, kShortTextLength)),
        IsComponent(isComponent) {}
};

// Appends line unchanged with kind vkNone, creating Props when absent.
void AddItem(ObjectData& record, std::string_view line);
// Name-value write ignoring case (an empty value deletes), then the kind by exact name.
void SetProp(ObjectData& record, std::string_view name, std::string_view value, ValueKind kind);
// Stores a binary value: the entry of the stream name up to its first "." (the property that
// holds the data, as a list's entry names its list) with BinaryValueText and vkBinary, and the
// bytes under the full stream name.
void SetBinary(ObjectData& record, std::string_view streamName, std::string_view bytes);
// "(binary data, 4,118 bytes)".
std::string BinaryValueText(std::size_t size);
// The binary values whose stream name up to its first "." is name, ignoring case.
std::vector<const BinaryValue*> BinaryValuesOf(const ObjectData& record, std::string_view name);
// The name part of entry index; empty when list is absent, index is past the end, or no "=".
std::string PropNameAt(const PropList* list, int index);
// First entry whose PropNameAt equals name exactly; -1 when none.
int IndexOfPropName(const PropList& list, std::string_view name);
inline ValueKind KindAt(const PropList& list, int index) {
  return static_cast<ValueKind>(list.Object(index));
}

}  // namespace pw
