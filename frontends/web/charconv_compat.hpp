#pragma once

// Floating-point to_chars and from_chars for the WebAssembly build, whose standard library
// (Debian's emscripten, libc++ 13) has only the integer ones. Forced into every file of that
// build (web_setup.cmake); native builds never see it.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
// The shortest text that reads back as the same value, fixed or with an exponent, whichever
// is shorter (fixed on a tie).
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
// A decimal number in the general format, as written by to_chars (no sign '+', no spaces).
from_chars_result from_chars(const char* first, const char* last, float& value);
from_chars_result from_chars(const char* first, const char* last, double& value);
}  // namespace std
#endif
