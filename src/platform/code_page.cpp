#include "platform/code_page.h"

#include <cerrno>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace pw {

namespace {

#ifndef _WIN32
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The C1 controls stand for the bytes a code page leaves undefined in 80..9F.
bool IsC1(char32_t cp) { return cp >= 0x80 && cp <= 0x9F; }

void AppendUndefinedByte(char b, std::string& out) {
  AppendUtf8(out, IsC1(Byte(b)) ? static_cast<char32_t>(Byte(b)) : kReplacementChar);
}

// iconv's names for the Windows code page numbers that it does not call "CPnnn".
std::string IconvName(int number) {
  switch (number) {
    case 1361:
      return "JOHAB";
    case 10000:
      return "MACINTOSH";
    case 20127:
      return "ASCII";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 51932:
      return "EUC-JP";
    case 51936:
      return "EUC-CN";
    case 51949:
      return "EUC-KR";
    case 54936:
      return "GB18030";
    case 65001:
      return "UTF-8";
    default:
      break;
  }
  if (number >= 28591 && number <= 28599) return "ISO-8859-" + std::to_string(number - 28590);
  if (number == 28603 || number == 28605) return "ISO-8859-" + std::to_string(number - 28590);
  return "CP" + std::to_string(number);
}
#endif

}  // namespace

#ifdef _WIN32

struct CodePage::Converters {};

CodePage::CodePage(int number) : number_(number) {
  if (number <= 0 || !IsValidCodePage(static_cast<UINT>(number)))
    throw Error(Format("Unknown code page %d", number));
  std::string ascii;
  for (int b = 1; b < 0x80; ++b) ascii += static_cast<char>(b);
  if (Decode(ascii) != ascii) throw Error(Format("Unknown code page %d", number));
}

void CodePage::Decode(std::string_view bytes, std::string& out) const {
  if (IsAscii(bytes)) {
    out.append(bytes);
    return;
  }
  // Windows itself stands the C1 controls for 1252's gaps, and its default character for
  // what a code page leaves undefined.
  int size = static_cast<int>(bytes.size());
  int units = MultiByteToWideChar(static_cast<UINT>(number_), 0, bytes.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  MultiByteToWideChar(static_cast<UINT>(number_), 0, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(wide.data()), units);
  out += Utf16ToUtf8(wide);
}

std::optional<std::string> CodePage::Encode(std::string_view utf8) const {
  if (IsAscii(utf8) || number_ == 65001) return std::string(utf8);
  std::u16string wide = Utf8ToUtf16(utf8);
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  int count = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  UINT cp = static_cast<UINT>(number_);
  int size = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, units, count, nullptr, 0, nullptr,
                                 &usedDefault);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, units, count, out.data(), size, nullptr,
                      &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

#else

struct CodePage::Converters {
  iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
  iconv_t fromUtf8 = reinterpret_cast<iconv_t>(-1);
  ~Converters() {
    if (toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf8);
    if (fromUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(fromUtf8);
  }
};

namespace {

// Converts in, handing each byte iconv refuses to undefined(byte, out) and going on behind it.
template <typename Undefined>
void Convert(iconv_t cd, std::string_view in, std::string& out, Undefined undefined) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  std::size_t written = out.size();
  out.resize(written + in.size() * 3 + 8);
  while (inLeft > 0) {
    char* outPtr = out.data() + written;
    std::size_t outLeft = out.size() - written;
    std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    written = static_cast<std::size_t>(outPtr - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or, at the end, EINVAL: the byte at inPtr starts nothing the code page knows.
    out.resize(written);
    if (!undefined(inPtr, inLeft, out)) return;
    written = out.size();
    out.resize(written + inLeft * 3 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(written);
}

}  // namespace

CodePage::CodePage(int number) : number_(number), converters_(std::make_unique<Converters>()) {
  std::string name = IconvName(number);
  if (number > 0) {
    converters_->toUtf8 = iconv_open("UTF-8", name.c_str());
    converters_->fromUtf8 = iconv_open(name.c_str(), "UTF-8");
  }
  bool opened = converters_->toUtf8 != reinterpret_cast<iconv_t>(-1) &&
                converters_->fromUtf8 != reinterpret_cast<iconv_t>(-1);
  std::string ascii;
  for (int b = 1; b < 0x80; ++b) ascii += static_cast<char>(b);
  std::string decoded;
  if (opened)
    Convert(converters_->toUtf8, ascii, decoded,
            [](char*&, std::size_t&, std::string&) { return false; });
  if (!opened || decoded != ascii) throw Error(Format("Unknown code page %d", number));
}

void CodePage::Decode(std::string_view bytes, std::string& out) const {
  if (IsAscii(bytes)) {
    out.append(bytes);
    return;
  }
  Convert(converters_->toUtf8, bytes, out, [](char*& at, std::size_t& left, std::string& o) {
    AppendUndefinedByte(*at, o);
    ++at;
    --left;
    return true;
  });
}

std::optional<std::string> CodePage::Encode(std::string_view utf8) const {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  bool lacking = false;
  Convert(converters_->fromUtf8, utf8, out, [&](char*& at, std::size_t& left, std::string& o) {
    std::size_t i = 0;
    std::string_view rest(at, left);
    char32_t cp = DecodeUtf8(rest, i);
    if (!IsC1(cp)) {
      lacking = true;
      return false;
    }
    o += static_cast<char>(cp);
    at += i;
    left -= i;
    return true;
  });
  if (lacking) return std::nullopt;
  return out;
}

#endif

CodePage::~CodePage() = default;
CodePage::CodePage(CodePage&&) noexcept = default;
CodePage& CodePage::operator=(CodePage&&) noexcept = default;

std::string CodePage::Decode(std::string_view bytes) const {
  std::string out;
  Decode(bytes, out);
  return out;
}

std::string Win1252ToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  return CodePage(1252).Decode(ansi);
}

std::string SystemTextToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
#ifdef _WIN32
  return CodePage(static_cast<int>(GetACP())).Decode(text);
#else
  return ValidUtf8(text);
#endif
}

}  // namespace pw
