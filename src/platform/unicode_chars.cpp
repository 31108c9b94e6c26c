#include "platform/unicode_chars.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#include <wctype.h>
#endif

namespace pw {

namespace {

int Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Windows-1252's own answer for its characters up to U+00FF, and for the florin; -1 for the
// characters beyond them, which the system maps.
long Win1252Upper(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<long>(cp - 32);
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return static_cast<long>(cp - 32);
  if (cp == 0xFF) return 0x178;
  if (cp <= 0xFF || cp == 0x192) return static_cast<long>(cp);
  return -1;
}

long Win1252Lower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return static_cast<long>(cp + 32);
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return static_cast<long>(cp + 32);
  if (cp == 0x178) return 0xFF;
  if (cp <= 0xFF) return static_cast<long>(cp);
  return -1;
}

#ifdef _WIN32

char32_t SystemMap(char32_t cp, DWORD flags) {
  wchar_t in[2];
  int n = 1;
  if (cp > 0xFFFF) {
    in[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
    in[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    n = 2;
  } else {
    in[0] = static_cast<wchar_t>(cp);
  }
  wchar_t out[2];
  int m = LCMapStringW(LOCALE_INVARIANT, flags, in, n, out, 2);
  if (m == 1) return out[0];
  if (m == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF)
    return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (out[1] - 0xDC00);
  return cp;
}

char32_t SystemUpper(char32_t cp) { return SystemMap(cp, LCMAP_UPPERCASE); }
char32_t SystemLower(char32_t cp) { return SystemMap(cp, LCMAP_LOWERCASE); }

bool SystemLetterOrDigit(char32_t cp) {
  if (cp > 0xFFFF) return true;  // the supplementary planes: mostly letters and ideographs
  wchar_t c = static_cast<wchar_t>(cp);
  WORD type = 0;
  if (!GetStringTypeW(CT_CTYPE1, &c, 1, &type)) return false;
  return (type & (C1_ALPHA | C1_DIGIT)) != 0;
}

#else

// The tables of the C.UTF-8 locale, whatever locale the program runs in.
locale_t UnicodeLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

char32_t SystemUpper(char32_t cp) {
  locale_t locale = UnicodeLocale();
  return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), locale)) : cp;
}

char32_t SystemLower(char32_t cp) {
  locale_t locale = UnicodeLocale();
  return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale)) : cp;
}

bool SystemLetterOrDigit(char32_t cp) {
  locale_t locale = UnicodeLocale();
  // Without the tables every character beyond ASCII may stand in a name.
  return !locale || iswalnum_l(static_cast<wint_t>(cp), locale);
}

#endif

char32_t SameLength(char32_t cp, char32_t mapped) {
  return Utf8Length(mapped) == Utf8Length(cp) ? mapped : cp;
}

}  // namespace

char32_t UpperChar(char32_t cp) {
  long own = Win1252Upper(cp);
  if (own >= 0) return static_cast<char32_t>(own);
  return SameLength(cp, SystemUpper(cp));
}

char32_t LowerChar(char32_t cp) {
  long own = Win1252Lower(cp);
  if (own >= 0) return static_cast<char32_t>(own);
  return SameLength(cp, SystemLower(cp));
}

bool IsLetterOrDigitChar(char32_t cp) {
  if (cp < 0x80)
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
  return SystemLetterOrDigit(cp);
}

}  // namespace pw
