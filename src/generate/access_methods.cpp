#include "generate/access_methods.h"

#include "platform/format.h"

namespace pw {

bool UsesAccessMethods(const PublishedProperty& row) {
  return IsPublishedRow(row) &&
         (!row.CompName.empty() || row.PropName.find('.') != std::string::npos);
}

void EmitAccessMethods(CodeBlock& out, const PublishedProperty& row,
                       std::string_view componentClassName) {
  const std::string& name = row.PublishedName;
  const std::string& type = row.TypeName;
  // A sub-property of the component itself is reached without a prefix.
  std::string target =
      row.CompName.empty() ? row.PropName : Format("%s.%s", row.CompName, row.PropName);
  out.Line("procedure %s.set%s( nv: %s); {write method} ", componentClassName, name, type);
  out.Line("begin");
  out.Line("%s := nv;", target);
  out.Line("end;");
  out.Line("");
  out.Line("function %s.get%s:%s; {read method} ", componentClassName, name, type);
  out.Line("begin");
  out.Line("Result := %s;", target);
  out.Line("end;");
  out.Line("");
}

}  // namespace pw
