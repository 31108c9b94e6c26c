#pragma once
// Windows-1252 ("ANSI") text: case folding and conversion to and from Unicode.
// Core texts are Windows-1252 bytes; only the front ends see UTF-8.

#include <string>
#include <string_view>

namespace pw {

// Case folding of the ANSI comparisons: accented letters included (e0..fe <-> c0..de but f7/d7,
// and the pairs 9a/8a, 9c/8c, 9e/8e, ff/9f).
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
bool AnsiSameText(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, ignoring case.
int AnsiCompareText(std::string_view a, std::string_view b);

// Upper-cases a to z only: the line search's rule.
std::string UpperAZ(std::string_view s);

// The five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) map to U+0081..U+009D and back.
std::string Win1252ToUtf8(std::string_view ansi);
// A character Windows-1252 lacks, or each invalid UTF-8 sequence, becomes one '?'.
std::string Utf8ToWin1252(std::string_view utf8);
std::string Utf16ToWin1252(std::u16string_view utf16);
// The Windows-1252 byte for a Unicode code point, or '?' when it has none.
char CodePointToWin1252(char32_t cp);
char32_t Win1252ToCodePoint(char c);
bool IsValidUtf8(std::string_view s);

}  // namespace pw
