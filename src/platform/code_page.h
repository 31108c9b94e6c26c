#pragma once
// Text in a Windows code page ("ANSI": 1252, 1251, 936 ...) to and from UTF-8, through the
// system's converter (iconv on Linux, the Windows API on Windows).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

class CodePage {
 public:
  // Raises "Unknown code page %d" when the system cannot convert it, or when it does not
  // keep ASCII as it is (the readers take ASCII bytes unconverted).
  explicit CodePage(int number);
  ~CodePage();
  CodePage(CodePage&&) noexcept;
  CodePage& operator=(CodePage&&) noexcept;

  int Number() const { return number_; }

  // Appends the UTF-8 of bytes. What the code page leaves undefined becomes, byte by byte,
  // U+0080..U+009F for the bytes 80..9F (as Windows does for 1252's five gaps) and U+FFFD
  // for any other.
  void Decode(std::string_view bytes, std::string& out) const;
  std::string Decode(std::string_view bytes) const;
  // The bytes of a UTF-8 text, or nullopt when the code page lacks one of its characters.
  // U+0080..U+009F go back to the bytes they stand for.
  std::optional<std::string> Encode(std::string_view utf8) const;

 private:
  struct Converters;
  int number_;
  std::unique_ptr<Converters> converters_;
};

// Windows-1252 bytes as UTF-8.
std::string Win1252ToUtf8(std::string_view ansi);

// Text as the system hands it to a program (its command line): UTF-8, or on Windows the ANSI
// code page; invalid UTF-8 becomes U+FFFD.
std::string SystemTextToUtf8(std::string_view text);

}  // namespace pw
