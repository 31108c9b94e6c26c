#include "generate/format_value.h"

#include "generate/code_names.h"
#include "platform/error.h"
#include "platform/format.h"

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

std::string PlainValue(std::string_view value) {
  if (value.empty() || IsPlainValue(value)) return std::string(value);
  throw Error(Format("Cannot write '%s' unquoted: it is no number, name or set", value));
}

std::string FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                        const TpropertyMasterList* catalogue) {
  if (kind == vkNone) kind = catalogue ? catalogue->KindOfType(typeName) : vkPlain;
  switch (kind) {
    case vkPlain:
      return PlainValue(value);
    case vkQuoted:
      return PascalString(value);
    default:
      return std::string();
  }
}

}  // namespace pw
