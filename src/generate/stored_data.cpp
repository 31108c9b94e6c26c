#include "generate/stored_data.h"

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/utf8.h"

namespace pw {

namespace {

constexpr std::uint16_t kRcData = 10;
constexpr char kBinaryCode = 10;  // the stream's value code of binary data

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void PadToFour(std::string& out) {
  while (out.size() % 4) out += '\0';
}

void AppendShortString(std::string& out, std::string_view text, std::string_view what) {
  if (text.size() > 255)
    throw Error(Format("The %s '%s' is too long for a form stream", what, text));
  out += static_cast<char>(text.size());
  out += text;
}

// One entry: its header (type and name, ordinal or text) and its data.
void AppendResource(std::string& out, std::uint16_t type, std::string_view name,
                    std::string_view data) {
  std::string ids;
  AppendLittleEndian(ids, 0xFFFF, 2);
  AppendLittleEndian(ids, type, 2);
  if (name.empty()) {
    AppendLittleEndian(ids, 0xFFFF, 2);
    AppendLittleEndian(ids, 0, 2);
  } else {
    for (char ch : name) AppendLittleEndian(ids, static_cast<unsigned char>(ch), 2);
    AppendLittleEndian(ids, 0, 2);
  }
  PadToFour(ids);
  AppendLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
  AppendLittleEndian(out, static_cast<std::uint32_t>(8 + ids.size() + 16), 4);
  out += ids;
  AppendLittleEndian(out, 0, 4);                          // data version
  AppendLittleEndian(out, name.empty() ? 0 : 0x1030, 2);  // moveable, pure, discardable
  AppendLittleEndian(out, 0, 2);                          // language
  AppendLittleEndian(out, 0, 4);                          // version
  AppendLittleEndian(out, 0, 4);                          // characteristics
  out += data;
  PadToFour(out);
}

// A type or name of an entry header from at: an ordinal, or text of 16-bit units to a zero
// (taken as ASCII, the only text this program writes). False when the header ends first.
bool ReadId(std::string_view header, std::size_t& at, bool& ordinal, std::uint32_t& number,
            std::string& text) {
  if (at + 2 > header.size()) return false;
  if (LittleEndianAt(header, at, 2) == 0xFFFF) {
    if (at + 4 > header.size()) return false;
    ordinal = true;
    number = LittleEndianAt(header, at + 2, 2);
    at += 4;
    return true;
  }
  ordinal = false;
  text.clear();
  for (;;) {
    if (at + 2 > header.size()) return false;
    std::uint32_t unit = LittleEndianAt(header, at, 2);
    at += 2;
    if (unit == 0) return true;
    text += unit < 128 ? static_cast<char>(unit) : '?';
  }
}

}  // namespace

std::string ObjectStream(std::string_view className, std::string_view objectName,
                         const std::vector<const BinaryValue*>& values) {
  std::string out = "TPF0";
  AppendShortString(out, className, "class name");
  AppendShortString(out, objectName, "object name");
  for (const BinaryValue* value : values) {
    AppendShortString(out, value->streamName, "property name");
    out += kBinaryCode;
    AppendLittleEndian(out, static_cast<std::uint32_t>(value->bytes.size()), 4);
    out += value->bytes;
  }
  out += '\0';  // end of the properties
  out += '\0';  // end of the children
  return out;
}

std::string StoredResourceName(std::string_view componentClassName, std::string_view objectName,
                               int number) {
  std::string name = UpperAZ(componentClassName) + "_";
  if (IsAscii(objectName) && IsAscii(componentClassName) && !objectName.empty())
    return name + UpperAZ(objectName);
  return name + std::to_string(number);
}

std::string ResourceFile(const std::vector<StoredResource>& resources) {
  std::string out;
  AppendResource(out, 0, "", "");
  for (const StoredResource& resource : resources)
    AppendResource(out, kRcData, resource.name, resource.bytes);
  return out;
}

std::vector<StoredResource> ReadResourceFile(std::string_view bytes, bool& ok) {
  std::vector<StoredResource> out;
  ok = false;
  std::size_t at = 0;
  bool first = true;
  while (at < bytes.size()) {
    if (at + 8 > bytes.size()) return {};
    std::uint64_t dataSize = LittleEndianAt(bytes, at, 4);
    std::uint64_t headerSize = LittleEndianAt(bytes, at + 4, 4);
    if (headerSize < 8 + 16 || at + headerSize + dataSize > bytes.size()) return {};
    std::string_view header = bytes.substr(at, static_cast<std::size_t>(headerSize));
    std::size_t id = 8;
    bool typeOrdinal = false, nameOrdinal = false;
    std::uint32_t type = 0, number = 0;
    std::string typeText, name;
    if (!ReadId(header, id, typeOrdinal, type, typeText) ||
        !ReadId(header, id, nameOrdinal, number, name))
      return {};
    std::string_view data =
        bytes.substr(at + static_cast<std::size_t>(headerSize), static_cast<std::size_t>(dataSize));
    // The empty entry that opens the file has type and name 0.
    bool opening = first && typeOrdinal && type == 0 && dataSize == 0;
    if (!opening) {
      if (!typeOrdinal || type != kRcData || nameOrdinal) return {};
      out.push_back({std::move(name), std::string(data)});
    }
    first = false;
    at += static_cast<std::size_t>(headerSize + dataSize);
    at = (at + 3) / 4 * 4;
  }
  ok = !first;
  return out;
}

bool IsStoredDataFile(std::string_view bytes, std::string_view componentClassName) {
  bool ok = false;
  std::vector<StoredResource> resources = ReadResourceFile(bytes, ok);
  if (!ok) return false;
  const std::string prefix = UpperAZ(componentClassName) + "_";
  for (const StoredResource& resource : resources)
    if (!resource.name.starts_with(prefix) || !resource.bytes.starts_with("TPF0")) return false;
  return true;
}

}  // namespace pw
