#pragma once
// Single characters by the system's Unicode tables: their other letter case and whether they
// are letters. Windows-1252's letters keep the results of its own case rules.

namespace pw {

// The simple upper or lower case mapping, kept only where both cases have UTF-8 encodings of
// one length, so that texts equal ignoring case are equally long. Windows-1252's letters fold
// as before (sharp s, micro sign and florin have no other case).
char32_t UpperChar(char32_t cp);
char32_t LowerChar(char32_t cp);

// Letters and digits of any script, as names in forms may hold them.
bool IsLetterOrDigitChar(char32_t cp);

}  // namespace pw
