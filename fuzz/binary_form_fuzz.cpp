// The binary form reader on any bytes: it ends in its own errors or one message, never reads
// past the buffer, builds the tree's shape, and a scan that runs through leaves the cursor on
// the stream's last 0.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "platform/error.h"
#include "platform/format.h"
#include "scan/binary_form_reader.h"

namespace {

constexpr const char* kFormFile = "Fuzz.dfm";

bool IsReaderError(const std::string& message) {
  if (message ==
      pw::Format("No 'TPF0' signature in %s; it is neither a binary nor a text form file",
                 kFormFile))
    return true;
  for (const char* known :
       {"Unexpected end of form stream in %s", "Objects nested too deeply in %s"}) {
    const std::string text = pw::Format(known, kFormFile);
    if (pw::fuzz::StartsWith(message, text) &&
        pw::fuzz::IsReaderPlace(std::string_view(message).substr(text.size()), true))
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pw;
  static fuzz::FuzzFiles files(
      "[StringTypes]\r\nTCaption=s\r\n[TPanel]\r\nCaption=TCaption\r\nColor=TColor\r\n");
  // The bytes alone, so that a read past them is seen.
  std::vector<char> copy(data, data + size);
  std::string_view bytes(copy.data(), copy.size());
  ScanContext context(files.Env(), fuzz::kConfigFile);
  ComponentTree tree;
  std::vector<std::string> messages;
  MessageSink sink = [&](const std::string& message) { messages.push_back(message); };
  std::optional<std::string> error;
  BinaryFormReader reader(bytes, kFormFile, context, tree, sink);
  try {
    context.EnsureCatalogue();
    reader.Read();
  } catch (const Error& e) {
    error = e.Message();
  }
  fuzz::Check(!error || IsReaderError(*error), "only the reader's errors", error.value_or(""));
  fuzz::Check(messages.size() <= 1, "at most one message, which ends the scan");
  for (const std::string& message : messages)
    fuzz::Check(fuzz::IsUnknownCodeMessage(message), "messages name an unknown code", message);
  fuzz::Check(reader.Position() <= size, "the cursor stays within the bytes");
  if (!error && messages.empty()) {
    fuzz::Check(!tree.Empty(), "a whole stream has its root");
    fuzz::Check(reader.Position() < size && bytes[reader.Position()] == 0,
                "a whole stream leaves the cursor on its last 0");
    fuzz::Check(ShortText(context.FormClassName) == tree.First()->Data().ObjClass,
                "the form's class name is the root's");
  }
  fuzz::CheckTree(tree);
  return 0;
}
