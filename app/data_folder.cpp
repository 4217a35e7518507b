/*
 * Lists the folders to search, from an override string or from the program's path, and finds that
 * path, falling back to argv0 made absolute.
 */
#include "app/data_folder.h"

#include <system_error>

std::vector<std::string> dataFolderCandidates(const char* dataDirVariable, const std::filesystem::path& program) {
    if (dataDirVariable && *dataDirVariable) return {dataDirVariable};
    const std::filesystem::path folder = program.parent_path();
    // For /opt/games/quillmere the second candidate is /opt/share/games/quillmere.
    return {(folder / "resources").string(),
            (folder.parent_path() / "share" / "games" / "quillmere").lexically_normal().string()};
}

std::filesystem::path runningProgram(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe;
}
