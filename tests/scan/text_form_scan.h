#pragma once
// Scans form bytes, text or binary, as Scan Source reads a form file, with an empty catalogue,
// and keeps what came of it: the tree, the shown messages and the raised error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace pw::test {

struct ScanOutcome {
  ScanContext context{RealEnvironment()};
  ComponentTree tree;
  std::vector<std::string> messages;
  std::optional<std::string> error;
};

inline std::unique_ptr<ScanOutcome> ScanFormBytes(std::string_view bytes,
                                                  const std::string& fileName) {
  auto outcome = std::make_unique<ScanOutcome>();
  // No configuration: the catalogue stays empty and plays no part in the tree.
  outcome->context.ConfigFile = std::string(PANELWRIGHT_BINARY_DIR) + "/no-config/panelwrt.ini";
  MessageSink sink = [&](const std::string& m) { outcome->messages.push_back(m); };
  try {
    ReadFormBytes(bytes, fileName, outcome->context, outcome->tree, sink);
  } catch (const Error& e) {
    outcome->error = e.Message();
  }
  return outcome;
}

}  // namespace pw::test
