#pragma once
// Text forms ("object Form1: TForm1 ... end") converted to the binary form stream.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/work_progress.h"
#include "scan/stream_feed.h"

namespace pw {

// The binary stream ("TPF0" and the top object) for a text form, with the value types the
// designer's text-to-binary conversion chooses; names and strings beyond ASCII are UTF-8. When
// the text holds an error, the stream is returned as written up to the last complete property
// or object before it, and pendingError is set to "<fileName>:<line>:<column>: <what was
// expected>". A text that is not UTF-8 is in codePage, or when that is 0 in the code page the
// root font names. Each object converted is a step of progress, when given, which raises
// WorkCancelled once the work is cancelled.
std::string TextFormToBinary(std::string_view text, const std::string& fileName,
                             std::optional<Error>& pendingError, int codePage = 0,
                             WorkProgress* progress = nullptr);

// The most bytes the stream of a text of textSize bytes takes; 0 when that is past counting.
std::size_t TextFormStreamBound(std::size_t textSize);

// TextFormToBinary for a UTF-8 text (IsUtf8TextForm), written into block, of room at least
// TextFormStreamBound(text.size()) bytes, and handed to feed's reader as it is written; the
// feed is finished with the text's error or with what stopped the work, also when the reader
// asked it to stop or cancel was cancelled. discardableText, when given, holds text's bytes:
// the pages read go back to the system as the conversion goes on.
void TextFormToFeed(std::string_view text, const std::string& fileName, char* block,
                    std::size_t room, StreamFeed& feed, char* discardableText,
                    WorkProgress* cancel);

}  // namespace pw
