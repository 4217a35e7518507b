#pragma once
// One level played in this process through the real game, headless, as the
// quillmere program plays a script: every step is a script command run by the
// program's own script runner, and the commands are kept, so the session can
// be written out as a script that replays it exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/backend/headless_runner.h"
#include "game/screens/quillmere_app.h"

class LevelScreen;

namespace bot {

struct SessionSetup {
    int level = 1;
    std::string levelFile;         // empty: the level's own file from the resources
    uint32_t seed = 1;             // the shared random engine's seed (--seed)
    std::string resourceRoot;      // generated art and level files
    std::string dataDir;           // where the player's progress goes
    std::vector<int> firstCannon;  // the colours of the two bubbles the cannon starts with
};

class GameSession {
public:
    // Starts the game, which goes straight into the level, and waits until
    // the level's board is at rest.
    explicit GameSession(const SessionSetup& setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The running level, or null once it has ended (or never started).
    LevelScreen* level() const;
    bool started() const { return started_; }

    // Touch and release at a point of the gameplay layer, then wait for the board to rest.
    void shoot(float x, float y);
    // Tap at a point of the gameplay layer, then wait for the board to rest.
    void tap(float x, float y);
    // Let frames pass one by one while `more` says so (at most `limit`); kept as one "frames N".
    template <class More>
    long waitWhile(More more, long limit);
    // Prints the state line; returns it.
    std::string state();
    // The current frame as a PNG; false when it cannot be drawn or written.
    bool screenshot(const std::string& path);

    // Every colour the cannon has been given so far, in the order it took them.
    const std::vector<int>& cannonColours() const { return cannon_; }
    // Gives the cannon's next new bubble this colour.
    void feedCannon(int colour);
    // The command taken on the last feed was used; false when no new bubble came.
    void confirmFeed(bool used);

    const std::vector<std::string>& scriptLines() const { return lines_; }
    long framesPlayed() const { return frames_; }

private:
    void run(const ScriptCommand& command, const std::string& line);
    void stepFrame();
    void flushFrames();

    QuillmereApp app_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
    std::vector<std::string> lines_;
    std::vector<int> cannon_;
    int pendingFeed_ = -1;
    long pendingFrames_ = 0;
    long frames_ = 0;
    bool started_ = false;
};

template <class More>
long GameSession::waitWhile(More more, long limit) {
    long n = 0;
    while (n < limit && more()) {
        stepFrame();
        ++n;
    }
    flushFrames();
    return n;
}

// A number as the script parser will read it back, bit for bit.
std::string scriptNumber(float value);

}  // namespace bot
