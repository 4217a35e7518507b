#pragma once
// Finds sound files by resource name for an audio player, and makes sure each
// name that cannot be used is warned about once, not on every play.

#include <string>
#include <unordered_set>

namespace eng {

class SoundFileLookup {
public:
    // The full path sharedFiles() finds for name, or an empty string after
    // warning (the first time for this name) that it is missing. kind names
    // the use in the warning, e.g. "effect" or "music".
    std::string find(const std::string& name, const char* kind);
    // Warns, the first time for this name, that the file at path was found
    // but could not be used, and why.
    void reportUnusable(const std::string& name, const char* kind, const std::string& path, const std::string& reason);

private:
    // True the first time name is reported.
    bool firstReport(const std::string& name);

    std::unordered_set<std::string> reported_;
};

}  // namespace eng
