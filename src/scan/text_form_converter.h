#pragma once
// Text forms ("object Form1: TForm1 ... end") converted to the binary form stream.

#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace pw {

// The binary stream ("TPF0" and the top object) for a text form. When the text holds an
// error, the stream written up to it is returned and pendingError is set; fileName goes into
// the messages.
std::string TextFormToBinary(std::string_view text, const std::string& fileName,
                             std::optional<Error>& pendingError);

}  // namespace pw
