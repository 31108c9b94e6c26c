#pragma once
// printf-like formatting of generated lines and messages: %s, %d and %2.2d (at least two digits).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pw {

using FormatArg = std::variant<std::string_view, long long>;

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);
// The same, behind what out holds, from count arguments.
void AppendFormatted(std::string& out, std::string_view pattern, const FormatArg* args,
                     std::size_t count);

// text with each control character as '?', for a message that shows what an input holds: a
// byte 0 would end the message, a line break or an escape sequence would disturb the terminal.
std::string Printable(std::string_view text);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  [[maybe_unused]] auto arg = [](const auto& a) -> FormatArg {  // unused for a bare pattern
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_integral_v<T>)
      return static_cast<long long>(a);
    else
      return std::string_view(a);
  };
  return FormatList(pattern, {arg(args)...});
}

}  // namespace pw
