#include "generate/access_methods.h"

#include "generate/line_search.h"
#include "platform/format.h"

namespace pw {

bool UsesAccessMethods(const PublishedProperty& row) {
  return IsPublishedRow(row) &&
         (!row.CompName.empty() || row.PropName.find('.') != std::string::npos);
}

void EmitAccessMethods(LineList& lines, int& position, int& trackedLine,
                       const PublishedProperty& row, std::string_view componentClassName) {
  const std::string& name = row.PublishedName;
  const std::string& type = row.TypeName;
  // A sub-property of the component itself is reached without a prefix.
  std::string target =
      row.CompName.empty() ? row.PropName : Format("%s.%s", row.CompName, row.PropName);
  auto insert = [&](std::string text) { InsertLine(lines, position, trackedLine, std::move(text)); };
  insert(Format("procedure %s.set%s( nv: %s); {write method} ", componentClassName, name, type));
  insert("begin");
  insert(Format("%s := nv;", target));
  insert("end;");
  insert("");
  insert(Format("function %s.get%s:%s; {read method} ", componentClassName, name, type));
  insert("begin");
  insert(Format("Result := %s;", target));
  insert("end;");
  insert("");
}

}  // namespace pw
