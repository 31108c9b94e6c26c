#include "generate/access_methods.h"

#include "generate/line_search.h"
#include "platform/format.h"

namespace pw {

bool IsPublishedRow(const PublishedTable& table, int row) {
  return !table.Cell(PublishedTable::kPropertyName, row).empty();
}

bool UsesAccessMethods(const PublishedTable& table, int row) {
  return IsPublishedRow(table, row) &&
         (!table.Cell(PublishedTable::kComp, row).empty() ||
          table.Cell(PublishedTable::kName, row).find('.') != std::string::npos);
}

void EmitAccessMethods(LineList& lines, int& position, int& trackedLine,
                       const PublishedTable& table, int row, std::string_view componentClassName) {
  const std::string& name = table.Cell(PublishedTable::kPropertyName, row);
  const std::string& type = table.Cell(PublishedTable::kType, row);
  const std::string& comp = table.Cell(PublishedTable::kComp, row);
  const std::string& property = table.Cell(PublishedTable::kName, row);
  // A sub-property of the component itself is reached without a prefix.
  std::string target = comp.empty() ? property : Format("%s.%s", comp, property);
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
