#pragma once
// The letter-case rules of the "Ansi" comparisons, on UTF-8 texts: letters of every script
// fold (unicode_chars.h), Windows-1252's letters as its own rules say.

#include <string>
#include <string_view>

namespace pw {

std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// In place, for keys built again and again; the byte length never changes.
void AnsiUpperCaseInPlace(std::string& s);
bool AnsiSameText(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, ignoring case; characters order by their upper-case code points.
int AnsiCompareText(std::string_view a, std::string_view b);

// Upper-cases a to z only: the line search's rule.
std::string UpperAZ(std::string_view s);

}  // namespace pw
