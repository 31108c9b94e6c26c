#pragma once
// The window's commands run from options instead of clicks: select a form, scan it, name the
// component and publish a list of properties, as a user would in the main window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window_model.h"

namespace pw {

// One OBJECT.PROPERTY[=PUBLISHEDNAME]; an empty object stands for the root.
struct PublishRequest {
  std::string object;
  std::string property;
  std::optional<std::string> publishedName;
};

struct BatchOptions {
  std::string form;  // made absolute, as the source dialog gives it
  std::string componentName;
  std::optional<std::string> unitName;
  std::vector<std::string> publish;  // OBJECT.PROPERTY[=PUBLISHEDNAME], in order
  int codePage = 0;                  // for the form's ANSI strings; 0: the form's own
};

// Splits at the first "=" and then at the first "."; raises
// "Expected OBJECT.PROPERTY[=NAME] in --publish %s" for a text without both parts.
PublishRequest ParsePublishRequest(std::string_view text);

// Publishes the property of the first object node in tree order whose ObjName equals the
// object exactly (the root for an empty one), as Publish! would with that node selected and
// its details row current; the selection stays as it is. Raises "Unknown object %s" and
// "%s has no property %s".
void PublishByName(MainWindowModel& model, const PublishRequest& request);

// The code page, Select Source, Scan Source, the names given with their exit handlers (component
// first), then every publish in order. Raises the first error met.
void RunBatchSession(MainWindowModel& model, const BatchOptions& options);

}  // namespace pw
