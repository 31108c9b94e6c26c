#pragma once
// The numbers of a text form as the designer's conversion stores them in the binary stream.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

// A decimal integer (with an optional "-") or "$" and up to 16 hexadecimal digits (taken as the
// 64 bits of the number); nothing when it lies outside 64 bits.
std::optional<std::int64_t> ParseTextInteger(std::string_view digits);

// Appends the value code and data of an integer in the smallest type that holds it: 8, 16,
// 32 or 64 bits.
void AppendInteger(std::string& out, std::int64_t value);
// The same written at to, which has room for kMaxIntegerBytes; returns the bytes written.
constexpr std::size_t kMaxIntegerBytes = 9;
std::size_t WriteInteger(char* to, std::int64_t value);

// Appends the value code and data of a float written as digits (without its suffix): extended
// (80 bits) when floatType is 0, single for 's', date for 'd', and for 'c' a currency, whose
// digits give the count of ten-thousandths. False when the value is out of range.
bool AppendFloat(std::string& out, std::string_view digits, char floatType);

}  // namespace pw
