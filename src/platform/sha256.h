#pragma once
// SHA-256 of a run of bytes, for naming binary data by its content without showing it.

#include <string>
#include <string_view>

namespace pw {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace pw
