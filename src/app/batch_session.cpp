#include "app/batch_session.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "publish/publish_by_name.h"

namespace pw {

PublishRequest ParsePublishRequest(std::string_view text) {
  PublishRequest request;
  std::string_view target = text;
  std::size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    request.publishedName = std::string(text.substr(equals + 1));
    target = text.substr(0, equals);
  }
  std::size_t point = target.find('.');
  if (point == std::string_view::npos || point + 1 == target.size() ||
      (request.publishedName && request.publishedName->empty()))
    throw Error(Format("Expected OBJECT.PROPERTY[=NAME] in --publish %s", text));
  request.object = std::string(target.substr(0, point));
  request.property = std::string(target.substr(point + 1));
  return request;
}

void PublishByName(MainWindowModel& model, const PublishRequest& request) {
  const TreeNode* node = FindObjectNode(model.Tree(), request.object);
  if (!node) throw Error(Format("Unknown object %s", request.object));
  std::optional<PublishPropData> data =
      PublishPropDataByName(model.Tree(), *node, request.property, model.Context().Catalogue.get());
  if (!data) {
    const std::string& owner = request.object.empty() ? model.ComponentName() : request.object;
    throw Error(Format("%s has no property %s", owner, request.property));
  }
  if (request.publishedName) data->PublishedName = *request.publishedName;
  model.Published().AddPublished(*data);
}

void RunBatchSession(MainWindowModel& model, const BatchOptions& options) {
  // Parsed first, so a mistyped option fails before any file is read.
  std::vector<PublishRequest> requests;
  for (const std::string& text : options.publish) requests.push_back(ParsePublishRequest(text));
  model.SetCodePage(options.codePage);
  model.SelSrcBtnClick(MakeAbsolute(options.form));
  model.ScnBtnClick();
  model.SetComponentName(options.componentName);
  if (options.unitName) model.SetUnitName(*options.unitName);
  model.cNameEdExit();
  if (options.unitName) model.uNameEdExit();
  for (const PublishRequest& request : requests) PublishByName(model, request);
}

}  // namespace pw
