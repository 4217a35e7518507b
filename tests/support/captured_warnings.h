#pragma once
// The warnings the engine logs while this object lives, kept for the test to
// read in place of going to stderr; debug lines (when enabled) are kept
// apart. One at a time: the log has a single sink, which this takes and
// gives back to stderr when it goes.

#include <algorithm>
#include <string>
#include <vector>

class CapturedWarnings {
public:
    CapturedWarnings();
    ~CapturedWarnings();
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    const std::string& operator[](size_t i) const { return lines_.at(i); }
    void clear() { lines_.clear(); }

    // How many warnings hold every one of these texts.
    template <class... Texts>
    size_t count(const Texts&... texts) const {
        return size_t(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return (... && (line.find(texts) != std::string::npos));
        }));
    }
    // Whether a warning holds every one of these texts.
    template <class... Texts>
    bool has(const Texts&... texts) const {
        return count(texts...) > 0;
    }

    // Every warning on a line of its own, or "no warning", for failure messages.
    std::string listing() const;

    const std::vector<std::string>& debugLines() const { return debugLines_; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> debugLines_;
};
