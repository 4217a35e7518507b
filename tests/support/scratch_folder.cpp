/*
 * Lets mkdtemp fill in a unique name, resolves the path once the folder exists and deletes the
 * tree on destruction.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <system_error>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX").string();
    // A constructor cannot fail a test with ASSERT; gtest reports the throw.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = std::filesystem::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
    // Passing ec keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::write(const std::filesystem::path& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes with this statement, before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
