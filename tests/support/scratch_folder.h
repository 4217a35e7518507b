#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed
// with all it holds when the object goes. Its path is resolved (no symbolic
// links), so that paths built from it compare equal to paths the code under
// test resolves.

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Writes bytes to the file name, relative to the folder, making the
    // folders on the way; returns the file's path.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};
