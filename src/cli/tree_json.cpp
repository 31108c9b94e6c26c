#include "cli/tree_json.h"

namespace pw::cli {

namespace {

Json Text(std::string_view text) { return std::string(text); }

Json PropsJson(const PropList* props) {
  if (!props) return nullptr;
  Json entries = Json::array();
  for (int i = 0; i < props->Count(); ++i)
    entries.push_back(Json{{"entry", Text(props->Get(i))}, {"kind", KindAt(*props, i)}});
  return entries;
}

}  // namespace

Json NodeJson(const TreeNode& node) {
  const ObjectData& data = node.Data();
  Json children = Json::array();
  for (int i = 0; i < node.Count(); ++i) children.push_back(NodeJson(*node.Item(i)));
  return Json{{"text", Text(node.Text())},
              {"objName", Text(data.ObjName)},
              {"objClass", Text(data.ObjClass)},
              {"isComponent", data.IsComponent},
              {"props", PropsJson(data.Props.get())},
              {"children", std::move(children)}};
}

Json CatalogueJson(const TpropertyMasterList* catalogue) {
  Json classes = Json::array();
  if (!catalogue) return classes;
  for (int i = 0; i < catalogue->ClassCount(); ++i) {
    const StringList& props = catalogue->ClassProps(i);
    Json entries = Json::array();
    for (int j = 0; j < props.Count(); ++j) entries.push_back(Text(props.Get(j)));
    classes.push_back(
        Json{{"class", Text(catalogue->ClassName(i))}, {"props", std::move(entries)}});
  }
  return classes;
}

Json TreeJson(const ScanContext& context, const ComponentTree& tree,
              const std::vector<std::string>& messages) {
  Json texts = Json::array();
  for (const std::string& message : messages) texts.push_back(Text(message));
  Json nodes = Json::array();
  for (int i = 0; i < tree.TopCount(); ++i) nodes.push_back(NodeJson(*tree.Top(i)));
  return Json{{"formClassName", Text(context.FormClassName)},
              {"formObjectName", Text(context.FormObjectName)},
              {"messages", std::move(texts)},
              {"tree", std::move(nodes)},
              {"catalogue", CatalogueJson(context.Catalogue.get())}};
}

}  // namespace pw::cli
