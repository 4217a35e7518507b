#pragma once
// Draws the stage: the running scene, or both scenes of a change in progress
// with the change's look (fade through black, move-ins, page turn).

#include "engine/scene/canvas.h"

namespace eng {

// The whole stage as it looks now.
void drawStage(Canvas& canvas);
// One tree with an extra transform before it (used by the scene changes).
void drawTree(Canvas& canvas, Node* root, const Affine& before, float opacity);

}  // namespace eng
