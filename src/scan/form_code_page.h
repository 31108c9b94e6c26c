#pragma once
// Which code page a form's ANSI strings are in: the user's choice, else the one that the root
// font's character set names, else Windows-1252.

#include <string_view>

namespace pw {

constexpr int kDefaultCodePage = 1252;

// The code page of a Windows character set, as a form stores it (GB2312_CHARSET, or its number
// 134): 936. 0 for a set that names none: DEFAULT_CHARSET and OEM_CHARSET stand for the writer's
// system code pages, unknown here, and SYMBOL_CHARSET for glyphs.
int CharsetCodePage(std::string_view charset);

// Whether a root property stores the font's character set.
bool IsCharsetProperty(std::string_view name);

// chosen when given (not 0), else what charset names, else Windows-1252.
int FormCodePage(int chosen, std::string_view charset);

}  // namespace pw
