#include "generate/format_value.h"

namespace pw {

std::string PascalString(std::string_view text) {
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (char ch : text) {
    auto code = static_cast<unsigned char>(ch);
    if (code < 32) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(code);
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    out += ch;
    if (ch == '\'') out += '\'';
  }
  if (quoted) out += '\'';
  return out;
}

std::string FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                        const TpropertyMasterList* catalogue) {
  if (kind == vkNone) kind = catalogue ? catalogue->KindOfType(typeName) : vkPlain;
  switch (kind) {
    case vkPlain:
      return std::string(value);
    case vkQuoted:
      return PascalString(value);
    default:
      return std::string();
  }
}

}  // namespace pw
