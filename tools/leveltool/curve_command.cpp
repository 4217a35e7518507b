// leveltool curve: the difficulty table drawn as one chart a planet, and
// its breaches of the curve's rules.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelkit/curve_chart.h"
#include "tools/levelkit/difficulty_table.h"
#include "tools/leveltool/leveltool_commands.h"

// Draws all six charts before checking the rules, so a table with breaches still leaves its
// pictures behind, though the exit status is 1.
int runCurve(const CurveOptions& o) {
    std::ifstream in(o.table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = levels::parseCurveTable(text.str());
    // A file that did not open has been parsed as empty text by now, so the stream's state is
    // asked first and decides which message is printed.
    if (!in || std::holds_alternative<std::string>(parsed)) {
        std::fprintf(stderr, "leveltool curve: %s: %s\n", o.table.c_str(),
                     in ? std::get<std::string>(parsed).c_str() : "cannot be read");
        return 1;
    }
    const auto& rows = std::get<std::vector<levels::CurveRow>>(parsed);
    std::error_code ec;
    // The error code is not looked at here; a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(o.out, ec);
    for (int planet = 1; planet <= 6; ++planet) {
        const std::string path = o.out + "/curve_planet" + std::to_string(planet) + ".png";
        if (!levels::drawPlanetCurve(planet, rows).save(path)) {
            std::fprintf(stderr, "leveltool curve: %s: cannot be written\n", path.c_str());
            return 1;
        }
        const levels::PlanetSummary s = levels::summarizePlanet(rows, planet);
        // A planet with no levels in the table gets a chart but no summary line.
        if (s.levels)
            std::printf("planet %d: %d levels, win rate lowest %.0f %%, mean %.0f %%\n", planet, s.levels,
                        s.lowest * 100, s.mean * 100);
    }
    const std::vector<std::string> breaches = levels::curveBreaches(rows);
    for (const std::string& b : breaches) std::printf("breach: %s\n", b.c_str());
    return breaches.empty() ? 0 : 1;
}
