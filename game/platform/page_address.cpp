/*
 * Turns a path or a web address into a form fit for the page opener, or into nullopt. Paths are
 * resolved on the disk first and then percent-encoded, while web addresses are only checked,
 * character by character, and come back unchanged. Both rest on the same small character tests.
 */
#include "game/platform/page_address.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace {

// Takes an unsigned char because isalnum is undefined for negative values, which bytes above 127
// would be as plain char.
bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// The general and sub-delimiters of RFC 3986, which may stand unescaped.
bool isReserved(unsigned char c) {
    return std::string_view(":/?#[]@!$&'()*+,;=").find(char(c)) != std::string_view::npos;
}

bool isHexEscape(std::string_view rest) {
    return rest.size() >= 3 && rest[0] == '%' && std::isxdigit(static_cast<unsigned char>(rest[1])) &&
           std::isxdigit(static_cast<unsigned char>(rest[2]));
}

std::string percentEncodedPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || c == '/') {
            out += char(c);
        } else {
            // A space (0x20) becomes "%20"; a UTF-8 é, two bytes, becomes "%C3%A9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> fileUrlForPath(const std::string& absolutePath) {
    // A NUL would cut the path short and name some other file.
    if (absolutePath.empty() || absolutePath.front() != '/' || absolutePath.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    // canonical fails for a path that does not exist; the error_code overload reports that in ec
    // instead of throwing.
    std::filesystem::path resolved = std::filesystem::canonical(absolutePath, ec);
    if (ec || !std::filesystem::is_regular_file(resolved, ec)) return std::nullopt;
    return "file://" + percentEncodedPath(resolved.string());
}

std::optional<std::string> checkedHttpsUrl(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    std::string_view view(url);
    if (!view.starts_with(kScheme)) return std::nullopt;
    std::string_view rest = view.substr(kScheme.size());
    std::size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return std::nullopt;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        auto c = static_cast<unsigned char>(rest[i]);
        if (c == '%') {
            if (!isHexEscape(rest.substr(i))) return std::nullopt;
        } else if (!isUnreserved(c) && !isReserved(c)) {
            return std::nullopt;
        }
    }
    return url;
}
