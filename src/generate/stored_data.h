#pragma once
// What a generated component reads at run time of the form's binary values (pictures, glyphs,
// icons, image lists, tree and list view items): per object a small form stream of its own,
// read into the existing object by the streaming system, so that every format the library
// knows works without the generator knowing it. The streams travel in a resource file named
// after the component's class, beside the unit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/object_data.h"

namespace pw {

// One object's stream: the signature, its class and its own name, its binary properties under
// their stream names, and the two zeros that end its properties and its (absent) children.
// Raises pw::Error for a name too long for the stream.
std::string ObjectStream(std::string_view className, std::string_view objectName,
                         const std::vector<const BinaryValue*>& values);

// An RCDATA resource: its name (in capitals) and its bytes.
struct StoredResource {
  std::string name;
  std::string bytes;
};

// The resource that carries an object's stream: the component's class name and the object's,
// in capitals, so that two components in one program never use the same names; a running
// number stands for a name beyond ASCII, which resource look-ups do not fold alike.
std::string StoredResourceName(std::string_view componentClassName, std::string_view objectName,
                               int number);

// A 32-bit resource file (.res) holding the resources as RCDATA, behind the empty entry that
// opens every such file.
std::string ResourceFile(const std::vector<StoredResource>& resources);

// The RCDATA resources of a 32-bit resource file; nothing when the bytes are no such file.
// ok says whether they were.
std::vector<StoredResource> ReadResourceFile(std::string_view bytes, bool& ok);

// Whether bytes are a resource file of the kind this program writes for the component: only
// RCDATA resources, each a form stream named after the component's class.
bool IsStoredDataFile(std::string_view bytes, std::string_view componentClassName);

}  // namespace pw
