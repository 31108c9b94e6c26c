#include "generate/access_methods.h"

#include <string>

#include "generate/format_value.h"
#include "platform/format.h"

namespace pw {

bool UsesAccessMethods(const PublishedProperty& row) {
  return IsPublishedRow(row) &&
         (!row.CompName.empty() || row.PropName.find('.') != std::string::npos ||
          row.PublishedName != row.PropName);
}

PublishedRowCode PublishedCode(const PublishedProperty& row, int number,
                               const TpropertyMasterList* catalogue) {
  const std::string where = Format("published row %d", number);
  auto cell = [&](PublishedTable::Column column) {
    return Format("The %s cell", PublishedTable::kHeaders[column]);
  };
  PublishedRowCode code;
  code.name = Identifier(row.PublishedName, {cell(PublishedTable::kPropertyName), where});
  // Written by the streaming of the row, checked here where the message can name the row.
  FormatValue(row.Value, row.TypeName, vkNone, catalogue, {cell(PublishedTable::kValue), where});
  if (!UsesAccessMethods(row)) return code;
  code.type = TypeName(row.TypeName, {cell(PublishedTable::kType), where});
  // A sub-property of the component itself is reached without a prefix.
  CodeText property = QualifiedIdentifier(row.PropName, {cell(PublishedTable::kName), where});
  code.target =
      row.CompName.empty()
          ? property
          : CodeLine("%s.%s", Identifier(row.CompName, {cell(PublishedTable::kComp), where}),
                     property);
  return code;
}

void EmitAccessMethods(CodeBlock& out, const PublishedRowCode& row,
                       const CodeText& componentClassName, const PublishedStreaming& streaming) {
  const CodeText filled = CodeLine(kWindowFilled);
  const CodeText& heldIn = streaming.heldIn;
  out.Line("procedure %s.set%s( nv: %s); {write method} ", componentClassName, row.name, row.type);
  out.Line("begin");
  if (heldIn.Empty())
    out.Line("%s := nv;", row.target);
  else if (streaming.heldList)
    out.Line("if %s then %s := nv else %s.Assign(nv);", filled, row.target, heldIn);
  else
    out.Line("if %s then %s := nv else %s := nv;", filled, row.target, heldIn);
  out.Line("end;");
  out.Line("");
  out.Line("function %s.get%s:%s; {read method} ", componentClassName, row.name, row.type);
  out.Line("begin");
  if (heldIn.Empty())
    out.Line("Result := %s;", row.target);
  else if (!streaming.fitsIn.Empty())
    out.Line("if %s then Result := %s else if %s < %s.Count then Result := %s else Result := -1;",
             filled, row.target, heldIn, streaming.fitsIn, heldIn);
  else
    out.Line("if %s then Result := %s else Result := %s;", filled, row.target, heldIn);
  out.Line("end;");
  out.Line("");
  if (streaming.storedUnless.Empty()) return;
  out.Line("function %s.stores%s:Boolean; {stored while not taken from the parent} ",
           componentClassName, row.name);
  out.Line("begin");
  out.Line("Result := not %s;", streaming.storedUnless);
  out.Line("end;");
  out.Line("");
}

}  // namespace pw
