#pragma once
// Which texts the generator may write into code as they stand: names that Pascal reads as one
// identifier, and values that it reads as one number, name or set. Anything else would break
// the unit, or split its lines where the text holds a line break.

#include <string_view>

#include "generate/component_unit.h"

namespace pw {

// A letter or "_", then letters, digits and "_"; bytes from 80 (hexadecimal) on count as
// letters, whatever the encoding makes of them.
bool IsIdentifier(std::string_view text);
// Identifiers joined by ".".
bool IsQualifiedIdentifier(std::string_view text);
// A number ("-11", "1.5", "1e-04", "$FF"), a qualified identifier, or a set of identifiers and
// integers ("[]", "[fsBold, fsItalic]").
bool IsPlainValue(std::string_view text);

// Raises "The <what> '<text>' of <owner> is not an identifier" (" of <owner>" only with an
// owner); qualified: identifiers joined by "." pass too.
void RequireIdentifier(std::string_view text, std::string_view what, std::string_view owner = {},
                       bool qualified = false);

// The names of the input that go into the unit: its unit and component names, the objects'
// names (where they have one) and classes below the root, and the published rows' names and
// types.
void CheckNamesForCode(const GenerationInput& input);

}  // namespace pw
