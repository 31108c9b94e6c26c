#pragma once
// A form stream as a Delphi program reads it on a system of the form's code page, for the LCL,
// which takes the ANSI strings of a pre-Unicode designer for UTF-8.

#include <string>
#include <string_view>

namespace pw::test {

// stream ("TPF0" first) with every ANSI string beyond ASCII stored as a UTF-8 string, decoded
// in codePage; the stream as it is when it is cut short or holds an unknown value code.
std::string AnsiStringsAsUtf8(std::string_view stream, int codePage);

}  // namespace pw::test
