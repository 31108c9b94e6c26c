#include "scan/stream_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pw {

namespace {

template <typename Float>
std::string Shortest(Float value) {
  char buffer[64];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestDecimal(double value) { return Shortest(value); }
std::string ShortestDecimal(float value) { return Shortest(value); }

double ExtendedToDouble(const std::uint8_t* bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
  bool negative = (signAndExponent & 0x8000u) != 0;
  int exponent = static_cast<int>(signAndExponent & 0x7FFFu);
  double magnitude;
  if (exponent == 0x7FFF) {
    // The integer bit aside, a zero fraction is an infinity and anything else not a number.
    magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::quiet_NaN();
  } else {
    // value = mantissa * 2^(exponent - 16383 - 63); a zero exponent marks a denormal.
    int power = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    magnitude = std::ldexp(static_cast<double>(mantissa), power);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace pw
