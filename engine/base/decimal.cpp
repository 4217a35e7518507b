/*
 * Reads decimal numbers from a character range, reporting the stopping point and an error code as
 * std::from_chars does. A compile-time check on the library picks whether decimalFromChars calls
 * the standard function or the strtod form; both decimalByStrtod overloads share one template.
 */
#include "engine/base/decimal.h"

#include <cerrno>
#include <cstdlib>
#include <string>

// libc++ has floating-point from_chars from version 20 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
#define QUILLMERE_NO_FLOAT_FROM_CHARS 1
#endif

namespace eng {
namespace {

template <class T, class Parse>
std::from_chars_result parse(const char* first, const char* last, T& out, Parse strto) {
    // p skips a minus sign only for the checks; the conversion still starts at first.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would skip spaces, take a '+' and read "0x..." as hexadecimal.
    const bool startsNumber =
        p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!startsNumber) return {first, std::errc::invalid_argument};
    // The range need not end in a null character, which strtod requires, hence the copy.
    std::string text(first, last);
    // Cuts the text after the zero: "-0x1F" becomes "-0", and the result stops at the 'x'.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(size_t(p - first) + 1);
    errno = 0;
    char* end = nullptr;
    const T value = strto(text.c_str(), &end);
    // Text such as "." passes the first check yet converts nothing.
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // The number was well formed, so the pointer moves past it, but out keeps its old value.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = value;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result decimalByStrtod(const char* first, const char* last, double& out) {
    return parse(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result decimalByStrtod(const char* first, const char* last, float& out) {
    return parse(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

#ifdef QUILLMERE_NO_FLOAT_FROM_CHARS
std::from_chars_result decimalFromChars(const char* first, const char* last, double& out) {
    return decimalByStrtod(first, last, out);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& out) {
    return decimalByStrtod(first, last, out);
}
#else
std::from_chars_result decimalFromChars(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& out) {
    return std::from_chars(first, last, out);
}
#endif

}  // namespace eng
