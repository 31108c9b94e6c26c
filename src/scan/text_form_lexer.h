#pragma once
// Splits a text form into tokens: names, numbers, strings and the punctuation of the format,
// and turns byte offsets into the line and column a message names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// A fault in a text form: where (a byte offset into the text) and what was expected there.
struct TextFormSyntaxError {
  std::size_t offset;
  std::string message;
};

// True when the text is to be read as UTF-8: it begins with the UTF-8 byte order mark, or it
// is valid UTF-8. Any other text is in a code page and is converted before it is read.
bool IsUtf8TextForm(std::string_view text);

enum class TokenKind {
  EndOfText,
  Symbol,   // a name, with dotted parts written without blanks ("Font.Name", "Form1.Button1")
  Integer,  // decimal, negative or $ hexadecimal
  Float,    // with its suffix, if any, in floatType
  String,   // quoted parts and #codes in a row; the characters are in StringText()
  Punct,    // one of = : . , [ ] ( ) < > { } +
  Invalid,  // a character that begins no token
};

// The words the format gives a meaning, in any letter case.
enum class Keyword : std::uint8_t {
  None,
  Object,
  Inherited,
  Inline,
  End,
  Item,
  True,
  False,
  Nil,
  Null
};

struct Token {
  TokenKind kind = TokenKind::EndOfText;
  Keyword keyword = Keyword::None;  // for a name without dotted parts
  std::size_t start = 0;            // byte offsets into the text
  std::size_t end = 0;
  char punct = 0;
  char floatType = 0;  // 0 (extended), 's', 'c' or 'd'
};

// A value taken without a token: a short decimal integer or a name of ASCII letters.
struct PlainValue {
  enum class Kind : std::uint8_t { None, Integer, Name };
  Kind kind = Kind::None;
  Keyword keyword = Keyword::None;  // of a name
  std::int64_t integer = 0;
  std::size_t start = 0;  // byte offsets into the text
  std::size_t end = 0;
};

// Reads UTF-8 text (an invalid sequence stands for U+FFFD).
class TextFormLexer {
 public:
  explicit TextFormLexer(std::string_view text);

  // The next token, written over token; raises TextFormSyntaxError for a malformed string or
  // number.
  void Next(Token& token);
  // Skips blanks, then c if it comes next (true); the token before it is the last one read.
  bool TakePunct(char c);
  // Skips blanks, then takes a decimal integer of up to 18 digits or a name of ASCII letters,
  // digits and '_' (not one of the words that begin or end an object) when what follows can
  // continue neither; takes nothing else (kind None), which Next then reads.
  PlainValue TakePlainValue();

  // The raw bytes of a token.
  std::string_view TextOf(const Token& token) const {
    return text_.substr(token.start, token.end - token.start);
  }
  std::string SymbolText(const Token& token) const { return std::string(TextOf(token)); }
  // The characters of the last string token, in UTF-8, and whether they are all ASCII.
  const std::string& StringText() const { return string_; }
  bool StringIsAscii() const { return ascii_; }
  // The value of the last integer token when it was taken while lexing (a short decimal one);
  // otherwise it is for ParseTextInteger to find.
  bool HasIntegerValue() const { return integerKnown_; }
  std::int64_t IntegerValue() const { return integer_; }
  // Exchanges the text of the last string token with buffer, sparing a copy.
  void SwapStringText(std::string& buffer) { string_.swap(buffer); }

  // Binary data: hexadecimal digits and blanks up to '}', which start points just past '{'.
  // Appends the bytes and returns the offset just past the '}'.
  std::size_t ReadHexData(std::size_t start, std::size_t openBrace, std::string& out);
  void SeekTo(std::size_t offset) { pos_ = offset; }

  std::size_t Size() const { return text_.size(); }
  std::string_view Text() const { return text_; }
  // Line and column (from 1; the column counts characters) of a byte offset from the first
  // one not forgotten on.
  int LineOf(std::size_t offset) const;
  int ColumnOf(std::size_t offset) const;
  // The line of offset counted on from line, the line of from; from is no later than offset
  // and not the LF of a CR and LF.
  int LineAfter(std::size_t from, int line, std::size_t offset) const;
  // The start of the line that holds offset, looked for at most limit bytes back; npos when
  // it lies further back.
  std::size_t LineStart(std::size_t offset, std::size_t limit) const;
  // The text before lineStart, the start of a line, is read no more and may be given back:
  // lines are counted from there on.
  void ForgetBefore(std::size_t lineStart);

 private:
  void SkipBlanks();
  void ReadSymbol(std::size_t start, Token& token);
  void ReadNumber(std::size_t start, Token& token);
  void ReadNumberInFull(std::size_t start, Token& token);
  void ReadString(std::size_t start, Token& token);
  bool IsNameStart(std::size_t offset, std::size_t* length) const;
  char32_t CharAt(std::size_t& offset) const;  // one character, advancing offset past it
  void AddChar(char32_t cp);
  [[noreturn]] void Fail(std::size_t offset, std::string message) const;

  std::string_view text_;
  std::size_t begin_ = 0;  // past a byte order mark
  std::size_t kept_ = 0;   // where the text not forgotten starts, and its line
  int keptLine_ = 1;
  std::size_t pos_ = 0;
  bool ascii_ = true;
  bool integerKnown_ = false;
  std::int64_t integer_ = 0;
  std::string string_;
};

}  // namespace pw
