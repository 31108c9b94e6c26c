#pragma once
// Text that generation writes as code, and the checks that make it. A name must be an
// identifier, a value written unquoted exactly one token of its kind, a literal what it says;
// the printer takes nothing else, so no text of a form, project or command line becomes code
// unchecked, whichever emitter writes it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/format.h"

namespace pw {

// A pattern of generated code: a constant of the program, never a text it read.
class CodePattern {
 public:
  consteval CodePattern(const char* text) : CodePattern(std::string_view(text)) {}
  consteval CodePattern(std::string_view text) : text_(text) {
    // Where its %s stand, found as the program is compiled: most lines are filled from them.
    simple_ = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '%') continue;
      if (i + 1 >= text.size() || text[i + 1] != 's' || holes_ == kMostHoles) {
        simple_ = false;
        return;
      }
      hole_[holes_++] = static_cast<std::uint16_t>(i++);
    }
  }
  std::string_view Text() const { return text_; }
  // A pattern of %s alone (no %d, no %%, not too many), and where they stand.
  bool Simple() const { return simple_; }
  std::size_t Holes() const { return holes_; }
  std::size_t Hole(std::size_t i) const { return hole_[i]; }

 private:
  static constexpr std::size_t kMostHoles = 8;
  std::string_view text_;
  bool simple_ = false;
  std::size_t holes_ = 0;
  std::array<std::uint16_t, kMostHoles> hole_{};
};

// Where a text comes from, for the message that refuses it: what it is, and the object and
// property it belongs to, where it has them ("The value", "OkButton", "Cursor").
struct CodeOrigin {
  std::string_view what;
  std::string_view object = {};
  std::string_view property = {};
};

class CodeText {
 public:
  CodeText() = default;  // nothing
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  std::string Release() && { return std::move(text_); }

 private:
  explicit CodeText(std::string text) : text_(std::move(text)) {}
  std::string text_;

  friend CodeText Identifier(std::string_view, const CodeOrigin&);
  friend CodeText QualifiedIdentifier(std::string_view, const CodeOrigin&);
  friend CodeText TypeName(std::string_view, const CodeOrigin&);
  friend CodeText PlainValue(std::string_view, const CodeOrigin&);
  friend CodeText StringLiteral(std::string_view);
  template <typename... Args>
  friend CodeText CodeLine(CodePattern, const Args&...);
};

// Each raises pw::Error with "<what> of <object>.<property> is not ...: <text>", or
// "<what> ... is empty" for an empty name.

// Whether Identifier takes text.
bool IsIdentifier(std::string_view text);

// One identifier that is no reserved word: letters (of any script), digits and "_", not
// beginning with a digit.
CodeText Identifier(std::string_view text, const CodeOrigin& origin);
// Nothing for an empty text: the named root and objects the form left unnamed have no name.
CodeText OptionalIdentifier(std::string_view text, const CodeOrigin& origin);
// Identifiers joined by points: Font.Style, Lines.Strings.
CodeText QualifiedIdentifier(std::string_view text, const CodeOrigin& origin);
// A qualified identifier or string, or "array of" one of them.
CodeText TypeName(std::string_view text, const CodeOrigin& origin);
// A value written unquoted: exactly one number (a sign, $ hex, decimals and an exponent
// allowed), qualified identifier, set of identifiers, numbers or character codes, nil, or run
// of character codes. Nothing for an empty text.
CodeText PlainValue(std::string_view text, const CodeOrigin& origin);
// text as a string literal (PascalString).
CodeText StringLiteral(std::string_view text);

// pattern with its %s filled by checked texts and its %d by numbers, behind what out holds.
template <typename... Args>
void AppendCodeLine(std::string& out, CodePattern pattern, const Args&... args) {
  [[maybe_unused]] auto arg = [](const auto& a) -> FormatArg {  // unused for a bare pattern
    using T = std::decay_t<decltype(a)>;
    static_assert(std::is_same_v<T, CodeText> || std::is_integral_v<T>,
                  "generated code takes checked texts and numbers only");
    if constexpr (std::is_integral_v<T>)
      return static_cast<long long>(a);
    else
      return std::string_view(a.Text());
  };
  if constexpr (sizeof...(Args) > 0 && (std::is_same_v<Args, CodeText> && ...)) {
    if (pattern.Simple() && pattern.Holes() == sizeof...(Args)) {
      const std::string_view texts[] = {std::string_view(args.Text())...};
      const std::string_view text = pattern.Text();
      std::size_t size = text.size() - 2 * sizeof...(Args);
      for (std::string_view t : texts) size += t.size();
      const std::size_t start = out.size();
      out.resize(start + size);
      char* at = out.data() + start;
      auto put = [&at](const char* data, std::size_t n) {
        if (n > 0) std::memcpy(at, data, n);
        at += n;
      };
      std::size_t from = 0;
      for (std::size_t i = 0; i < sizeof...(Args); ++i) {
        const std::size_t hole = pattern.Hole(i);
        put(text.data() + from, hole - from);
        put(texts[i].data(), texts[i].size());
        from = hole + 2;
      }
      put(text.data() + from, text.size() - from);
      return;
    }
  }
  if constexpr (sizeof...(Args) == 0) {
    AppendFormatted(out, pattern.Text(), nullptr, 0);
  } else {
    const FormatArg list[] = {arg(args)...};
    AppendFormatted(out, pattern.Text(), list, sizeof...(Args));
  }
}

// The same as a text of its own.
template <typename... Args>
CodeText CodeLine(CodePattern pattern, const Args&... args) {
  std::string text;
  AppendCodeLine(text, pattern, args...);
  return CodeText(std::move(text));
}

}  // namespace pw
