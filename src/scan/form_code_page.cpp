#include "scan/form_code_page.h"

#include <charconv>

#include "platform/ansi.h"

namespace pw {

namespace {

struct Charset {
  std::string_view name;
  int number;
  int codePage;
};

constexpr Charset kCharsets[] = {
    {"ANSI_CHARSET", 0, 1252},         {"DEFAULT_CHARSET", 1, 0},
    {"SYMBOL_CHARSET", 2, 0},          {"MAC_CHARSET", 77, 10000},
    {"SHIFTJIS_CHARSET", 128, 932},    {"HANGEUL_CHARSET", 129, 949},
    {"JOHAB_CHARSET", 130, 1361},      {"GB2312_CHARSET", 134, 936},
    {"CHINESEBIG5_CHARSET", 136, 950}, {"GREEK_CHARSET", 161, 1253},
    {"TURKISH_CHARSET", 162, 1254},    {"VIETNAMESE_CHARSET", 163, 1258},
    {"HEBREW_CHARSET", 177, 1255},     {"ARABIC_CHARSET", 178, 1256},
    {"BALTIC_CHARSET", 186, 1257},     {"RUSSIAN_CHARSET", 204, 1251},
    {"THAI_CHARSET", 222, 874},        {"EASTEUROPE_CHARSET", 238, 1250},
    {"OEM_CHARSET", 255, 0},
};

}  // namespace

int CharsetCodePage(std::string_view charset) {
  int number = -1;
  auto [end, error] = std::from_chars(charset.data(), charset.data() + charset.size(), number);
  bool numeric = error == std::errc() && end == charset.data() + charset.size();
  for (const Charset& c : kCharsets)
    if (numeric ? c.number == number : AnsiSameText(c.name, charset)) return c.codePage;
  return 0;
}

bool IsCharsetProperty(std::string_view name) { return AnsiSameText(name, "Font.Charset"); }

int FormCodePage(int chosen, std::string_view charset) {
  if (chosen) return chosen;
  int named = CharsetCodePage(charset);
  return named ? named : kDefaultCodePage;
}

}  // namespace pw
