// leveltool validate: every problem of every level file named (or in a folder named).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelkit/level_check.h"
#include "tools/leveltool/leveltool_commands.h"

namespace fs = std::filesystem;

namespace {

// A path that is not a directory, even a missing one, comes back unchanged, so the caller reports
// it as unreadable. A file named directly therefore need not match the levelData*.json pattern
// used for folders.
std::vector<std::string> levelFilesIn(const std::string& where) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(where, ec)) return {where};
    for (const auto& entry : fs::directory_iterator(where, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("levelData", 0) == 0 && entry.path().extension() == ".json")
            out.push_back(entry.path().string());
    }
    // In level order: levelData2 before levelData10.
    std::sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) {
        // The paths share one folder and prefix, so a shorter path has fewer digits:
        // "levelData2.json" has 15 characters, "levelData10.json" 16. Equal lengths compare as
        // text.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return out;
}

}  // namespace

int runValidate(const std::vector<std::string>& paths) {
    int files = 0, bad = 0, warnings = 0;
    for (const std::string& where : paths)
        for (const std::string& path : levelFilesIn(where)) {
            ++files;
            std::ifstream in(path, std::ios::binary);
            std::vector<levels::Problem> problems;
            if (!in) {
                // An unreadable file becomes an ordinary error, so it is printed and counted like
                // the others and the run goes on.
                problems.push_back({levels::Problem::Severity::Error, "cannot be read"});
            } else {
                std::stringstream text;
                text << in.rdbuf();
                problems = levels::checkLevelText(text.str());
            }
            for (const levels::Problem& p : problems) {
                const bool error = p.severity == levels::Problem::Severity::Error;
                std::printf("%s: %s: %s\n", path.c_str(), error ? "error" : "warning", p.message.c_str());
                warnings += !error;
            }
            // Adds at most one per file, however many errors it has; warnings alone leave the exit
            // code at 0.
            bad += levels::hasErrors(problems);
        }
    std::printf("%d level files, %d with errors, %d warnings\n", files, bad, warnings);
    return bad ? 1 : 0;
}
