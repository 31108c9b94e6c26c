#pragma once
// Numbers of the form stream as value texts: floating values as the shortest decimal that
// reads back to the same value, and the 80-bit extended format decoded without the FPU.

#include <cstdint>
#include <string>

namespace pw {

// The shortest round-trip decimal, as std::to_chars writes it ("1.5", "12", "1e+20").
std::string ShortestDecimal(double value);
std::string ShortestDecimal(float value);

// Ten little-endian bytes of an 80-bit extended value (64-bit mantissa with its integer bit,
// 15-bit exponent, sign) to the nearest double; out of range gives an infinity.
double ExtendedToDouble(const std::uint8_t* bytes);

}  // namespace pw
