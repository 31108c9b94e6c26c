#include "scan/text_form_number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "scan/value_code.h"

namespace pw {

namespace {

// The widest float at hand: on x86 this is the 80-bit extended format itself, so the digits
// are rounded once, to the very bits the designer stores.
using Wide = long double;
constexpr bool kWideIsExtended =
    std::numeric_limits<Wide>::digits == 64 && std::numeric_limits<Wide>::max_exponent == 16384;

void AppendLittleEndian(std::string& out, std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool ParseWide(std::string_view digits, Wide& value) {
  std::from_chars_result result =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size() &&
         std::isfinite(value);
}

// The ten bytes of an extended value: 64-bit mantissa with its integer bit, then 15-bit
// exponent and sign.
void AppendExtended(std::string& out, Wide value) {
  if constexpr (kWideIsExtended) {
    char bytes[sizeof(Wide)];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, 10);
  } else {
    // Every double is exact in the extended format.
    double d = static_cast<double>(value);
    std::uint16_t signAndExponent = std::signbit(d) ? 0x8000 : 0;
    std::uint64_t mantissa = 0;
    if (d != 0) {
      int exponent = 0;
      double fraction = std::frexp(std::fabs(d), &exponent);  // in [0.5, 1)
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
      signAndExponent = static_cast<std::uint16_t>(signAndExponent | (exponent - 1 + 16383));
    }
    AppendLittleEndian(out, mantissa, 8);
    AppendLittleEndian(out, signAndExponent, 2);
  }
}

}  // namespace

std::optional<std::int64_t> ParseTextInteger(std::string_view digits) {
  std::uint64_t value = 0;
  if (!digits.empty() && digits[0] == '$') {
    digits.remove_prefix(1);
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 16) return std::nullopt;
    for (char c : digits) {
      int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(value);
  }
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (char c : digits) {
    auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

void AppendInteger(std::string& out, std::int64_t value) {
  // Made whole first and appended in one step: most properties are small integers.
  char bytes[kMaxIntegerBytes];
  out.append(bytes, WriteInteger(bytes, value));
}

std::size_t WriteInteger(char* bytes, std::int64_t value) {
  int size = 8;
  bytes[0] = static_cast<char>(kInt64);
  if (value >= -128 && value <= 127) {
    bytes[0] = static_cast<char>(kInt8);
    size = 1;
  } else if (value >= -32768 && value <= 32767) {
    bytes[0] = static_cast<char>(kInt16);
    size = 2;
  } else if (value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max()) {
    bytes[0] = static_cast<char>(kInt32);
    size = 4;
  }
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return static_cast<std::size_t>(1 + size);
}

bool AppendFloat(std::string& out, std::string_view digits, char floatType) {
  Wide value = 0;
  if (!ParseWide(digits, value)) return false;
  switch (floatType) {
    case 's': {
      auto single = static_cast<float>(value);
      if (!std::isfinite(single)) return false;
      std::uint32_t bits;
      std::memcpy(&bits, &single, sizeof bits);
      out += static_cast<char>(kSingle);
      AppendLittleEndian(out, bits, 4);
      return true;
    }
    case 'd': {
      auto date = static_cast<double>(value);
      if (!std::isfinite(date)) return false;
      std::uint64_t bits;
      std::memcpy(&bits, &date, sizeof bits);
      out += static_cast<char>(kDate);
      AppendLittleEndian(out, bits, 8);
      return true;
    }
    case 'c': {
      // The digits count ten-thousandths, rounded to the nearest (even) count.
      Wide count = std::nearbyint(value);
      if (!(std::fabs(count) < std::ldexp(Wide{1}, 63))) return false;
      out += static_cast<char>(kCurrency);
      AppendLittleEndian(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(count)), 8);
      return true;
    }
    default:
      out += static_cast<char>(kExtended);
      AppendExtended(out, value);
      return true;
  }
}

}  // namespace pw
