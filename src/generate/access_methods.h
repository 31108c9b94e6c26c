#pragma once
// The get and set methods through which the component publishes a property of one of its
// sub-components (or a sub-property of its own, such as Font.Style).

#include "generate/published_streaming.h"
#include "generate/unit_printer.h"
#include "publish/published_table.h"
#include "scan/class_catalogue.h"

namespace pw {

// Whether a published row goes through access methods: it names a sub-component ("Comp"),
// its property's name holds a point, or it is published under another name than its own,
// none of which a plain republishing can say.
bool UsesAccessMethods(const PublishedProperty& row);

// A published row's cells as the unit writes them, each checked.
struct PublishedRowCode {
  CodeText name;
  CodeText type;    // for rows with access methods
  CodeText target;  // Comp.Name, or Name alone for a sub-property of the component itself
};

// The code of a row that IsPublishedRow, its default value checked too; number counts it from
// 1 in the table, as the errors name it ("The Type cell of published row 2 is not a type
// name: ...").
PublishedRowCode PublishedCode(const PublishedProperty& row, int number,
                               const TpropertyMasterList* catalogue);

// The ten lines of row's set and get methods. A value held in a field until the window is made
// is set and read there until then (a held list is assigned to its field); a held index into a
// held list reads -1 until then where it does not fit it. A value published beside the flag
// that takes it from the parent gets the method that stores it only while the flag is off.
void EmitAccessMethods(CodeBlock& out, const PublishedRowCode& row,
                       const CodeText& componentClassName,
                       const PublishedStreaming& streaming = {});

}  // namespace pw
