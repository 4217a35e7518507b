#pragma once
// Choosing a shot: the landings of a sweep of angles are grouped into runs
// that land in the same cell, and each run is tried on the board model with
// the loaded colour and with the waiting one. An aim is worth what it would
// bring on average over the angles the shot may really take (the hand's
// noise, and a little more, around it), so the bot prefers aims that still
// land well when they stray.

#include <vector>

#include "tools/bot/aim_prediction.h"
#include "tools/bot/board_model.h"

namespace bot {

// Angles of a sweep that all land in one cell.
struct LandingRun {
    Landing middle;    // the landing of the run's middle angle
    size_t first = 0;  // index of its first angle in the sweep
    int width = 0;     // angles in the run
};

struct ShotChoice {
    bool found = false;
    float angle = 90;
    bool swap = false;  // fire the waiting colour: tap it first
    int colour = 0;
    Cell cell{-1, -1};
    double value = 0;
};

// Groups landings (in angle order) by cell; landings that go nowhere are left out.
std::vector<LandingRun> landingRuns(const std::vector<Landing>& sweep);

// How good the outcome of a shot is for the level's target; higher is better.
double shotValue(const Board& before, const ShotOutcome& outcome, Cell landing, int colour);

struct AimSweep {
    std::vector<Landing> landings;  // one an angle, in angle order
    float step = 0.25f;             // degrees between neighbouring angles
    double noise = 0;               // standard deviation of the hand, degrees
};

// The best aim for the loaded colour, and for the waiting colour when
// `canSwap`; the waiting colour wins only when clearly better.
ShotChoice chooseShot(const Board& board, const AimSweep& sweep, int loaded, int waiting, bool canSwap);

}  // namespace bot
