#pragma once
// Writes binary form streams byte by byte for tests: value codes with their data, property
// names, object headers and the closing zeros, in the order a test calls them.
//
//   StreamBuilder s;
//   s.Signature().Object("TForm1", "Form1").Name("Left").Int16(195).End().End();

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pw::test {

class StreamBuilder {
 public:
  // Raw bytes.
  StreamBuilder& Byte(std::uint8_t b) {
    bytes_ += static_cast<char>(b);
    return *this;
  }
  StreamBuilder& Bytes(std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) Byte(b);
    return *this;
  }
  StreamBuilder& Raw(std::string_view text) {
    bytes_.append(text);
    return *this;
  }
  StreamBuilder& LittleEndian(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  // A length byte and the characters (at most 255 are meant).
  StreamBuilder& Short(std::string_view text) {
    Byte(static_cast<std::uint8_t>(text.size()));
    return Raw(text);
  }

  // Structure.
  StreamBuilder& Signature() { return Raw("TPF0"); }
  StreamBuilder& Object(std::string_view className, std::string_view objectName) {
    return Short(className).Short(objectName);
  }
  // A header with a flags byte (F0..FF); childPos is written as an 8-bit integer value when
  // the flags ask for it.
  StreamBuilder& FlaggedObject(std::uint8_t flagsByte, std::string_view className,
                               std::string_view objectName, int childPos = 0) {
    Byte(flagsByte);
    if (flagsByte & 0x02) Int8(childPos);
    return Object(className, objectName);
  }
  StreamBuilder& End() { return Byte(0); }
  StreamBuilder& Name(std::string_view propertyName) { return Short(propertyName); }

  // Values: the code byte and its data.
  StreamBuilder& List() { return Byte(1); }
  StreamBuilder& Int8(int v) { return Byte(2).LittleEndian(static_cast<std::uint64_t>(v), 1); }
  StreamBuilder& Int16(int v) { return Byte(3).LittleEndian(static_cast<std::uint64_t>(v), 2); }
  StreamBuilder& Int32(std::int64_t v) {
    return Byte(4).LittleEndian(static_cast<std::uint64_t>(v), 4);
  }
  StreamBuilder& Int64(std::int64_t v) {
    return Byte(19).LittleEndian(static_cast<std::uint64_t>(v), 8);
  }
  // The smallest integer code that holds v, as the designer writes integers.
  StreamBuilder& Integer(std::int64_t v) {
    if (v >= -128 && v <= 127) return Int8(static_cast<int>(v));
    if (v >= -32768 && v <= 32767) return Int16(static_cast<int>(v));
    if (v >= INT32_MIN && v <= INT32_MAX) return Int32(v);
    return Int64(v);
  }
  StreamBuilder& Extended(std::uint64_t mantissa, std::uint16_t signAndExponent) {
    return Byte(5).LittleEndian(mantissa, 8).LittleEndian(signAndExponent, 2);
  }
  StreamBuilder& String(std::string_view s) { return Byte(6).Short(s); }
  StreamBuilder& Ident(std::string_view s) { return Byte(7).Short(s); }
  StreamBuilder& False() { return Byte(8); }
  StreamBuilder& True() { return Byte(9); }
  StreamBuilder& Binary(std::string_view data) {
    return Byte(10).LittleEndian(data.size(), 4).Raw(data);
  }
  StreamBuilder& Set(std::initializer_list<std::string_view> members) {
    Byte(11);
    for (std::string_view m : members) Short(m);
    return End();
  }
  StreamBuilder& LongString(std::string_view s) {
    return Byte(12).LittleEndian(s.size(), 4).Raw(s);
  }
  StreamBuilder& Nil() { return Byte(13); }
  StreamBuilder& Collection() { return Byte(14); }
  StreamBuilder& Single(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Byte(15).LittleEndian(bits, 4);
  }
  StreamBuilder& Currency(std::int64_t tenThousandths) {
    return Byte(16).LittleEndian(static_cast<std::uint64_t>(tenThousandths), 8);
  }
  StreamBuilder& Date(double d) { return Byte(17).LittleEndian(DoubleBits(d), 8); }
  StreamBuilder& WideString(std::u16string_view s) {
    Byte(18).LittleEndian(s.size(), 4);
    for (char16_t unit : s) LittleEndian(unit, 2);
    return *this;
  }
  StreamBuilder& Utf8String(std::string_view s) {
    return Byte(20).LittleEndian(s.size(), 4).Raw(s);
  }
  StreamBuilder& Double(double d) { return Byte(21).LittleEndian(DoubleBits(d), 8); }

  // A string list property: name, list code, one string item per line, closing 0.
  StreamBuilder& Strings(std::string_view propertyName,
                         std::initializer_list<std::string_view> lines) {
    Name(propertyName).List();
    for (std::string_view line : lines) String(line);
    return End();
  }
  // Collection items: Item() opens one (after an optional order value), End() closes it;
  // the collection itself is closed with End() too.
  StreamBuilder& Item() { return List(); }

  const std::string& Str() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  static std::uint64_t DoubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
  }
  std::string bytes_;
};

}  // namespace pw::test
