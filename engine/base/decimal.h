#pragma once
// std::from_chars for floating-point numbers, where the standard library has
// it; the browser build's library (libc++ 14) has it for integers only, and
// there the C library's correctly rounded strtod/strtof stand in, held to
// from_chars's syntax: no leading space or '+', no hexadecimal.

#include <charconv>
#include <system_error>

namespace eng {

std::from_chars_result decimalFromChars(const char* first, const char* last, double& out);
std::from_chars_result decimalFromChars(const char* first, const char* last, float& out);

// The strtod/strtof form itself, built everywhere so that it is tested
// against std::from_chars where the library has both.
std::from_chars_result decimalByStrtod(const char* first, const char* last, double& out);
std::from_chars_result decimalByStrtod(const char* first, const char* last, float& out);

}  // namespace eng
