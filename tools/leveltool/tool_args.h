#pragma once
// Arguments of a level tool command: "--name value" options and plain words.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ToolArgs {
    std::map<std::string, std::string> options;
    std::vector<std::string> words;
    std::string error;  // set when the arguments do not read

    std::optional<std::string> option(const std::string& name) const;
    // The option as a whole number, `fallback` when absent; sets `error` when it is not one.
    long number(const std::string& name, long fallback);
    // "A-B" or "N"; sets `error` when it is neither or lies outside [lo, hi].
    std::pair<int, int> range(const std::string& name, std::pair<int, int> fallback, int lo, int hi);
};

// Options must be among `known`.
ToolArgs parseToolArgs(const std::vector<std::string>& args, const std::vector<std::string>& known);
