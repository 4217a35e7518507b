#pragma once
// Where a shot fired at an angle lands, predicted on the running level from
// the aim line's geometry (traceAim): the shot's path is sampled where the
// game moves it, one flight step after another, and the game's own landing
// rules pick the cell: the first bubble within reach stops it (glass lets it
// pass), a scrolling level also stops it at the top row, and it snaps into
// its own cell or the free cell beside the bubble it touched.
//
// The line mirrors its dots at a side of the play area; the shot itself turns
// where its body meets the wall, on the flight step that brings it there,
// a little nearer the wall than the line's mirror and once more at the far
// wall if it gets that far. After its first turn the path is the shot's own.

#include <vector>

#include "engine/base/geometry.h"
#include "tools/bot/board_model.h"

class LevelScreen;

namespace bot {

struct Landing {
    float angle = 90;  // degrees, 0 right, 90 straight up
    bool lands = false;
    Cell cell{-1, -1};
    std::vector<Cell> glass;  // glass bubbles the shot breaks on its way
    bool banked = false;      // the path turns at a side wall first
    bool topRow = false;      // stopped by the top of a scrolling grid
};

// The board of the running level as kind codes, with its anchors and targets.
Board boardOf(LevelScreen* levelScreen);
// The landing of a shot fired now at `angle` degrees.
Landing predictLanding(LevelScreen* levelScreen, float angle);
// A point of the gameplay layer to touch so that the cannon fires at `angle`.
eng::Vec2 touchPointFor(LevelScreen* levelScreen, float angle);
// The angle a touch at `point` fires at.
float angleOfTouch(LevelScreen* levelScreen, eng::Vec2 point);

}  // namespace bot
