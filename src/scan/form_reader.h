#pragma once
// Reading a form file into the component tree.

#include <string>
#include <string_view>

#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw {

// The form file for a chosen path: the path cut at the first point of its file name, plus
// ".dfm", else ".DFM", ".lfm", ".LFM" when such a file exists; the ".dfm" name when none does.
std::string FormFileName(const FileSystem& files, std::string_view path);

// The scan, reading from context's files. Raises the platform's "Cannot open file %s" before the
// tree is touched; raises the reader's errors after keeping the nodes read so far; shows unknown
// codes through sink.
void ReadForm(std::string_view path, ScanContext& context, ComponentTree& tree,
              const MessageSink& sink);

// True when bytes are a text form: after an optional UTF-8 byte order mark and blanks they
// begin with the word object, inherited or inline, in any letter case.
bool LooksLikeTextForm(std::string_view bytes);

// Reads form bytes (binary, or text when they look like text) as a scan of fileName would;
// memory that runs out is reported as "Not enough memory to read <fileName>".
void ReadFormBytes(std::string_view bytes, const std::string& fileName, ScanContext& context,
                   ComponentTree& tree, const MessageSink& sink);

}  // namespace pw
