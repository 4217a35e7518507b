/*
 * Reads the text list of asset names line by line and sorts the entries into an AssetList by the
 * word that opens the line. Lines are split at white space, except font lines, which are split at
 * bars. An entry that fits no kind is reported as a failure of the running test, with file and
 * line, and reading goes on, so one run can show several bad lines.
 */
#include "tests/content/asset_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(text.substr(from, bar - from));
    // What follows the last bar is added even when empty, so there is at least one part: "a|b"
    // gives two, and a text without bars gives itself.
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

AssetList readAssetList(const std::string& path) {
    AssetList list;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = words(line);
        const std::string& kind = w[0];
        const std::string where = path + ":" + std::to_string(lineNo);
        if (kind == "font") {
            // Texts may hold spaces, so the line is cut at bars, after the five characters of
            // "font ". The first part is the font file, the others are its texts.
            std::vector<std::string> parts = splitBars(line.substr(5));
            list.fonts.push_back({parts[0], {parts.begin() + 1, parts.end()}});
            continue;
        }
        if (w.size() < 2) {
            ADD_FAILURE() << where << ": a kind needs a name";
            continue;
        }
        // A skeleton, particle, music or outline line with the wrong number of words fails its
        // condition and falls through to the failure at the end.
        if (kind == "image")
            list.images.push_back(w[1]);
        else if (kind == "frame")
            list.frames.push_back(w[1]);
        else if (kind == "bubble")
            list.bubbles.push_back(w[1]);
        else if (kind == "sound")
            list.sounds.push_back(w[1]);
        else if (kind == "animation")
            list.animations.push_back({w[1], w.size() > 2 ? w[2] : ""});
        else if (kind == "skeleton" && w.size() >= 4)
            list.skeletons.push_back({w[1], w[2], {w.begin() + 3, w.end()}});
        else if (kind == "particle" && w.size() == 3)
            list.particles.push_back({w[1], w[2] == "endless"});
        else if (kind == "music" && w.size() == 3)
            list.music = w[1], list.musicSeconds = std::stod(w[2]);
        else if (kind == "outline" && w.size() == 3)
            list.outline = w[1], list.outlineBody = w[2];
        else
            ADD_FAILURE() << where << ": cannot read '" << line << "'";
    }
    return list;
}
