// difficulty.tsv, the noisy bot's win rate on every level: parseCurveTable,
// the curve's checks and planet summaries, then the table written back and
// read again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/levelkit/difficulty_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("difficulty_table");
    return 0;
}

// A refused table ends the run early. A parsed one, even with no rows, goes through every step
// below, so each planet is summarized and the written text has to parse again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = levels::parseCurveTable(std::string(fuzz::bytesOf(data, size)));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        // compare clips its range to the string, so a message shorter than five characters counts
        // as a mismatch and does not throw.
        fuzz::expect(error->compare(0, 5, "line ") == 0, "a table that does not read names its line");
        return 0;
    }
    const std::vector<levels::CurveRow>& rows = std::get<std::vector<levels::CurveRow>>(parsed);
    for (const levels::CurveRow& r : rows) {
        fuzz::expect(r.level >= 1 && r.level <= 360 && r.planet() >= 1 && r.planet() <= 6,
                     "rows are of levels 1 to 360");
        // Both bounds are false for NaN, so a rate divided by zero games would stop the run here
        // too.
        fuzz::expect(r.winRate() >= 0 && r.winRate() <= 1, "a win rate lies from 0 to 1");
    }
    for (const std::string& breach : levels::curveBreaches(rows))
        fuzz::expect(!breach.empty(), "a breach says what it is");
    // All six planets are asked for, also those without a row in the table. The mean of such a
    // planet must still be a number, since NaN fails both of its bounds.
    for (int planet = 1; planet <= 6; ++planet) {
        const levels::PlanetSummary s = levels::summarizePlanet(rows, planet);
        fuzz::expect(s.levels >= 0 && s.lowest >= 0 && s.lowest <= 1 && s.mean >= 0 && s.mean <= 1,
                     "a planet's summary holds rates from 0 to 1");
    }

    // Written back, the counts read as they were; the means as the table
    // rounds them.
    const auto again = levels::parseCurveTable(levels::formatCurveTable(rows));
    // This pointer looks into again, which is why the result is kept in a named variable and not
    // used as a temporary.
    const auto* reread = std::get_if<std::vector<levels::CurveRow>>(&again);
    fuzz::expect(reread != nullptr, "a table written back reads again");
    // Must come before the loop, which indexes both tables with one i. The null check above it
    // works the same way: expect does not return when its condition is false.
    fuzz::expect(reread->size() == rows.size(), "a table written back keeps every row");
    for (size_t i = 0; i < rows.size(); ++i) {
        const levels::CurveRow &a = rows[i], &b = (*reread)[i];
        fuzz::expect(
            a.level == b.level && a.type == b.type && a.moves == b.moves && a.games == b.games && a.wins == b.wins,
            "a row written back reads the same again");
    }
    return 0;
}
