#include "generate/format_value.h"

#include "platform/utf8.h"

namespace pw {

namespace {

void AppendHexCode(std::string& out, char32_t unit) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "#$";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

}  // namespace

std::string PascalString(std::string_view text) {
  if (text.empty()) return "''";
  std::string out;
  out.reserve(text.size() + 2);
  bool quoted = false;
  auto unquote = [&] {
    if (quoted) out += '\'';
    quoted = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    auto code = static_cast<unsigned char>(ch);
    if (code >= 32 && code < 127) {
      if (!quoted) out += '\'';
      quoted = true;
      out += ch;
      if (ch == '\'') out += '\'';
      ++i;
      continue;
    }
    unquote();
    if (code < 128) {
      out += '#';
      out += std::to_string(code);
      ++i;
      continue;
    }
    char32_t cp = DecodeUtf8(text, i);
    if (cp == kInvalidChar) cp = kReplacementChar;
    if (cp > 0xFFFF) {
      AppendHexCode(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendHexCode(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      AppendHexCode(out, cp);
    }
  }
  unquote();
  return out;
}

CodeText FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                     const TpropertyMasterList* catalogue, const CodeOrigin& origin) {
  if (kind == vkNone) kind = catalogue ? catalogue->KindOfType(typeName) : vkPlain;
  switch (kind) {
    case vkPlain:
      return PlainValue(value, origin);
    case vkQuoted:
      return StringLiteral(value);
    default:
      return CodeText();
  }
}

}  // namespace pw
