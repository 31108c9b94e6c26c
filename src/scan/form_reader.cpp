#include "scan/form_reader.h"

#include <optional>
#include <system_error>
#include <thread>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/reserved_block.h"
#include "scan/binary_form_reader.h"
#include "scan/stream_feed.h"
#include "scan/text_form_converter.h"
#include "scan/text_form_lexer.h"

namespace pw {

namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string FormFileName(const FileSystem& files, std::string_view path) {
  return FirstExisting(files, CutAtFirstPoint(path), {".dfm", ".DFM", ".lfm", ".LFM"});
}

bool LooksLikeTextForm(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  bytes.remove_prefix(start);
  for (std::string_view keyword : {"object", "inherited", "inline"}) {
    if (bytes.size() < keyword.size() || !AnsiSameText(bytes.substr(0, keyword.size()), keyword))
      continue;
    if (bytes.size() == keyword.size() || !IsIdentifierChar(bytes[keyword.size()])) return true;
  }
  return false;
}

namespace {

// From this size on a text form is converted on a second thread while it is read: below it
// starting the thread costs more than it saves.
constexpr std::size_t kOverlapFrom = std::size_t{1} << 20;

bool Overlaps(std::string_view text, const ScanContext& context) {
  switch (context.TextForms) {
    case ScanContext::TextFormPass::Whole:
      return false;
    case ScanContext::TextFormPass::Overlapped:
      break;
    case ScanContext::TextFormPass::BySize:
      if (text.size() < kOverlapFrom) return false;
      break;
  }
  // Another code page is found only once the whole text is read.
  return IsUtf8TextForm(text);
}

// The reader takes the stream as the converter writes it into block, which never moves; false,
// with nothing read, where no second thread is to be had.
bool ReadOverlapped(std::string_view text, std::string* owned, ReservedBlock& block,
                    const std::string& fileName, ScanContext& context, ComponentTree& tree,
                    const MessageSink& sink) {
  StreamFeed feed(text.size());
  std::thread converter;
  try {
    converter = std::thread([&] {
      TextFormToFeed(text, fileName, block.Data(), block.Size(), feed,
                     owned ? owned->data() : nullptr, context.Progress);
    });
  } catch (const std::system_error&) {
    return false;
  }
  if (context.Progress) context.Progress->SetPass(0, 1);
  // No thread outlives the scan, whatever ends it.
  struct Joined {
    StreamFeed& feed;
    std::thread& thread;
    ~Joined() {
      feed.RequestStop();
      thread.join();
    }
  } joined{feed, converter};
  BinaryFormReader reader(std::string_view(block.Data(), block.Size()), fileName, context, tree,
                          sink);
  reader.SetFeed(&feed);
  reader.SetBytesAreTheFile(false);
  reader.GiveUpBytesAsRead(block.Data());
  reader.Read();
  // The reader may be done before the text is: what follows the top object is an error too.
  while (!feed.Finished()) feed.WaitBeyond(feed.Whole());
  if (std::exception_ptr failure = feed.Failure()) std::rethrow_exception(failure);
  if (context.Progress) context.Progress->Step(text.size(), text.size());
  if (feed.TextError()) throw *feed.TextError();
  return true;
}

// owned, when given, holds bytes, which the reading may then free or give back as it proceeds.
void ReadBytes(std::string_view bytes, std::string* owned, const std::string& fileName,
               ScanContext& context, ComponentTree& tree, const MessageSink& sink) {
  ReadingFile(fileName, [&] {
    std::optional<TpropertyMasterList::ClassFileHold> hold;
    context.EnsureCatalogue(hold);
    if (!LooksLikeTextForm(bytes)) {
      BinaryFormReader reader(bytes, fileName, context, tree, sink);
      if (owned) reader.GiveUpBytesAsRead(owned->data());
      reader.Read();
      return;
    }
    // A text form is read as the binary stream it stands for; when the text breaks off with
    // an error, what came before it is still read, then the error is raised.
    if (Overlaps(bytes, context)) {
      ReservedBlock block(TextFormStreamBound(bytes.size()));
      if (block.Data() && ReadOverlapped(bytes, owned, block, fileName, context, tree, sink))
        return;
    }
    std::optional<Error> pendingError;
    if (context.Progress) context.Progress->SetPass(0, 2);
    std::string stream =
        TextFormToBinary(bytes, fileName, pendingError, context.CodePage, context.Progress);
    if (context.Progress) context.Progress->SetPass(1, 2);
    if (owned) std::string().swap(*owned);  // the text is done with
    BinaryFormReader reader(stream, fileName, context, tree, sink);
    reader.SetMayEndEarly(pendingError.has_value());
    reader.SetBytesAreTheFile(false);
    reader.GiveUpBytesAsRead(stream.data());
    reader.Read();
    if (pendingError) throw *pendingError;
  });
}

}  // namespace

void ReadForm(std::string_view path, ScanContext& context, ComponentTree& tree,
              const MessageSink& sink) {
  std::string fileName = FormFileName(*context.Env.files, path);
  // The catalogue exists from the first scan on, even when this file cannot be read; the class
  // file read for its first classes is held for the scan.
  std::optional<TpropertyMasterList::ClassFileHold> hold;
  context.EnsureCatalogue(hold);
  std::optional<std::string> bytes = context.Env.files->ReadAll(fileName);
  if (!bytes) throw CannotOpenFile(fileName);
  ReadBytes(*bytes, &*bytes, fileName, context, tree, sink);
}

void ReadFormBytes(std::string_view bytes, const std::string& fileName, ScanContext& context,
                   ComponentTree& tree, const MessageSink& sink) {
  ReadBytes(bytes, nullptr, fileName, context, tree, sink);
}

}  // namespace pw
