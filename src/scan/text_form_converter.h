#pragma once
// Text forms ("object Form1: TForm1 ... end") converted to the binary form stream.

#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/work_progress.h"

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

}  // namespace pw
