#include "delphi_form_stream.h"

#include <cstdint>

#include "platform/code_page.h"
#include "platform/utf8.h"
#include "scan/value_code.h"

namespace pw::test {

namespace {

struct Malformed {};

// Copies the stream element by element, rewriting the ANSI strings.
class Rewriter {
 public:
  Rewriter(std::string_view in, int codePage) : in_(in), codePage_(codePage) {}

  std::string Run() {
    Copy(4);  // the signature
    Object();
    return std::move(out_);
  }

 private:
  std::uint8_t Peek() const {
    if (pos_ >= in_.size()) throw Malformed{};
    return static_cast<std::uint8_t>(in_[pos_]);
  }
  void Copy(std::size_t count) {
    if (count > in_.size() - pos_) throw Malformed{};
    out_.append(in_.substr(pos_, count));
    pos_ += count;
  }
  std::uint8_t CopyByte() {
    std::uint8_t b = Peek();
    Copy(1);
    return b;
  }
  std::uint32_t Length32() const {
    if (in_.size() - pos_ < 4) throw Malformed{};
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<std::uint8_t>(in_[pos_ + i]);
    return n;
  }
  void Short() { Copy(Peek() + 1u); }

  void Object() {
    if ((Peek() & kFlagsMarker) == kFlagsMarker && (CopyByte() & kChildPosFlag)) Value(CopyByte());
    Short();
    Short();
    while (Peek() != 0) {
      Short();
      Value(CopyByte());
    }
    CopyByte();
    while (Peek() != 0) Object();
    CopyByte();
  }

  void AnsiString(std::size_t lengthSize) {
    std::size_t length = lengthSize == 1 ? Peek() : Length32();
    if (length > in_.size() - pos_ - lengthSize) throw Malformed{};
    std::string_view bytes = in_.substr(pos_ + lengthSize, length);
    if (IsAscii(bytes)) {
      Copy(lengthSize + length);
      return;
    }
    std::string text = CodePage(codePage_).Decode(bytes);
    out_.back() = static_cast<char>(kUtf8String);
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((text.size() >> (8 * i)) & 0xFF);
    out_ += text;
    pos_ += lengthSize + length;
  }

  void Value(std::uint8_t code) {
    switch (code) {
      case kList:
        while (Peek() != 0) Value(CopyByte());
        CopyByte();
        return;
      case kInt8:
        return Copy(1);
      case kInt16:
        return Copy(2);
      case kInt32:
      case kSingle:
        return Copy(4);
      case kInt64:
      case kDouble:
      case kCurrency:
      case kDate:
        return Copy(8);
      case kExtended:
        return Copy(10);
      case kString:
        return AnsiString(1);
      case kLString:
        return AnsiString(4);
      case kIdent:
        return Short();
      case kFalse:
      case kTrue:
      case kNil:
        return;
      case kBinary:
      case kUtf8String:
        return Copy(4 + std::size_t{Length32()});
      case kWString:
        return Copy(4 + 2 * std::size_t{Length32()});
      case kSet:
        while (Peek() != 0) Short();
        CopyByte();
        return;
      case kCollection:
        while (Peek() != 0) {
          std::uint8_t marker = CopyByte();
          if (marker != kList) {
            Value(marker);  // the item's order value
            if (CopyByte() != kList) throw Malformed{};
          }
          while (Peek() != 0) {
            Short();
            Value(CopyByte());
          }
          CopyByte();
        }
        CopyByte();
        return;
      default:
        throw Malformed{};
    }
  }

  std::string_view in_;
  int codePage_;
  std::size_t pos_ = 0;
  std::string out_;
};

}  // namespace

std::string AnsiStringsAsUtf8(std::string_view stream, int codePage) {
  try {
    return Rewriter(stream, codePage).Run();
  } catch (const Malformed&) {
    return std::string(stream);
  }
}

}  // namespace pw::test
