#pragma once
// Turning a stored property value into Object Pascal source text.

#include <string>
#include <string_view>

#include "scan/class_catalogue.h"
#include "scan/object_data.h"

namespace pw {

// A string literal that compiles and means the same to every compiler: apostrophes doubled,
// control characters as #n and every character beyond ASCII as #$XXXX (a surrogate pair above
// U+FFFF) between quoted runs ('a'#13#10'b', 'Caf'#$00E9), and '' only for the empty text.
// With the unit's {$codepage utf8} Free Pascal takes four-digit codes for characters; Delphi
// does so anyway.
std::string PascalString(std::string_view text);

// The value unchanged, when it can stand in code unquoted (IsPlainValue, or empty); raises
// "Cannot write '%s' unquoted: it is no number, name or set" otherwise.
std::string PlainValue(std::string_view value);

// vkPlain: PlainValue; vkQuoted: PascalString; any other kind: empty. Kind vkNone takes the
// kind of typeName from the catalogue (vkPlain without one).
std::string FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                        const TpropertyMasterList* catalogue);

}  // namespace pw
