// The engine's folders form floors: no folder includes, directly or through
// others, a folder that includes it back. Read from the #include lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// folder -> the other engine folders its files include.
Graph engineFolderIncludes(const fs::path& engine) {
    // Captures the folder right after `engine/` in a quoted include. A header directly under
    // `engine/` has no second slash and does not match.
    const std::regex include(R"(^\s*#\s*include\s*"engine/([a-z_]+)/)");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string folder = fs::relative(entry.path(), engine).begin()->string();
        // Makes an entry even for a folder that includes no other, so that `graph.at` finds it and
        // the count of folders is right.
        graph[folder];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include) && m[1] != folder) graph[folder].insert(m[1]);
    }
    return graph;
}

// A path of folders that leads from `from` back to it, or nothing.
std::vector<std::string> cycleThrough(const Graph& graph, const std::string& from) {
    std::vector<std::string> path{from};
    std::set<std::string> seen;
    std::vector<std::string> found;
    // A depth-first search in which `path` holds the current route. With a -> b -> a it starts at
    // a, steps to b, meets a again and returns a, b, a. The lambda is handed itself as `self`
    // because it cannot name itself.
    auto walk = [&](auto&& self, const std::string& at) -> bool {
        for (const std::string& next : graph.at(at)) {
            if (next == from) {
                found = path;
                found.push_back(from);
                return true;
            }
            // A folder without an entry has nothing to follow, and `graph.at` would throw on it.
            // One already seen needs no second visit: the search stops at the first way back, so
            // it is either on the current path or led nowhere.
            if (!graph.count(next) || !seen.insert(next).second) continue;
            path.push_back(next);
            if (self(self, next)) return true;
            path.pop_back();
        }
        return false;
    };
    walk(walk, from);
    return found;
}

std::string joined(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& p : path) s += (s.empty() ? "" : " -> ") + p;
    return s;
}

}  // namespace

TEST(EngineFolders, NoFolderIncludesOneThatIncludesItBack) {
    const Graph graph = engineFolderIncludes(QUILLMERE_ENGINE_DIR);
    // Without this a wrong directory would give a nearly empty graph, and the cycle check would
    // pass having looked at nothing.
    ASSERT_GE(graph.size(), 10u) << "the engine's folders were not found in " << QUILLMERE_ENGINE_DIR;
    for (const auto& [folder, uses] : graph) {
        std::string line = folder + " includes:";
        for (const std::string& u : uses) line += " " + u;
        std::cout << line << "\n";
    }
    for (const auto& entry : graph) {
        const std::vector<std::string> cycle = cycleThrough(graph, entry.first);
        EXPECT_TRUE(cycle.empty()) << "cycle: " << joined(cycle);
    }
}
