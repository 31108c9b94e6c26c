#pragma once
// Turning a stored property value into Object Pascal source text.

#include <string>
#include <string_view>

#include "generate/code_text.h"
#include "scan/class_catalogue.h"
#include "scan/object_data.h"

namespace pw {

// A string literal that compiles and means the same to every compiler: apostrophes doubled,
// control characters as #n and every character beyond ASCII as #$XXXX (a surrogate pair above
// U+FFFF) between quoted runs ('a'#13#10'b', 'Caf'#$00E9), and '' only for the empty text.
// With the unit's {$codepage utf8} Free Pascal takes four-digit codes for characters; Delphi
// does so anyway.
std::string PascalString(std::string_view text);

// vkPlain: the value unchanged, when it is a PlainValue (origin names it in the error
// otherwise); vkQuoted: PascalString; any other kind: nothing. Kind vkNone takes the kind of
// typeName from the catalogue (vkPlain without one).
CodeText FormatValue(std::string_view value, std::string_view typeName, ValueKind kind,
                     const TpropertyMasterList* catalogue, const CodeOrigin& origin);

}  // namespace pw
