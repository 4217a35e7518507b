#pragma once
// Where the program looks for its data (the generated art and the level
// files): QUILLMERE_DATA_DIR when it is set, else "resources" beside the
// program (the build tree), else the installed layout, where the program is
// PREFIX/games/quillmere and its data PREFIX/share/games/quillmere.

#include <filesystem>
#include <string>
#include <vector>

// The folders to try, in order. A set variable is the only candidate: a
// folder the user named that cannot serve is an error, not a reason to play
// on quietly with other data.
std::vector<std::string> dataFolderCandidates(const char* dataDirVariable, const std::filesystem::path& program);

// The running program's own path, resolved through /proc when it can be.
std::filesystem::path runningProgram(const char* argv0);
