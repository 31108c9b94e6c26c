#pragma once
// The value-type codes and object header flags of the binary form stream.

#include <cstdint>

namespace pw {

enum ValueCode : std::uint8_t {
  kNull = 0,
  kList = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kExtended = 5,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kBinary = 10,
  kSet = 11,
  kLString = 12,
  kNil = 13,
  kCollection = 14,
  kSingle = 15,
  kCurrency = 16,
  kDate = 17,
  kWString = 18,
  kInt64 = 19,
  kUtf8String = 20,
  kDouble = 21,
};

// A byte F0..FF ahead of an object's class name carries these flags in its low bits.
constexpr std::uint8_t kFlagsMarker = 0xF0;
constexpr std::uint8_t kInheritedFlag = 0x01;
constexpr std::uint8_t kChildPosFlag = 0x02;
constexpr std::uint8_t kInlineFlag = 0x04;

}  // namespace pw
