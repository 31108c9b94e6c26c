#include "app/batch_session.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"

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

namespace {

TreeNode* FindObjectNode(const ComponentTree& tree, const std::string& objName) {
  TreeNode* root = tree.First();
  if (objName.empty()) return root;
  TreeNode* found = nullptr;
  tree.ForEach([&](TreeNode& node) {
    // The root counts too: until the component is named it bears the form's object name.
    if (!found && node.Data().IsComponent && node.Data().ObjName == objName) found = &node;
  });
  return found;
}

}  // namespace

void PublishByName(MainWindowModel& model, const PublishRequest& request) {
  TreeNode* node = FindObjectNode(model.Tree(), request.object);
  if (!node) throw Error(Format("Unknown object %s", request.object));
  model.Tree().Select(node);
  PropertyDetailsTable& details = model.Details();
  int row = -1;
  for (int r = 0; r < details.RowCount() && row < 0; ++r)
    if (details.Cell(PropertyDetailsTable::kName, r) == request.property) row = r;
  if (row < 0) {
    const std::string& owner = request.object.empty() ? model.ComponentName() : request.object;
    throw Error(Format("%s has no property %s", owner, request.property));
  }
  details.SetCurrentRow(row);
  PublishedTable& published = model.Published();
  int before = published.RowCount();
  model.PubPropBtnClick();
  if (published.RowCount() > before && request.publishedName)
    published.Grid().SetCell(PublishedTable::kPropertyName, published.RowCount() - 2,
                             request.publishedName->substr(0, kPublishedTextLength));
}

void RunBatchSession(MainWindowModel& model, const BatchOptions& options) {
  // Parsed first, so a mistyped option fails before any file is read.
  std::vector<PublishRequest> requests;
  for (const std::string& text : options.publish) requests.push_back(ParsePublishRequest(text));
  model.SelSrcBtnClick(MakeAbsolute(options.form));
  model.ScnBtnClick();
  model.SetComponentName(options.componentName);
  if (options.unitName) model.SetUnitName(*options.unitName);
  model.cNameEdExit();
  if (options.unitName) model.uNameEdExit();
  for (const PublishRequest& request : requests) PublishByName(model, request);
}

}  // namespace pw
