#include "scan/text_form_converter.h"

namespace pw {

std::string TextFormToBinary(std::string_view /*text*/, const std::string& /*fileName*/,
                             std::optional<Error>& /*pendingError*/) {
  throw Error("Text form files are not supported yet");
}

}  // namespace pw
