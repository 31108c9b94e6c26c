#pragma once
// The program's version as people read it ("0.9 Beta"), as the build names it.

namespace pw {

const char* ProgramVersion();

}  // namespace pw
