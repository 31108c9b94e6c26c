#pragma once
// Turning a stored property value into Object Pascal source text.

#include <string>
#include <string_view>

#include "scan/class_catalogue.h"
#include "scan/object_data.h"

namespace pw {

// A string literal that compiles: apostrophes doubled, each character below 32 as #n between
// quoted runs ('a'#13#10'b', #9'x'), and '' only for the empty text.
std::string PascalString(std::string_view text);

// The value unchanged, when it can stand in code unquoted (IsPlainValue, or empty); raises
// "Cannot write '%s' unquoted: it is no number, name or set" otherwise.
std::string PlainValue(std::string_view value);

// vkPlain: PlainValue; vkQuoted: PascalString; any other kind: empty. Kind vkNone takes the
// kind of typeName from the catalogue (vkPlain without one).
std::string FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                        const TpropertyMasterList* catalogue);

}  // namespace pw
