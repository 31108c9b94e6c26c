#include "generate/access_methods.h"

#include "platform/format.h"

namespace pw {

bool UsesAccessMethods(const PublishedProperty& row) {
  return IsPublishedRow(row) &&
         (!row.CompName.empty() || row.PropName.find('.') != std::string::npos ||
          row.PublishedName != row.PropName);
}

void EmitAccessMethods(CodeBlock& out, const PublishedProperty& row,
                       std::string_view componentClassName, const PublishedStreaming& streaming) {
  const std::string& name = row.PublishedName;
  const std::string& type = row.TypeName;
  const std::string& heldIn = streaming.heldIn;
  // A sub-property of the component itself is reached without a prefix.
  std::string target =
      row.CompName.empty() ? row.PropName : Format("%s.%s", row.CompName, row.PropName);
  out.Line("procedure %s.set%s( nv: %s); {write method} ", componentClassName, name, type);
  out.Line("begin");
  if (!heldIn.empty() && streaming.heldList)
    out.Line("if %s then %s := nv else %s.Assign(nv);", kWindowFilled, target, heldIn);
  else if (!heldIn.empty())
    out.Line("if %s then %s := nv else %s := nv;", kWindowFilled, target, heldIn);
  else
    out.Line("%s := nv;", target);
  out.Line("end;");
  out.Line("");
  out.Line("function %s.get%s:%s; {read method} ", componentClassName, name, type);
  out.Line("begin");
  if (heldIn.empty())
    out.Line("Result := %s;", target);
  else if (!streaming.fitsIn.empty())
    out.Line("if %s then Result := %s else if %s < %s.Count then Result := %s else Result := -1;",
             kWindowFilled, target, heldIn, streaming.fitsIn, heldIn);
  else
    out.Line("if %s then Result := %s else Result := %s;", kWindowFilled, target, heldIn);
  out.Line("end;");
  out.Line("");
  if (streaming.storedUnless.empty()) return;
  out.Line("function %s.stores%s:Boolean; {stored while not taken from the parent} ",
           componentClassName, name);
  out.Line("begin");
  out.Line("Result := not %s;", streaming.storedUnless);
  out.Line("end;");
  out.Line("");
}

}  // namespace pw
