// bot play: one level over several seeds, one line per game.

#include <cstdio>
#include <fstream>

#include "tools/bot/bot_commands.h"
#include "tools/bot/game_pool.h"
#include "tools/bot/level_copies.h"
#include "tools/bot/solution_file.h"
#include "tools/levelkit/level_file.h"

namespace bot {

int runCommand(const BotOptions& o) {
    if (o.command == "play") return runPlay(o);
    if (o.command == "solve") return runSolve(o);
    if (o.command == "curve") return runCurve(o);
    // Any command not matched above ends up here, so a new one needs its own line before this.
    return runCalibrate(o);
}

int runPlay(const BotOptions& o) {
    const std::string named =
        o.levelFile.empty() ? o.levelsDir + "/" + levels::levelFileName(o.levels.first) : o.levelFile;
    std::string file = named;
    // Loaded only to check it: a bad file stops the command before any game starts, and the games
    // get the path, not this parsed level.
    auto parsed = levels::loadLevelFile(file);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "bot: %s\n", error->c_str());
        return 1;
    }
    // Declared at function level because its destructor deletes the folder: the copy must still
    // exist while playAll runs the games.
    LevelCopies copies;
    if (o.moves > 0) {
        std::string error;
        file = copies.withMoves(file, o.moves, error);
        if (file.empty()) {
            std::fprintf(stderr, "bot: %s\n", error.c_str());
            return 1;
        }
    }
    std::vector<PlaySettings> games;
    // Both ends of the seed range are played, so 1 to 3 makes three games.
    for (int seed = o.seeds.first; seed <= o.seeds.last; ++seed)
        games.push_back({o.levels.first, file, uint32_t(seed), o.noise, o.resources, {}, 0.25f, false});
    const std::vector<GameResult> results = playAll(games, o.jobs);

    int wins = 0, shots = 0, stars = 0;
    // With no script path asked for, this starts out true and nothing is written.
    bool scriptWritten = o.script.empty();
    auto writeScript = [&](size_t i) {
        const Solution s{o.levels.first, games[i].seed, results[i]};
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the replay line is printed.
        std::ofstream(o.script) << solutionScript(s);
        std::printf("       replay: quillmere --headless %s --script %s\n", solutionArgs(s).c_str(), o.script.c_str());
        scriptWritten = true;
    };
    // Shows the named file even when a copy with other moves was played.
    std::printf("level %d (%s), noise %.2f degrees\n", o.levels.first, named.c_str(), o.noise);
    std::printf("%6s %6s %8s %6s %7s %8s\n", "seed", "result", "moves", "stars", "score", "frames");
    for (size_t i = 0; i < results.size(); ++i) {
        const GameResult& r = results[i];
        std::printf("%6u %6s %3d/%-4d %6d %7d %8ld\n", games[i].seed,
                    !r.started ? "failed"
                    : r.won    ? "won"
                               : "lost",
                    r.shots, r.moves, r.stars, r.score, r.frames);
        if (!r.won) continue;
        ++wins;
        shots += r.shots;
        stars += r.stars;
        // Only the first win in seed order becomes the script; later wins just add to the totals.
        if (!scriptWritten) writeScript(i);
    }
    // Nothing won: the first game shows what went wrong.
    if (!scriptWritten && !results.empty() && results.front().started) writeScript(0);
    std::printf("won %d of %zu", wins, results.size());
    // Averages cover won games only, and the test avoids dividing by zero: two wins of 10 and 13
    // shots print 11.5 moves.
    if (wins) std::printf(", %.1f moves and %.2f stars a win", double(shots) / wins, double(stars) / wins);
    std::printf("\n");
    return 0;
}

}  // namespace bot
