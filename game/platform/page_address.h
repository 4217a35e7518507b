#pragma once
// Checks the addresses handed to the desktop's page opener. The opener takes
// its argument as either a URL or a path and passes it on to whatever
// program handles it, so only two known shapes go out: the file:// URL of an
// existing file, or an https:// page.

#include <optional>
#include <string>

// The file:// URL of the regular file an absolute path names, with links,
// "." and ".." resolved and every byte outside the URL's unreserved
// characters percent-encoded; nullopt for a relative path or one that names
// no regular file.
std::optional<std::string> fileUrlForPath(const std::string& absolutePath);

// url itself when it is "https://" (lower case) followed by a non-empty host
// and nothing but characters a URL may hold, every '%' starting a two-digit
// hex escape; nullopt otherwise.
std::optional<std::string> checkedHttpsUrl(const std::string& url);
