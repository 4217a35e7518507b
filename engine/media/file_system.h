#pragma once
// Finds game files by name through an ordered list of folders: the resource
// root first, then each added search path in the order it was added.

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileSystem {
public:
    explicit FileSystem(std::string resourceRoot);

    // Appends a folder to search; a relative one is taken under the resource
    // root. Must not be empty.
    void addSearchPath(const std::string& relativeOrAbsolute);

    // The first existing regular file for name, or an empty string. An
    // absolute name is returned as given when it names a regular file.
    std::string fullPath(const std::string& name) const;
    // True when fullPath(name) finds a file.
    bool exists(const std::string& name) const;
    // The whole file found for name, byte for byte; logs a warning and
    // returns nullopt when it is missing or cannot be read.
    std::optional<std::string> readText(const std::string& name) const;
    // The whole file at exactly this path (no search), or nullopt when it is
    // not a regular file or cannot be read; warns nothing.
    static std::optional<std::string> readFile(const std::string& path);

    const std::string& resourceRoot() const { return resourceRoot_; }
    // The added folders in search order, relative ones already joined to the
    // resource root; the root itself is not listed.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

private:
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
