// The text form converter on any text: an error names its place; what it accepts the reader
// reads to the end; what it writes before an error still reads without a fault of its own.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "platform/error.h"
#include "scan/binary_form_reader.h"
#include "scan/form_reader.h"
#include "scan/text_form_converter.h"
#include "scan/scan_harness.h"

namespace {

constexpr const char* kFormFile = "Fuzz.dfm";

// "Fuzz.dfm:<line>:<column>: <what>"
bool IsPositionedMessage(std::string_view message) {
  std::string_view rest = message;
  if (!pw::fuzz::StartsWith(rest, std::string(kFormFile) + ":")) return false;
  rest.remove_prefix(std::string_view(kFormFile).size() + 1);
  for (int part = 0; part < 2; ++part) {
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0 || rest[0] == '0' || digits >= rest.size() || rest[digits] != ':') return false;
    rest.remove_prefix(digits + 1);
  }
  return pw::fuzz::StartsWith(rest, " ") && rest.size() > 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pw;
  static fuzz::FuzzFiles files("[TPanel]\r\nCaption=TCaption\r\n");
  std::vector<char> copy(data, data + size);
  std::string_view text(copy.data(), copy.size());
  std::optional<Error> pending;
  std::string stream = TextFormToBinary(text, kFormFile, pending);
  if (pending)
    fuzz::Check(IsPositionedMessage(pending->Message()), "errors name their place",
                pending->Message());

  ScanContext context(files.Env(), fuzz::kConfigFile);
  context.EnsureCatalogue();
  ComponentTree tree;
  std::vector<std::string> messages;
  MessageSink sink = [&](const std::string& message) { messages.push_back(message); };
  BinaryFormReader reader(stream, kFormFile, context, tree, sink);
  reader.SetMayEndEarly(pending.has_value());
  reader.SetBytesAreTheFile(false);
  try {
    reader.Read();
  } catch (const Error& e) {
    fuzz::Fail("the converter's stream reads without an error of the reader", e.Message());
  }
  // Null is written as the code the reader does not know, as the designer writes it.
  for (const std::string& message : messages)
    fuzz::Check(fuzz::StartsWith(message, "~~~0~~~") && fuzz::IsUnknownCodeMessage(message, false),
                "no unknown code but Null's", message);
  if (!pending && messages.empty()) {
    fuzz::Check(!tree.Empty() && reader.Position() + 1 == stream.size(),
                "an accepted text form reads to its end");
  }
  fuzz::CheckTree(tree);

  // Read while a second thread converts it, a text form reads as converted whole.
  if (LooksLikeTextForm(text)) {
    struct Scan {
      ComponentTree tree;
      std::vector<std::string> messages;
      std::string error;
    };
    auto scan = [&](ScanContext::TextFormPass pass, Scan& into) {
      ScanContext passContext(files.Env(), fuzz::kConfigFile);
      passContext.TextForms = pass;
      MessageSink shown = [&](const std::string& message) { into.messages.push_back(message); };
      try {
        ReadFormBytes(text, kFormFile, passContext, into.tree, shown);
      } catch (const Error& e) {
        into.error = e.Message();
      }
    };
    Scan whole, overlapped;
    scan(ScanContext::TextFormPass::Whole, whole);
    scan(ScanContext::TextFormPass::Overlapped, overlapped);
    fuzz::Check(overlapped.error == whole.error, "the same error either way", overlapped.error);
    fuzz::Check(overlapped.messages == whole.messages, "the same messages either way");
    fuzz::Check(test::DumpTree(overlapped.tree) == test::DumpTree(whole.tree),
                "the same tree either way");
  }
  return 0;
}
