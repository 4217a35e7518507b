#pragma once
// The action library: build an action with one of these and hand it to
// Node::runAction. Every function returns a new, unowned action.
//
//   node->runAction(actions::sequence({
//       actions::ease(actions::moveBy(0.2f, {0, 30}), Easing::QuadOut),
//       actions::fadeOut(0.1f),
//       actions::removeSelf()}));
//
// Moves are relative to where the node is when they start and add up when
// several run at once. Only moves, scales, rotations, fades, waits, frame
// animations, eases and composites of those can be reversed.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

class Animation;

enum class Easing { QuadIn, QuadOut, BackIn, BackOut, BackInOut };

namespace actions {

Action* moveBy(float seconds, Vec2 delta);
Action* moveTo(float seconds, Vec2 destination);
Action* scaleBy(float seconds, float factor);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
// Clockwise degrees.
Action* rotateBy(float seconds, float degrees);
Action* fadeTo(float seconds, uint8_t opacity);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* tintTo(float seconds, Color3 color);
Action* wait(float seconds);
// Shows the animation's frames on a sprite, as many loops as it says. A null
// animation (one missing from its cache) plays as an empty moment.
Action* playFrames(Animation* animation);

// One after another.
Action* sequence(std::initializer_list<Action*> steps);
Action* sequence(const std::vector<Action*>& steps);
// All at once; done when the longest is.
Action* together(std::initializer_list<Action*> parts);
Action* repeat(Action* action, unsigned times);
Action* forever(Action* action);

Action* call(std::function<void()> fn);
// Hands the node that runs the action to the callback.
Action* callWithNode(std::function<void(Node*)> fn);
// Takes the node out of its parent, stopping its actions and timers.
Action* removeSelf();

Action* ease(Action* action, Easing easing);

}  // namespace actions

// The easing curve itself: progress in, eased progress out.
float applyEasing(Easing easing, float t);

}  // namespace eng
